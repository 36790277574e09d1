// The Qt Quick kit: a frame of a TableView with three CheckCell columns at a
// million rows against ten rows and against plain text delegates, and a
// click toggling a CheckCell against a click on a plain CheckBox.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <memory>
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

using namespace checkgrid;

namespace {

constexpr int kRowHeight = 24;
constexpr int kShownRows = 10;

// Any number of rows at no cost: values made from the row and column.
class CountingModel : public QAbstractTableModel {
public:
    explicit CountingModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 4;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        if (index.column() == 0) {
            return QStringLiteral("task %1").arg(index.row() % 10);  // as long at any size
        }
        return values_.value(index, (index.row() + index.column()) % 3);  // 2: grey
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) {
            return false;
        }
        values_.insert(index, value);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    int rows_;
    QHash<QPersistentModelIndex, QVariant> values_;  // what clicks wrote
};

// The window of a benchmark: `qml` is its root item's text, given `tableModel`.
class QuickWindow {
public:
    QuickWindow(const QByteArray& qml, QAbstractItemModel* model) {
        // The same renderer on every machine, display or not; chosen once,
        // before the first window.
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        (void)software;
        component_ = std::make_unique<QQmlComponent>(&engine_);
        component_->setData(qml, QUrl(QStringLiteral("bench.qml")));
        root_.reset(component_->createWithInitialProperties(
            {{QStringLiteral("tableModel"), QVariant::fromValue(model)}}));
        window_ = qobject_cast<QQuickWindow*>(root_.get());
        if (!window_) {
            qWarning("%s", qPrintable(component_->errorString()));
            return;
        }
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_)) {
            qWarning("the window was not exposed");
        }
        window_->grabWindow();
    }
    QQuickWindow* window() const { return window_; }
    QQuickItem* item(const char* name) const {
        return window_ ? window_->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }

private:
    QQmlEngine engine_;
    std::unique_ptr<QQmlComponent> component_;
    std::unique_ptr<QObject> root_;
    QQuickWindow* window_ = nullptr;
};

// A table ten rows high, showing the rows from the middle of the model.
QByteArray tableWindow(const char* delegate) {
    return QByteArray(R"(
import QtQuick
import QtQuick.Controls
import Checkgrid
Window {
    required property var tableModel
    width: 420
    height: )") +
           QByteArray::number(kShownRows * kRowHeight) +
           R"(
    TableView {
        objectName: "table"
        anchors.fill: parent
        model: tableModel
        rowHeightProvider: () => )" +
           QByteArray::number(kRowHeight) + R"(
        columnWidthProvider: () => 100
        contentY: Math.floor(rows / 2) * )" +
           QByteArray::number(kRowHeight) + R"(
        delegate: )" +
           delegate +
           R"(
    }
})";
}

const char* const kPlainText = R"(Text {
            required property var display
            text: display
            verticalAlignment: Text.AlignVCenter
        })";

struct CheckColumnsTable {
    explicit CheckColumnsTable(int rows) : model(rows) {
        proxy.setSourceModel(&model);
        for (int column = 1; column <= 3; ++column) {
            proxy.setCheckColumn(column, QStringLiteral("1"), QStringLiteral("0"));
        }
    }
    CountingModel model;
    checkgrid::CheckColumnsProxyModel proxy;
};

// One whole frame of the window, rendered as it would be shown.
void renderFrames(benchmark::State& state, const QuickWindow& shown) {
    if (!shown.window() || !shown.item("table")) {
        state.SkipWithError("the window did not load");
        return;
    }
    for (auto _ : state) {
        const QImage frame = shown.window()->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void QuickCheckCellFrame(benchmark::State& state) {
    CheckColumnsTable table(static_cast<int>(state.range(0)));
    const QuickWindow shown(tableWindow("CheckCell {}"), &table.proxy);
    renderFrames(state, shown);
}

void QuickPlainTextFrame(benchmark::State& state) {
    CountingModel model(static_cast<int>(state.range(0)));
    const QuickWindow shown(tableWindow(kPlainText), &model);
    renderFrames(state, shown);
}

// Clicks in the middle of an item and renders the frame that shows the new
// state, as the widget figures count a click with its repaint. Both windows
// have the same size; the table's frame draws its forty cells.
void clickAt(QQuickWindow* window, QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    window->grabWindow();
}

void QuickCheckCellClick(benchmark::State& state) {
    CheckColumnsTable table(1000);
    const QuickWindow shown(tableWindow("CheckCell {}"), &table.proxy);
    QQuickItem* view = shown.item("table");
    QQuickItem* cell = nullptr;
    if (view) {
        QMetaObject::invokeMethod(view, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                                  Q_ARG(int, 2), Q_ARG(int, 502));
    }
    if (!cell) {
        state.SkipWithError("no cell to click");
        return;
    }
    const QModelIndex index = table.proxy.index(502, 2);
    int toggles = 0;
    for (auto _ : state) {
        const QVariant before = index.data(Qt::CheckStateRole);
        clickAt(shown.window(), cell);
        toggles += index.data(Qt::CheckStateRole) != before ? 1 : 0;
    }
    if (toggles != state.iterations()) {
        state.SkipWithError("a click did not toggle the cell");
    }
}

void QuickPlainCheckBoxClick(benchmark::State& state) {
    CountingModel unused(0);
    const QuickWindow shown(R"(
import QtQuick
import QtQuick.Controls
Window {
    required property var tableModel
    width: 420
    height: 240
    CheckBox { objectName: "table"; x: 100; y: 100 }
})",
                            &unused);
    QQuickItem* box = shown.item("table");
    if (!box) {
        state.SkipWithError("the window did not load");
        return;
    }
    int toggles = 0;
    for (auto _ : state) {
        const bool before = box->property("checked").toBool();
        clickAt(shown.window(), box);
        toggles += box->property("checked").toBool() != before ? 1 : 0;
    }
    if (toggles != state.iterations()) {
        state.SkipWithError("a click did not toggle the box");
    }
}

}  // namespace

BENCHMARK(QuickCheckCellFrame)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuickCheckCellFrame)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuickPlainTextFrame)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuickCheckCellClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuickPlainCheckBoxClick)->Unit(benchmark::kMicrosecond);
