#pragma once

// About a hundred everyday equations as a textbook prints them, unbalanced:
// synthesis, decomposition, combustion, displacement, precipitation,
// neutralisation, redox and formulas with nested groups. Shared by the
// engine tests and the benchmarks.
// clang-format off
inline constexpr const char* kTextbookEquations[] = {
    // synthesis
    "H2+O2=H2O", "N2+H2=NH3", "Fe+O2=Fe3O4", "Al+O2=Al2O3", "Na+Cl2=NaCl", "Mg+O2=MgO", "P+O2=P2O5",
    "S+O2=SO2", "SO2+O2=SO3", "Fe+Cl2=FeCl3", "Ca+O2=CaO", "CaO+H2O=Ca(OH)2", "SO3+H2O=H2SO4", "Li+N2=Li3N",
    "Cu+O2=CuO", "K+O2=K2O", "NO+O2=NO2", "P4+O2=P4O10", "Fe+S=FeS", "H2+Cl2=HCl",
    // decomposition
    "H2O2=H2O+O2", "KClO3=KCl+O2", "CaCO3=CaO+CO2", "HgO=Hg+O2", "NaHCO3=Na2CO3+H2O+CO2", "KMnO4=K2MnO4+MnO2+O2",
    "Cu(NO3)2=CuO+NO2+O2", "NH4Cl=NH3+HCl", "Cu2(OH)2CO3=CuO+H2O+CO2", "Fe(OH)3=Fe2O3+H2O", "NaN3=Na+N2",
    "(NH4)2Cr2O7=Cr2O3+N2+H2O", "Pb(NO3)2=PbO+NO2+O2", "Al(OH)3=Al2O3+H2O",
    // combustion
    "CH4+O2=CO2+H2O", "C2H6+O2=CO2+H2O", "C3H8+O2=CO2+H2O", "C4H10+O2=CO2+H2O", "C2H5OH+O2=CO2+H2O",
    "C6H12O6+O2=CO2+H2O", "C2H2+O2=CO2+H2O", "CH3OH+O2=CO2+H2O", "C8H18+O2=CO2+H2O", "C6H6+O2=CO2+H2O",
    "C12H22O11+O2=CO2+H2O", "(CH3)3COH+O2=CO2+H2O", "C3H5(OH)3+O2=CO2+H2O", "NH3+O2=NO+H2O", "H2S+O2=SO2+H2O",
    "FeS2+O2=Fe2O3+SO2", "CS2+O2=CO2+SO2", "C2H4+O2=CO2+H2O",
    // displacement
    "Zn+HCl=ZnCl2+H2", "Fe+CuSO4=FeSO4+Cu", "Al+HCl=AlCl3+H2", "Na+H2O=NaOH+H2", "Cu+AgNO3=Cu(NO3)2+Ag",
    "Al+CuSO4=Al2(SO4)3+Cu", "Mg+HCl=MgCl2+H2", "Fe+H2SO4=FeSO4+H2", "Cl2+KBr=KCl+Br2", "Al+Fe2O3=Al2O3+Fe",
    "Al+Fe3O4=Al2O3+Fe", "CuO+H2=Cu+H2O", "Fe2O3+CO=Fe+CO2", "C+CuO=Cu+CO2", "K+H2O=KOH+H2",
    // precipitation and neutralisation
    "AgNO3+NaCl=AgCl+NaNO3", "BaCl2+Na2SO4=BaSO4+NaCl", "NaOH+HCl=NaCl+H2O", "Ca(OH)2+HCl=CaCl2+H2O",
    "H2SO4+NaOH=Na2SO4+H2O", "Pb(NO3)2+KI=PbI2+KNO3", "CuSO4+NaOH=Cu(OH)2+Na2SO4", "FeCl3+NaOH=Fe(OH)3+NaCl",
    "Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4", "Al2(SO4)3+NaOH=Al(OH)3+Na2SO4", "H3PO4+Ca(OH)2=Ca3(PO4)2+H2O",
    "CaCO3+HCl=CaCl2+H2O+CO2", "Na2CO3+HCl=NaCl+H2O+CO2", "(NH4)2SO4+NaOH=Na2SO4+NH3+H2O",
    "Ca(OH)2+CO2=CaCO3+H2O", "Ba(OH)2+H2SO4=BaSO4+H2O", "AlCl3+AgNO3=Al(NO3)3+AgCl", "Na3PO4+CaCl2=Ca3(PO4)2+NaCl",
    "Mg(OH)2+HNO3=Mg(NO3)2+H2O", "NH4NO3+NaOH=NaNO3+NH3+H2O",
    // redox
    "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "Cu+HNO3=Cu(NO3)2+NO+H2O", "MnO2+HCl=MnCl2+Cl2+H2O", "Cu+H2SO4=CuSO4+SO2+H2O",
    "C+H2SO4=CO2+SO2+H2O", "Zn+HNO3=Zn(NO3)2+NH4NO3+H2O", "Fe+HNO3=Fe(NO3)3+NO+H2O", "NO2+H2O=HNO3+NO",
    "Cl2+NaOH=NaCl+NaClO+H2O", "H2S+SO2=S+H2O", "K2Cr2O7+HCl=KCl+CrCl3+Cl2+H2O", "Na2O2+CO2=Na2CO3+O2",
    "KClO3+HCl=KCl+Cl2+H2O", "Ag+HNO3=AgNO3+NO+H2O", "FeCl3+Cu=FeCl2+CuCl2",
    // nested groups
    "Fe(NO3)3+K4(Fe(CN)6)=Fe4(Fe(CN)6)3+KNO3", "K3(Fe(CN)6)+FeCl2=Fe3(Fe(CN)6)2+KCl", "Ca3(PO4)2+SiO2+C=CaSiO3+P4+CO",
    "Cu(NH3)4SO4+H2SO4=CuSO4+(NH4)2SO4",
};
// clang-format on
