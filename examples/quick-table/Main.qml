// The table in Qt Quick: the named columns as check boxes, the others as
// text, with Save and Revert. `table` is the SqlTable the program opened.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Checkgrid

ApplicationWindow {
    id: window

    required property var table

    width: 640
    height: 360
    visible: true
    title: table.title

    header: ToolBar {
        Row {
            spacing: 4
            Button {
                text: "Save"
                enabled: window.table.dirty
                onClicked: window.table.save()
            }
            Button {
                text: "Revert"
                enabled: window.table.dirty
                onClicked: window.table.revert()
            }
        }
    }

    CheckColumnsProxyModel {
        id: proxy
        sourceModel: window.table.model
        // The proxy takes check columns only over a source model, and QML
        // sets bindings in no fixed order.
        checkColumns: sourceModel ? window.table.checkColumns : []
    }

    // Undo and redo of the toggles, as in the widget window.
    Shortcut {
        sequence: "Ctrl+Z"
        onActivated: proxy.undo()
    }
    Shortcut {
        sequence: "Ctrl+Shift+Z"
        onActivated: proxy.redo()
    }

    HorizontalHeaderView {
        id: columnTitles
        anchors.left: cells.left
        anchors.right: parent.right
        syncView: cells
        delegate: CheckHeader {}
    }

    TableView {
        id: cells
        objectName: "table"
        anchors.top: columnTitles.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        focus: true
        model: proxy
        // Boxes need less room than texts.
        columnWidthProvider: column => window.table.checkColumns.some(c => c.column === column)
                                       ? 80 : 160
        selectionModel: ItemSelectionModel {
            model: proxy
        }
        delegate: CheckCell {}
        Component.onCompleted: selectionModel.setCurrentIndex(proxy.index(0, 0),
                                                              ItemSelectionModel.NoUpdate)
        Accessible.role: Accessible.Table
        Accessible.name: window.title
    }

    // A refused Save says why and what became of the changes: the status
    // wraps to as many lines as that takes.
    footer: Item {
        implicitHeight: status.implicitHeight
        Label {
            id: status
            width: parent.width
            text: window.table.status
            wrapMode: Text.Wrap
            padding: 4
        }
    }
}
