#pragma once

#include <cstdint>
#include <string>

#include "atomentry.h"

// Sizes of the workspace. Input beyond them is refused, never truncated.
namespace korvel {
inline constexpr int kMaxTerms = 20;
inline constexpr int kTermSize = 50;          // 49 characters and the terminator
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
};
inline constexpr int kLastErrorCode = kErrEmptyBrackets;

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

    // Copies the text; a text over 999 characters is kept out and refused by Balance.
    int SetEquation(const char* text);
    // Runs the whole pipeline; the outcome is left in m_error and the result text.
    void Balance();
    const char* GetResult() const { return m_result; }
    // The message of an error code; empty for 0 and unknown codes.
    static std::string GetErrorText(int code);

    // The steps of the pipeline, public so that each can be driven on its own.
    int CheckInput(int stage);
    int SplitTerms(const char* text, int level, int lastLevel);
    int ExpandBrackets(char* text, int capacity);   // 0, 11 (no room) or 13 (number too large)
    int ParseAtoms(int first, int end);   // 0, or 13 for a count above 9999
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
    const char* Equation() const { return m_equation; }
    int TermCount() const { return m_termCount; }
    int ElementCount() const { return m_elementCount; }
    const korvel::SearchStats& Stats() const { return m_stats; }

private:
    int Refuse(int code);
    int CheckCharacters() const;
    int CheckBrackets() const;
    int CheckElements() const;
    int CheckSideLengths(const char* text) const;
    int SplitPiece(const char* text, int length, int level, int lastLevel);
    int MultiplyGroup(char* text, int capacity, int open, int& close);
    int CheckBalanceable();
    int WriteResult(const std::string* coefficients);

    char m_term[korvel::kMaxTerms][korvel::kTermSize];
    char m_termText[korvel::kMaxTerms][korvel::kTermSize];
    char m_delim[2];
    AtomEntry m_atom[korvel::kMaxTerms][korvel::kTermSize];
    AtomEntry m_atomSum[korvel::kMaxTerms][korvel::kTermSize];
    AtomEntry m_element[korvel::kMaxElements];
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
    int m_reactants = 0;           // R of the balanced equation
    enum class UniqueBalance { Unknown, Fits, TooLarge };
    UniqueBalance m_unique = UniqueBalance::Unknown;   // from stage 4
    std::int64_t m_uniqueBalance[korvel::kMaxTerms] = {};
    korvel::SearchStats m_stats;
};
