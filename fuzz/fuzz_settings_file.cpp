// libFuzzer target: whatever a settings file holds, opening it, writing one key
// and opening it again must not crash, must read the key back as written and
// must leave every other key reading as it did before.

#include "model/errors.h"
#include "platform/settings_file.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

namespace {
// In memory where there is such a folder: every write syncs the file.
const QString& settingsPath() {
    static const QString path =
        QString::fromStdString(std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                               "/fuzz_settings_file_" + std::to_string(getpid()) + ".ini");
    return path;
}

// Short names, so the fuzzer finds them; the seed uses them too.
const std::pair<const char*, const char*> probes[] = {
    {"a", "x"}, {"a", "y"}, {"b", "x"}, {"b", "y"}};
constexpr const char* missing = "\x01missing";

std::optional<std::array<QString, std::size(probes)>> readProbes(const QString& path) {
    try {
        SettingsFile file(path);
        std::array<QString, std::size(probes)> values;
        for (size_t i = 0; i < std::size(probes); ++i)
            values[i] = file.readString(probes[i].first, probes[i].second, missing);
        return values;
    } catch (const Error&) {
        return std::nullopt;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(settingsPath().toLocal8Bit().constData(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    const auto before = readProbes(settingsPath());
    if (before) {
        // The last probe is the one written; the others must not move.
        const QString written = QStringLiteral("v=1 \"q\" ;c");
        bool wrote = false;
        try {
            SettingsFile file(settingsPath());
            file.writeString("b", "y", written);
            wrote = true;
        } catch (const Error&) {
        }
        const auto after = readProbes(settingsPath());
        if (wrote) {
            if (!after)
                std::abort();
            for (size_t i = 0; i + 1 < std::size(probes); ++i)
                if ((*after)[i] != (*before)[i])
                    std::abort();
            if ((*after)[std::size(probes) - 1] != written)
                std::abort();
        }
    }
    std::remove(settingsPath().toLocal8Bit().constData());
    return 0;
}
