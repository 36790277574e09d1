#pragma once
// The grid's state, kept out of its public header: only the grid's own
// source files include this. It is also the grid's end of its data link and
// of its in-place editor, and passes their calls on to the grid.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "checkgrid/controls/grid/DBGrid.h"
#include "controls/grid/GridCellPainter_p.h"
#include "controls/grid/GridDataLink_p.h"
#include "controls/grid/GridGeometry_p.h"
#include "controls/grid/GridInplaceEditor_p.h"

class QScrollBar;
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

struct TDBGrid::Private final : GridLinkReactions, InplaceEditorOwner {
    explicit Private(TDBGrid& grid) : grid(grid) {}

    void linkActiveChanged() override { grid.linkActiveChanged(); }
    void linkEditingChanged() override { grid.linkEditingChanged(); }
    void linkDataSetChanged() override { grid.linkDataSetChanged(); }
    void linkDataSetScrolled(int distance) override { grid.linkDataSetScrolled(distance); }
    void linkRecordChanged(TField* field) override { grid.linkRecordChanged(field); }
    void linkUpdateData() override { grid.linkUpdateData(); }
    void editorNavigationKey(QKeyEvent* event) override { grid.editorNavigationKey(event); }
    bool editorMayModify() override { return grid.editorMayModify(); }
    void editorFocusLost(QFocusEvent* event) override { grid.editorFocusLost(event); }

    TDBGrid& grid;
    TGridDataLink link_{*this};  // reacts through this object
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
