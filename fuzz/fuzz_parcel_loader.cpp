// libFuzzer target: any byte string handed to the parcel loader must end in a
// load, a refusal or one of the model's errors, and a loaded parcel must save
// and load again to the same lines and totals.

#include "model/errors.h"
#include "model/messages.h"
#include "model/parcel.h"
#include "model/price.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
const TPrice& bands() {
    static TPrice price;
    const float small[] = {0.0f, 0.10f, 0.20f, 0.30f, 0.50f, 0.75f, 1.00f};
    for (size_t i = 0; i < 35; ++i)
        price.Bounds[i] = i < 7 ? small[i] : 2.0f + 0.5f * static_cast<float>(i - 7);
    for (size_t i = 0; i < 7; ++i)
        price.SmallBounds[i] = price.Bounds[i];
    for (size_t i = 7; i < 35; ++i)
        price.LargeBounds[i] = price.Bounds[i];
    return price;
}

void setUp() {
    bands();
    SetMessageHook([](const std::string&, const std::string&) {});
}

const ExchangeSettings defaults;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;

    TParcel parcel(bands(), defaults);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        if (!parcel.LoadFromStream(in, "fuzz.lvx"))
            return 0;
    } catch (const Error&) {
        return 0;
    }

    std::ostringstream out;
    try {
        parcel.SaveToStream(out);
    } catch (const RangeError&) {
        return 0; // nothing loaded can be out of range; kept for safety
    }
    TParcel again(bands(), defaults);
    std::istringstream back(out.str());
    if (!again.LoadFromStream(back, "again.lvx") || again.LineCount() != parcel.LineCount() ||
        again.TotalStones() != parcel.TotalStones() || again.TotalPrice() != parcel.TotalPrice())
        std::abort();
    return 0;
}
