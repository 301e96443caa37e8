/*
 * Keeps a constant row of facts for each element and finds a row by the element's symbol.
 * SymbolKey turns the one or two letters of a symbol into an array index. FindElement uses that
 * key to build an index of row pointers on its first call, and then to answer each lookup without
 * searching the table. The pointers handed out lead into the constant table, so they stay valid
 * for the whole run and must not be freed.
 */
#include "chemistry/elementfacts.h"

#include <array>

namespace korvel {

namespace {

// In order of atomic number. Masses: the textbook values where textbooks fix
// one, otherwise IUPAC's abridged standard atomic weight rounded to a whole
// number; elements without a standard atomic weight have none.
// clang-format off
constexpr ElementFacts kElements[] = {
    {"H", 1, false, 220, -1, 1, 10},
    {"He", 18, false, 0, 0, 0, 40},
    {"Li", 1, true, 98, 0, 1, 70},
    {"Be", 2, true, 157, 0, 2, 90},
    {"B", 13, false, 204, -3, 3, 110},
    {"C", 14, false, 255, -4, 4, 120},
    {"N", 15, false, 304, -3, 5, 140},
    {"O", 16, false, 344, -2, 2, 160},
    {"F", 17, false, 398, -1, 0, 190},
    {"Ne", 18, false, 0, 0, 0, 200},
    {"Na", 1, true, 93, 0, 1, 230},
    {"Mg", 2, true, 131, 0, 2, 240},
    {"Al", 13, true, 161, 0, 3, 270},
    {"Si", 14, false, 190, -4, 4, 280},
    {"P", 15, false, 219, -3, 5, 310},
    {"S", 16, false, 258, -2, 6, 320},
    {"Cl", 17, false, 316, -1, 7, 355},
    {"Ar", 18, false, 0, 0, 0, 400},
    {"K", 1, true, 82, 0, 1, 390},
    {"Ca", 2, true, 100, 0, 2, 400},
    {"Sc", 3, true, 136, 0, 3, 450},
    {"Ti", 4, true, 154, 0, 4, 480},
    {"V", 5, true, 163, 0, 5, 510},
    {"Cr", 6, true, 166, 0, 6, 520},
    {"Mn", 7, true, 155, 0, 7, 550},
    {"Fe", 8, true, 183, 0, 6, 560},
    {"Co", 9, true, 188, 0, 4, 590},
    {"Ni", 10, true, 191, 0, 4, 590},
    {"Cu", 11, true, 190, 0, 3, 640},
    {"Zn", 12, true, 165, 0, 2, 650},
    {"Ga", 13, true, 181, 0, 3, 700},
    {"Ge", 14, true, 201, -4, 4, 730},
    {"As", 15, false, 218, -3, 5, 750},
    {"Se", 16, false, 255, -2, 6, 790},
    {"Br", 17, false, 296, -1, 7, 800},
    {"Kr", 18, false, 300, 0, 2, 840},
    {"Rb", 1, true, 82, 0, 1, 850},
    {"Sr", 2, true, 95, 0, 2, 880},
    {"Y", 3, true, 122, 0, 3, 890},
    {"Zr", 4, true, 133, 0, 4, 910},
    {"Nb", 5, true, 160, 0, 5, 930},
    {"Mo", 6, true, 216, 0, 6, 960},
    {"Tc", 7, true, 190, 0, 7, 0},
    {"Ru", 8, true, 220, 0, 8, 1010},
    {"Rh", 9, true, 228, 0, 6, 1030},
    {"Pd", 10, true, 220, 0, 4, 1060},
    {"Ag", 11, true, 193, 0, 3, 1080},
    {"Cd", 12, true, 169, 0, 2, 1120},
    {"In", 13, true, 178, 0, 3, 1150},
    {"Sn", 14, true, 196, 0, 4, 1190},
    {"Sb", 15, true, 205, -3, 5, 1220},
    {"Te", 16, false, 210, -2, 6, 1280},
    {"I", 17, false, 266, -1, 7, 1270},
    {"Xe", 18, false, 260, 0, 8, 1310},
    {"Cs", 1, true, 79, 0, 1, 1330},
    {"Ba", 2, true, 89, 0, 2, 1370},
    {"La", 3, true, 110, 0, 3, 1390},
    {"Ce", 0, true, 112, 0, 4, 1400},
    {"Pr", 0, true, 113, 0, 4, 1410},
    {"Nd", 0, true, 114, 0, 4, 1440},
    {"Pm", 0, true, 0, 0, 3, 0},
    {"Sm", 0, true, 117, 0, 3, 1500},
    {"Eu", 0, true, 0, 0, 3, 1520},
    {"Gd", 0, true, 120, 0, 3, 1570},
    {"Tb", 0, true, 0, 0, 4, 1590},
    {"Dy", 0, true, 122, 0, 4, 1630},
    {"Ho", 0, true, 123, 0, 3, 1650},
    {"Er", 0, true, 124, 0, 3, 1670},
    {"Tm", 0, true, 125, 0, 3, 1690},
    {"Yb", 0, true, 0, 0, 3, 1730},
    {"Lu", 3, true, 127, 0, 3, 1750},
    {"Hf", 4, true, 130, 0, 4, 1780},
    {"Ta", 5, true, 150, 0, 5, 1810},
    {"W", 6, true, 236, 0, 6, 1840},
    {"Re", 7, true, 190, 0, 7, 1860},
    {"Os", 8, true, 220, 0, 8, 1900},
    {"Ir", 9, true, 220, 0, 6, 1920},
    {"Pt", 10, true, 228, 0, 6, 1950},
    {"Au", 11, true, 254, 0, 5, 1970},
    {"Hg", 12, true, 200, 0, 2, 2010},
    {"Tl", 13, true, 162, 0, 3, 2040},
    {"Pb", 14, true, 233, 0, 4, 2070},
    {"Bi", 15, true, 202, 0, 5, 2090},
    {"Po", 16, true, 200, -2, 6, 0},
    {"At", 17, false, 220, -1, 7, 0},
    {"Rn", 18, false, 220, 0, 6, 0},
    {"Fr", 1, true, 70, 0, 1, 0},
    {"Ra", 2, true, 90, 0, 2, 0},
    {"Ac", 3, true, 110, 0, 3, 0},
    {"Th", 0, true, 130, 0, 4, 2320},
    {"Pa", 0, true, 150, 0, 5, 2310},
    {"U", 0, true, 138, 0, 6, 2380},
    {"Np", 0, true, 136, 0, 7, 0},
    {"Pu", 0, true, 128, 0, 7, 0},
    {"Am", 0, true, 130, 0, 7, 0},
    {"Cm", 0, true, 130, 0, 4, 0},
    {"Bk", 0, true, 130, 0, 4, 0},
    {"Cf", 0, true, 130, 0, 4, 0},
    {"Es", 0, true, 130, 0, 4, 0},
    {"Fm", 0, true, 130, 0, 3, 0},
    {"Md", 0, true, 130, 0, 3, 0},
    {"No", 0, true, 130, 0, 3, 0},
    {"Lr", 3, true, 130, 0, 3, 0},
    {"Rf", 4, true, 0, 0, 4, 0},
    {"Db", 5, true, 0, 0, 5, 0},
    {"Sg", 6, true, 0, 0, 6, 0},
    {"Bh", 7, true, 0, 0, 7, 0},
    {"Hs", 8, true, 0, 0, 8, 0},
    {"Mt", 9, true, 0, 0, 6, 0},
    {"Ds", 10, true, 0, 0, 6, 0},
    {"Rg", 11, true, 0, 0, 5, 0},
    {"Cn", 12, true, 0, 0, 2, 0},
    {"Nh", 13, true, 0, 0, 3, 0},
    {"Fl", 14, true, 0, 0, 4, 0},
    {"Mc", 15, true, 0, 0, 5, 0},
    {"Lv", 16, true, 0, 0, 6, 0},
    {"Ts", 17, true, 0, -1, 7, 0},
    {"Og", 18, false, 0, 0, 6, 0},
};
// clang-format on

// One capital letter and at most one small letter, as an index; -1 otherwise.
int SymbolKey(std::string_view symbol)
{
    // Length is tested before any character is read, so symbol[0] exists by the time it is
    // compared.
    if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z')
        return -1;
    // Each capital owns 27 keys, one for the bare letter and 26 for a small second letter, so no
    // two symbols collide: C is 2 * 27 = 54, Cl is 54 + 12 = 66, and D starts at 81.
    int key = (symbol[0] - 'A') * 27;
    if (symbol.size() == 2) {
        if (symbol[1] < 'a' || symbol[1] > 'z')
            return -1;
        // The + 1 keeps 'a' off the key of the bare letter; without it "Ca" would share 54 with
        // "C".
        key += symbol[1] - 'a' + 1;
    }
    return key;
}

}   // namespace

// Two cases end in nullptr: text not shaped like a symbol has a negative key, and a well-formed
// symbol without a row, such as "Xx", meets an empty slot. Case matters, so "CL" finds nothing.
const ElementFacts* FindElement(std::string_view symbol)
{
    // Built on the first call and only read afterwards; the language runs this initialiser once
    // even when several threads arrive together.
    static const auto kIndex = [] {
        // Keys run from 0 to 25 * 27 + 26 = 701, which 702 slots just hold. The braces set the
        // slots to nullptr, and symbols without a row rely on that.
        std::array<const ElementFacts*, 26 * 27> index{};
        // The key is not checked here, so a row's symbol must be a capital with at most one small
        // letter: a key of -1 would become a huge index. Row order does not affect the lookup, but
        // of two rows with the same symbol the later would win.
        for (const ElementFacts& element : kElements)
            index[static_cast<std::size_t>(SymbolKey(element.symbol))] = &element;
        return index;
    }();
    const int key = SymbolKey(symbol);
    return key < 0 ? nullptr : kIndex[static_cast<std::size_t>(key)];
}

}   // namespace korvel
