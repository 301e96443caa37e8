/*
 * Draws the electron transfer of one balanced equation and saves it as SVG files. Offer does the
 * layout and keeps each picture's text and status in memory; Write later saves the drawn ones and
 * reports a reason for the rest. Paths must be requested before the first equation is offered,
 * since pictures without a path are skipped and drawing happens once.
 */
#include "bridgefiles.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "balance/balancedterms.h"
#include "balance/chemequation.h"
#include "diagnostics.h"
#include "draw/drawlistsvg.h"

namespace korvel::cli {

namespace {

ElectronTransfer TransferOf(const CChemEquation& chem)
{
    const std::vector<EquationTerm> terms = BalancedTerms(chem);
    return terms.empty() ? ElectronTransfer{} : AnalyseElectronTransfer(terms);
}

// errno tells why when it returns false.
bool WriteFile(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose may change errno, so the value from a failed fwrite is saved first and put back
    // below.
    const int error = errno;
    // The file is closed even after a failed write. Buffered data may reach the disk only here, so
    // a failed close counts as a failed write.
    if (std::fclose(file) != 0 || !written) {
        if (!written)
            errno = error;
        return false;
    }
    return true;
}

}   // namespace

void BridgeFiles::Offer(const CChemEquation& chem)
{
    // With no path requested it returns before setting m_drawn.
    if (m_drawn || (m_pictures[0].path.empty() && m_pictures[1].path.empty()))
        return;
    // Set before the layout, so an equation that cannot be drawn still uses up the single chance
    // and later ones do not replace it.
    m_drawn = true;
    m_equation = chem.GetResult();
    const ElectronTransfer transfer = TransferOf(chem);
    for (BridgeKind kind : {BridgeKind::Double, BridgeKind::Single}) {
        Picture& picture = m_pictures[Index(kind)];
        if (picture.path.empty())
            continue;
        Bridge bridge = LayoutBridge(chem, transfer, kind);
        picture.status = bridge.status;
        if (bridge.status == BridgeStatus::Drawn)
            picture.svg = SvgDocument(bridge.drawing);
    }
}

bool BridgeFiles::Write() const
{
    bool written = true;
    for (const Picture& picture : m_pictures) {
        if (picture.path.empty())
            continue;
        // A picture with nothing to draw is reported but leaves the result true; only a file error
        // makes it false.
        if (!m_drawn || picture.status != BridgeStatus::Drawn) {
            WriteDiagnostic("korvel-cli: " + picture.path + " not written: " + Reason(picture.status) + "\n");
            continue;
        }
        if (!WriteFile(picture.path, picture.svg)) {
            // Saved at once, because building the message could change errno.
            const int error = errno;
            ReportIoError("write " + picture.path, error);
            written = false;
        }
    }
    return written;
}

std::string BridgeFiles::Reason(BridgeStatus status) const
{
    // Must come first: an untouched picture has the status NoTransfer, which would give the wrong
    // reason.
    if (!m_drawn)
        return "no equation was balanced";
    switch (status) {
    case BridgeStatus::NoTransfer: return "no element changes its oxidation state in " + m_equation;
    case BridgeStatus::Undecided: return "the electron transfer of " + m_equation + " is undecided";
    case BridgeStatus::OneSided: return "no electrons pass between the reactants of " + m_equation;
    case BridgeStatus::Drawn: break;
    }
    return "";
}

}   // namespace korvel::cli
