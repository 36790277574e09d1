// Runs every benchmark, then prints one table: each figure as a ratio against
// the baseline measured in the same run, with its goal.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/InstructionCount.h"
#include "bench/MachineDescription.h"
#include "bench/RatioReporter.h"

namespace {

// Chooses the number a Figure compares: Time uses the run's time per iteration from the reporter,
// BytesPerRecord uses the run's "bytes_per_record" counter, which printTable never divides by
// `items`.
enum class Measure { Time, BytesPerRecord };

// One row of the printed table. The runs named `ours` and `baseline` are looked up in the reporter
// by these exact names, including any "/iterations:N" part, and the row's ratio is ours divided by
// baseline from the same invocation.
struct Figure {
    const char* what;
    std::string ours;
    std::string baseline;
    const char* baselineWhat;
    // Only printed; the check in printTable uses `limit`, so this text and `limit` have to be kept
    // in step by hand.
    const char* goal;
    double limit;         // the goal: ratio at most this (below it when `strict`); 0: none
    bool strict = false;  // "faster": the ratio must stay below the limit
    Measure measure = Measure::Time;
    double items = 1;  // records one iteration handles; times are shown per record
};

// Items for the scan rows: a 1e5-record scan taking 2 ms per iteration is shown as 2e-3 / 1e5 = 20
// ns per record.
constexpr double kScanned = 1e5;  // records one scan passes

// Built once, on the first call, as a function-local static; rows print in this order, and several
// rows share one `what` so one run is set against more than one baseline.
const std::vector<Figure>& figures() {
    // Aggregate initialisation is positional: rows that stop after `limit` keep strict false,
    // Measure::Time and items 1, so their times are shown per iteration, not per record.
    static const std::vector<Figure> table = {
        {"append+post, per record, 1e4", "RecordSetAppendPost/10000", "SqliteAppend/10000",
         "SQLite prepared insert, one transaction", "<= 1", 1.0, false, Measure::Time, 1e4},
        {"append+post, per record, 1e5", "RecordSetAppendPost/100000", "SqliteAppend/100000",
         "SQLite prepared insert, one transaction", "<= 1", 1.0, false, Measure::Time, 1e5},
        {"append+post, per record, 1e6", "RecordSetAppendPost/1000000/iterations:3",
         "SqliteAppend/1000000/iterations:3", "SQLite prepared insert, one transaction", "<= 1",
         1.0, false, Measure::Time, 1e6},
        {"move-next scan, four fields, per record, 1e5", "RecordSetScan/100000",
         "SqliteScan/100000", "SQLite SELECT stepping the rows", "<= 0.5", 0.5, false,
         Measure::Time, kScanned},
        {"move-next scan, four fields, per record, 1e5", "RecordSetScan/100000",
         "VectorScanCopies/100000", "vector of structs, values copied out", "<= 3", 3.0, false,
         Measure::Time, kScanned},
        {"move-next scan, four fields, per record, 1e5", "RecordSetScan/100000",
         "VectorScanInPlace/100000", "vector of structs, values read in place", "(information)",
         0.0, false, Measure::Time, kScanned},
        {"move to a position number, 1e6", "RecordSetMoveToPosition/1000000/0/iterations:400000",
         "RecordSetMoveToPosition/10/0", "the same in 10 records", "<= 1.5", 1.5},
        {"the same with a 9-row control linked, 1e6",
         "RecordSetMoveToPosition/1000000/9/iterations:400000", "RecordSetMoveToPosition/10/9",
         "the same in 10 records", "<= 1.5", 1.5},
        {"insert+post, then delete, middle of 1e6",
         "RecordSetInsertDeleteMiddle/1000000/iterations:100000",
         "SqliteInsertDeleteMiddle/1000000/iterations:100000", "SQLite insert and delete by rowid",
         "<= 1", 1.0},
        {"heap bytes per record, 1e6", "RecordSetBytesPerRecord/1000000/iterations:1",
         "RawPayloadBytesPerRecord/iterations:1", "raw field payload", "<= 2", 2.0, false,
         Measure::BytesPerRecord},
        {"heap bytes per record, 1e6", "RecordSetBytesPerRecord/1000000/iterations:1",
         "SqliteBytesPerRecord/1000000/iterations:1", "SQLite in memory", "(information)", 0.0,
         false, Measure::BytesPerRecord},
        {"one full paint of the grid, 1e6 records", "GridPaint/1000000", "GridPaint/10",
         "the same grid at 10 records", "<= 1.2", 1.2},
        {"click toggling a grid check box, all repainted", "WindowToggleCheckBoxCell",
         "PlainCheckBoxClick", "click on a plain QCheckBox", "<= 3", 3.0},
        {"check-box cell read through the proxy", "ProxyCheckStateData", "SourceCellData",
         "the SQL table model's own read of the cell", "<= 1.3", 1.3},
        {"full paint, table view with 3 check-box columns, 1e6 rows",
         "CheckColumnsViewPaint/1000000", "CheckColumnsViewPaint/10", "the same view at 10 rows",
         "<= 1.2", 1.2},
        {"toggle in a 1e6-row column, header box shown", "ToggleInColumn/1", "ToggleInColumn/0",
         "the same toggle without the header box", "<= 1.2", 1.2},
        {"header toggle of 1e5 rows, one undo step", "HeaderToggleRows/100000",
         "SourceSetRows/100000", "the same values set directly on the source", "<= 2", 2.0},
        {"undo of that step", "UndoHeaderToggle/100000", "SourceSetRows/100000",
         "the same values set directly on the source", "<= 2", 2.0},
        {"a frame of a Qt Quick TableView, 3 CheckCell columns, 1e6 rows",
         "QuickCheckCellFrame/1000000", "QuickCheckCellFrame/10", "the same at 10 rows", "<= 1.2",
         1.2},
        {"a frame of a Qt Quick TableView, 3 CheckCell columns, 1e6 rows",
         "QuickCheckCellFrame/1000000", "QuickPlainTextFrame/1000000",
         "the same view with plain text delegates", "<= 1.3", 1.3},
        {"click toggling a CheckCell, with the next frame", "QuickCheckCellClick",
         "QuickPlainCheckBoxClick", "click on a plain Qt Quick CheckBox", "<= 1.5", 1.5},
        {"DataSetModel toggle + post, 1e6 records", "DataSetModelTogglePost/1000000",
         "DataSetModelTogglePost/1000", "the same at 1e3 records", "<= 1.5", 1.5},
        {"DataSetModel heap bytes per record, 1e6",
         "DataSetModelBytesPerRecord/1000000/1/iterations:1",
         "DataSetModelBytesPerRecord/1000000/0/iterations:1", "the record set's own", "<= 1.1", 1.1,
         false, Measure::BytesPerRecord},
        {"window from its description to first paint", "WindowFromDescription", "WindowBuiltByHand",
         "the same window built in C++", "<= 1.3", 1.3},
        {"SQL window, 1e6-row table to first paint, SQLite", "SqlWindowFirstPaint/0",
         "TableModelViewFirstPaint/0", "QTableView over QSqlTableModel", "<= 1.2", 1.2},
        {"SQL window, 1e6-row table to first paint, PostgreSQL", "SqlWindowFirstPaint/1",
         "TableModelViewFirstPaint/1", "QTableView over QSqlTableModel", "<= 1.2", 1.2},
        {"SQL window, Ctrl+End on 1e6 rows, SQLite", "SqlWindowCtrlEnd/0/1000000",
         "SqlWindowCtrlEnd/0/1000", "the same on 1e3 rows", "<= 1.2", 1.2},
        {"SQL window, Ctrl+End on 1e6 rows, PostgreSQL", "SqlWindowCtrlEnd/1/1000000",
         "SqlWindowCtrlEnd/1/1000", "the same on 1e3 rows", "<= 1.2", 1.2},
        {"SQL window, heap after Ctrl+End on 1e6 rows, SQLite", "SqlWindowMemory/0/1/iterations:1",
         "SqlWindowMemory/0/0/iterations:1", "heap after the first paint", "<= 1.2", 1.2, false,
         Measure::BytesPerRecord},
        {"SQL window, heap after Ctrl+End on 1e6 rows, PostgreSQL",
         "SqlWindowMemory/1/1/iterations:1", "SqlWindowMemory/1/0/iterations:1",
         "heap after the first paint", "<= 1.2", 1.2, false, Measure::BytesPerRecord},
        {"SQL window, Save of 1e4 toggled rows, SQLite", "SqlWindowSave/0", "PreparedUpdates/0",
         "the same UPDATEs prepared, one transaction", "<= 2", 2.0},
        {"SQL window, Save of 1e4 toggled rows, PostgreSQL", "SqlWindowSave/1", "PreparedUpdates/1",
         "the same UPDATEs prepared, one transaction", "<= 2", 2.0},
    };
    return table;
}

// A time per iteration with a readable unit.
std::string timeText(double seconds) {
    char text[32];
    // The unit follows the size: 0.0025 s prints "2.50 ms", 4.2e-5 s prints "42.00 us", 3.1e-8 s
    // prints "31.0 ns".
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    }
    return text;
}

// Prints the counter as the benchmark set it, with one decimal: 48 becomes "48.0 B".
std::string bytesText(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f B", bytes);
    return text;
}

// Instructions per record (or operation) beside a time, "-" where they were
// not counted.
std::string instructionsText(const RatioReporter& reporter, const std::string& run, double items) {
    // The count is per iteration, so it is divided by the same `items` as the time: 3.2e8
    // instructions over 1e4 records prints "32000".
    const double perIteration = reporter.counter(run, InstructionCount::kCounter);
    // A zero or negative count is taken to mean the instructions were not counted for this run.
    if (perIteration <= 0) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", perIteration / items);
    return text;
}

// Writes a Markdown table to standard output, one line per entry of figures(), with a footnote on
// the units.
void printTable(const RatioReporter& reporter) {
    std::printf(
        "\n| figure | ours | instr. | baseline | instr. | baseline is | ratio | goal | met |\n");
    std::printf("|---|---:|---:|---:|---:|---|---:|---|---|\n");
    for (const Figure& figure : figures()) {
        const bool bytes = figure.measure == Measure::BytesPerRecord;
        double ours = bytes ? reporter.counter(figure.ours, "bytes_per_record")
                            : reporter.seconds(figure.ours);
        double base = bytes ? reporter.counter(figure.baseline, "bytes_per_record")
                            : reporter.seconds(figure.baseline);
        // With a non-positive value on either side there is no ratio to take, so the row prints
        // dashes and "not run" instead of dividing by zero or giving a meaningless ratio.
        if (ours <= 0 || base <= 0) {
            std::printf("| %s | - | - | - | - | %s | - | %s | not run |\n", figure.what,
                        figure.baselineWhat, figure.goal);
            continue;
        }
        // Dividing both sides by the same `items` leaves the ratio unchanged; it only turns the
        // shown times and instruction counts into per-record figures.
        if (!bytes) {
            ours /= figure.items;
            base /= figure.items;
        }
        // For example ours 1.2 ms and baseline 1.0 ms give a ratio of 1.20, which meets a "<= 1.2"
        // goal because equality passes when `strict` is false.
        const double ratio = ours / base;
        const char* met = "-";
        // A limit of 0 marks rows shown only for information; they keep "-" in the met column.
        if (figure.limit > 0) {
            // Only strict rows fail at exactly the limit; no row in figures() sets `strict`, so
            // every goal here accepts a ratio equal to its limit.
            const bool ok = figure.strict ? ratio < figure.limit : ratio <= figure.limit;
            met = ok ? "yes" : "NO";
        }
        const std::string oursText = bytes ? bytesText(ours) : timeText(ours);
        const std::string baseText = bytes ? bytesText(base) : timeText(base);
        // Byte rows leave both instruction columns empty rather than "-", since instructions are
        // only counted beside times.
        const std::string oursCount =
            bytes ? "" : instructionsText(reporter, figure.ours, figure.items);
        const std::string baseCount =
            bytes ? "" : instructionsText(reporter, figure.baseline, figure.items);
        std::printf("| %s | %s | %s | %s | %s | %s | %.2f | %s | %s |\n", figure.what,
                    oursText.c_str(), oursCount.c_str(), baseText.c_str(), baseCount.c_str(),
                    figure.baselineWhat, ratio, figure.goal, met);
    }
    std::printf(
        "\nTimes are CPU time per operation (per record where the figure says so); instr. is\n"
        "the instructions of the same, where the processor counts them; ratio = ours / "
        "baseline.\n");
}

}  // namespace

// The QApplication is built before benchmark::Initialize and lives until main returns, so every
// widget benchmark runs inside it; both take argc and argv and may consume their own options.
int main(int argc, char** argv) {
    // Memory one repetition frees stays with the process for the next, as it
    // would in a program that keeps running. Otherwise whether the allocator
    // hands the top of the heap back to the system, so that the next
    // repetition pays a page fault for every page it fills again, depends on
    // how the heap happens to be laid out: the figures jumped by a fifth
    // between builds that differed only in where a small block sat.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The widget figures paint off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set before QApplication is constructed, since the platform plugin is chosen then; a
        // value already in the environment is left as it is.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Taken before any benchmark runs, so the machine description reports the load the runs
    // started under, not the load they caused.
    const std::string loadBefore = loadAverages();
    RatioReporter reporter;
    // Every run passes through the reporter, which keeps the times and counters that printTable
    // reads afterwards by run name.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The machine description is printed before the table, after all runs, so it does not sit
    // among the benchmark library's own output.
    printMachine(InstructionCount::available(), loadBefore);
    printTable(reporter);
    // The exit status is 0 whatever the table shows: goals marked NO and skipped runs do not
    // change it.
    benchmark::Shutdown();
    return 0;
}
