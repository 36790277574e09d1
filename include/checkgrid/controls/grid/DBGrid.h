#pragma once
// TDBGrid: the record grid. One row per record of the record set's record
// window, a title row with the field names, an indicator column with the
// current-record mark, text columns with an in-place editor, and check-box
// columns that show a field through a column's key lines and toggle it with a
// click or Space. Everything is painted straight from the record window at
// paint time; the grid itself holds no record data, only the current column,
// the cell a press went down in, and the in-place editor's pending text.

#include <QFont>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "checkgrid/controls/Control.h"
#include "checkgrid/controls/grid/DBGridColumn.h"
#include "checkgrid/controls/grid/GridHit.h"

class QFocusEvent;
class QKeyEvent;

namespace checkgrid {

class TDataSource;

// The grid's Options.
struct TDBGridOptions {
    bool editing = true;        // dgEditing: in-place editor, Insert, Delete keys
    bool titles = true;         // dgTitles
    bool indicator = true;      // dgIndicator
    bool columnResize = true;   // dgColumnResize: drag title borders and titles
    bool colLines = true;       // dgColLines
    bool rowLines = true;       // dgRowLines
    bool tabs = true;           // dgTabs: Tab moves between cells
    bool confirmDelete = true;  // dgConfirmDelete
    bool cancelOnExit = true;   // dgCancelOnExit
};

// The grid's OptionsEx.
struct TDBGridOptionsEx {
    bool fixed3D = false;         // dgxFixed3D: raised title and indicator cells
    bool highlightFocus = false;  // dgxHighlightFocus: current cell highlighted while focused
    bool clearSelection = false;  // dgxClearSelection: no selection to clear here
};

// The grid's AllowedOperations.
struct TAllowedOperations {
    // alopInsert: the grid may insert records (Insert key, the blank row).
    bool insert = true;
    // alopUpdate: cells may be edited and toggled.
    bool update = true;
    // alopDelete: the grid may delete records (Ctrl+Delete).
    bool remove = true;
    // alopAppend: the grid may append records (Down on the last row).
    bool append = true;
};

// The record grid, a widget bound to a data source: see the file's description.
// Rows are 0-based data rows of the record window (the title row is not
// counted); columns are 0-based in display order. Errors of the record set
// raised by the user's input reach the application object (EventErrors.h).
class TDBGrid : public TControl {
    Q_OBJECT
public:
    // An unbound grid with the default options and no columns, owned by `owner`.
    explicit TDBGrid(TComponent* owner = nullptr);
    ~TDBGrid() override;
    const char* className() const override { return "TDBGrid"; }

    // Settings: Columns, Options, OptionsEx, AllowedOperations, ReadOnly,
    // TitleFont.*, FooterFont.*, FooterColor, FooterRowCount (0), DataSource
    // (a reference), and the control's own (geometry, TabOrder, Font).
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readReference(std::string_view name, TComponent* target) override;
    void componentFreed(TComponent* component) override;

    // The data source it shows; null when unbound.
    TDataSource* dataSource() const;
    // Shows `source`'s record set (null: nothing); binds the columns to its fields
    // at once when it is active. The grid does not own the source, and forgets it
    // when the source is freed.
    void setDataSource(TDataSource* source);

    // Columns in display order. Without stored columns the grid shows one
    // column per field while the record set is active.
    int columnCount() const;
    // The column at `index`; throws std::out_of_range unless it is in 0 to
    // columnCount() - 1.
    TDBGridColumn& column(int index) const;
    // Appends a stored column (dropping the default one-per-field columns) and
    // returns it for its settings; the reference stays valid until the grid goes.
    TDBGridColumn& addColumn();
    // Moves the column at `from` so that it stands before the column that is
    // now at `to` (to == columnCount(): at the end), as dropping a dragged title.
    void moveColumn(int from, int to);
    // Sets a column's width in pixels (at least 1), as dragging its title border
    // does; nothing for a column out of range.
    void setColumnWidth(int column, int width);

    // The Options in force.
    const TDBGridOptions& options() const;
    // Replaces the Options and lays the grid out again.
    void setOptions(const TDBGridOptions& options);
    // The OptionsEx in force (set only from the description).
    const TDBGridOptionsEx& optionsEx() const;
    // The AllowedOperations in force (set only from the description).
    const TAllowedOperations& allowedOperations() const;
    // ReadOnly: no cell is edited or toggled from the grid.
    bool readOnly() const;
    // Sets ReadOnly; turning it on closes the in-place editor (its text is dropped).
    void setReadOnly(bool readOnly);
    // The font of the title row (TitleFont).
    const QFont& titleFont() const;

    // What the grid shows, for its accessible interface and its users.
    // Data rows shown: the records of the record window, or one blank row
    // when the active record set is empty.
    int shownRowCount() const;
    // The active record set is empty, so the grid shows its one blank row.
    bool showsBlankRow() const;
    int currentRow() const;  // -1 while the record set is inactive
    // The data row that shows the record with position number `recordNumber`
    // (1-based, as TDataSet::recNo(); -1 names the unposted new record);
    // nullopt when that record is not in the record window (not shown now),
    // when the grid shows the blank row, or while the record set is inactive.
    std::optional<int> rowOfRecord(int recordNumber) const;
    // The current column (0-based); 0 when there are no columns.
    int currentColumn() const;
    // A column's title: its field's display name, or its field name while
    // unbound; empty for a column out of range.
    QString columnTitle(int column) const;
    // The field's text in a cell (also of a check-box cell, which does not draw it).
    // Empty for the blank row, rows not shown and columns out of range.
    QString cellText(int row, int column) const;
    // The state of a cell's box; nullopt for text cells and the blank row.
    // Also nullopt for rows not shown and columns out of range.
    std::optional<TCheckBoxState> cellCheckState(int row, int column) const;
    // Cells in widget coordinates, without their lines.
    // A data cell, for a click at its centre or a picture of it; it lies outside
    // the grid's visible cells when its row or column is scrolled out of view.
    QRect cellRect(int row, int column) const;
    // A column's title cell in widget coordinates, without its lines; outside the
    // visible cells when the column is scrolled out of view.
    QRect titleRect(int column) const;
    // What lies under `point` (widget coordinates): a title, an indicator or data
    // cell, a column border, or nothing.
    GridHit hitTest(QPoint point) const;
    // The grid or its in-place editor has the keyboard focus.
    bool hasFocusWithin() const;
    // The in-place editor is open on the current cell.
    bool editorShown() const;
    // The toggle's checks: whether the cell of `column` in the current
    // record may be changed (no message when not).
    bool cellMayChange(int column) const;

    // Actions as the mouse and keyboard perform them.
    // Moves to a cell: writes a pending in-place edit, moves the record set
    // by the difference in rows, makes `column` current.
    void moveToCell(int row, int column);
    // Makes `column` (clamped to the columns there are) current and scrolls it
    // into view, writing a pending in-place edit first; nothing without columns.
    void setCurrentColumn(int column);
    // Toggles the current cell when it is a check-box cell and may change.
    void toggleCurrentCell();

protected:
    // Takes Tab and Shift+Tab (without Ctrl or Alt) as moves between cells while
    // dgTabs is on, before Qt moves the focus with them; the rest as TControl does.
    bool controlEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The grid's state and the steps that keep it, its data link and its
    // in-place editor up to date (controls/grid/DBGrid_p.h).
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace checkgrid
