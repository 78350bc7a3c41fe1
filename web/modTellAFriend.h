#pragma once

#include <QString>

// The refer-a-friend request: the checks of the form and the request address
// that carries its values to the vendor web site.
namespace modTellAFriend {

// Values of the last submission, kept for the rest of the run.
extern QString ReferrerName;
extern QString ReferrerEmail;
extern QString ReferralMessage;
extern QString FriendName;
extern QString FriendEmail;
extern QString ReferralUrl;

// Prompts that count as "not filled in".
inline const QString NamePrompt = QStringLiteral("Your Name");
inline const QString EmailPrompt = QStringLiteral("Your Email Address");
inline const QString MessagePrompt = QStringLiteral("Your Message");
inline const QString FriendNamePrompt = QStringLiteral("Friend's Name");
inline const QString FriendEmailPrompt = QStringLiteral("Friend's Email Address");

// Removes leading and trailing spaces (code 32) only.
QString trimSpaces(const QString &text);

// The submit button's own checks on the two trimmed addresses: the refusal
// message, or an empty text when both pass.
QString checkEmailAddresses(const QString &email, const QString &friendEmail);

// Percent-encodes a query value as UTF-8: every byte outside A-Z a-z 0-9
// - . _ ~ becomes %XX.
QString encodeQueryValue(const QString &value);

// The request address for the current referral values.
QString buildReferralUrl();

// Checks the five values, builds ReferralUrl and opens it. Returns the
// refusal message, or an empty text when the request was opened.
QString SendReferral();

} // namespace modTellAFriend
