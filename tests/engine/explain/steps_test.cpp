// The steps of the pipeline, each driven on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "balance/chemequation.h"

namespace {

// Drives the stages of CChemEquation one at a time: cutting text into terms, multiplying groups
// out, editing text in place, reading atoms and charges, building the element matrix and counting
// reactants. The stages share the object's tables, so the order of calls matters: SplitTerms fills
// the terms, ParseAtoms reads them, SumAtoms adds up what ParseAtoms found, and BuildMatrix comes
// last. ExpandBrackets, InsertText, DeleteText and CountReactants work on text handed to them and
// are tested without the other stages. Small helpers copy rows of the tables into vectors so that
// a whole row is compared at once.
std::vector<std::string> Split(CChemEquation& chem, const char* text, int* count = nullptr)
{
    const int n = chem.SplitTerms(text, 0, 1);
    if (count)
        *count = n;
    std::vector<std::string> terms;
    // n also counts terms that were not stored, so the second bound keeps Term from being asked
    // for a row past the table. With n at -1 the loop does not run and the result is empty.
    for (int t = 0; t < n && t < korvel::kMaxTerms; ++t)
        terms.emplace_back(chem.Term(t));
    return terms;
}

TEST(SplitTerms, CutsAtEveryOperatorAndDropsEmptyPieces)
{
    struct Case {
        const char* text;
        std::vector<std::string> terms;
    };
    // clang-format off
    const Case cases[] = {
        {"Ca(OH)2+HCl=CaCl2+H2O", {"Ca(OH)2", "HCl", "CaCl2", "H2O"}},
        {"H2+O2=H2O", {"H2", "O2", "H2O"}},
        {"A=B", {"A", "B"}},
        {"A++B=C", {"A", "B", "C"}},
        {"H2+O2=+H2O", {"H2", "O2", "H2O"}},
        {"H2O", {"H2O"}},
        {"", {}},
        {"HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH=H2", {std::string(49, 'H'), "H2"}},
        // The sign of a charge ends the charge; the next "+" separates.
        {"Fe^3++Cu=Fe^2++Cu^2+", {"Fe^3+", "Cu", "Fe^2+", "Cu^2+"}},
        {"H{+}+OH{-}=H2O", {"H{+}", "OH{-}", "H2O"}},
        {"H^++e^-=H2", {"H^+", "e^-", "H2"}},
        {"H^+=H", {"H^+", "H"}},
    };
    // clang-format on
    auto chem = std::make_unique<CChemEquation>();
    // One object serves all the cases, so a split must not be disturbed by what the case before
    // left behind: "H2O" has to give one term after a case that gave three.
    for (const Case& c : cases) {
        // No case expects -1, so a count that was never written cannot pass, not even for the
        // empty text, which expects 0.
        int count = -1;
        EXPECT_EQ(Split(*chem, c.text, &count), c.terms) << c.text;
        EXPECT_EQ(count, static_cast<int>(c.terms.size())) << c.text;
    }
}

TEST(SplitTerms, CountsTermsPastTheTableWithoutStoringThem)
{
    auto chem = std::make_unique<CChemEquation>();
    // Eleven terms on the left, A to K, and twelve on the right, L to W, make 23.
    EXPECT_EQ(chem->SplitTerms("A+B+C+D+E+F+G+H+I+J+K=L+M+N+O+P+Q+R+S+T+U+V+W", 0, 1), 23);
    // Rows count from 0 and run on across the equals sign: K is row 10, L is row 11 and T is row
    // 19.
    EXPECT_STREQ(chem->Term(19), "T");
    // A term longer than a row is not cut short.
    EXPECT_EQ(chem->SplitTerms(std::string(60, 'H').c_str(), 0, 1), -1);
}

// ExpandBrackets rewrites its buffer in place, so it gets a copy here. The text must fit in
// kEquationSize with its terminator, because strcpy does not check. code receives 0 or the error;
// the returned text is whatever the buffer holds, so after an error only the code means anything.
std::string Expand(const char* text, int* code = nullptr)
{
    char buffer[korvel::kEquationSize];
    std::strcpy(buffer, text);
    auto chem = std::make_unique<CChemEquation>();
    const int result = chem->ExpandBrackets(buffer, sizeof buffer);
    if (code)
        *code = result;
    return buffer;
}

// A multiplier is passed down through nested groups: in (A(B)2C)3 the B gets 2×3=6, while A and C
// get 3. An atom without a count takes the multiplier as it was typed, so (OH)02 gives O02H02. For
// a hydrate, 5H2O multiplies H2 to H10 and O to O5.
TEST(ExpandBrackets, MultipliesGroupsOut)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"Ca(OH)2", "CaO2H2"}, {"Fe2(SO4)3", "Fe2S3O12"}, {"(NH4)2SO4", "N2H8SO4"},
        {"Cu(NO3)2", "CuN2O6"}, {"(CH3)3COH", "C3H9COH"}, {"(NaCl)2", "Na2Cl2"},
        {"Mg(OH)12", "MgO12H12"}, {"Ca(OH)02", "CaO02H02"}, {"Ca(OH)0", "CaO0H0"}, {"Ca(OH)", "CaOH"},
        {"(NH4)2Fe(SO4)2", "N2H8FeS2O8"}, {"Fe(OH)(NO3)2", "FeOHN2O6"}, {"Ca5(PO4)3(OH)", "Ca5P3O12OH"},
        {"Al2(SO4)3+Ba(NO3)2=BaSO4+Al(NO3)3", "Al2S3O12+BaN2O6=BaSO4+AlN3O9"},
        {"Ca(OH)2+HCl=CaCl2+H2O", "CaO2H2+HCl=CaCl2+H2O"},
        // Nested groups are multiplied as whole groups.
        {"Ca3(Fe(CN)6)2", "Ca3Fe2C12N12"}, {"(A(B)2C)3", "A3B6C3"}, {"(A(B)C)3", "A3B3C3"},
        {"((OH)2)3", "O6H6"}, {"K3(Fe(CN)6)", "K3FeC6N6"},
        // A hydrate part reads as a group with the dot's number as multiplier,
        // up to the next dot, the charge or the end of the term.
        {"CuSO4\u00B75H2O", "CuSO4H10O5"}, {"CuSO4\u20225H2O", "CuSO4H10O5"}, {"CuSO4*5H2O", "CuSO4H10O5"},
        {"CuSO4.5H2O+H2O", "CuSO4H10O5+H2O"}, {"CaSO4.H2O", "CaSO4H2O"}, {"A*2B*3C", "AB2C3"},
        {"K*2(OH)2", "KO4H4"}, {"Fe*2H2O^3+", "FeH4O2^3+"}, {"Fe(CN)6^3-", "FeC6N6^3-"},
    };
    // clang-format on
    for (const auto& [text, expanded] : cases)
        EXPECT_EQ(Expand(text), expanded) << text;
}

TEST(ExpandBrackets, RefusesNumbersAboveTheLimit)
{
    int code = -1;
    Expand("(OH)10000", &code);
    EXPECT_EQ(code, korvel::kErrNumberTooLarge);
    // Both factors are within the limit, but the product 2000×5=10000 is not. With 4 it is 8000
    // and passes.
    Expand("(H2000O)5", &code);
    EXPECT_EQ(code, korvel::kErrNumberTooLarge);
    // code still holds the error of the call before, so the 0 checked next has to come from this
    // call.
    EXPECT_EQ(Expand("(H2000O)4", &code), "H8000O4");
    EXPECT_EQ(code, 0);
}

// A dot needs a formula on both sides: "CuSO4*" has nothing after it, "*5H2O" nothing before it,
// and "A*5" only a number. Inside a group neither a dot nor a charge is accepted, even when the
// group has no multiplier, as in "(H{+})".
TEST(ExpandBrackets, RefusesMisplacedDotsAndChargesInGroups)
{
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"CuSO4*", korvel::kErrHydrate}, {"*5H2O", korvel::kErrHydrate}, {"A+.B", korvel::kErrHydrate},
        {"A**B", korvel::kErrHydrate}, {"A*5", korvel::kErrHydrate}, {"A*5^+", korvel::kErrHydrate},
        {"(A*B)2", korvel::kErrHydrate}, {"A*B(C*D)", korvel::kErrHydrate}, {"A*10000B", korvel::kErrNumberTooLarge},
        {"(Fe^3+)2", korvel::kErrCharge}, {"(H{+})", korvel::kErrCharge},
    };
    // clang-format on
    for (const auto& [text, expected] : cases) {
        int code = -1;
        Expand(text, &code);
        EXPECT_EQ(code, expected) << text;
    }
}

TEST(ExpandBrackets, NeverWritesPastItsBuffer)
{
    // The 14 characters fit, but the result would not: five letters, each followed by the seven
    // digits as typed, need 40 characters in a buffer of 24.
    char buffer[24] = "(ABCDE)0000002";
    auto chem = std::make_unique<CChemEquation>();
    EXPECT_EQ(chem->ExpandBrackets(buffer, sizeof buffer), korvel::kErrTooLong);
    // Whatever is left after the error must still have its terminator inside the array.
    EXPECT_LT(std::strlen(buffer), sizeof buffer);
}

TEST(TextEdits, InsertAndDeleteInPlace)
{
    char text[16] = "ABC";
    // The two edits count positions differently. InsertText counts from 1 and puts the text before
    // that character, so 2 means before B. DeleteText counts from 0, so 1 and 2 below remove the
    // "xy" again.
    EXPECT_EQ(CChemEquation::InsertText(text, sizeof text, 2, "xy"), 0);
    EXPECT_STREQ(text, "AxyBC");
    CChemEquation::DeleteText(text, 1, 2);
    EXPECT_STREQ(text, "ABC");
    // Position 4 appends after C. The result would be five characters and a terminator, one more
    // than the size of 5, so the call returns -1 and leaves the text as it was.
    EXPECT_EQ(CChemEquation::InsertText(text, 5, 4, "xy"), -1);
    EXPECT_STREQ(text, "ABC");
}

struct Entry {
    std::string symbol;
    int count;
    bool operator==(const Entry&) const = default;
};

// Takes a pointer to the first entry of a row and copies up to the first entry that is not
// occupied, so the entries must stand without gaps. kTermSize ends the walk when the row is full.
std::vector<Entry> Row(const AtomEntry* row)
{
    std::vector<Entry> entries;
    for (int k = 0; k < korvel::kTermSize && row[k].occupied == 1; ++k)
        entries.push_back({std::string(row[k].symbol.Text()), row[k].count});
    return entries;
}

TEST(Atoms, ReadsOccurrencesAndTotals)
{
    struct Case {
        const char* term;
        std::vector<Entry> occurrences;
        std::vector<Entry> totals;
    };
    // clang-format off
    const Case cases[] = {
        {"CaO2H2", {{"Ca", 1}, {"O", 2}, {"H", 2}}, {{"Ca", 1}, {"O", 2}, {"H", 2}}},
        {"CH3COOH", {{"C", 1}, {"H", 3}, {"C", 1}, {"O", 1}, {"O", 1}, {"H", 1}}, {{"C", 2}, {"H", 4}, {"O", 2}}},
        {"Fe2S3O12", {{"Fe", 2}, {"S", 3}, {"O", 12}}, {{"Fe", 2}, {"S", 3}, {"O", 12}}},
        {"CaO02H02", {{"Ca", 1}, {"O", 2}, {"H", 2}}, {{"Ca", 1}, {"O", 2}, {"H", 2}}},
        {"H0", {{"H", 0}}, {{"H", 0}}},
        {"NaCL", {{"Na", 1}, {"C", 1}, {"L", 1}}, {{"Na", 1}, {"C", 1}, {"L", 1}}},
        {"6H3", {{"", 6}, {"H", 3}}, {{"", 6}, {"H", 3}}},
        {"O", {{"O", 1}}, {{"O", 1}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto chem = std::make_unique<CChemEquation>();
        ASSERT_EQ(chem->SplitTerms(c.term, 0, 1), 1);
        EXPECT_EQ(chem->ParseAtoms(0, 1), 0);
        // Adds up repeated symbols in order of first appearance. CH3COOH has C 1+1=2, H 3+1=4 and
        // O 1+1=2, while its occurrences stay six separate entries.
        chem->SumAtoms(1);
        EXPECT_EQ(Row(&chem->Atom(0, 0)), c.occurrences) << c.term;
        EXPECT_EQ(Row(&chem->AtomSum(0, 0)), c.totals) << c.term;
    }
}

// A sign without a number counts as 1, a leading zero changes nothing, and a term without a charge
// reads as 0. The forms with ^ and with braces give the same values.
TEST(Atoms, ReadsTheChargeAtTheEndOfATerm)
{
    // clang-format off
    const std::pair<const char*, int> charges[] = {
        {"Fe^3+", 3}, {"SO4^2-", -2}, {"MnO4^-", -1}, {"H^+", 1}, {"Fe{3+}", 3}, {"MnO4{-}", -1},
        {"e^-", -1}, {"e{-}", -1}, {"Fe^03+", 3}, {"Fe", 0},
    };
    // clang-format on
    for (const auto& [term, charge] : charges) {
        auto chem = std::make_unique<CChemEquation>();
        ASSERT_EQ(chem->SplitTerms(term, 0, 1), 1) << term;
        EXPECT_EQ(chem->ParseAtoms(0, 1), 0) << term;
        EXPECT_EQ(chem->Charge(0), charge) << term;
        // Only the electron's terms start with a small e. It carries a charge but no atoms, so its
        // row must be empty.
        if (term[0] == 'e') {
            EXPECT_TRUE(Row(&chem->Atom(0, 0)).empty()) << term;
        }
    }
}

TEST(Atoms, RefusesMalformedCharges)
{
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"Fe^", korvel::kErrCharge}, {"Fe^3", korvel::kErrCharge}, {"Fe{3+", korvel::kErrCharge},
        {"Fe{3}", korvel::kErrCharge}, {"Fe^3+O", korvel::kErrCharge}, {"Fe^2+^+", korvel::kErrCharge},
        {"Fe^0+", korvel::kErrCharge}, {"Fe}", korvel::kErrCharge}, {"e^+", korvel::kErrCharge},
        {"e^2-", korvel::kErrCharge}, {"Fe^10000+", korvel::kErrNumberTooLarge},
    };
    // clang-format on
    for (const auto& [term, expected] : cases) {
        auto chem = std::make_unique<CChemEquation>();
        // The plus in "Fe^3+O" is the sign of the charge and not an operator, so the whole text
        // must reach ParseAtoms as one term for the charge to be refused there.
        ASSERT_EQ(chem->SplitTerms(term, 0, 1), 1) << term;
        EXPECT_EQ(chem->ParseAtoms(0, 1), expected) << term;
    }
}

// Each row is a term and each column an element. Products are stored with positive counts just
// like reactants: H2O in the first case is {2, 1}.
TEST(Matrix, ListsElementsInOrderOfFirstAppearance)
{
    struct Case {
        const char* equation;
        std::vector<std::string> elements;
        std::vector<std::vector<int>> rows;
    };
    // clang-format off
    const Case cases[] = {
        {"H2+O2=H2O", {"H", "O"}, {{2, 0}, {0, 2}, {2, 1}}},
        {"CH4+O2=CO2+H2O", {"C", "H", "O"}, {{1, 4, 0}, {0, 0, 2}, {1, 0, 2}, {0, 2, 1}}},
        {"CH3COOH+O2=CO2+H2O", {"C", "H", "O"}, {{2, 4, 2}, {0, 0, 2}, {1, 0, 2}, {0, 2, 1}}},
        {"O2=O3", {"O"}, {{2}, {3}}},
        {"Co+CO=CoO+C", {"Co", "C", "O"}, {{1, 0, 0}, {0, 1, 1}, {1, 0, 1}, {0, 1, 0}}},
        {"CaO2H2+HCl=CaCl2+H2O", {"Ca", "O", "H", "Cl"}, {{1, 2, 2, 0}, {0, 0, 1, 1}, {1, 0, 0, 2}, {0, 1, 2, 0}}},
        // The charge is the last column, with its sign; an electron has only a charge.
        {"Cu+Ag^+=Cu^2++Ag", {"Cu", "Ag", ""}, {{1, 0, 0}, {0, 1, 1}, {1, 0, 2}, {0, 1, 0}}},
        {"Fe^3++e^-=Fe^2+", {"Fe", ""}, {{1, 3}, {0, -1}, {1, 2}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto chem = std::make_unique<CChemEquation>();
        const int terms = chem->SplitTerms(c.equation, 0, 1);
        chem->ParseAtoms(0, terms);
        chem->SumAtoms(terms);
        const int elements = chem->BuildMatrix(terms);
        // The count includes the charge column when a term is charged, so those cases list an
        // empty string in its place. A wrong count stops the test before the loops index
        // c.elements with it.
        ASSERT_EQ(elements, static_cast<int>(c.elements.size())) << c.equation;
        std::vector<std::vector<int>> rows(static_cast<size_t>(terms));
        for (int e = 0; e < elements; ++e)
            if (e != chem->ChargeColumn()) {
                EXPECT_EQ(chem->Element(e).symbol.Text(), c.elements[static_cast<size_t>(e)]) << c.equation;
            }
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                rows[static_cast<size_t>(t)].push_back(chem->Matrix(t, e));
        EXPECT_EQ(rows, c.rows) << c.equation;
    }
}

// Works on the text alone. Empty pieces are not counted, so "A++B=C" gives 2, and a text without
// an equals sign gives -1. In "Fe^3++Cu" the first plus belongs to the charge and only the second
// separates.
TEST(CountReactants, CountsTheTermsLeftOfTheEqualsSign)
{
    EXPECT_EQ(CChemEquation::CountReactants("A=B"), 1);
    EXPECT_EQ(CChemEquation::CountReactants("A+B=C"), 2);
    EXPECT_EQ(CChemEquation::CountReactants("A+B=C+D+E"), 2);
    EXPECT_EQ(CChemEquation::CountReactants("A++B=C"), 2);
    EXPECT_EQ(CChemEquation::CountReactants("A+=C"), 1);
    EXPECT_EQ(CChemEquation::CountReactants("A+B"), -1);
    EXPECT_EQ(CChemEquation::CountReactants("Fe^3++Cu=Fe^2++Cu^2+"), 2);
    EXPECT_EQ(CChemEquation::CountReactants("H^+=H"), 1);
}

}   // namespace
