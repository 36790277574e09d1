#include "itemviews/CheckColumnsProxyModel.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CheckState.h"
#include "itemviews/CheckStateAnnouncer.h"
#include "itemviews/CheckStateRoleName.h"
#include "itemviews/CheckStateVariant.h"
#include "itemviews/IntegerVariant.h"
#include "itemviews/ItemViewAccessible.h"

namespace checkgrid {

namespace {

// The value lists of one check-box column, in the UTF-8 the rule works on.
struct CheckColumn {
    bool hasLists = false;  // false: a Boolean column
    std::string checked;
    std::string unchecked;

    std::optional<std::string_view> checkedList() const {
        return hasLists ? std::optional<std::string_view>(checked) : std::nullopt;
    }
    std::optional<std::string_view> uncheckedList() const {
        return hasLists ? std::optional<std::string_view>(unchecked) : std::nullopt;
    }
};

// The state of a source value. Integers are written out in decimal without
// going through a QString: SQL models hand most check-box values over as
// integers, and this runs for every painted cell.
TCheckBoxState checkStateOfVariant(const QVariant& value, const CheckColumn& column) {
    if (!value.isValid() || value.isNull()) {
        return checkStateOfValue(std::monostate{}, column.checkedList(), column.uncheckedList());
    }
    if (value.typeId() == QMetaType::Bool) {
        return checkStateOfValue(value.toBool(), column.checkedList(), column.uncheckedList());
    }
    if (isIntegerVariant(value)) {
        char digits[24];
        const bool isUnsigned = value.typeId() == QMetaType::ULongLong ||
                                value.typeId() == QMetaType::ULong ||
                                value.typeId() == QMetaType::UInt;
        const auto written =
            isUnsigned ? std::to_chars(digits, digits + sizeof digits, value.toULongLong())
                       : std::to_chars(digits, digits + sizeof digits, value.toLongLong());
        return checkStateOfValue(std::string_view(digits, written.ptr - digits),
                                 column.checkedList(), column.uncheckedList());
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
            return checkStateOfValue(std::string_view(narrow, std::size_t(text.size())),
                                     column.checkedList(), column.uncheckedList());
        }
    }
    const QByteArray utf8 = text.toUtf8();
    return checkStateOfValue(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                             column.checkedList(), column.uncheckedList());
}

}  // namespace

// The check-box columns by column number: looked up for every cell a view
// paints, so a plain vector rather than a hash.
class CheckColumnsProxyModel::Columns {
public:
    void set(int column, CheckColumn check) {
        if (column >= static_cast<int>(columns_.size())) {
            columns_.resize(static_cast<std::size_t>(column) + 1);
        }
        columns_[static_cast<std::size_t>(column)] = std::move(check);
    }
    bool remove(int column) {
        if (!find(column)) {
            return false;
        }
        columns_[static_cast<std::size_t>(column)].reset();
        return true;
    }
    const CheckColumn* find(int column) const {
        if (column < 0 || column >= static_cast<int>(columns_.size())) {
            return nullptr;
        }
        const auto& check = columns_[static_cast<std::size_t>(column)];
        return check ? &*check : nullptr;
    }

private:
    std::vector<std::optional<CheckColumn>> columns_;
};

CheckColumnsProxyModel::CheckColumnsProxyModel(QObject* parent)
    : QIdentityProxyModel(parent), columns_(std::make_unique<Columns>()) {
    // Qt's own table interface would call a grey box clear.
    installItemViewAccessibility();
    // A source that tells a change of its values by their display and edit
    // roles alone changes the check states too.
    new CheckStateAnnouncer(this);
}

CheckColumnsProxyModel::~CheckColumnsProxyModel() = default;

void CheckColumnsProxyModel::setCheckColumn(int column) {
    columns_->set(column, CheckColumn{});
    emitColumnChanged(column);
}

void CheckColumnsProxyModel::setCheckColumn(int column, const QString& checkedList,
                                            const QString& uncheckedList) {
    columns_->set(column,
                  CheckColumn{true, checkedList.toStdString(), uncheckedList.toStdString()});
    emitColumnChanged(column);
}

void CheckColumnsProxyModel::removeCheckColumn(int column) {
    if (columns_->remove(column)) {
        emitColumnChanged(column);
    }
}

bool CheckColumnsProxyModel::isCheckColumn(int column) const {
    return columns_->find(column) != nullptr;
}

void CheckColumnsProxyModel::emitColumnChanged(int column) {
    const int rows = rowCount();
    if (rows > 0 && column >= 0 && column < columnCount()) {
        emit dataChanged(index(0, column), index(rows - 1, column));
    }
}

QVariant CheckColumnsProxyModel::data(const QModelIndex& index, int role) const {
    const CheckColumn* found = columns_->find(index.column());
    if (!found || !index.isValid()) {
        return QIdentityProxyModel::data(index, role);
    }
    switch (role) {
        case Qt::CheckStateRole:
            return toQt(
                checkStateOfVariant(sourceModel()->data(mapToSource(index), Qt::EditRole), *found));
        case Qt::DisplayRole:
            return {};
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
    const bool boolean =
        !found->hasLists || sourceModel()->data(source, Qt::EditRole).typeId() == QMetaType::Bool;
    const CheckStateValue written =
        valueOfCheckState(*state, boolean, found->checkedList(), found->uncheckedList());
    QVariant sourceValue;  // null
    if (const bool* flag = std::get_if<bool>(&written)) {
        sourceValue = *flag;
    } else if (const std::string* text = std::get_if<std::string>(&written)) {
        sourceValue = QString::fromStdString(*text);
    }
    const QVariant before = sourceModel()->data(source, Qt::EditRole);
    if (sourceModel()->setData(source, sourceValue, Qt::EditRole)) {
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

QHash<int, QByteArray> CheckColumnsProxyModel::roleNames() const {
    return withCheckStateRoleName(QIdentityProxyModel::roleNames());
}

}  // namespace checkgrid
