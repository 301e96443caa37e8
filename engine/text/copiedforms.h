#pragma once

// Characters that equations bring when they are copied from web pages, word
// processors and PDF files rather than typed: blanks, real subscripts and
// superscripts, dashes for minus signs, and annotations in brackets such as
// "(浓)". Inline, since the reader asks byte by byte.
namespace korvel {

inline unsigned char ByteAt(const char* s, int i) { return static_cast<unsigned char>(s[i]); }

// The bytes of a blank at s (space, tab, the ideographic space U+3000), 0 for none.
inline int BlankLength(const char* s)
{
    if (*s == ' ' || *s == '\t')
        return 1;
    return s[0] == '\xE3' && s[1] == '\x80' && s[2] == '\x80' ? 3 : 0;
}

// A subscript digit U+2080 to U+2089 at s: its 3 bytes and the digit, 0 for none.
inline int SubscriptAt(const char* s, char& digit)
{
    if (ByteAt(s, 0) != 0xE2 || ByteAt(s, 1) != 0x82 || ByteAt(s, 2) < 0x80 || ByteAt(s, 2) > 0x89)
        return 0;
    digit = static_cast<char>('0' + (ByteAt(s, 2) - 0x80));
    return 3;
}

// A superscript digit, plus or minus at s ("¹²³" from Latin-1, the rest from
// U+2070): its bytes and the ASCII character, 0 for none.
inline int SuperscriptAt(const char* s, char& c)
{
    if (s[0] == '\xC2' && (s[1] == '\xB2' || s[1] == '\xB3' || s[1] == '\xB9')) {
        c = s[1] == '\xB9' ? '1' : static_cast<char>('2' + (s[1] - '\xB2'));
        return 2;
    }
    if (s[0] != '\xE2' || s[1] != '\x81')
        return 0;
    const unsigned char last = ByteAt(s, 2);
    if (last == 0xB0 || (last >= 0xB4 && last <= 0xB9)) {
        c = static_cast<char>('0' + (last - 0xB0));
        return 3;
    }
    if (last == 0xBA || last == 0xBB) {
        c = last == 0xBA ? '+' : '-';
        return 3;
    }
    return 0;
}

// A dash that pages print for a minus sign at s: "–" U+2013, "—" U+2014,
// "―" U+2015, "−" U+2212 (the full-width "－" is folded with the other
// full-width forms). Its bytes, 0 for none.
inline int DashLength(const char* s)
{
    if (ByteAt(s, 0) == 0xE2 && ByteAt(s, 1) == 0x80 && ByteAt(s, 2) >= 0x93 && ByteAt(s, 2) <= 0x95)
        return 3;
    return s[0] == '\xE2' && s[1] == '\x88' && s[2] == '\x92' ? 3 : 0;
}

// A CJK ideograph (U+3400 to U+9FFF) at s.
inline bool IsIdeographAt(const char* s)
{
    const unsigned char lead = ByteAt(s, 0);
    const unsigned char next = ByteAt(s, 1);
    return (lead == 0xE3 && next >= 0x90) || (lead >= 0xE4 && lead <= 0xE9);
}

// An annotation at s: a bracket that holds Chinese text and no letter, no
// bracket and no sign of the equation, as in "(浓)", "(过量)", "(石墨)". Its
// bytes, the brackets included, or 0.
inline int AnnotationLength(const char* s)
{
    if (*s != '(')
        return 0;
    bool chinese = false;
    int n = 1;
    for (; s[n] != ')'; ++n) {
        const char c = s[n];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c == '\0' || c == '(' || c == '+' || c == '=' || c == '^' || c == '{' || c == '}' || letter)
            return 0;
        chinese = chinese || IsIdeographAt(s + n);
    }
    return chinese ? n + 1 : 0;
}

}   // namespace korvel
