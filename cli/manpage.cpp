/*
 * Builds two man pages as roff source, each in one std::string: one for the command-line tool, one
 * for the dialog. Texts kept as plain UTF-8 pass through Roff() on their way into a page, while
 * literals that carry roff requests are written already escaped and appended as they are. Header()
 * starts a page, the page function then appends its sections in reading order, and both pages list
 * the error codes through AddErrorCodes(). A request counts only at the start of a line, so the
 * text before one has to end with a newline. The finished string goes back to the caller, who
 * stores it.
 */
#include "manpage.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "balance/chemequation.h"
#include "usage.h"

namespace korvel::cli {

namespace {

// What each error code means, beside the engine's own message.
// clang-format off
constexpr std::string_view kErrorMeanings[] = {
    "the equation is empty",
    "a character outside the syntax, such as a space, a - inside a term or a Chinese character outside a "
    "condition",
    "an element symbol is badly written, such as a small letter where a capital belongs",
    "no =, or a + or = at either end",
    "a term already carries a coefficient: a digit at its start",
    "a second reaction sign: an arrow beside another sign, or = written four times in a row",
    "the brackets of a term do not pair up",
    "an element occurs on one side only",
    "an atom count of zero",
    "no positive whole numbers balance the equation",
    "a side longer than 49 characters, as typed or multiplied out, or a text longer than 999",
    "more than 20 terms",
    "an atom count, multiplier, charge or product above 9999",
    "an empty pair of brackets",
    "a malformed charge: no sign, no closing brace, a charge of 0, a charge that does not end its term, or "
    "an electron whose charge is not -",
    "a misplaced hydrate dot: at either end of a term, two in a row, or inside brackets",
    "two conditions: three or more equals signs; several conditions go in one place, separated by commas",
    "a + inside the condition between two equals signs",
    "an arrow or state symbol that does not directly follow a term, or a second one after the same term",
    "an arrow or state symbol inside brackets",
    "a state symbol other than (s), (l), (g) and (aq)",
    "a charge typed without ^: a - that ends a term (SO42-), or + signs before another separator that, read "
    "as charges, make a balanceable ionic equation (Cu+Ag+=Cu2++Ag)",
    "with --medium: the skeleton cannot be completed with the species of that medium",
    "with --medium: the skeleton can be completed in more than one way",
    "with --cell=electrolytic: the discharge orders cannot decide the electrodes: not one electrolyte (H2O "
    "aside), an ion outside the orders, a melt of an oxo-salt, or water with a melt",
    "with --cell=galvanic: no cell the rules know: a fuel and O2 (with --medium), Pb and PbO2, or a metal with "
    "an acid or a salt of a less active metal",
    "an amount word, (少量) or (过量), picks a reaction that leaves out this term: the term it points at "
    "does not take part at those amounts",
    "with --ratio: the ratio does not name two different terms of the equation",
    "with --ratio: no positive balance has that ratio",
    "with --ionic: the reaction is not written as an ionic equation (combustion, gases, solids, molten or "
    "heated solids, concentrated sulfuric acid with a solid, nothing split, every ion a spectator); the reason "
    "follows",
    "with --ionize: no ionization equation for the formula (not an electrolyte, or not in the tables)",
    "a word in a term that names no substance the names table knows (a name typed in place of a formula, "
    "as in 高锰酸钾=△=锰酸钾+二氧化锰+氧气, becomes its formula)",
    "with --given: the formula is none of the equation's terms as typed",
    "with --given: a volume for a substance that is not a gas at room conditions",
    "with --given: a quantity that cannot be read: a number with one of the units g, kg, t, mg, mol, L, mL, "
    "times fractions in %, or mol/L times a volume",
    "with --given: a quantity of zero or below",
    "with --given: more than two quantities",
    "with --given: two quantities of which one is a product's",
    "with --given: two quantities of the same substance",
    "with --given: a term without a textbook relative formula mass, or a number beyond 64 bits",
    "with --explain or --json: a single name that the names table knows as a mixture (铁锈, 漂白粉, 生铁), "
    "which no one formula stands for; its main components follow",
};
// clang-format on
static_assert(std::size(kErrorMeanings) == kLastErrorCode, "one meaning for each error code");

// clang-format off
constexpr std::string_view kInputRules[] = {
    "An equation is one line of text: element symbols (a capital letter, or a capital and a small letter), "
    "each with an optional atom count; round-bracket groups with an optional multiplier, which may nest and "
    "are multiplied whole, as in Fe4(Fe(CN)6)3; + between the terms of a side and exactly one = between the "
    "sides. Input is case-sensitive (Co is cobalt, CO carbon monoxide), and coefficients are not typed.",
    "A term may end in a charge: ^, an optional count and a sign (Fe^3+, SO4^2-, MnO4^-), or the same in "
    "braces (Fe{3+}). The sign ends the charge, so Fe^3++Cu is the two terms Fe^3+ and Cu. Charge is "
    "conserved like an element. The electron is e^- or e{-}.",
    "A hydrate is written with ·, •, * or . between the parts of one formula; the number after the dot "
    "multiplies the part that follows it: CuSO4·5H2O reads as CuSO4(H2O)5.",
    "Equations as textbooks print them: the reaction sign may be =, == or ===, an arrow -> or →, or a "
    "reversible sign ⇌, ⇋ or <=>; a condition stands between two equals signs (=点燃=, =MnO2,△=) and may "
    "be any text without + or =; a gas arrow ↑, a precipitate arrow ↓ or a state symbol (s), (l), (g) or "
    "(aq) may directly follow a term, one for each term. These are kept in the answer exactly where they "
    "were typed and take no part in the balance or the limits. Electrons given off may be written as a "
    "loss, as in Zn-e^-=Zn^2+.",
    "Full-width forms from Chinese input methods are read as ASCII. The input is UTF-8; a byte-order mark "
    "at the start is ignored.",
    "Limits: at most 49 characters on each side, also after groups and hydrate parts are multiplied out; "
    "at most 20 terms; atom counts, multipliers and charges of at most 9999, also after multiplication; "
    "at most 999 characters of text.",
    "Standard input is read one equation a line. One CR before the line break is dropped; any other CR, "
    "and a NUL byte, is an illegal character. A line longer than 999 characters is refused with error 11 "
    "and skipped as it is read, so memory stays small for any input. The last line needs no line break. Answers are written "
    "in large blocks, and always before the tool waits for more input.",
};
// clang-format on

// clang-format off
constexpr std::string_view kDialogDescription[] = {
    "korvel opens one dialog, with its captions in simplified Chinese. Type an equation into the input box "
    "(请输入待配平的化学方程式) and press 配平 (balance) or Enter: the result box (结果) shows the balanced "
    "equation, with each term as typed and its coefficient in front when that is 2 or more, or the message that "
    "says what is wrong. The input box keeps what was typed.",
    "介质 (medium) chooses the solution a skeleton is completed in, as korvel-cli --medium does: 不补项 (none, "
    "the default), 酸性 (acidic), 碱性 (basic) or 中性 (neutral); 配平 and 讲解 both use it.",
    "讲解 (explain) balances and then opens a second dialog: the balanced equation, the electron transfer drawn "
    "as the 双线桥 (double bridge) or the 单线桥 (single bridge), and the oxidation states, the agents, the "
    "electrons transferred, the steps of balancing and the masses as a teacher writes them. 复制文字 copies that "
    "text; 保存图片 saves the picture as PNG or SVG. For a refusal 讲解 shows the message, as 配平 does.",
    "In the 讲解 dialog, 电池 (cell) writes the electrode equations of a 原电池 or 电解池 first, as korvel-cli "
    "--cell does; 离子 writes the ionic equation with its steps 写、拆、删、查 (离子方程式), as --ionic --explain "
    "does, or each substance's 电离方程式, as --ionize does; 已知 takes a substance and its quantity (6.3g, "
    "2.24L, 73g×10%), and a second reactant's if wanted, and 计算 adds the steps 设、写、找、列、求、答, as --given "
    "does; 比例, for an equation of several balances, takes a ratio of two terms (NaClO:NaClO3=1:3) and "
    "balances at it, as --ratio does. 讲解 of one formula or name alone explains the substance, as --explain "
    "does.",
    "检查 (check) checks the equation as the student wrote it, coefficients included, as korvel-cli --check "
    "does: the result box shows 正确 (correct) and the equation, or on its first line every problem (the "
    "element whose atoms differ, with the counts on the left and on the right, the charge, the electrons lost "
    "and gained, a common factor, a written 1, a fraction, a zero or negative coefficient) and on its second "
    "the right answer (正确答案：) or why even that cannot be balanced (无法配平：); the first wrong element, "
    "or the wrong coefficient, is selected in the input box. 讲解 of an equation with coefficients starts its "
    "explanation with the check and explains the right answer.",
    "重置 (reset) empties both boxes; 问题&建议 (questions and advice) shows usage notes and an example; a right "
    "click on the dialog offers the about box, and on the result box copies the answer with subscripts "
    "(复制为上下标格式) or as LaTeX (复制为 LaTeX). Esc or the close box ends the program; Enter never does.",
    "Equations are written as for korvel-cli(1), which describes the input in full and balances equations given "
    "as arguments or read from standard input.",
};
// clang-format on

// clang-format off
constexpr std::string_view kOutputRules[] = {
    "One line for each equation, whatever the input holds: the balanced equation, or \"error N: MESSAGE\". "
    "A balanced equation shows the terms as typed (full-width forms as ASCII), each with its coefficient in "
    "front when that is 2 or more, and the sign, condition and annotations as typed; the coefficients are "
    "whole numbers in lowest terms. --format changes how a balanced equation is written, never what it "
    "says: unicode writes atom counts and group multipliers as subscript digits and charges as superscripts; "
    "latex writes mhchem's \\ce{} with -> or <=>, the condition in ->[...], ^ for a gas, v for a precipitate, "
    "* for a hydrate dot and e- for the electron; html writes <sub> and <sup> and escapes every text.",
    "With --stats, candidates=N counts the candidates the counting search tried (0 when it did not run); "
    "source=exact means the coefficients came from the exact balance in integer arithmetic, and source=redox "
    "that the atoms allow several independent balances and the textbooks' choice answered: every oxidation "
    "state that occurs on both sides keeps its atoms (the oxygen of O2 formed from H2O2 comes from H2O2, "
    "the sulfate of H2SO4 is not reduced). Where that leaves several balances, the counting search's first "
    "hit answers: --stats adds balances=N, --json says how many balances are independent and that several "
    "remain, and --explain lists the independent reactions in lowest terms. An amount word after a reactant, "
    "(少量) or (不足) for the one used up, (过量), (足量) or (足) for the one left over, picks one of those "
    "reactions, as exams do; that reaction leaves terms out, and a term it leaves out that is typed is "
    "refused with error 27 pointing at it. source=ratio means that --ratio decided. A position at=N counts "
    "characters (Unicode code points) of the equation as given, from 1.",
    "With --explain, each answer line is followed by its explanation in Chinese, as a teacher writes it: "
    "the oxidation states of every element, the electron transfer (what is oxidised and reduced, from which "
    "term to which, the electrons per atom and in total, the oxidising and reducing agents and their "
    "products, the electrons transferred), the steps of balancing by the rise and fall of oxidation states "
    "(or by unknown coefficients where no electrons pass), the relative formula masses and the mass ratio; "
    "then an empty line. After the electron transfer a line gives the 基本反应类型 of an equation of neutral "
    "substances (九年级 上册 第五单元, 下册 第十一单元), with 氧化还原反应 and 离子反应 beside it where they apply: "
    "基本反应类型：复分解反应；属于离子反应, or 基本反应类型：不属于四种基本反应类型；属于氧化还原反应 for "
    "CO+CuO, CH4+O2, CO2+Ca(OH)2 and NaOH+CO2, which are none of 化合, 分解, 置换 and 复分解. A refused equation has its error line and the empty line.",
    "With --check, each equation is checked as the student wrote it, coefficients included (a term without "
    "one has 1; a coefficient may be a fraction such as 1/2, or 0, or negative, after a - at the start of "
    "its term), and its line is 正确 (correct) when every element has as many atoms on both sides, the charge "
    "is the same on both sides, and the coefficients are whole numbers without a common factor with no 1 "
    "written; a 热化学方程式, every term with a state symbol such as (g), may have fractions. Otherwise the line "
    "names every problem in Chinese, joined by ；, in the order a teacher marks them: each element whose atoms "
    "differ (K 原子数不等：左边 2，右边 1), the charge (电荷不守恒：左边 +1，右边 +2), the electrons lost and gained "
    "under the typed coefficients where states change (失去 5e⁻，得到 4e⁻，得失不相等), a common factor with the "
    "equation divided by it (系数有公约数 2，应约简为 2H2+O2=2H2O), then term by term a written 1 (O2 的系数 1 "
    "不写), a fraction (O2 的系数 1/2 是分数，分数系数只用于热化学方程式) and a zero or negative coefficient "
    "(H2O 的系数 0 不是正数), and last each mark where --marks puts another: a missing ↑ or ↓ (CO2 后应标 ↑), "
    "the wrong one (Cu(OH)2 后应标 ↓，不标 ↑) or one where none belongs (Cu 后不标 ↓); a term with a state "
    "symbol is not marked. A wrong mark leaves the equation balanced but not correct. 无法检查 where the line "
    "is refused before its atoms are read. After a tab comes "
    "the right answer, the equation balanced without its coefficients as the plain mode writes it, or its "
    "\"error N: MESSAGE\" (with --stats, its candidates and at=N). The exit status is 0 only when every "
    "equation was correct. With --explain, the explanation starts with 检查： and the line, and 正确答案： "
    "and the answer (or 无法配平： and the message), then explains the right answer. --medium is not used.",
    "With --json, each equation gives one JSON object on one line instead (JSON Lines, UTF-8; bytes that "
    "are not UTF-8 are replaced). Its fields are a contract and only ever grow; docs/json.md in the source "
    "tree gives each one's type and when it is null. They are: input (the line as given; empty for a line "
    "over the limit); result (the answer, or null); error (null, or code, message, at and length); source "
    "(search, exact, redox, or null); candidates; balances (the independent balances the atoms allow, 0 when "
    "refused); terms, in the typed order, each with text (as typed, without coefficient or annotations), "
    "side (left or right), coefficient (a string of digits where a coefficient leaves 64 bits), charge, mass "
    "(the relative formula mass as a decimal string, or null), oxidation (a list of element, state and "
    "atoms, one entry per site, or per element where the state is an average; state is a string such as "
    "+7, -1, 0, +8/3 or -1/2, or null where the rules cannot decide), suffix (the annotation typed after "
    "it), loss (an electron written as a loss) and added (a species --medium added); redox (null without "
    "electron transfer, or electrons, changes, each with element, from, to, from_term and to_term (indices "
    "into terms), atoms, electrons and kind, oxidation or reduction, the lists oxidizing_agents, "
    "reducing_agents, oxidation_products and reduction_products, oxidized_to_reduced (the atoms oxidised "
    "and reduced), disproportionation, comproportionation, and decided (false where a state it depends on "
    "is undecided; electrons is then null)); mass_ratio (coefficient times formula mass for each term, "
    "decimal strings); reaction_type (化合, 分解, 置换, 复分解, or null for none of them, an equation of ions "
    "and a refusal); steps (the lines --explain prints). --marks adds marked (the answer with the textbook's "
    "marks, or null). --stats adds sweep and sub_search, --medium adds "
    "medium (the medium named), --format adds formatted, the answer in that form (null when refused), and "
    "--check adds check: balanced, correct, typed (the coefficients as typed, numbers or strings such as "
    "1/2) and problems, each with its kind, atoms (element, left, right), charge (left, right), electrons "
    "(lost, gained), not_lowest (factor), one_written, fraction or not_positive (term, an index into terms), "
    "mark (term, and want: ↑, ↓ or empty where the typed mark goes); "
    "result and the other fields are then those of the right answer. --ionic adds ionic: equation (or null), "
    "reason (why none is written, or null), split (each split term, an index into terms, with its ions), "
    "spectators (what was removed from both sides) and steps (the four lines of --explain). One formula or "
    "name alone adds substance: formula, name (or null), other_names, kind (单质, 氧化物, 酸, 碱, 盐, 有机物, "
    "离子 or null), mass, mass_fractions (each element with its percent, one decimal) and oxidation; a "
    "mixture's name has error 41 instead. With --ionize "
    "each record is of one formula: input, ionization (one text per step), error and reason.",
    "With --ionic, each equation is balanced as without it and written as an ionic equation (离子方程式) by "
    "the rules of the 人教版 textbooks (必修第一册 第一章 离子反应; the 溶解性表 of 九年级下册 附录I): 拆 splits "
    "each soluble strong electrolyte into its ions with its coefficient: the strong acids HCl, HBr, HI, "
    "HNO3, H2SO4, HClO4 and HClO3, the strong bases NaOH, KOH and Ba(OH)2, 微溶 Ca(OH)2 only as a reactant "
    "not marked (石灰乳), (浊液) or (固), and the salts the table and its rules call soluble (every Na+, K+, "
    "NH4+ and NO3- salt; not AgCl, AgBr, AgI, BaSO4, BaSO3, CaSO3, the carbonates, phosphates and silicates "
    "of other cations, the sulfides of Cu, Ag, Pb, Hg and Fe, CaF2, nor the 微溶 CaSO4 and Ag2SO4); it keeps "
    "whole what is insoluble, weak (H2O, CH3COOH, H2CO3, H2SO3, H2S, HF, HClO, HNO2, H3PO4, H2SiO3, HCN, "
    "NH3·H2O, the insoluble bases), a gas, an oxide, an element or organic, and the acid anions HCO3-, "
    "HSO3-, HS-, H2PO4- and HPO4^2- of weak acids; HSO4- splits into H+ and SO4^2-, H2SO4 marked (浓) stays "
    "whole, and concentrated HCl and HNO3 are split. 删 removes what stands on both sides and divides the "
    "whole equation, never a part, by a common factor; ↑ goes on a gas formed where no reactant is a gas, ↓ "
    "on a solid formed where no reactant is a solid. A reaction that is not ionic is answered \"error 30: "
    "MESSAGE\", a tab and the reason: a combustion (=点燃=), a reaction of gases, solids heated together or "
    "decomposed by heat, =高温=, a molten substance, concentrated sulfuric acid with a solid, nothing split, "
    "or every ion a spectator. With --explain, the lines 写, 拆 (every split, and each term kept whole with "
    "why), 删 (the spectators, a common factor) and 查 (atoms and charge) follow, then an empty line.",
    "With --marks, each balanced equation is written with ↑ and ↓ where the textbook puts them (九年级 上册 "
    "第五单元 课题 2): ↑ on a gas formed where no reactant is a gas, ↓ on a solid formed in solution where no "
    "reactant is a solid; no ↓ in a reaction that does not run in solution (solids heated, =高温=, =点燃=), "
    "where a gas formed still gets its ↑. A mark typed where it belongs stays, a ↑ or ↓ typed where none "
    "belongs goes, and a state symbol such as (aq) stays: 2KMnO4=△=K2MnO4+MnO2+O2↑, CuSO4+2NaOH=Cu(OH)2↓+"
    "Na2SO4, Fe+CuSO4=FeSO4+Cu. --format writes that answer in its form.",
    "With --ionize, each argument or line is one formula, followed by (熔融) for the molten substance, and "
    "its line is its ionization equation (电离方程式): a strong electrolyte with = in one step (NaHSO4=Na^++H^++"
    "SO4^2- in solution, NaHSO4=Na^++HSO4^- molten), a weak acid with ⇌ one proton a step, the steps joined "
    "by \"; \" (H2CO3⇌H^++HCO3^-; HCO3^-⇌H^++CO3^2-), a weak base in one step (NH3·H2O⇌NH4^++OH^-). An "
    "element, an oxide, an organic compound or a formula the tables do not know is answered \"error 31: "
    "MESSAGE\", a tab and the reason.",
    "With --given the record also holds amounts (null when "
    "refused, else for every term its index term, mass_g and mol as decimal strings, and volume_L, a "
    "string for a gas, else null), limiting (the index of the reactant used up, or null), excess (null, or "
    "term and mass_g, what is left over) and amounts_error (null, or code and message).",
    "With --bridge=FILE, the electron transfer of the first balanced equation is drawn into FILE as an SVG "
    "picture (UTF-8, sizes in pixels at 96 DPI, text in a Chinese sans-serif such as WenQuanYi Micro Hei or "
    "Microsoft YaHei), as Chinese classrooms draw the double bridge (双线桥): the equation with atom counts as "
    "subscripts, charges as superscripts and a condition over a long equals sign; the oxidation state over each "
    "element that changes; over the equation an arrow from each oxidised element to the same element in its "
    "product, labelled 失去 a×b e⁻，化合价升高，被氧化, and under it one for each reduced element, labelled "
    "得到 a×b e⁻，化合价降低，被还原. Several arrows stack in rows, and none crosses a label. --single-bridge=FILE "
    "draws the single bridge (单线桥): within the reactants, an arrow from the element that loses electrons to "
    "the one that gains them, labelled with their number (10e⁻); where several elements lose or gain, one arrow "
    "for each pair that electrons pass between, whose labels add up to the electrons transferred. A file is "
    "written only when that equation's transfer is decided (for --single-bridge, with electrons both lost and "
    "gained among its reactants); otherwise one line on standard error says why, and the exit status is that of "
    "the answers. A file that cannot be written gives exit status 3.",
};
// clang-format on

// Appends each part in turn; GCC 12 warns wrongly about `"text" + string`
// under -Wrestrict in optimised builds.
template <typename... Parts>
void Add(std::string& page, const Parts&... parts)
{
    (page.append(parts), ...);
}

// Writes one character in groff's \[uXXXX] notation, in capital hex digits. %04X pads small values
// to four digits, so the middle dot of CuSO4·5H2O, U+00B7, becomes \[u00B7]; a value above FFFF
// takes five or six digits. Roff() calls this for each character beyond ASCII.
void AppendCodePoint(std::string& out, std::uint32_t codePoint)
{
    // The longest text fits: three characters before the number, at most eight hex digits for 32
    // bits, the closing bracket and the terminating zero make 13 bytes.
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(codePoint));
    out += escape;
}

// `text` for a roff text line or macro argument: roff's special characters
// escaped, and every character beyond ASCII written as \[uXXXX], so that the
// page renders the same whatever encoding the formatter assumes.
std::string Roff(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters where char is signed: a byte such as 0xE2 would be negative there, fail
        // the test against 0x80 and be handled as ASCII.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Our own texts are valid UTF-8: a lead byte and its continuation bytes.
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // Takes the payload bits of the lead byte. Shifting 0x7F right by the length gives the
            // mask 0x1F for two bytes, 0x0F for three and 0x07 for four. For →, the bytes E2 86
            // 92, length is 3 and the mask leaves 2.
            std::uint32_t codePoint = c & (0x7Fu >> length);
            // Each continuation byte adds its low six bits: for → the 2 becomes 0x86 and then
            // 0x2192. The loop moves i itself and leaves it on the last byte used, so the outer
            // ++i reaches the next character. The test on i + 1 ends the loop if text stops in the
            // middle of a character.
            for (int k = 1; k < length && i + 1 < text.size(); ++k)
                codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
            AppendCodePoint(out, codePoint);
            continue;
        }
        // Left as they are, these characters would be read as roff syntax or, in groff's UTF-8
        // output, be printed as look-alikes: - as a hyphen, ' and ` as curly quotes, ^ and ~ as
        // accents. The escapes keep the ASCII forms, so that options and charges such as Fe^3+ can
        // be copied from the page and typed.
        switch (c) {
        // \e prints a backslash. A bare one would start an escape and swallow what follows it: the
        // \ce{} named in kOutputRules has to leave here as \ece{}.
        case '\\': out += "\\e"; break;
        case '-': out += "\\-"; break;
        // An apostrophe is also roff's second control character: at the start of a line it would
        // introduce a request, just as a dot does.
        case '\'': out += "\\(aq"; break;
        case '`': out += "\\(ga"; break;
        case '^': out += "\\(ha"; break;
        case '~': out += "\\(ti"; break;
        // A plain double quote would end a quoted macro argument such as the one Header() builds
        // for .TH; \(dq prints the same mark and can stand inside it.
        case '"': out += "\\(dq"; break;
        // \& prints nothing and has no width, but it moves the dot off the start of the line. The
        // test sees this call's own output and not what the caller has put on the line before it,
        // so a text that begins with a dot gets \& even in mid-line, where it changes nothing. A
        // text .5 becomes \&.5, while 2.24L stays as it is.
        case '.':
            // A dot that starts a line would be read as a request.
            if (out.empty() || out.back() == '\n')
                out += "\\&";
            out += '.';
            break;
        // Everything else passes unchanged, a newline included: it starts a new roff line, and the
        // dot rule above counts it as one.
        default: out += static_cast<char>(c);
        }
    }
    return out;
}

// `text` as a roff line, its first letter a capital and a full stop after it.
std::string Sentence(std::string_view text)
{
    // Escaping comes first, so the letter test looks at escaped text. "with --medium: ..." becomes
    // "With \-\-medium: ...", while a text whose first character was escaped now starts with a
    // backslash and is left alone.
    std::string sentence = Roff(text);
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    // The full stop is added without a look at how the text ends, so the table entries passed here
    // have to come without one. The newline lets the caller go on with a request.
    return sentence.append(".\n");
}

// The page's title line and the requests that make it read well in a
// terminal: no hyphenation, and no stretching of lines that hold equations.
std::string Header(std::string_view name, std::string_view version, std::string_view date)
{
    // Capitals are made before Roff() runs; afterwards the letters inside escapes such as \(aq
    // would be changed too. The name korvel-cli ends up as KORVEL\-CLI in the title.
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // A line that starts with .\" is a roff comment: it can be read in the page's source but is
    // not printed.
    std::string header = ".\\\" Written by korvel-manpages from the tables behind korvel-cli --help.\n";
    // .TH takes the title, the section, the date, the source and the manual's name, in that order.
    // Name and version have a space between them and so share one pair of quotes; the date has no
    // quotes and has to be a single word. For the dialog the line reads .TH KORVEL 1 DATE "korvel
    // VERSION" "User Commands".
    Add(header, ".TH ", Roff(upper), " 1 ", Roff(date), " \"", Roff(name), " ", Roff(version),
        "\" \"User Commands\"\n.nh\n.ad l\n");
    return header;
}

// Paragraphs of plain text, each a roff line, with .PP between them.
template <std::size_t N>
void AddParagraphs(std::string& page, const std::string_view (&paragraphs)[N])
{
    // The first text gets no .PP because the section heading before it already starts a paragraph.
    // Each text is closed with a newline, so that the next .PP, or whatever request the caller
    // adds, stands at the start of a line. N is deduced from the array, so a table can grow
    // without a change here.
    for (std::size_t i = 0; i < N; ++i)
        Add(page, i == 0 ? "" : ".PP\n", Roff(paragraphs[i]), "\n");
}

// The error codes with the engine's messages, one tagged paragraph each.
void AddErrorCodes(std::string& page)
{
    // Codes count from 1 and the table from 0: code 11 takes kErrorMeanings[10], the one about a
    // side longer than 49 characters. The static_assert after the table checks the number of
    // entries but not their order, so a new meaning has to go in at its code's place. On the page
    // .TP makes the bold number a hanging tag, and .br starts a new line between the engine's
    // message and the meaning.
    for (int code = 1; code <= kLastErrorCode; ++code)
        Add(page, ".TP\n.B ", std::to_string(code), "\n", Roff(CChemEquation::GetErrorText(code)), "\n.br\n",
            Sentence(kErrorMeanings[code - 1]));
}

}   // namespace

// Returns the whole korvel-cli page; the order of the statements is the order of the sections.
// Options, exit statuses and examples arrive as table rows and get their layout here, while the
// paragraphs on input and output come ready as prose. version and date are used in the title line
// alone.
std::string CliManPage(std::string_view version, std::string_view date)
{
    // .TH has to come before the first .SH, as the man macros set the page up from it, so the
    // string begins as Header()'s result and the rest is appended.
    std::string page = Header("korvel-cli", version, date);
    // Tools such as whatis and apropos index a page by its NAME section, which they expect as the
    // name, \- and a short description on one line. The literal has its own escapes and must not
    // go through Roff(), which would turn each backslash into \e and print the font changes as
    // text.
    Add(page, ".SH NAME\nkorvel\\-cli \\- balance chemical equations from the command line\n",
        ".SH SYNOPSIS\n.B korvel\\-cli\n[\\fIOPTION\\fR...] [\\fIEQUATION\\fR...]\n");

    Add(page, ".SH DESCRIPTION\n");
    AddParagraphs(page, kSummary);

    Add(page, ".SH OPTIONS\n");
    // Each option is a tagged paragraph whose tag is put together on one line: the name in bold,
    // then, if the row has an argument, = and the argument in italics. A row with the name
    // --bridge and the argument FILE would give \fB\-\-bridge\fR=\fIFILE\fR.
    for (const OptionRow& option : kOptions) {
        Add(page, ".TP\n\\fB", Roff(option.name), "\\fR");
        if (!option.argument.empty())
            Add(page, "=\\fI", Roff(option.argument), "\\fR");
        // The newline closes the tag that the calls above left open; without it the description
        // would run on as part of the tag.
        Add(page, "\n", Sentence(option.description));
    }

    Add(page, ".SH INPUT\n");
    // These paragraphs say in words what other code does: dropping one CR, replacing a NUL and
    // skipping an overlong line happen in LineReader, for example. Nothing checks that the two
    // agree, so a change to that behaviour needs a change to kInputRules as well.
    AddParagraphs(page, kInputRules);
    Add(page, ".SH OUTPUT\n");
    AddParagraphs(page, kOutputRules);

    Add(page, ".SH \"EXIT STATUS\"\n");
    // The status is the bold tag and its meaning the text. Sentence() supplies the capital and the
    // full stop, so a row's meaning may start with a small letter and has to end without a stop.
    for (const ExitRow& exit : kExitStatuses)
        Add(page, ".TP\n.B ", std::to_string(exit.status), "\n", Sentence(exit.meaning));

    // This text does not pass through Roff(), so its quotes are written as \(dq by hand. Its final
    // newline is needed for the first .TP from AddErrorCodes() to be read as a request.
    Add(page, ".SH DIAGNOSTICS\nA refused equation is answered with \\(dqerror N: MESSAGE\\(dq, where N and MESSAGE "
              "are one of these:\n");
    AddErrorCodes(page);
    // .PP ends the run of tagged paragraphs. Without it this text would be set as a continuation
    // of the last error code's entry.
    Add(page, ".PP\nWhen an equation breaks several rules, the first of these checks to fail decides. Usage "
              "errors and failures to read or write are reported on standard error, each in one line that starts "
              "with \\(dqkorvel\\-cli:\\(dq.\n");

    Add(page, ".SH EXAMPLES\n");
    // An example is its note as running text, then the command after a $ prompt with the output
    // below it, indented by .RS 4. .nf turns filling off; otherwise roff would join the command
    // and the output lines into one paragraph.
    for (const ExampleRow& example : kExamples) {
        Add(page, Roff(example.note), "\n.PP\n.RS 4\n.nf\n$ ", Roff(example.command), "\n");
        std::string_view output = example.output;
        while (!output.empty()) {
            // Each round takes one line off the front of the view; the table's own text is not
            // changed. For the lines A and B with one newline between them, end is 1, A is written
            // and two characters go; then end is npos, substr takes the rest, B, and the view is
            // empty. Empty output writes nothing.
            const std::size_t end = output.find('\n');
            // Each line gets its newline here, whether or not the output ends in one, so that .fi
            // below starts a line and no blank line appears before it.
            Add(page, Roff(output.substr(0, end)), "\n");
            // npos needs its own case: npos + 1 wraps round to 0, so nothing would be removed and
            // the loop would not end.
            output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
        }
        // Undoes .nf and .RS, which would otherwise stay in force for the next note, and .PP then
        // begins a new paragraph for it.
        Add(page, ".fi\n.RE\n.PP\n");
    }

    // .BR sets its arguments in bold and roman by turns and joins them without a space, so this
    // prints as korvel(1) with the name in bold.
    Add(page, ".SH \"SEE ALSO\"\n.BR korvel (1)\n");
    return page;
}

// Returns the whole page for the dialog. It is built like CliManPage() and shares Header(),
// AddParagraphs() and AddErrorCodes() with it, so an error code is explained in the same words on
// both pages. The short sections are written out in place: their sentences go through Roff(),
// their requests do not.
std::string DialogManPage(std::string_view version, std::string_view date)
{
    std::string page = Header("korvel", version, date);
    Add(page, ".SH NAME\nkorvel \\- balance chemical equations in a small dialog\n", ".SH SYNOPSIS\n.B korvel\n");
    Add(page, ".SH DESCRIPTION\n");
    // The Chinese captions leave as escapes, 配平 as \[u914D]\[u5E73] for instance, so the page's
    // source holds them in plain ASCII.
    AddParagraphs(page, kDialogDescription);
    // The sentence is plain text and needs Roff(): the apostrophe in Qt's becomes \(aq and
    // -platform becomes \-platform. The heading has to stay a separate argument, because Roff()
    // would put \& before its dot and the request would be printed as text.
    Add(page, ".SH OPTIONS\n",
        Roff("korvel has no options of its own. Qt's standard options, such as -platform, are accepted."), "\n");
    Add(page, ".SH MESSAGES\n",
        Roff("A refused equation is answered in the result box with one of these messages. Where the refusal "
             "concerns a place in the text, that place is selected in the input box."),
        "\n");
    // Lists the full set of codes, as on the other page, including those whose meaning names a
    // command-line option such as --given.
    AddErrorCodes(page);
    // Each .TP takes the line after it as its tag. The quoted ", " is one argument of .BR, set in
    // roman between the bold names; without the quotes its space would merely separate arguments
    // and be lost from the page.
    Add(page, ".SH ENVIRONMENT\n.TP\n.BR DISPLAY \", \" WAYLAND_DISPLAY\n",
        Roff("With neither set, and no QT_QPA_PLATFORM, korvel says on standard error that no display is "
             "available and exits with status 1."),
        "\n.TP\n.B QT_QPA_PLATFORM\n",
        Roff("The Qt platform plugin to use; when set it is used as given, even without a display."),
        "\n.TP\n.BR LANG \", \" LC_ALL \", \" LC_MESSAGES\n",
        Roff("Qt's own texts, such as the edit boxes' context menu, follow the locale where Qt's translations "
             "are installed."),
        "\n");
    // Written out as one sentence and not taken from kExitStatuses, the table behind this section
    // of the other page, so the two are kept up to date separately.
    Add(page, ".SH \"EXIT STATUS\"\n", Roff("0 once the dialog is closed; 1 when no display is available."), "\n");
    Add(page, ".SH \"SEE ALSO\"\n.BR korvel\\-cli (1)\n");
    return page;
}

}   // namespace korvel::cli
