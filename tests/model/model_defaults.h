#pragma once

#include "model/grades.h"

#include <string>

// Puts the default exchange settings and the data folders back as they were.
class ModelDefaultsScope {
public:
    ModelDefaultsScope() = default;
    ModelDefaultsScope(const ModelDefaultsScope&) = delete;
    ModelDefaultsScope& operator=(const ModelDefaultsScope&) = delete;
    ~ModelDefaultsScope() {
        DefaultRate = rate_;
        DefaultSymbol = symbol_;
        DefaultConversion = conversion_;
        PriceFileDir = priceDir_;
        ParcelFileDir = parcelDir_;
    }

private:
    float rate_ = DefaultRate;
    std::string symbol_ = DefaultSymbol;
    int conversion_ = DefaultConversion;
    std::string priceDir_ = PriceFileDir;
    std::string parcelDir_ = ParcelFileDir;
};
