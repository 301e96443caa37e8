/*
 * Compresses a byte string into a zlib stream: a two-byte header, one deflate block with the fixed
 * Huffman codes, and the Adler-32 checksum. ZlibCompress walks the input once, looks up earlier
 * text with the same three-byte hash, and takes the longest match it finds, or else writes a
 * literal. Both go through BitWriter, which packs codes of uneven length into bytes.
 */
#include "deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr int kHashBits = 15;
// Enough of a chain for pictures; longer ones cost time for a few bytes.
constexpr int kChainLimit = 64;

// Index i belongs to symbol 257 + i; the extra bits hold the distance above the base.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate's bit order: values from the lowest bit, Huffman codes from the highest.
class BitWriter {
public:
    void Bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    // The unused high bits of the last byte stay zero. The buffer is moved out, so this must be
    // the last call.
    std::string Finish()
    {
        if (m_used > 0)
            m_out += static_cast<char>(m_byte);
        return std::move(m_out);
    }

private:
    void Bit(std::uint32_t bit)
    {
        m_byte |= bit << m_used;
        if (++m_used == 8) {
            m_out += static_cast<char>(m_byte);
            m_byte = 0;
            m_used = 0;
        }
    }
    std::string m_out;
    std::uint32_t m_byte = 0;
    int m_used = 0;
};

// The fixed literal/length code of `symbol` (0 to 287).
void FixedSymbol(BitWriter& out, int symbol)
{
    // Each range starts at its own first code: symbol 144 is 0x190 in 9 bits, and 256 is seven
    // zero bits.
    const auto value = static_cast<std::uint32_t>(symbol);
    if (symbol < 144)
        out.Code(0x30 + value, 8);
    else if (symbol < 256)
        out.Code(0x190 + value - 144, 9);
    else if (symbol < 280)
        out.Code(value - 256, 7);
    else
        out.Code(0xC0 + value - 280, 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768, or the searches run off the tables.
// Length 20 at distance 100 gives symbol 269 with 2 extra bits holding 1, then distance code 13
// with 5 extra bits holding 3.
void Match(BitWriter& out, std::size_t length, std::size_t distance)
{
    int code = static_cast<int>(kLengthBase.size()) - 1;
    while (kLengthBase[static_cast<std::size_t>(code)] > static_cast<int>(length))
        --code;
    FixedSymbol(out, 257 + code);
    out.Bits(static_cast<std::uint32_t>(length) - static_cast<std::uint32_t>(kLengthBase[static_cast<std::size_t>(code)]),
             kLengthExtra[static_cast<std::size_t>(code)]);
    int far = static_cast<int>(kDistanceBase.size()) - 1;
    while (kDistanceBase[static_cast<std::size_t>(far)] > static_cast<int>(distance))
        --far;
    out.Code(static_cast<std::uint32_t>(far), 5);
    out.Bits(static_cast<std::uint32_t>(distance) - static_cast<std::uint32_t>(kDistanceBase[static_cast<std::size_t>(far)]),
             kDistanceExtra[static_cast<std::size_t>(far)]);
}

// Reads three bytes, so callers first check that at + 2 is inside the input. Different bytes may
// share a hash; the comparison in ZlibCompress sorts them out.
std::uint32_t Hash(const std::string& raw, std::size_t at)
{
    const std::uint32_t three = static_cast<std::uint8_t>(raw[at]) | static_cast<std::uint8_t>(raw[at + 1]) << 8
                                | static_cast<std::uint8_t>(raw[at + 2]) << 16;
    return (three * 2654435761u) >> (32 - kHashBits);
}

void BigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// For the single byte 97 both sums become 98, giving 0x00620062; empty input gives 1.
std::uint32_t Adler32(const std::string& raw)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}
}   // namespace

std::string ZlibCompress(const std::string& raw)
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // `head` holds the latest position for each hash, and `previous`, a ring of one window, links
    // each position to the one before it with that hash.
    std::vector<std::size_t> head(std::size_t{1} << kHashBits, kNone);
    std::vector<std::size_t> previous(kWindow, kNone);
    BitWriter out;
    out.Bits(1, 1);   // the last block
    out.Bits(1, 2);   // fixed Huffman codes
    const auto remember = [&](std::size_t at) {
        if (at + kMinMatch > raw.size())
            return;
        const std::uint32_t hash = Hash(raw, at);
        // The old head must be saved before the next line overwrites it.
        previous[at % kWindow] = head[hash];
        head[hash] = at;
    };
    for (std::size_t at = 0; at < raw.size();) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (at + kMinMatch <= raw.size()) {
            const std::size_t limit = std::min(kMaxMatch, raw.size() - at);
            std::size_t candidate = head[Hash(raw, at)];
            for (int chain = 0; chain < kChainLimit && candidate != kNone && at - candidate <= kWindow; ++chain) {
                std::size_t length = 0;
                // The match may run past `at` into itself: in "aaaa" the last three bytes copy
                // from distance 1.
                while (length < limit && raw[candidate + length] == raw[at + length])
                    ++length;
                // On equal lengths the first candidate stays, which is the nearest.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - candidate;
                    if (length == limit)
                        break;
                }
                // Links must lead backwards; one that does not ends the chain.
                const std::size_t next = previous[candidate % kWindow];
                if (next == kNone || next >= candidate)
                    break;
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            Match(out, bestLength, bestDistance);
            // Positions inside the match are remembered too, so later matches can start there.
            for (std::size_t i = 0; i < bestLength; ++i)
                remember(at + i);
            at += bestLength;
        } else {
            FixedSymbol(out, static_cast<std::uint8_t>(raw[at]));
            remember(at);
            ++at;
        }
    }
    FixedSymbol(out, 256);           // the end of the block
    std::string zlib = "\x78\x01";   // deflate with a 32 KiB window, no dictionary
    zlib += out.Finish();
    // The checksum covers the uncompressed bytes and follows the padded last byte of the block.
    BigEndian(zlib, Adler32(raw));
    return zlib;
}
