#pragma once

#include "model/byte_image.h"

#include <array>

// Price-list images of versions 3 and 4. Every price and figure is a distinct
// number derived from its position, so a value read from the wrong place shows.
struct PriceFixture {
    std::int16_t version = 4;
    std::int16_t dateCode = 2611;
    std::array<float, 35> bounds{};

    // Price of (band, shape, colour, column); a column is a purity (group), or in
    // version-3 large cells one of the nine stored columns.
    static std::int32_t Price(int band, int shape, int colour, int column) {
        return ((band * 5 + shape) * 10 + colour) * 11 + column + 1;
    }
    // Figure k (0 percent, 1 recovery weight, 2 first stone, 3 second stone).
    static std::int32_t Figure(int band, int shape, int k) { return 1000 * k + 10 * band + shape; }

    // Rising bounds 0.00, 0.10, 0.20, ... in steps of 0.10 ct.
    static std::array<float, 35> TenthBounds() {
        std::array<float, 35> b{};
        for (int i = 0; i < 35; ++i)
            b[static_cast<std::size_t>(i)] = static_cast<float>(i) / 10.0f;
        return b;
    }

    // Small bands every 0.10 ct; large stones from 2.00 ct, bands 0.50 ct apart.
    static std::array<float, 35> TenthAndHalfBounds() {
        std::array<float, 35> b{};
        for (int i = 0; i < 35; ++i)
            b[static_cast<std::size_t>(i)] =
                i < 7 ? 0.1f * static_cast<float>(i) : 2.0f + 0.5f * static_cast<float>(i - 7);
        return b;
    }

    std::vector<std::uint8_t> Image() const { return version == 3 ? imageV3() : imageV4(); }

private:
    std::vector<std::uint8_t> imageV4() const {
        ByteImage img(65496);
        img.Text(0, "PLFHEAD!"); // bytes the reader must skip
        img.Int16(8, version);
        img.Int16(10, dateCode);
        for (int i = 0; i < 35; ++i) {
            img.Float32(32 + 8 * i, bounds[static_cast<std::size_t>(i)]);
            img.Int32(32 + 8 * i + 4, -7); // second half of a band entry, not read
        }
        for (int b = 0; b < 7; ++b)
            for (int g = 0; g < 3; ++g) {
                const int cell = 312 + (3 * b + g) * 64;
                for (int k = 0; k < 4; ++k)
                    img.Int32(cell + 4 * k, Figure(b, g, k));
                for (int c = 0; c < 3; ++c)
                    for (int p = 0; p < 4; ++p)
                        img.Int32(cell + 16 + (4 * c + p) * 4, Price(b, g, c, p));
            }
        for (int b = 7; b < 35; ++b)
            for (int s = 0; s < 5; ++s) {
                const int cell = 1656 + (5 * (b - 7) + s) * 456;
                for (int k = 0; k < 4; ++k)
                    img.Int32(cell + 4 * k, Figure(b, s, k));
                for (int c = 0; c < 10; ++c)
                    for (int p = 0; p < 11; ++p)
                        img.Int32(cell + 16 + (11 * c + p) * 4, Price(b, s, c, p));
            }
        return img.bytes;
    }

    std::vector<std::uint8_t> imageV3() const {
        ByteImage img(27302);
        img.Int16(8, version);
        img.Int16(10, dateCode);
        for (int i = 0; i < 35; ++i)
            img.Float32(30 + 8 * i, bounds[static_cast<std::size_t>(i)]);
        for (int b = 0; b < 7; ++b)
            for (int g = 0; g < 3; ++g) {
                const int cell = 310 + (3 * b + g) * 32;
                for (int k = 0; k < 4; ++k)
                    img.Int16(cell + 2 * k, static_cast<std::int16_t>(Figure(b, g, k)));
                for (int c = 0; c < 3; ++c)
                    for (int p = 0; p < 4; ++p)
                        img.Int16(cell + 8 + (4 * c + p) * 2,
                                  static_cast<std::int16_t>(Price(b, g, c, p)));
            }
        for (int b = 7; b < 35; ++b)
            for (int s = 0; s < 5; ++s) {
                const int cell = 982 + (5 * (b - 7) + s) * 188;
                for (int k = 0; k < 4; ++k)
                    img.Int16(cell + 2 * k, static_cast<std::int16_t>(Figure(b, s, k)));
                for (int c = 0; c < 10; ++c)
                    for (int q = 0; q < 9; ++q)
                        img.Int16(cell + 8 + (9 * c + q) * 2,
                                  static_cast<std::int16_t>(Price(b, s, c, q)));
            }
        return img.bytes;
    }
};
