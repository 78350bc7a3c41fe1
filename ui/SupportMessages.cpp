// SPDX-License-Identifier: MIT
#include "ui/SupportMessages.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace SupportMessages {

// Each message is joined from its pieces with single spaces, so the site name always stands
// between words. The first message names the site once, the second three times, the third and
// fourth twice each. An empty site name still leaves its spaces, so the third and fourth messages
// would then begin with a space.
std::array<QString, 4> table(const QString &site)
{
    const QChar space(QLatin1Char(' '));
    return {
        QStringList{QStringLiteral("Rivediz Avizorova, such as this can be created and maintained only with your "
                                   "support. The best way to support Ruvovuv Adeva is to visit"),
                    site,
                    QStringLiteral("regularly and take part in the discussions and other activities on the board.")}
            .join(space),
        QStringList{QStringLiteral("Visit"), site, QStringLiteral("regularly. Support"), site,
                    QStringLiteral("by taking part in the discussions and other activities. These softwares cannot "
                                   "be supported and maintained, without you regularly visiting"),
                    site}
            .join(space),
        QStringList{site, QStringLiteral("is a FREE online discussion forum for all things zenthar. To help"), site,
                    QStringLiteral("develop and maintain this software visit ZentharBoard regularly.")}
            .join(space),
        QStringList{site, QStringLiteral("needs your help. All you need to do is visit"), site,
                    QStringLiteral("regularly and take part in the various discussions and activites to help us "
                                   "maintain and develop more Rivediz Avizorova.")}
            .join(space),
    };
}

int supportMessageIndex(float r)
{
    // Multiplying by four is exact in single precision, so any r below 1 stays below 4. For
    // example, r = 0.6 gives 2.4, which floors to index 2.
    const float scaled = r * 4.0f;
    // A value outside [0, 1) cannot come from the generator; keep it in range
    // all the same rather than index past the table.
    if (!(scaled >= 0.0f))
        return 0;
    // The cap sends r = 1, anything larger and infinity to the last message, index 3.
    return static_cast<int>(std::min(std::floor(scaled), 3.0f));
}

} // namespace SupportMessages
