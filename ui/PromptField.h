#pragma once

#include <QString>
#include <QStringList>

// The refer-a-friend inputs have no captions: each shows its own prompt
// ("Your Name" and the like) as its ordinary text. The prompt goes away when
// the user enters the field and comes back when the field is left empty.
namespace PromptField {

// The field's text after the user enters it: empty when the text, without
// surrounding spaces, is the prompt; otherwise the text as it was.
QString onEnter(const QString &text, const QString &prompt);

// The field's text after the user leaves it: the bare prompt when nothing
// but spaces is left; otherwise the text as it was, spaces included.
QString onLeave(const QString &text, const QString &prompt);

// The multi-line editor keeps its text as blocks, with U+2028 for a line
// break inside one; the program reads line breaks as CR LF.
QString fromEditorBlocks(const QStringList &blocks);

// The program's text as the editor takes it: CR LF becomes a plain line feed.
QString toEditorText(const QString &text);

} // namespace PromptField
