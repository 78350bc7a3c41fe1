// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The refer-a-friend rules: the prompts that the form's fields show, the
// checks of a submission and the request address that carries its values to
// the vendor web site.
namespace modTellAFriend {

// The five texts of the form, in the order the request carries them.
struct Referral
{
    QString referrerName;
    QString referrerEmail;
    QString message;
    QString friendName;
    QString friendEmail;
};

// The last submission, kept for the rest of the run as the record of what
// was submitted: its trimmed values and the request address last built.
extern QString ReferrerName;
extern QString ReferrerEmail;
extern QString ReferralMessage;
extern QString FriendName;
extern QString FriendEmail;
extern QString ReferralUrl;

// The fields have no captions: each shows its prompt as its ordinary text,
// and a prompt counts as "not filled in".
inline const QString NamePrompt = QStringLiteral("Your Name");
inline const QString EmailPrompt = QStringLiteral("Your Email Address");
inline const QString MessagePrompt = QStringLiteral("Your Message");
inline const QString FriendNamePrompt = QStringLiteral("Friend's Name");
inline const QString FriendEmailPrompt = QStringLiteral("Friend's Email Address");

// The longest texts the form's fields take, in UTF-16 units as the fields
// count them. Percent-encoded, a unit takes at most nine characters of the
// request address, so even a form filled to the brim stays far below
// LongestRequest: the most one argument can carry to the browser's launcher.
inline constexpr int NameMaxLength = 100;
inline constexpr int EmailMaxLength = 254; // the longest address mail can carry
inline constexpr int MessageMaxLength = 500;
inline constexpr qsizetype LongestRequest = 128 * 1024 - 1;

// What a field keeps of `text` put into it with room for `maxLength` UTF-16
// units: the longest start of it that fits and ends between two characters,
// never inside a surrogate pair.
QString cutToLength(const QString &text, qsizetype maxLength);

// A field's text once the user enters it: empty when the text, without
// surrounding spaces, is the prompt; otherwise the text as it was.
QString textOnEnter(const QString &text, const QString &prompt);

// A field's text once the user leaves it: the bare prompt when nothing but
// spaces is left; otherwise the text as it was, spaces included.
QString textOnLeave(const QString &text, const QString &prompt);

// Removes leading and trailing spaces (code 32) only.
QString trimSpaces(const QString &text);

// The submit button's own checks on the two addresses, trimmed: the refusal
// message, or an empty text when both pass.
QString checkEmailAddresses(const QString &email, const QString &friendEmail);

// Percent-encodes a query value as UTF-8: every byte outside A-Z a-z 0-9
// - . _ ~ becomes %XX.
QString encodeQueryValue(const QString &value);

// The request address for these values; the last key carries the program's
// own page.
QString referralUrl(const Referral &referral);

// The submit button: records the typed texts, trimmed, as the last
// submission (on every click, whatever the outcome), checks the two
// addresses, then sends. Returns the refusal message, or an empty text when
// the request was opened.
QString SubmitReferral(const Referral &typed);

// Records the values as the last submission, checks that none is empty or
// still its prompt, and opens the request address (recorded in ReferralUrl).
// Returns the refusal message, or an empty text when the request was opened.
QString SendReferral(const Referral &referral);

} // namespace modTellAFriend
