#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file of `width` x `height` pixels given as rows of 8-bit R, G, B
// from the top, with no padding: truecolour without alpha, each row
// filtered and the image data compressed (deflate.h). For platforms with no
// PNG encoder of their own at hand.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);
