/*
 * Builds a PNG file in memory as one byte string. EncodePng filters the rows one by one,
 * compresses them together as one stream, and wraps header, image data and end mark in chunks that
 * each carry their own length and checksum. Filtering predicts from the original pixels of the row
 * above, not from its filtered bytes, so the caller's buffer is read and never changed.
 */
#include "pngwriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "deflate.h"

namespace {
const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight shifts, low bit first, give the CRC step for a whole byte, so Crc needs one
            // lookup per byte.
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

std::uint32_t Crc(const std::string& bytes, std::size_t from)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = CrcTable()[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void BigEndian(std::string& out, std::uint32_t value)
{
    // Highest byte first: 300 is written as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: its length, type and data, and the CRC of type and data.
void Chunk(std::string& out, const char* type, const std::string& data)
{
    BigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC must not cover it.
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    BigEndian(out, Crc(out, typeAt));
}

// Row `y` with the filter that leaves the smallest sum of bytes read as
// signed, the usual guess at what deflate packs best: none, Sub, Up or Paeth.
void FilteredRow(std::string& raw, const std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes)
{
    // Three bytes back is the same colour of the pixel to the left.
    constexpr std::size_t kPixel = 3;
    const auto paeth = [](int a, int b, int c) {
        const int p = a + b - c;
        const int pa = std::abs(p - a);
        const int pb = std::abs(p - b);
        const int pc = std::abs(p - c);
        // Ties go to left, then up, then corner; a decoder repeats this choice, so the order must
        // stay. With a=10, b=20, c=12, p is 18 and the distances are 8, 2 and 6, so 20 is chosen.
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    };
    const auto filtered = [&](int type, std::size_t i) {
        // Neighbours outside the image count as 0.
        const int left = i >= kPixel ? row[i - kPixel] : 0;
        const int up = above ? above[i] : 0;
        const int corner = above && i >= kPixel ? above[i - kPixel] : 0;
        const int predicted = type == 0 ? 0 : type == 1 ? left : type == 2 ? up : paeth(left, up, corner);
        // The difference wraps modulo 256: 5 less a prediction of 10 is stored as 251, which the
        // cost below reads as -5 and counts as 5.
        return static_cast<std::uint8_t>(row[i] - predicted);
    };
    constexpr int kTypes[] = {0, 1, 2, 4};
    int best = 0;
    long bestCost = -1;
    for (const int type : kTypes) {
        long cost = 0;
        for (std::size_t i = 0; i < rowBytes; ++i)
            cost += std::abs(static_cast<std::int8_t>(filtered(type, i)));
        // A tie keeps the earlier type, so an all-zero row stays unfiltered.
        if (bestCost < 0 || cost < bestCost) {
            best = type;
            bestCost = cost;
        }
    }
    // The type leads its row, hence the extra byte per row in EncodePng's reserve.
    raw += static_cast<char>(best);
    for (std::size_t i = 0; i < rowBytes; ++i)
        raw += static_cast<char>(filtered(best, i));
}
}   // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    if (width <= 0 || height <= 0 || rgb.size() != rowBytes * static_cast<std::size_t>(height))
        return {};
    std::string header;
    BigEndian(header, static_cast<std::uint32_t>(width));
    BigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);   // 8 bits, truecolour, deflate, no filter method, no interlace
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        FilteredRow(raw, rgb.data() + rowBytes * y, y > 0 ? rgb.data() + rowBytes * (y - 1) : nullptr, rowBytes);
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", ZlibCompress(raw));
    Chunk(png, "IEND", {});
    return png;
}
