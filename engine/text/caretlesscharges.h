#pragma once

// Charges typed without a caret, as in "Cu+Ag+=Cu2++Ag" or "SO42-". The
// splitter drops the empty piece after such a "+", which would silently turn
// Ag+ into Ag; the pipeline asks whether reading these signs as charges
// makes a balanceable ionic equation, and then refuses instead.
namespace korvel {

// The "+" signs of a formula text that end a term not already charged in
// braces and stand right before another separator ("Ag+=", "Cu2++"): their
// byte offsets into `at`, at most `most` of them. Returns how many there are.
int FindCaretlessPluses(const char* text, int* at, int most);

// Whether the plus at byte `plus` of `text` reads as a charge two ways: its
// term ends in digits ("Cu2+", "NH4+", "Fe(OH)2+").
bool ReadsTwoWays(const char* text, int plus);

// Writes `text` into `out` with each of those pluses read as a charge. Bit k
// of `reading` chooses for plus k, where its term ends in digits: 0 reads
// the digits as the charge ("Cu2+" as "Cu^2+"), 1 as a count before a charge
// of 1 ("NH4+" as "NH4^+"). False when `out` has no room.
bool ReadPlusesAsCharges(const char* text, const int* at, int count, unsigned reading, char* out, int capacity);

// A "-" that ends a term without being the sign of a charge: "SO42-", "OH-".
bool IsCaretlessMinus(const char* text, const char* at);

}  // namespace korvel
