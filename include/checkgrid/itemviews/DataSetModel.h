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

class TDataSet;

namespace checkgrid {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataSetModel(TDataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSetModel() override;

    TDataSet* dataSet() const;
    void setDataSet(TDataSet* dataSet);

    // The row of the record set's current record; -1 while it has none.
    int currentRow() const;
    // Makes `row` the current record (leaving the record being edited by the
    // record set's rules). Answers whether it is current now.
    bool setCurrentRow(int row);
    QString lastError() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: the field's display text. Edit role: its value (an int, a
    // bool or a text; null is an invalid QVariant). Check-state role, in a
    // Boolean field only: Checked, Unchecked, or PartiallyChecked for null.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Horizontal: the fields' display names. Vertical: the records' position
    // numbers, "*" for a record being inserted.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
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
    void currentRowChanged(int row);
    void errorOccurred(const QString& message);

private:
    class Link;
    friend class Link;
    std::unique_ptr<Link> link_;
};

}  // namespace checkgrid
