#pragma once
// The models a QML test shows, each made fresh by a call from the test: the
// same three tasks in a QStandardItemModel, a SQLite table through
// QSqlTableModel, and a record set of the kit through DataSetModel.
//
// Columns: Title, Done ("Y"/"N"), Urgent (1/0), Flag (a Boolean; an integer
// in SQLite). Rows: a ticked task, a clear one, and one whose values match
// neither list or are null (grey). The standard model has a fourth row whose
// items are read-only.

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace checkgrid {
class TClientDataSet;
}

using namespace checkgrid;

class QuickFixtures : public QObject {
    Q_OBJECT

public:
    QuickFixtures();
    ~QuickFixtures() override;

    Q_INVOKABLE QAbstractItemModel* standardModel();
    Q_INVOKABLE QAbstractItemModel* sqlModel();
    Q_INVOKABLE QAbstractItemModel* recordSetModel();
    // The source value at a cell, as the model's edit role gives it (null: undefined).
    Q_INVOKABLE QVariant valueAt(QAbstractItemModel* model, int row, int column) const;
    // Writes into the source by the edit role, as another part of a program would.
    Q_INVOKABLE bool write(QAbstractItemModel* model, int row, int column, const QVariant& value);

private:
    std::vector<std::unique_ptr<QAbstractItemModel>> models_;
    std::vector<std::unique_ptr<TClientDataSet>> recordSets_;
    QStringList connections_;
};
