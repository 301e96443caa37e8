#include "chemequation.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "coefficientsearch.h"
#include "divisors.h"
#include "exactbalance.h"

using namespace korvel;

namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsCapital(c) || IsSmall(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperator(char c) { return c == '+' || c == '='; }
bool IsBracket(char c) { return c == '(' || c == ')'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsChargeMarker(char c) { return c == '^' || c == '{'; }

// The bytes of a hydrate dot at s ("·", "•", "*" or "."), 0 for none.
int DotLength(const char* s)
{
    if (*s == '*' || *s == '.')
        return 1;
    if (s[0] == '\xC2' && s[1] == '\xB7')
        return 2;
    if (s[0] == '\xE2' && s[1] == '\x80' && s[2] == '\xA2')
        return 3;
    return 0;
}

// A "+" or "-" that is the sign of a charge: after "^" or "{" and an
// optional count. Such a "+" separates nothing.
bool IsChargeSign(const char* begin, const char* at)
{
    if (*at != '+' && *at != '-')
        return false;
    const char* p = at;
    while (p > begin && IsDigit(p[-1]))
        --p;
    return p > begin && IsChargeMarker(p[-1]);
}

// "=" or a "+" that separates terms.
bool IsSeparator(const char* begin, const char* at)
{
    return *at == '=' || (*at == '+' && !IsChargeSign(begin, at));
}

// The first separator `separator` in [begin, end), or end.
const char* FindSeparator(const char* begin, const char* end, char separator)
{
    for (const char* p = begin; p < end; ++p)
        if (*p == separator && IsSeparator(begin, p))
            return p;
    return end;
}

// The end of the term that goes on at `at`: its next separator or the end.
const char* TermEnd(const char* begin, const char* at)
{
    while (*at != '\0' && !IsSeparator(begin, at))
        ++at;
    return at;
}

// Characters (code points) in [begin, end).
int CharacterCount(const char* begin, const char* end)
{
    return static_cast<int>(std::count_if(begin, end, [](char c) { return !IsContinuation(c); }));
}

// The electron: a term "e" that carries a charge.
bool IsElectronAt(const char* begin, const char* at)
{
    return *at == 'e' && (at == begin || IsSeparator(begin, at - 1)) && IsChargeMarker(at[1]);
}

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

// The ASCII form of a full-width character (U+FF01 to U+FF5E) and of "→";
// 0 for every other character.
char AsciiForm(char32_t code)
{
    if (code >= 0xFF01 && code <= 0xFF5E)
        return static_cast<char>(code - 0xFEE0);
    if (code == 0x2192)
        return '=';
    return code < 0x80 ? static_cast<char>(code) : '\0';
}

// Reads the run of digits at text[pos] by value, not by length: the value
// saturates just above kMaxCount so that any run compares correctly.
int ReadNumber(const char* text, int& pos)
{
    int value = 0;
    while (IsDigit(text[pos])) {
        value = std::min(value * 10 + (text[pos] - '0'), kMaxCount + 1);
        ++pos;
    }
    return value;
}

// The initial values of the element tables' entries.
constexpr AtomEntry kFreeAtom = {{}, -1, 0};
constexpr AtomEntry kFreeEntry = {{}, 0, 0};

// Symbols are written zero-padded to their four bytes, so that comparing
// all four compares them byte by byte up to the terminator.
bool SameSymbol(const char* a, const char* b)
{
    return std::memcmp(a, b, sizeof AtomEntry::symbol) == 0;
}

// Appends to a zero-terminated buffer; -1 when it would not fit.
int Append(char* buffer, int capacity, int& length, const char* text, int count)
{
    if (length + count >= capacity)
        return -1;
    std::memcpy(buffer + length, text, static_cast<size_t>(count));
    length += count;
    buffer[length] = '\0';
    return 0;
}

// The terms between separators of one side that hold at least one character.
int CountPieces(const char* begin, const char* end, char separator)
{
    int pieces = 0;
    for (const char* start = begin; start <= end;) {
        const char* stop = FindSeparator(start, end, separator);
        if (stop > start)
            ++pieces;
        start = stop + 1;
    }
    return pieces;
}

}  // namespace

CChemEquation::CChemEquation()
    : m_delim{'=', '+'}, m_error(0)
{
    // A workspace is built for every equation, and filling all its tables
    // costs as much as balancing a short one. Readers stop at a table's first
    // free entry, so only that entry needs its initial value; the writers
    // extend the initialised part one entry ahead of themselves (Reach).
    for (int t = 0; t < kMaxTerms; ++t) {
        m_atom[t][0] = kFreeAtom;
        m_atomSum[t][0] = kFreeEntry;
        m_atomReady[t] = 1;
        m_sumReady[t] = 1;
    }
    m_element[0] = kFreeEntry;
    m_equation[0] = '\0';
    m_result[0] = '\0';
    m_termCount = 0;
    m_elementCount = 0;
}

// Gives entries up to k + 1 of a table their initial value before entry k is
// written, so that the entry after the last one written always reads free.
void CChemEquation::Reach(AtomEntry* table, int size, std::int8_t& ready, int k, const AtomEntry& free)
{
    while (ready <= k + 1 && ready < size)
        table[ready++] = free;
}

int CChemEquation::SetEquation(const char* text)
{
    const auto* typed = reinterpret_cast<const unsigned char*>(text ? text : "");
    int length = 0;
    int character = 0;
    m_overlong = false;
    for (int i = 0; typed[i] != 0;) {
        char32_t code = 0;
        const int bytes = DecodeCharacter(typed + i, code);
        char ascii = AsciiForm(code);
        int characters = 1;
        int next = i + bytes;
        if (ascii == '-') {
            char32_t following = 0;
            const int followingBytes = typed[next] != 0 ? DecodeCharacter(typed + next, following) : 0;
            if (followingBytes > 0 && AsciiForm(following) == '>') {
                ascii = '=';
                characters = 2;
                next += followingBytes;
            }
        }
        // Other characters are kept as typed: the checks judge them.
        const int outBytes = ascii != '\0' ? 1 : bytes;
        if (length + outBytes >= kEquationSize) {
            m_overlong = true;
            break;
        }
        for (int b = 0; b < outBytes; ++b) {
            m_typedAt[length] = character;
            m_equation[length++] = ascii != '\0' ? ascii : static_cast<char>(typed[i + b]);
        }
        character += characters;
        i = next;
    }
    m_typedAt[length] = character;
    m_equation[m_overlong ? 0 : length] = '\0';
    return 0;
}

int CChemEquation::Refuse(int code)
{
    m_error = code;
    return code;
}

// Records the place a failing step found: bytes [begin, end) of m_equation as
// it stands, or, with `typedBytes`, of the text as set before expansion.
void CChemEquation::Mark(int begin, int end, bool typedBytes)
{
    m_markBegin = begin;
    m_markEnd = std::max(end, begin + 1);
    m_markTyped = typedBytes;
}

// Turns the mark into characters of the typed text.
void CChemEquation::LocateError()
{
    if (m_error == 0 || m_markBegin < 0)
        return;
    int begin = m_markBegin;
    int end = m_markEnd;
    if (m_expanded && !m_markTyped) {
        begin = m_origin[begin];
        end = m_origin[end - 1] + 1;
    }
    m_errorAt = m_typedAt[begin] + 1;
    m_errorLength = std::max(m_typedAt[end] - m_typedAt[begin], 1);
}

void CChemEquation::Balance()
{
    if (m_overlong) {
        Refuse(kErrTooLong);
        return;
    }
    RunPipeline();
    LocateError();
}

void CChemEquation::RunPipeline()
{
    if (CheckInput(1) != 0)
        return;
    if (CheckSideLengths(m_equation) != 0) {
        Refuse(kErrTooLong);
        return;
    }
    m_termCount = SplitTerms(m_equation, 0, 1);
    std::copy(std::begin(m_pieceAt), std::end(m_pieceAt), std::begin(m_typedTermAt));
    if (m_termCount > kMaxTerms) {
        const int at = m_typedTermAt[kMaxTerms];
        Mark(at, static_cast<int>(TermEnd(m_equation, m_equation + at) - m_equation));
        Refuse(kErrTooManyTerms);
        return;
    }
    if (CheckInput(2) != 0)
        return;
    for (int t = 0; t < m_termCount; ++t)
        std::memcpy(m_termText[t], m_term[t], std::strlen(m_term[t]) + 1);

    if (const int code = ExpandBrackets(m_equation, kEquationSize); code != 0) {
        Refuse(code);
        return;
    }
    if (CheckSideLengths(m_equation) != 0) {
        Refuse(kErrTooLong);
        return;
    }
    m_termCount = SplitTerms(m_equation, 0, 1);
    if (const int code = ParseAtoms(0, m_termCount); code != 0) {
        Refuse(code);
        return;
    }
    if (CheckInput(3) != 0)
        return;
    SumAtoms(m_termCount);
    m_elementCount = BuildMatrix(m_termCount);
    if (CheckInput(4) != 0)
        return;
    SearchCoefficients(m_termCount, m_elementCount);
}

// ---- Input checks -------------------------------------------------------

std::string CChemEquation::GetErrorText(int code)
{
    static const char* const kMessages[] = {
        "",
        "方程式不能为空",
        "方程式中存在有非法字符",
        "化学元素输入格式错误.例如,大小写错误",
        "该式不是化学方程式",
        "该化学方程式的某些项已经有系数,请去除",
        "格式错误,输入了多个等于号",
        "括号不匹配",
        "方程式一边出现了另一边没有的元素",
        "原子个数不得为零",
        "该式是一个错误的化学方程式，故不可能配平，请检查",
        "方程式太长,每边最多49个字符",
        "方程式的项太多,最多20项",
        "原子个数或括号倍数太大,最多9999",
        "括号内不能为空",
        "电荷格式错误,电荷写在项末,如Fe^3+",
        "结晶水格式错误,如CuSO4·5H2O",
    };
    std::string err;
    if (code >= 1 && code <= kLastErrorCode)
        err = kMessages[code];
    return err;
}

int CChemEquation::CheckInput(int stage)
{
    int code = 0;
    switch (stage) {
    case 1: code = CheckCharacters(); break;
    case 2: code = CheckBrackets(); break;
    case 3: code = CheckElements(); break;
    case 4: code = CheckBalanceable(); break;
    default: break;
    }
    return code != 0 ? Refuse(code) : 0;
}

int CChemEquation::CheckCharacters()
{
    const char* text = m_equation;
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0)
        return kErrEmpty;
    auto at = [this](int begin, int end, int code) {
        Mark(begin, end);
        return code;
    };
    for (int i = 0; i < length;) {
        const char c = text[i];
        if (const int dot = DotLength(text + i); dot > 0) {
            i += dot;
            continue;
        }
        const bool known = IsLetter(c) || IsDigit(c) || IsOperator(c) || IsBracket(c) || IsChargeMarker(c) || c == '}';
        if (!known && !IsChargeSign(text, text + i)) {
            int end = i + 1;
            while (IsContinuation(text[end]))
                ++end;
            return at(i, end, kErrIllegalChar);
        }
        ++i;
    }
    for (int i = 0; i < length; ++i) {
        if (IsSmall(text[i]) && (i == 0 || !IsCapital(text[i - 1]) || IsSmall(text[i + 1]))
            && !IsElectronAt(text, text + i))
            return at(i, i + 1, kErrLetterCase);
    }
    // No place for code 4: the equation is unfinished rather than wrong
    // somewhere, and typing goes on where it stopped.
    if (std::strchr(text, '=') == nullptr || IsOperator(text[0]) || IsSeparator(text, text + length - 1))
        return kErrNotEquation;
    auto digitRun = [text](int i) {
        while (IsDigit(text[i]))
            ++i;
        return i;
    };
    for (int i = 0; i < length; ++i) {
        if (IsSeparator(text, text + i) && IsDigit(text[i + 1]))
            return at(i + 1, digitRun(i + 1), kErrCoefficient);
    }
    if (IsDigit(text[0]))
        return at(0, digitRun(0), kErrCoefficient);
    if (const char* second = std::strchr(text, '='); std::strchr(second + 1, '=') != nullptr) {
        const int i = static_cast<int>(std::strchr(second + 1, '=') - text);
        return at(i, i + 1, kErrManyEquals);
    }
    return 0;
}

int CChemEquation::CheckBrackets()
{
    auto at = [this](int t, const char* begin, const char* end, int code) {
        Mark(m_pieceAt[t] + static_cast<int>(begin - m_term[t]), m_pieceAt[t] + static_cast<int>(end - m_term[t]));
        return code;
    };
    for (int t = 0; t < m_termCount; ++t) {
        const char* opens[kTermTextSize];
        int depth = 0;
        for (const char* c = m_term[t]; *c != '\0'; ++c) {
            if (*c == '(') {
                opens[depth++] = c;
            } else if (*c == ')') {
                if (depth == 0)
                    return at(t, c, c + 1, kErrBrackets);
                --depth;
            }
        }
        if (depth != 0)
            return at(t, opens[0], opens[0] + 1, kErrBrackets);
    }
    for (int t = 0; t < m_termCount; ++t) {
        if (const char* empty = std::strstr(m_term[t], "()"); empty != nullptr)
            return at(t, empty, empty + 2, kErrEmptyBrackets);
    }
    // A digit that opens a group would be a coefficient inside the term.
    for (int t = 0; t < m_termCount; ++t) {
        for (const char* c = m_term[t]; *c != '\0'; ++c)
            if (*c == '(' && IsDigit(c[1])) {
                const char* end = c + 1;
                while (IsDigit(*end))
                    ++end;
                return at(t, c + 1, end, kErrCoefficient);
            }
    }
    return 0;
}

int CChemEquation::CheckElements()
{
    const int reactants = CountReactants(m_equation);
    auto foundIn = [this](const AtomEntry& atom, int first, int end) {
        for (int t = first; t < end; ++t)
            for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k)
                if (SameSymbol(m_atom[t][k].symbol, atom.symbol))
                    return true;
        return false;
    };
    bool oneSided = false;
    for (int t = 0; t < m_termCount; ++t) {
        const bool reactant = t < reactants;
        for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k) {
            const bool found = reactant ? foundIn(m_atom[t][k], reactants, m_termCount)
                                        : foundIn(m_atom[t][k], 0, reactants);
            oneSided = oneSided || !found;
        }
    }
    if (oneSided)
        return kErrOneSided;
    for (int t = 0; t < m_termCount; ++t)
        for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k)
            if (m_atom[t][k].count == 0) {
                // The zero is the k-th count of the term as it reads now.
                const char* term = m_term[t];
                int pos = 0;
                for (int seen = -1; term[pos] != '\0'; ++pos) {
                    if (!IsSmall(term[pos]) && !IsDigit(term[pos]))
                        ++seen;
                    if (seen == k && IsDigit(term[pos]))
                        break;
                }
                int end = pos;
                while (IsDigit(term[end]))
                    ++end;
                Mark(m_pieceAt[t] + pos, m_pieceAt[t] + end);
                return kErrZeroCount;
            }
    return 0;
}

// Code 10 exactly when no vector of positive whole numbers balances the equation.
int CChemEquation::CheckBalanceable()
{
    CExactBalance exact(m_matrix, CountReactants(m_equation), m_termCount, m_elementCount);
    if (!exact.Solve())
        return kErrUnbalanceable;
    // A unique balance tells the search where its hits can lie.
    if (exact.Freedom() == 1) {
        m_unique = UniqueBalance::Fits;
        for (int t = 0; t < m_termCount; ++t) {
            if (!exact.Coefficient(t, m_uniqueBalance[t])) {
                m_unique = UniqueBalance::TooLarge;
                break;
            }
        }
    }
    return 0;
}

// Code 11 for a side over 49 characters; the mark is the term that holds the
// 50th character, as typed.
int CChemEquation::CheckSideLengths(const char* text)
{
    const char* equals = std::strchr(text, '=');
    const char* end = text + std::strlen(text);
    const char* sides[2][2] = {{text, equals ? equals : end}, {equals ? equals + 1 : end, end}};
    for (const auto& side : sides) {
        if (CharacterCount(side[0], side[1]) <= kMaxSideLength)
            continue;
        const char* over = side[0];
        for (int characters = 0; characters < kMaxSideLength || IsContinuation(*over); ++over)
            characters += IsContinuation(*over) ? 0 : 1;
        int at = static_cast<int>(over - text);
        if (text == m_equation && m_expanded) {
            // The typed term of the first split that this byte came from.
            const int origin = m_origin[at];
            int t = 0;
            while (t + 1 < m_termCount && m_typedTermAt[t + 1] <= origin)
                ++t;
            Mark(m_typedTermAt[t], m_typedTermAt[t] + static_cast<int>(std::strlen(m_termText[t])), true);
            return -1;
        }
        while (at > 0 && !IsSeparator(text, text + at - 1))
            --at;
        Mark(at, static_cast<int>(TermEnd(text, text + at) - text));
        return -1;
    }
    return 0;
}

int CChemEquation::CountReactants(const char* text)
{
    const char* equals = std::strchr(text, '=');
    if (equals == nullptr)
        return -1;
    return CountPieces(text, equals, '+');
}

// ---- Term splitting -----------------------------------------------------

int CChemEquation::SplitTerms(const char* text, int level, int lastLevel)
{
    if (level == 0) {
        m_splitRow = 0;
        m_splitText = text;
    }
    if (SplitPiece(text, static_cast<int>(std::strlen(text)), level, lastLevel) != 0)
        return -1;
    return m_splitRow;
}

// Splits text[0, length) at the separator of `level`; a piece that still holds
// a deeper separator is split again at the next level, every other non-empty
// piece is stored as a term. Terms past the last row are counted, not stored.
// The sign of a charge separates nothing.
int CChemEquation::SplitPiece(const char* text, int length, int level, int lastLevel)
{
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && (text[i] != m_delim[level] || !IsSeparator(text, text + i)))
            continue;
        const int pieceLength = i - start;
        const char* piece = text + start;
        start = i + 1;
        if (pieceLength == 0)
            continue;
        bool deeper = false;
        for (int d = level + 1; d <= lastLevel && !deeper; ++d)
            deeper = FindSeparator(piece, piece + pieceLength, m_delim[d]) != piece + pieceLength;
        if (deeper) {
            if (SplitPiece(piece, pieceLength, level + 1, lastLevel) != 0)
                return -1;
            continue;
        }
        if (CharacterCount(piece, piece + pieceLength) >= kTermSize || pieceLength >= kTermTextSize)
            return -1;
        if (m_splitRow <= kMaxTerms && m_splitText != nullptr)
            m_pieceAt[m_splitRow] = static_cast<int>(piece - m_splitText);
        if (m_splitRow < kMaxTerms) {
            std::memcpy(m_term[m_splitRow], piece, static_cast<size_t>(pieceLength));
            m_term[m_splitRow][pieceLength] = '\0';
        }
        ++m_splitRow;
    }
    return 0;
}

// ---- Bracket expansion --------------------------------------------------

int CChemEquation::InsertText(char* text, int capacity, int position, const char* insert)
{
    const int length = static_cast<int>(std::strlen(text));
    const int count = static_cast<int>(std::strlen(insert));
    const int at = position - 1;
    if (at < 0 || at > length || length + count >= capacity)
        return -1;
    std::memmove(text + at + count, text + at, static_cast<size_t>(length - at + 1));
    std::memcpy(text + at, insert, static_cast<size_t>(count));
    return 0;
}

void CChemEquation::DeleteText(char* text, int position, int count)
{
    const int length = static_cast<int>(std::strlen(text));
    if (position < 0 || count <= 0 || position >= length)
        return;
    count = std::min(count, length - position);
    std::memmove(text + position, text + position + count, static_cast<size_t>(length - position - count + 1));
}

// Deletes from the text and, for m_equation, from the map of origins.
void CChemEquation::Cut(char* text, int position, int count)
{
    const int length = static_cast<int>(std::strlen(text));
    DeleteText(text, position, count);
    if (text != m_equation || position < 0 || count <= 0 || position >= length)
        return;
    count = std::min(count, length - position);
    std::memmove(m_origin + position, m_origin + position + count, static_cast<size_t>(length - position - count) * sizeof(int));
}

// Inserts like InsertText; for m_equation each inserted byte takes its origin
// from `origins`. -1 when there is no room.
int CChemEquation::Paste(char* text, int capacity, int position, const char* insert, const int* origins)
{
    const int length = static_cast<int>(std::strlen(text));
    const int count = static_cast<int>(std::strlen(insert));
    if (InsertText(text, capacity, position, insert) != 0)
        return -1;
    if (text == m_equation) {
        const int at = position - 1;
        std::memmove(m_origin + at + count, m_origin + at, static_cast<size_t>(length - at) * sizeof(int));
        std::memcpy(m_origin + at, origins, static_cast<size_t>(count) * sizeof(int));
    }
    return 0;
}

// Groups are multiplied out from the innermost outward, so that a multiplier
// after a closing bracket applies to everything its group holds. A hydrate
// part becomes a group first: "CuSO4·5H2O" reads as "CuSO4(H2O)5".
int CChemEquation::ExpandBrackets(char* text, int capacity)
{
    if (text == m_equation) {
        // Only bytes of the text are ever looked up.
        const int length = static_cast<int>(std::strlen(text));
        for (int i = 0; i <= length; ++i)
            m_origin[i] = i;
        m_expanded = true;
    }
    int opens[kEquationSize];
    int depth = 0;
    for (int i = 0; text[i] != '\0';) {
        if (const int dot = DotLength(text + i); dot > 0) {
            if (depth > 0) {
                Mark(i, i + dot);
                return kErrHydrate;
            }
            if (const int code = HydratePart(text, capacity, i); code != 0)
                return code;
            continue;
        }
        // A charge belongs to the whole term, never to a group.
        if (depth > 0 && (IsChargeMarker(text[i]) || text[i] == '}')) {
            Mark(i, i + 1);
            return kErrCharge;
        }
        if (text[i] == '(') {
            if (depth < kEquationSize)
                opens[depth++] = i;
            ++i;
        } else if (text[i] == ')') {
            if (depth == 0) {
                Cut(text, i, 1);
                continue;
            }
            const int open = opens[--depth];
            int close = i;
            if (const int code = MultiplyGroup(text, capacity, open, close); code != 0)
                return code;
            Cut(text, close, 1);
            Cut(text, open, 1);
            i = close - 1;
        } else {
            ++i;
        }
    }
    while (depth > 0)
        Cut(text, opens[--depth], 1);
    return 0;
}

// Turns the hydrate part after the dot at text[dot] into a group with the
// dot's number as its multiplier, or drops a dot without a number. The part
// runs to the next dot, the term's charge or the term's end.
int CChemEquation::HydratePart(char* text, int capacity, int dot)
{
    const int dotLength = DotLength(text + dot);
    if (dot == 0 || IsSeparator(text, text + dot - 1)) {
        Mark(dot, dot + dotLength);
        return kErrHydrate;
    }
    int first = dot + dotLength;
    const int factor = ReadNumber(text, first);
    int end = first;
    for (int depth = 0; text[end] != '\0'; ++end) {
        const int nextDot = DotLength(text + end);
        if (depth == 0 && (nextDot > 0 || IsChargeMarker(text[end]) || text[end] == '}' || IsSeparator(text, text + end)))
            break;
        if (nextDot > 0) {
            Mark(end, end + nextDot);
            return kErrHydrate;
        }
        depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
    }
    if (end == first) {
        Mark(dot, first);
        return kErrHydrate;
    }
    const int numberStart = dot + dotLength;
    if (first == numberStart) {
        Cut(text, dot, dotLength);
        return 0;
    }
    if (factor > kMaxCount) {
        Mark(numberStart, first);
        return kErrNumberTooLarge;
    }
    const bool tracked = text == m_equation;
    char close[kEquationSize];
    int origins[kEquationSize];
    const int numberLength = first - numberStart;
    close[0] = ')';
    origins[0] = tracked ? m_origin[dot] : 0;
    for (int k = 0; k < numberLength; ++k) {
        close[k + 1] = text[numberStart + k];
        origins[k + 1] = tracked ? m_origin[numberStart + k] : 0;
    }
    close[numberLength + 1] = '\0';
    Cut(text, dot, first - dot);
    const int partEnd = end - (first - dot);
    if (Paste(text, capacity, partEnd + 1, close, origins) != 0 || Paste(text, capacity, dot + 1, "(", origins) != 0)
        return kErrTooLong;
    return 0;
}

// Applies the multiplier after the group text[open..close] to the group's
// counts: a count becomes its product, a symbol without a count receives the
// multiplier as typed. `close` follows the ")" as the text changes.
int CChemEquation::MultiplyGroup(char* text, int capacity, int open, int& close)
{
    int end = close + 1;
    if (!IsDigit(text[end]))
        return 0;
    const int factor = ReadNumber(text, end);
    if (factor > kMaxCount) {
        Mark(close + 1, end);
        return kErrNumberTooLarge;
    }
    const bool tracked = text == m_equation;
    char numstr[kEquationSize];
    int numberOrigins[kEquationSize];
    const int factorLength = end - (close + 1);
    for (int k = 0; k < factorLength; ++k) {
        numstr[k] = text[close + 1 + k];
        numberOrigins[k] = tracked ? m_origin[close + 1 + k] : 0;
    }
    numstr[factorLength] = '\0';
    Cut(text, close + 1, factorLength);

    for (int p = open + 1; p <= close;) {
        const char c = text[p];
        if (IsSmall(c)) {
            ++p;
        } else if (IsDigit(c)) {
            int stop = p;
            const int count = ReadNumber(text, stop);
            if (count > kMaxCount) {
                Mark(p, stop);
                return kErrNumberTooLarge;
            }
            if (count * factor > kMaxCount) {
                // The multiplier is gone from the text; point at it as typed.
                Mark(numberOrigins[0], numberOrigins[factorLength - 1] + 1, true);
                return kErrNumberTooLarge;
            }
            char calstr[8];
            const auto written = std::to_chars(calstr, calstr + sizeof calstr - 1, count * factor);
            *written.ptr = '\0';
            const int runLength = stop - p;
            const int productLength = static_cast<int>(written.ptr - calstr);
            // Each digit of the product stands for the count it replaces,
            // or for the multiplier where that made it 0.
            const int* from = factor == 0 ? numberOrigins : nullptr;
            const int fromLength = factor == 0 ? factorLength : runLength;
            int origins[8];
            for (int k = 0; k < productLength; ++k) {
                const int source = k == productLength - 1 ? fromLength - 1 : std::min(k, fromLength - 1);
                origins[k] = from != nullptr ? from[source] : tracked ? m_origin[p + source] : 0;
            }
            Cut(text, p, runLength);
            if (Paste(text, capacity, p + 1, calstr, origins) != 0)
                return kErrTooLong;
            close += productLength - runLength;
            p += productLength;
        } else {
            if (IsLetter(text[p - 1])) {
                if (Paste(text, capacity, p + 1, numstr, numberOrigins) != 0)
                    return kErrTooLong;
                close += factorLength;
                p += factorLength;
            }
            ++p;
        }
    }
    return 0;
}

// ---- Atom reading -------------------------------------------------------

int CChemEquation::ParseAtoms(int first, int end)
{
    for (int t = first; t < end && t < kMaxTerms; ++t) {
        const char* term = m_term[t];
        m_charge[t] = 0;
        int pos = 0;
        if (IsElectronAt(term, term)) {
            pos = 1;
            if (const int code = ReadCharge(t, pos); code != 0)
                return code;
            if (m_charge[t] != -1) {
                Mark(m_pieceAt[t] + 1, m_pieceAt[t] + pos);
                return kErrCharge;
            }
            continue;
        }
        for (int k = 0; term[pos] != '\0' && k < kTermSize - 1;) {
            if (IsChargeMarker(term[pos])) {
                if (k == 0) {
                    // A charge with no atoms before it; only the electron is that.
                    Mark(m_pieceAt[t] + pos, m_pieceAt[t] + static_cast<int>(std::strlen(term)));
                    return kErrCharge;
                }
                if (const int code = ReadCharge(t, pos); code != 0)
                    return code;
                continue;
            }
            if (!IsLetter(term[pos]) && !IsDigit(term[pos])) {
                Mark(m_pieceAt[t] + pos, m_pieceAt[t] + pos + 1);
                return kErrCharge;
            }
            Reach(m_atom[t], kTermSize, m_atomReady[t], k, kFreeAtom);
            AtomEntry& entry = m_atom[t][k++];
            int length = 0;
            std::memset(entry.symbol, 0, sizeof entry.symbol);
            if (IsLetter(term[pos])) {
                entry.symbol[length++] = term[pos++];
                while (IsSmall(term[pos]) && length < 3)
                    entry.symbol[length++] = term[pos++];
            }
            int count = 1;
            const int digits = pos;
            if (IsDigit(term[pos]))
                count = ReadNumber(term, pos);
            if (count > kMaxCount) {
                Mark(m_pieceAt[t] + digits, m_pieceAt[t] + pos);
                return kErrNumberTooLarge;
            }
            entry.count = count;
            entry.occupied = 1;
        }
    }
    return 0;
}

// Reads the charge at m_term[t][pos], "^" [count] sign or "{" [count] sign
// "}", which must end the term, into m_charge[t]; pos moves past it.
int CChemEquation::ReadCharge(int t, int& pos)
{
    const char* term = m_term[t];
    const int start = pos;
    const int termEnd = static_cast<int>(std::strlen(term));
    auto refuse = [this, t](int begin, int end, int code) {
        Mark(m_pieceAt[t] + begin, m_pieceAt[t] + end);
        return code;
    };
    if (m_charge[t] != 0)
        return refuse(start, termEnd, kErrCharge);
    const char marker = term[pos++];
    const int digits = pos;
    const int value = IsDigit(term[pos]) ? ReadNumber(term, pos) : 1;
    const bool hasSign = term[pos] == '+' || term[pos] == '-';
    const int sign = term[pos] == '-' ? -1 : 1;
    if (hasSign)
        ++pos;
    const bool closed = marker != '{' || term[pos] == '}';
    if (!hasSign || !closed || value == 0)
        return refuse(start, termEnd, kErrCharge);
    if (marker == '{')
        ++pos;
    if (value > kMaxCount)
        return refuse(digits, pos - 1 - (marker == '{' ? 1 : 0), kErrNumberTooLarge);
    if (term[pos] != '\0')
        return refuse(pos, termEnd, kErrCharge);
    m_charge[t] = sign * value;
    return 0;
}

void CChemEquation::SumAtoms(int termCount)
{
    for (int t = 0; t < termCount; ++t) {
        for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k) {
            const AtomEntry& atom = m_atom[t][k];
            int s = 0;
            while (s < kTermSize && m_atomSum[t][s].occupied == 1 && !SameSymbol(m_atomSum[t][s].symbol, atom.symbol))
                ++s;
            if (s == kTermSize)
                continue;
            AtomEntry& sum = m_atomSum[t][s];
            if (sum.occupied != 1)
                Reach(m_atomSum[t], kTermSize, m_sumReady[t], s, kFreeEntry);
            if (sum.occupied == 1) {
                sum.count += atom.count;
            } else {
                std::memcpy(sum.symbol, atom.symbol, sizeof sum.symbol);
                sum.count = atom.count;
                sum.occupied = 1;
            }
        }
    }
}

// ---- Element matrix -----------------------------------------------------

int CChemEquation::BuildMatrix(int termCount)
{
    int elements = 0;
    for (int t = 0; t < termCount; ++t) {
        for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k) {
            int e = 0;
            while (e < elements && !SameSymbol(m_element[e].symbol, m_atom[t][k].symbol))
                ++e;
            if (e < elements || elements == kMaxElements)
                continue;
            Reach(m_element, kMaxElements, m_elementReady, e, kFreeEntry);
            std::memcpy(m_element[e].symbol, m_atom[t][k].symbol, sizeof m_element[e].symbol);
            m_element[e].occupied = 1;
            ++elements;
        }
    }
    for (int t = 0; t < termCount; ++t)
        std::fill(m_matrix[t], m_matrix[t] + elements, 0);
    for (int t = 0; t < termCount; ++t)
        for (int s = 0; s < kTermSize && m_atomSum[t][s].occupied == 1; ++s)
            for (int e = 0; e < elements; ++e)
                if (SameSymbol(m_element[e].symbol, m_atomSum[t][s].symbol))
                    m_matrix[t][e] = m_atomSum[t][s].count;
    // Charge is conserved like an element: one more column, with signs.
    m_chargeColumn = -1;
    if (elements < kMaxElements && std::any_of(m_charge, m_charge + termCount, [](std::int32_t q) { return q != 0; })) {
        m_chargeColumn = elements;
        for (int t = 0; t < termCount; ++t)
            m_matrix[t][elements] = m_charge[t];
        ++elements;
    }
    return elements;
}

// ---- Coefficient search and result text ----------------------------------

void CChemEquation::SearchCoefficients(int termCount, int elementCount)
{
    m_reactants = CountReactants(m_equation);
    // The coefficients as text: 64-bit ones in `written`, big ones in strings
    // of their own; `digits` points at whichever holds them.
    char written[kMaxTerms][24];
    std::string_view digits[kMaxTerms];
    auto write = [&](int t, std::int64_t value) {
        const auto end = std::to_chars(written[t], written[t] + sizeof written[t], value).ptr;
        digits[t] = std::string_view(written[t], static_cast<std::size_t>(end - written[t]));
    };
    bool found = false;
    // Charged equations go straight to the exact balance: the counting search
    // is made for atom counts, which are never negative.
    if (m_chargeColumn < 0) {
        CCoefficientSearch search(m_matrix, m_reactants, termCount, elementCount);
        if (m_unique != UniqueBalance::Unknown)
            search.SetUniqueBalance(m_unique == UniqueBalance::Fits ? m_uniqueBalance : nullptr);
        const auto outcome = search.Run(kSearchBudget);
        m_stats.candidates = search.Candidates();
        if (outcome == CCoefficientSearch::Outcome::Found) {
            found = true;
            m_stats.sweep = search.Sweep();
            m_stats.subSearch = search.SubSearch();
            m_stats.source = ResultSource::Search;
            // The hit is written in lowest terms.
            std::int64_t divisor = search.Coefficients()[0];
            for (int t = 1; t < termCount; ++t)
                divisor = Gcd(divisor, search.Coefficients()[t]);
            for (int t = 0; t < termCount; ++t)
                write(t, search.Coefficients()[t] / divisor);
        }
    }
    if (found) {
        // The search's hit, in lowest terms, is the answer.
    } else if (m_unique == UniqueBalance::Fits) {
        // The search ran out of sweeps, budget or 64-bit room, or did not
        // run: the exact balance, which stage 4 found to exist, is the answer.
        m_stats.source = ResultSource::Exact;
        for (int t = 0; t < termCount; ++t)
            write(t, m_uniqueBalance[t]);
    } else {
        CExactBalance exact(m_matrix, m_reactants, termCount, elementCount);
        if (!exact.Solve()) {
            Refuse(kErrUnbalanceable);
            return;
        }
        m_stats.source = ResultSource::Exact;
        // Built only here: twenty strings cost more than a short equation's search.
        std::string exactDigits[kMaxTerms];
        for (int t = 0; t < termCount; ++t) {
            exactDigits[t] = exact.CoefficientText(t);
            digits[t] = exactDigits[t];
        }
        if (WriteResult(digits) != 0)
            Refuse(kErrTooLong);
        return;
    }
    if (WriteResult(digits) != 0)
        Refuse(kErrTooLong);
}

int CChemEquation::IsBalanced(int reactants, int termCount, int elementCount, const std::int64_t* coefficients) const
{
    return CCoefficientSearch::IsBalanced(m_matrix, reactants, termCount, elementCount, coefficients);
}

// The terms as typed, each after its coefficient when that is 2 or more.
int CChemEquation::WriteResult(const std::string_view* coefficients)
{
    int length = 0;
    m_result[0] = '\0';
    for (int t = 0; t < m_termCount; ++t) {
        const std::string_view digits = coefficients[t];
        const bool written = digits.size() > 1 || digits[0] > '1';
        if ((t > 0 && Append(m_result, kResultSize, length, t == m_reactants ? "=" : "+", 1) != 0)
            || (written && Append(m_result, kResultSize, length, digits.data(), static_cast<int>(digits.size())) != 0)
            || Append(m_result, kResultSize, length, m_termText[t], static_cast<int>(std::strlen(m_termText[t]))) != 0)
            return -1;
    }
    return 0;
}
