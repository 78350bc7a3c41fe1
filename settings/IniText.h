// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The settings file's text: the INI form QSettings reads and writes
// (QSettings::IniFormat, UTF-8), so that a file written here reads the same
// in every earlier version of the program, and a file an earlier version
// wrote reads the same here. Only the entries asked for are decoded; every
// other line of a sound file is written back as it was.
namespace IniText {

struct Entry
{
    QString key;          // unescaped, without its section
    QByteArray raw;       // the line as it stands in the file
    qsizetype equals = 0; // where in `raw` the key ends
};

struct Section
{
    QString name;      // unescaped; empty for [General] and for the lines before any section
    QByteArray header; // the header line as it stands; empty for the lines before any section
    QList<Entry> entries;
};

struct Document
{
    QList<Section> sections;
};

// Reads `data`; false when it is no sound INI text (not UTF-8, a NUL byte, a
// section header without its bracket, a line that is neither a comment nor
// an entry). Sections, keys and values are read as QSettings reads them.
bool parse(const QByteArray &data, Document &document);

// The string stored under `key` in `section` (the last such entry, as
// QSettings takes it); an empty text when there is none or when the value
// is no string.
QString value(const Document &document, const QString &section, const QString &key);

// Puts `value` under `key` in `section`, in place of any earlier entry.
void setValue(Document &document, const QString &section, const QString &key, const QString &value);

// The file's text.
QByteArray serialize(const Document &document);

} // namespace IniText
