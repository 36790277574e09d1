#pragma once
// A horizontal header whose check-box columns show a box that sums up the
// column over the rows the view shows (after any filter between the kit's
// CheckColumnsProxyModel and the view): ticked when every editable cell is
// ticked, clear when every one is clear, grey otherwise. Read-only cells do
// not count; a column without editable rows shows a clear box that does
// nothing.
//
// A click on the box ticks every editable row shown, or clears them all when
// all are ticked already; it never writes grey, and rows a filter hides are
// left alone. From the keyboard, Ctrl+Shift+Space in the view does the same
// for the current cell's column. Assistive technology finds the box on the
// column's header cell: checkable, with its state and the action "toggle".
// The summary is kept cell by cell, so a toggle never rescans the column.

#include <QHeaderView>
#include <map>
#include <memory>
#include <vector>

namespace checkgrid {

class CheckColumnsProxyModel;
class CheckColumnSummary;

// The header with a summary box per check-box column: see the file's description.
class CheckHeaderView : public QHeaderView {
    Q_OBJECT

public:
    // A horizontal header; `parent` is the view it is set on, whose keys it watches.
    explicit CheckHeaderView(QWidget* parent = nullptr);
    ~CheckHeaderView() override;

    // Follows `model`'s check-box columns (through the kit's proxy under it) and
    // counts their shown rows.
    void setModel(QAbstractItemModel* model) override;

    // Whether `section` (a column of the view's model) shows a box.
    bool hasCheckBox(int section) const;
    // The box's state: Checked, Unchecked or PartiallyChecked (grey).
    Qt::CheckState checkState(int section) const;
    // Whether a toggle of the box would change anything: the column has an
    // editable row shown.
    bool isCheckBoxEnabled(int section) const;
    // Does what a click on the box does. Answers whether anything was
    // written; throws nothing the model does not throw.
    bool toggleCheckBox(int section);
    // Where the box of `section` is drawn, in the header's coordinates.
    QRect checkBoxRect(int section) const;

    // The kit's proxy under the view's model (through any proxies above it),
    // or null.
    CheckColumnsProxyModel* checkColumns() const;

signals:
    // The box of `section` was toggled by the user, with what was written.
    void checkBoxToggled(int section, Qt::CheckState written);

protected:
    // Paints the section as Qt does, with the summary box in check-box columns.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // Qt's size, widened for the box in check-box columns.
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Repaints the box of `section` and tells assistive technology of a new
    // state, as the summary's counts of the column change.
    void boxCountsChanged(int section);
    // Repaints the section once the event loop runs: the counts change cell
    // by cell, and a header toggle or a paste changes many cells in a row,
    // each of which would otherwise mark the section again.
    void repaintBoxLater(int section);
    int boxAt(const QPoint& position) const;
    QSize boxSize() const;

    std::unique_ptr<CheckColumnSummary> summary_;
    int pressedBox_ = -1;
    // The sections whose box is to be repainted when the event loop runs.
    std::vector<int> boxesToRepaint_;
    // The state of each box as assistive technology was last told of it.
    std::map<int, Qt::CheckState> toldStates_;
};

}  // namespace checkgrid
