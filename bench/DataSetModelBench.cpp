// The record set as a Qt model: what a toggle and its post cost at a million
// records beside the same at a thousand, and the heap the model adds to a
// million records beside what the record set takes by itself.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "bench/RecordSetFill.h"
#include "itemviews/CheckColumnsProxyModel.h"
#include "itemviews/DataSetModel.h"

namespace {

constexpr int kBooleanColumn = 2;

std::size_t heapInUse() {
    return mallinfo2().uordblks;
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

// The record set filled as RecordSetBytesPerRecord fills it, with the model
// over it, every row read once, and a toggle posted: the heap both take.
void DataSetModelBytesPerRecord(benchmark::State& state) {
    for (auto _ : state) {
        auto set = std::make_unique<WindowRecordSet>();
        const std::size_t before = heapInUse();
        appendRecords(*set, state.range(0));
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
BENCHMARK(DataSetModelBytesPerRecord)->Arg(1000000)->Iterations(1);
