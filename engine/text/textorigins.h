#pragma once

// Where a refusal points, and how a place in the rewritten equation text
// leads back to the characters the user typed.
namespace korvel {

// Bytes [begin, end) of a text, as a failing step found them: of the text as
// it stands then, or, with `inTypedText`, of the text before expansion.
struct TextPlace {
    int begin = -1;
    int end = -1;
    bool inTypedText = false;

    bool Known() const { return begin >= 0; }
    // At least one byte, so that a place is never empty.
    void Set(int from, int to, bool typed = false)
    {
        begin = from;
        end = to > from ? to : from + 1;
        inTypedText = typed;
    }
};

// In-place edits of a zero-terminated text, positions from 0. InsertBytes
// returns -1, leaving the text alone, when the result would not fit
// `capacity` with its terminator; DeleteBytes clips the run to the text.
int InsertBytes(char* text, int capacity, int at, const char* insert);
void DeleteBytes(char* text, int at, int count);

// An equation text rewritten in place by expansion. When given an origins
// array, it keeps for each byte the byte of the text before the rewrite that
// it came from, so that a refusal found in the rewritten text can point at
// what was typed; without one it only edits.
class CExpandedText {
public:
    CExpandedText(char* text, int capacity, int* origins = nullptr);

    char* Text() const { return m_text; }
    int Capacity() const { return m_capacity; }
    // The byte of the text before the rewrite that byte i came from; 0 when untracked.
    int Origin(int i) const { return m_origins != nullptr ? m_origins[i] : 0; }

    // Deletes `count` bytes at `at`.
    void Cut(int at, int count);
    // Inserts `insert` at `at`, each byte taking its origin from `origins`;
    // -1 when there is no room.
    int Paste(int at, const char* insert, const int* origins);

private:
    char* m_text;
    int m_capacity;
    int* m_origins;
};

// The 1-based first character and the length, in characters of the typed
// text, of `place`. `origins` leads the rewritten text back to the text as
// set (nullptr when it was not rewritten) and `characterOf` the text as set
// to the typed characters.
void LocateTypedCharacters(const TextPlace& place, const int* origins, const int* characterOf, int& at, int& length);

}   // namespace korvel
