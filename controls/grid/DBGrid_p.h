#pragma once
// The grid's state and its private steps, kept out of its public header:
// only the grid's own source files include this. It holds the grid's data
// link and is the owner its in-place editor calls.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSource.h"
#include "controls/grid/GridCellPainter_p.h"
#include "controls/grid/GridGeometry_p.h"
#include "controls/grid/GridInplaceEditor_p.h"

class QScrollBar;

namespace checkgrid {

class TDBGridColumn;

// What a data cell shows: the state of its check box, or else its text.
struct CellContent {
    std::optional<TCheckBoxState> box;
    QString text;
    bool operator==(const CellContent&) const = default;
};

// The content of `column`'s cell in the record the record set reads now (the
// current record, or the row of a TDataSet::RowScope).
CellContent cellContentOf(const TDBGridColumn& column);

struct TDBGrid::Private final : InplaceEditorOwner {
    explicit Private(TDBGrid& grid) : grid(grid) {}

    // The grid's end of its data source: every notification redraws from
    // the record window (DBGrid.cpp).
    class Link final : public TDataLink {
    public:
        explicit Link(Private& grid) : d(grid) {}

        void activeChanged() override;  // opened or closed: bind the columns
        void editingChanged() override;
        void dataSetChanged() override;
        void dataSetScrolled(int distance) override;
        void recordChanged(TField* field) override;
        void updateData() override;  // write the pending in-place edit

    private:
        Private& d;
    };

    // The in-place editor's requests.
    void editorNavigationKey(QKeyEvent* event) override;
    bool editorMayModify() override;
    void editorFocusLost(QFocusEvent* event) override;

    // After the record window changed: the editor and the rows shown.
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
    void paintDataRows(QPainter& painter, const GridCellPainter& cells, const QRegion& dirty);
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

    TDBGrid& grid;
    Link link_{*this};
    std::vector<std::unique_ptr<TDBGridColumn>> columns_;
    bool defaultColumns_ = true;  // no stored columns: one per field
    TDBGridOptions options_;
    TDBGridOptionsEx optionsEx_;
    TAllowedOperations allowed_;
    bool readOnly_ = false;
    std::optional<QFont> titleFont_;
    std::optional<QFont> footerFont_;
    std::string footerColor_;

    GridGeometry geometry_;
    QSize boxSize_;  // the system's check-box size, measured once
    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    int scrollX_ = 0;
    bool inLayout_ = false;
    int wheelRemainder_ = 0;

    int currentColumn_ = 0;
    // What the current row's cells showed when they were last painted whole,
    // by column (nullopt: not known), and which row that was. A re-read of
    // the current record repaints only the cells whose content differs:
    // entering Edit re-reads a record whose values are all the same.
    int paintedRow_ = -1;
    std::vector<std::optional<CellContent>> paintedCells_;
    // The check-box cell in which the left button last went down; forgotten
    // when the record window changes, as its rows may be other records then.
    std::optional<GridHit> pressCell_;

    // Dragging in the title row.
    enum class Drag { None, Resize, MaybeMove, Move };
    Drag drag_ = Drag::None;
    int dragColumn_ = -1;
    QPoint dragStart_;
    int dragStartWidth_ = 0;
    int dropIndex_ = -1;

    GridInplaceEditor* editor_ = nullptr;
    bool editorShown_ = false;
    // While the grid makes its own edit request, the record window re-read
    // that an insert sends must not close the editor that asked for it.
    bool inEditRequest_ = false;
};

}  // namespace checkgrid
