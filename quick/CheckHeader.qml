// A HorizontalHeaderView delegate: the column's title, centred, on a header
// panel; to assistive technology a column header named by its title.
import QtQuick

Rectangle {
    id: header

    required property var display

    implicitWidth: title.implicitWidth + 16
    implicitHeight: title.implicitHeight + 8
    color: colours.button
    border.color: colours.mid

    SystemPalette {
        id: colours
    }

    Text {
        id: title
        anchors.fill: parent
        text: header.display === undefined ? "" : header.display
        color: colours.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Accessible.role: Accessible.ColumnHeader
    Accessible.name: title.text
}
