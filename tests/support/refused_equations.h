#pragma once

// Lines the engine refuses, each for its own reason or at its own place, all
// of them text a person can type. Front ends are compared with korvel-cli on
// them (the Windows build, the web page).
// clang-format off
inline constexpr const char* kRefusedEquations[] = {
    "",
    "H2+O2",
    "h2+o2=h2o",
    " H 2+O2=H2O",
    "H2+O2=H2 O",
    "H2+O2=H2\tO",
    "H2＋O 2=H2O",
    "H2　+　+O2=H2O",   // the ideographic space
    "H₂+O₂=H₂O₀",
    "2H2+O2=H2O",
    "H2+O2=H2O=H2O",
    "((H2)=H2",
    "H2()+O2=H2O",
    "H0+O2=H2O",
    "H2=O2",
    "H99999=H",
    "Fe^3+=Fe^2+",
    "Fe^3=Fe",
    "Fe^3+O=FeO",
    "CuSO4·=CuSO4",
    "·5H2O=H2O",
    "H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H=H21",
    "CH3CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH3+O2=CO2+H2O",
    // characters beyond the 16-bit range
    "😀H2=H2",
    "H2+O2=H2O😀",
    "😀😀+H2=h2",
};
// clang-format on
