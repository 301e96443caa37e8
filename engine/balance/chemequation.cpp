#include "balance/chemequation.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "text/atomreading.h"
#include "text/caretlesscharges.h"
#include "balance/caretlessreading.h"
#include "text/groupexpansion.h"
#include "text/notation.h"
#include "text/resulttext.h"
#include "balance/amountchoice.h"
#include "balance/independentreactions.h"
#include "balance/textbookbalance.h"
#include "balance/wordequation.h"
#include "text/typedtext.h"

using namespace korvel;

CChemEquation::CChemEquation() : m_delim{'=', '+'}, m_error(0)
{
    // A workspace is built for every equation, and filling all its tables
    // costs as much as balancing a short one. Readers stop at a table's first
    // free entry, so only that entry needs its initial value; the writers
    // extend the initialised part one entry ahead of themselves (ReachEntry).
    for (int t = 0; t < kMaxTerms; ++t) {
        m_atom[t][0] = kFreeAtom;
        m_atomSum[t][0] = kFreeEntry;
        m_atomReady[t] = 1;
        m_sumReady[t] = 1;
    }
    m_element[0] = kFreeEntry;
    // A refusal before the annotations are placed still answers TermSuffix.
    std::fill(std::begin(m_termSuffix), std::end(m_termSuffix), -1);
    m_equation[0] = '\0';
    m_typed[0] = '\0';
    m_result[0] = '\0';
    m_forms.sign[0] = '\0';
    m_termCount = 0;
    m_elementCount = 0;
}

int CChemEquation::SetEquation(const char* text)
{
    m_folded = FoldTypedText(text, m_equation, kEquationSize, m_typedAt);
    m_overlong = m_folded.length < 0;
    // What was typed, for an answer that keeps it as it stands.
    const std::size_t length = m_overlong ? 0 : static_cast<std::size_t>(m_folded.typedBytes);
    std::memcpy(m_typed, text, length < kEquationSize ? length : 0);
    m_typed[length < kEquationSize ? length : 0] = '\0';
    return 0;
}

int CChemEquation::Refuse(int code)
{
    m_error = code;
    return code;
}

// Turns the place the failing step found into characters of the typed text.
void CChemEquation::LocateError()
{
    if (m_error == 0 || !m_place.Known())
        return;
    LocateTypedCharacters(m_place, m_expanded ? m_origin : nullptr, m_typedAt, m_errorAt, m_errorLength);
}

void CChemEquation::Balance()
{
    if (m_overlong) {
        Refuse(kErrTooLong);
        return;
    }
    RunPipeline();
    LocateError();
    // A reading of caret-less charges that does not make an equation that
    // balances was no sure reading; faults of the text itself keep their codes.
    const bool charges = m_error == kErrNotEquation || m_error == kErrOneSided || m_error == kErrUnbalanceable
                         || m_error == kErrCharge;
    if (m_caretlessAt >= 0 && charges) {
        m_error = kErrChargeWithoutCaret;
        m_errorAt = m_caretlessAt + 1;
        m_errorLength = 1;
    }
}

void CChemEquation::RunPipeline()
{
    // Names are Chinese: a text of ASCII alone holds none.
    if (!m_folded.beyondAscii)
        m_words.Clear();
    else if (const int code = m_words.Read(m_equation, kEquationSize, m_typedAt, m_place); code != 0) {
        Refuse(code);
        return;
    }
    if (const int code = MakeCopiedFormsPlain(m_equation, m_typedAt, m_forms, m_place); code != 0) {
        Refuse(code);
        return;
    }
    // Formulas alone hold a caret-less charge only where a "+" ends a term;
    // taking out typed coefficients can make such a place, so the check's
    // text is looked at again after it.
    const bool signless = m_forms.formulasOnly && !m_forms.plusEndsTerm;
    if (m_probeCharges && !signless && ReadCaretlessCharges() != 0)
        return;
    if (const int code = TakeOutPrintedForms(m_equation, m_typedAt, m_forms, m_place); code != 0) {
        Refuse(code);
        return;
    }
    if (const char* sign = std::strchr(m_equation, '='); sign != nullptr)
        m_signAt = m_typedAt[sign - m_equation];
    if (m_readCoefficients)
        TakeOutCoefficients(m_equation, m_typedAt, m_forms, *m_coefficients);
    const bool pluses = !signless || m_readCoefficients;
    if (CheckInput(1) != 0 || (pluses && CheckCaretlessCharges() != 0))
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
    PlaceAnnotations();

    // The equation itself is expanded with its origins kept, so that a
    // refusal from here on still points at what was typed.
    CExpandedText expanded(m_equation, kEquationSize, m_origin);
    m_expanded = true;
    if (const int code = ExpandGroups(expanded, m_place); code != 0) {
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
    // An electron written as a loss leaves its side: a charge of +1 there.
    for (int t = 0; t < m_termCount; ++t)
        if (m_termLoss[t])
            m_charge[t] = -m_charge[t];
    if (CheckInput(3) != 0)
        return;
    SumAtoms(m_termCount);
    m_elementCount = BuildMatrix(m_termCount);
    if (CheckInput(4) != 0)
        return;
    SearchCoefficients(m_termCount, m_elementCount);
}

std::string CChemEquation::GetErrorText(int code)
{
    std::string err = ErrorMessage(code);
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

// Stage 1, on the text as set: characters, letter case, the shape of an
// equation, coefficients already typed, and a single "=".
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
            return at(i, end, IsCaretlessMinus(text, text + i) ? kErrChargeWithoutCaret : kErrIllegalChar);
        }
        ++i;
    }
    for (int i = 0; i < length; ++i) {
        // An electron with a coefficient is left to the coefficient check.
        if (IsSmall(text[i]) && (i == 0 || !IsCapital(text[i - 1]) || IsSmall(text[i + 1])) && !IsElectronAt(text, text + i)
            && !IsCountedElectronAt(text, text + i))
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
    // The first coefficient in reading order is the one pointed at.
    if (IsDigit(text[0]))
        return at(0, digitRun(0), kErrCoefficient);
    for (int i = 0; i < length; ++i) {
        if (IsSeparator(text, text + i) && IsDigit(text[i + 1]))
            return at(i + 1, digitRun(i + 1), kErrCoefficient);
    }
    if (const char* second = std::strchr(text, '='); std::strchr(second + 1, '=') != nullptr) {
        const int i = static_cast<int>(std::strchr(second + 1, '=') - text);
        return at(i, i + 1, kErrManyEquals);
    }
    return 0;
}

// Stage 2, on the terms as typed: brackets pair up within each term, no
// group is empty, and no group opens with a digit.
int CChemEquation::CheckBrackets()
{
    auto at = [this](int t, const char* begin, const char* end, int code) {
        Mark(m_pieceAt[t] + static_cast<int>(begin - m_term[t]), m_pieceAt[t] + static_cast<int>(end - m_term[t]));
        return code;
    };
    // One look at each term; crossed brackets anywhere come first, then
    // the first empty group, then the first group opened by a digit.
    int emptyTerm = -1;
    const char* empty = nullptr;
    int digitTerm = -1;
    const char* digit = nullptr;
    for (int t = 0; t < m_termCount; ++t) {
        const char* opens[kTermTextSize];
        int depth = 0;
        for (const char* c = m_term[t]; *c != '\0'; ++c) {
            if (IsOpening(*c)) {
                opens[depth++] = c;
                if (emptyTerm < 0 && c[1] == (*c == '[' ? ']' : ')')) {
                    emptyTerm = t;
                    empty = c;
                }
                // A digit that opens a group would be a coefficient inside the term.
                if (digitTerm < 0 && IsDigit(c[1])) {
                    digitTerm = t;
                    digit = c + 1;
                }
            } else if (IsClosing(*c)) {
                // A square bracket closes only a square one: "[(])" crosses.
                if (depth == 0 || (*opens[depth - 1] == '[') != (*c == ']'))
                    return at(t, c, c + 1, kErrBrackets);
                --depth;
            }
        }
        if (depth != 0)
            return at(t, opens[0], opens[0] + 1, kErrBrackets);
    }
    if (empty != nullptr)
        return at(emptyTerm, empty, empty + 2, kErrEmptyBrackets);
    if (digit != nullptr) {
        const char* end = digit;
        while (IsDigit(*end))
            ++end;
        return at(digitTerm, digit, end, kErrCoefficient);
    }
    return 0;
}

// Stage 3, on the occurrences: every element on both sides, no zero count.
int CChemEquation::CheckElements()
{
    const int reactants = CountReactants(m_equation);
    auto foundIn = [this](const AtomEntry& atom, int first, int end) {
        for (int t = first; t < end; ++t)
            for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k)
                if (m_atom[t][k].symbol == atom.symbol)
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

// Stage 4: code 10 exactly when no vector of positive whole numbers balances
// the equation.
int CChemEquation::CheckBalanceable()
{
    m_policy.emplace(m_matrix, CountReactants(m_equation), m_termCount, m_elementCount, m_chargeColumn >= 0);
    return m_policy->Balanceable() ? 0 : kErrUnbalanceable;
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
            MarkTerm(t);
            return -1;
        }
        while (at > 0 && !IsSeparator(text, text + at - 1))
            --at;
        Mark(at, static_cast<int>(TermEnd(text, text + at) - text));
        return -1;
    }
    return 0;
}

// Plus signs that end a term before another separator drop an empty piece.
// Where reading them as charges gives a balanceable ionic equation, the
// student meant charges ("Cu+Ag+=Cu2++Ag"): refused, pointing at the first.
int CChemEquation::CheckCaretlessCharges()
{
    constexpr int kMostReadings = 64;
    int at[kMaxTerms];
    int count = m_probeCharges ? FindCaretlessPluses(m_equation, at, kMaxTerms) : 0;
    // A plus after an arrow or a state symbol ("NH4(s)++") is no charge.
    count = static_cast<int>(
        std::remove_if(at, at + count,
                       [this](int plus) {
                           auto here = [plus](const korvel::PrintedForms::Suffix& suffix) { return suffix.at == plus; };
                           return std::any_of(m_forms.suffixes, m_forms.suffixes + m_forms.suffixCount, here)
                                  || std::any_of(m_forms.annotations, m_forms.annotations + m_forms.annotationCount, here);
                       })
        - at);
    if (count == 0)
        return 0;
    // The probes read the formulas again, printed forms and all: an electron
    // written as a loss gets its "-" back, or it would count as a reactant.
    auto formulas = std::make_unique<char[]>(kEquationSize);
    std::memcpy(formulas.get(), m_equation, std::strlen(m_equation) + 1);
    for (int l = 0; l < m_forms.lossCount; ++l)
        formulas[m_forms.losses[l] - 1] = '-';
    // Only the pluses after digits read two ways; the readings are counted over them.
    int twoWays[kMaxTerms];
    int choices = 0;
    for (int k = 0; k < count; ++k)
        if (ReadsTwoWays(m_equation, at[k]))
            twoWays[choices++] = k;
    const int readings = choices < 6 ? 1 << choices : kMostReadings;
    for (int reading = 0; reading < readings; ++reading) {
        unsigned bits = 0;
        for (int c = 0; c < choices; ++c)
            bits |= static_cast<unsigned>(reading >> c & 1) << twoWays[c];
        const auto probe = NewProbe();
        if (!ReadPlusesAsCharges(formulas.get(), at, count, bits, probe->m_equation, kEquationSize))
            continue;
        if (probe->ProbeBalances()) {
            Mark(at[0], at[0] + 1);
            return Refuse(kErrChargeWithoutCaret);
        }
    }
    return 0;
}

// A workspace that reads as this one does (typed coefficients taken off for
// the check), for a reading of the charges to be tried in.
std::unique_ptr<CChemEquation> CChemEquation::NewProbe() const
{
    auto probe = std::make_unique<CChemEquation>();
    if (m_readCoefficients)
        probe->ReadTypedCoefficients();
    return probe;
}

// Whether this workspace's text as set balances, read without folding it
// again and without looking for caret-less charges.
bool CChemEquation::ProbeBalances()
{
    m_probeCharges = false;
    const int length = static_cast<int>(std::strlen(m_equation));
    for (int i = 0; i <= length; ++i)
        m_typedAt[i] = i;
    std::memcpy(m_typed, m_equation, static_cast<std::size_t>(length) + 1);
    Balance();
    return m_error == 0;
}

// Signs typed without a caret where their terms name known ions ("Fe3+",
// "SO42-") or the electron ("e-"): the one reading of them all that
// balances is taken, with its carets in the text; none, or several, is
// refused at the first such sign.
int CChemEquation::ReadCaretlessCharges()
{
    const CCaretlessReading reading(m_equation, m_typedAt);
    if (!reading.Any())
        return 0;
    const int first = reading.FirstSign();
    const int firstTyped = m_typedAt[first];
    auto text = std::make_unique<char[]>(kEquationSize);
    int origin[kEquationSize + 1];
    int chosen = reading.Readings() == 1 ? 0 : -1;
    for (int r = 0; reading.Readings() > 1 && r < reading.Readings() && r <= CCaretlessReading::kMostReadings; ++r) {
        const auto probe = NewProbe();
        if (!reading.Write(r, probe->m_equation, kEquationSize, origin) || !probe->ProbeBalances())
            continue;
        if (chosen >= 0 || reading.Readings() > CCaretlessReading::kMostReadings) {
            chosen = -1;
            break;
        }
        chosen = r;
    }
    if (chosen < 0 || !reading.Write(chosen, text.get(), kEquationSize, origin)) {
        Mark(first, first + 1);
        return Refuse(kErrChargeWithoutCaret);
    }
    const int length = static_cast<int>(std::strlen(text.get()));
    int typedAt[kEquationSize + 1];
    for (int i = 0; i <= length; ++i) {
        typedAt[i] = m_typedAt[origin[i]];
        if (text[i] == '^' && m_equation[origin[i]] != '^' && m_caretCount <= kMaxTerms)
            m_caretBefore[m_caretCount++] = typedAt[i];
    }
    std::memcpy(m_equation, text.get(), static_cast<size_t>(length) + 1);
    std::copy(typedAt, typedAt + length + 1, m_typedAt);
    if (!reading.ElectronsOnly())
        m_caretlessAt = firstTyped;
    m_probeCharges = false;
    return 0;
}

// The formula of term t as typed: its read form without the carets the
// reading put in.
void CChemEquation::TypedFormula(int t, char* out) const
{
    const char* term = m_termText[t];
    const int at = m_typedTermAt[t];
    int n = 0;
    for (int j = 0; term[j] != '\0'; ++j) {
        const int typed = m_typedAt[at + j];
        const bool inserted = term[j] == '^' && m_typedAt[at + j + 1] == typed
                              && std::find(m_caretBefore, m_caretBefore + m_caretCount, typed)
                                     != m_caretBefore + m_caretCount;
        if (!inserted)
            out[n++] = term[j];
    }
    out[n] = '\0';
}

// Ties each printed annotation and each loss sign to its term of the first split.
void CChemEquation::PlaceAnnotations()
{
    std::fill(m_termSuffix, m_termSuffix + m_termCount, -1);
    auto termEndingAt = [this](int end) {
        int t = 0;
        while (t + 1 < m_termCount && m_typedTermAt[t + 1] < end)
            ++t;
        return t;
    };
    for (int s = 0; s < m_forms.suffixCount; ++s)
        if (const int t = termEndingAt(m_forms.suffixes[s].at); t < m_termCount)
            m_termSuffix[t] = s;
    for (int a = 0; a < m_forms.annotationCount; ++a)
        if (const int t = termEndingAt(m_forms.annotations[a].at);
            t < m_termCount && m_termAnnotationCount[t] < kMaxTermAnnotations)
            m_termAnnotation[t][m_termAnnotationCount[t]++] = a;
    for (int l = 0; l < m_forms.lossCount; ++l)
        for (int t = 0; t < m_termCount; ++t)
            if (m_typedTermAt[t] == m_forms.losses[l])
                m_termLoss[t] = true;
}

void CChemEquation::TypedPlace(int t, int begin, int end, int& at, int& length) const
{
    TextPlace place;
    place.Set(m_typedTermAt[t] + begin, m_typedTermAt[t] + end, true);
    LocateTypedCharacters(place, nullptr, m_typedAt, at, length);
}

const char* CChemEquation::TermSuffix(int t) const
{
    return m_termSuffix[t] >= 0 ? m_forms.Text(m_forms.suffixes[m_termSuffix[t]]) : "";
}

int CChemEquation::CountReactants(const char* text)
{
    const char* equals = std::strchr(text, '=');
    if (equals == nullptr)
        return -1;
    return CountPieces(text, equals, '+');
}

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

int CChemEquation::InsertText(char* text, int capacity, int position, const char* insert)
{
    return InsertBytes(text, capacity, position - 1, insert);
}

void CChemEquation::DeleteText(char* text, int position, int count) { DeleteBytes(text, position, count); }

int CChemEquation::ExpandBrackets(char* text, int capacity)
{
    CExpandedText expanded(text, capacity);
    return ExpandGroups(expanded, m_place);
}

int CChemEquation::ParseAtoms(int first, int end)
{
    for (int t = first; t < end && t < kMaxTerms; ++t) {
        TextPlace place;
        if (const int code = ReadTermAtoms(m_term[t], {m_atom[t], m_atomReady[t]}, m_charge[t], place); code != 0) {
            Mark(m_pieceAt[t] + place.begin, m_pieceAt[t] + place.end);
            return code;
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
            while (s < kTermSize && m_atomSum[t][s].occupied == 1 && m_atomSum[t][s].symbol != atom.symbol)
                ++s;
            if (s == kTermSize)
                continue;
            AtomEntry& sum = m_atomSum[t][s];
            if (sum.occupied != 1)
                ReachEntry(m_atomSum[t], kTermSize, m_sumReady[t], s, kFreeEntry);
            if (sum.occupied == 1) {
                sum.count += atom.count;
            } else {
                sum.symbol = atom.symbol;
                sum.count = atom.count;
                sum.occupied = 1;
            }
        }
    }
}

int CChemEquation::BuildMatrix(int termCount)
{
    int elements = 0;
    for (int t = 0; t < termCount; ++t) {
        for (int k = 0; k < kTermSize && m_atom[t][k].occupied == 1; ++k) {
            int e = 0;
            while (e < elements && m_element[e].symbol != m_atom[t][k].symbol)
                ++e;
            if (e < elements || elements == kMaxElements)
                continue;
            ReachEntry(m_element, kMaxElements, m_elementReady, e, kFreeEntry);
            m_element[e].symbol = m_atom[t][k].symbol;
            m_element[e].occupied = 1;
            ++elements;
        }
    }
    for (int t = 0; t < termCount; ++t)
        std::fill(m_matrix[t], m_matrix[t] + elements, 0);
    for (int t = 0; t < termCount; ++t)
        for (int s = 0; s < kTermSize && m_atomSum[t][s].occupied == 1; ++s)
            for (int e = 0; e < elements; ++e)
                if (m_element[e].symbol == m_atomSum[t][s].symbol)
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

// The coefficients come from the balancing policy; the result text is the
// terms as typed with them.
void CChemEquation::SearchCoefficients(int termCount, int elementCount)
{
    m_reactants = CountReactants(m_equation);
    m_several = false;
    if (!m_policy)
        m_policy.emplace(m_matrix, m_reactants, termCount, elementCount, m_chargeColumn >= 0);
    const bool found = m_ratio ? AnswerWithRatio(termCount, elementCount)
                               : AnswerAsTextbooks(termCount, elementCount) || m_policy->Balance();
    m_stats = m_policy->Stats();
    if (m_error != 0)
        return;
    if (!found) {
        Refuse(kErrUnbalanceable);
        return;
    }
    if (m_forms.copied) {
        // Copied text keeps its blanks, dashes and real subscripts in the
        // answer: the text as typed, a coefficient before each formula.
        // Names typed in place of formulas are answered with the formulas.
        std::vector<int> renamed;
        const std::string asTyped = m_words.Rewritten(m_typed, renamed);
        const char* shown = asTyped.c_str();
        std::vector<int> byteOf;
        for (int i = 0; shown[i] != '\0'; i += TypedCharacterBytes(shown + i))
            byteOf.push_back(i);
        byteOf.push_back(static_cast<int>(asTyped.size()));
        auto byteOfTyped = [&](int character) {
            return byteOf[static_cast<std::size_t>(renamed[static_cast<std::size_t>(character)])];
        };
        // A coefficient the student typed (which the check reads) gives way
        // to the answer's.
        std::string typed;
        int termAt[kMaxTerms];
        int from = 0;
        for (int t = 0; t < m_termCount; ++t) {
            const int formula = byteOfTyped(m_typedAt[m_typedTermAt[t]]);
            const korvel::TypedCoefficients& coefficients = TypedCoefficients();
            const TypedCoefficient& coefficient = coefficients.terms[t];
            const bool written = m_readCoefficients && t < coefficients.count && coefficient.written;
            const int begin = written ? byteOfTyped(coefficient.at - 1) : formula;
            typed.append(shown + from, static_cast<std::size_t>(begin - from));
            termAt[t] = static_cast<int>(typed.size());
            from = formula;
        }
        typed.append(shown + from);
        if (WriteTypedWithCoefficients(m_result, kResultSize, typed, termAt, m_termCount, m_policy->CoefficientTexts()) != 0)
            Refuse(kErrTooLong);
        return;
    }
    PrintedTerm terms[kMaxTerms];
    char typed[kMaxTerms][kTermTextSize];
    for (int t = 0; t < m_termCount; ++t) {
        const char* formula = m_termText[t];
        if (m_caretCount > 0) {
            TypedFormula(t, typed[t]);
            formula = typed[t];
        }
        terms[t] = {formula, TermSuffix(t), m_termLoss[t]};
    }
    const char* sign = m_forms.sign[0] != '\0' ? m_forms.sign : "=";
    if (WriteBalancedText(m_result, kResultSize, terms, m_termCount, m_reactants, sign, m_policy->CoefficientTexts()) != 0)
        Refuse(kErrTooLong);
}

// Where the atoms allow several independent balances, the textbooks' choice
// answers when the oxidation states that keep their atoms leave one. The
// counting search's first hit answers every other equation.
bool CChemEquation::AnswerAsTextbooks(int termCount, int elementCount)
{
    if (!m_policy->Balanceable() || m_policy->Freedom() < 2)
        return false;
    std::string_view formulas[kMaxTerms];
    for (int t = 0; t < termCount; ++t)
        formulas[t] = m_termText[t];
    const std::size_t terms = static_cast<std::size_t>(termCount);
    const TextbookBalance textbook = FindTextbookBalance(m_matrix, m_reactants, termCount, elementCount, m_policy->Freedom(),
                                                         {formulas, terms}, {m_charge, terms});
    if (textbook.outcome == TextbookBalance::Outcome::Unique) {
        m_policy->AnswerWith(textbook, ResultSource::Redox);
        return true;
    }
    if (AnswerByAmounts(termCount, elementCount))
        return true;
    m_several = true;
    return false;
}

// The amounts typed after the reactants pick one of the reactions the
// balances mix (amountchoice.h). That reaction leaves terms out, so an
// equation that types them is refused at the first of them: at those
// amounts it does not take part. Typed without them, the equation has one
// balance and needs no choice.
bool CChemEquation::AnswerByAmounts(int termCount, int elementCount)
{
    Amount amounts[kMaxTerms] = {};
    bool said = false;
    for (int t = 0; t < m_reactants; ++t)
        for (int k = 0; k < m_termAnnotationCount[t]; ++k)
            if (const Amount amount = AmountOf(TermAnnotation(t, k)); amount != Amount::Unsaid) {
                amounts[t] = amount;
                said = true;
            }
    if (!said)
        return false;
    const std::vector<IndependentReaction> reactions = FindIndependentReactions(m_matrix, m_reactants, termCount,
                                                                                elementCount, m_policy->Freedom());
    const std::optional<std::size_t> chosen = ChooseByAmounts(reactions, m_reactants,
                                                              {amounts, static_cast<std::size_t>(termCount)});
    if (!chosen)
        return false;
    const IndependentReaction& reaction = reactions[*chosen];
    const auto left = std::find(reaction.begin(), reaction.end(), 0);
    MarkTerm(static_cast<int>(left - reaction.begin()));
    Refuse(kErrAmountLeavesOut);
    return true;
}

// The given ratio is one more row of the matrix: p times the second term's
// coefficient less q times the first's. With it the balance is found
// exactly; where the ratio still leaves several, the textbook choice or
// the exact balance's vertex answers and the answer says there are several.
bool CChemEquation::AnswerWithRatio(int termCount, int elementCount)
{
    int named[2] = {-1, -1};
    const std::string* names[2] = {&m_ratio->first, &m_ratio->second};
    for (int n = 0; n < 2; ++n)
        for (int t = 0; t < termCount && named[n] < 0; ++t)
            if (*names[n] == m_termText[t])
                named[n] = t;
    if (named[0] < 0 || named[1] < 0 || named[0] == named[1] || elementCount >= kMaxElements) {
        Refuse(kErrRatioTerms);
        return true;
    }
    CountMatrix matrix;
    for (int t = 0; t < termCount; ++t) {
        std::copy(m_matrix[t], m_matrix[t] + elementCount, matrix[t]);
        matrix[t][elementCount] = 0;
    }
    // Products are counted with the opposite sign by the balance.
    const auto signedPart = [&](int t, std::int64_t part) {
        return static_cast<std::int32_t>(t < m_reactants ? part : -part);
    };
    matrix[named[0]][elementCount] = signedPart(named[0], m_ratio->secondPart);
    matrix[named[1]][elementCount] = signedPart(named[1], -m_ratio->firstPart);
    CExactBalance exact(matrix, m_reactants, termCount, elementCount + 1);
    if (!exact.Solve()) {
        Refuse(kErrRatioUnbalanceable);
        return true;
    }
    TextbookBalance chosen;
    if (exact.Freedom() >= 2) {
        std::string_view formulas[kMaxTerms];
        for (int t = 0; t < termCount; ++t)
            formulas[t] = m_termText[t];
        const std::size_t terms = static_cast<std::size_t>(termCount);
        chosen = FindTextbookBalance(matrix, m_reactants, termCount, elementCount + 1, exact.Freedom(), {formulas, terms},
                                     {m_charge, terms});
    }
    if (chosen.outcome != TextbookBalance::Outcome::Unique) {
        m_several = exact.Freedom() >= 2;
        chosen.coefficients = exact.Coefficients();
    }
    m_policy->AnswerWith(chosen, ResultSource::Ratio);
    return true;
}

void CChemEquation::MarkTerm(int t)
{
    Mark(m_typedTermAt[t], m_typedTermAt[t] + static_cast<int>(std::strlen(m_termText[t])), true);
}

int CChemEquation::IndependentBalances() const { return m_policy && m_error == 0 ? m_policy->Freedom() : 0; }

int CChemEquation::IsBalanced(int reactants, int termCount, int elementCount, const std::int64_t* coefficients) const
{
    return korvel::IsBalanced(m_matrix, reactants, termCount, elementCount, coefficients);
}
