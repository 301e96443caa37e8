#pragma once

#include <string>

#include "draw/drawlist.h"

namespace korvel {

// The picture as a standalone SVG document in UTF-8: every text with its
// glyphs' own x positions, in a font list that finds a Chinese sans-serif on
// Linux, Windows and macOS. It writes the list as it stands and decides
// nothing about the drawing.
std::string SvgDocument(const DrawList& list);

}   // namespace korvel
