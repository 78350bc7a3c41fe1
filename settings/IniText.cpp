// SPDX-License-Identifier: MIT
#include "settings/IniText.h"

#include <QByteArrayView>
#include <QStringEncoder>
#include <QStringList>

namespace IniText {

namespace {

// Covers the gaps parse skips between lines: spaces, tabs and both line-end characters, so blank
// lines vanish too.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Sections and keys are matched exactly, as QSettings (Qt 6 on Unix) finds
// them through QSettings::value(): "[settings]" is another section, and a
// key of [General] written as "Settings\\key" is not found either.
bool sameKey(const QString &a, const QString &b) { return a == b; }

// Returns -1 for anything that is not a hex digit, which callers use as their stop test.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Uses only the low four bits, so callers shift first: hexDigit(0xE9 >> 4) is 'E'.
char hexDigit(uint value) { return "0123456789ABCDEF"[value & 0xF]; }

// A key or section name as QSettings reads it: "\" stands for "/", "%XX"
// and "%UXXXX" for the character of that code.
QString unescapedKey(QByteArrayView key)
{
    // The whole key is decoded from UTF-8 first, so escapes are applied to characters rather than
    // bytes.
    const QString decoded = QString::fromUtf8(key);
    QString result;
    result.reserve(decoded.size());
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded.at(i);
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" in the last position cannot start an escape and is kept as it is.
        if (ch != u'%' || i == decoded.size() - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        // "%U" takes four hex digits instead of two: "%41" gives 'A' and "%U00E9" gives é.
        if (decoded.at(i + 1) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // When too few characters remain, ok stays false, the same as for non-hex digits.
        const ushort code =
            first + digits <= decoded.size() ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        // A failed escape keeps the "%" and carries on at the next character, so "%zz" stays
        // "%zz".
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Never cuts below limit, so spaces that came from escapes or from inside quotes, all of which lie
// before limit, survive.
void chopTrailingSpaces(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// A value as QSettings reads it: quotes, backslash escapes (\n, \x41, \101
// ...), and commas that make it a list.
void unescapedValue(QByteArrayView in, QString &text, QStringList &list, bool &isList)
{
    isList = false;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < in.size() && (in.at(i) == ' ' || in.at(i) == '\t'))
            ++i;
    };
    skipSpaces();
    // chopLimit marks how much of text is protected from the trailing-space chop; everything
    // appended before it counts as deliberate.
    qsizetype chopLimit = text.size();
    bool cutShort = false; // a backslash at the very end: nothing is chopped
    while (i < in.size()) {
        const char c = in.at(i);
        if (c == '\\') {
            ++i;
            if (i >= in.size()) {
                cutShort = true;
                break;
            }
            // Any escaped character that none of the branches below handles, such as "\q", adds
            // nothing, and its backslash is dropped as well.
            const char e = in.at(i++);
            static const char simple[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                             {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                             {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool done = false;
            for (const auto &pair : simple) {
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    done = true;
                    break;
                }
            }
            // "\x" reads every hex digit that follows, keeping the low 16 bits: "\x41" gives 'A'.
            // A "\x" followed by no hex digit adds nothing.
            if (!done && e == 'x') {
                if (i >= in.size()) {
                    cutShort = true;
                    break;
                }
                if (hexValue(in.at(i)) >= 0) {
                    char16_t code = 0;
                    while (i < in.size() && hexValue(in.at(i)) >= 0)
                        code = char16_t((code << 4) + hexValue(in.at(i++)));
                    text += QChar(code);
                }
            } else if (!done && e >= '0' && e <= '7') {
                // Octal digits are read greedily: "\101" is 1*64 + 0*8 + 1 = 65, which is 'A'.
                char16_t code = char16_t(e - '0');
                while (i < in.size() && in.at(i) >= '0' && in.at(i) <= '7')
                    code = char16_t((code << 3) + (in.at(i++) - '0'));
                text += QChar(code);
            } else if (!done && (e == '\n' || e == '\r')) {
                // A backslash before a line end joins the two lines; a CR LF or LF CR pair counts
                // as one line end.
                if (i < in.size() && (in.at(i) == '\n' || in.at(i) == '\r') && in.at(i) != e)
                    ++i;
            }
            // Escape output is protected from the chop, so a value ending in "\t" keeps its tab.
            chopLimit = text.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            // The quote marks themselves are not copied. After a closing quote, the spaces that
            // follow are skipped and the quoted text is protected, so "\" a \"" keeps its spaces.
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text.size();
            }
            continue;
        }
        // A comma outside quotes ends one list item: "a, b" gives "a" and "b". The first comma
        // also clears list, so leftovers from an earlier call cannot leak in.
        if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
            continue;
        }
        // Copies the plain run up to the next backslash, quote or comma in one piece, decoding it
        // as UTF-8.
        qsizetype j = i + 1;
        while (j < in.size() && in.at(j) != '\\' && in.at(j) != '"' && in.at(j) != ',')
            ++j;
        text += QString::fromUtf8(in.sliced(i, j - i));
        i = j;
    }
    // No chop is done when the item had quotes or when the input ended in a backslash.
    if (!cutShort && !quoted)
        chopTrailingSpaces(text, chopLimit);
    // The last item is always appended, so "a," yields "a" and "".
    if (isList)
        list.append(text);
}

// A stored text as QSettings gives it for QSettings::value().toString().
QString stringOf(const QString &stored)
{
    // Text without a leading "@" is returned as it is, and "@@x" becomes "@x", undoing the
    // doubling done by escapedValue.
    if (!stored.startsWith(u'@'))
        return stored;
    if (stored.startsWith(QLatin1String("@@")))
        return stored.mid(1);
    // An "@" text without a closing parenthesis, such as "@foo", is plain text.
    if (!stored.endsWith(u')'))
        return stored;
    if (stored.startsWith(QLatin1String("@String(")))
        return stored.mid(8, stored.size() - 9);
    if (stored.startsWith(QLatin1String("@ByteArray(")))
        return QString::fromUtf8(stored.mid(11, stored.size() - 12).toLatin1());
    return {}; // @Invalid(), @Variant(...), @Rect(...) and the like
}

// A key, a value: escaped as QSettings escapes them.
QByteArray escapedKey(const QString &key)
{
    // Works on UTF-16 code units, so a character outside the BMP becomes two "%U" escapes.
    // Examples: "a b" gives "a%20b", "é" gives "%E9", "/" gives "\".
    QByteArray result;
    for (const QChar c : key) {
        uint ch = c.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += hexDigit(ch >> 4);
            result += hexDigit(ch);
        } else {
            result += "%U";
            result += hexDigit(ch >> 12);
            result += hexDigit(ch >> 8);
            result += hexDigit(ch >> 4);
            result += hexDigit(ch);
        }
    }
    return result;
}

QByteArray escapedValue(const QString &value)
{
    // As QSettings turns a string into its stored text.
    QString text = value;
    // A string holding a NUL is wrapped whole as @String(...), and a leading "@" is doubled; both
    // forms are undone by stringOf when read back.
    if (text.contains(QChar::Null))
        text = QStringLiteral("@String(") + text + u')';
    else if (text.startsWith(u'@'))
        text.prepend(u'@');

    QStringEncoder toUtf8(QStringEncoder::Utf8); // keeps a surrogate pair together
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar c : text) {
        const uint ch = c.unicode();
        // A ";", "," or "=" anywhere makes the whole value quoted, so the reader neither cuts it
        // at a comment nor splits it into a list.
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // After "\0" or a "\x" escape, the reader keeps taking digits greedily, so any digit that
        // follows is written as "\x" too. For example, U+0001 followed by 'A' is written as
        // "\x1\x41". The continue keeps the flag set for a whole run of digits. A character above
        // 0x7F is checked as 'g' and never counts as a digit.
        if (escapeNextIfDigit && hexValue(ch < 0x80 ? char(ch) : 'g') >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            result += "\\a";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\f':
            result += "\\f";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\v':
            result += "\\v";
            break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            if (ch <= 0x1F) {
                // Other control characters use lowercase hex without padding: 0x1B is written as
                // "\x1b".
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else {
                result += toUtf8(QStringView(&c, 1));
            }
        }
    }
    // Quotes also guard a leading or trailing space, which the reader would otherwise skip or
    // chop.
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

// Searches from the end for the last section with that name that has a header; the headerless
// leading section matches only the empty name. If none is found, a section is appended. An empty
// name gets "[General]", and a name that escapes to "general" in any case gets "[%General]" so
// that it does not read back as the General section. The returned reference is valid only until
// document.sections changes.
Section &settingsSection(Document &document, const QString &name)
{
    for (qsizetype i = document.sections.size() - 1; i >= 0; --i) {
        if (sameKey(document.sections[i].name, name) && (!document.sections[i].header.isEmpty() || name.isEmpty()))
            return document.sections[i];
    }
    Section section;
    section.name = name;
    const QByteArray escaped = escapedKey(name);
    if (escaped.isEmpty())
        section.header = "[General]";
    else if (escaped.compare("general", Qt::CaseInsensitive) == 0)
        section.header = "[%General]";
    else
        section.header = '[' + escaped + ']';
    document.sections.append(section);
    return document.sections.last();
}

} // namespace

bool parse(const QByteArray &data, Document &document)
{
    // The document is cleared first; on a false return it holds whatever was parsed before the
    // failure.
    document = {};
    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    // Data holding any NUL byte, or with invalid UTF-8 after the optional BOM, is rejected as a
    // whole.
    if (data.contains('\0') || !QByteArrayView(data).sliced(pos).isValidUtf8())
        return false;

    // A headerless leading section collects the entries that come before any header, under the
    // empty name.
    document.sections.append(Section{});
    const qsizetype n = data.size();
    while (pos < n) {
        while (pos < n && isSpace(data.at(pos)))
            ++pos;
        if (pos >= n)
            break;
        if (data.at(pos) == ';') {
            while (pos < n && data.at(pos) != '\n' && data.at(pos) != '\r')
                ++pos;
            continue;
        }
        // One line, as QSettings reads it: a quoted part may span line
        // ends, a backslash takes the next character (a line end too), and
        // a semicolon outside quotes starts a comment.
        const qsizetype start = pos;
        qsizetype equals = -1;
        bool inQuotes = false;
        while (pos < n) {
            const char c = data.at(pos);
            // Only the first "=" outside quotes splits key from value; later ones belong to the
            // value.
            if (c == '=' && !inQuotes && equals < 0) {
                equals = pos;
            } else if ((c == '\n' || c == '\r' || c == ';') && !inQuotes) {
                break;
            } else if (c == '\\') {
                // The backslash and the character after it are skipped together. If that character
                // is a line end followed by its partner, the partner is skipped as well.
                pos += 1;
                if (pos < n) {
                    const char e = data.at(pos);
                    if (pos + 1 < n
                        && ((e == '\n' && data.at(pos + 1) == '\r') || (e == '\r' && data.at(pos + 1) == '\n')))
                        ++pos;
                }
            } else if (c == '"') {
                inQuotes = !inQuotes;
            }
            ++pos;
        }
        // A backslash as the last byte can push pos one past n.
        pos = qMin(pos, n);
        const QByteArray line = data.mid(start, pos - start);
        // The name is taken from the text before the first "]", and the whole line is kept as the
        // header. A header with no "]" fails the whole parse.
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            if (close < 0)
                return false;
            const QByteArray inner = line.mid(1, close - 1).trimmed();
            Section section;
            section.header = line;
            // "[general]" in any case maps to the empty name; "[%General]" keeps its word without
            // the "%", so it becomes a section actually named General.
            if (inner.compare("general", Qt::CaseInsensitive) == 0)
                section.name.clear();
            else if (inner.compare("%general", Qt::CaseInsensitive) == 0)
                section.name = QString::fromLatin1(inner.mid(1));
            else
                section.name = unescapedKey(inner);
            document.sections.append(section);
            continue;
        }
        // Any other line without an "=" fails the whole parse.
        if (equals < 0)
            return false;
        Entry entry;
        entry.key = unescapedKey(QByteArrayView(data).sliced(start, equals - start).trimmed());
        // raw ends before any ";" comment and is written back unchanged by serialize, so untouched
        // entries keep their exact spelling.
        entry.raw = line;
        entry.equals = equals - start;
        document.sections.last().entries.append(entry);
    }
    return true;
}

QString value(const Document &document, const QString &section, const QString &key)
{
    // The last match across every section of that name wins, so a later duplicate overrides an
    // earlier one.
    const Entry *found = nullptr;
    for (const Section &s : document.sections) {
        if (!sameKey(s.name, section))
            continue;
        for (const Entry &e : s.entries) {
            if (sameKey(e.key, key))
                found = &e;
        }
    }
    if (!found)
        return {};
    QString text;
    QStringList list;
    bool isList = false;
    unescapedValue(QByteArrayView(found->raw).sliced(found->equals + 1), text, list, isList);
    // A value that parses as a list, such as "a,b", gives an empty string unless it holds exactly
    // one item.
    if (isList)
        return list.size() == 1 ? stringOf(list.first()) : QString();
    return stringOf(text);
}

// Every entry with this key is removed from every section of that name. The new entry is then
// appended to the section settingsSection picks, so the key moves to the end of that section.
void setValue(Document &document, const QString &section, const QString &key, const QString &value)
{
    for (Section &s : document.sections) {
        if (sameKey(s.name, section))
            s.entries.removeIf([&](const Entry &e) { return sameKey(e.key, key); });
    }
    Entry entry;
    entry.key = key;
    entry.raw = escapedKey(key);
    // equals is the offset of "=" within raw, the same convention parse uses.
    entry.equals = entry.raw.size();
    entry.raw += '=' + escapedValue(value);
    settingsSection(document, section).entries.append(entry);
}

QByteArray serialize(const Document &document)
{
    QByteArray out;
    for (const Section &s : document.sections) {
        // The leading headerless section is left out when it is empty; a section with a header is
        // always written, even with no entries.
        if (s.header.isEmpty() && s.entries.isEmpty())
            continue;
        // Sections are separated by one blank line, and every header and entry line ends in "\n".
        if (!out.isEmpty())
            out += '\n';
        if (!s.header.isEmpty())
            out += s.header + '\n';
        for (const Entry &e : s.entries)
            out += e.raw + '\n';
    }
    return out;
}

} // namespace IniText
