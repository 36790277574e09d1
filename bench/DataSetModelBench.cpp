// The record set as a Qt model: what a toggle and its post cost at a million
// records beside the same at a thousand, and the heap the model adds to a
// million records beside what the record set takes by itself.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "bench/RecordSetFill.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "checkgrid/itemviews/DataSetModel.h"

using namespace checkgrid;

namespace {

constexpr int kBooleanColumn = 2;

// Heap in use, blocks the allocator maps one by one included: a window of a
// million rows is a few such blocks, which uordblks alone does not count.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A check box of the middle record toggled through the kit's proxy, as a
// click would, then posted: one edit and one post each.
void DataSetModelTogglePost(benchmark::State& state) {
    WindowRecordSet set;
    appendRecords(set, state.range(0));
    set.dataSet->first();
    checkgrid::DataSetModel model(set.dataSet);
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setCheckColumn(kBooleanColumn);
    const QModelIndex cell = proxy.index(model.rowCount() / 2, kBooleanColumn);
    bool ticked = false;
    for (auto _ : state) {
        ticked = !ticked;
        proxy.setData(cell, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        model.submit();
    }
    if (set.aBoolean->asBoolean() != ticked) {
        state.SkipWithError("the toggle did not reach the record set");
    }
}

// The heap the record set takes when filled as a user's appends fill it
// (second argument 0), and the same with the model over it (1), every row
// read once and a toggle posted.
void DataSetModelBytesPerRecord(benchmark::State& state) {
    for (auto _ : state) {
        auto set = std::make_unique<WindowRecordSet>();
        const std::size_t before = heapInUse();
        appendRecords(*set, state.range(0));
        if (state.range(1) == 0) {
            state.counters["bytes_per_record"] =
                static_cast<double>(heapInUse() - before) / static_cast<double>(state.range(0));
            continue;
        }
        checkgrid::DataSetModel model(set->dataSet);
        std::int64_t read = 0;
        for (int row = 0, rows = model.rowCount(); row < rows; ++row) {
            read += model.index(row, kBooleanColumn).data(Qt::EditRole).toBool() ? 1 : 0;
        }
        benchmark::DoNotOptimize(read);
        model.setData(model.index(model.rowCount() / 2, kBooleanColumn), true);
        model.submit();
        state.counters["bytes_per_record"] =
            static_cast<double>(heapInUse() - before) / static_cast<double>(state.range(0));
    }
}

}  // namespace

BENCHMARK(DataSetModelTogglePost)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataSetModelBytesPerRecord)->Args({1000000, 0})->Iterations(1);
BENCHMARK(DataSetModelBytesPerRecord)->Args({1000000, 1})->Iterations(1);
