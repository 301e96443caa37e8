#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "text/atomentry.h"
#include "balance/balancingpolicy.h"
#include "balance/givenratio.h"
#include "balance/wordequation.h"
#include "core/countmatrix.h"
#include "core/equationlimits.h"
#include "core/errorcodes.h"
#include "text/printedforms.h"
#include "text/textorigins.h"
#include "text/typedcoefficients.h"
#include "text/typedtext.h"

// The workspace for balancing one equation: construct, SetEquation, Balance,
// then read m_error and GetResult. One object serves one equation and owns
// every table inline; only the exact balance allocates, and only for values
// beyond 64 bits.
//
// The pipeline: stage 1 checks on the folded text, the first split, stage 2
// (brackets), the terms as typed are kept, groups are multiplied out, the
// second split, atom reading, stage 3 (elements), per-term totals, the
// element matrix, stage 4 (a positive balance exists), the coefficients and
// the result text. The first failing step leaves its code in m_error.
class CChemEquation {
public:
    CChemEquation();
    CChemEquation(const CChemEquation&) = delete;
    CChemEquation& operator=(const CChemEquation&) = delete;

    // Takes UTF-8 text as typed: full-width forms become ASCII. A text over
    // 999 characters is kept out and refused by Balance.
    int SetEquation(const char* text);
    // Runs the whole pipeline; the outcome is left in m_error and the result text.
    void Balance();
    // Before Balance: take the coefficients typed before the terms out and
    // keep them (TypedCoefficients), instead of refusing them with code 5;
    // the answer is then that of the equation without them. For the check.
    void ReadTypedCoefficients()
    {
        m_readCoefficients = true;
        m_coefficients.emplace();
    }
    // Before Balance: answer with the balance in which two terms'
    // coefficients stand in `ratio`, refusing with code 28 when it does not
    // name two different terms and 29 when no positive balance has it.
    void SetRatio(korvel::GivenRatio ratio) { m_ratio = std::move(ratio); }
    const korvel::TypedCoefficients& TypedCoefficients() const { return m_coefficients ? *m_coefficients : kNoCoefficients; }
    // The names typed in place of formulas, each with the entry it was read as.
    const CWordEquation& Words() const { return m_words; }
    // Bytes [begin, end) of TermText(t) as typed characters: the first from 1, and how many.
    void TypedPlace(int t, int begin, int end, int& at, int& length) const;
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
    // Multiplies out groups and hydrate parts of `text` in place: 0, 11 (no
    // room), 13 (number too large), 15 (a charge inside a group) or 16 (a
    // misplaced dot).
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
    // Terms 0 to Reactants()-1 are the reactants, once the equation is balanced.
    int Reactants() const { return m_reactants; }
    // What the answer prints besides the formulas: the reaction sign as
    // typed, condition included; the annotation after term t ("↑", "(aq)",
    // or ""); whether term t is an electron written as a loss ("-e^-").
    const char* Sign() const { return m_forms.sign; }
    // Where the reaction sign starts in the typed text, in characters from 0;
    // -1 when it has none or the text was never read.
    int SignPosition() const { return m_signAt; }
    const char* TermSuffix(int t) const;
    // The annotations typed after term t, as typed ("(浓)", "(过量)").
    int TermAnnotationCount(int t) const { return m_termAnnotationCount[t]; }
    const char* TermAnnotation(int t, int k) const { return m_forms.Text(m_forms.annotations[m_termAnnotation[t][k]]); }
    bool TermIsLoss(int t) const { return m_termLoss[t]; }
    // The coefficient of term t in decimal, once the equation is balanced.
    std::string_view Coefficient(int t) const { return m_policy->CoefficientText(t); }
    const korvel::SearchStats& Stats() const { return m_stats; }
    // How many independent balances the atoms allow (0 when none is positive
    // or the equation was refused before stage 4).
    int IndependentBalances() const;
    // Whether the answer is one of several balances that neither the
    // textbook choice, the amounts typed nor a given ratio decided.
    bool SeveralBalances() const { return m_error == 0 && m_several; }
    // Whether a ratio was given (SetRatio).
    bool RatioGiven() const { return m_ratio.has_value(); }

private:
    void RunPipeline();
    int Refuse(int code);
    void Mark(int begin, int end, bool typedBytes = false) { m_place.Set(begin, end, typedBytes); }
    void LocateError();
    int CheckCharacters();
    int CheckBrackets();
    int CheckElements();
    int CheckBalanceable();
    int CheckSideLengths(const char* text);
    int CheckCaretlessCharges();
    int ReadCaretlessCharges();
    std::unique_ptr<CChemEquation> NewProbe() const;
    bool ProbeBalances();
    void TypedFormula(int t, char* out) const;
    bool AnswerAsTextbooks(int termCount, int elementCount);
    bool AnswerByAmounts(int termCount, int elementCount);
    bool AnswerWithRatio(int termCount, int elementCount);
    void MarkTerm(int t);
    void PlaceAnnotations();
    int SplitPiece(const char* text, int length, int level, int lastLevel);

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
    korvel::CountMatrix m_matrix;
    char m_equation[korvel::kEquationSize];
    char m_result[korvel::kResultSize];
    int m_termCount;
    int m_elementCount;

public:
    std::int32_t m_error;   // 0, or the code of the check that refused the input

private:
    // Beyond the classic workspace: facts that later steps and callers need.
    bool m_overlong = false;                    // SetEquation was given more than 999 characters
    korvel::FoldedText m_folded;                // what the fold saw of the text
    int m_splitRow = 0;                         // the row the next split term goes into
    const char* m_splitText = nullptr;          // the text of the running split
    int m_reactants = 0;                        // R of the balanced equation
    std::optional<CBalancingPolicy> m_policy;   // from stage 4 on
    bool m_probeCharges = true;                 // whether caret-less charges are looked for
    bool m_readCoefficients = false;
    // Made only for the check: 配平 pays nothing for the table.
    std::optional<korvel::TypedCoefficients> m_coefficients;
    static inline const korvel::TypedCoefficients kNoCoefficients{};
    std::optional<korvel::GivenRatio> m_ratio;
    bool m_several = false;   // the answer is one of several undecided balances
    CWordEquation m_words;

    // Charges read without their caret: the typed character of the first
    // such sign while the reading stands or falls with the equation (-1 for
    // none), and the typed characters that got a caret before them.
    int m_caretlessAt = -1;
    int m_caretBefore[korvel::kMaxTerms + 1];
    int m_caretCount = 0;

    // The printed forms taken out of the text, and where they belong: the
    // suffix of each term (-1 for none) and its electrons written as a loss.
    korvel::PrintedForms m_forms;
    int m_signAt = -1;
    int m_termSuffix[korvel::kMaxTerms];
    int m_termAnnotation[korvel::kMaxTerms][korvel::kMaxTermAnnotations];
    int m_termAnnotationCount[korvel::kMaxTerms] = {};
    bool m_termLoss[korvel::kMaxTerms] = {};
    korvel::SearchStats m_stats;

    // Charges: one per term, the matrix column after the elements.
    std::int32_t m_charge[korvel::kMaxTerms] = {};
    int m_chargeColumn = -1;

    // Where a refusal points. m_typedAt maps each byte of the text as set
    // (before expansion) to its character in the typed text, with one entry
    // past the end; m_origin maps each byte of the expanded text back to the
    // byte it came from, once m_expanded.
    int m_typedAt[korvel::kEquationSize + 1];
    char m_typed[korvel::kEquationSize];   // the text as typed
    int m_origin[korvel::kEquationSize];
    bool m_expanded = false;
    korvel::TextPlace m_place;                       // the place found by the failing step
    int m_pieceAt[korvel::kMaxTerms + 1] = {};       // where each term of the latest split starts
    int m_typedTermAt[korvel::kMaxTerms + 1] = {};   // the same for the first split
    int m_errorAt = 0;
    int m_errorLength = 0;
};
