// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The image list of domino halves, pictures numbered 1 to 7: picture k shows
// k pips for k = 1 to 6, picture 7 is the blank half. Every list hands out
// the same pictures: each is decoded the first time any list is asked for
// it, and shared from then on.
class DominoPictures
{
public:
    static constexpr int Count = 7;

    // Decodes nothing: a picture is decoded when it is first asked for.
    DominoPictures();

    // Picture `number` (1 to 7); a null picture for any other number.
    QPixmap picture(int number) const;
};
