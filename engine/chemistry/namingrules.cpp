#include "chemistry/namingrules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "chemistry/elementfacts.h"
#include "chemistry/formulareader.h"
#include "chemistry/oxidationstates.h"
#include "chemistry/substancenames.h"

namespace korvel {

namespace {

struct ElementName {
    std::string_view symbol;
    std::string_view name;
};

// clang-format off
constexpr ElementName kElementNames[] = {
    {"H", "氢"},  {"He", "氦"}, {"Li", "锂"}, {"Be", "铍"}, {"B", "硼"},  {"C", "碳"},  {"N", "氮"},  {"O", "氧"},
    {"F", "氟"},  {"Ne", "氖"}, {"Na", "钠"}, {"Mg", "镁"}, {"Al", "铝"}, {"Si", "硅"}, {"P", "磷"},  {"S", "硫"},
    {"Cl", "氯"}, {"Ar", "氩"}, {"K", "钾"},  {"Ca", "钙"}, {"Ti", "钛"}, {"V", "钒"},  {"Cr", "铬"}, {"Mn", "锰"},
    {"Fe", "铁"}, {"Co", "钴"}, {"Ni", "镍"}, {"Cu", "铜"}, {"Zn", "锌"}, {"Ga", "镓"}, {"Ge", "锗"}, {"As", "砷"},
    {"Se", "硒"}, {"Br", "溴"}, {"Rb", "铷"}, {"Sr", "锶"}, {"Ag", "银"}, {"Cd", "镉"}, {"Sn", "锡"}, {"Sb", "锑"},
    {"I", "碘"},  {"Cs", "铯"}, {"Ba", "钡"}, {"W", "钨"},  {"Pt", "铂"}, {"Au", "金"}, {"Hg", "汞"}, {"Pb", "铅"},
};
// clang-format on

// The states in which a metal's compounds are named without a count: one
// state, or two with 亚 for the lower. Groups 1 and 2 take their group.
struct MetalStates {
    std::string_view symbol;
    std::int8_t lower;   // 0 where the metal has one named state
    std::int8_t higher;
};

// clang-format off
constexpr MetalStates kMetalStates[] = {
    {"Al", 0, 3}, {"Zn", 0, 2}, {"Ag", 0, 1}, {"Mn", 0, 2}, {"Pb", 0, 2}, {"Ni", 0, 2},
    {"Cd", 0, 2}, {"Fe", 2, 3}, {"Cu", 1, 2}, {"Hg", 1, 2}, {"Cr", 2, 3},
};
// clang-format on

// The radicals of salts and oxo-acids, with the name a salt starts with;
// an acid radical names its acid too, but for 草酸, whose acid is 乙二酸.
struct Radical {
    std::string_view formula;
    std::int8_t charge;
    std::string_view name;
    bool namesAcid = true;
};

// clang-format off
constexpr Radical kRadicals[] = {
    {"OH", -1, "氢氧化"},      {"SO4", -2, "硫酸"},      {"HSO4", -1, "硫酸氢"},      {"SO3", -2, "亚硫酸"},
    {"HSO3", -1, "亚硫酸氢"},  {"S2O3", -2, "硫代硫酸"}, {"CO3", -2, "碳酸"},         {"HCO3", -1, "碳酸氢"},
    {"NO3", -1, "硝酸"},       {"NO2", -1, "亚硝酸"},    {"PO4", -3, "磷酸"},         {"HPO4", -2, "磷酸氢"},
    {"H2PO4", -1, "磷酸二氢"}, {"ClO", -1, "次氯酸"},    {"ClO2", -1, "亚氯酸"},      {"ClO3", -1, "氯酸"},
    {"ClO4", -1, "高氯酸"},    {"BrO3", -1, "溴酸"},     {"IO3", -1, "碘酸"},         {"MnO4", -1, "高锰酸"},
    {"MnO4", -2, "锰酸"},      {"Cr2O7", -2, "重铬酸"},  {"CrO4", -2, "铬酸"},        {"FeO4", -2, "高铁酸"},
    {"SiO3", -2, "硅酸"},      {"AlO2", -1, "偏铝酸"},   {"C2O4", -2, "草酸", false},
};
// clang-format on

// The state of an element as the anion of a binary compound.
constexpr std::int8_t AnionState(std::string_view symbol)
{
    if (symbol == "O" || symbol == "S")
        return -2;
    if (symbol == "F" || symbol == "Cl" || symbol == "Br" || symbol == "I")
        return -1;
    if (symbol == "N" || symbol == "P")
        return -3;
    if (symbol == "H")
        return -1;
    return 0;
}

constexpr std::array<std::string_view, 13> kCounts = {"",   "一", "二", "三", "四",   "五",  "六",
                                                      "七", "八", "九", "十", "十一", "十二"};

std::string_view ElementNameOf(std::string_view symbol)
{
    for (const ElementName& element : kElementNames)
        if (element.symbol == symbol)
            return element.name;
    return {};
}

// The metal's name in state `state`, with 亚 for the lower named state; ""
// when compounds of the metal in that state are not named without counts.
std::string MetalInState(std::string_view symbol, std::int64_t state)
{
    const std::string_view name = ElementNameOf(symbol);
    const ElementFacts* facts = FindElement(symbol);
    if (name.empty() || facts == nullptr || !facts->metal)
        return {};
    if (facts->group == 1 || facts->group == 2)
        return state == facts->group ? std::string(name) : std::string();
    for (const MetalStates& metal : kMetalStates) {
        if (metal.symbol != symbol)
            continue;
        if (state == metal.higher)
            return std::string(name);
        if (metal.lower != 0 && state == metal.lower)
            return "亚" + std::string(name);
    }
    return {};
}

// A formula split into its first part and the rest: "Fe2" and "(SO4)3".
struct Split {
    std::string_view cation;   // an element symbol, "H" or "NH4"
    std::int64_t cationCount = 1;
    std::string_view anion;   // an element symbol or a radical, without brackets
    std::int64_t anionCount = 1;
};

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int64_t ReadCount(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size() || !IsDigit(text[pos]))
        return 1;
    std::int64_t count = 0;
    while (pos < text.size() && IsDigit(text[pos]) && count < 1000)
        count = count * 10 + (text[pos++] - '0');
    return count;
}

// "X2", "NH4" or "(X)3" of `text` from `pos`: a symbol (or NH4) with its count, or a
// bracket group with its multiplier; with `whole`, an unbracketed rest is one unit.
std::optional<std::pair<std::string_view, std::int64_t>> ReadUnit(std::string_view text, std::size_t& pos, bool whole)
{
    if (pos < text.size() && text[pos] == '(') {
        const std::size_t close = text.find(')', pos);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view inside = text.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        const std::int64_t count = ReadCount(text, pos);
        return std::pair{inside, count};
    }
    if (whole) {
        const std::string_view rest = text.substr(pos);
        pos = text.size();
        return std::pair{rest, std::int64_t{1}};
    }
    const std::size_t begin = pos;
    if (text.substr(pos).starts_with("NH4")) {
        pos += 3;
    } else {
        if (pos >= text.size() || !IsUpper(text[pos]))
            return std::nullopt;
        ++pos;
        while (pos < text.size() && IsLower(text[pos]))
            ++pos;
    }
    const std::string_view symbol = text.substr(begin, pos - begin);
    const std::int64_t count = ReadCount(text, pos);
    return std::pair{symbol, count};
}

std::optional<Split> SplitFormula(std::string_view text)
{
    std::size_t pos = 0;
    const auto cation = ReadUnit(text, pos, false);
    if (!cation || pos >= text.size())
        return std::nullopt;
    Split split{cation->first, cation->second, {}, 1};
    // A binary compound's anion is one symbol with its count; anything else is a radical.
    std::size_t symbolEnd = pos;
    if (text[pos] != '(') {
        auto element = ReadUnit(text, symbolEnd, false);
        if (element && symbolEnd == text.size() && element->first != "NH4") {
            split.anion = element->first;
            split.anionCount = element->second;
            return split;
        }
    }
    const auto anion = ReadUnit(text, pos, true);
    if (!anion || pos != text.size() || anion->first.empty())
        return std::nullopt;
    split.anion = anion->first;
    split.anionCount = anion->second;
    return split;
}

const SiteState* SiteOf(const std::vector<SiteState>& states, std::string_view symbol)
{
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const SiteState& site) { return site.symbol == ElementSymbol(symbol); });
    return found == states.end() || !found->decided ? nullptr : &*found;
}

bool WholeState(const SiteState* site, std::int64_t& state)
{
    if (site == nullptr || site->state.Denominator() != 1)
        return false;
    state = site->state.Numerator();
    return true;
}

// "五氧化二磷": the anion's count (from one when `countOne`, else from two),
// the anion, 化, the cation's count from two, the cation.
std::string Counted(const Split& split, std::string_view anionName, std::string_view cationName, bool countOne)
{
    std::string name;
    if (split.anionCount > 1 || countOne)
        name += kCounts[static_cast<std::size_t>(split.anionCount)];
    name.append(anionName).append("化");
    if (split.cationCount > 1)
        name += kCounts[static_cast<std::size_t>(split.cationCount)];
    return name.append(cationName);
}

std::string BinaryName(const Split& split, const std::vector<SiteState>& states)
{
    const std::string_view anionName = ElementNameOf(split.anion);
    const std::string_view cationName = ElementNameOf(split.cation);
    const ElementFacts* cationFacts = FindElement(split.cation);
    const std::int8_t anionState = AnionState(split.anion);
    std::int64_t anionActual = 0;
    if (anionName.empty() || cationName.empty() || cationFacts == nullptr || anionState == 0
        || !WholeState(SiteOf(states, split.anion), anionActual) || anionActual != anionState
        || split.anionCount >= std::ssize(kCounts) || split.cationCount >= std::ssize(kCounts))
        return {};
    // 氯化氢, 硫化氢: the hydrides of the halogens and of sulfur (water is in the table).
    if (split.cation == "H")
        return split.anion != "O" && split.anionCount == 1 && split.cationCount == -anionState
                   ? std::string(anionName) + "化氢"
                   : std::string();
    std::int64_t state = 0;
    const bool stated = WholeState(SiteOf(states, split.cation), state);
    if (!cationFacts->metal) {
        // Molecular: counts always for oxides (一氧化碳), for the others from two
        // (四氯化碳); nitrides, phosphides and hydrides have names of their own.
        if (!stated || state <= 0 || split.anion == "N" || split.anion == "P" || split.anion == "H")
            return {};
        return Counted(split, anionName, cationName, split.anion == "O");
    }
    // Metal oxides from +4 up and of mixed states take counts (二氧化锰,
    // 七氧化二锰, 四氧化三铁); a lower state without a name gets none.
    const bool oxide = split.anion == "O";
    if (stated && !(oxide && state >= 4)) {
        const std::string metal = MetalInState(split.cation, state);
        return metal.empty() ? std::string() : std::string(anionName) + "化" + metal;
    }
    const SiteState* metal = SiteOf(states, split.cation);
    return oxide && metal != nullptr && metal->state.Numerator() > 0 ? Counted(split, anionName, cationName, true)
                                                                     : std::string();
}

std::string RadicalName(const Split& split, const std::vector<SiteState>& states)
{
    auto radicalsOf = [&](std::int64_t charge) {
        return std::find_if(std::begin(kRadicals), std::end(kRadicals), [&](const Radical& radical) {
            return radical.formula == split.anion && radical.charge == charge;
        });
    };
    if (split.cation == "H") {
        const auto acid = radicalsOf(-split.cationCount);
        if (acid == std::end(kRadicals) || split.anionCount != 1 || !acid->namesAcid || !acid->name.ends_with("酸"))
            return {};
        return std::string(acid->name);
    }
    std::int64_t cationState = 0;
    std::string cationName;
    const std::int8_t elementState = AnionState(split.anion);
    if (split.cation == "NH4" && FindElement(split.anion) != nullptr) {
        // 氯化铵, 硫化铵
        return elementState < 0 && elementState != -3 && split.anion != "O" && split.anion != "H"
                       && split.anionCount * -elementState == split.cationCount
                   ? std::string(ElementNameOf(split.anion)) + "化铵"
                   : std::string();
    }
    if (split.cation == "NH4") {
        cationState = 1;
        cationName = "铵";
    } else if (WholeState(SiteOf(states, split.cation), cationState)) {
        cationName = MetalInState(split.cation, cationState);
    }
    if (cationName.empty() || (split.cationCount * cationState) % split.anionCount != 0)
        return {};
    const auto radical = radicalsOf(-(split.cationCount * cationState) / split.anionCount);
    if (radical == std::end(kRadicals))
        return {};
    // 磷酸氢二钠: a doubly charged acid radical names two univalent cations.
    const std::string_view count = radical->formula == "HPO4" && split.cationCount == 2 ? "二" : "";
    return std::string(radical->name) + std::string(count) + cationName;
}

std::string IonName(std::string_view body, std::int32_t charge)
{
    if (charge > 0) {
        const std::string metal = MetalInState(body, charge);
        return metal.empty() ? std::string() : metal + "离子";
    }
    // H^- is 氢负离子, in the table.
    if (body != "H" && AnionState(body) == charge && !ElementNameOf(body).empty())
        return std::string(ElementNameOf(body)) + "离子";
    for (const Radical& radical : kRadicals)
        if (radical.formula == body && radical.charge == charge)
            return radical.formula == "OH" ? "氢氧根离子" : std::string(radical.name) + "根离子";
    return {};
}

// The dot of a hydrate in any of the spellings the reader takes: its offset and length.
std::pair<std::size_t, std::size_t> HydrateDot(std::string_view term)
{
    for (std::string_view dot : {"\xC2\xB7", "\xE2\x80\xA2", "*", "."}) {
        const std::size_t at = term.find(dot);
        if (at != std::string_view::npos)
            return {at, dot.size()};
    }
    return {std::string_view::npos, 0};
}

}   // namespace

std::string NameByRules(std::string_view term)
{
    const Formula formula = ReadFormula(term);
    if (formula.electron || formula.parts.empty())
        return {};
    const auto [dot, dotLength] = HydrateDot(term);
    if (dot != std::string_view::npos) {
        // "CuSO4·5H2O": 五水合 and the name of the rest.
        std::string_view water = term.substr(dot + dotLength);
        std::size_t pos = 0;
        const std::int64_t count = ReadCount(water, pos);
        if (dot == 0 || water.substr(pos) != "H2O" || count >= static_cast<std::int64_t>(kCounts.size())
            || formula.charge != 0)
            return {};
        const auto rest = NamesOfFormula(term.substr(0, dot));
        return rest ? std::string(kCounts[static_cast<std::size_t>(count)]) + "水合" + rest->name : std::string();
    }
    const std::string_view body = term.substr(0, term.find_first_of("^{"));
    if (formula.charge != 0)
        return IonName(body, formula.charge);
    const auto split = SplitFormula(body);
    if (!split)
        return {};
    const std::vector<SiteState> states = OxidationStates(formula, 0);
    const bool binary = FindElement(split->anion) != nullptr && split->cation != "NH4";
    return binary ? BinaryName(*split, states) : RadicalName(*split, states);
}

std::optional<FormulaNames> NamesOfFormula(std::string_view term)
{
    if (const SubstanceName* entry = FindSubstanceByFormula(term)) {
        FormulaNames names{std::string(entry->Name()), OtherNames(*entry)};
        for (const SubstanceName* form : FormsOfFormula(term)) {
            names.otherNames.push_back(form->Name());
            for (std::string_view other : OtherNames(*form))
                names.otherNames.push_back(other);
        }
        return names;
    }
    std::string name = NameByRules(term);
    if (name.empty())
        return std::nullopt;
    return FormulaNames{std::move(name), {}};
}

}   // namespace korvel
