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

// A "+" or "-" typed without a caret at the end of a term, in the text as
// typed (printed forms and all): "Fe3+" in "Fe3++Cu", "Cl-" and "e-" in
// "Cl--2e-". Bytes of the text.
struct CaretlessSign {
    int term;   // where the term begins: after its separator or its coefficient's digits are kept
    int at;     // the sign
};

// The caret-less signs of `text`: a "+" or "-" right after a formula that
// carries no charge yet, standing where its term ends (the text's end,
// another sign, the reaction sign, an arrow, a state symbol, an annotation
// or a blank). A condition between two equals signs holds none. At most
// `most` of them; returns how many.
int FindCaretlessSigns(const char* text, CaretlessSign* signs, int most);

}   // namespace korvel
