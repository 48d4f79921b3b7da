#pragma once

#include <cstddef>
#include <string_view>

// The text without the spaces around it; tabs and other white space are kept, as
// the number and date readers expect.
inline std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
