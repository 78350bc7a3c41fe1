// SPDX-License-Identifier: MIT
#include "ui/PromptField.h"

#include "web/modTellAFriend.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

FocusChain::FocusChain(QObject *parent) : QObject(parent) {}

void FocusChain::watch(QWidget *control) { control->installEventFilter(this); }

bool FocusChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        arrived(static_cast<QWidget *>(watched));
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            departed(static_cast<QWidget *>(watched));
    }
    return QObject::eventFilter(watched, event);
}

void FocusChain::arrived(QWidget *control)
{
    // The window getting the activation back, with the focus on the control
    // that had it, is no move.
    if (control == m_focusControl)
        return;
    // A click on another control while the window was inactive moves the
    // focus as the window is activated: the control left behind is left now.
    QWidget *previous = m_focusControl;
    m_focusControl = control;
    if (previous)
        emit left(previous);
    emit entered(control);
}

void FocusChain::departed(QWidget *control)
{
    if (control != m_focusControl)
        return;
    m_focusControl = nullptr;
    emit left(control);
}

namespace {

// A one-line field cuts what is pasted or typed beyond its length by UTF-16
// units, which can keep the first half of a character that takes two. The
// half left alone is taken out again before anyone sees the text.
class WholeCharacters : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const QChar c = input.at(i);
            const bool whole = c.isHighSurrogate()
                                   ? i + 1 < input.size() && input.at(i + 1).isLowSurrogate()
                                   : !c.isLowSurrogate() || (i > 0 && input.at(i - 1).isHighSurrogate());
            if (whole)
                continue;
            input.remove(i, 1);
            if (position > i)
                --position;
        }
        return Acceptable;
    }
};

} // namespace

PromptField::PromptField(QWidget *field, const QString &prompt, FocusChain *focus)
    : QObject(field), m_field(field), m_prompt(prompt)
{
    // Screen readers name the field by its prompt, whatever it holds.
    field->setAccessibleName(prompt);
    focus->watch(field);
    connect(focus, &FocusChain::entered, this, [this](QWidget *control) {
        if (control == m_field)
            emit gotFocus();
    });
    connect(focus, &FocusChain::left, this, [this](QWidget *control) {
        if (control == m_field)
            emit lostFocus();
    });
    field->installEventFilter(this);
}

PromptField::PromptField(QLineEdit *field, const QString &prompt, FocusChain *focus)
    : PromptField(static_cast<QWidget *>(field), prompt, focus)
{
    m_line = field;
    field->setValidator(new WholeCharacters(field));
}

PromptField::PromptField(QPlainTextEdit *field, const QString &prompt, FocusChain *focus)
    : PromptField(static_cast<QWidget *>(field), prompt, focus)
{
    m_editor = field;
}

QWidget *PromptField::widget() const { return m_field; }

void PromptField::setMaxLength(int maxLength)
{
    if (m_line) {
        m_line->setMaxLength(maxLength);
        return;
    }
    QTextDocument *document = m_editor->document();
    connect(document, &QTextDocument::contentsChange, this, [document, maxLength](int position, int, int added) {
        const int excess = document->characterCount() - 1 - maxLength;
        if (excess <= 0 || added <= 0)
            return;
        // Cuts the end of what was just put in, as a one-line field does,
        // between two characters. The count of added characters can take in
        // the document's closing separator, which no cursor can reach.
        const int end = std::min(position + added, document->characterCount() - 1);
        const int room = std::max(0, end - excess - position);
        // What fits of it, and the unit after, to see whether a character
        // of two units would be split.
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.setPosition(std::min(end, position + room + 1), QTextCursor::KeepAnchor);
        const int kept = int(modTellAFriend::cutToLength(cursor.selectedText(), room).size());
        cursor.setPosition(position + kept);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

QString PromptField::text() const
{
    if (m_editor) {
        QStringList blocks;
        for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return fromEditorBlocks(blocks);
    }
    return m_line->text();
}

void PromptField::setText(const QString &text)
{
    if (m_editor)
        m_editor->setPlainText(toEditorText(text));
    else
        m_line->setText(text);
}

namespace {

// Screen readers and the prompt. A field entered clears its prompt while the
// focus moves in, before the toolkit tells screen readers of the focus: Orca
// then learns of the new focus from the caret moving in the cleared field,
// takes it silently, and says nothing of the field. So the clearing is kept
// from screen readers; they read the field's text as it is once told of
// the focus.
QWidget *s_quietField = nullptr;
QAccessible::UpdateHandler s_passOn = nullptr;

void quietFieldHandler(QAccessibleEvent *event)
{
    QObject *source = event->object();
    for (QObject *o = source; o; o = o->parent()) {
        if (o == s_quietField && event->type() != QAccessible::Focus)
            return;
    }
    // Anything else goes on as if no handler were installed.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(s_passOn);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace

void PromptField::enter()
{
    const auto clearPrompt = [this] {
        const QString current = text();
        const QString entered = modTellAFriend::textOnEnter(current, m_prompt);
        if (entered != current)
            setText(entered);
    };
    if (!QAccessible::isActive() || s_quietField) {
        clearPrompt();
        return;
    }
    s_quietField = m_field;
    s_passOn = QAccessible::installUpdateHandler(quietFieldHandler);
    clearPrompt();
    QAccessible::installUpdateHandler(s_passOn);
    s_passOn = nullptr;
    s_quietField = nullptr;
}

void PromptField::leave()
{
    const QString current = text();
    const QString left = modTellAFriend::textOnLeave(current, m_prompt);
    if (left != current)
        setText(left);
}

QString PromptField::fromEditorBlocks(const QStringList &blocks)
{
    const QString crLf = QStringLiteral("\r\n");
    QString text = blocks.join(crLf);
    text.replace(QChar::LineSeparator, crLf);
    return text;
}

QString PromptField::toEditorText(const QString &text)
{
    QString editor = text;
    editor.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return editor;
}

bool PromptField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return QObject::eventFilter(watched, event);
    if (!isSignalConnected(QMetaMethod::fromSignal(&PromptField::keyPress)))
        return QObject::eventFilter(watched, event);
    // A typed character, whether from the keyboard or committed by an input
    // method.
    QString typed;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            typed = key->text();
    } else {
        typed = static_cast<QInputMethodEvent *>(event)->commitString();
    }
    if (typed.size() != 1)
        return QObject::eventFilter(watched, event);
    int KeyAscii = typed.at(0).unicode();
    emit keyPress(KeyAscii);
    if (KeyAscii == 0)
        return true;
    return QObject::eventFilter(watched, event);
}
