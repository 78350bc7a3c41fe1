#include "modTellAFriend.h"

#include "modHelp.h"

#include <QUrl>

namespace modTellAFriend {

QString ReferrerName;
QString ReferrerEmail;
QString ReferralMessage;
QString FriendName;
QString FriendEmail;
QString ReferralUrl;

QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString checkEmailAddresses(const QString &email, const QString &friendEmail)
{
    const QString mine = trimSpaces(email);
    const QString theirs = trimSpaces(friendEmail);
    if (mine == theirs)
        return QStringLiteral("Please Enter Distinct Email Addresses");
    const auto hasBoth = [](const QString &address) {
        return address.contains(QLatin1Char('@')) && address.contains(QLatin1Char('.'));
    };
    if (!hasBoth(mine) || !hasBoth(theirs))
        return QStringLiteral("Please Enter Proper Email Address");
    return {};
}

QString encodeQueryValue(const QString &value)
{
    // toPercentEncoding leaves exactly the unreserved characters of RFC 3986
    // as they are.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString buildReferralUrl()
{
    return modHelp::webBaseUrl() + QLatin1String("/vxzs-refer-a-friend.php") + QLatin1Char('?') + QLatin1String("taf1=")
           + encodeQueryValue(ReferrerName) + QLatin1String("&taf2=") + encodeQueryValue(ReferrerEmail)
           + QLatin1String("&taf3=") + encodeQueryValue(ReferralMessage) + QLatin1String("&taf4=")
           + encodeQueryValue(FriendName) + QLatin1String("&taf5=") + encodeQueryValue(FriendEmail)
           + QLatin1String("&taf6=") + encodeQueryValue(modHelp::programPageAddress());
}

QString SendReferral()
{
    const auto missing = [](const QString &value, const QString &prompt) {
        const QString trimmed = trimSpaces(value);
        return trimmed.isEmpty() || trimmed == prompt;
    };
    if (missing(ReferrerName, NamePrompt))
        return QStringLiteral("Please Enter Your Name");
    if (missing(ReferrerEmail, EmailPrompt))
        return QStringLiteral("Please Enter Your Email");
    if (missing(ReferralMessage, MessagePrompt))
        return QStringLiteral("Please Enter Your Message");
    if (missing(FriendName, FriendNamePrompt))
        return QStringLiteral("Please Enter Your Friend's Name");
    if (missing(FriendEmail, FriendEmailPrompt))
        return QStringLiteral("Please Enter Your Friend's Email");
    ReferralUrl = buildReferralUrl();
    modHelp::OpenUrl(ReferralUrl);
    return {};
}

} // namespace modTellAFriend
