#pragma once
// The manual pages korvel-cli(1) and korvel(1), in roff for man(7).
#include <string>
#include <string_view>

namespace korvel::cli {

// `date` goes into the title line as given, e.g. "2026-12-16".
std::string CliManPage(std::string_view version, std::string_view date);
std::string DialogManPage(std::string_view version, std::string_view date);

}   // namespace korvel::cli
