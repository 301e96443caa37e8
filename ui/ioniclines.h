#pragma once

#include <string>
#include <vector>

class CChemEquation;

// The lines 讲解 opens with when the ionic list chooses them (after a cell's):
// `ionicLine` 0 (不写, no lines), 1 the ionic equation of the balanced
// `answer` with its steps 写、拆、删、查, or why none is written; 2 the
// 电离方程式 of each substance of the equation, or why it has none. Charges
// are raised; `ionicName` and `ionizationName` head the lines.
std::vector<std::string> IonicLines(const CChemEquation& answer, int ionicLine, const std::string& ionicName,
                                    const std::string& ionizationName);
