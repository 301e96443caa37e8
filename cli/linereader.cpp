#include "linereader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvel::cli {

namespace {

// The engine reads C strings: a NUL inside a line is handed over as another
// byte the engine refuses as illegal, so that it cannot end the line early.
constexpr char kNulStandIn = '\x7f';

}   // namespace

bool LineReader::NextBuffered(Line& line)
{
    char* const begin = m_buffer + m_begin;
    char* const end = m_buffer + m_end;
    char* const newline = static_cast<char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
    if (newline == nullptr) {
        KeepPartialLine();
        return false;
    }
    m_begin = static_cast<std::size_t>(newline + 1 - m_buffer);
    if (m_skipping) {
        m_skipping = false;
        line = {"", true};
    } else {
        line = Terminate(begin, newline);
    }
    return true;
}

LineReader::Fill LineReader::Read()
{
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, m_buffer + m_end, kCapacity - m_end);
        if (n > 0) {
            m_end += static_cast<std::size_t>(n);
            return Fill::More;
        }
        if (n == 0)
            return Fill::End;
        if (errno != EINTR) {
            m_error = errno;
            return Fill::Error;
        }
    }
}

bool LineReader::Last(Line& line)
{
    const bool skipped = m_skipping;
    m_skipping = false;
    if (skipped) {
        line = {"", true};
        return true;
    }
    if (m_begin == m_end)
        return false;
    line = Terminate(m_buffer + m_begin, m_buffer + m_end);
    m_begin = m_end = 0;
    return true;
}

// Moves an unfinished line to the front, or drops it once it is too long
// even with a CR before its line break.
void LineReader::KeepPartialLine()
{
    const std::size_t pending = m_end - m_begin;
    if (m_skipping || pending > kMaxLine + 1) {
        m_skipping = true;
        m_begin = m_end = 0;
        return;
    }
    std::memmove(m_buffer, m_buffer + m_begin, pending);
    m_begin = 0;
    m_end = pending;
}

// Strips one trailing CR and writes the terminator over the line's end.
Line LineReader::Terminate(char* begin, char* end)
{
    if (end > begin && end[-1] == '\r')
        --end;
    const auto length = static_cast<std::size_t>(end - begin);
    if (length > kMaxLine)
        return {"", true};
    std::replace(begin, end, '\0', kNulStandIn);
    *end = '\0';
    return {begin, false};
}

}   // namespace korvel::cli
