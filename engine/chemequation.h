#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "atomentry.h"

// Sizes of the workspace. Input beyond them is refused, never truncated.
namespace korvel {
inline constexpr int kMaxTerms = 20;
inline constexpr int kTermSize = 50;          // 49 characters and the terminator
// A term as typed: 49 characters, of which a hydrate dot takes up to 3 bytes.
inline constexpr int kTermTextSize = 3 * 49 + 1;
inline constexpr int kMaxSideLength = 49;     // one side of the equation, typed or expanded
inline constexpr int kMaxElements = 50;
inline constexpr int kEquationSize = 1000;    // 999 characters and the terminator
inline constexpr int kResultSize = 1080;
inline constexpr int kMaxCount = 9999;        // atom counts, multipliers and their products
inline constexpr int kSweeps = 100;
inline constexpr int kSweepWidth = 6;
// Candidates the counting search may try before the exact balance answers:
// above the 36,029,700 of a search that runs all its sweeps, and small enough
// that no input within the limits takes the engine much over a third of a
// second. Counted in candidates, so that no answer depends on the machine.
inline constexpr std::int64_t kSearchBudget = 50'000'000;

// Error codes stored in m_error; 0 is "no error".
enum ErrorCode : std::int32_t {
    kErrEmpty = 1,
    kErrIllegalChar = 2,
    kErrLetterCase = 3,
    kErrNotEquation = 4,
    kErrCoefficient = 5,
    kErrManyEquals = 6,
    kErrBrackets = 7,
    kErrOneSided = 8,
    kErrZeroCount = 9,
    kErrUnbalanceable = 10,
    kErrTooLong = 11,
    kErrTooManyTerms = 12,
    kErrNumberTooLarge = 13,
    kErrEmptyBrackets = 14,
    kErrCharge = 15,
    kErrHydrate = 16,
};
inline constexpr int kLastErrorCode = kErrHydrate;

// Where the coefficients of a balanced equation came from.
enum class ResultSource { None, Search, Exact };

// What the counting search did: the candidates it tried (each IsBalanced
// call) and, for a hit, the sweep and sub-search it was found in.
struct SearchStats {
    std::int64_t candidates = 0;
    int sweep = -1;
    int subSearch = -1;
    ResultSource source = ResultSource::None;
};
}  // namespace korvel

// The workspace for balancing one equation: construct, SetEquation, Balance,
// then read m_error and GetResult. One object serves one equation and owns
// every table inline; only the exact balance allocates, and only for values
// beyond 64 bits.
class CChemEquation {
public:
    CChemEquation();
    CChemEquation(const CChemEquation&) = delete;
    CChemEquation& operator=(const CChemEquation&) = delete;

    // Takes UTF-8 text as typed: full-width forms become ASCII, "→" and "->"
    // become "=". A text over 999 characters after that is kept out and
    // refused by Balance.
    int SetEquation(const char* text);
    // Runs the whole pipeline; the outcome is left in m_error and the result text.
    void Balance();
    const char* GetResult() const { return m_result; }
    // The message of an error code; empty for 0 and unknown codes.
    static std::string GetErrorText(int code);
    // Where a refusal that concerns a place in the text points: the first
    // offending character, 1-based, in characters (code points) of the text
    // given to SetEquation, and how many characters; both 0 otherwise.
    int ErrorPosition() const { return m_errorAt; }
    int ErrorLength() const { return m_errorLength; }

    // The steps of the pipeline, public so that each can be driven on its own.
    int CheckInput(int stage);
    int SplitTerms(const char* text, int level, int lastLevel);
    // Multiplies out groups and hydrate parts: 0, 11 (no room), 13 (number
    // too large), 15 (a charge inside a group) or 16 (a misplaced dot).
    int ExpandBrackets(char* text, int capacity);
    // Reads each term's atoms and its charge: 0, 13 (a number above 9999) or 15.
    int ParseAtoms(int first, int end);
    void SumAtoms(int termCount);
    int BuildMatrix(int termCount);
    void SearchCoefficients(int termCount, int elementCount);
    int IsBalanced(int reactants, int termCount, int elementCount, const std::int64_t* coefficients) const;
    static int CountReactants(const char* text);

    // In-place text edits. InsertText counts its position from 1 and returns
    // -1, leaving the text alone, when the result would not fit `capacity`.
    static int InsertText(char* text, int capacity, int position, const char* insert);
    static void DeleteText(char* text, int position, int count);

    // Read access to the workspace.
    const char* Term(int t) const { return m_term[t]; }
    const char* TermText(int t) const { return m_termText[t]; }
    const AtomEntry& Atom(int t, int k) const { return m_atom[t][k]; }
    const AtomEntry& AtomSum(int t, int k) const { return m_atomSum[t][k]; }
    const AtomEntry& Element(int e) const { return m_element[e]; }
    std::int32_t Matrix(int t, int e) const { return m_matrix[t][e]; }
    std::int32_t Charge(int t) const { return m_charge[t]; }
    // The matrix column that holds the charges, or -1 when no term has one.
    int ChargeColumn() const { return m_chargeColumn; }
    const char* Equation() const { return m_equation; }
    int TermCount() const { return m_termCount; }
    int ElementCount() const { return m_elementCount; }
    const korvel::SearchStats& Stats() const { return m_stats; }

private:
    void RunPipeline();
    int Refuse(int code);
    void Mark(int begin, int end, bool typedBytes = false);
    void LocateError();
    int CheckCharacters();
    int CheckBrackets();
    int CheckElements();
    int CheckSideLengths(const char* text);
    int SplitPiece(const char* text, int length, int level, int lastLevel);
    int MultiplyGroup(char* text, int capacity, int open, int& close);
    int HydratePart(char* text, int capacity, int dot);
    void Cut(char* text, int position, int count);
    int Paste(char* text, int capacity, int position, const char* insert, const int* origins);
    int ReadCharge(int t, int& pos);
    int CheckBalanceable();
    int WriteResult(const std::string_view* coefficients);
    static void Reach(AtomEntry* table, int size, std::int8_t& ready, int k, const AtomEntry& free);

    char m_term[korvel::kMaxTerms][korvel::kTermTextSize];
    char m_termText[korvel::kMaxTerms][korvel::kTermTextSize];
    char m_delim[2];
    AtomEntry m_atom[korvel::kMaxTerms][korvel::kTermSize];
    AtomEntry m_atomSum[korvel::kMaxTerms][korvel::kTermSize];
    AtomEntry m_element[korvel::kMaxElements];
    // Entries of each table that hold their initial value or a written one.
    std::int8_t m_atomReady[korvel::kMaxTerms];
    std::int8_t m_sumReady[korvel::kMaxTerms];
    std::int8_t m_elementReady = 1;
    std::int32_t m_matrix[korvel::kMaxTerms][korvel::kMaxElements];
    char m_equation[korvel::kEquationSize];
    char m_result[korvel::kResultSize];
    int m_termCount;
    int m_elementCount;

public:
    std::int32_t m_error;   // 0, or the code of the check that refused the input

private:
    // Beyond the classic workspace: facts that later steps and callers need.
    bool m_overlong = false;       // SetEquation was given more than 999 characters
    int m_splitRow = 0;            // the row the next split term goes into
    const char* m_splitText = nullptr;   // the text of the running split
    int m_reactants = 0;           // R of the balanced equation
    enum class UniqueBalance { Unknown, Fits, TooLarge };
    UniqueBalance m_unique = UniqueBalance::Unknown;   // from stage 4
    std::int64_t m_uniqueBalance[korvel::kMaxTerms] = {};
    korvel::SearchStats m_stats;

    // Charges: one per term, the matrix column after the elements.
    std::int32_t m_charge[korvel::kMaxTerms] = {};
    int m_chargeColumn = -1;

    // Where a refusal points. m_typedAt maps each byte of the text as set
    // (before expansion) to its character in the typed text, with one entry
    // past the end; m_origin maps each byte of the expanded text back to the
    // byte it came from. Both are filled only when they are needed.
    int m_typedAt[korvel::kEquationSize + 1];
    int m_origin[korvel::kEquationSize];
    bool m_expanded = false;            // m_equation holds the expanded text
    int m_markBegin = -1;               // bytes of the place found by the failing step
    int m_markEnd = -1;
    bool m_markTyped = false;           // the mark is in bytes of the text as set
    int m_pieceAt[korvel::kMaxTerms + 1] = {};   // where each term of the latest split starts
    int m_typedTermAt[korvel::kMaxTerms + 1] = {};   // the same for the first split
    int m_errorAt = 0;
    int m_errorLength = 0;
};
