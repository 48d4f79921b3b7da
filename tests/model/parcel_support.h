#pragma once

#include "byte_image.h"
#include "model/parcel.h"
#include "model/price.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

// Small helpers shared by the parcel tests.

inline TParcelStone SmallStone(float weight, float pricePerCt, int stones = 1) {
    TParcelStone s;
    s.Weight = weight;
    s.Stones = stones;
    s.AvgWeight = weight / static_cast<float>(stones);
    s.PricePerCt = pricePerCt;
    return s;
}

inline TParcelStone LargeStone(float weight, float pricePerCt, int16_t colour = 0,
                               int16_t purity = 0, int16_t shape = 0) {
    TParcelStone s = SmallStone(weight, pricePerCt);
    s.Detail = true;
    s.Colour = colour;
    s.Purity = purity;
    s.Shape = shape;
    return s;
}

// Sets what only a save or a load reaches in the parcel.
struct ParcelTestAccess {
    static void SetModified(TParcel& parcel, bool value) { parcel.modified_ = value; }
    static void ClearFlags(TParcel& parcel) {
        parcel.modified_ = parcel.ListChanged = parcel.SummaryChanged = parcel.sortPending_ = false;
    }
    static void SetExtra(TParcel& parcel, std::string value) { parcel.extra_ = std::move(value); }
    // The room held for lines, their size categories and the display order, in entries.
    static size_t LineRoom(const TParcel& parcel) {
        return parcel.lines_.capacity() + parcel.lineSizeCategories_.capacity() +
               parcel.sortIndex_.capacity();
    }
};

// A started parcel with a declared weight, ready for lines.
inline void StartParcel(TParcel& parcel) {
    parcel.New();
    parcel.SetParcelWeight(100);
}

// A price list with the given band bounds, and the defaults a parcel filed by it starts with.
class TestPriceList {
public:
    explicit TestPriceList(std::initializer_list<float> bounds) : price_(new TPrice) {
        size_t i = 0;
        for (float b : bounds)
            price_->Bounds[i++] = b;
        for (; i < price_->Bounds.size(); ++i)
            price_->Bounds[i] = price_->Bounds[i - 1] + 1.0f;
        for (size_t k = 0; k < 7; ++k)
            price_->SmallBounds[k] = price_->Bounds[k];
        for (size_t k = 7; k < 35; ++k)
            price_->LargeBounds[k] = price_->Bounds[k];
    }
    TPrice& Price() { return *price_; }
    ExchangeSettings Defaults;

private:
    std::unique_ptr<TPrice> price_;
};

// Bands 0..6 start at 0, .10, .20, .30, .50, .75, 1.00; band 7 at 2.00, then 1 ct apart.
inline TestPriceList StandardBands() {
    return TestPriceList{0.0f, 0.10f, 0.20f, 0.30f, 0.50f, 0.75f, 1.00f, 2.00f};
}

// Little-endian bytes for file fixtures.
class Bytes {
public:
    Bytes& Text(const std::string& s, size_t size) {
        std::string field = s;
        field.resize(size, '\0');
        data_ += field;
        return *this;
    }
    Bytes& Raw(const std::string& s) {
        data_ += s;
        return *this;
    }
    Bytes& Zeros(size_t n) { return Raw(std::string(n, '\0')); }
    Bytes& I16(int16_t v) { return Le(static_cast<uint16_t>(v)); }
    Bytes& I32(int32_t v) { return Le(static_cast<uint32_t>(v)); }
    Bytes& U8(uint8_t v) { return Le(v); }
    Bytes& F32(float v) { return Le(std::bit_cast<uint32_t>(v)); }
    Bytes& F64(double v) { return Le(std::bit_cast<uint64_t>(v)); }
    const std::string& str() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    template <typename U> Bytes& Le(U v) {
        for (size_t i = 0; i < sizeof(U); ++i)
            data_ += static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::string data_;
};
