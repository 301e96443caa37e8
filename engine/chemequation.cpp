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
        const char* stop = std::find(start, end, separator);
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
    // Whole-table copies and fills: a workspace is built for every equation,
    // and entry-by-entry loops cost as much as balancing a short one.
    static constexpr AtomEntry kBlank = {{}, -1, 0};
    for (AtomEntry& entry : m_atom[0])
        entry = kBlank;
    for (int t = 1; t < kMaxTerms; ++t)
        std::memcpy(m_atom[t], m_atom[0], sizeof m_atom[0]);
    std::memset(m_atomSum, 0, sizeof m_atomSum);
    std::memset(m_element, 0, sizeof m_element);
    std::memset(m_matrix, 0xFF, sizeof m_matrix);   // every cell -1
    m_equation[0] = '\0';
    m_result[0] = '\0';
    m_termCount = 0;
    m_elementCount = 0;
}

int CChemEquation::SetEquation(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    m_overlong = length >= static_cast<size_t>(kEquationSize);
    if (m_overlong)
        m_equation[0] = '\0';
    else
        std::memcpy(m_equation, text ? text : "", length + 1);
    return 0;
}

int CChemEquation::Refuse(int code)
{
    m_error = code;
    return code;
}

void CChemEquation::Balance()
{
    if (m_overlong) {
        Refuse(kErrTooLong);
        return;
    }
    if (CheckInput(1) != 0)
        return;
    if (CheckSideLengths(m_equation) != 0) {
        Refuse(kErrTooLong);
        return;
    }
    m_termCount = SplitTerms(m_equation, 0, 1);
    if (m_termCount > kMaxTerms) {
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

int CChemEquation::CheckCharacters() const
{
    const char* text = m_equation;
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0)
        return kErrEmpty;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (!IsLetter(c) && !IsDigit(c) && !IsOperator(c) && !IsBracket(c))
            return kErrIllegalChar;
    }
    for (int i = 0; i < length; ++i) {
        if (IsSmall(text[i]) && (i == 0 || !IsCapital(text[i - 1]) || IsSmall(text[i + 1])))
            return kErrLetterCase;
    }
    if (std::strchr(text, '=') == nullptr || IsOperator(text[0]) || IsOperator(text[length - 1]))
        return kErrNotEquation;
    for (int i = 0; i < length; ++i) {
        if (IsOperator(text[i]) && IsDigit(text[i + 1]))
            return kErrCoefficient;
    }
    if (IsDigit(text[0]))
        return kErrCoefficient;
    if (std::count(text, text + length, '=') > 1)
        return kErrManyEquals;
    return 0;
}

int CChemEquation::CheckBrackets() const
{
    for (int t = 0; t < m_termCount; ++t) {
        int depth = 0;
        for (const char* c = m_term[t]; *c != '\0' && depth >= 0; ++c)
            depth += *c == '(' ? 1 : *c == ')' ? -1 : 0;
        if (depth != 0)
            return kErrBrackets;
    }
    for (int t = 0; t < m_termCount; ++t) {
        if (std::strstr(m_term[t], "()") != nullptr)
            return kErrEmptyBrackets;
    }
    // A digit that opens a group would be a coefficient inside the term.
    for (int t = 0; t < m_termCount; ++t) {
        for (const char* c = m_term[t]; *c != '\0'; ++c)
            if (*c == '(' && IsDigit(c[1]))
                return kErrCoefficient;
    }
    return 0;
}

int CChemEquation::CheckElements() const
{
    const int reactants = CountReactants(m_equation);
    auto foundIn = [this](const AtomEntry& atom, int first, int end) {
        for (int t = first; t < end; ++t)
            for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k)
                if (std::strcmp(m_atom[t][k].symbol, atom.symbol) == 0)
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
            if (m_atom[t][k].count == 0)
                return kErrZeroCount;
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
            const mpz_class& c = exact.Coefficients()[static_cast<size_t>(t)];
            if (!c.fits_slong_p()) {
                m_unique = UniqueBalance::TooLarge;
                break;
            }
            m_uniqueBalance[t] = c.get_si();
        }
    }
    return 0;
}

int CChemEquation::CheckSideLengths(const char* text) const
{
    const char* equals = std::strchr(text, '=');
    const size_t left = equals ? static_cast<size_t>(equals - text) : std::strlen(text);
    const size_t right = equals ? std::strlen(equals + 1) : 0;
    return std::max(left, right) > static_cast<size_t>(kMaxSideLength) ? -1 : 0;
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
    if (level == 0)
        m_splitRow = 0;
    if (SplitPiece(text, static_cast<int>(std::strlen(text)), level, lastLevel) != 0)
        return -1;
    return m_splitRow;
}

// Splits text[0, length) at the separator of `level`; a piece that still holds
// a deeper separator is split again at the next level, every other non-empty
// piece is stored as a term. Terms past the last row are counted, not stored.
int CChemEquation::SplitPiece(const char* text, int length, int level, int lastLevel)
{
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != m_delim[level])
            continue;
        const int pieceLength = i - start;
        const char* piece = text + start;
        start = i + 1;
        if (pieceLength == 0)
            continue;
        bool deeper = false;
        for (int d = level + 1; d <= lastLevel && !deeper; ++d)
            deeper = std::find(piece, piece + pieceLength, m_delim[d]) != piece + pieceLength;
        if (deeper) {
            if (SplitPiece(piece, pieceLength, level + 1, lastLevel) != 0)
                return -1;
            continue;
        }
        if (pieceLength >= kTermSize)
            return -1;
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

// Groups are multiplied out from the innermost outward, so that a multiplier
// after a closing bracket applies to everything its group holds.
int CChemEquation::ExpandBrackets(char* text, int capacity)
{
    int opens[kEquationSize];
    int depth = 0;
    for (int i = 0; text[i] != '\0';) {
        if (text[i] == '(') {
            if (depth < kEquationSize)
                opens[depth++] = i;
            ++i;
        } else if (text[i] == ')') {
            if (depth == 0) {
                DeleteText(text, i, 1);
                continue;
            }
            const int open = opens[--depth];
            int close = i;
            if (const int code = MultiplyGroup(text, capacity, open, close); code != 0)
                return code;
            DeleteText(text, close, 1);
            DeleteText(text, open, 1);
            i = close - 1;
        } else {
            ++i;
        }
    }
    while (depth > 0)
        DeleteText(text, opens[--depth], 1);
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
    if (factor > kMaxCount)
        return kErrNumberTooLarge;
    char numstr[kEquationSize];
    const int factorLength = end - (close + 1);
    std::memcpy(numstr, text + close + 1, static_cast<size_t>(factorLength));
    numstr[factorLength] = '\0';
    DeleteText(text, close + 1, factorLength);

    for (int p = open + 1; p <= close;) {
        const char c = text[p];
        if (IsSmall(c)) {
            ++p;
        } else if (IsDigit(c)) {
            int stop = p;
            const int count = ReadNumber(text, stop);
            if (count > kMaxCount || count * factor > kMaxCount)
                return kErrNumberTooLarge;
            char calstr[8];
            const auto written = std::to_chars(calstr, calstr + sizeof calstr - 1, count * factor);
            *written.ptr = '\0';
            const int runLength = stop - p;
            const int productLength = static_cast<int>(written.ptr - calstr);
            DeleteText(text, p, runLength);
            if (InsertText(text, capacity, p + 1, calstr) != 0)
                return kErrTooLong;
            close += productLength - runLength;
            p += productLength;
        } else {
            if (IsLetter(text[p - 1])) {
                if (InsertText(text, capacity, p + 1, numstr) != 0)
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
        int pos = 0;
        for (int k = 0; term[pos] != '\0' && k < kTermSize - 1; ++k) {
            AtomEntry& entry = m_atom[t][k];
            int length = 0;
            if (IsLetter(term[pos])) {
                entry.symbol[length++] = term[pos++];
                while (IsSmall(term[pos]) && length < 3)
                    entry.symbol[length++] = term[pos++];
            }
            entry.symbol[length] = '\0';
            int count = 1;
            if (IsDigit(term[pos]))
                count = ReadNumber(term, pos);
            else if (length == 0)
                ++pos;   // neither letter nor digit: step over it
            if (count > kMaxCount)
                return kErrNumberTooLarge;
            entry.count = count;
            entry.occupied = 1;
        }
    }
    return 0;
}

void CChemEquation::SumAtoms(int termCount)
{
    for (int t = 0; t < termCount; ++t) {
        for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k) {
            const AtomEntry& atom = m_atom[t][k];
            int s = 0;
            while (s < kTermSize && m_atomSum[t][s].occupied == 1 && std::strcmp(m_atomSum[t][s].symbol, atom.symbol) != 0)
                ++s;
            if (s == kTermSize)
                continue;
            AtomEntry& sum = m_atomSum[t][s];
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
            while (e < elements && std::strcmp(m_element[e].symbol, m_atom[t][k].symbol) != 0)
                ++e;
            if (e < elements || elements == kMaxElements)
                continue;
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
                if (std::strcmp(m_element[e].symbol, m_atomSum[t][s].symbol) == 0)
                    m_matrix[t][e] = m_atomSum[t][s].count;
    return elements;
}

// ---- Coefficient search and result text ----------------------------------

void CChemEquation::SearchCoefficients(int termCount, int elementCount)
{
    m_reactants = CountReactants(m_equation);
    CCoefficientSearch search(m_matrix, m_reactants, termCount, elementCount);
    if (m_unique != UniqueBalance::Unknown)
        search.SetUniqueBalance(m_unique == UniqueBalance::Fits ? m_uniqueBalance : nullptr);
    const auto outcome = search.Run(kSearchBudget);
    m_stats.candidates = search.Candidates();
    std::string digits[kMaxTerms];
    if (outcome == CCoefficientSearch::Outcome::Found) {
        m_stats.sweep = search.Sweep();
        m_stats.subSearch = search.SubSearch();
        m_stats.source = ResultSource::Search;
        // The hit is written in lowest terms.
        std::int64_t divisor = search.Coefficients()[0];
        for (int t = 1; t < termCount; ++t)
            divisor = Gcd(divisor, search.Coefficients()[t]);
        for (int t = 0; t < termCount; ++t)
            digits[t] = std::to_string(search.Coefficients()[t] / divisor);
    } else if (m_unique == UniqueBalance::Fits) {
        // The search ran out of sweeps, budget or 64-bit room: the exact
        // balance, which stage 4 found to exist, is the answer.
        m_stats.source = ResultSource::Exact;
        for (int t = 0; t < termCount; ++t)
            digits[t] = std::to_string(m_uniqueBalance[t]);
    } else {
        CExactBalance exact(m_matrix, m_reactants, termCount, elementCount);
        if (!exact.Solve()) {
            Refuse(kErrUnbalanceable);
            return;
        }
        m_stats.source = ResultSource::Exact;
        for (int t = 0; t < termCount; ++t)
            digits[t] = exact.Coefficients()[static_cast<size_t>(t)].get_str();
    }
    if (WriteResult(digits) != 0)
        Refuse(kErrTooLong);
}

int CChemEquation::IsBalanced(int reactants, int termCount, int elementCount, const std::int64_t* coefficients) const
{
    return CCoefficientSearch::IsBalanced(m_matrix, reactants, termCount, elementCount, coefficients);
}

// The terms as typed, each after its coefficient when that is 2 or more.
int CChemEquation::WriteResult(const std::string* coefficients)
{
    int length = 0;
    m_result[0] = '\0';
    for (int t = 0; t < m_termCount; ++t) {
        const std::string& digits = coefficients[t];
        const bool written = digits.size() > 1 || digits[0] > '1';
        if ((t > 0 && Append(m_result, kResultSize, length, t == m_reactants ? "=" : "+", 1) != 0)
            || (written && Append(m_result, kResultSize, length, digits.data(), static_cast<int>(digits.size())) != 0)
            || Append(m_result, kResultSize, length, m_termText[t], static_cast<int>(std::strlen(m_termText[t]))) != 0)
            return -1;
    }
    return 0;
}
