#pragma once

#include "core/equationlimits.h"
#include "text/caretlesscharges.h"

// Which charges the signs typed without a caret carry ("Fe3+", "SO42-",
// "NH4+", "Cl-", "[Cu(NH3)4]2+", the electron "e-"): a sign reads as a
// charge where its term names a known ion with it, a complex ion in square
// brackets, or the electron. A term whose digits split two ways into a
// known ion and its charge reads both ways; the pipeline keeps the one
// reading of all the signs that balances.
class CCaretlessReading {
public:
    explicit CCaretlessReading(const char* text);

    // Whether any sign reads as a charge.
    bool Any() const { return m_count > 0; }
    // Whether every such sign is an electron's, which reads one way only.
    bool ElectronsOnly() const { return m_electronsOnly; }
    // The byte of the first such sign.
    int FirstSign() const { return m_signs[0].at; }
    // The readings of all the signs together, at most kMostReadings + 1.
    int Readings() const { return m_readings; }
    // Writes the text with reading `reading`'s carets into `out` and, for
    // each byte written and one past the end, the byte of the text it stands
    // for (a caret stands for the charge after it). False when out of room.
    bool Write(int reading, char* out, int capacity, int* origin) const;

    static constexpr int kMostReadings = 64;

private:
    static constexpr int kMostSigns = korvel::kMaxTerms + 1;
    static constexpr int kMostWays = 5;   // a charge of up to four digits, or of 1

    const char* m_text;
    korvel::CaretlessSign m_signs[kMostSigns];
    // The digits before each sign that are its charge's count, one entry a way.
    int m_ways[kMostSigns][kMostWays];
    int m_wayCount[kMostSigns] = {};
    int m_count = 0;
    int m_readings = 1;
    bool m_electronsOnly = true;
};
