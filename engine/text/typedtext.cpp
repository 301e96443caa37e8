#include "text/typedtext.h"

namespace korvel {

namespace {

// Reads one UTF-8 character: its code point and its bytes. A byte that
// starts no well-formed sequence is a character of its own.
int DecodeCharacter(const unsigned char* s, char32_t& code)
{
    int length = 1;
    if (s[0] >= 0xC2 && s[0] <= 0xDF)
        length = 2;
    else if (s[0] >= 0xE0 && s[0] <= 0xEF)
        length = 3;
    else if (s[0] >= 0xF0 && s[0] <= 0xF4)
        length = 4;
    for (int i = 1; i < length; ++i)
        if ((s[i] & 0xC0) != 0x80)
            length = 1;
    // Overlong forms and code points past U+10FFFF are no characters.
    if ((s[0] == 0xE0 && s[1] < 0xA0) || (s[0] == 0xF0 && s[1] < 0x90) || (s[0] == 0xF4 && s[1] >= 0x90))
        length = 1;
    code = length == 1 ? s[0] : static_cast<char32_t>(s[0] & (0x7F >> length));
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (s[i] & 0x3F);
    return length;
}

// The ASCII form of a full-width character (U+FF01 to U+FF5E); 0 for every
// other character beyond ASCII.
char AsciiForm(char32_t code)
{
    if (code >= 0xFF01 && code <= 0xFF5E)
        return static_cast<char>(code - 0xFEE0);
    return code < 0x80 ? static_cast<char>(code) : '\0';
}

constexpr char32_t kByteOrderMark = 0xFEFF;

}   // namespace

int TypedCharacterBytes(const char* s)
{
    char32_t code = 0;
    return DecodeCharacter(reinterpret_cast<const unsigned char*>(s), code);
}

FoldedText FoldTypedText(const char* text, char* out, int capacity, int* characterOf)
{
    const auto* typed = reinterpret_cast<const unsigned char*>(text ? text : "");
    FoldedText folded;
    int length = 0;
    int character = 0;
    int i = 0;
    for (; typed[i] != 0; ++character) {
        if (character == kMaxEquationCharacters || length + 1 >= capacity) {
            out[0] = '\0';
            return FoldedText{};
        }
        // ASCII, most of what is typed, stands for itself.
        if (typed[i] < 0x80) {
            characterOf[length] = character;
            out[length++] = static_cast<char>(typed[i++]);
            continue;
        }
        char32_t code = 0;
        const int bytes = DecodeCharacter(typed + i, code);
        const char ascii = AsciiForm(code);
        const bool dropped = i == 0 && code == kByteOrderMark;
        const int outBytes = dropped ? 0 : ascii != '\0' ? 1 : bytes;
        if (length + outBytes >= capacity) {
            out[0] = '\0';
            return FoldedText{};
        }
        folded.beyondAscii = folded.beyondAscii || (ascii == '\0' && !dropped);
        // Other characters are kept as typed.
        for (int b = 0; b < outBytes; ++b) {
            characterOf[length] = character;
            out[length++] = ascii != '\0' ? ascii : static_cast<char>(typed[i + b]);
        }
        i += bytes;
    }
    characterOf[length] = character;
    out[length] = '\0';
    folded.length = length;
    folded.typedBytes = i;
    return folded;
}

}   // namespace korvel
