#pragma once
// What the table was measured on, printed above it: the same build gives
// other times on another processor or with other caches, and a loaded
// machine gives other ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

// The processor's name as the kernel reports it, e.g. "Intel(R) Xeon(R) Processor".
inline std::string processorModel() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos && colon + 2 <= line.size()) {
                return line.substr(colon + 2);
            }
        }
    }
    return "unknown processor";
}

// The three load averages, as /proc/loadavg gives them.
inline std::string loadAverages() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

inline std::string sizeText(int bytes) {
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    return std::to_string(bytes >> 10) + " KiB";
}

// `loadBefore`: the load averages when the run began.
inline void printMachine(bool instructionsCounted, const std::string& loadBefore) {
    const benchmark::CPUInfo& cpu = benchmark::CPUInfo::Get();
    std::printf("Processor: %s, %d cores\n", processorModel().c_str(), cpu.num_cpus);
    std::printf("Caches:");
    const char* separator = " ";
    for (const benchmark::CPUInfo::CacheInfo& cache : cpu.caches) {
        const std::string shared =
            cache.num_sharing > 1 ? " shared by " + std::to_string(cache.num_sharing) + " cores"
                                  : "";
        std::printf("%sL%d %s %s%s", separator, cache.level, cache.type.c_str(),
                    sizeText(cache.size).c_str(), shared.c_str());
        separator = "; ";
    }
    std::printf("\nInstructions: %s\n",
                instructionsCounted
                    ? "counted by the processor, per record or operation"
                    : "not countable here (the processor's counter is not available)");
    std::printf("Load averages (1, 5, 15 minutes): %s at the start, %s at the end\n",
                loadBefore.c_str(), loadAverages().c_str());
}
