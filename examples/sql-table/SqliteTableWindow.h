#pragma once
// One table of a SQLite file in a QTableView, through QSqlTableModel, the
// check-column proxy and the check-box delegate. Edits are kept by the model
// until Save writes them all in one transaction, or Revert drops them.

#include <QMainWindow>
#include <QSqlError>

#include "CheckOptions.h"

class QAction;
class QSqlTableModel;
class QTableView;

class SqliteTableWindow : public QMainWindow {
    Q_OBJECT

public:
    // Throws std::runtime_error with a message for the user when the file,
    // the table or a column cannot be opened.
    explicit SqliteTableWindow(const CommandLine& line, QWidget* parent = nullptr);
    ~SqliteTableWindow() override;

    // Writes every pending change, or none: on failure the database keeps
    // what it had, the changes stay pending, and a message says why.
    bool save();
    void revert();

    // A change not yet saved: the model's row and column, and the value.
    struct PendingEdit {
        int row;
        int column;
        QVariant value;
    };

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openDatabase(const CommandLine& line);
    void showCheckColumns(const CommandLine& line);
    void updateActions();
    void restore(const QList<PendingEdit>& edits);
    QString saveFailureText(const QSqlError& error) const;

    QString connection_;
    QString file_;
    bool readOnly_ = false;
    QSqlTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QAction* save_ = nullptr;
    QAction* revert_ = nullptr;
};
