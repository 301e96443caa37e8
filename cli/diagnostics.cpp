/*
 * Sends messages straight to standard error through write, with ReportIoError adding the system's
 * error text.
 */
#include "diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace korvel::cli {

void WriteDiagnostic(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
        // A signal interrupted the call before anything was written, so it is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        // write may accept only part of the text; the loop sends the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ReportIoError(std::string_view what, int error)
{
    WriteDiagnostic("korvel-cli: cannot " + std::string(what) + ": " + std::strerror(error) + "\n");
}

}   // namespace korvel::cli
