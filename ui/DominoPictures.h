#pragma once

#include <QPixmap>

#include <array>

// The image list of domino halves, pictures numbered 1 to 7: picture k shows
// k pips for k = 1 to 6, picture 7 is the blank half.
class DominoPictures
{
public:
    static constexpr int Count = 7;
    static constexpr int Blank = 7;

    DominoPictures();

    // Picture `number` (1 to 7); a null picture for any other number.
    QPixmap picture(int number) const;

private:
    std::array<QPixmap, Count> m_pictures;
};
