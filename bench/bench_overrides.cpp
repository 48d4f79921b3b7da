#include "model/override_prices.h"
#include "model/parcel.h"
#include "model/price.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {
// Lines of every override type, small and large stones, on a price list with rising bounds.
void fillParcel(TParcel& parcel, TPrice& price, int64_t lines) {
    for (size_t i = 0; i < price.Bounds.size(); ++i)
        price.Bounds[i] = 0.1f * static_cast<float>(i);
    std::copy_n(price.Bounds.begin(), price.SmallBounds.size(), price.SmallBounds.begin());
    price.LargeBounds = price.Bounds;
    parcel.New();
    parcel.SetParcelWeight(1000);
    for (int64_t i = 0; i < lines; ++i) {
        TParcelStone s;
        s.Stones = 1;
        s.AvgWeight = s.Weight = 0.05f + 0.01f * static_cast<float>(i % 300);
        s.Detail = s.AvgWeight >= price.Bounds[7];
        s.PricePerCt = static_cast<float>(i % 5000);
        s.OverrideType = static_cast<int16_t>(i % 3);
        s.Override = s.OverrideType == otNone ? 0.0f : s.PricePerCt * 1.5f;
        parcel.AddLine(s);
    }
}

// Every line adjusted, then every line cleared: two full passes of line rewrites.
void BM_AdjustThenClearAll(benchmark::State& state) {
    TPrice price;
    const ExchangeSettings defaults;
    TParcel parcel(price, defaults);
    fillParcel(parcel, price, state.range(0));
    for (auto _ : state) {
        AdjustOverrides(parcel, TAdjustment::Percentage, TAdjustLines::All, 2.5);
        ClearOverrides(parcel, TClearLines::All);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

// The floor: the same two passes as a plain loop over a copy of the same line records.
void BM_AdjustThenClearAllFloor(benchmark::State& state) {
    TPrice price;
    TParcel parcel;
    fillParcel(parcel, price, state.range(0));
    std::vector<TParcelStone> lines = parcel.Lines();
    const double amount = 2.5;
    for (auto _ : state) {
        for (TParcelStone& s : lines) {
            s.Override = static_cast<float>((amount / 100 + 1) * s.PricePerCt);
            s.OverrideType = otAuto;
        }
        benchmark::DoNotOptimize(lines.data());
        for (TParcelStone& s : lines) {
            s.Override = 0;
            s.OverrideType = otNone;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    PriceList = nullptr;
}
} // namespace

BENCHMARK(BM_AdjustThenClearAll)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjustThenClearAllFloor)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
