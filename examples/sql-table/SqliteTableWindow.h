#pragma once
// One table of a SQLite file or a PostgreSQL database in a QTableView,
// through the table model, the check-column proxy and the check-box delegate.
// Edits are kept by the model until Save writes them all in one transaction,
// or Revert drops them.

#include <QMainWindow>

#include "CheckOptions.h"
#include "DatabaseConnection.h"

class ChangeWatcher;
class QAction;
class QTableView;
class SqlTableModel;
struct SaveConflict;

class SqliteTableWindow : public QMainWindow {
    Q_OBJECT

public:
    // Throws std::runtime_error with a message for the user when the
    // database, the table or a column cannot be opened.
    explicit SqliteTableWindow(const CommandLine& line, QWidget* parent = nullptr);
    ~SqliteTableWindow() override;

    // Writes every pending change, the text of an open editor included, or
    // none: on failure the database keeps what it had, the changes stay
    // pending, and a message says why. A value someone else changed since
    // it was read is shown, and the user keeps theirs, takes the other, or
    // leaves it pending; false when any change is left pending.
    bool save();
    void revert();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openDatabase(const CommandLine& line);
    void showCheckColumns(const CommandLine& line);
    QWidget* openEditor() const;
    void commitOpenEditor();
    void updateActions();
    void showOthersChanges();
    enum class ConflictChoice { KeepMine, TakeTheirs, LeavePending };
    // Shows whose value is whose and lets the user choose.
    ConflictChoice askAboutConflict(const SaveConflict& conflict);

    QString connection_;
    OpenedDatabase database_;
    QString readOnlyReason_;  // empty: changes can be saved
    bool saving_ = false;
    ChangeWatcher* watcher_ = nullptr;
    SqlTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QAction* save_ = nullptr;
    QAction* revert_ = nullptr;
};
