#include "PromptField.h"

#include "modTellAFriend.h"

namespace PromptField {

QString onEnter(const QString &text, const QString &prompt)
{
    return modTellAFriend::trimSpaces(text) == prompt ? QString() : text;
}

QString onLeave(const QString &text, const QString &prompt)
{
    return modTellAFriend::trimSpaces(text).isEmpty() ? prompt : text;
}

QString fromEditorBlocks(const QStringList &blocks)
{
    const QString crLf = QStringLiteral("\r\n");
    QString text = blocks.join(crLf);
    text.replace(QChar::LineSeparator, crLf);
    return text;
}

QString toEditorText(const QString &text)
{
    QString editor = text;
    editor.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return editor;
}

} // namespace PromptField
