#pragma once
// The grid's state, kept out of its public header: only the grid's own
// source files include this. It is also the grid's end of its data link and
// of its in-place editor, and passes their calls on to the grid.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "controls/grid/DBGrid.h"
#include "controls/grid/GridCellPainter.h"
#include "controls/grid/GridDataLink.h"
#include "controls/grid/GridGeometry.h"
#include "controls/grid/GridInplaceEditor.h"

class QScrollBar;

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

    AccessibleEventSink eventSink_;
};
