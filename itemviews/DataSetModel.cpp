#include "checkgrid/itemviews/DataSetModel.h"

#include <exception>
#include <optional>
#include <utility>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"
#include "itemviews/CheckStateRoleName_p.h"
#include "itemviews/CheckStateVariant_p.h"
#include "itemviews/IntegerVariant_p.h"

namespace checkgrid {

namespace {

Variant variantOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return std::monostate{};
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (isIntegerVariant(value)) {
        return static_cast<std::int64_t>(value.toLongLong());
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return value.toDouble();
    }
    return value.toString().toStdString();
}

}  // namespace

// The model's end of the record set's notifications. It keeps the row count
// and the current row as the model last told its views, so that a change of
// either can be told as rows inserted, removed or moved to.
class DataSetModel::Link : public TDataLink {
public:
    explicit Link(DataSetModel& model) : model_(model) { setDataSource(&source_); }
    ~Link() override { setDataSource(nullptr); }

    TDataSource& source() { return source_; }
    TDataSet* set() const { return active() ? dataSet() : nullptr; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int current() const { return current_; }
    // How a row of the model is read: from the record set's current record
    // (`*current`, which may be a record being edited or inserted), or else
    // from the stored record at the position number answered; 0 for a row
    // that shows no record. The record set tells of an insert or a delete
    // after it made it, while the model's views must still see the rows as
    // they were until the model has told them.
    int positionOf(int row, bool* current) const {
        *current = false;
        if (newRow_ >= 0) {
            return row + 1;  // the new record is not stored yet
        }
        if (goneRow_ >= 0) {
            return row < goneRow_ ? row + 1 : (row == goneRow_ ? 0 : row);
        }
        TDataSet* dataSet = set();
        const int here = dataSet ? dataSet->currentIndex() : -1;
        if (row == here) {
            *current = true;
            return 0;
        }
        // Rows after a record being inserted show the stored records one on.
        const bool afterNew = dataSet && dataSet->state() == TDataSetState::dsInsert && row > here;
        return afterNew ? row : row + 1;
    }
    TField* field(int column) const {
        TDataSet* dataSet = set();
        return dataSet && column >= 0 && column < dataSet->fieldCount()
                   ? dataSet->fields()[static_cast<std::size_t>(column)]
                   : nullptr;
    }

    // Runs an operation of the record set; an error it raises becomes the
    // model's last error and a false answer.
    template <class Work>
    bool attempt(Work&& work) {
        try {
            return std::forward<Work>(work)();
        } catch (const EAbort&) {
            return false;
        } catch (const std::exception& error) {
            lastError_ = QString::fromUtf8(error.what());
            emit model_.errorOccurred(lastError_);
            return false;
        }
    }
    const QString& lastError() const { return lastError_; }

    // Makes `row` current. Leaving an unmodified inserted record cancels it,
    // and the rows below it move up one.
    void moveTo(int row) {
        TDataSet* dataSet = set();
        if (!dataSet || row == current_) {
            return;
        }
        const bool dropsInsert =
            dataSet->state() == TDataSetState::dsInsert && !dataSet->modified();
        const int left = current_;
        dataSet->checkBrowseMode();
        if (dropsInsert && row > left) {
            --row;
        }
        dataSet->setRecNo(row + 1);
    }

protected:
    void activeChanged() override {
        model_.beginResetModel();
        TDataSet* dataSet = set();
        columns_ = dataSet ? dataSet->fieldCount() : 0;
        rows_ = rowsOf(dataSet);
        model_.endResetModel();
        followCurrent();
    }
    void editingChanged() override {
        // A new record is a row from the moment the record set shows it. A
        // row that goes (a cancelled insert) goes at the record set change
        // that follows every post and cancel: until then the record set
        // still shows the new record where the row was.
        TDataSet* dataSet = set();
        if (dataSet && dataSet->state() == TDataSetState::dsInsert) {
            followRows();
        }
        // The row header marks a record being inserted.
        if (current_ >= 0) {
            emit model_.headerDataChanged(Qt::Vertical, current_, current_);
        }
    }
    void dataSetChanged() override {
        followRows();
        if (rows_ > 0 && columns_ > 0) {
            emit model_.dataChanged(model_.index(0, 0), model_.index(rows_ - 1, columns_ - 1));
            emit model_.headerDataChanged(Qt::Vertical, 0, rows_ - 1);
        }
    }
    void dataSetScrolled(int /*distance*/) override { followRows(); }
    void recordChanged(TField* field) override {
        followRows();
        if (current_ < 0 || columns_ == 0) {
            return;
        }
        if (field && field->dataSet() == set()) {
            const QModelIndex cell = model_.index(current_, field->index());
            emit model_.dataChanged(cell, cell);
        } else {
            emit model_.dataChanged(model_.index(current_, 0),
                                    model_.index(current_, columns_ - 1));
        }
    }

private:
    // Every stored record, and a new one while it is being inserted.
    static int rowsOf(TDataSet* dataSet) {
        if (!dataSet) {
            return 0;
        }
        return dataSet->recordCount() + (dataSet->state() == TDataSetState::dsInsert ? 1 : 0);
    }

    // Tells the views how the rows changed: an insert or append adds the
    // current row, a delete or a cancelled insert removes the row that was
    // current; any other change of the count reads the set again.
    void followRows() {
        TDataSet* dataSet = set();
        const int rows = rowsOf(dataSet);
        if (rows == rows_ + 1 && dataSet->state() == TDataSetState::dsInsert) {
            const int row = dataSet->currentIndex();
            newRow_ = row;
            model_.beginInsertRows({}, row, row);
            newRow_ = -1;
            rows_ = rows;
            model_.endInsertRows();
        } else if (rows == rows_ - 1 && current_ >= 0 && current_ < rows_) {
            goneRow_ = current_;
            model_.beginRemoveRows({}, current_, current_);
            goneRow_ = -1;
            rows_ = rows;
            model_.endRemoveRows();
        } else if (rows != rows_) {
            model_.beginResetModel();
            rows_ = rows;
            model_.endResetModel();
        }
        followCurrent();
    }

    void followCurrent() {
        TDataSet* dataSet = set();
        const int current = dataSet && rows_ > 0 ? dataSet->currentIndex() : -1;
        if (current != current_) {
            current_ = current;
            emit model_.currentRowChanged(current_);
        }
    }

    DataSetModel& model_;
    TDataSource source_;
    int rows_ = 0;
    int columns_ = 0;
    int current_ = -1;
    int newRow_ = -1;   // a row not yet told to the views
    int goneRow_ = -1;  // a row whose record is gone, not yet told
    QString lastError_;
};

DataSetModel::DataSetModel(TDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<Link>(*this)) {
    setDataSet(dataSet);
}

DataSetModel::~DataSetModel() = default;

TDataSet* DataSetModel::dataSet() const {
    return link_->source().dataSet();
}

void DataSetModel::setDataSet(TDataSet* dataSet) {
    link_->source().setDataSet(dataSet);
}

int DataSetModel::currentRow() const {
    return link_->current();
}

bool DataSetModel::setCurrentRow(int row) {
    if (row < 0 || row >= link_->rows()) {
        return false;
    }
    return link_->attempt([&] {
        link_->moveTo(row);
        return link_->current() == row;
    });
}

QString DataSetModel::lastError() const {
    return link_->lastError();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : link_->rows();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : link_->columns();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    TField* field = link_->field(index.column());
    if (role == Qt::CheckStateRole) {
        if (!field || field->dataType() != TFieldType::ftBoolean) {
            return {};
        }
        const QVariant value = data(index, Qt::EditRole);
        if (!value.isValid()) {
            return index.row() < link_->rows() ? QVariant(Qt::PartiallyChecked) : QVariant();
        }
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    if (!field || index.row() >= link_->rows() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    bool current = false;
    const int position = link_->positionOf(index.row(), &current);
    if (!current && position == 0) {
        return {};
    }
    QVariant value;
    link_->attempt([&] {
        std::optional<TDataSet::PositionScope> stored;
        if (!current) {
            stored.emplace(*link_->set(), position);
        }
        if (role == Qt::DisplayRole) {
            value = QString::fromStdString(field->displayText());
        } else if (field->isNull()) {
            value = QVariant();
        } else if (field->dataType() == TFieldType::ftInteger) {
            value = field->asInteger();
        } else if (field->dataType() == TFieldType::ftBoolean) {
            value = field->asBoolean();
        } else {
            value = QString::fromStdString(field->asString());
        }
        return true;
    });
    return value;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Horizontal) {
        TField* field = link_->field(section);
        return field ? QVariant(QString::fromStdString(field->displayName())) : QVariant();
    }
    TDataSet* set = link_->set();
    if (!set || section < 0 || section >= link_->rows()) {
        return {};
    }
    if (section == link_->current() && set->state() == TDataSetState::dsInsert) {
        return QStringLiteral("*");
    }
    // Rows after a record being inserted are one position further on.
    const bool afterInsert = set->state() == TDataSetState::dsInsert && section > link_->current();
    return section + (afterInsert ? 0 : 1);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    TField* field = link_->field(index.column());
    if (!field || index.row() >= link_->rows()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (field->canModify()) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TField* field = link_->field(index.column());
    if (role == Qt::CheckStateRole && field && field->dataType() == TFieldType::ftBoolean) {
        const std::optional<TCheckBoxState> state = fromQt(value);
        if (!state) {
            return false;
        }
        return setData(index, toVariant(valueOfCheckState(*state, true, CheckValueList())),
                       Qt::EditRole);
    }
    if (role != Qt::EditRole || !field || index.row() < 0 || index.row() >= link_->rows()) {
        return false;
    }
    return link_->attempt([&] {
        link_->moveTo(index.row());
        // The edit request of a bound control: with AutoEdit on, Edit (or an
        // insert on an empty set).
        if (!link_->edit()) {
            return false;
        }
        field->setValue(variantOf(value));
        return true;
    });
}

bool DataSetModel::insertRows(int row, int count, const QModelIndex& parent) {
    TDataSet* set = link_->set();
    if (!set || parent.isValid() || count != 1 || row < 0 || row > link_->rows()) {
        return false;
    }
    return link_->attempt([&] {
        if (row == link_->rows()) {
            set->append();
        } else {
            link_->moveTo(row);
            set->insert();
        }
        return true;
    });
}

bool DataSetModel::removeRows(int row, int count, const QModelIndex& parent) {
    TDataSet* set = link_->set();
    if (!set || parent.isValid() || count != 1 || row < 0 || row >= link_->rows()) {
        return false;
    }
    return link_->attempt([&] {
        link_->moveTo(row);
        set->deleteRecord();
        return true;
    });
}

QHash<int, QByteArray> DataSetModel::roleNames() const {
    return withCheckStateRoleName(QAbstractTableModel::roleNames());
}

bool DataSetModel::submit() {
    TDataSet* set = link_->set();
    if (!set || !set->editing()) {
        return true;
    }
    return link_->attempt([&] {
        set->post();
        return true;
    });
}

void DataSetModel::revert() {
    if (TDataSet* set = link_->set()) {
        link_->attempt([&] {
            set->cancel();
            return true;
        });
    }
}

}  // namespace checkgrid
