// A HorizontalHeaderView delegate: the column's title, centred, on a header
// panel; to assistive technology a column header named by its title.
//
// Over a check column of the kit's CheckColumnsProxyModel (the synced
// TableView's model) it shows the header box before the title, summing up
// the column's editable rows: ticked when every one is, clear when every one
// is (or there is none), else grey. A click on the box ticks every editable
// row unless all are ticked, then clears them, never writing grey; so does
// Ctrl+Shift+Space on a cell of the column. With no editable row the box is
// shown disabled.
import QtQuick
import QtQuick.Controls
import Checkgrid

Rectangle {
    id: header

    required property var display
    required property int column

    readonly property var proxy: {
        const headers = TableView.view;
        const model = headers && headers.syncView ? headers.syncView.model : null;
        return model && model.columnCheckState ? model : null;
    }
    // Read again whenever the proxy tells that the column's box may have changed.
    property int countsRead: 0
    readonly property var boxState: {
        countsRead;
        return proxy ? proxy.columnCheckState(column) : undefined;
    }
    readonly property bool boxEnabled: {
        countsRead;
        return !!proxy && proxy.isColumnCheckable(column);
    }

    function toggle() {
        CheckCells.keepStatesUnread(header);
        return !!proxy && proxy.toggleColumn(column);
    }

    // Qt Quick tells assistive technology of a change of the checked state
    // only; a change between clear and grey is told here, as the cells do.
    property var toldState: boxState
    onBoxStateChanged: {
        const wasChecked = toldState === Qt.Checked;
        toldState = boxState;
        if (box.visible && wasChecked === (boxState === Qt.Checked)) {
            Qt.callLater(CheckCells.announceMixedChange, header);
        }
    }

    Connections {
        target: header.proxy
        function onColumnCheckStateChanged(changed) {
            if (changed === header.column) {
                ++header.countsRead;
            }
        }
    }

    implicitWidth: title.implicitWidth + 16 + (box.visible ? box.implicitWidth * 3 / 2 : 0)
    implicitHeight: Math.max(title.implicitHeight + 8, box.visible ? box.implicitHeight + 4 : 0)
    color: colours.button
    // The focus, when the box has it, as the cells show theirs.
    border.color: activeFocus ? colours.highlight : colours.mid

    SystemPalette {
        id: colours
    }

    CheckBox {
        id: box
        objectName: "headerBox"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        padding: 0
        spacing: 0
        tristate: true
        focusPolicy: Qt.NoFocus
        visible: header.boxState !== undefined
        enabled: header.boxEnabled
        checkState: header.boxState === Qt.Checked
                    ? Qt.Checked
                    : header.boxState === Qt.Unchecked ? Qt.Unchecked : Qt.PartiallyChecked
        // The box shows the summary; only the header's own rule changes it.
        MouseArea {
            anchors.fill: parent
            onClicked: header.toggle()
            // Two clicks toggle twice, as in the widget header.
            onDoubleClicked: header.toggle()
        }
        // The header speaks for its box.
        Accessible.ignored: true
    }

    Text {
        id: title
        anchors.fill: parent
        anchors.leftMargin: box.visible ? box.implicitWidth * 3 / 2 : 0
        text: header.display === undefined ? "" : header.display
        color: colours.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // A column header named by its title; over a check column also
    // checkable, ticked, clear or mixed, with a toggle action, as the widget
    // header's box is.
    Accessible.role: Accessible.ColumnHeader
    Accessible.name: title.text
    Accessible.checkable: box.visible
    Accessible.checked: box.visible && boxState === Qt.Checked
    Accessible.checkStateMixed: box.visible && boxState === Qt.PartiallyChecked
    Accessible.onToggleAction: toggle()
    // Assistive technology may give the box the keyboard focus (its set-focus
    // action), as any check box; Space then works it, and Down or Escape goes
    // back to the table.
    Accessible.focusable: box.visible
    Accessible.focused: activeFocus
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space && box.visible) {
            toggle();
            event.accepted = true;
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Escape) {
            const headers = TableView.view;
            if (headers && headers.syncView) {
                headers.syncView.forceActiveFocus();
                event.accepted = true;
            }
        }
    }
}
