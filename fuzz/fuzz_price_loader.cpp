// Feeds arbitrary bytes to the price-list loader as a file, then prices a few
// stones from whatever was loaded. Only the model's own errors may come out.
#include "model/errors.h"
#include "model/grades.h"
#include "model/messages.h"
#include "model/price.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

namespace {
const std::string& inputPath() {
    static const std::string path = "/tmp/fuzz_price_loader_" + std::to_string(getpid()) + ".plf";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BuildGradeLists();
    SetMessageHook([](const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    auto price = std::make_unique<TPrice>();
    try {
        if (price->LoadFromFile(inputPath()))
            for (const float weight : {0.0f, 0.3f, 1.995f, 12.5f})
                for (int code = -1; code <= 12; code += 13)
                    price->PricePerCarat(code, 0, weight, 0);
    } catch (const Error&) {
    }
    try {
        for (int band = 0; band < TPrice::BandCount; ++band) {
            price->RecoveryWeight(band, 2);
            price->GridPrice(band, 2, 2, 3);
        }
    } catch (const Error&) {
    }
    std::remove(inputPath().c_str());
    return 0;
}
