#pragma once
// The manual pages korvel-cli(1) and korvel(1), in roff for man(7).
#include <string>
#include <string_view>

namespace korvel::cli {

// `date` goes into the title line as given, e.g. "2026-12-16".
std::string CliManPage(std::string_view version, std::string_view date);
std::string DialogManPage(std::string_view version, std::string_view date);

// `text` for a roff text line or macro argument: roff's special characters
// escaped, and every character beyond ASCII written as \[uXXXX], so that the
// page renders the same whatever encoding the formatter assumes.
std::string Roff(std::string_view text);

}  // namespace korvel::cli
