// Equations as students copy them from pages, worksheets and documents:
// blanks, real subscripts and superscripts, dashes for minus signs and
// annotations such as (浓), read as the plain forms and kept as typed.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "balance/chemequation.h"
#include "equation_cases.h"
#include "explain/answerformats.h"
#include "textbook_equations.h"

namespace {

// Runs the whole path from typed text to answer. SetEquation has to come before Balance, and a
// failure is not reported here: callers read m_error and must do so before they use the result.
std::unique_ptr<CChemEquation> Balanced(const std::string& equation)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation.c_str());
    chem->Balance();
    return chem;
}

// A result, or a refusal with the span of typed characters it points at.
struct CopiedCase {
    // Becomes part of the test's name through CaseName, so it must be unique within its table even
    // after punctuation has turned into underscores.
    const char* name;
    const char* equation;
    const char* result;   // nullptr for a refusal
    // Zero goes with an answer. The refusals use the engine's numeric codes, for example 2 for a
    // misplaced blank and 19 for a misplaced annotation.
    int code;
    // Counted from 1 in characters, not bytes, over the text as typed. In "Mg3 N2=Mg+N2" the blank
    // is at 4. Zero means that there is no place to point at, as in accepted rows and in input of
    // blanks alone.
    int at;
    // Also in characters: an annotation of one Chinese character with its two brackets has length
    // 3, although it takes five bytes in UTF-8.
    int length;
};

// gtest finds this overload by argument-dependent lookup and shows the equation in its messages.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CopiedCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

// gtest accepts only letters, digits and underscores in the name of a parameterized test, so
// "blank after the sign" becomes "blank_after_the_sign".
std::string CaseName(const testing::TestParamInfo<CopiedCase>& info)
{
    std::string name;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Holds no state of its own. It exists so that both tables below can feed the same test body.
class CopiedForms : public testing::TestWithParam<CopiedCase> {};

TEST_P(CopiedForms, AreReadOrRefusedWhereTyped)
{
    const CopiedCase& c = GetParam();
    const auto chem = Balanced(c.equation);
    EXPECT_EQ(chem->m_error, c.code) << CChemEquation::GetErrorText(chem->m_error);
    // A refused row has no text to compare, and EXPECT_STREQ against nullptr would demand a null
    // result, so the check is left out for it.
    if (c.result != nullptr) {
        EXPECT_STREQ(chem->GetResult(), c.result);
    }
    // Checked for accepted rows too: a successful run must leave no position or length behind.
    EXPECT_EQ(chem->ErrorPosition(), c.at);
    EXPECT_EQ(chem->ErrorLength(), c.length);
}

// Each expected text is the typed one with coefficients put in, so blanks, subscripts and dashes
// inside must survive. The numbers can be checked by hand: in the iron and copper row the charge
// is 2·3 = 6 on the left and 2·2 + 2 = 6 on the right. Blanks at the two ends are the exception
// and are dropped.
INSTANTIATE_TEST_SUITE_P(Accepted, CopiedForms, testing::Values(
    CopiedCase{"blank after the sign", "S+Zn== ZnS", "S+Zn== ZnS", 0, 0, 0},
    CopiedCase{"blanks around every plus and the sign", "Cu + HNO3(\u7A00) = Cu(NO3)2 + NO\u2191 + H2O",
               "3Cu + 8HNO3(\u7A00) = 3Cu(NO3)2 + 2NO\u2191 + 4H2O", 0, 0, 0},
    CopiedCase{"tab and ideographic space kept", "H2\t+\u3000O2=H2O", "2H2\t+\u3000O2=2H2O", 0, 0, 0},
    CopiedCase{"leading and trailing blanks dropped", "  H2+O2=H2O \u3000", "2H2+O2=2H2O", 0, 0, 0},
    CopiedCase{"blank before an arrow", "CaCO3 = CaO + CO2 \u2191", "CaCO3 = CaO + CO2 \u2191", 0, 0, 0},
    CopiedCase{"blank before a state symbol", "Fe (s)+O2=Fe2O3", "4Fe (s)+3O2=2Fe2O3", 0, 0, 0},
    CopiedCase{"blanks around a condition", "H2 + O2 =\u70B9\u71C3= H2O", "2H2 + O2 =\u70B9\u71C3= 2H2O", 0, 0, 0},
    CopiedCase{"blank around an electron given off", "Zn - e^- = Zn^2+", "Zn - 2e^- = Zn^2+", 0, 0, 0},
    CopiedCase{"empty piece typed with blanks kept as typed", "H2 ++ O2 = H2O", "2H2 ++ O2 = 2H2O", 0, 0, 0},
    CopiedCase{"subscripts kept", "KMnO\u2084+HCl=KCl+MnCl\u2082+Cl\u2082+H\u2082O",
               "2KMnO\u2084+16HCl=2KCl+2MnCl\u2082+5Cl\u2082+8H\u2082O", 0, 0, 0},
    CopiedCase{"superscript charges", "Fe\u00B3\u207A+Cu=Fe\u00B2\u207A+Cu\u00B2\u207A",
               "2Fe\u00B3\u207A+Cu=2Fe\u00B2\u207A+Cu\u00B2\u207A", 0, 0, 0},
    CopiedCase{"subscript then superscript", "SO\u2084\u00B2\u207B+Ba\u00B2\u207A=BaSO\u2084\u2193",
               "SO\u2084\u00B2\u207B+Ba\u00B2\u207A=BaSO\u2084\u2193", 0, 0, 0},
    CopiedCase{"caret before a superscript", "Fe^\u00B3\u207A+OH^\u207B=Fe(OH)3", "Fe^\u00B3\u207A+3OH^\u207B=Fe(OH)3", 0, 0, 0},
    CopiedCase{"charge as LaTeX writes it", "Fe^{3+}+Cu=Fe^{2+}+Cu^{2+}", "2Fe^{3+}+Cu=2Fe^{2+}+Cu^{2+}", 0, 0, 0},
    CopiedCase{"en dash in a charge", "Cl2+H2S=H^++Cl^\u2013+S\u2193", "Cl2+H2S=2H^++2Cl^\u2013+S\u2193", 0, 0, 0},
    CopiedCase{"minus sign in a loss and a charge", "Zn\u2212e^\u2212=Zn\u00B2\u207A", "Zn\u22122e^\u2212=Zn\u00B2\u207A", 0, 0, 0},
    CopiedCase{"em dash and bar", "Ag^++Cl^\u2014+Br^\u2015=AgCl+AgBr", "2Ag^++Cl^\u2014+Br^\u2015=AgCl+AgBr", 0, 0, 0},
    CopiedCase{"full-width minus becomes ASCII", "Ag^++Cl^\uFF0D=AgCl", "Ag^++Cl^-=AgCl", 0, 0, 0},
    CopiedCase{"concentrated", "MnO2+HCl(\u6D53)=MnCl2+Cl2\u2191+H2O", "MnO2+4HCl(\u6D53)=MnCl2+Cl2\u2191+2H2O", 0, 0, 0},
    CopiedCase{"full-width brackets read as ASCII", "MnO2+HCl\uFF08\u6D53\uFF09=MnCl2+Cl2+H2O",
               "MnO2+4HCl(\u6D53)=MnCl2+Cl2+2H2O", 0, 0, 0},
    CopiedCase{"two annotations", "C(\u77F3\u58A8)(\u7EAF)=C(\u91D1\u521A\u77F3)", "C(\u77F3\u58A8)(\u7EAF)=C(\u91D1\u521A\u77F3)", 0, 0, 0},
    CopiedCase{"annotation after a charge", "Fe^3+(\u8FC7\u91CF)+Fe=Fe^2+", "2Fe^3+(\u8FC7\u91CF)+Fe=3Fe^2+", 0, 0, 0},
    CopiedCase{"the copied line of the dialogs", "KMnO\u2084 + HCl(\u6D53) = KCl + MnCl\u2082 + Cl\u2082\u2191 + H\u2082O",
               "2KMnO\u2084 + 16HCl(\u6D53) = 2KCl + 2MnCl\u2082 + 5Cl\u2082\u2191 + 8H\u2082O", 0, 0, 0}),
    CaseName);

// The rows mark where tolerance ends. "H2 ++ O2" is accepted above, but "H2 + + O2" has a blank
// where a term belongs and is refused at 5. With four annotations of three characters each after
// HCl, the first three fill 4 to 12, and the refusal points at the fourth, at 13.
INSTANTIATE_TEST_SUITE_P(Refused, CopiedForms, testing::Values(
    CopiedCase{"blank inside a formula", "Mg3 N2=Mg+N2", nullptr, 2, 4, 1},
    CopiedCase{"blank before a count", "H 2+O2=H2O", nullptr, 2, 2, 1},
    CopiedCase{"blank after a coefficient", "H2+2 O2=H2O", nullptr, 2, 5, 1},
    CopiedCase{"blank in place of a term", "H2 + + O2 = H2O", nullptr, 2, 5, 1},
    CopiedCase{"blank in place of a term after the sign", "H2 + O2 = + H2O", nullptr, 2, 10, 1},
    CopiedCase{"blank before a bracket", "Ca (OH)2=CaO+H2O", nullptr, 2, 3, 1},
    CopiedCase{"blanks alone", " \u3000 ", nullptr, 1, 0, 0},
    CopiedCase{"condition that is a term", "H2+O2=H2O=H2O", nullptr, 6, 10, 1},
    CopiedCase{"condition that begins with a digit", "H2=2O=O", nullptr, 5, 4, 1},
    CopiedCase{"dash that is no minus", "H2+\u2013O2=H2O", nullptr, 2, 4, 1},
    CopiedCase{"annotation inside brackets", "Ca(OH(\u6D53))2=CaO+H2O", nullptr, 20, 6, 3},
    CopiedCase{"annotation after an arrow", "Cl2\u2191(\u8FC7\u91CF)=Cl2", nullptr, 19, 5, 4},
    CopiedCase{"annotation before a formula", "(\u6D53)HCl=H2+Cl2", nullptr, 19, 1, 3},
    CopiedCase{"bracket with an element is no annotation", "Na(\u7194\u878DNaCl)=Na", nullptr, 2, 4, 1},
    CopiedCase{"four annotations", "HCl(\u6D53)(\u7A00)(\u7EAF)(\u7C97)=H2+Cl2", nullptr, 19, 13, 3}),
    CaseName);

// The answer a document gets in real subscripts and superscripts, pasted
// back without its coefficients, is the same equation.
TEST(CopiedForms, UnicodeAnswersReadBack)
{
    std::vector<std::string> equations;
    for (const SearchCase& c : kSearchCases)
        equations.emplace_back(c.equation);
    for (const char* equation : kTextbookEquations)
        equations.emplace_back(equation);
    // Counts the equations that really made the round trip. Without the check at the end, a fault
    // that refused them all would let this test pass.
    int balanced = 0;
    for (const std::string& equation : equations) {
        const auto plain = Balanced(equation);
        // An equation without an answer has nothing to paste back, so it is passed over and not
        // counted.
        if (plain->m_error != 0)
            continue;
        ++balanced;
        std::vector<korvel::AnswerTerm> terms(static_cast<std::size_t>(plain->TermCount()));
        // The coefficient is given as "1" for each term, not as the one found, since the engine
        // refuses typed coefficients and the text is to be read again.
        for (int t = 0; t < plain->TermCount(); ++t)
            terms[static_cast<std::size_t>(t)] = {plain->TermText(t), plain->TermSuffix(t), "1", plain->TermIsLoss(t), {}};
        const std::string unicode = korvel::FormatAnswer(korvel::AnswerView{terms, plain->Reactants(), plain->Sign()},
                                                         korvel::AnswerFormat::Unicode);
        const auto read = Balanced(unicode);
        ASSERT_EQ(read->m_error, 0) << equation << " written as " << unicode;
        // This has to be fatal: the loop below uses the term numbers of plain to index read.
        ASSERT_EQ(read->TermCount(), plain->TermCount()) << unicode;
        for (int t = 0; t < plain->TermCount(); ++t) {
            // One side was typed in plain characters and the other in real subscripts and
            // superscripts, so TermText has to give the same spelling for both.
            EXPECT_STREQ(read->TermText(t), plain->TermText(t)) << unicode;
            EXPECT_EQ(read->Coefficient(t), plain->Coefficient(t)) << unicode;
            EXPECT_EQ(read->Charge(t), plain->Charge(t)) << unicode;
        }
    }
    EXPECT_GT(balanced, 30);
}

}  // namespace
