#pragma once
// Shows chosen columns of any item model as check boxes, by the kit's
// check-state rule: a value list for ticked and one for clear, grey for null
// and for a value that matches neither.

#include <QIdentityProxyModel>
#include <QString>
#include <memory>

namespace checkgrid {

class CheckColumnsProxyModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit CheckColumnsProxyModel(QObject* parent = nullptr);
    ~CheckColumnsProxyModel() override;

    // Makes `column` a check-box column whose source values are Booleans:
    // true ticked, false clear, anything else grey; a toggle writes true or false.
    void setCheckColumn(int column);
    // Makes `column` a check-box column with value lists: alternatives
    // separated by ";", each trimmed of blanks, matched ignoring case. A value
    // that matches `checkedList` is ticked, else one that matches
    // `uncheckedList` is clear, else (and null) grey. A toggle writes the first
    // alternative of the list for the new state ("Y;y" writes "Y").
    void setCheckColumn(int column, const QString& checkedList, const QString& uncheckedList);
    void removeCheckColumn(int column);
    bool isCheckColumn(int column) const;

    // In a check-box column: Qt::CheckStateRole gives Checked, Unchecked or
    // PartiallyChecked (grey), the display role is empty, and the item is
    // user-checkable when the source item is editable (and then not editable
    // as text).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // In a check-box column, Qt::CheckStateRole writes into the source's edit
    // role: the first alternative of the list for Checked or Unchecked (true
    // or false in a Boolean column), null for PartiallyChecked. Fails, and
    // changes nothing, when the source rejects the value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The source's role names and Qt::CheckStateRole as "checkState", so that
    // a QML delegate reads and writes `model.checkState`.
    QHash<int, QByteArray> roleNames() const override;

private:
    void emitColumnChanged(int column);
    class Columns;
    std::unique_ptr<Columns> columns_;
};

}  // namespace checkgrid
