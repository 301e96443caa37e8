#pragma once

#include <cstdint>
#include <optional>

#include "chemistry/oxidationstates.h"

namespace korvel {

// The whole-number states a metal's average stands for: Fe3O4 (+8/3) is
// FeO·Fe2O3, one Fe +2 and two Fe +3; Pb3O4 is 2PbO·PbO2.
struct ValenceParts {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    std::int64_t lowerAtoms = 0;   // in one formula unit
    std::int64_t upperAtoms = 0;
};

// The parts of an averaged metal site: the states next to the average, but
// lead's +2 and +4. None for a site that is no metal's average, or whose
// atoms do not split into the parts.
std::optional<ValenceParts> SplitAverage(const SiteState& site);

}   // namespace korvel
