#pragma once

// Parcels for the benchmarks: random lines of small and large stones on a price list
// with ordinary rising bounds.
#include "model/parcel.h"
#include "model/price.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

// A price list with ordinary rising bounds: small bands to 1 ct, large from 2 ct.
inline TPrice& benchPrice() {
    static const std::unique_ptr<TPrice> price = [] {
        auto p = std::make_unique<TPrice>();
        const float small[] = {0.0f, 0.10f, 0.20f, 0.30f, 0.50f, 0.75f, 1.00f};
        for (size_t i = 0; i < 35; ++i)
            p->Bounds[i] = i < 7 ? small[i] : 2.0f + 0.5f * static_cast<float>(i - 7);
        for (size_t i = 0; i < 7; ++i)
            p->SmallBounds[i] = p->Bounds[i];
        for (size_t i = 7; i < 35; ++i)
            p->LargeBounds[i] = p->Bounds[i];
        return p;
    }();
    return *price;
}

// The exchange settings the bench parcels start with.
inline const ExchangeSettings benchDefaults;

inline void fill(TParcel& parcel, int64_t lines) {
    benchPrice();
    std::mt19937 random(42);
    parcel.New();
    parcel.SetParcelWeight(1000);
    for (int64_t i = 0; i < lines; ++i) {
        TParcelStone s;
        s.Stones = 1 + static_cast<int32_t>(random() % 5);
        s.AvgWeight = 0.05f + static_cast<float>(random() % 2000) / 100.0f;
        s.Weight = s.AvgWeight * static_cast<float>(s.Stones);
        s.Detail = s.AvgWeight >= 2.0f;
        s.Colour = static_cast<int16_t>(random() % (s.Detail ? 11 : 4));
        s.Purity = static_cast<int16_t>(random() % (s.Detail ? 12 : 5));
        s.Shape = static_cast<int16_t>(random() % (s.Detail ? 5 : 3));
        s.PricePerCt = static_cast<float>(random() % 5000);
        parcel.AddLine(s);
    }
}

// A file name of this process for a parcel of `lines` lines.
inline std::string benchFile(int64_t lines) {
    return (std::filesystem::temp_directory_path() /
            ("lumivant-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) + ".lvx"))
        .string();
}
