#pragma once
// A Qt table model over any record set of the kit, so that Qt's own views
// (QTableView, QML views, QDataWidgetMapper) can show and edit it. Rows are
// the records in their order (a record being inserted included), columns the
// fields. The model follows the record set live: every field change, insert,
// append, delete, post, cancel and move shows at once, whoever made it.
//
// Editing goes through the record set's own operations and rules: a write
// into another row moves there first (which posts or cancels the record being
// edited), then asks for Edit as a bound control does, then writes through the
// field's own conversion. A failure makes the call return false and leaves
// its message in lastError() and errorOccurred(); nothing is thrown into Qt.
//
// Rows are read on demand by their position number, so that neither the
// memory the model takes nor the cost of an edit grows with the record count:
// the model asks the record set for no window of its own.

#include <QAbstractTableModel>
#include <QString>
#include <memory>

namespace checkgrid {

class TDataSet;

// A live table model over a record set: see the file's description.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A model over `dataSet` (null: empty), which it does not own.
    explicit DataSetModel(TDataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSetModel() override;

    // The record set shown; null when none.
    TDataSet* dataSet() const;
    // Shows another record set (null: none), which it does not own; a record
    // set that is freed is forgotten as if null had been set.
    void setDataSet(TDataSet* dataSet);

    // The row of the record set's current record; -1 while it has none.
    int currentRow() const;
    // Makes `row` the current record (leaving the record being edited by the
    // record set's rules). Answers whether it is current now.
    bool setCurrentRow(int row);
    // The message of the latest failed call; empty until one fails.
    QString lastError() const;

    // The records, a record being inserted included; 0 while inactive.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The fields; 0 while inactive.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: the field's display text. Edit role: its value (an int, a
    // bool or a text; null is an invalid QVariant). Check-state role, in a
    // Boolean field only: Checked, Unchecked, or PartiallyChecked for null.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Horizontal: the fields' display names. Vertical: the records' position
    // numbers, "*" for a record being inserted.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Enabled and selectable; editable too when the field can be modified now.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edit role: an invalid or null QVariant clears the field; any other value
    // goes through the field's conversion. Check-state role, in a Boolean
    // field only: Checked or true writes true, Unchecked or false writes
    // false, PartiallyChecked writes null.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // One row at a time: insert before `row`, or append at rowCount().
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // One row at a time: delete that record.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Qt's role names and Qt::CheckStateRole as "checkState", for QML.
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // Posts the record being edited or inserted.
    bool submit() override;
    // Cancels it.
    void revert() override;

signals:
    // The record set's current record moved to `row` (-1: none).
    void currentRowChanged(int row);
    // A call failed; `message` is what lastError() now says.
    void errorOccurred(const QString& message);

private:
    class Link;
    friend class Link;
    std::unique_ptr<Link> link_;
};

}  // namespace checkgrid
