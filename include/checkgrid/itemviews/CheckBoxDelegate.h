#pragma once
// Draws and works the check-box cells of any item view: the style's check box
// at its own size, centred in the cell, and no text. The cell's state is the
// model's Qt::CheckStateRole (CheckColumnsProxyModel gives it for any column).
//
// A left press and release in the same cell toggles it (a double-click toggles
// once; with Ctrl or Shift held it only selects), and so does Space or Select on the current cell;
// Delete sets the value to null (grey). A toggle makes a ticked box clear and a clear or grey box
// ticked: it never makes a box grey. On a cell of the view's selection, a toggle or Delete acts for
// every selected cell of that column. Ctrl+C copies the selection's stored values and Ctrl+V pastes
// into check-box cells (CheckClipboard.h).

#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace checkgrid {

// The delegate of check-box cells: see the file's description. Give it to a
// view's check-box columns; one delegate may serve several views.
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // A delegate owned by `parent` (usually the view).
    explicit CheckBoxDelegate(QObject* parent = nullptr);

    // Paints the cell's background, selection and focus, and the style's check
    // box for the cell's state, centred; no text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The check box's size with a focus margin round it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A check-box cell has no text editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    // A paste (Ctrl+V) was refused, nothing written; `message` names the
    // first bad cell.
    void pasteRefused(const QString& message);

protected:
    // Toggles or clears the cell for the mouse and keys above; answers whether it
    // took the event.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Space and Delete reach a view's delegate only in some cases, so the
    // delegate takes them from every view it paints for; it also makes sure
    // such a view reports grey boxes as mixed to assistive technology.
    void attachToView(const QWidget* view) const;
    // Listens for the undo steps of the kit's proxy under the view's model,
    // so that a view tells assistive technology of its current cell when
    // undo or redo wrote it.
    void followUndoOf(const QAbstractItemView& view) const;
    void tellCurrentCellsWritten(const class CheckColumnsProxyModel* kit,
                                 const QModelIndexList& cells) const;
    mutable QSet<const QObject*> watched_;
    mutable QSet<const QObject*> followedKits_;
    // The cell of the last left press; a release there toggles it, with the
    // cells selected in its column at the press when it was one of them.
    QPersistentModelIndex pressed_;
    QList<QPersistentModelIndex> pressedCells_;
};

}  // namespace checkgrid
