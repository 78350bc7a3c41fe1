#include "ui/DominoPictures.h"

#include "ui/Widgets.h"

DominoPictures::DominoPictures()
{
    for (int number = 1; number <= Count; ++number)
        m_pictures[number - 1] = Widgets::pixmap(QStringLiteral(":/domino%1.png").arg(number));
}

QPixmap DominoPictures::picture(int number) const
{
    if (number < 1 || number > Count)
        return {};
    return m_pictures[number - 1];
}
