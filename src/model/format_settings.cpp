#include "model/format_settings.h"

FormatSettings& CurrentFormatSettings() {
    static FormatSettings settings;
    return settings;
}
