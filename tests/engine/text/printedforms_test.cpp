// Equations as textbooks and worksheets print them: the reaction sign,
// conditions, arrows and state symbols kept where they were typed; charges
// typed without a caret; electrons written as a loss.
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

std::unique_ptr<CChemEquation> Balanced(const std::string& equation)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation.c_str());
    chem->Balance();
    return chem;
}

// A result, or a refusal with the span of typed characters it points at.
struct PrintedCase {
    const char* name;
    const char* equation;
    const char* result;   // nullptr for a refusal
    int code;
    int at;
    int length;
};

void PrintTo(const PrintedCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

std::string CaseName(const testing::TestParamInfo<PrintedCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class PrintedForms : public testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedForms, AreKeptOrRefusedWhereTyped)
{
    const PrintedCase& c = GetParam();
    const auto chem = Balanced(c.equation);
    EXPECT_EQ(chem->m_error, c.code) << CChemEquation::GetErrorText(chem->m_error);
    if (c.result != nullptr) {
        EXPECT_STREQ(chem->GetResult(), c.result);
    }
    EXPECT_EQ(chem->ErrorPosition(), c.at);
    EXPECT_EQ(chem->ErrorLength(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Accepted, PrintedForms, testing::Values(
    PrintedCase{"gas arrow", "CaCO3+HCl=CaCl2+H2O+CO2\u2191", "CaCO3+2HCl=CaCl2+H2O+CO2\u2191", 0, 0, 0},
    PrintedCase{"precipitate arrow", "AgNO3+NaCl=AgCl\u2193+NaNO3", "AgNO3+NaCl=AgCl\u2193+NaNO3", 0, 0, 0},
    PrintedCase{"condition in Chinese", "H2+O2=\u70B9\u71C3=H2O", "2H2+O2=\u70B9\u71C3=2H2O", 0, 0, 0},
    PrintedCase{"heating sign", "KMnO4=\u25B3=K2MnO4+MnO2+O2\u2191", "2KMnO4=\u25B3=K2MnO4+MnO2+O2\u2191", 0, 0, 0},
    PrintedCase{"catalyst and heat", "KClO3=MnO2,\u25B3=KCl+O2\u2191", "2KClO3=MnO2,\u25B3=2KCl+3O2\u2191", 0, 0, 0},
    PrintedCase{"condition on a long sign", "H2O==\u901A\u7535==H2\u2191+O2\u2191", "2H2O==\u901A\u7535==2H2\u2191+O2\u2191", 0, 0, 0},
    PrintedCase{"state symbols", "Fe(s)+O2(g)=Fe2O3(s)", "4Fe(s)+3O2(g)=2Fe2O3(s)", 0, 0, 0},
    PrintedCase{"state symbol after a charge", "Fe^3+(aq)+OH^-(aq)=Fe(OH)3(s)", "Fe^3+(aq)+3OH^-(aq)=Fe(OH)3(s)", 0, 0, 0},
    PrintedCase{"liquid", "H2(g)+O2(g)=H2O(l)", "2H2(g)+O2(g)=2H2O(l)", 0, 0, 0},
    PrintedCase{"long equals", "H2+O2==H2O", "2H2+O2==2H2O", 0, 0, 0},
    PrintedCase{"longer equals", "H2+O2===H2O", "2H2+O2===2H2O", 0, 0, 0},
    PrintedCase{"arrow", "H2+O2\u2192H2O", "2H2+O2\u21922H2O", 0, 0, 0},
    PrintedCase{"ASCII arrow", "H2+O2->H2O", "2H2+O2->2H2O", 0, 0, 0},
    PrintedCase{"reversible", "N2+H2\u21CCNH3", "N2+3H2\u21CC2NH3", 0, 0, 0},
    PrintedCase{"reversible harpoons", "N2+H2\u21CBNH3", "N2+3H2\u21CB2NH3", 0, 0, 0},
    PrintedCase{"ASCII reversible", "N2+H2<=>NH3", "N2+3H2<=>2NH3", 0, 0, 0},
    PrintedCase{"full-width sign becomes ASCII", "H2+O2\uFF1D\uFF1DH2O", "2H2+O2==2H2O", 0, 0, 0},
    PrintedCase{"full-width state symbol", "Fe\uFF08s\uFF09+O2=Fe2O3", "4Fe(s)+3O2=2Fe2O3", 0, 0, 0},
    PrintedCase{"electron given off", "Zn-e^-=Zn^2+", "Zn-2e^-=Zn^2+", 0, 0, 0},
    PrintedCase{"electron given off in braces", "Fe^2+-e{-}=Fe^3+", "Fe^2+-e{-}=Fe^3+", 0, 0, 0},
    PrintedCase{"electron taken up stays", "Cu^2++e^-=Cu", "Cu^2++2e^-=Cu", 0, 0, 0},
    PrintedCase{"byte-order mark", "\uFEFFH2+O2=H2O", "2H2+O2=2H2O", 0, 0, 0},
    PrintedCase{"empty pieces that are no charges", "H2++O2=H2O", "2H2+O2=2H2O", 0, 0, 0},
    PrintedCase{"empty piece before the sign", "H2+=H2", "H2=H2", 0, 0, 0}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Refused, PrintedForms, testing::Values(
    PrintedCase{"two conditions", "KClO3=MnO2=\u25B3=KCl+O2", nullptr, 17, 12, 1},
    PrintedCase{"plus in a condition", "H2+O2=\u70B9+\u71C3=H2O", nullptr, 18, 8, 1},
    PrintedCase{"arrow before a term", "\u2191H2=H2", nullptr, 19, 1, 1},
    PrintedCase{"arrow after a plus", "H2+\u2191=H2", nullptr, 19, 4, 1},
    PrintedCase{"two arrows", "CO2\u2191\u2191=C+O2", nullptr, 19, 5, 1},
    PrintedCase{"arrow and state symbol", "CO2(g)\u2191=C+O2", nullptr, 19, 7, 1},
    PrintedCase{"arrow inside a term", "CO\u21912=C+O2", nullptr, 19, 3, 1},
    PrintedCase{"state symbol before a formula", "(s)Fe+O2=Fe2O3", nullptr, 19, 1, 3},
    PrintedCase{"arrow inside brackets", "Ca(OH\u2191)2=Ca+O2+H2", nullptr, 20, 6, 1},
    PrintedCase{"state symbol inside brackets", "(Fe(s))2=Fe", nullptr, 20, 4, 3},
    PrintedCase{"unknown state symbol", "Fe(x)=Fe", nullptr, 21, 3, 3},
    PrintedCase{"no state symbol inside a charge in braces", "Fe{3(s)+}=Fe", nullptr, 3, 6, 1},
    PrintedCase{"no state symbol inside a charge after its caret", "Fe=Fe^3(g)+", nullptr, 3, 9, 1},
    PrintedCase{"state symbol in capitals is a group", "Fe(S)=FeS", "Fe(S)=FeS", 0, 0, 0},
    PrintedCase{"arrow beside a second sign", "H2=O2->H2O", nullptr, 6, 6, 2},
    PrintedCase{"four equals signs", "H2+O2====H2O", nullptr, 6, 7, 1},
    PrintedCase{"coefficient before the second sign is found", "H2=2O->O", nullptr, 5, 4, 1},
    PrintedCase{"sign at the end", "H2+O2=\u70B9\u71C3=", nullptr, 4, 0, 0}),
    CaseName);

// Reading the plus signs beside the empty pieces as charges gives a
// balanceable ionic equation: the student meant charges.
INSTANTIATE_TEST_SUITE_P(CaretlessCharges, PrintedForms, testing::Values(
    PrintedCase{"copper and silver ions", "Cu+Ag+=Cu2++Ag", nullptr, 22, 6, 1},
    PrintedCase{"zinc and acid", "Zn+H+=Zn2++H2", nullptr, 22, 5, 1},
    PrintedCase{"ammonium", "NH4++Cl^-=NH4Cl", nullptr, 22, 4, 1},
    PrintedCase{"digits after a bracket", "Fe(OH)2++H^+=Fe^3++H2O", nullptr, 22, 8, 1},
    PrintedCase{"minus that ends a term", "SO42-+Ba^2+=BaSO4", nullptr, 22, 5, 1},
    PrintedCase{"minus at the end", "H2O=H^++OH-", nullptr, 22, 11, 1},
    PrintedCase{"minus inside a term stays illegal", "H2-O2=H2O", nullptr, 2, 3, 1},
    // Read as a charge, H+ would balance only with the electron taken in.
    PrintedCase{"an electron given off stays given off", "H-e^-+H+=H2", nullptr, 10, 0, 0},
    PrintedCase{"a charge in braces takes no second", "H++e{-}+=H2", nullptr, 22, 2, 1},
    PrintedCase{"a plus after a state symbol is no charge", "NH4(s)++OH^-=NH3+H2O", nullptr, 10, 0, 0}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Faults, PrintedForms, testing::Values(
    PrintedCase{"coefficient before an electron", "Fe^3++2e^-=Fe^2+", nullptr, 5, 7, 1},
    PrintedCase{"coefficient before an electron given off", "Zn-2e^-=Zn^2+", nullptr, 5, 4, 1},
    PrintedCase{"sign before the count", "Fe^+3=Fe", nullptr, 15, 3, 3},
    PrintedCase{"sign before the count in braces", "Fe{+3}=Fe", nullptr, 15, 3, 4},
    PrintedCase{"charge before a hydrate part", "Fe^3+\u00B76H2O=Fe", nullptr, 15, 3, 3},
    PrintedCase{"charge in the middle", "Fe^3+O=FeO", nullptr, 15, 3, 3},
    PrintedCase{"first coefficient in reading order", "2H2+O2=2H2O", nullptr, 5, 1, 1},
    PrintedCase{"byte-order mark counts as typed", "\uFEFFH 2+O2=H2O", nullptr, 2, 3, 1}),
    CaseName);

// Equations as students copy them from pages, worksheets and documents:
// blanks, real subscripts and superscripts, dashes for minus signs and
// annotations such as (浓), read as the plain forms and kept as typed.
INSTANTIATE_TEST_SUITE_P(Copied, PrintedForms, testing::Values(
    PrintedCase{"blank after the sign", "S+Zn== ZnS", "S+Zn== ZnS", 0, 0, 0},
    PrintedCase{"blanks around every plus and the sign", "Cu + HNO3(\u7A00) = Cu(NO3)2 + NO\u2191 + H2O",
               "3Cu + 8HNO3(\u7A00) = 3Cu(NO3)2 + 2NO\u2191 + 4H2O", 0, 0, 0},
    PrintedCase{"tab and ideographic space kept", "H2\t+\u3000O2=H2O", "2H2\t+\u3000O2=2H2O", 0, 0, 0},
    PrintedCase{"leading and trailing blanks dropped", "  H2+O2=H2O \u3000", "2H2+O2=2H2O", 0, 0, 0},
    PrintedCase{"blank before an arrow", "CaCO3 = CaO + CO2 \u2191", "CaCO3 = CaO + CO2 \u2191", 0, 0, 0},
    PrintedCase{"blank before a state symbol", "Fe (s)+O2=Fe2O3", "4Fe (s)+3O2=2Fe2O3", 0, 0, 0},
    PrintedCase{"blanks around a condition", "H2 + O2 =\u70B9\u71C3= H2O", "2H2 + O2 =\u70B9\u71C3= 2H2O", 0, 0, 0},
    PrintedCase{"blank around an electron given off", "Zn - e^- = Zn^2+", "Zn - 2e^- = Zn^2+", 0, 0, 0},
    PrintedCase{"empty piece typed with blanks kept as typed", "H2 ++ O2 = H2O", "2H2 ++ O2 = 2H2O", 0, 0, 0},
    PrintedCase{"subscripts kept", "KMnO\u2084+HCl=KCl+MnCl\u2082+Cl\u2082+H\u2082O",
               "2KMnO\u2084+16HCl=2KCl+2MnCl\u2082+5Cl\u2082+8H\u2082O", 0, 0, 0},
    PrintedCase{"superscript charges", "Fe\u00B3\u207A+Cu=Fe\u00B2\u207A+Cu\u00B2\u207A",
               "2Fe\u00B3\u207A+Cu=2Fe\u00B2\u207A+Cu\u00B2\u207A", 0, 0, 0},
    PrintedCase{"subscript then superscript", "SO\u2084\u00B2\u207B+Ba\u00B2\u207A=BaSO\u2084\u2193",
               "SO\u2084\u00B2\u207B+Ba\u00B2\u207A=BaSO\u2084\u2193", 0, 0, 0},
    PrintedCase{"caret before a superscript", "Fe^\u00B3\u207A+OH^\u207B=Fe(OH)3", "Fe^\u00B3\u207A+3OH^\u207B=Fe(OH)3", 0, 0, 0},
    PrintedCase{"charge as LaTeX writes it", "Fe^{3+}+Cu=Fe^{2+}+Cu^{2+}", "2Fe^{3+}+Cu=2Fe^{2+}+Cu^{2+}", 0, 0, 0},
    PrintedCase{"en dash in a charge", "Cl2+H2S=H^++Cl^\u2013+S\u2193", "Cl2+H2S=2H^++2Cl^\u2013+S\u2193", 0, 0, 0},
    PrintedCase{"minus sign in a loss and a charge", "Zn\u2212e^\u2212=Zn\u00B2\u207A", "Zn\u22122e^\u2212=Zn\u00B2\u207A", 0, 0, 0},
    PrintedCase{"em dash and bar", "Ag^++Cl^\u2014+Br^\u2015=AgCl+AgBr", "2Ag^++Cl^\u2014+Br^\u2015=AgCl+AgBr", 0, 0, 0},
    PrintedCase{"full-width minus becomes ASCII", "Ag^++Cl^\uFF0D=AgCl", "Ag^++Cl^-=AgCl", 0, 0, 0},
    PrintedCase{"concentrated", "MnO2+HCl(\u6D53)=MnCl2+Cl2\u2191+H2O", "MnO2+4HCl(\u6D53)=MnCl2+Cl2\u2191+2H2O", 0, 0, 0},
    PrintedCase{"full-width brackets read as ASCII", "MnO2+HCl\uFF08\u6D53\uFF09=MnCl2+Cl2+H2O",
               "MnO2+4HCl(\u6D53)=MnCl2+Cl2+2H2O", 0, 0, 0},
    PrintedCase{"two annotations", "C(\u77F3\u58A8)(\u7EAF)=C(\u91D1\u521A\u77F3)", "C(\u77F3\u58A8)(\u7EAF)=C(\u91D1\u521A\u77F3)", 0, 0, 0},
    PrintedCase{"annotation after a charge", "Fe^3+(\u8FC7\u91CF)+Fe=Fe^2+", "2Fe^3+(\u8FC7\u91CF)+Fe=3Fe^2+", 0, 0, 0},
    PrintedCase{"the copied line of the dialogs", "KMnO\u2084 + HCl(\u6D53) = KCl + MnCl\u2082 + Cl\u2082\u2191 + H\u2082O",
               "2KMnO\u2084 + 16HCl(\u6D53) = 2KCl + 2MnCl\u2082 + 5Cl\u2082\u2191 + 8H\u2082O", 0, 0, 0}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(CopiedRefused, PrintedForms, testing::Values(
    PrintedCase{"blank inside a formula", "Mg3 N2=Mg+N2", nullptr, 2, 4, 1},
    PrintedCase{"blank before a count", "H 2+O2=H2O", nullptr, 2, 2, 1},
    PrintedCase{"blank after a coefficient", "H2+2 O2=H2O", nullptr, 2, 5, 1},
    PrintedCase{"blank in place of a term", "H2 + + O2 = H2O", nullptr, 2, 5, 1},
    PrintedCase{"blank in place of a term after the sign", "H2 + O2 = + H2O", nullptr, 2, 10, 1},
    PrintedCase{"blank before a bracket", "Ca (OH)2=CaO+H2O", nullptr, 2, 3, 1},
    PrintedCase{"blanks alone", " \u3000 ", nullptr, 1, 0, 0},
    PrintedCase{"condition that is a term", "H2+O2=H2O=H2O", nullptr, 6, 10, 1},
    PrintedCase{"condition that begins with a digit", "H2=2O=O", nullptr, 5, 4, 1},
    PrintedCase{"dash that is no minus", "H2+\u2013O2=H2O", nullptr, 2, 4, 1},
    PrintedCase{"annotation inside brackets", "Ca(OH(\u6D53))2=CaO+H2O", nullptr, 20, 6, 3},
    PrintedCase{"annotation after an arrow", "Cl2\u2191(\u8FC7\u91CF)=Cl2", nullptr, 19, 5, 4},
    PrintedCase{"annotation before a formula", "(\u6D53)HCl=H2+Cl2", nullptr, 19, 1, 3},
    PrintedCase{"bracket with an element is no annotation", "Na(\u7194\u878DNaCl)=Na", nullptr, 2, 4, 1},
    PrintedCase{"four annotations", "HCl(\u6D53)(\u7A00)(\u7EAF)(\u7C97)=H2+Cl2", nullptr, 19, 13, 3}),
    CaseName);

// The answer a document gets in real subscripts and superscripts, pasted
// back without its coefficients, is the same equation.
TEST(PrintedForms, UnicodeAnswersReadBack)
{
    std::vector<std::string> equations;
    for (const SearchCase& c : kSearchCases)
        equations.emplace_back(c.equation);
    for (const char* equation : kTextbookEquations)
        equations.emplace_back(equation);
    int balanced = 0;
    for (const std::string& equation : equations) {
        const auto plain = Balanced(equation);
        if (plain->m_error != 0)
            continue;
        ++balanced;
        std::vector<korvel::AnswerTerm> terms(static_cast<std::size_t>(plain->TermCount()));
        for (int t = 0; t < plain->TermCount(); ++t)
            terms[static_cast<std::size_t>(t)] = {plain->TermText(t), plain->TermSuffix(t), "1", plain->TermIsLoss(t), {}};
        const std::string unicode = korvel::FormatAnswer(korvel::AnswerView{terms, plain->Reactants(), plain->Sign()},
                                                         korvel::AnswerFormat::Unicode);
        const auto read = Balanced(unicode);
        ASSERT_EQ(read->m_error, 0) << equation << " written as " << unicode;
        ASSERT_EQ(read->TermCount(), plain->TermCount()) << unicode;
        for (int t = 0; t < plain->TermCount(); ++t) {
            EXPECT_STREQ(read->TermText(t), plain->TermText(t)) << unicode;
            EXPECT_EQ(read->Coefficient(t), plain->Coefficient(t)) << unicode;
            EXPECT_EQ(read->Charge(t), plain->Charge(t)) << unicode;
        }
    }
    EXPECT_GT(balanced, 30);
}

// Annotations are not chemistry: the answer, the search and its count are
// those of the bare formulas.
TEST(PrintedForms, AddNoAtomsAndChangeNoSearch)
{
    for (const SearchCase& c : kSearchCases) {
        std::string bare = c.equation;
        const std::size_t equals = bare.find('=');
        std::string printed = bare.substr(0, equals) + "=\u9AD8\u6E29=" + bare.substr(equals + 1) + "\u2191";
        const auto plain = Balanced(bare);
        const auto annotated = Balanced(printed);
        ASSERT_EQ(annotated->m_error, plain->m_error) << printed;
        if (plain->m_error != 0)
            continue;
        std::string expected = plain->GetResult();
        expected.replace(expected.find('='), 1, "=\u9AD8\u6E29=");
        EXPECT_EQ(annotated->GetResult(), expected + "\u2191");
        EXPECT_EQ(annotated->Stats().candidates, plain->Stats().candidates) << printed;
        EXPECT_EQ(annotated->Stats().sweep, plain->Stats().sweep) << printed;
    }
}

TEST(PrintedForms, LimitsCountTheFormulasOnly)
{
    // 49 characters of formula on a side, with an annotation beyond them.
    const std::string side(49, 'H');
    EXPECT_EQ(Balanced(side + "(g)=H2\u2191")->m_error, 0);
    EXPECT_EQ(Balanced(side + "H(g)=H2\u2191")->m_error, 11);
    // 20 formulas, each with an arrow, are 20 terms.
    std::string many;
    for (int i = 0; i < 18; ++i)
        many += "H\u2191+";
    EXPECT_EQ(Balanced(many + "H=H19")->m_error, 0);
    EXPECT_EQ(Balanced(many + "H+H=H20")->m_error, 12);
}

TEST(PrintedForms, TheLimitOf999CountsCharacters)
{
    std::string spaces;
    for (int i = 0; i < 340; ++i)
        spaces += "\u3000";   // 1,020 bytes, 340 characters
    EXPECT_EQ(Balanced(spaces)->m_error, 1);   // blanks alone leave nothing
    std::string wide;
    for (int i = 0; i < 999; ++i)
        wide += "\uFF28";   // 999 full-width letters, 2,997 bytes
    EXPECT_EQ(Balanced(wide)->m_error, 4);
    EXPECT_EQ(Balanced(wide + "\uFF28")->m_error, 11);
    // A condition of 900 characters keeps a short equation within the limit.
    std::string condition;
    for (int i = 0; i < 900; ++i)
        condition += "\u70B9";
    EXPECT_EQ(Balanced("H2+O2=" + condition + "=H2O")->m_error, 0);
    EXPECT_EQ(Balanced("H2+O2=" + condition + condition + "=H2O")->m_error, 11);
}

}  // namespace
