#pragma once
// What korvel-cli says on standard error.
#include <string_view>

namespace korvel::cli {

// Writes `text` to standard error unbuffered; a failed write is dropped.
void WriteDiagnostic(std::string_view text);

// "korvel-cli: cannot WHAT: REASON" for the errno value `error`.
void ReportIoError(std::string_view what, int error);

}   // namespace korvel::cli
