#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes <-> UTF-8 text. The five bytes that 1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of the same value, so
// every byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// One byte per character; a character that 1252 lacks, and every byte of
// malformed UTF-8, becomes "?".
std::string Utf8ToCp1252(std::string_view text);
