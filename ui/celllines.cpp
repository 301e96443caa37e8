/*
 * Writes the equations of a cell from the typed text and labels them for display. The chosen line
 * picks the kind of cell, WriteCell works out all three equations together, and an error in the
 * overall one replaces them with a single message.
 */
#include "celllines.h"

#include "balance/chemequation.h"
#include "explain/answerformats.h"
#include "explain/electrodecell.h"

std::vector<std::string> CellLines(const std::string& typed, int cellLine, korvel::Medium medium,
                                   const std::string& overallName)
{
    if (cellLine <= 0 || cellLine > 2)
        return {};
    // Only 1 and 2 get this far, so anything but 1 is electrolytic. Without an '=' find returns
    // npos, and substr keeps the whole text.
    const auto kind = cellLine == 1 ? korvel::CellKind::Galvanic : korvel::CellKind::Electrolytic;
    // An electrolysis is written from its electrolyte: the side before the first '='.
    const std::string written = kind == korvel::CellKind::Electrolytic ? typed.substr(0, typed.find('=')) : typed;
    const korvel::CellEquations cell = korvel::WriteCell(written.c_str(), kind, medium);
    if (cell.overall->m_error != 0)
        return {CChemEquation::GetErrorText(cell.overall->m_error)};
    const auto line = [](const std::string& name, const std::string& equation) {
        return name + "：" + korvel::RaisedCharges(equation);
    };
    return {line(korvel::OxidationElectrodeName(kind), korvel::FormatElectrode(cell.oxidation, korvel::AnswerFormat::Text)),
            line(korvel::ReductionElectrodeName(kind), korvel::FormatElectrode(cell.reduction, korvel::AnswerFormat::Text)),
            line(overallName, cell.overall->GetResult())};
}
