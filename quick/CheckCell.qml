// A TableView delegate that shows the model's check state as the style's
// check box, centred in the cell (a cell without a check state shows its
// text, so that one delegate serves a whole table), and changes it as the widget views do:
// a click anywhere in the cell or Space on the current cell toggles (a
// double-click toggles once), Delete sets the value to null; on a selected
// cell both act for the column's selected cells. Ctrl+Shift+Space works the
// column's header box. Ticked becomes
// clear; clear and grey become ticked, so a toggle never writes grey. A cell
// that is not user-checkable (read-only) does not change.
//
// Keyboard work needs the view's selectionModel, which gives the current
// cell: the current cell takes the keyboard focus while the view has it, so
// that Space and Delete reach it and assistive technology follows it; arrow
// keys go on to the view's own navigation.
import QtQuick
import QtQuick.Controls
import Checkgrid

Item {
    id: cell

    required property int row
    required property int column
    required property var checkState
    required property var display
    required property bool current
    required property bool selected

    readonly property TableView view: TableView.view
    // Whether a click, Space or Delete may change the cell; read again with
    // every change of the state, since a write may change what is allowed.
    readonly property bool checkable: {
        cell.checkState;
        return !!view && CheckCells.isCheckable(view.model, row, column);
    }

    // Nothing is drawn outside the cell; clipped, a press or a move of the
    // mouse elsewhere in the table passes over the cell's items at once.
    clip: true
    implicitWidth: Math.max(box.implicitWidth + 8, text.implicitWidth)
    implicitHeight: box.implicitHeight + 4

    // On a selected cell, both act for every selected cell of the column.
    function toggle() {
        CheckCells.keepStatesUnread(cell);
        return !!view && CheckCells.toggle(view.model, row, column, view.selectionModel);
    }
    function clear() {
        CheckCells.keepStatesUnread(cell);
        return !!view && CheckCells.clear(view.model, row, column, view.selectionModel);
    }
    // The column's header box, as Ctrl+Shift+Space works it in the widget
    // views: when the view's model is the kit's QML proxy.
    function toggleColumn() {
        CheckCells.keepStatesUnread(cell);
        return !!view && !!view.model.toggleColumn && view.model.toggleColumn(column);
    }

    function makeCurrent() {
        if (view && view.selectionModel) {
            view.selectionModel.setCurrentIndex(view.model.index(row, column),
                                                ItemSelectionModel.NoUpdate);
        }
    }

    // True while the keyboard focus is in the view: on the view or one of its cells.
    function viewHasFocus() {
        for (let item = cell.Window.activeFocusItem; item; item = item.parent) {
            if (item === view) {
                return true;
            }
        }
        return false;
    }

    function followCurrent() {
        if (current && !activeFocus && viewHasFocus()) {
            forceActiveFocus();
        }
    }

    onCurrentChanged: followCurrent()
    // A cell scrolled out of sight is kept for reuse, hidden: the keyboard
    // goes back to the view rather than to nothing.
    TableView.onPooled: if (activeFocus && view) view.forceActiveFocus()

    // What assistive technology was last told, to tell a change between
    // clear and grey that Qt Quick does not.
    property var toldState: checkState
    onCheckStateChanged: {
        const wasChecked = toldState === Qt.Checked;
        toldState = checkState;
        if (box.visible && wasChecked === (checkState === Qt.Checked)) {
            // Once the accessible states' own bindings have followed.
            Qt.callLater(CheckCells.announceMixedChange, cell);
        }
    }
    // Marked as the focus comes and before each change, when a client surely listens.
    onActiveFocusChanged: if (activeFocus) CheckCells.keepStatesUnread(cell)
    Connections {
        target: cell.view
        function onActiveFocusChanged() {
            cell.followCurrent();
        }
    }

    SystemPalette {
        id: colours
    }
    // The selected cell's highlight, and the current cell's frame as a widget
    // view draws its focus rectangle: one item, there only on a cell that is either.
    Rectangle {
        anchors.fill: parent
        visible: cell.selected || cell.current
        color: cell.selected ? colours.highlight : "transparent"
        border.color: colours.highlight
        border.width: cell.current ? 1 : 0
    }

    CheckBox {
        id: box
        anchors.centerIn: parent
        padding: 0
        spacing: 0
        tristate: true
        focusPolicy: Qt.NoFocus
        // The cell speaks for itself; the box only shows its state.
        Accessible.ignored: true
        checkState: cell.checkState === Qt.Checked
                    ? Qt.Checked
                    : cell.checkState === Qt.Unchecked ? Qt.Unchecked : Qt.PartiallyChecked
        visible: cell.checkState !== undefined
        // The box has no text: its empty label is left out of drawing and
        // of the search for the item under the mouse, keeping its size.
        contentItem.visible: false
    }

    Text {
        id: text
        anchors.fill: parent
        leftPadding: 4
        rightPadding: 4
        visible: !box.visible
        // Laid out only where shown: a box cell's display is its state's
        // number, which would otherwise be laid out again at every toggle.
        text: box.visible || cell.display === undefined || cell.display === null ? ""
                                                                                : cell.display
        color: cell.selected ? colours.highlightedText : colours.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Over the whole cell, so that the box itself never toggles on its own.
    MouseArea {
        anchors.fill: parent
        onClicked: {
            // Only what changes: a click on the current, focused cell just toggles.
            if (!cell.current) {
                cell.makeCurrent();
            }
            if (!cell.activeFocus) {
                cell.forceActiveFocus();
            }
            cell.toggle();
        }
        // Handled, so that the second click of a double-click does not toggle back.
        onDoubleClicked: {}
    }

    Keys.onPressed: event => {
        const modifiers = event.modifiers & ~Qt.KeypadModifier;
        if (event.key === Qt.Key_Space && modifiers === (Qt.ControlModifier | Qt.ShiftModifier)
                && box.visible) {
            cell.toggleColumn();
            event.accepted = true;
            return;
        }
        // As in the widget views: Shift and the keypad make no difference.
        if ((event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) !== Qt.NoModifier) {
            return;
        }
        if (event.key === Qt.Key_Space) {
            cell.toggle();
            event.accepted = true;
        } else if (event.key === Qt.Key_Delete) {
            cell.clear();
            event.accepted = true;
        }
    }

    // A box cell is a check box named by its column; a text cell a cell named by its text.
    Accessible.role: box.visible ? Accessible.CheckBox : Accessible.Cell
    Accessible.name: box.visible ? (view ? CheckCells.columnTitle(view.model, column) : "")
                                 : text.text
    Accessible.checkable: box.visible
    Accessible.checked: checkState === Qt.Checked
    Accessible.checkStateMixed: box.visible && checkState !== Qt.Checked
                                && checkState !== Qt.Unchecked
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onToggleAction: toggle()
    Accessible.onPressAction: toggle()
}
