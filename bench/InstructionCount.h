#pragma once
// Instructions per iteration beside the time, from the processor's own
// counter (what `perf stat -e instructions` reads), so that figures from two
// machines can be told apart: a time that differs with the same count is the
// machine, a count that differs is the code. Many virtual machines do not pass
// the counter through; then nothing is counted and the table shows "-".
//
// One per benchmark run, made right before its timing loop: it counts this
// thread's instructions in user space until stop() or its end, except between
// pause() and resume(), which also stop and restart the benchmark's timer.

#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

class InstructionCount {
public:
    // The name of the counter each run reports, per iteration.
    static constexpr const char* kCounter = "instructions";

    explicit InstructionCount(benchmark::State& state) : state_(state) {
        if (counterFile() >= 0) {
            ioctl(counterFile(), PERF_EVENT_IOC_RESET, 0);
            resumeCounting();
        }
    }
    ~InstructionCount() { stop(); }
    InstructionCount(const InstructionCount&) = delete;
    InstructionCount& operator=(const InstructionCount&) = delete;

    void pause() {
        state_.PauseTiming();
        pauseCounting();
    }
    void resume() {
        resumeCounting();
        state_.ResumeTiming();
    }
    // Ends the count and reports it; for a benchmark that does more work after
    // its timing loop. The destructor does it otherwise.
    void stop() {
        if (stopped_ || counterFile() < 0) {
            return;
        }
        stopped_ = true;
        pauseCounting();
        std::uint64_t count = 0;
        if (read(counterFile(), &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
            state_.counters[kCounter] =
                benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
        }
    }

    // Whether this machine lets the process count its instructions.
    static bool available() { return counterFile() >= 0; }

private:
    void pauseCounting() {
        if (counterFile() >= 0) {
            ioctl(counterFile(), PERF_EVENT_IOC_DISABLE, 0);
        }
    }
    void resumeCounting() {
        if (counterFile() >= 0) {
            ioctl(counterFile(), PERF_EVENT_IOC_ENABLE, 0);
        }
    }

    // One counter for the whole process, opened on first use; -1 when the
    // kernel or the machine refuses it. The benchmarks run on the main thread.
    static int counterFile() {
        static const int file = [] {
            perf_event_attr attributes{};
            attributes.type = PERF_TYPE_HARDWARE;
            attributes.size = sizeof attributes;
            attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
            attributes.disabled = 1;
            attributes.exclude_kernel = 1;
            attributes.exclude_hv = 1;
            return static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
        }();
        return file;
    }

    benchmark::State& state_;
    bool stopped_ = false;
};
