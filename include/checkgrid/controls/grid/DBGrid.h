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
class QPainter;
class QRegion;
class GridCellPainter;
class TDataSource;
class TField;
struct CellLook;
struct GridMetrics;
enum class IndicatorMark;
class TDataSet;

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
    bool insert = true;
    bool update = true;
    bool remove = true;
    bool append = true;
};

class TDBGrid : public TControl {
    Q_OBJECT
public:
    explicit TDBGrid(TComponent* owner = nullptr);
    ~TDBGrid() override;
    const char* className() const override { return "TDBGrid"; }

    // Settings: Columns, Options, OptionsEx, AllowedOperations, ReadOnly,
    // TitleFont.*, FooterFont.*, FooterColor, FooterRowCount (0), DataSource
    // (a reference), and the control's own (geometry, TabOrder, Font).
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readReference(std::string_view name, TComponent* target) override;
    void componentFreed(TComponent* component) override;

    TDataSource* dataSource() const;
    void setDataSource(TDataSource* source);

    // Columns in display order. Without stored columns the grid shows one
    // column per field while the record set is active.
    int columnCount() const;
    TDBGridColumn& column(int index) const;
    TDBGridColumn& addColumn();
    // Moves the column at `from` so that it stands before the column that is
    // now at `to` (to == columnCount(): at the end), as dropping a dragged title.
    void moveColumn(int from, int to);
    void setColumnWidth(int column, int width);

    const TDBGridOptions& options() const;
    void setOptions(const TDBGridOptions& options);
    const TDBGridOptionsEx& optionsEx() const;
    const TAllowedOperations& allowedOperations() const;
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    const QFont& titleFont() const;

    // What the grid shows, for its accessible interface and its users.
    // Data rows shown: the records of the record window, or one blank row
    // when the active record set is empty.
    int shownRowCount() const;
    bool showsBlankRow() const;
    int currentRow() const;  // -1 while the record set is inactive
    // The data row that shows the record with position number `recordNumber`
    // (1-based, as TDataSet::recNo(); -1 names the unposted new record);
    // nullopt when that record is not in the record window (not shown now),
    // when the grid shows the blank row, or while the record set is inactive.
    std::optional<int> rowOfRecord(int recordNumber) const;
    int currentColumn() const;
    QString columnTitle(int column) const;
    // The field's text in a cell (also of a check-box cell, which does not draw it).
    QString cellText(int row, int column) const;
    // The state of a cell's box; nullopt for text cells and the blank row.
    std::optional<TCheckBoxState> cellCheckState(int row, int column) const;
    // Cells in widget coordinates, without their lines.
    QRect cellRect(int row, int column) const;
    QRect titleRect(int column) const;
    GridHit hitTest(QPoint point) const;
    // The grid or its in-place editor has the keyboard focus.
    bool hasFocusWithin() const;
    bool editorShown() const;
    // The toggle's checks: whether the cell of `column` in the current
    // record may be changed (no message when not).
    bool cellMayChange(int column) const;

    // Actions as the mouse and keyboard perform them.
    // Moves to a cell: writes a pending in-place edit, moves the record set
    // by the difference in rows, makes `column` current.
    void moveToCell(int row, int column);
    void setCurrentColumn(int column);
    // Toggles the current cell when it is a check-box cell and may change.
    void toggleCurrentCell();

protected:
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
    // Reactions to the record set (GridLinkReactions, through Private).
    void linkActiveChanged();
    void linkEditingChanged();
    void linkDataSetChanged();
    void linkDataSetScrolled(int distance);
    void linkRecordChanged(TField* field);
    void linkUpdateData();
    void recordWindowChanged();
    // The rows shown may be others now: scroll bar, picture, accessibility.
    void rowsChanged();
    // Repaints the cells (title row and indicator column included), not the
    // frame or the scroll bars.
    void updateCells();
    // Repaints one cell (without its lines) with the lines right of and below it.
    void updateCell(const QRect& cell);
    // A field write or a re-read of the current record: repaint the cells of
    // its row whose content differs from what they show (the whole grid when
    // there is no such row).
    void updateChangedCells();

    // The in-place editor's requests (InplaceEditorOwner, through Private).
    void editorNavigationKey(QKeyEvent* event);
    bool editorMayModify();
    void editorFocusLost(QFocusEvent* event);

    // Columns and layout.
    void bindColumns();
    void updateLayout();
    void ensureColumnVisible(int column);
    void syncVerticalScrollBar();
    void runScrollAction(int action, int position);
    GridMetrics measure() const;

    // Painting.
    // Each paints only the cells that meet `dirty`, the region being repainted.
    void paintTitleRow(QPainter& painter, const GridCellPainter& cells, const QRegion& dirty) const;
    void paintDataRows(QPainter& painter, const GridCellPainter& cells, const QRegion& dirty) const;
    IndicatorMark currentMark() const;
    CellLook lookOf(int row, int column) const;

    // Keys.
    void handleKey(QKeyEvent* event);
    bool handleTab(bool forward);
    // Moves the focus to the window's next or previous tab stop.
    void leaveGrid(bool forward);
    void typeIntoEditor(QKeyEvent* event);
    void escape();

    // Record operations, each refused silently when the settings forbid it.
    TDataSet* activeDataSet() const;
    bool canInsert() const;
    bool canAppend() const;
    bool editRequest();
    bool priorRecord();
    bool nextRecord(bool appendAtEnd);
    void moveRecords(int distance);
    void insertRecord();
    void deleteCurrentRecord();
    void clearCurrentCell();

    // The in-place editor.
    bool canShowEditor() const;
    void showEditor();
    void hideEditor();
    bool editorModified() const;
    void writeEditor();
    void commitEditor();
    void loadEditor();
    void placeEditor();
    void focusLeft(QFocusEvent* event);

    // The grid's state (controls/grid/DBGridPrivate.h), and its ends of the
    // data link and of the in-place editor.
    struct Private;
    std::unique_ptr<Private> d_;
};
