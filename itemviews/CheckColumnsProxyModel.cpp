#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

#include <QAbstractProxyModel>
#include <QMetaMethod>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QUndoStack>
#include <charconv>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "checkgrid/data/CheckState.h"
#include "itemviews/CheckColumnTable_p.h"
#include "itemviews/CheckStateAnnouncer_p.h"
#include "itemviews/CheckStateRoleName_p.h"
#include "itemviews/CheckStateVariant_p.h"
#include "itemviews/CheckValuesCommand_p.h"
#include "itemviews/IntegerVariant_p.h"
#include "itemviews/ItemViewAccessible_p.h"

namespace checkgrid {

namespace {

TCheckBoxState stateOfText(std::string_view text, const CheckColumn& column) {
    return checkStateOfText(text, column.values);
}

// The state of a source value. Integers are written out in decimal without
// going through a QString: SQL models hand most check-box values over as
// integers, and this runs for every painted cell.
TCheckBoxState checkStateOfVariant(const QVariant& value, const CheckColumn& column) {
    if (!value.isValid() || value.isNull()) {
        return checkStateOfValue(std::monostate{}, column.values);
    }
    if (value.typeId() == QMetaType::Bool) {
        return checkStateOfValue(value.toBool(), column.values);
    }
    if (isIntegerVariant(value)) {
        char digits[24];
        const bool isUnsigned = value.typeId() == QMetaType::ULongLong ||
                                value.typeId() == QMetaType::ULong ||
                                value.typeId() == QMetaType::UInt;
        const auto written =
            isUnsigned ? std::to_chars(digits, digits + sizeof digits, value.toULongLong())
                       : std::to_chars(digits, digits + sizeof digits, value.toLongLong());
        return stateOfText(std::string_view(digits, written.ptr - digits), column);
    }
    // Short ASCII texts (the usual "Y", "true", "aa") are narrowed in place.
    const QString converted = value.typeId() == QMetaType::QString ? QString() : value.toString();
    const QString& text = value.typeId() == QMetaType::QString
                              ? *static_cast<const QString*>(value.constData())
                              : converted;
    char narrow[32];
    if (text.size() <= qsizetype(sizeof narrow)) {
        bool ascii = true;
        for (qsizetype i = 0; i < text.size() && ascii; ++i) {
            const char16_t c = text[i].unicode();
            ascii = c < 0x80;
            narrow[i] = static_cast<char>(c);
        }
        if (ascii) {
            return stateOfText(std::string_view(narrow, std::size_t(text.size())), column);
        }
    }
    const QByteArray utf8 = text.toUtf8();
    return stateOfText(std::string_view(utf8.constData(), std::size_t(utf8.size())), column);
}

}  // namespace

// Where each check-box column stood before the source changed its layout or
// reset: its place (a persistent index that follows a moved column while the
// source has rows), its header name and its number.
class RememberedColumns {
public:
    struct Column {
        int number;
        CheckColumn check;
        QString name;
        QPersistentModelIndex place;
    };
    std::vector<Column> columns;
};

// The undo stack and the step being gathered.
class UndoRecorder {
public:
    QPointer<QUndoStack> stack;
    int depth = 0;  // open steps
    QString text;
    std::vector<CheckValuesCommand::Change> changes;

    static bool heard(const CheckColumnsProxyModel& proxy) { return proxy.undoStepWrittenHeard(); }
};

namespace {

// What a step calls when undo or redo wrote its cells: the proxy's
// undoStepWritten(), with the cells that are still there, when anyone listens.
std::function<void(const std::vector<CheckValuesCommand::Change>&)> tellingWrites(
    CheckColumnsProxyModel* proxy) {
    return [guarded = QPointer(proxy)](const std::vector<CheckValuesCommand::Change>& changes) {
        if (!guarded || !UndoRecorder::heard(*guarded)) {
            return;
        }
        QModelIndexList cells;
        cells.reserve(qsizetype(changes.size()));
        for (const CheckValuesCommand::Change& change : changes) {
            if (const QModelIndex cell = guarded->mapFromSource(change.cell); cell.isValid()) {
                cells.append(cell);
            }
        }
        emit guarded->undoStepWritten(cells);
    };
}

// The column whose header is `name`, preferring the one at `number`; -1 when none is.
int columnNamed(const QAbstractItemModel& model, const QString& name, int number) {
    const int count = model.columnCount();
    if (number < count && model.headerData(number, Qt::Horizontal).toString() == name) {
        return number;
    }
    for (int column = 0; column < count; ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == name) {
            return column;
        }
    }
    return -1;
}

}  // namespace

CheckColumnsProxyModel::CheckColumnsProxyModel(QObject* parent)
    : QIdentityProxyModel(parent),
      columns_(std::make_unique<CheckColumnTable>()),
      remembered_(std::make_unique<RememberedColumns>()),
      undo_(std::make_unique<UndoRecorder>()) {
    // Qt's own table interface would call a grey box clear.
    installItemViewAccessibility();
    // A source that tells a change of its values by their display and edit
    // roles alone changes the check states too.
    new CheckStateAnnouncer(this);
}

CheckColumnsProxyModel::~CheckColumnsProxyModel() = default;

void CheckColumnsProxyModel::setSourceModel(QAbstractItemModel* source) {
    for (const QMetaObject::Connection& connection : std::as_const(sourceConnections_)) {
        disconnect(connection);
    }
    sourceConnections_.clear();
    remembered_->columns.clear();
    if (source) {
        // Connected before the base class connects its own handlers, so that
        // the check-box columns have followed the source before the proxy
        // tells its views of the change. Columns of a child item are not the
        // table's columns.
        using Model = QAbstractItemModel;
        sourceConnections_ = {
            connect(source, &Model::columnsInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid()) {
                            columns_->insert(first, last - first + 1);
                        }
                    }),
            connect(source, &Model::columnsRemoved, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid()) {
                            columns_->erase(first, last);
                        }
                    }),
            connect(source, &Model::columnsMoved, this,
                    [this](const QModelIndex& parent, int first, int last,
                           const QModelIndex& destination, int before) {
                        if (!parent.isValid() && !destination.isValid()) {
                            columns_->move(first, last, before);
                        }
                    }),
            connect(source, &Model::layoutAboutToBeChanged, this,
                    [this](const QList<QPersistentModelIndex>&, Model::LayoutChangeHint hint) {
                        if (hint != Model::VerticalSortHint) {
                            rememberColumns();
                        }
                    }),
            connect(source, &Model::layoutChanged, this, [this] { placeRememberedColumns(false); }),
            connect(source, &Model::modelAboutToBeReset, this, [this] { rememberColumns(); }),
            connect(source, &Model::modelReset, this,
                    [this] {
                        placeRememberedColumns(true);
                        if (undo_->stack) {
                            undo_->stack->clear();
                        }
                        undo_->changes.clear();
                    }),
        };
    }
    QIdentityProxyModel::setSourceModel(source);
}

void CheckColumnsProxyModel::rememberColumns() {
    remembered_->columns.clear();
    const QAbstractItemModel& source = *sourceModel();
    const bool hasRows = source.rowCount() > 0;
    for (const int number : columns_->numbers()) {
        remembered_->columns.push_back(
            {number, *columns_->find(number), source.headerData(number, Qt::Horizontal).toString(),
             hasRows ? QPersistentModelIndex(source.index(0, number)) : QPersistentModelIndex()});
    }
}

void CheckColumnsProxyModel::placeRememberedColumns(bool reset) {
    if (remembered_->columns.empty()) {
        return;
    }
    const QAbstractItemModel& source = *sourceModel();
    const int count = source.columnCount();
    columns_->takeAll();
    for (RememberedColumns::Column& column : remembered_->columns) {
        int number = -1;
        if (!reset && column.place.isValid()) {
            number = column.place.column();
        } else if (!column.name.isEmpty()) {
            number = columnNamed(source, column.name, column.number);
        } else if (column.number < count) {
            number = column.number;
        }
        if (number >= 0) {
            columns_->set(number, std::move(column.check));
        }
    }
    remembered_->columns.clear();
}

void CheckColumnsProxyModel::setCheckColumn(int column) {
    refuseMissingColumn(column);
    columns_->set(column, CheckColumn{});
    emitColumnChanged(column);
}

void CheckColumnsProxyModel::setCheckColumn(int column, const QString& checkedList,
                                            const QString& uncheckedList) {
    refuseMissingColumn(column);
    // An empty list matches no value at all, so the value a toggle would
    // write for its state would show grey.
    for (const auto& [list, state] :
         {std::pair{&checkedList, "checked"}, std::pair{&uncheckedList, "unchecked"}}) {
        if (list->isEmpty()) {
            throw std::invalid_argument(
                QStringLiteral("Check column %1: the list of %2 values is empty; give at "
                               "least one value")
                    .arg(column)
                    .arg(QLatin1String(state))
                    .toStdString());
        }
    }
    columns_->set(column, CheckColumn{true, CheckValueList(checkedList.toStdString(),
                                                           uncheckedList.toStdString())});
    emitColumnChanged(column);
}

void CheckColumnsProxyModel::refuseMissingColumn(int column) const {
    const int columns = sourceModel() ? sourceModel()->columnCount() : 0;
    if (column >= 0 && column < columns) {
        return;
    }
    QString message;
    if (!sourceModel()) {
        message = QStringLiteral("Check column %1: the proxy has no source model yet").arg(column);
    } else if (columns == 0) {
        message = QStringLiteral("Check column %1: the source model has no columns").arg(column);
    } else {
        message = QStringLiteral("Check column %1: the source model has columns 0 to %2")
                      .arg(column)
                      .arg(columns - 1);
    }
    throw std::invalid_argument(message.toStdString());
}

void CheckColumnsProxyModel::removeCheckColumn(int column) {
    if (columns_->remove(column)) {
        emitColumnChanged(column);
    }
}

bool CheckColumnsProxyModel::isCheckColumn(int column) const {
    return columns_->find(column) != nullptr;
}

bool CheckColumnsProxyModel::hasValueLists(int column) const {
    const CheckColumn* found = columns_->find(column);
    return found && found->hasLists;
}

Qt::CheckState CheckColumnsProxyModel::checkStateOfValue(int column, const QVariant& value) const {
    const CheckColumn* found = columns_->find(column);
    return found ? toQt(checkStateOfVariant(value, *found)) : Qt::PartiallyChecked;
}

void CheckColumnsProxyModel::emitColumnChanged(int column) {
    const int rows = rowCount();
    if (rows > 0 && column >= 0 && column < columnCount()) {
        emit dataChanged(index(0, column), index(rows - 1, column));
    }
}

QModelIndex CheckColumnsProxyModel::sourceCell(const QModelIndex& index) const {
    return createSourceIndex(index.row(), index.column(), index.internalPointer());
}

QVariant CheckColumnsProxyModel::data(const QModelIndex& index, int role) const {
    const CheckColumn* found = columns_->find(index.column());
    if (!found || !index.isValid()) {
        return QIdentityProxyModel::data(index, role);
    }
    switch (role) {
        // The source cell is read through its own index, made as the
        // identity mapping makes it but without asking for the source model
        // (a bindable property, read twice per cell by the mapping and the
        // call): that cost a tenth of the proxy's own work.
        case Qt::CheckStateRole:
            return toQt(checkStateOfVariant(sourceCell(index).data(Qt::EditRole), *found));
        case Qt::DisplayRole:
            // The state's number, which the kit's delegate does not paint: a
            // sorting proxy above sorts by the display role unless told
            // otherwise, and Qt numbers clear, grey and ticked in that order.
            return static_cast<int>(
                toQt(checkStateOfVariant(sourceCell(index).data(Qt::EditRole), *found)));
        case Qt::AccessibleTextRole:
            return QString();  // the box speaks for itself, by its state
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

Qt::ItemFlags CheckColumnsProxyModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (!index.isValid() || !columns_->find(index.column())) {
        return flags;
    }
    // A check-box cell is changed by its box, never as text.
    if (flags.testFlag(Qt::ItemIsEditable)) {
        flags.setFlag(Qt::ItemIsEditable, false);
        flags.setFlag(Qt::ItemIsUserCheckable, true);
    }
    return flags;
}

bool CheckColumnsProxyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const CheckColumn* found = columns_->find(index.column());
    if (role != Qt::CheckStateRole || !found || !index.isValid()) {
        return QIdentityProxyModel::setData(index, value, role);
    }
    const std::optional<TCheckBoxState> state = fromQt(value);
    if (!state) {
        return false;
    }
    const QModelIndex source = mapToSource(index);
    const QVariant before = sourceModel()->data(source, Qt::EditRole);
    const bool boolean = !found->hasLists || before.typeId() == QMetaType::Bool;
    const QVariant sourceValue = toVariant(valueOfCheckState(*state, boolean, found->values));
    if (sourceModel()->setData(source, sourceValue, Qt::EditRole)) {
        recordChange(source, before, sourceValue);
        return true;
    }
    // Some models keep a value their store refused (a SQL table model that
    // writes each change at once shows it until reverted): such a model is
    // asked to drop it, so that the cell shows what is stored.
    if (sourceModel()->data(source, Qt::EditRole) != before) {
        sourceModel()->revert();
    }
    return false;
}

void CheckColumnsProxyModel::setUndoStack(QUndoStack* stack) {
    undo_->stack = stack;
}

QUndoStack* CheckColumnsProxyModel::undoStack() const {
    return undo_->stack;
}

void CheckColumnsProxyModel::beginUndoStep(const QString& text) {
    if (undo_->depth++ == 0) {
        undo_->text = text;
        undo_->changes.clear();
    }
}

void CheckColumnsProxyModel::endUndoStep() {
    if (undo_->depth == 0 || --undo_->depth > 0) {
        return;
    }
    if (undo_->stack && !undo_->changes.empty()) {
        undo_->stack->push(
            new CheckValuesCommand(undo_->text, std::move(undo_->changes), tellingWrites(this)));
    }
    undo_->changes.clear();
}

bool CheckColumnsProxyModel::undoStepWrittenHeard() const {
    return isSignalConnected(QMetaMethod::fromSignal(&CheckColumnsProxyModel::undoStepWritten));
}

void CheckColumnsProxyModel::recordChange(const QModelIndex& source, const QVariant& before,
                                          const QVariant& after) {
    if (!undo_->stack) {
        return;
    }
    CheckValuesCommand::Change change{source, before, after};
    if (undo_->depth > 0) {
        undo_->changes.push_back(std::move(change));
        return;
    }
    const QString title = sourceModel()->headerData(source.column(), Qt::Horizontal).toString();
    std::vector<CheckValuesCommand::Change> changes;
    changes.push_back(std::move(change));
    undo_->stack->push(new CheckValuesCommand(tr("Change %1").arg(title), std::move(changes),
                                              tellingWrites(this)));
}

CheckColumnsProxyModel* CheckColumnsProxyModel::beneath(const QAbstractItemModel* model) {
    while (model) {
        if (auto* kit =
                qobject_cast<CheckColumnsProxyModel*>(const_cast<QAbstractItemModel*>(model))) {
            return kit;
        }
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return nullptr;
}

QModelIndex CheckColumnsProxyModel::mapFromAbove(const QModelIndex& index) const {
    QModelIndex mapped = index;
    while (mapped.isValid() && mapped.model() != this) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(mapped.model());
        if (!proxy) {
            return {};
        }
        mapped = proxy->mapToSource(mapped);
    }
    return mapped;
}

QHash<int, QByteArray> CheckColumnsProxyModel::roleNames() const {
    return withCheckStateRoleName(QIdentityProxyModel::roleNames());
}

}  // namespace checkgrid
