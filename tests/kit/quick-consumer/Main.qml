// The three tables side by side. Once they are shown, each is checked: the
// boxes read by the role name, a box ticked by writing `model.checkState`,
// and one toggled as a click does. The program ends with exit code 0 when
// every check holds, else 1 with what failed.
import QtQuick
import QtQuick.Controls
import Checkgrid

ApplicationWindow {
    id: window

    required property var standardModel
    required property var sqlModel
    required property var recordSetModel

    width: 720
    height: 200
    visible: true

    component TaskTable: TableView {
        id: table
        required property var source
        width: 240
        height: 200
        columnWidthProvider: () => 120
        model: CheckColumnsProxyModel {
            sourceModel: table.source
            checkColumns: [{ column: 1, checked: "Y;y", unchecked: "N;n" }]
        }
        selectionModel: ItemSelectionModel {
            model: table.model
        }
        delegate: Component {
            CheckCell {
                // The row's roles by name, for writing a box as any delegate would.
                required property var model
            }
        }
    }

    Row {
        TaskTable {
            id: standardTable
            source: window.standardModel
        }
        TaskTable {
            id: sqlTable
            source: window.sqlModel
        }
        TaskTable {
            id: recordSetTable
            source: window.recordSetModel
        }
    }

    property var failures: []
    property bool checked: false

    function expect(holds, what) {
        if (!holds) {
            failures.push(what);
        }
    }

    function check(name, table) {
        const cell = row => table.itemAtCell(Qt.point(1, row));
        const states = [Qt.Checked, Qt.Unchecked, Qt.PartiallyChecked];
        for (let row = 0; row < 3; ++row) {
            expect(cell(row) && cell(row).checkState === states[row],
                   name + ": row " + row + " reads " + (cell(row) && cell(row).checkState));
        }
        cell(1).model.checkState = Qt.Checked;
        expect(cell(1).checkState === Qt.Checked, name + ": the write by the role shows");
        expect(cell(0).toggle(), name + ": the toggle is taken");
        expect(cell(0).checkState === Qt.Unchecked, name + ": the toggle shows");
    }

    onFrameSwapped: {
        if (checked || !standardTable.itemAtCell(Qt.point(1, 0))) {
            return;
        }
        checked = true;
        check("QStandardItemModel", standardTable);
        check("QSqlTableModel", sqlTable);
        check("DataSetModel", recordSetTable);
        for (const failure of failures) {
            console.error(failure);
        }
        Qt.exit(failures.length === 0 ? 0 : 1);
    }
}
