// Writes the equations on which the web page is compared with korvel-cli,
// one a line: the shared tables, then what students type beyond them
// (charges, hydrates, full-width forms) and input the engine refuses. Every
// line is one that can be typed into the page's input box.
#include <cstdio>
#include <string>

#include "equation_cases.h"
#include "refused_equations.h"
#include "textbook_equations.h"

int main()
{
    for (const SearchCase& entry : kSearchCases)
        std::printf("%s\n", entry.equation);
    for (const SearchCase& entry : kHeavySearchCases)
        std::printf("%s\n", entry.equation);
    for (const char* equation : kTextbookEquations)
        std::printf("%s\n", equation);

    // clang-format off
    const std::string typed[] = {
        // charges and electrons
        "MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O",
        "Cu+Ag^+=Cu^2++Ag",
        "Fe{3+}+Cu=Fe{2+}+Cu{2+}",
        "MnO4^-+H^++e^-=Mn^2++H2O",
        "Fe^3++e^-=Fe^2+",
        "Fe(CN)6^4-+Ce^4+=Fe(CN)6^3-+Ce^3+",
        "Cr2O7^2-+Fe^2++H^+=Cr^3++Fe^3++H2O",
        // charges copied without their caret, square brackets, the electron as e-
        "Cl2+Fe2+=Fe3++Cl-",
        "Cu2++NH3·H2O=[Cu(NH3)4]2++H2O",
        "K4[Fe(CN)6]+Cl2=K3[Fe(CN)6]+KCl",
        "Zn-e-=Zn2+",
        "AgNO3==Ag++NO3",
        // hydrates, with each of the dots
        "CuSO4·5H2O=CuSO4+H2O",
        "CuSO4•5H2O=CuSO4+H2O",
        "CuSO4*5H2O=CuSO4+H2O",
        "CuSO4.5H2O=CuSO4+H2O",
        "Na2CO3·10H2O+HCl=NaCl+CO2+H2O",
        // full-width forms from Chinese input methods, and arrows
        "Ｈ２＋Ｏ２→Ｈ２Ｏ",
        "Ｃａ（ＯＨ）２＋ＨＣｌ＝ＣａＣｌ２＋Ｈ２Ｏ",
        "Cu+Ag＾＋=Cu＾2＋+Ag",
        "H2+O2->H2O",
        // Names in place of formulas, and a word no substance has.
        "高锰酸钾=△=锰酸钾+二氧化锰+氧气",
        "过氧化氢=二氧化锰=水+氧气",
        "小苏打 + 醋酸 = 醋酸钠 + 水 + 二氧化碳↑",
        "铁+氧七=Fe3O4",
        // copied from pages and documents: blanks, annotations, subscripts, superscripts, dashes
        "KMnO₄ + HCl(浓) = KCl + MnCl₂ + Cl₂↑ + H₂O",
        "Fe³⁺ + Cu = Fe²⁺ + Cu²⁺",
        "Cl2+H2S=H^++Cl^–+S↓",
        "Cl₂ + Fe2+ = Fe3+ + Cl–",
        // over the 999 characters of text
        std::string(1200, 'H') + "=H2",
    };
    // clang-format on
    for (const std::string& line : typed)
        std::printf("%s\n", line.c_str());
    for (const char* line : kRefusedEquations)
        std::printf("%s\n", line);
    return 0;
}
