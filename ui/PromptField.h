// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Which of a window's controls holds the focus within that window, also
// while another window is active. A focus move between the watched controls
// leaves one and enters the other; a message box, another program or a
// context menu taking the focus for a while moves nothing, since the focus
// comes back to the same control.
class FocusChain : public QObject
{
    Q_OBJECT
public:
    explicit FocusChain(QObject *parent = nullptr);

    void watch(QWidget *control);

signals:
    void left(QWidget *control);
    void entered(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrived(QWidget *control);
    void departed(QWidget *control);

    QPointer<QWidget> m_focusControl; // null once the focus has left the controls
};

// One of the refer-a-friend inputs, which show their own prompt ("Your Name"
// and the like) as their ordinary text. It reports the field being entered
// and left and the characters typed into it, as a button reports a click;
// the window's handlers apply the prompt rules through enter() and leave().
class PromptField : public QObject
{
    Q_OBJECT
public:
    PromptField(QLineEdit *field, const QString &prompt, FocusChain *focus);
    PromptField(QPlainTextEdit *field, const QString &prompt, FocusChain *focus);

    QWidget *widget() const;

    // The most characters the field holds (a line break counts as one);
    // typed or pasted text beyond it is cut off where it was put in, between
    // two characters, never inside one.
    void setMaxLength(int maxLength);

    // The text as the program reads it, with CR LF line breaks, and setting it.
    QString text() const;
    void setText(const QString &text);

    // The prompt goes away when the field is entered and comes back when it
    // is left empty. Screen readers are not told of the prompt going, so
    // that they announce the field entered by its prompt.
    void enter();
    void leave();

    // The multi-line editor keeps its text as blocks, with U+2028 for a line
    // break inside one; the program reads line breaks as CR LF.
    static QString fromEditorBlocks(const QStringList &blocks);
    // The program's text as the editor takes it: CR LF becomes a line feed.
    static QString toEditorText(const QString &text);

signals:
    void gotFocus();
    void lostFocus();
    // A character typed into the field, from the keyboard or committed by an
    // input method (pasted text never passes here). A handler that sets
    // KeyAscii to 0 refuses it.
    void keyPress(int &KeyAscii);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PromptField(QWidget *field, const QString &prompt, FocusChain *focus);

    QWidget *m_field = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QString m_prompt;
};
