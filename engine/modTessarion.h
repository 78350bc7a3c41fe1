// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The reading engine: the table of 49 domino readings and the random draw.
namespace modTessarion {

using Half = std::int16_t; // pips on one half, 0 (blank) to 6

struct ReadingRow
{
    std::string_view key;     // "a-b": first half drawn, dash, second half
    std::string_view meaning; // one paragraph, shown unchanged
};

inline constexpr int ReadingCount = 49;
extern const std::array<ReadingRow, ReadingCount> ReadingTable;

// Result of the last draw; kept for the rest of the run.
extern Half FirstHalf;
extern Half SecondHalf;
extern std::string Meaning;

// The half that a random value in [0, 1) gives: floor(r * 7), formed in
// double precision so that no value below 1 can round up to 7.
Half halfFromRandom(float r);

// The table key of a pair, e.g. "0-4".
std::string readingKey(Half first, Half second);

// The meaning stored under a key, or nullptr if no row has that key.
const std::string_view *findMeaning(std::string_view key);

// Draws two halves from the program's generator and looks up their meaning.
void DrawReading();

} // namespace modTessarion
