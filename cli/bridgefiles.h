#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "draw/bridgelayout.h"

class CChemEquation;

namespace korvel::cli {

// The pictures of --bridge and --single-bridge, drawn from the first
// balanced equation of the run and written once every equation is answered.
class BridgeFiles {
public:
    void Request(BridgeKind kind, std::string_view path) { m_pictures[Index(kind)].path = path; }

    // Draws the first balanced equation it is offered.
    void Offer(const CChemEquation& chem);

    // Writes each file asked for, or says on standard error why it is not
    // written; false when a file could not be written.
    bool Write() const;

private:
    struct Picture {
        std::string path;
        std::string svg;
        BridgeStatus status = BridgeStatus::NoTransfer;
    };

    static std::size_t Index(BridgeKind kind) { return kind == BridgeKind::Double ? 0 : 1; }
    std::string Reason(BridgeStatus status) const;

    Picture m_pictures[2];
    bool m_drawn = false;
    std::string m_equation;   // the one drawn, as answered
};

}   // namespace korvel::cli
