#pragma once

#include <cstddef>

#include "core/equationlimits.h"

namespace korvel::cli {

// Longest line, in bytes, that can hold the 999 characters the engine takes;
// longer ones are refused without being kept, shorter ones the engine judges.
inline constexpr std::size_t kMaxLine = kEquationSize - 1;

// One line of input, ready for the engine.
struct Line {
    const char* text;   // zero-terminated; meaningless when overlong
    bool overlong;
};

// Splits standard input into lines in a fixed buffer. A line longer than
// the engine takes is skipped as it arrives, so memory stays the same
// whatever the input holds.
class LineReader {
public:
    // The next whole line already in the buffer; false when more input is needed.
    bool NextBuffered(Line& line);

    enum class Fill { More, End, Error };
    // One read(2); it may block.
    Fill Read();
    int error() const { return m_error; }

    // After the end of input: the last line when it had no line break.
    bool Last(Line& line);

private:
    // Room for well over one longest line, so that every read is a large one.
    static constexpr std::size_t kCapacity = 1 << 16;

    void KeepPartialLine();
    static Line Terminate(char* begin, char* end);

    char m_buffer[kCapacity + 1];   // one more for the last line's terminator
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_skipping = false;   // inside a line already known to be too long
    int m_error = 0;
};

}   // namespace korvel::cli
