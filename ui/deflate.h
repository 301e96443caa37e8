#pragma once

#include <string>

// `raw` as a zlib stream (RFC 1950) of one deflate block (RFC 1951) with the
// fixed Huffman codes and matches found through hash chains: small, and
// enough for pictures that are mostly paper. For platforms with no zlib.
std::string ZlibCompress(const std::string& raw);
