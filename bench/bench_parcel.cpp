/*
 * Times parcel loading, saving, sorted fetching and two price lookups on parcels built by fill,
 * most of them beside a floor that does the same file or memory work by hand. The replaced global
 * operator new and delete keep a running count of usable heap bytes in use and their peak. The
 * peak-memory benchmark resets that peak before each load, so it can report the load's heap
 * high-water mark against the size of the file's line records. Each file benchmark saves a filled
 * parcel under a per-process temporary name from benchFile and removes it at the end, and the load
 * benchmarks need that save before their timed loop.
 */
#include "bench_parcels.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <new>
#include <random>
#include <unistd.h>
#include <vector>

namespace {
// Heap bytes in use and their peak, counted by the replaced operator new below.
std::atomic<size_t> heapInUse{0};
std::atomic<size_t> heapPeak{0};
} // namespace

// Counts malloc_usable_size rather than the requested size, so the delete below can subtract the
// same figure without knowing the request; a zero-byte request is raised to one byte so the call
// still gets a block of its own.
void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const size_t now = heapInUse += malloc_usable_size(block);
    // Raises the peak only while the new total exceeds it; a failed compare_exchange_weak reloads
    // peak, so a larger value stored by another thread ends the loop instead of being overwritten.
    for (size_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return block;
}

void operator delete(void* block) noexcept {
    if (block)
        heapInUse -= malloc_usable_size(block);
    std::free(block);
}

// The sized form forwards to the unsized one, so both kinds of free subtract the usable size the
// same way.
void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

namespace {
// The file is written by a parcel in its own scope, which is gone before timing starts; each
// iteration then loads the same file again into one parcel.
void BM_ParcelLoad(benchmark::State& state) {
    const std::string name = benchFile(state.range(0));
    {
        TParcel parcel(benchPrice(), benchDefaults);
        fill(parcel, state.range(0));
        parcel.SaveToFile(name);
    }
    TParcel parcel(benchPrice(), benchDefaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(parcel.LoadFromFile(name));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(name);
}

// The heap a load needs at its peak beside the line records of its file.
void BM_ParcelLoadPeakMemory(benchmark::State& state) {
    const std::string name = benchFile(state.range(0));
    {
        TParcel parcel(benchPrice(), benchDefaults);
        fill(parcel, state.range(0));
        parcel.SaveToFile(name);
    }
    // The bytes after the first 210, taken as the line records, are the ratio's denominator: a
    // result of 2.0 means the load's heap peak rose by twice the record bytes.
    const auto records = static_cast<double>(std::filesystem::file_size(name) - 210);
    double ratio = 0;
    for (auto _ : state) {
        TParcel parcel(benchPrice(), benchDefaults);
        // The peak is reset to current use after the parcel is constructed, so heapPeak minus
        // before counts only growth during LoadFromFile; only the last iteration's ratio is kept.
        heapPeak = heapInUse.load();
        const size_t before = heapInUse;
        benchmark::DoNotOptimize(parcel.LoadFromFile(name));
        ratio = static_cast<double>(heapPeak - before) / records;
    }
    state.counters["records_MB"] = records / 1e6;
    state.counters["peak_over_records"] = ratio;
    std::filesystem::remove(name);
}

// The load's floor: one read of the file and a decode of its records into plain structs.
void BM_ParcelLoadFloor(benchmark::State& state) {
    const std::string name = benchFile(state.range(0));
    {
        TParcel parcel(benchPrice(), benchDefaults);
        fill(parcel, state.range(0));
        parcel.SaveToFile(name);
    }
    std::vector<TParcelStone> lines;
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary);
        // The line count is a 32-bit value at byte 5 and each record sits at a 36-byte stride from
        // byte 210; the field lambda copies through memcpy, so fields at any offset are read
        // without alignment concerns.
        const auto size = std::filesystem::file_size(name);
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        in.read(bytes.get(), static_cast<std::streamsize>(size));
        const auto field = [&](size_t offset, auto value) {
            std::memcpy(&value, bytes.get() + offset, sizeof value);
            return value;
        };
        const auto count = static_cast<size_t>(field(5, int32_t{}));
        // After the first iteration the vector already holds count elements, so assign does not
        // reallocate and later iterations time only the read and decode.
        lines.assign(count, {});
        for (size_t i = 0; i < count; ++i) {
            const size_t at = 210 + 36 * i;
            TParcelStone& s = lines[i];
            s.Weight = field(at, float{});
            s.Stones = field(at + 4, int32_t{});
            s.AvgWeight = field(at + 8, float{});
            s.Colour = field(at + 12, int16_t{});
            s.Purity = field(at + 14, int16_t{});
            s.Shape = field(at + 16, int16_t{});
            s.PricePerCt = field(at + 20, float{});
            s.OverrideType = field(at + 24, int16_t{});
            s.Override = field(at + 28, float{});
            s.CalcType = field(at + 32, int16_t{});
            // Detail is the single byte at record offset 34, true when nonzero.
            s.Detail = bytes[at + 34] != 0;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(name);
}

// The save's floor: a plain write of the same bytes, with the file and its folder synced.
void BM_ParcelSaveFloor(benchmark::State& state) {
    // The bytes come from one real SaveToFile, so the floor writes exactly the image a save
    // produces; each iteration truncates and rewrites the file, then fsyncs it.
    const std::string name = benchFile(state.range(0));
    TParcel parcel(benchPrice(), benchDefaults);
    fill(parcel, state.range(0));
    parcel.SaveToFile(name);
    std::ifstream image(name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(image), {}};
    const std::string folder = std::filesystem::path(name).parent_path().string();
    for (auto _ : state) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        // Syncing the parent folder as well makes the file's directory entry durable along with
        // its contents.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(name);
}

// Each iteration saves over the same name; the file is removed only after the loop.
void BM_ParcelSave(benchmark::State& state) {
    const std::string name = benchFile(state.range(0));
    TParcel parcel(benchPrice(), benchDefaults);
    fill(parcel, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(parcel.SaveToFile(name));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(name);
}

// One sort by two keys, then every line fetched in display order, as the list window does.
void BM_ParcelSortAndFetch(benchmark::State& state) {
    TParcel parcel(benchPrice(), benchDefaults);
    fill(parcel, state.range(0));
    int32_t primary = sfColour;
    for (auto _ : state) {
        parcel.SetSortOrder(primary, soAscending, sfWeight, soDescending);
        // The primary key alternates between colour and purity, so each iteration asks for an
        // order unlike the one before.
        primary = primary == sfColour ? sfPurity : sfColour;
        for (int32_t i = 0; i < parcel.LineCount(); ++i)
            benchmark::DoNotOptimize(parcel.GetSortedLine(i));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParcelFetchStoredOrder(benchmark::State& state) {
    TParcel parcel(benchPrice(), benchDefaults);
    fill(parcel, state.range(0));
    // With both keys sfNone, the fetches run in stored order, giving the baseline for the sorted
    // fetch above.
    parcel.SetSortOrder(sfNone, soAscending, sfNone, soAscending);
    for (auto _ : state)
        for (int32_t i = 0; i < parcel.LineCount(); ++i)
            benchmark::DoNotOptimize(parcel.GetSortedLine(i));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BandIndex(benchmark::State& state) {
    const TPrice& price = benchPrice();
    float weight = 0.01f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(price.BandIndex(weight));
        // Weight steps by 0.37 ct from 0.01 and wraps once it passes 20 ct: 0.01, 0.38, 0.75, …
        // 19.99, then 20.36 sends it back to 0.01, so both small and large bands of benchPrice are
        // hit.
        weight = weight > 20.0f ? 0.01f : weight + 0.37f;
    }
}

void BM_PricePerCarat(benchmark::State& state) {
    const TPrice& price = benchPrice();
    float weight = 0.01f;
    int code = 0;
    for (auto _ : state) {
        const bool large = price.IsLargeStone(weight);
        benchmark::DoNotOptimize(price.PricePerCarat(
            code % (large ? 5 : 3), code % (large ? 10 : 3), weight, code % (large ? 11 : 4)));
        weight = weight > 20.0f ? 0.01f : weight + 0.37f;
        ++code;
    }
}

constexpr int64_t sizes[] = {1'000, 10'000, 100'000};
} // namespace

BENCHMARK(BM_ParcelLoad)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Unit(benchmark::kMillisecond);
// Only three iterations at a million lines, since each loads a file of that size and only the last
// ratio is reported.
BENCHMARK(BM_ParcelLoadPeakMemory)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParcelLoadFloor)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Unit(benchmark::kMillisecond);
// Saves also at a million lines, where building the image weighs most.
BENCHMARK(BM_ParcelSave)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParcelSaveFloor)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParcelSortAndFetch)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParcelFetchStoredOrder)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandIndex);
BENCHMARK(BM_PricePerCarat);

BENCHMARK_MAIN();
