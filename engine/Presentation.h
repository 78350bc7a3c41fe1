// SPDX-License-Identifier: MIT
#pragma once

#include "engine/modTessarion.h"

#include <string>

// How a reading and the vendor's offers are shown: the rules the windows
// follow, kept apart from them so that they can be tested on their own.
namespace Presentation {

// The blank half's picture in the list of domino pictures; picture k shows k
// pips for k = 1 to 6.
inline constexpr int BlankPicture = 7;

// A half as the pair shows it: its number of pips, or "Blank" for 0.
std::string halfText(modTessarion::Half half);

// A half as a screen reader says it: "Blank", "One" to "Six".
std::string halfName(modTessarion::Half half);

// The pair as the reading window shows it: both halves joined by a dash,
// such as "3-5" or "Blank-4".
std::string pairText(modTessarion::Half first, modTessarion::Half second);

// The number of the picture that shows a half (1 to 7).
int pictureNumber(modTessarion::Half half);

// Which of the two overlapping offers a random value brings to the front.
enum class OfferInFront { CoBrand, FullBrand, Unchanged };

// The number drawn for the offers: r * 6 + 1 in single precision, rounded
// half to even, so 1 to 7.
int coBrandNumber(float r);
OfferInFront offerFor(int number);

} // namespace Presentation
