// SPDX-License-Identifier: MIT
#include "ui/DominoPictures.h"

#include "ui/Pictures.h"

DominoPictures::DominoPictures() = default;

QPixmap DominoPictures::picture(int number) const
{
    // Numbers outside 1 to Count, such as 0 or 8, give a null pixmap.
    if (number < 1 || number > Count)
        return {};
    return Pictures::pixmap(QStringLiteral(":/domino%1.png").arg(number));
}
