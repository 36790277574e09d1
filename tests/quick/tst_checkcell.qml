import QtQuick
import QtQuick.Controls
import QtTest
import Checkgrid

// CheckCell and CheckHeader in a TableView over each kind of model, as a
// user works them with the mouse and the keyboard. The tables fill the
// window's root item: a test case as the root gets no mouse events.
Item {
    id: root
    width: 640
    height: 320

TestCase {
    id: testCase
    name: "CheckCell"
    when: windowShown

    // Done, Urgent and Flag as boxes; Flag is an integer in SQLite.
    readonly property var listColumns: [{ column: 1, checked: "Y;y", unchecked: "N;n" },
                                        { column: 2, checked: "1", unchecked: "0" }]

    Component {
        id: tableComponent
        Item {
            property alias proxy: proxy
            property alias view: view
            property alias header: header
            anchors.fill: parent

            CheckColumnsProxyModel {
                id: proxy
            }
            HorizontalHeaderView {
                id: header
                syncView: view
                delegate: CheckHeader {}
            }
            TableView {
                id: view
                anchors.top: header.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                model: proxy
                columnWidthProvider: () => 120
                selectionModel: ItemSelectionModel {
                    model: proxy
                }
                delegate: CheckCell {}
            }
        }
    }

    function makeTable(source, columns) {
        const table = createTemporaryObject(tableComponent, root);
        table.proxy.sourceModel = source;
        table.proxy.checkColumns = columns;
        waitForRendering(table.view);
        return table;
    }

    function cellAt(table, row, column) {
        const item = table.view.itemAtCell(Qt.point(column, row));
        verify(item, "cell " + row + ", " + column);
        return item;
    }

    function models() {
        const flag = { column: 3 };
        const flagByNumbers = { column: 3, checked: "1", unchecked: "0" };
        return [
            { tag: "QStandardItemModel", source: fixtures.standardModel(),
              columns: listColumns.concat([flag]) },
            { tag: "QSqlTableModel", source: fixtures.sqlModel(),
              columns: listColumns.concat([flagByNumbers]) },
            { tag: "DataSetModel", source: fixtures.recordSetModel(),
              columns: listColumns.concat([flag]) },
        ];
    }

    function test_readsEveryStateByTheRoleName_data() { return models(); }
    function test_readsEveryStateByTheRoleName(data) {
        const table = makeTable(data.source, data.columns);
        const expected = [Qt.Checked, Qt.Unchecked, Qt.PartiallyChecked];
        for (let row = 0; row < 3; ++row) {
            for (let column = 1; column <= 3; ++column) {
                const cell = cellAt(table, row, column);
                compare(cell.checkState, expected[row], "row " + row + ", column " + column);
                compare(cell.Accessible.checked, expected[row] === Qt.Checked);
                compare(cell.Accessible.checkStateMixed, expected[row] === Qt.PartiallyChecked);
            }
        }
        const title = cellAt(table, 0, 0);
        compare(title.checkState, undefined);
        compare(title.Accessible.role, Accessible.Cell);
        compare(title.Accessible.name, "Water the plants");
        verify(!title.Accessible.checkable);
        compare(cellAt(table, 0, 1).Accessible.role, Accessible.CheckBox);
        compare(cellAt(table, 0, 1).Accessible.name, "Done");
        // The header names the columns.
        const heading = table.header.itemAtCell(Qt.point(1, 0));
        verify(heading);
        compare(heading.Accessible.name, "Done");
        compare(heading.Accessible.role, Accessible.ColumnHeader);
    }

    // Clear and grey become ticked, ticked becomes clear: grey is never written.
    function test_clickAnywhereToggles_data() { return models(); }
    function test_clickAnywhereToggles(data) {
        const table = makeTable(data.source, data.columns);
        const written = [["N", "Y"], ["Y", "N"], ["Y", "N"]];
        for (let row = 0; row < 3; ++row) {
            const cell = cellAt(table, row, 1);
            mouseClick(cell, 3, 3);  // a corner, away from the box
            compare(fixtures.valueAt(data.source, row, 1), written[row][0], "row " + row);
            mouseClick(cell, cell.width / 2, cell.height / 2);
            compare(fixtures.valueAt(data.source, row, 1), written[row][1], "row " + row);
            verify(cell.checkState !== Qt.PartiallyChecked);
        }
        const urgent = cellAt(table, 2, 2);
        mouseDoubleClickSequence(urgent, 5, 5);
        compare(urgent.checkState, Qt.Checked, "a double-click toggles once");
        compare(Number(fixtures.valueAt(data.source, 2, 2)), 1);
    }

    function test_spaceAndDeleteOnTheCurrentCell_data() { return models(); }
    function test_spaceAndDeleteOnTheCurrentCell(data) {
        const table = makeTable(data.source, data.columns);
        const view = table.view;
        view.forceActiveFocus();
        view.selectionModel.setCurrentIndex(table.proxy.index(0, 1), ItemSelectionModel.NoUpdate);
        const done = cellAt(table, 0, 1);
        tryVerify(() => done.activeFocus, 1000, "the current cell takes the focus");
        keyClick(Qt.Key_Space);
        compare(fixtures.valueAt(data.source, 0, 1), "N");
        // The view's own navigation moves the current cell; the focus follows.
        keyClick(Qt.Key_Right);
        compare(view.currentColumn, 2);
        const urgent = cellAt(table, 0, 2);
        tryVerify(() => urgent.activeFocus, 1000, "the focus follows the current cell");
        keyClick(Qt.Key_Delete);
        compare(urgent.checkState, Qt.PartiallyChecked);
        verify(!fixtures.valueAt(data.source, 0, 2) && fixtures.valueAt(data.source, 0, 2) !== 0,
               "Delete writes null");
        keyClick(Qt.Key_Space, Qt.ShiftModifier);
        compare(urgent.checkState, Qt.Checked);
        keyClick(Qt.Key_Space, Qt.ControlModifier);
        compare(urgent.checkState, Qt.Checked, "Ctrl+Space is not a toggle");
        keyClick(Qt.Key_Down);
        compare(view.currentRow, 1);
        keyClick(Qt.Key_Space);
        compare(cellAt(table, 1, 2).checkState, Qt.Checked);
    }

    function test_readOnlyCellsDoNotChange() {
        const source = fixtures.standardModel();
        const table = makeTable(source, listColumns);
        const cell = cellAt(table, 3, 1);
        verify(!cell.checkable);
        mouseClick(cell);
        compare(fixtures.valueAt(source, 3, 1), "Y");
        table.view.forceActiveFocus();
        table.view.selectionModel.setCurrentIndex(table.proxy.index(3, 1),
                                                  ItemSelectionModel.NoUpdate);
        tryVerify(() => cell.activeFocus);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Delete);
        compare(fixtures.valueAt(source, 3, 1), "Y");
        compare(cell.checkState, Qt.Checked);
    }

    // A change made elsewhere shows at once, by whichever roles the source tells.
    function test_followsChangesMadeElsewhere_data() { return models(); }
    function test_followsChangesMadeElsewhere(data) {
        const table = makeTable(data.source, data.columns);
        verify(fixtures.write(data.source, 0, 1, "n"));
        compare(cellAt(table, 0, 1).checkState, Qt.Unchecked);
        compare(cellAt(table, 0, 1).Accessible.checked, false);
        verify(fixtures.write(data.source, 1, 2, 1));
        compare(cellAt(table, 1, 2).checkState, Qt.Checked);
    }

    // A delegate of one's own writes by the role, with what QML hands over.
    Component {
        id: writingDelegate
        Item {
            required property var model
            implicitWidth: 40
            implicitHeight: 20
            function write(value) { model.checkState = value; }
        }
    }

    function test_aDelegateWritesByTheRoleName_data() { return models(); }
    function test_aDelegateWritesByTheRoleName(data) {
        const table = makeTable(data.source, data.columns);
        table.view.delegate = writingDelegate;
        waitForRendering(table.view);
        const cell = cellAt(table, 0, 1);
        const writes = [[Qt.Unchecked, "N"], [true, "Y"], [false, "N"], [Qt.Checked, "Y"]];
        for (const [value, stored] of writes) {
            cell.write(value);
            compare(fixtures.valueAt(data.source, 0, 1), stored, "wrote " + value);
        }
    }

    function headerBoxOf(table, column) {
        const heading = table.header.itemAtCell(Qt.point(column, 0));
        verify(heading, "heading " + column);
        const box = findChild(heading, "headerBox");
        verify(box && box.visible, "the header box of column " + column);
        return box;
    }

    function doneValues(source) {
        return [0, 1, 2].map(row => fixtures.valueAt(source, row, 1));
    }

    // The header box sums up the editable rows; a click and Ctrl+Shift+Space
    // tick them all unless all are ticked, then clear them; never grey.
    function test_headerBoxTogglesEveryEditableRow_data() { return models(); }
    function test_headerBoxTogglesEveryEditableRow(data) {
        const table = makeTable(data.source, data.columns);
        verify(!findChild(table.header.itemAtCell(Qt.point(0, 0)), "headerBox").visible,
               "no box over a text column");
        const box = headerBoxOf(table, 1);
        compare(box.checkState, Qt.PartiallyChecked);
        const heading = table.header.itemAtCell(Qt.point(1, 0));
        verify(heading.Accessible.checkable);
        compare(heading.Accessible.checkStateMixed, true);
        mouseClick(box);
        compare(doneValues(data.source), ["Y", "Y", "Y"]);
        compare(box.checkState, Qt.Checked);
        compare(heading.Accessible.checked, true);
        mouseClick(box);
        compare(doneValues(data.source), ["N", "N", "N"]);
        compare(box.checkState, Qt.Unchecked);
        if (data.tag === "QStandardItemModel") {
            compare(fixtures.valueAt(data.source, 3, 1), "Y", "a read-only row keeps its value");
        }
        // A cell changed elsewhere shows in the box at once.
        verify(fixtures.write(data.source, 2, 1, "?"));
        compare(box.checkState, Qt.PartiallyChecked);

        const view = table.view;
        view.forceActiveFocus();
        view.selectionModel.setCurrentIndex(table.proxy.index(0, 1), ItemSelectionModel.NoUpdate);
        tryVerify(() => cellAt(table, 0, 1).activeFocus);
        keyClick(Qt.Key_Space, Qt.ControlModifier | Qt.ShiftModifier);
        compare(doneValues(data.source), ["Y", "Y", "Y"]);
        compare(table.proxy.undoText, "Tick all rows of Done");
        table.proxy.undo();
        compare(doneValues(data.source), ["N", "N", "?"], "one step, back to the exact values");
    }

    // Given the keyboard focus, as assistive technology gives it, a header
    // box is worked with Space; Down and Escape go back to the table. A
    // text column's header takes no focus.
    function test_headerBoxWorksFromTheKeyboardOnceFocused() {
        const source = fixtures.standardModel();
        const table = makeTable(source, listColumns);
        verify(!table.header.itemAtCell(Qt.point(0, 0)).Accessible.focusable);
        const heading = table.header.itemAtCell(Qt.point(1, 0));
        verify(heading.Accessible.focusable);
        for (const back of [Qt.Key_Down, Qt.Key_Escape]) {
            heading.forceActiveFocus();
            verify(heading.Accessible.focused);
            const before = doneValues(source);
            keyClick(Qt.Key_Space);
            verify(doneValues(source).toString() !== before.toString(), "Space toggled");
            compare(headerBoxOf(table, 1).checkState,
                    doneValues(source)[0] === "Y" ? Qt.Checked : Qt.Unchecked);
            keyClick(back);
            verify(table.view.activeFocus || cellAt(table, 0, 0).activeFocus,
                   "the table has the keyboard again");
            verify(!heading.activeFocus);
        }
    }

    function test_headerBoxOfAColumnWithoutEditableRowIsDisabled() {
        const source = fixtures.standardModel();
        const table = makeTable(source, listColumns);
        const box = headerBoxOf(table, 1);
        for (let row = 0; row < 3; ++row) {
            source.removeRows(0, 1);
        }
        compare(table.proxy.rowCount(), 1);
        compare(box.checkState, Qt.Unchecked, "no editable row to count");
        verify(!box.enabled);
        verify(!table.proxy.toggleColumn(1));
        compare(fixtures.valueAt(source, 0, 1), "Y");
    }

    // A toggle on a selected cell acts for the selected cells of its column:
    // ticked unless every one was, then clear; Delete writes null to them all.
    function test_selectionActsForItsColumn_data() { return models(); }
    function test_selectionActsForItsColumn(data) {
        const table = makeTable(data.source, data.columns);
        const view = table.view;
        for (let row = 0; row < 3; ++row) {
            for (const column of [1, 2]) {
                view.selectionModel.select(table.proxy.index(row, column),
                                           ItemSelectionModel.Select);
            }
        }
        mouseClick(cellAt(table, 1, 1));
        compare(doneValues(data.source), ["Y", "Y", "Y"]);
        compare(table.proxy.undoText, "Toggle 3 cells of Done");
        compare(Number(fixtures.valueAt(data.source, 0, 2)), 1, "other columns keep theirs");
        tryVerify(() => cellAt(table, 1, 1).activeFocus);
        keyClick(Qt.Key_Space);
        compare(doneValues(data.source), ["N", "N", "N"]);
        keyClick(Qt.Key_Delete);
        verify(doneValues(data.source).every(value => !value), "Delete writes null to all");
        compare(table.proxy.undoText, "Delete 3 cells of Done");
        table.proxy.undo();
        compare(doneValues(data.source), ["N", "N", "N"]);
        // An unselected cell acts alone.
        view.selectionModel.clearSelection();
        mouseClick(cellAt(table, 0, 1));
        compare(doneValues(data.source), ["Y", "N", "N"]);
    }

    // Each toggle is an undo step that writes back the exact value the cell held.
    function test_undoAndRedo_data() { return models(); }
    function test_undoAndRedo(data) {
        const table = makeTable(data.source, data.columns);
        const proxy = table.proxy;
        verify(!proxy.canUndo);
        mouseClick(cellAt(table, 2, 1));
        compare(fixtures.valueAt(data.source, 2, 1), "Y");
        verify(proxy.canUndo);
        compare(proxy.undoText, "Toggle Done");
        proxy.undo();
        compare(fixtures.valueAt(data.source, 2, 1), "?", "the unmatched value comes back");
        compare(cellAt(table, 2, 1).checkState, Qt.PartiallyChecked);
        verify(!proxy.canUndo);
        verify(proxy.canRedo);
        compare(proxy.redoText, "Toggle Done");
        proxy.redo();
        compare(fixtures.valueAt(data.source, 2, 1), "Y");
        verify(!proxy.canRedo);
    }
}
}
