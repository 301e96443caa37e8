/*
 * Builds a PNG in memory without compressing it. EncodePng puts a filter byte before each pixel
 * row, StoredZlib wraps those bytes in stored blocks with a checksum, and Chunk frames the result
 * with its length and CRC. Strings serve as byte buffers throughout, so zero bytes are ordinary
 * content. Numbers of the PNG format are written most significant byte first, but the lengths
 * inside a deflate block least significant first.
 */
#include "pngwriter.h"

#include <algorithm>
#include <array>

namespace {
const std::array<std::uint32_t, 256>& CrcTable()
{
    // Filled on first use and then shared; the language makes this initialisation happen once even
    // with several threads.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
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
    // PNG's CRC starts with all bits set and is inverted at the end.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = CrcTable()[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends four bytes: 258 becomes 0, 0, 1, 2.
void BigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: its length, type and data, and the CRC of type and data.
void Chunk(std::string& out, const char* type, const std::string& data)
{
    BigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC starts here, so the length just written stays out of it.
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    BigEndian(out, Crc(out, typeAt));
}

// `raw` as a zlib stream of stored deflate blocks, each at most 65535 bytes.
std::string StoredZlib(const std::string& raw)
{
    constexpr std::size_t kBlock = 65535;
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // Empty input still needs one final block, hence the test at the end. 65536 bytes give a block
    // of 65535 and a last one of 1.
    do {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        // A stored block repeats its length with the bits inverted; a decoder rejects the block if
        // the two disagree.
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    // Adler-32 of the unwrapped bytes. Reducing at each step keeps both sums below 65521, so they
    // fit 16 bits each.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    BigEndian(out, (b << 16) | a);
    return out;
}
}  // namespace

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
    for (int y = 0; y < height; ++y) {
        raw += '\0';   // each row unfiltered
        raw.append(reinterpret_cast<const char*>(rgb.data()) + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", StoredZlib(raw));
    Chunk(png, "IEND", {});
    return png;
}
