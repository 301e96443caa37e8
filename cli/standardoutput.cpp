/*
 * Collects output in a 64 KiB buffer and passes it to write() whenever the buffer is full. The
 * rest waits for an explicit Flush(), which the owner must call at the end because no destructor
 * does.
 */
#include "standardoutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvel::cli {

void StandardOutput::Append(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), sizeof m_buffer - m_used);
        std::memcpy(m_buffer + m_used, text.data(), n);
        m_used += n;
        text.remove_prefix(n);
        if (m_used == sizeof m_buffer)
            Flush();
    }
}

bool StandardOutput::Flush()
{
    std::size_t done = 0;
    while (done < m_used && m_error == 0) {
        const ssize_t n = write(STDOUT_FILENO, m_buffer + done, m_used - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            m_error = errno;
        else
            done += static_cast<std::size_t>(n);
    }
    // Emptied even after a failure, so that Append() always finds room and its loop ends.
    m_used = 0;
    return m_error == 0;
}

}   // namespace korvel::cli
