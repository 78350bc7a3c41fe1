// SPDX-License-Identifier: MIT
#include "web/modTellAFriend.h"

#include "web/modHelp.h"

#include <QUrl>

#include <algorithm>

namespace modTellAFriend {

// The last submission, for the rest of the run: record rewrites the first five on each call, while
// ReferralUrl changes only when a request is actually opened, so after a refusal it still holds
// the previous request's address.
QString ReferrerName;
QString ReferrerEmail;
QString ReferralMessage;
QString FriendName;
QString FriendEmail;
QString ReferralUrl;

namespace {

// Copies the five texts into the globals as given; SubmitReferral calls it and then SendReferral
// calls it again with the same trimmed values.
void record(const Referral &referral)
{
    ReferrerName = referral.referrerName;
    ReferrerEmail = referral.referrerEmail;
    ReferralMessage = referral.message;
    FriendName = referral.friendName;
    FriendEmail = referral.friendEmail;
}

} // namespace

QString cutToLength(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    // A negative maxLength gives an empty result. Example: five units with a surrogate pair at
    // units 2 and 3 and maxLength 3: end drops from 3 to 2, so the pair is dropped whole.
    // text.at(end) is safe because the text is longer than maxLength here.
    qsizetype end = std::max<qsizetype>(maxLength, 0);
    // A character beyond U+FFFF takes two units; the second may not fit.
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

QString textOnEnter(const QString &text, const QString &prompt)
{
    // The prompt is matched after trimming, so " Your Name " still clears, while any other text
    // keeps its spaces.
    return trimSpaces(text) == prompt ? QString() : text;
}

QString textOnLeave(const QString &text, const QString &prompt) { return trimSpaces(text).isEmpty() ? prompt : text; }

QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only code 32 is removed; tabs and other whitespace stay in the text.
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
        // An address passes when it holds at least one '@' and one '.', in any order: "x.y@z"
        // passes.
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

QString referralUrl(const Referral &r)
{
    // Each value is encoded on its own, so an '&' or '=' typed in the message becomes %26 or %3D
    // and cannot start another key.
    return modHelp::webBaseUrl() + QLatin1String("/vxzs-refer-a-friend.php") + QLatin1Char('?') + QLatin1String("taf1=")
           + encodeQueryValue(r.referrerName) + QLatin1String("&taf2=") + encodeQueryValue(r.referrerEmail)
           + QLatin1String("&taf3=") + encodeQueryValue(r.message) + QLatin1String("&taf4=")
           + encodeQueryValue(r.friendName) + QLatin1String("&taf5=") + encodeQueryValue(r.friendEmail)
           + QLatin1String("&taf6=") + encodeQueryValue(modHelp::programPageAddress());
}

QString SubmitReferral(const Referral &typed)
{
    const Referral trimmed{trimSpaces(typed.referrerName), trimSpaces(typed.referrerEmail), trimSpaces(typed.message),
                           trimSpaces(typed.friendName), trimSpaces(typed.friendEmail)};
    record(trimmed);
    // These address checks run before SendReferral's empty checks, so two e-mail fields still
    // showing their prompts (which differ and hold no '@') get "Please Enter Proper Email Address"
    // rather than "Please Enter Your Email".
    const QString refusal = checkEmailAddresses(typed.referrerEmail, typed.friendEmail);
    if (!refusal.isEmpty())
        return refusal;
    return SendReferral(trimmed);
}

QString SendReferral(const Referral &referral)
{
    record(referral);
    const auto missing = [](const QString &value, const QString &prompt) {
        const QString trimmed = trimSpaces(value);
        return trimmed.isEmpty() || trimmed == prompt;
    };
    if (missing(referral.referrerName, NamePrompt))
        return QStringLiteral("Please Enter Your Name");
    if (missing(referral.referrerEmail, EmailPrompt))
        return QStringLiteral("Please Enter Your Email");
    if (missing(referral.message, MessagePrompt))
        return QStringLiteral("Please Enter Your Message");
    if (missing(referral.friendName, FriendNamePrompt))
        return QStringLiteral("Please Enter Your Friend's Name");
    if (missing(referral.friendEmail, FriendEmailPrompt))
        return QStringLiteral("Please Enter Your Friend's Email");
    // Reached only once all five fields pass.
    ReferralUrl = referralUrl(referral);
    modHelp::OpenUrl(ReferralUrl);
    return {};
}

} // namespace modTellAFriend
