#pragma once

#include <cstdint>
#include <vector>

struct DialogTemplate;

// The template table as an extended dialog template (DLGTEMPLATEEX and one
// DLGITEMTEMPLATEEX per control, each on a 4-byte boundary, texts in UTF-16),
// ready for DialogBoxIndirectParamW. Held in 32-bit words so that it starts
// on the boundary Windows requires.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate);
