#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first `maxBytes` bytes of a file (fewer when the file is shorter), read in
// one opening. InOutError "File not found", "File access denied" or "I/O error %d".
std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t maxBytes);
