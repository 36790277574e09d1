// The column operations of the kit for Qt's item views: what the header box
// adds to a toggle in a million-row column, and what a header toggle of a
// hundred thousand rows, one undo step, and its undo cost beside setting the
// same values directly on the source model.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QUndoStack>
#include <vector>
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "checkgrid/itemviews/CheckHeaderView.h"

using namespace checkgrid;

namespace {

// One editable text column of "Y" and "N", kept as bytes: a source whose
// own cost is small beside what is measured on top of it.
class YesNoColumn : public QAbstractTableModel {
public:
    explicit YesNoColumn(int rows) : values_(std::size_t(rows), 'N') {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(values_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        const char value = values_[std::size_t(index.row())];
        return value ? QVariant(QString(QLatin1Char(value))) : QVariant();
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) {
            return false;
        }
        const QString text = value.toString();
        values_[std::size_t(index.row())] = text.isEmpty() ? 0 : char(text[0].unicode());
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant("done")
                                                                        : QVariant();
    }

private:
    std::vector<char> values_;
};

// The source, the kit's proxy and a shown table view over them, with the
// header box (`boxes`) or Qt's own header.
struct CheckColumnView {
    CheckColumnView(int rows, bool boxes) : source(rows) {
        proxy.setSourceModel(&source);
        proxy.setCheckColumn(0, QStringLiteral("Y"), QStringLiteral("N"));
        proxy.setUndoStack(&undo);
        undo.setUndoLimit(1);
        if (boxes) {
            view.setHorizontalHeader(header = new checkgrid::CheckHeaderView(&view));
        }
        view.setModel(&proxy);
        view.resize(300, 300);
        view.show();
        QApplication::processEvents();
    }
    YesNoColumn source;
    checkgrid::CheckColumnsProxyModel proxy;
    QUndoStack undo;
    QTableView view;
    checkgrid::CheckHeaderView* header = nullptr;
};

// A toggle of one cell in the middle of a million rows, through the proxy,
// one undo step each; with the header box summing up the column (1) or
// without it (0).
void ToggleInColumn(benchmark::State& state) {
    CheckColumnView shown(1000000, state.range(0) != 0);
    const QModelIndex cell = shown.proxy.index(500000, 0);
    bool ticked = false;
    for (auto _ : state) {
        ticked = !ticked;
        shown.proxy.setData(cell, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

// The header box ticks, then clears, every row: one undo step each.
void HeaderToggleRows(benchmark::State& state) {
    CheckColumnView shown(int(state.range(0)), true);
    for (auto _ : state) {
        shown.header->toggleCheckBox(0);
    }
    if (shown.undo.count() != 1) {
        state.SkipWithError("the toggle was not one undo step");
    }
}

// Undo and redo of a header toggle, in turn: each writes every row back.
void UndoHeaderToggle(benchmark::State& state) {
    CheckColumnView shown(int(state.range(0)), true);
    shown.header->toggleCheckBox(0);
    bool undone = false;
    for (auto _ : state) {
        if (undone) {
            shown.undo.redo();
        } else {
            shown.undo.undo();
        }
        undone = !undone;
    }
}

// The baseline: the same values set directly on the source, every row, with
// the same proxy and shown view listening, and no undo.
void SourceSetRows(benchmark::State& state) {
    CheckColumnView shown(int(state.range(0)), true);
    YesNoColumn& source = shown.source;
    const QString values[] = {QStringLiteral("Y"), QStringLiteral("N")};
    int turn = 0;
    for (auto _ : state) {
        const QString& value = values[turn];
        turn = 1 - turn;
        for (int row = 0, rows = source.rowCount(); row < rows; ++row) {
            source.setData(source.index(row, 0), value, Qt::EditRole);
        }
    }
}

}  // namespace

BENCHMARK(ToggleInColumn)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToggleInColumn)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeaderToggleRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoHeaderToggle)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SourceSetRows)->Arg(100000)->Unit(benchmark::kMillisecond);
