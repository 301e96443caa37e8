// Equations as textbooks and worksheets print them: the reaction sign,
// conditions, arrows and state symbols kept where they were typed; charges
// typed without a caret; electrons written as a loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errorcodes.h"
#include "equation_cases.h"
#include "param_name.h"
#include "typed_equation_test.h"
#include "explain/answerformats.h"
#include "textbook_equations.h"

namespace {

using enum korvel::ErrorCode;

using PrintedForms = TypedEquationTest;

// One body serves all the tables below. A row gives its name, the typed text, the expected answer
// or nullptr, the error code, and the position and length of the fault. Positions start at 1 and
// count characters as typed, so a byte-order mark takes position 1 and the blank in "H 2" after it
// is at 3. The row decides whether it is a refusal, not the table's name: "Fe(S)=FeS" stands among
// the refusals but is accepted, as the counterpart of the unknown state symbol. Faults of the
// whole equation, such as one that cannot be balanced, have position and length 0.
TEST_P(PrintedForms, AreKeptOrRefusedWhereTyped) { ExpectOutcome(GetParam()); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Accepted, PrintedForms, testing::Values(
    TypedCase{"gas arrow", "CaCO3+HCl=CaCl2+H2O+CO2\u2191", "CaCO3+2HCl=CaCl2+H2O+CO2\u2191", 0, 0, 0},
    TypedCase{"precipitate arrow", "AgNO3+NaCl=AgCl\u2193+NaNO3", "AgNO3+NaCl=AgCl\u2193+NaNO3", 0, 0, 0},
    TypedCase{"condition in Chinese", "H2+O2=\u70B9\u71C3=H2O", "2H2+O2=\u70B9\u71C3=2H2O", 0, 0, 0},
    TypedCase{"heating sign", "KMnO4=\u25B3=K2MnO4+MnO2+O2\u2191", "2KMnO4=\u25B3=K2MnO4+MnO2+O2\u2191", 0, 0, 0},
    TypedCase{"catalyst and heat", "KClO3=MnO2,\u25B3=KCl+O2\u2191", "2KClO3=MnO2,\u25B3=2KCl+3O2\u2191", 0, 0, 0},
    TypedCase{"condition on a long sign", "H2O==\u901A\u7535==H2\u2191+O2\u2191", "2H2O==\u901A\u7535==2H2\u2191+O2\u2191", 0, 0, 0},
    TypedCase{"state symbols", "Fe(s)+O2(g)=Fe2O3(s)", "4Fe(s)+3O2(g)=2Fe2O3(s)", 0, 0, 0},
    TypedCase{"state symbol after a charge", "Fe^3+(aq)+OH^-(aq)=Fe(OH)3(s)", "Fe^3+(aq)+3OH^-(aq)=Fe(OH)3(s)", 0, 0, 0},
    TypedCase{"liquid", "H2(g)+O2(g)=H2O(l)", "2H2(g)+O2(g)=2H2O(l)", 0, 0, 0},
    TypedCase{"long equals", "H2+O2==H2O", "2H2+O2==2H2O", 0, 0, 0},
    TypedCase{"longer equals", "H2+O2===H2O", "2H2+O2===2H2O", 0, 0, 0},
    TypedCase{"arrow", "H2+O2\u2192H2O", "2H2+O2\u21922H2O", 0, 0, 0},
    TypedCase{"ASCII arrow", "H2+O2->H2O", "2H2+O2->2H2O", 0, 0, 0},
    TypedCase{"condition between arrows", "Fe+O2\u2192点燃\u2192Fe3O4", "3Fe+2O2\u2192点燃\u2192Fe3O4", 0, 0, 0},
    TypedCase{"a minus in a condition between arrows is no charge", "Cl2+Fe^2+\u2192OH-\u2192Fe^3++Cl^-",
              "Cl2+2Fe^2+\u2192OH-\u21922Fe^3++2Cl^-", 0, 0, 0},
    TypedCase{"catalyst between ASCII arrows", "KClO3->MnO2,\u25B3->KCl+O2", "2KClO3->MnO2,\u25B3->2KCl+3O2", 0, 0, 0},
    TypedCase{"reversible", "N2+H2\u21CCNH3", "N2+3H2\u21CC2NH3", 0, 0, 0},
    TypedCase{"reversible harpoons", "N2+H2\u21CBNH3", "N2+3H2\u21CB2NH3", 0, 0, 0},
    TypedCase{"ASCII reversible", "N2+H2<=>NH3", "N2+3H2<=>2NH3", 0, 0, 0},
    TypedCase{"full-width sign becomes ASCII", "H2+O2\uFF1D\uFF1DH2O", "2H2+O2==2H2O", 0, 0, 0},
    TypedCase{"full-width state symbol", "Fe\uFF08s\uFF09+O2=Fe2O3", "4Fe(s)+3O2=2Fe2O3", 0, 0, 0},
    TypedCase{"electron given off", "Zn-e^-=Zn^2+", "Zn-2e^-=Zn^2+", 0, 0, 0},
    TypedCase{"electron given off in braces", "Fe^2+-e{-}=Fe^3+", "Fe^2+-e{-}=Fe^3+", 0, 0, 0},
    TypedCase{"electron taken up stays", "Cu^2++e^-=Cu", "Cu^2++2e^-=Cu", 0, 0, 0},
    TypedCase{"byte-order mark", "\uFEFFH2+O2=H2O", "2H2+O2=2H2O", 0, 0, 0},
    TypedCase{"empty pieces that are no charges", "H2++O2=H2O", "2H2+O2=2H2O", 0, 0, 0},
    TypedCase{"empty piece before the sign", "H2+=H2", "H2=H2", 0, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refused, PrintedForms, testing::Values(
    TypedCase{"two conditions", "KClO3=MnO2=\u25B3=KCl+O2", nullptr, kErrTwoConditions, 12, 1},
    TypedCase{"plus in a condition", "H2+O2=\u70B9+\u71C3=H2O", nullptr, kErrPlusInCondition, 8, 1},
    TypedCase{"plus between arrows", "H2+O2\u2192点+燃\u2192H2O", nullptr, kErrPlusInCondition, 8, 1},
    TypedCase{"arrow and equals around a condition", "H2+O2\u2192点燃=H2O", nullptr, kErrIllegalChar, 7, 1},
    TypedCase{"two unlike arrows", "H2+O2\u2192点燃->H2O", nullptr, kErrIllegalChar, 7, 1},
    TypedCase{"arrow before a term", "\u2191H2=H2", nullptr, kErrMisplacedAnnotation, 1, 1},
    TypedCase{"arrow after a plus", "H2+\u2191=H2", nullptr, kErrMisplacedAnnotation, 4, 1},
    TypedCase{"two arrows", "CO2\u2191\u2191=C+O2", nullptr, kErrMisplacedAnnotation, 5, 1},
    TypedCase{"arrow and state symbol", "CO2(g)\u2191=C+O2", nullptr, kErrMisplacedAnnotation, 7, 1},
    TypedCase{"arrow inside a term", "CO\u21912=C+O2", nullptr, kErrMisplacedAnnotation, 3, 1},
    TypedCase{"state symbol before a formula", "(s)Fe+O2=Fe2O3", nullptr, kErrMisplacedAnnotation, 1, 3},
    TypedCase{"arrow inside brackets", "Ca(OH\u2191)2=Ca+O2+H2", nullptr, kErrAnnotationInGroup, 6, 1},
    TypedCase{"state symbol inside brackets", "(Fe(s))2=Fe", nullptr, kErrAnnotationInGroup, 4, 3},
    TypedCase{"unknown state symbol", "Fe(x)=Fe", nullptr, kErrUnknownState, 3, 3},
    TypedCase{"no state symbol inside a charge in braces", "Fe{3(s)+}=Fe", nullptr, kErrLetterCase, 6, 1},
    TypedCase{"no state symbol inside a charge after its caret", "Fe=Fe^3(g)+", nullptr, kErrLetterCase, 9, 1},
    TypedCase{"state symbol in capitals is a group", "Fe(S)=FeS", "Fe(S)=FeS", 0, 0, 0},
    TypedCase{"arrow beside a second sign", "H2=O2->H2O", nullptr, kErrManyEquals, 6, 2},
    TypedCase{"four equals signs", "H2+O2====H2O", nullptr, kErrManyEquals, 7, 1},
    TypedCase{"coefficient before the second sign is found", "H2=2O->O", nullptr, kErrCoefficient, 4, 1},
    TypedCase{"sign at the end", "H2+O2=\u70B9\u71C3=", nullptr, kErrNotEquation, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// Reading the plus signs beside the empty pieces as charges gives a
// balanceable ionic equation: the student meant charges.
// clang-format off
INSTANTIATE_TEST_SUITE_P(CaretlessCharges, PrintedForms, testing::Values(
    TypedCase{"copper and silver ions", "Cu+Ag+=Cu2++Ag", "Cu+2Ag+=Cu2++2Ag", 0, 0, 0},
    TypedCase{"zinc and acid", "Zn+H+=Zn2++H2", "Zn+2H+=Zn2++H2", 0, 0, 0},
    TypedCase{"ammonium", "NH4++Cl^-=NH4Cl", "NH4++Cl^-=NH4Cl", 0, 0, 0},
    TypedCase{"digits after a bracket", "Fe(OH)2++H^+=Fe^3++H2O", nullptr, kErrChargeWithoutCaret, 8, 1},
    TypedCase{"minus that ends a term", "SO42-+Ba^2+=BaSO4", "SO42-+Ba^2+=BaSO4", 0, 0, 0},
    TypedCase{"minus at the end", "H2O=H^++OH-", "H2O=H^++OH-", 0, 0, 0},
    TypedCase{"minus of no known ion", "H2O=H^++HO2-", nullptr, kErrChargeWithoutCaret, 12, 1},
    TypedCase{"minus inside a term stays illegal", "H2-O2=H2O", nullptr, kErrIllegalChar, 3, 1},
    // Read as a charge, H+ would balance only with the electron taken in.
    TypedCase{"an electron given off stays given off", "H-e^-+H+=H2", nullptr, kErrChargeWithoutCaret, 8, 1},
    TypedCase{"a charge in braces takes no second", "H++e{-}+=H2", "2H++2e{-}=H2", 0, 0, 0},
    TypedCase{"a plus after a state symbol is no charge", "NH4(s)++OH^-=NH3+H2O", nullptr, kErrUnbalanceable, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, PrintedForms, testing::Values(
    TypedCase{"coefficient before an electron", "Fe^3++2e^-=Fe^2+", nullptr, kErrCoefficient, 7, 1},
    TypedCase{"coefficient before an electron given off", "Zn-2e^-=Zn^2+", nullptr, kErrCoefficient, 4, 1},
    TypedCase{"sign before the count", "Fe^+3=Fe", nullptr, kErrCharge, 3, 3},
    TypedCase{"sign before the count in braces", "Fe{+3}=Fe", nullptr, kErrCharge, 3, 4},
    TypedCase{"charge before a hydrate part", "Fe^3+\u00B76H2O=Fe", nullptr, kErrCharge, 3, 3},
    TypedCase{"charge in the middle", "Fe^3+O=FeO", nullptr, kErrCharge, 3, 3},
    TypedCase{"first coefficient in reading order", "2H2+O2=2H2O", nullptr, kErrCoefficient, 1, 1},
    TypedCase{"byte-order mark counts as typed", "\uFEFFH 2+O2=H2O", nullptr, kErrIllegalChar, 3, 1}),
    ParamName<TypedCase>);
// clang-format on

// Charges copied without their caret, read where the ions are known.
// clang-format off
INSTANTIATE_TEST_SUITE_P(CaretlessIons, PrintedForms, testing::Values(
    TypedCase{"ions kept as typed", "Cl2+Fe2+=Fe3++Cl-", "Cl2+2Fe2+=2Fe3++2Cl-", 0, 0, 0},
    TypedCase{"a charge at the very end", "Fe3++Cu=Fe2++Cu2+", "2Fe3++Cu=2Fe2++Cu2+", 0, 0, 0},
    TypedCase{"digits split between count and charge", "Cr2O72-+Fe2++H+=Cr3++Fe3++H2O",
                "Cr2O72-+6Fe2++14H+=2Cr3++6Fe3++7H2O", 0, 0, 0},
    TypedCase{"before an arrow and a hydrate", "Al3++NH3\u00B7H2O=Al(OH)3\u2193+NH4+",
                "Al3++3NH3\u00B7H2O=Al(OH)3\u2193+3NH4+", 0, 0, 0},
    TypedCase{"before a state symbol", "Fe3+(aq)+OH-(aq)=Fe(OH)3(s)", "Fe3+(aq)+3OH-(aq)=Fe(OH)3(s)", 0, 0, 0},
    TypedCase{"electron taken up", "O2+e-+H2O=OH-", "O2+4e-+2H2O=4OH-", 0, 0, 0},
    TypedCase{"electron given off after an ion", "Fe2+-e-=Fe3+", "Fe2+-e-=Fe3+", 0, 0, 0},
    TypedCase{"electron given off as with a caret", "Zn-e-=Zn^2+", "Zn-2e-=Zn^2+", 0, 0, 0},
    TypedCase{"coefficient before an electron given off", "Zn-2e-=Zn2+", nullptr, kErrCoefficient, 4, 1},
    TypedCase{"no equation", "Cl--2e-", nullptr, kErrChargeWithoutCaret, 3, 1},
    TypedCase{"ions that do not balance", "Fe3+=Fe", nullptr, kErrChargeWithoutCaret, 4, 1},
    TypedCase{"a charge the reading needs is never dropped", "AgNO3==Ag++NO3", nullptr, kErrChargeWithoutCaret, 10, 1},
    TypedCase{"nor a charge on a polyatomic ion", "NaH2PO4==Na++H2PO4", nullptr, kErrChargeWithoutCaret, 12, 1},
    TypedCase{"plus of no known ion stays a separator", "H2++O2=H2O", "2H2+O2=2H2O", 0, 0, 0},
    TypedCase{"plus of no known ion at the end", "H2+O2=H2O+", nullptr, kErrNotEquation, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// Square brackets of complex ions are groups.
// clang-format off
INSTANTIATE_TEST_SUITE_P(SquareBrackets, PrintedForms, testing::Values(
    TypedCase{"complex with a caret", "Cu^2++NH3\u00B7H2O=[Cu(NH3)4]^2++H2O", "Cu^2++4NH3\u00B7H2O=[Cu(NH3)4]^2++4H2O", 0, 0, 0},
    TypedCase{"complex without a caret", "Cu2++NH3\u00B7H2O=[Cu(NH3)4]2++H2O", "Cu2++4NH3\u00B7H2O=[Cu(NH3)4]2++4H2O", 0, 0, 0},
    TypedCase{"multiplier inside", "K4[Fe(CN)6]=K+Fe+C+N", "K4[Fe(CN)6]=4K+Fe+6C+6N", 0, 0, 0},
    TypedCase{"group after a metal", "Na[Al(OH)4]+CO2=Al(OH)3+NaHCO3", "Na[Al(OH)4]+CO2=Al(OH)3+NaHCO3", 0, 0, 0},
    TypedCase{"group before a formula", "AgNO3+NH3\u00B7H2O=[Ag(NH3)2]OH+NH4NO3+H2O",
                "AgNO3+3NH3\u00B7H2O=[Ag(NH3)2]OH+NH4NO3+2H2O", 0, 0, 0},
    TypedCase{"unclosed", "K4[Fe(CN)6=K+Fe+C+N", nullptr, kErrBrackets, 3, 1},
    TypedCase{"crossed", "K4[Fe(CN]6)=K+Fe+C+N", nullptr, kErrBrackets, 9, 1},
    TypedCase{"closed twice", "K4[Fe(CN)6]]=K+Fe+C+N", nullptr, kErrBrackets, 12, 1},
    TypedCase{"empty", "K[]=K", nullptr, kErrEmptyBrackets, 2, 2},
    TypedCase{"coefficient inside", "K[2Fe]=K+Fe", nullptr, kErrCoefficient, 3, 1}),
    ParamName<TypedCase>);
// clang-format on

// Equations as students copy them from pages, worksheets and documents:
// blanks, real subscripts and superscripts, dashes for minus signs and
// annotations such as (浓), read as the plain forms and kept as typed.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Copied, PrintedForms, testing::Values(
    TypedCase{"blank after the sign", "S+Zn== ZnS", "S+Zn== ZnS", 0, 0, 0},
    TypedCase{"blanks around every plus and the sign", "Cu + HNO3(\u7A00) = Cu(NO3)2 + NO\u2191 + H2O",
               "3Cu + 8HNO3(\u7A00) = 3Cu(NO3)2 + 2NO\u2191 + 4H2O", 0, 0, 0},
    TypedCase{"tab and ideographic space kept", "H2\t+\u3000O2=H2O", "2H2\t+\u3000O2=2H2O", 0, 0, 0},
    TypedCase{"leading and trailing blanks dropped", "  H2+O2=H2O \u3000", "2H2+O2=2H2O", 0, 0, 0},
    TypedCase{"blank before an arrow", "CaCO3 = CaO + CO2 \u2191", "CaCO3 = CaO + CO2 \u2191", 0, 0, 0},
    TypedCase{"blank before a state symbol", "Fe (s)+O2=Fe2O3", "4Fe (s)+3O2=2Fe2O3", 0, 0, 0},
    TypedCase{"blanks around a condition", "H2 + O2 =\u70B9\u71C3= H2O", "2H2 + O2 =\u70B9\u71C3= 2H2O", 0, 0, 0},
    TypedCase{"a condition of blanks beside an empty term", "Na++Cl-= =NaCl", "Na++Cl-= =NaCl", 0, 0, 0},
    TypedCase{"a condition that is a term with an annotation", "CaCO3+HCl(\u7A00)=HCl=CaCl2+H2O+CO2", nullptr,
              kErrManyEquals, 17, 1},
    TypedCase{"a condition that is a term with its annotation", "CaCO3+HCl(\u7A00)=HCl(\u7A00)=CaCl2+H2O+CO2", nullptr,
              kErrManyEquals, 20, 1},
    TypedCase{"blank around an electron given off", "Zn - e^- = Zn^2+", "Zn - 2e^- = Zn^2+", 0, 0, 0},
    TypedCase{"empty piece typed with blanks kept as typed", "H2 ++ O2 = H2O", "2H2 ++ O2 = 2H2O", 0, 0, 0},
    TypedCase{"subscripts kept", "KMnO\u2084+HCl=KCl+MnCl\u2082+Cl\u2082+H\u2082O",
               "2KMnO\u2084+16HCl=2KCl+2MnCl\u2082+5Cl\u2082+8H\u2082O", 0, 0, 0},
    TypedCase{"superscript charges", "Fe\u00B3\u207A+Cu=Fe\u00B2\u207A+Cu\u00B2\u207A",
               "2Fe\u00B3\u207A+Cu=2Fe\u00B2\u207A+Cu\u00B2\u207A", 0, 0, 0},
    TypedCase{"subscript then superscript", "SO\u2084\u00B2\u207B+Ba\u00B2\u207A=BaSO\u2084\u2193",
               "SO\u2084\u00B2\u207B+Ba\u00B2\u207A=BaSO\u2084\u2193", 0, 0, 0},
    TypedCase{"caret before a superscript", "Fe^\u00B3\u207A+OH^\u207B=Fe(OH)3", "Fe^\u00B3\u207A+3OH^\u207B=Fe(OH)3", 0, 0, 0},
    TypedCase{"charge as LaTeX writes it", "Fe^{3+}+Cu=Fe^{2+}+Cu^{2+}", "2Fe^{3+}+Cu=2Fe^{2+}+Cu^{2+}", 0, 0, 0},
    TypedCase{"en dash in a charge", "Cl2+H2S=H^++Cl^\u2013+S\u2193", "Cl2+H2S=2H^++2Cl^\u2013+S\u2193", 0, 0, 0},
    TypedCase{"minus sign in a loss and a charge", "Zn\u2212e^\u2212=Zn\u00B2\u207A", "Zn\u22122e^\u2212=Zn\u00B2\u207A", 0, 0, 0},
    TypedCase{"em dash and bar", "Ag^++Cl^\u2014+Br^\u2015=AgCl+AgBr", "2Ag^++Cl^\u2014+Br^\u2015=AgCl+AgBr", 0, 0, 0},
    TypedCase{"full-width minus becomes ASCII", "Ag^++Cl^\uFF0D=AgCl", "Ag^++Cl^-=AgCl", 0, 0, 0},
    TypedCase{"concentrated", "MnO2+HCl(\u6D53)=MnCl2+Cl2\u2191+H2O", "MnO2+4HCl(\u6D53)=MnCl2+Cl2\u2191+2H2O", 0, 0, 0},
    TypedCase{"full-width brackets kept as typed", "MnO2+HCl\uFF08\u6D53\uFF09=MnCl2+Cl2+H2O",
               "MnO2+4HCl\uFF08\u6D53\uFF09=MnCl2+Cl2+2H2O", 0, 0, 0},
    TypedCase{"two annotations", "C(\u77F3\u58A8)(\u7EAF)=C(\u91D1\u521A\u77F3)", "C(\u77F3\u58A8)(\u7EAF)=C(\u91D1\u521A\u77F3)", 0, 0, 0},
    TypedCase{"annotation after a charge", "Fe^3+(\u8FC7\u91CF)+Fe=Fe^2+", "2Fe^3+(\u8FC7\u91CF)+Fe=3Fe^2+", 0, 0, 0},
    TypedCase{"ions without a caret between blanks, an en dash kept", "Cl2 + Fe2+ = Fe3+ + Cl\u2013",
               "Cl2 + 2Fe2+ = 2Fe3+ + 2Cl\u2013", 0, 0, 0},
    TypedCase{"en dash of an ion without a caret", "OH-+SiO2=SiO32\u2013+H2O", "2OH-+SiO2=SiO32\u2013+H2O", 0, 0, 0},
    TypedCase{"en dash after a plus without a caret", "Cl2+H2S=H++Cl\u2013+S\u2193", "Cl2+H2S=2H++2Cl\u2013+S\u2193", 0, 0, 0},
    TypedCase{"electrode reaction with blanks", "PbO2 + H+ + SO4^2- + e- = PbSO4 + H2O",
               "PbO2 + 4H+ + SO4^2- + 2e- = PbSO4 + 2H2O", 0, 0, 0},
    TypedCase{"loss after an ion, with blanks", "Cl- -e- = Cl2", "2Cl- -2e- = Cl2", 0, 0, 0},
    TypedCase{"condition that begins with a temperature", "N2+H2=500\u2103=NH3", "N2+3H2=500\u2103=2NH3", 0, 0, 0},
    TypedCase{"the copied line of the dialogs", "KMnO\u2084 + HCl(\u6D53) = KCl + MnCl\u2082 + Cl\u2082\u2191 + H\u2082O",
               "2KMnO\u2084 + 16HCl(\u6D53) = 2KCl + 2MnCl\u2082 + 5Cl\u2082\u2191 + 8H\u2082O", 0, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(CopiedRefused, PrintedForms, testing::Values(
    TypedCase{"blank inside a formula", "Mg3 N2=Mg+N2", nullptr, kErrIllegalChar, 4, 1},
    TypedCase{"blank before a count", "H 2+O2=H2O", nullptr, kErrIllegalChar, 2, 1},
    TypedCase{"blank after a coefficient", "H2+2 O2=H2O", nullptr, kErrIllegalChar, 5, 1},
    TypedCase{"blank in place of a term", "H2 + + O2 = H2O", nullptr, kErrIllegalChar, 5, 1},
    TypedCase{"blank in place of a term after the sign", "H2 + O2 = + H2O", nullptr, kErrIllegalChar, 10, 1},
    TypedCase{"blank before a bracket", "Ca (OH)2=CaO+H2O", nullptr, kErrIllegalChar, 3, 1},
    TypedCase{"blank inside a charge", "Fe^ 3+ + Cu = Fe^2+", nullptr, kErrIllegalChar, 4, 1},
    TypedCase{"a second caret before a charge in braces", "Fe^^{2+}+Cu^{2+}=Fe^{3+}+Cu", nullptr, kErrCharge, 3, 6},
    TypedCase{"a dash before \">\" is no arrow", "SO2+O2\u2013>SO3", nullptr, kErrIllegalChar, 7, 1},
    TypedCase{"blank inside an arrow", "SO2+O2< =>SO3", nullptr, kErrIllegalChar, 8, 1},
    TypedCase{"blank inside an arrow after its equals", "SO2+O2<= >SO3", nullptr, kErrIllegalChar, 9, 1},
    TypedCase{"blanks alone", " \u3000 ", nullptr, kErrEmpty, 0, 0},
    TypedCase{"condition that is a term", "H2+O2=H2O=H2O", nullptr, kErrManyEquals, 10, 1},
    TypedCase{"condition that begins with a digit", "H2=2O=O", nullptr, kErrCoefficient, 4, 1},
    TypedCase{"dash that is no minus", "H2+\u2013O2=H2O", nullptr, kErrIllegalChar, 4, 1},
    TypedCase{"annotation inside brackets", "Ca(OH(\u6D53))2=CaO+H2O", nullptr, kErrAnnotationInGroup, 6, 3},
    TypedCase{"annotation after an arrow", "Cl2\u2191(\u8FC7\u91CF)=Cl2", nullptr, kErrMisplacedAnnotation, 5, 4},
    TypedCase{"annotation before a formula", "(\u6D53)HCl=H2+Cl2", nullptr, kErrMisplacedAnnotation, 1, 3},
    TypedCase{"bracket with an element is no annotation", "Na(\u7194\u878DNaCl)=Na", nullptr, kErrIllegalChar, 4, 1},
    TypedCase{"four annotations", "HCl(\u6D53)(\u7A00)(\u7EAF)(\u7C97)=H2+Cl2", nullptr, kErrMisplacedAnnotation, 13, 3}),
    ParamName<TypedCase>);
// clang-format on

// The answer a document gets in real subscripts and superscripts, pasted
// back without its coefficients, is the same equation.
TEST(PrintedForms, UnicodeAnswersReadBack)
{
    // Both lists are gathered as strings first, because one holds SearchCase records and the other
    // bare text, and a single loop can then treat them alike.
    std::vector<std::string> equations;
    for (const SearchCase& c : kSearchCases)
        equations.emplace_back(c.equation);
    for (const char* equation : kTextbookEquations)
        equations.emplace_back(equation);
    // Tallies the equations that get past the skip below. The loop makes no other demand that
    // equations balance, so this number alone shows that the test had something to compare.
    int balanced = 0;
    for (const std::string& equation : equations) {
        // The reference reading. It supplies the terms for the formatted text and, further down,
        // the values that the second reading has to match.
        const auto plain = Balanced(equation);
        // Some listed equations may have no answer, and a failed run offers no terms worth
        // formatting. Whether they ought to fail is not the business of this test.
        if (plain->m_error != 0)
            continue;
        ++balanced;
        // Sized at once and filled by index, so the vector keeps the order of the terms. The order
        // matters, because the comparison below pairs term t of one reading with term t of the
        // other.
        std::vector<korvel::AnswerTerm> terms(static_cast<std::size_t>(plain->TermCount()));
        // The fields are the formula, what follows it, the coefficient, whether the term is a
        // loss, and an empty last field. The loss flag has to be passed on, or an electron given
        // off would come back as one taken up, with its charge on the wrong side of the balance.
        // The coefficient is fixed at "1" because a typed coefficient is refused with
        // kErrCoefficient, as the tables above show, so the answer's own numbers would stop the
        // second reading.
        for (int t = 0; t < plain->TermCount(); ++t)
            terms[static_cast<std::size_t>(t)] = {plain->TermText(t), plain->TermSuffix(t), "1", plain->TermIsLoss(t), {}};
        // The sign is the one of the reference reading and the number of reactants tells where it
        // goes, so the formatted text has the same two sides as the original.
        const std::string unicode = korvel::FormatAnswer(korvel::AnswerView{terms, plain->Reactants(), plain->Sign()},
                                                         korvel::AnswerFormat::Unicode);
        // The second reading starts from the formatted text alone and must find the coefficients
        // again by itself, since none of them were passed on.
        const auto read = Balanced(unicode);
        // Fatal, because a refused text has no terms to compare. The message shows both spellings,
        // which is what one needs to see which subscript or superscript was not understood.
        ASSERT_EQ(read->m_error, 0) << equation << " written as " << unicode;
        // The counts must agree before the loop runs, since t goes up to the count of plain and
        // would otherwise run past the terms of read.
        ASSERT_EQ(read->TermCount(), plain->TermCount()) << unicode;
        for (int t = 0; t < plain->TermCount(); ++t) {
            // Compares the formula in the engine's own spelling. The formatted digits are
            // different characters from the typed ones, so equality here means that they were
            // brought back to the plain form.
            EXPECT_STREQ(read->TermText(t), plain->TermText(t)) << unicode;
            // Equal formulas in equal order should give equal coefficients. A difference would
            // mean that the text was split or divided between the sides differently.
            EXPECT_EQ(read->Coefficient(t), plain->Coefficient(t)) << unicode;
            // Checked apart from the formula, because a superscript digit read as a subscript, or
            // a lost sign, changes the charge and with it the balance.
            EXPECT_EQ(read->Charge(t), plain->Charge(t)) << unicode;
        }
    }
    // The bound is a floor and not the exact number, so equations can be added to the lists
    // without a change here.
    EXPECT_GT(balanced, 30);
}

// Annotations are not chemistry: the answer, the search and its count are
// those of the bare formulas.
TEST(PrintedForms, AddNoAtomsAndChangeNoSearch)
{
    // Each case is balanced twice, once bare and once with a condition in the sign and an arrow
    // after the last term, and the two runs are compared.
    for (const SearchCase& c : kSearchCases) {
        std::string bare = c.equation;
        // The case must contain an equals sign. If it did not, find would give npos, the first
        // substr would return the whole text, and npos + 1 would wrap to 0, so the equation would
        // be joined to itself.
        const std::size_t equals = bare.find('=');
        // The single sign is opened up to take the condition, so "H2+O2=H2O" turns into "H2+O2=",
        // the condition, "=H2O" and the arrow. The arrow goes at the very end because it has to
        // follow a complete formula.
        std::string printed = bare.substr(0, equals) + "=\u9AD8\u6E29=" + bare.substr(equals + 1) + "\u2191";
        const auto plain = Balanced(bare);
        const auto annotated = Balanced(printed);
        // Holds for failures as well: an equation that cannot be balanced must be refused for the
        // same reason when it is annotated, and not because of the condition or the arrow.
        ASSERT_EQ(annotated->m_error, plain->m_error) << printed;
        if (plain->m_error != 0)
            continue;
        // The expected text is built from the bare answer and not written out, so it follows
        // whatever coefficients the bare run found.
        std::string expected = plain->GetResult();
        // Replaces the first equals sign, one character long, by the sign with the condition
        // inside. Nothing before it can be an equals sign, as only the reactants stand there.
        expected.replace(expected.find('='), 1, "=\u9AD8\u6E29=");
        // The result is a C string and the other operand a std::string, so the contents are
        // compared and not the pointers.
        EXPECT_EQ(annotated->GetResult(), expected + "\u2191");
        // The same answer could also be reached by a longer way. Equal numbers of candidates show
        // that the annotations did not enter the element table as extra terms or elements.
        EXPECT_EQ(annotated->Stats().candidates, plain->Stats().candidates) << printed;
        // The sweep in which the search ended has to be the same too, which the number of
        // candidates alone does not state.
        EXPECT_EQ(annotated->Stats().sweep, plain->Stats().sweep) << printed;
    }
}

// Two limits are tested at their edges, each with a pair of inputs that differ by one: the
// characters of formula on a side, and the terms of the whole equation.
TEST(PrintedForms, LimitsCountTheFormulasOnly)
{
    // 49 characters of formula on a side, with an annotation beyond them.
    const std::string side(49, 'H');
    // With the state symbol the left side is 52 characters long, but only the 49 of the formula
    // count. The equation balances with 2 and 49, since 2·49 = 49·2 hydrogen atoms.
    EXPECT_EQ(Balanced(side + "(g)=H2\u2191")->m_error, 0);
    // One more H makes 50 characters of formula, which is the first length refused.
    EXPECT_EQ(Balanced(side + "H(g)=H2\u2191")->m_error, kErrTooLong);
    // 20 formulas, each with an arrow, are 20 terms.
    std::string many;
    // Each round adds one term of one atom. The arrows bring the left side of the next check to 55
    // characters, past the 49 allowed, so it would be refused if they were counted.
    for (int i = 0; i < 18; ++i)
        many += "H\u2191+";
    // The 18 terms from the loop, one more H and the product make 20 terms. The 19 atoms on the
    // left match H19 with every coefficient 1.
    EXPECT_EQ(Balanced(many + "H=H19")->m_error, 0);
    // Now there are 21 terms. The left side has only 39 characters of formula without its arrows,
    // so the length limit cannot be what refuses it, and the error has to name the number of
    // terms.
    EXPECT_EQ(Balanced(many + "H+H=H20")->m_error, kErrTooManyTerms);
}

// The limit applies to the whole typed text, conditions included, unlike the limit per side above.
// Characters of three bytes are used throughout, so that a count of bytes would give a different
// error in the checks that expect the text to pass.
TEST(PrintedForms, TheLimitOf999CountsCharacters)
{
    std::string spaces;
    for (int i = 0; i < 340; ++i)
        spaces += "\u3000";                            // 1,020 bytes, 340 characters
    // A count of bytes would see 1,020 and answer kErrTooLong. The blanks pass the length check
    // and are then dropped.
    EXPECT_EQ(Balanced(spaces)->m_error, kErrEmpty);   // blanks alone leave nothing
    std::string wide;
    for (int i = 0; i < 999; ++i)
        wide += "\uFF28";   // 999 full-width letters, 2,997 bytes
    // The text is exactly as long as allowed, so it gets past the length check and is refused only
    // because it has no equals sign. This also shows that the missing sign is reported ahead of
    // the limit of 49 characters on a side.
    EXPECT_EQ(Balanced(wide)->m_error, kErrNotEquation);
    // The thousandth character is one too many, and now the length is reported although the equals
    // sign is still missing.
    EXPECT_EQ(Balanced(wide + "\uFF28")->m_error, kErrTooLong);
    // A condition of 900 characters keeps a short equation within the limit.
    std::string condition;
    for (int i = 0; i < 900; ++i)
        condition += "\u70B9";
    // The text has 6 + 900 + 4 = 910 characters. The condition does not count towards the formula
    // on either side, so the short equation balances as usual.
    EXPECT_EQ(Balanced("H2+O2=" + condition + "=H2O")->m_error, 0);
    // With the condition doubled the text has 6 + 1,800 + 4 = 1,810 characters and is refused,
    // although its formulas are as short as before.
    EXPECT_EQ(Balanced("H2+O2=" + condition + condition + "=H2O")->m_error, kErrTooLong);
}

}   // namespace
