#pragma once

#include <cstdint>

// Sizes of the workspace. Input beyond them is refused, never truncated.
namespace korvel {
inline constexpr int kMaxTerms = 20;
inline constexpr int kTermSize = 50;   // 49 characters and the terminator
// A term as typed: 49 characters, of which a hydrate dot takes up to 3 bytes.
inline constexpr int kTermTextSize = 3 * 49 + 1;
inline constexpr int kMaxSideLength = 49;   // one side of the equation, typed or expanded
inline constexpr int kMaxElements = 50;
inline constexpr int kMaxEquationCharacters = 999;   // as typed, in characters (code points)
// In bytes: a character takes at most 4 bytes of UTF-8, and the terminator.
inline constexpr int kEquationSize = 4 * kMaxEquationCharacters + 1;
// The terms with their coefficients, which the exact balance can make long,
// and the reaction sign, conditions and other annotations as typed.
inline constexpr int kResultSize = 1080 + kEquationSize;
inline constexpr int kMaxCount = 9999;   // atom counts, multipliers and their products
inline constexpr int kSweeps = 100;
inline constexpr int kSweepWidth = 6;
// Candidates the counting search may try before the exact balance answers:
// above the 36,029,700 of a search that runs all its sweeps, and small enough
// that no input within the limits takes the engine much over a third of a
// second. Counted in candidates, so that no answer depends on the machine.
inline constexpr std::int64_t kSearchBudget = 50'000'000;
}   // namespace korvel
