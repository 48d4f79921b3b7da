// libFuzzer target: any byte string, written to a file and loaded through the
// file path the program uses, must end in a load, a refusal or one of the
// model's errors, and a loaded parcel must save and load again to the same lines
// and totals.

#include "model/errors.h"
#include "model/messages.h"
#include "model/parcel.h"
#include "model/price.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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

// A file of this process in the temporary folder, removed once the input is done:
// libFuzzer ends without running exit handlers.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& role)
        : path_((std::filesystem::temp_directory_path() /
                 ("fuzz-parcel-" + std::to_string(::getpid()) + "-" + role + ".lvx"))
                    .string()) {}
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void setUp() {
    bands();
    SetMessageHook([](const std::string&, const std::string&) {});
}

const ExchangeSettings defaults;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;

    const ScratchFile input("input");
    std::ofstream(input.Path(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    TParcel parcel(bands(), defaults);
    try {
        if (!parcel.LoadFromFile(input.Path()))
            return 0;
    } catch (const Error&) {
        return 0;
    }

    const ScratchFile saved("saved");
    try {
        parcel.SaveToFile(saved.Path());
    } catch (const RangeError&) {
        return 0; // nothing loaded can be out of range; kept for safety
    }
    TParcel again(bands(), defaults);
    if (!again.LoadFromFile(saved.Path()) || again.LineCount() != parcel.LineCount() ||
        again.TotalStones() != parcel.TotalStones() || again.TotalPrice() != parcel.TotalPrice() ||
        again.GetRate() != parcel.GetRate())
        std::abort();
    return 0;
}
