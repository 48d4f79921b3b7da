#include "bench_parcels.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

namespace {
std::string benchFile(int64_t lines) {
    return (std::filesystem::temp_directory_path() /
            ("lumivant-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) + ".lvx"))
        .string();
}

void BM_ParcelLoad(benchmark::State& state) {
    const std::string name = benchFile(state.range(0));
    {
        TParcel parcel;
        fill(parcel, state.range(0));
        parcel.SaveToFile(name);
    }
    TParcel parcel;
    for (auto _ : state)
        benchmark::DoNotOptimize(parcel.LoadFromFile(name));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(name);
}

void BM_ParcelSave(benchmark::State& state) {
    const std::string name = benchFile(state.range(0));
    TParcel parcel;
    fill(parcel, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(parcel.SaveToFile(name));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(name);
}

// One sort by two keys, then every line fetched in display order, as the list window does.
void BM_ParcelSortAndFetch(benchmark::State& state) {
    TParcel parcel;
    fill(parcel, state.range(0));
    int32_t primary = sfColour;
    for (auto _ : state) {
        parcel.SetSortOrder(primary, soAscending, sfWeight, soDescending);
        primary = primary == sfColour ? sfPurity : sfColour;
        for (int32_t i = 0; i < parcel.LineCount(); ++i)
            benchmark::DoNotOptimize(parcel.GetSortedLine(i));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParcelFetchStoredOrder(benchmark::State& state) {
    TParcel parcel;
    fill(parcel, state.range(0));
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
BENCHMARK(BM_ParcelSave)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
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
