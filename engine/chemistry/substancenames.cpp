/*
 * Holds one constant table of names and formulas and answers lookups in both directions. Two
 * sorted indexes are built from it on first use, one keyed by normalised formula and one by name,
 * and both store positions in the table. A formula lookup turns the term into a key with the same
 * function that made the index keys, finds the run of equal keys by binary search and then filters
 * it by kind. A name lookup compares the text as it stands. The results point into the table,
 * which lives as long as the program.
 */
#include "chemistry/substancenames.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "chemistry/formulareader.h"

namespace korvel {

namespace {

// The pieces of `text` between the separators.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separator)
{
    // Empty text gives no pieces at all, which is how an entry without other names yields an empty
    // list. A separator at the very end adds no empty piece, but one at the start or two in a row
    // do. The pieces are views into the storage behind `text`, so that storage must outlive them.
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        // Without a separator the piece above was the whole rest, since substr accepts npos as a
        // length, and the empty view ends the loop. Otherwise the step is the separator's full
        // size, because "、" takes three bytes in UTF-8.
        text = at == std::string_view::npos ? std::string_view{} : text.substr(at + separator.size());
    }
    return pieces;
}

// The kind decides which lookup can return an entry: S comes from FindSubstanceByFormula, F from
// FormsOfFormula, and M from neither, because FormulaIndex leaves it out. FindSubstanceByName
// returns all three.
constexpr NameKind S = NameKind::Substance;
constexpr NameKind F = NameKind::Form;
constexpr NameKind M = NameKind::Mixture;

// Written for this program from the lists the textbooks print: 人教版 九年级
// 《化学》 上下册 (the substances of each unit, 附录 部分酸、碱和盐的溶解性表, the
// 俗名 of 第十单元 and 第十一单元) and 高中《化学》 必修第一册、第二册 (钠、铁、氯、
// 硫、氮、硅 and their compounds, 乙烯、乙醇、乙酸、基本营养物质). Each entry is
// "formula|name|俗名、俗名" in one string, which keeps the web page small. A
// formula may have other spellings after a space (the first is the one given
// back); for a mixture the formula field lists its main components. Several
// entries a line, as the table is written.
// clang-format off
constexpr SubstanceName kNames[] = {
    // 单质
    {"H2|氢气", S}, {"He|氦气", S}, {"Ne|氖气", S}, {"Ar|氩气", S},
    {"N2|氮气", S}, {"O2|氧气", S}, {"O3|臭氧", S}, {"F2|氟气", S},
    {"Cl2|氯气", S}, {"Br2|溴", S}, {"I2|碘", S},
    {"C|碳", S}, {"P|磷", S}, {"S|硫|硫黄", S}, {"Si|硅", S}, {"B|硼", S},
    {"C60|碳60|足球烯", S},
    {"Li|锂", S}, {"Na|钠", S}, {"K|钾", S}, {"Mg|镁", S}, {"Ca|钙", S},
    {"Ba|钡", S}, {"Al|铝", S}, {"Zn|锌", S}, {"Fe|铁", S}, {"Cu|铜", S},
    {"Ag|银", S}, {"Hg|汞|水银", S}, {"Au|金|黄金", S}, {"Pt|铂|白金", S},
    {"Mn|锰", S}, {"Pb|铅", S}, {"Sn|锡", S}, {"W|钨", S}, {"Ti|钛", S},
    {"Cr|铬", S}, {"Ni|镍", S},
    {"C|金刚石", F}, {"C|石墨", F}, {"P|红磷|赤磷", F}, {"P|白磷", F},
    {"O2|液氧", F}, {"N2|液氮", F}, {"Cl2|液氯", F}, {"Br2|液溴", F},
    // 氧化物
    {"H2O|水", S}, {"H2O2|过氧化氢|双氧水", S}, {"CO|一氧化碳", S},
    {"CO2|二氧化碳|干冰、碳酸气", S}, {"SO2|二氧化硫", S}, {"SO3|三氧化硫", S},
    {"NO|一氧化氮", S}, {"NO2|二氧化氮", S}, {"N2O|一氧化二氮|笑气", S},
    {"N2O4|四氧化二氮", S}, {"N2O5|五氧化二氮", S}, {"N2O3|三氧化二氮", S},
    {"P2O5|五氧化二磷", S}, {"SiO2|二氧化硅", S}, {"ClO2|二氧化氯", S},
    {"Cl2O7|七氧化二氯", S}, {"MnO2|二氧化锰", S}, {"Mn2O7|七氧化二锰", S},
    {"Fe2O3|氧化铁|铁红", S}, {"Fe3O4|四氧化三铁|磁性氧化铁", S}, {"FeO|氧化亚铁", S},
    {"CuO|氧化铜", S}, {"Cu2O|氧化亚铜", S}, {"Al2O3|氧化铝", S}, {"MgO|氧化镁", S},
    {"CaO|氧化钙|生石灰", S}, {"Na2O|氧化钠", S}, {"Na2O2|过氧化钠", S},
    {"K2O|氧化钾", S}, {"Li2O|氧化锂", S}, {"ZnO|氧化锌", S}, {"BaO|氧化钡", S},
    {"BaO2|过氧化钡", S}, {"CaO2|过氧化钙", S}, {"KO2|超氧化钾", S},
    {"HgO|氧化汞", S}, {"Ag2O|氧化银", S}, {"PbO|氧化铅", S}, {"PbO2|二氧化铅", S},
    {"Pb3O4|四氧化三铅|铅丹", S}, {"SnO2|二氧化锡", S}, {"TiO2|二氧化钛|钛白", S},
    {"Cr2O3|氧化铬", S}, {"CrO3|三氧化铬", S}, {"MnO|氧化锰", S},
    {"H2O|冰", F}, {"H2O|蒸馏水", F},
    // 酸，与其气态的氢化物
    {"HCl|氯化氢", S}, {"HF|氟化氢", S}, {"HBr|溴化氢", S}, {"HI|碘化氢", S},
    {"H2S|硫化氢", S},
    {"HCl|盐酸|氢氯酸", F}, {"HCl|稀盐酸", F}, {"HCl|浓盐酸", F},
    {"HF|氢氟酸", F}, {"H2S|氢硫酸", F},
    {"H2SO4|硫酸", S}, {"H2SO3|亚硫酸", S}, {"HNO3|硝酸", S}, {"HNO2|亚硝酸", S},
    {"H2CO3|碳酸", S}, {"H3PO4|磷酸", S}, {"HClO|次氯酸", S}, {"HClO2|亚氯酸", S},
    {"HClO3|氯酸", S}, {"HClO4|高氯酸", S}, {"H2SiO3|硅酸", S}, {"HMnO4|高锰酸", S},
    {"HIO3|碘酸", S}, {"HCN|氢氰酸", S}, {"H2S2O3|硫代硫酸", S},
    {"H2SO4|稀硫酸", F}, {"H2SO4|浓硫酸", F}, {"HNO3|稀硝酸", F}, {"HNO3|浓硝酸", F},
    // 碱
    {"NaOH|氢氧化钠|烧碱、火碱、苛性钠", S}, {"KOH|氢氧化钾|苛性钾", S},
    {"Ca(OH)2|氢氧化钙|熟石灰、消石灰", S}, {"Ba(OH)2|氢氧化钡", S}, {"LiOH|氢氧化锂", S},
    {"Mg(OH)2|氢氧化镁", S}, {"Al(OH)3|氢氧化铝", S}, {"Zn(OH)2|氢氧化锌", S},
    {"Fe(OH)2|氢氧化亚铁", S}, {"Fe(OH)3|氢氧化铁", S}, {"Cu(OH)2|氢氧化铜", S},
    {"AgOH|氢氧化银", S}, {"Mn(OH)2|氢氧化锰", S},
    {"NH3|氨|氨气", S}, {"NH3·H2O|一水合氨", S}, {"NH3·H2O|氨水", F},
    // 盐：无氧酸盐
    {"NaCl|氯化钠|食盐", S}, {"KCl|氯化钾", S}, {"LiCl|氯化锂", S}, {"CaCl2|氯化钙", S},
    {"MgCl2|氯化镁", S}, {"BaCl2|氯化钡", S}, {"AlCl3|氯化铝", S}, {"ZnCl2|氯化锌", S},
    {"FeCl2|氯化亚铁", S}, {"FeCl3|氯化铁", S}, {"CuCl2|氯化铜", S}, {"CuCl|氯化亚铜", S},
    {"AgCl|氯化银", S}, {"NH4Cl|氯化铵", S}, {"HgCl2|氯化汞", S}, {"Hg2Cl2|氯化亚汞|甘汞", S},
    {"MnCl2|氯化锰", S}, {"PbCl2|氯化铅", S}, {"SnCl2|氯化亚锡", S}, {"SnCl4|四氯化锡", S},
    {"NaBr|溴化钠", S}, {"KBr|溴化钾", S}, {"AgBr|溴化银", S}, {"MgBr2|溴化镁", S},
    {"NaI|碘化钠", S}, {"KI|碘化钾", S}, {"AgI|碘化银", S}, {"NaF|氟化钠", S},
    {"CaF2|氟化钙", S}, {"Na2S|硫化钠", S}, {"K2S|硫化钾", S}, {"FeS|硫化亚铁", S},
    {"CuS|硫化铜", S}, {"Cu2S|硫化亚铜", S}, {"ZnS|硫化锌", S}, {"Ag2S|硫化银", S},
    {"HgS|硫化汞|朱砂、辰砂", S}, {"PbS|硫化铅", S}, {"FeS2|二硫化亚铁", S},
    {"Mg3N2|氮化镁", S}, {"AlN|氮化铝", S}, {"Si3N4|氮化硅", S}, {"CaC2|碳化钙|电石", S},
    {"SiC|碳化硅|金刚砂", S}, {"NaH|氢化钠", S}, {"CaH2|氢化钙", S}, {"LiH|氢化锂", S},
    {"CCl4|四氯化碳", S}, {"PCl3|三氯化磷", S}, {"PCl5|五氯化磷", S}, {"CS2|二硫化碳", S},
    {"SiCl4|四氯化硅", S}, {"SF6|六氟化硫", S}, {"NCl3|三氯化氮", S}, {"SiF4|四氟化硅", S},
    {"SiH4|硅烷", S}, {"PH3|磷化氢|膦", S}, {"KSCN|硫氰化钾", S}, {"NH4SCN|硫氰化铵", S},
    {"KCN|氰化钾", S}, {"NaCN|氰化钠", S},
    // 盐：含氧酸盐、酸式盐、碱式盐
    {"Na2SO4|硫酸钠", S}, {"K2SO4|硫酸钾", S}, {"(NH4)2SO4|硫酸铵|硫铵", S},
    {"CaSO4|硫酸钙", S}, {"MgSO4|硫酸镁", S}, {"BaSO4|硫酸钡|钡餐", S},
    {"Al2(SO4)3|硫酸铝", S}, {"ZnSO4|硫酸锌", S}, {"FeSO4|硫酸亚铁", S},
    {"Fe2(SO4)3|硫酸铁", S}, {"CuSO4|硫酸铜", S}, {"Ag2SO4|硫酸银", S},
    {"PbSO4|硫酸铅", S}, {"MnSO4|硫酸锰", S}, {"NaHSO4|硫酸氢钠", S},
    {"KHSO4|硫酸氢钾", S}, {"NH4HSO4|硫酸氢铵", S}, {"KAl(SO4)2|硫酸铝钾", S},
    {"Na2SO3|亚硫酸钠", S}, {"K2SO3|亚硫酸钾", S}, {"CaSO3|亚硫酸钙", S},
    {"BaSO3|亚硫酸钡", S}, {"NaHSO3|亚硫酸氢钠", S}, {"(NH4)2SO3|亚硫酸铵", S},
    {"Na2S2O3|硫代硫酸钠|大苏打、海波", S},
    {"Na2CO3|碳酸钠|纯碱、苏打", S}, {"K2CO3|碳酸钾", S}, {"Li2CO3|碳酸锂", S},
    {"CaCO3|碳酸钙|石灰石、大理石", S}, {"MgCO3|碳酸镁", S}, {"BaCO3|碳酸钡", S},
    {"ZnCO3|碳酸锌", S}, {"FeCO3|碳酸亚铁", S}, {"Ag2CO3|碳酸银", S},
    {"(NH4)2CO3|碳酸铵", S}, {"NH4HCO3|碳酸氢铵|碳铵", S}, {"NaHCO3|碳酸氢钠|小苏打", S},
    {"KHCO3|碳酸氢钾", S}, {"Ca(HCO3)2|碳酸氢钙", S}, {"Mg(HCO3)2|碳酸氢镁", S},
    {"Ba(HCO3)2|碳酸氢钡", S}, {"Cu2(OH)2CO3|碱式碳酸铜|铜绿", S},
    {"NaNO3|硝酸钠", S}, {"KNO3|硝酸钾", S}, {"NH4NO3|硝酸铵|硝铵", S},
    {"Ca(NO3)2|硝酸钙", S}, {"Mg(NO3)2|硝酸镁", S}, {"Ba(NO3)2|硝酸钡", S},
    {"Al(NO3)3|硝酸铝", S}, {"Zn(NO3)2|硝酸锌", S}, {"Fe(NO3)2|硝酸亚铁", S},
    {"Fe(NO3)3|硝酸铁", S}, {"Cu(NO3)2|硝酸铜", S}, {"AgNO3|硝酸银", S},
    {"Pb(NO3)2|硝酸铅", S}, {"Hg(NO3)2|硝酸汞", S}, {"NaNO2|亚硝酸钠", S},
    {"KNO2|亚硝酸钾", S},
    {"Na3PO4|磷酸钠", S}, {"K3PO4|磷酸钾", S}, {"(NH4)3PO4|磷酸铵", S},
    {"Ca3(PO4)2|磷酸钙", S}, {"AlPO4|磷酸铝", S}, {"Ag3PO4|磷酸银", S},
    {"FePO4|磷酸铁", S}, {"CaHPO4|磷酸氢钙", S}, {"Ca(H2PO4)2|磷酸二氢钙", S},
    {"NH4H2PO4|磷酸二氢铵", S}, {"(NH4)2HPO4|磷酸氢二铵", S}, {"KH2PO4|磷酸二氢钾", S},
    {"K2HPO4|磷酸氢二钾", S}, {"NaH2PO4|磷酸二氢钠", S}, {"Na2HPO4|磷酸氢二钠", S},
    {"KClO3|氯酸钾", S}, {"NaClO3|氯酸钠", S}, {"KClO4|高氯酸钾", S},
    {"NaClO4|高氯酸钠", S}, {"NaClO2|亚氯酸钠", S}, {"KClO2|亚氯酸钾", S},
    {"NaClO|次氯酸钠", S}, {"KClO|次氯酸钾", S}, {"Ca(ClO)2|次氯酸钙", S},
    {"KIO3|碘酸钾", S}, {"KBrO3|溴酸钾", S},
    {"KMnO4|高锰酸钾|灰锰氧", S}, {"K2MnO4|锰酸钾", S}, {"NaMnO4|高锰酸钠", S},
    {"K2Cr2O7|重铬酸钾", S}, {"K2CrO4|铬酸钾", S}, {"Na2FeO4|高铁酸钠", S},
    {"K2FeO4|高铁酸钾", S}, {"Na2SiO3|硅酸钠|泡花碱", S}, {"CaSiO3|硅酸钙", S},
    {"NaAlO2|偏铝酸钠", S}, {"KAlO2|偏铝酸钾", S}, {"Na2C2O4|草酸钠", S},
    {"CaC2O4|草酸钙", S}, {"CH3COONa|乙酸钠|醋酸钠", S}, {"CH3COONH4|乙酸铵|醋酸铵", S},
    {"(CH3COO)2Ca|乙酸钙|醋酸钙", S}, {"(CH3COO)2Pb|乙酸铅|醋酸铅", S},
    {"Na2SiO3|水玻璃", F},
    // 结晶水合物
    {"CuSO4·5H2O|五水合硫酸铜|胆矾、蓝矾", S}, {"FeSO4·7H2O|七水合硫酸亚铁|绿矾", S},
    {"KAl(SO4)2·12H2O|十二水合硫酸铝钾|明矾", S}, {"CaSO4·2H2O|二水合硫酸钙|石膏、生石膏", S},
    {"Na2CO3·10H2O|十水合碳酸钠", S}, {"ZnSO4·7H2O|七水合硫酸锌|皓矾", S},
    {"Na2SO4·10H2O|十水合硫酸钠|芒硝", S}, {"MgSO4·7H2O|七水合硫酸镁", S},
    {"CuCl2·2H2O|二水合氯化铜", S}, {"FeCl3·6H2O|六水合氯化铁", S},
    // 有机物
    {"CH4|甲烷", S}, {"C2H6|乙烷", S}, {"C3H8|丙烷", S}, {"C4H10|丁烷", S},
    {"C5H12|戊烷", S}, {"C8H18|辛烷", S}, {"C2H4|乙烯", S},
    {"C3H6|丙烯", S}, {"C2H2|乙炔|电石气", S}, {"C6H6|苯", S},
    {"CH3Cl|一氯甲烷", S}, {"CH2Cl2|二氯甲烷", S}, {"CHCl3|三氯甲烷|氯仿", S},
    {"CH2BrCH2Br C2H4Br2|1,2-二溴乙烷", S}, {"CH3CH2Cl C2H5Cl|氯乙烷", S},
    {"CH2CHCl C2H3Cl|氯乙烯", S}, {"C6H5NO2|硝基苯", S}, {"C6H5Br|溴苯", S},
    {"C2H5OH CH3CH2OH C2H6O|乙醇|酒精", S}, {"CH3OH CH4O|甲醇|木精", S},
    {"CH3CHO|乙醛", S}, {"HCHO|甲醛", S}, {"CH3COOH|乙酸|醋酸、冰醋酸", S},
    {"HCOOH|甲酸|蚁酸", S}, {"H2C2O4 HOOCCOOH|乙二酸|草酸", S},
    {"CH3COOC2H5 CH3COOCH2CH3|乙酸乙酯", S}, {"C3H5(OH)3 C3H8O3|丙三醇|甘油", S},
    {"C6H12O6|葡萄糖", S}, {"C12H22O11|蔗糖", S}, {"CO(NH2)2|尿素", S},
    {"C6H5OH|苯酚|石炭酸", S}, {"C17H35COOH|硬脂酸", S},
    // 离子
    {"H^+|氢离子", S}, {"Li^+|锂离子", S}, {"Na^+|钠离子", S}, {"K^+|钾离子", S},
    {"Ag^+|银离子", S}, {"Cu^+|亚铜离子", S}, {"NH4^+|铵根离子|铵离子", S},
    {"H3O^+|水合氢离子", S}, {"Mg^2+|镁离子", S}, {"Ca^2+|钙离子", S},
    {"Ba^2+|钡离子", S}, {"Zn^2+|锌离子", S}, {"Cu^2+|铜离子", S},
    {"Fe^2+|亚铁离子", S}, {"Fe^3+|铁离子", S}, {"Al^3+|铝离子", S},
    {"Mn^2+|锰离子", S}, {"Hg^2+|汞离子", S}, {"Pb^2+|铅离子", S},
    {"Sn^2+|亚锡离子", S}, {"Sn^4+|锡离子", S}, {"Co^2+|钴离子", S}, {"H^-|氢负离子", S},
    {"OH^-|氢氧根离子", S}, {"F^-|氟离子", S}, {"Cl^-|氯离子", S}, {"Br^-|溴离子", S},
    {"I^-|碘离子", S}, {"O^2-|氧离子", S}, {"S^2-|硫离子", S}, {"HS^-|硫氢根离子", S},
    {"O2^2-|过氧根离子", S}, {"SO4^2-|硫酸根离子", S}, {"SO3^2-|亚硫酸根离子", S},
    {"HSO4^-|硫酸氢根离子", S}, {"HSO3^-|亚硫酸氢根离子", S},
    {"S2O3^2-|硫代硫酸根离子", S}, {"CO3^2-|碳酸根离子", S}, {"HCO3^-|碳酸氢根离子", S},
    {"NO3^-|硝酸根离子", S}, {"NO2^-|亚硝酸根离子", S}, {"PO4^3-|磷酸根离子", S},
    {"HPO4^2-|磷酸氢根离子", S}, {"H2PO4^-|磷酸二氢根离子", S}, {"ClO^-|次氯酸根离子", S},
    {"ClO2^-|亚氯酸根离子", S}, {"ClO3^-|氯酸根离子", S}, {"ClO4^-|高氯酸根离子", S},
    {"MnO4^-|高锰酸根离子", S}, {"MnO4^2-|锰酸根离子", S}, {"Cr2O7^2-|重铬酸根离子", S},
    {"CrO4^2-|铬酸根离子", S}, {"FeO4^2-|高铁酸根离子", S}, {"SiO3^2-|硅酸根离子", S},
    {"AlO2^-|偏铝酸根离子", S}, {"CH3COO^-|乙酸根离子|醋酸根离子", S},
    {"C2O4^2-|草酸根离子", S}, {"HC2O4^-|草酸氢根离子", S}, {"HCOO^-|甲酸根离子", S},
    {"Al(OH)4^-|四羟基合铝酸根离子", S}, {"CN^-|氰根离子", S}, {"SCN^-|硫氰根离子", S},
    // 混合物
    {"|空气", M}, {"Fe2O3|铁锈", M}, {"Ca(ClO)2 CaCl2|漂白粉", M},
    {"NaClO NaCl|漂白液|84消毒液", M}, {"Fe C|生铁", M}, {"Fe C|钢", M},
    {"Ca(OH)2|石灰水|澄清石灰水", M}, {"Ca(OH)2|石灰乳|石灰浆", M}, {"CH4|天然气", M},
    {"CH4|沼气", M}, {"|石油", M}, {"C|煤", M}, {"CO H2|水煤气", M},
    {"I2|碘酒", M}, {"Cl2|氯水", M}, {"HNO3 HCl|王水", M}, {"Cu Zn|黄铜", M},
    {"Cu Sn|青铜", M}, {"Fe2O3|赤铁矿", M}, {"Fe3O4|磁铁矿", M}, {"FeCO3|菱铁矿", M},
    {"FeS2|黄铁矿", M}, {"Al2O3|铝土矿", M}, {"Cu2(OH)2CO3|孔雀石", M},
    {"K2CO3|草木灰", M}, {"CaO NaOH|碱石灰", M}, {"|玻璃", M}, {"|水泥", M},
    {"CH3COOH|食醋", M}, {"CuSO4 Ca(OH)2|波尔多液", M}, {"SiO2|石英", M},
    {"SiO2|水晶", M}, {"SiO2|玛瑙", M}, {"NaCl|生理盐水", M}, {"NaCl|粗盐", M},
    {"NaCl|海水", M}, {"CaCO3|鸡蛋壳", M}, {"CaCO3|贝壳", M}, {"Al2O3|刚玉", M},
    {"CaF2|萤石", M}, {"BaSO4|重晶石", M}, {"|石蜡", M}, {"C2H5OH|白酒", M},
    {"(C6H10O5)n|淀粉", M}, {"(C6H10O5)n|纤维素", M}, {"|油脂", M}, {"|蛋白质", M},
};
// clang-format on

// Keys of every spelling of every entry but the mixtures, sorted; ties in table order.
const std::vector<std::pair<std::string, std::size_t>>& FormulaIndex()
{
    // A static local is built once, on the first call, and its initialisation is thread-safe.
    // Mixtures are left out so that Fe2O3 finds 氧化铁 and not 铁锈 or 赤铁矿. An entry has one key per
    // spelling, so 乙醇 is in the index three times, under C2H5OH, CH3CH2OH and C2H6O, each time
    // with the same position.
    static const auto index = [] {
        std::vector<std::pair<std::string, std::size_t>> keys;
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (kNames[i].kind != NameKind::Mixture)
                for (std::string_view spelling : FormulaSpellings(kNames[i]))
                    keys.emplace_back(FormulaKey(spelling), i);
        // The comparison looks at the key alone and must agree with the one in EntriesWithFormula,
        // or the binary search there breaks. Stability keeps 碳, 金刚石 and 石墨, which share the key
        // "C", in the order of the table.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return keys;
    }();
    return index;
}

// Every name and 俗名, sorted; ties in table order.
const std::vector<std::pair<std::string_view, std::size_t>>& NameIndex()
{
    // Unlike the formula index, this one takes in mixtures, so 铁锈 can be found by name. The keys
    // can be views because they point into the string literals of the constant table, while
    // formula keys are newly built strings and have to be owned.
    static const auto index = [] {
        std::vector<std::pair<std::string_view, std::size_t>> names;
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            names.emplace_back(kNames[i].Name(), i);
            for (std::string_view other : OtherNames(kNames[i]))
                names.emplace_back(other, i);
        }
        // The order is that of the UTF-8 bytes, not of pinyin or strokes. It serves only the
        // binary search in FindSubstanceByName, which compares in the same way.
        std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return names;
    }();
    return index;
}

// The entries whose formula has the key of `term`, in table order.
std::span<const std::pair<std::string, std::size_t>> EntriesWithFormula(std::string_view term)
{
    const auto& index = FormulaIndex();
    const std::string key = FormulaKey(term);
    // The 0 in the probe is a filler, as the comparison ignores positions. For "C" the range
    // covers three entries; for a key that is not in the index both ends are equal and the span is
    // empty. The span stays valid after the return because the index is static.
    const auto [first, last] = std::equal_range(index.begin(), index.end(), std::pair<std::string, std::size_t>{key, 0},
                                                [](const auto& a, const auto& b) { return a.first < b.first; });
    // From a pointer and a count: the web build's standard library has no span from iterators.
    return {index.data() + (first - index.begin()), static_cast<std::size_t>(last - first)};
}

}   // namespace

std::string_view SubstanceName::Field(int index) const
{
    // Each turn drops one field with its bar. For "Fe2O3|氧化铁|铁红" and index 2, two turns leave
    // "铁红"; for "H2|氢气" the second turn finds no bar and the result is empty. In "|空气" field 0 is
    // empty, which is how a mixture without a formula is written.
    std::string_view rest = fields;
    for (; index > 0; --index) {
        const std::size_t bar = rest.find('|');
        // Needed before the step below: npos + 1 wraps to 0, so the substr would return the same
        // text again and a missing field would come back as the last one.
        if (bar == std::string_view::npos)
            return {};
        rest = rest.substr(bar + 1);
    }
    // The last field has no bar after it; find then gives npos and substr takes everything that is
    // left.
    return rest.substr(0, rest.find('|'));
}

std::string FormulaKey(std::string_view term)
{
    std::string key;
    // The charge starts at the first ^ or {, and only the part before it is copied as text. A
    // charge typed without either mark, as in "Fe3+", stays in the body and does not match the key
    // "Fe^3+".
    const std::size_t chargeAt = term.find_first_of("^{");
    const std::string_view body = term.substr(0, chargeAt);
    // Leaves room for a charge suffix such as "^2-"; a dot that grows from one byte to two may use
    // some of it. This is only a hint, and the string still grows if it has to.
    key.reserve(body.size() + 4);
    // Only the hydrate dot is unified here. The order of the elements and the brackets stay as
    // typed, so another way of writing a formula matches only if the table lists it as a spelling.
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '*' || body[i] == '.') {
            key += "\xC2\xB7";
        } else if (body.substr(i).starts_with("\xE2\x80\xA2")) {
            key += "\xC2\xB7";
            // The bullet "•" is three bytes long; the loop's own increment passes the first and
            // this skips the other two, which would otherwise end up in the key as stray bytes.
            i += 2;
        } else {
            key += body[i];
        }
    }
    if (chargeAt != std::string_view::npos) {
        // The whole term is read, not just the tail, and the charge is written anew from its
        // number, so different notations of one charge meet in one key. With a charge of -2,
        // "SO4^{2-}" becomes "SO4^2-"; with 0 the key is the body alone.
        const std::int32_t charge = ReadFormula(term).charge;
        if (charge != 0) {
            key += '^';
            // A charge of one is written without its digit, giving "Na^+" and "Cl^-", and the sign
            // follows the number as in "Fe^3+".
            if (charge > 1 || charge < -1)
                key += std::to_string(charge < 0 ? -charge : charge);
            key += charge < 0 ? '-' : '+';
        }
    }
    return key;
}

const SubstanceName* FindSubstanceByFormula(std::string_view term)
{
    // Forms share the key of their substance, so they have to be passed over: "NH3·H2O" matches
    // both 一水合氨 and 氨水, and the first is returned. If several substances had the same key, the
    // earliest in the table would win.
    for (const auto& [key, entry] : EntriesWithFormula(term))
        if (kNames[entry].kind == NameKind::Substance)
            return &kNames[entry];
    return nullptr;
}

std::vector<const SubstanceName*> FormsOfFormula(std::string_view term)
{
    // The list for "HCl" is 盐酸, 稀盐酸, 浓盐酸; the substance 氯化氢 itself is not in it. The pointers
    // refer to the constant table, so the caller may keep them and must not free them.
    std::vector<const SubstanceName*> forms;
    for (const auto& [key, entry] : EntriesWithFormula(term))
        if (kNames[entry].kind == NameKind::Form)
            forms.push_back(&kNames[entry]);
    return forms;
}

const SubstanceName* FindSubstanceByName(std::string_view name)
{
    const auto& index = NameIndex();
    // lower_bound stops at the first item not less than `name`, which among equal names is the
    // earliest in the table. It may also stop at a larger name or at the end, so both are checked
    // before the entry is used. The match is exact, byte for byte.
    const auto found = std::lower_bound(index.begin(), index.end(), name,
                                        [](const auto& item, std::string_view wanted) { return item.first < wanted; });
    return found != index.end() && found->first == name ? &kNames[found->second] : nullptr;
}

std::string_view WrittenFormula(const SubstanceName& entry)
{
    // The space means two things: between spellings in a substance or form, between components in
    // a mixture. So "CH2BrCH2Br C2H4Br2" is cut to "CH2BrCH2Br", while "Fe C" for 生铁 is returned
    // whole. A formula with no space is returned as it is, and 空气 gives an empty view.
    return entry.kind == NameKind::Mixture ? entry.Formula() : entry.Formula().substr(0, entry.Formula().find(' '));
}

std::vector<std::string_view> FormulaSpellings(const SubstanceName& entry) { return Pieces(entry.Formula(), " "); }

// "烧碱、火碱、苛性钠" gives three names. Only the Chinese enumeration comma separates them; an ASCII comma
// would stay inside a name.
std::vector<std::string_view> OtherNames(const SubstanceName& entry) { return Pieces(entry.Field(2), "、"); }

// The span covers forms and mixtures as well, so a caller that wants substances alone has to check
// `kind`.
std::span<const SubstanceName> SubstanceNames() { return kNames; }

}   // namespace korvel
