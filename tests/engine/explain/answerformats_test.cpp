// The answer in the forms documents take, each read back into the plain
// answer it was written from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "explain/answerformats.h"
#include "balance/chemequation.h"
#include "equation_cases.h"

namespace {

using korvel::AnswerFormat;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // string is not replaced again. The searched string must not be empty: it would match at every
    // position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One spelling for what the formats may spell differently: charges with a
// caret, every hydrate dot as "·".
std::string Canonical(std::string text)
{
    // The bullet and the asterisk are folded into the middle dot, the one spelling that ReadLatex
    // also produces, so the dot a user typed makes no difference to the comparison.
    for (const char* dot : {"\u2022", "*"})
        text = ReplaceAll(text, dot, "\u00B7");
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A braced charge becomes a caret charge: "Fe{3+}" turns into "Fe^3+". Every "{" needs its
        // "}" further on, because the loop continues from the closing brace.
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            out += '^';
            out.append(text, i + 1, close - i - 1);
            i = close;
        } else {
            out += text[i];
        }
    }
    return out;
}

// mhchem has one arrow and one reversible sign: the typed sign as they give it.
std::string LatexSigns(const std::string& canonical)
{
    // The result is compared with what ReadLatex returns, so both must settle on the same signs:
    // "=" for every one-way arrow and U+21CC for every reversible one.
    std::string out;
    for (std::size_t i = 0; i < canonical.size();) {
        if (canonical[i] == '=') {
            // A run of "=" counts as one sign, however long it is.
            std::size_t end = canonical.find_first_not_of('=', i);
            const std::size_t next = canonical.find('=', end);
            // A condition sits between two runs of "=".
            if (next != std::string::npos && canonical.find('+', end) > next) {
                out.append("=").append(canonical, end, next - end).append("=");
                end = canonical.find_first_not_of('=', next);
            } else {
                out += "=";
            }
            i = end;
        } else if (canonical.compare(i, 2, "->") == 0) {
            out += "=";
            i += 2;
        } else if (canonical.compare(i, 3, "\u2192") == 0) {
            out += "=";
            // The arrows are three bytes long in UTF-8, so the index moves by three for one
            // printed sign.
            i += 3;
        } else if (canonical.compare(i, 3, "<=>") == 0 || canonical.compare(i, 3, "\u21CB") == 0) {
            out += "\u21CC";
            // All three characters of "<=>" are consumed at once; otherwise its "=" would be read
            // as a sign of its own in the next round.
            i += 3;
        } else {
            out += canonical[i++];
        }
    }
    return out;
}

std::string ReadUnicode(const std::string& text)
{
    // The digits are matched as strings and the index moves by their size, because superscript
    // one, two and three take two bytes in UTF-8 and the others three.
    static const char* const kSubscripts[] = {"\u2080", "\u2081", "\u2082", "\u2083", "\u2084",
                                              "\u2085", "\u2086", "\u2087", "\u2088", "\u2089"};
    static const char* const kSuperscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string out;
    // True while superscript digits are being read, so that a charge of several characters gets
    // one caret: the raised "3+" becomes "^3+" and not "^3^+".
    bool inCharge = false;
    for (std::size_t i = 0; i < text.size();) {
        bool matched = false;
        for (int d = 0; d < 10 && !matched; ++d) {
            const std::string sub = kSubscripts[d];
            const std::string super = kSuperscripts[d];
            if (text.compare(i, sub.size(), sub) == 0) {
                out += static_cast<char>('0' + d);
                i += sub.size();
                matched = true;
            } else if (text.compare(i, super.size(), super) == 0) {
                if (!inCharge)
                    out += '^';
                out += static_cast<char>('0' + d);
                inCharge = true;
                i += super.size();
                matched = true;
            }
        }
        // Skipping the rest of the round keeps inCharge set for the next digit or for the sign
        // that ends the charge.
        if (matched)
            continue;
        for (const auto& [sign, ascii] : {std::pair{"\u207A", '+'}, std::pair{"\u207B", '-'}})
            if (text.compare(i, 3, sign) == 0) {
                // A charge of one has no digit before its sign, so the caret is written here: a
                // raised minus after "Cl" reads as "Cl^-".
                if (!inCharge)
                    out += '^';
                out += ascii;
                i += 3;
                matched = true;
            }
        // The sign ends the charge. In the raised "Fe3+" followed by "+Cu", the second plus is an
        // ordinary character and is copied as it stands.
        inCharge = false;
        if (!matched)
            out += text[i++];
    }
    return out;
}

std::string ReadHtml(std::string text)
{
    // Tags go before the entities are decoded, so that a typed "<sub>" in a condition, which
    // arrives as "&lt;sub&gt;", is kept as text.
    text = ReplaceAll(text, "<sub>", "");
    text = ReplaceAll(text, "</sub>", "");
    text = ReplaceAll(text, "<sup>", "^");
    text = ReplaceAll(text, "</sup>", "");
    // "&amp;" is decoded last. Decoded first, "&amp;lt;" would become "&lt;" and then "<", one
    // step too far.
    for (const auto& [entity, plain] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""}, std::pair{"&amp;", "&"}})
        text = ReplaceAll(text, entity, plain);
    return text;
}

std::string ReadLatex(std::string text)
{
    EXPECT_EQ(text.rfind("\\ce{", 0), 0U) << text;
    EXPECT_EQ(text.back(), '}') << text;
    // Four characters of "\ce{" at the front and one brace at the end are cut off, five in all.
    text = text.substr(4, text.size() - 5);
    text = ReplaceAll(text, "$\\triangle$", "\u25B3");
    // Characters that LaTeX reserves come escaped, so "100\%,\&\#\_" is read back as "100%,&#_".
    for (const char* special : {"%", "&", "#", "_", "$", "{", "}"})
        text = ReplaceAll(text, std::string("\\").append(special), special);
    const std::size_t condition = text.find(" ->[");
    // A condition moves from above the arrow to between two equals signs: "O2 ->[X] 2H2O" becomes
    // "O2=X=2H2O". The closing bracket is searched for from the arrow on, so the brackets of a
    // complex ion on the left side are not mistaken for it.
    if (condition != std::string::npos) {
        const std::size_t close = text.find("] ", condition);
        std::string replaced = text.substr(0, condition);
        replaced.append("=").append(text, condition + 4, close - condition - 4).append("=").append(text, close + 2);
        text = replaced;
    }
    text = ReplaceAll(text, " -> ", "=");
    text = ReplaceAll(text, " <=> ", "\u21CC");
    // The space tells the gas mark from a charge: "CO2 ^" has one before the caret, "Cu^2+" has
    // none.
    text = ReplaceAll(text, " ^", "\u2191");
    text = ReplaceAll(text, " v", "\u2193");
    // The spaces separate terms from charges too: "Cu^2+ + 2e-" becomes "Cu^2++2e-", with the plus
    // of the charge untouched.
    text = ReplaceAll(text, " + ", "+");
    text = ReplaceAll(text, " - ", "-");
    text = ReplaceAll(text, "*", "\u00B7");
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // mhchem's electron "e-" after a coefficient or at a term's start.
        const bool termStart = i == 0 || std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '+'
                               || text[i - 1] == '-' || text[i - 1] == '=';
        // The letter before decides: in "2e-" a digit stands there and the electron gets its
        // caret, while the "e" of "Fe" follows an "F" and stays as it is.
        if (text.compare(i, 2, "e-") == 0 && termStart) {
            out += "e^-";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> Inputs()
{
    std::vector<std::string> inputs;
    for (const SearchCase& c : kSearchCases)
        inputs.emplace_back(c.equation);
    // These add what printed equations contain: conditions, the various arrows, states, both ways
    // to write a charge, hydrate dots, gas and precipitate marks, and characters that HTML or
    // LaTeX must escape.
    for (const char* printed :
         {"KClO3=MnO2,\u25B3=KCl+O2\u2191", "H2+O2=\u70B9\u71C3=H2O", "N2+H2\u21CCNH3", "N2+H2<=>NH3", "H2+O2\u2192H2O",
          "H2+O2->H2O", "H2O==\u901A\u7535==H2\u2191+O2\u2191", "Fe^3+(aq)+OH^-(aq)=Fe(OH)3(s)",
          "AgNO3+NaCl=AgCl\u2193+NaNO3", "Fe^3++Cu=Fe^2++Cu^2+", "Fe{3+}+Cu=Fe{2+}+Cu{2+}", "MnO4^-+H^++e^-=Mn^2++H2O",
          "Zn-e^-=Zn^2+", "CuSO4\u00B75H2O=CuSO4+H2O", "CuSO4*5H2O=CuSO4+H2O", "KAl(SO4)2\u202212H2O=KAl(SO4)2+H2O",
          "Fe(CN)6^4-+Ce^4+=Fe(CN)6^3-+Ce^3+", "CO2=\u7EA6100%,&#_=C+O2"})
        inputs.emplace_back(printed);
    return inputs;
}

TEST(AnswerFormats, ReadBackIntoTheAnswer)
{
    int balanced = 0;
    for (const std::string& input : Inputs()) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(input.c_str());
        chem->Balance();
        if (chem->m_error != 0)
            continue;
        ++balanced;
        const std::string text = korvel::FormatAnswer(*chem, AnswerFormat::Text);
        // The plain text must be the engine's own result, because the other three formats are
        // measured against it.
        EXPECT_EQ(text, chem->GetResult());
        const std::string canonical = Canonical(text);
        EXPECT_EQ(ReadUnicode(korvel::FormatAnswer(*chem, AnswerFormat::Unicode)), canonical) << input;
        EXPECT_EQ(ReadHtml(korvel::FormatAnswer(*chem, AnswerFormat::Html)), canonical) << input;
        // Only the LaTeX form loses which sign was typed, so the expected side is reduced in the
        // same way before comparing.
        EXPECT_EQ(ReadLatex(korvel::FormatAnswer(*chem, AnswerFormat::Latex)), LatexSigns(canonical)) << input;
    }
    // Inputs that do not balance are skipped above; this count keeps the test from passing with
    // next to nothing compared.
    EXPECT_GT(balanced, 30);
}

// The exact spelling is fixed here because reading back is more lenient: ReadHtml drops a
// subscript tag wherever it stands, so a misplaced one would go unnoticed there.
TEST(AnswerFormats, WriteWhatDocumentsExpect)
{
    struct Case {
        const char* equation;
        AnswerFormat format;
        const char* answer;
    };
    // clang-format off
    const Case cases[] = {
        {"H2+O2=\u70B9\u71C3=H2O", AnswerFormat::Unicode, "2H\u2082+O\u2082=\u70B9\u71C3=2H\u2082O"},
        {"Fe^3++Cu=Fe^2++Cu^2+", AnswerFormat::Unicode, "2Fe\u00B3\u207A+Cu=2Fe\u00B2\u207A+Cu\u00B2\u207A"},
        {"CuSO4\u00B75H2O=CuSO4+H2O", AnswerFormat::Unicode, "CuSO\u2084\u00B75H\u2082O=CuSO\u2084+5H\u2082O"},
        {"Ca(OH)2+HCl=CaCl2+H2O", AnswerFormat::Unicode, "Ca(OH)\u2082+2HCl=CaCl\u2082+2H\u2082O"},
        {"H2+O2=\u70B9\u71C3=H2O", AnswerFormat::Latex, "\\ce{2H2 + O2 ->[\u70B9\u71C3] 2H2O}"},
        {"CaCO3+HCl=CaCl2+H2O+CO2\u2191", AnswerFormat::Latex, "\\ce{CaCO3 + 2HCl -> CaCl2 + H2O + CO2 ^}"},
        {"N2+H2\u21CCNH3", AnswerFormat::Latex, "\\ce{N2 + 3H2 <=> 2NH3}"},
        {"CuSO4\u00B75H2O=CuSO4+H2O", AnswerFormat::Latex, "\\ce{CuSO4*5H2O -> CuSO4 + 5H2O}"},
        {"Cu^2++e^-=Cu", AnswerFormat::Latex, "\\ce{Cu^2+ + 2e- -> Cu}"},
        {"KClO3=MnO2,\u25B3=KCl+O2\u2191", AnswerFormat::Latex, "\\ce{2KClO3 ->[MnO2,$\\triangle$] 2KCl + 3O2 ^}"},
        {"N2+H2\u21CBNH3", AnswerFormat::Latex, "\\ce{N2 + 3H2 <=> 2NH3}"},
        {"MnO2 + HCl(\u6D53) = MnCl2 + Cl2\u2191 + H2O", AnswerFormat::Unicode, "MnO\u2082+4HCl(\u6D53)=MnCl\u2082+Cl\u2082\u2191+2H\u2082O"},
        {"MnO2+HCl(\u6D53)=MnCl2+Cl2\u2191+H2O", AnswerFormat::Latex, "\\ce{MnO2 + 4HCl(\u6D53) -> MnCl2 + Cl2 ^ + 2H2O}"},
        {"CO2=\u7EA6100%,&#_=C+O2", AnswerFormat::Latex, "\\ce{CO2 ->[\u7EA6100\\%,\\&\\#\\_] C + O2}"},
        {"Fe^3++Cu=Fe^2++Cu^2+", AnswerFormat::Html, "2Fe<sup>3+</sup>+Cu=2Fe<sup>2+</sup>+Cu<sup>2+</sup>"},
        // Charges typed without a caret are written as the charges they were read as.
        {"Cl2+Fe2+=Fe3++Cl-", AnswerFormat::Unicode, "Cl\u2082+2Fe\u00B2\u207A=2Fe\u00B3\u207A+2Cl\u207B"},
        {"Cl2+Fe2+=Fe3++Cl-", AnswerFormat::Latex, "\\ce{Cl2 + 2Fe^2+ -> 2Fe^3+ + 2Cl^-}"},
        {"Cl2+Fe2+=Fe3++Cl-", AnswerFormat::Html, "Cl<sub>2</sub>+2Fe<sup>2+</sup>=2Fe<sup>3+</sup>+2Cl<sup>-</sup>"},
        {"Cu2++NH3=[Cu(NH3)4]2+", AnswerFormat::Unicode, "Cu\u00B2\u207A+4NH\u2083=[Cu(NH\u2083)\u2084]\u00B2\u207A"},
        {"N2+H2<=>NH3", AnswerFormat::Html, "N<sub>2</sub>+3H<sub>2</sub>&lt;=&gt;2NH<sub>3</sub>"},
        {"CO2=<b>&=C+O2", AnswerFormat::Html, "CO<sub>2</sub>=&lt;b&gt;&amp;=C+O<sub>2</sub>"},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(c.equation);
        chem->Balance();
        // An equation that fails to balance ends the test here, before a meaningless answer is
        // compared.
        ASSERT_EQ(chem->m_error, 0) << c.equation;
        EXPECT_EQ(korvel::FormatAnswer(*chem, c.format), c.answer) << c.equation;
    }
}

TEST(AnswerFormats, KnowTheirNames)
{
    // Starts at a value other than the expected one, so the check for Latex proves that the call
    // wrote it.
    AnswerFormat format = AnswerFormat::Text;
    EXPECT_TRUE(korvel::ParseAnswerFormat("latex", format));
    EXPECT_EQ(format, AnswerFormat::Latex);
    // Names are matched with their case, and a refused name leaves the earlier value in place.
    EXPECT_FALSE(korvel::ParseAnswerFormat("LaTeX", format));
    EXPECT_EQ(format, AnswerFormat::Latex);
}

}   // namespace
