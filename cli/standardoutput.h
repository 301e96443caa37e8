#pragma once

#include <cstddef>
#include <string_view>

namespace korvel::cli {

// Standard output, written in large blocks. The first failed write is kept
// and every later one is dropped.
class StandardOutput {
public:
    void Append(std::string_view text);
    void Append(char c) { Append(std::string_view(&c, 1)); }

    // False once any write has failed; error() then tells why.
    bool Flush();
    int error() const { return m_error; }

private:
    char m_buffer[1 << 16];
    std::size_t m_used = 0;
    int m_error = 0;
};

}   // namespace korvel::cli
