// SPDX-License-Identifier: MIT
#include "engine/Presentation.h"

#include <array>
#include <cmath>

namespace Presentation {

std::string halfText(modTessarion::Half half) { return half == 0 ? std::string("Blank") : std::to_string(half); }

std::string halfName(modTessarion::Half half)
{
    static const std::array<const char *, 7> names = {"Blank", "One", "Two", "Three", "Four", "Five", "Six"};
    return half >= 0 && half < modTessarion::Half(names.size()) ? names[half] : std::to_string(half);
}

std::string pairText(modTessarion::Half first, modTessarion::Half second)
{
    return halfText(first) + '-' + halfText(second);
}

int pictureNumber(modTessarion::Half half) { return half == 0 ? BlankPicture : half; }

int coBrandNumber(float r)
{
    // Each step is rounded to single precision on its own: a fused
    // multiply-add would round only once and move the boundaries.
    volatile float scaled = r * 6.0f;
    const float n = scaled + 1.0f;
    return static_cast<int>(std::nearbyint(n)); // to nearest, halves to even
}

OfferInFront offerFor(int number)
{
    switch (number) {
    case 1:
    case 3:
    case 5:
        return OfferInFront::CoBrand;
    case 2:
    case 4:
    case 6:
        return OfferInFront::FullBrand;
    default:
        return OfferInFront::Unchanged;
    }
}

} // namespace Presentation
