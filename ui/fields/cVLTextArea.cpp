/*
 * Keeps two forms of one text: the text as given, and the editor's own, where every line break is
 * a single LF. SetText stores the first and derives the second; Text hands back the stored one
 * until the document is modified, then rebuilds it with the first break found. Copy puts that
 * break into the selection, and paste goes the other way, to LF. Keys and the context menu both
 * reach these commands through ProgramClipboardEdits::Run.
 */
#include "cVLTextArea.h"

#include "ProgramClipboardEdits.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>

using ProgramClipboardEdits::Command;

namespace {

// CR LF is tried before CR, so the pair counts as one break; with CR first, "a\r\nb" would become
// three lines.
const QRegularExpression& anyLineBreak() {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return breaks;
}

} // namespace

cVLTextArea::cVLTextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void cVLTextArea::SetText(const QString& text) {
    const QRegularExpressionMatch first = anyLineBreak().match(text);
    lineBreak_ = first.hasMatch() ? first.captured() : QStringLiteral("\n");
    set_ = text;
    // The editor's own text counts CR and CR LF as one break each, as LF.
    setPlainText(QString(text).replace(anyLineBreak(), QStringLiteral("\n")));
    // Cleared after the text is in place, as Text takes an unmodified document to mean that set_
    // still holds.
    document()->setModified(false);
}

QString cVLTextArea::Text() const {
    // Only this path keeps mixed breaks: "a\rb\nc" comes back whole here, but once edited its LF
    // turns into CR too.
    if (!document()->isModified())
        return set_;
    return toPlainText().replace(QLatin1Char('\n'), lineBreak_);
}

bool cVLTextArea::_EditCopy_Action() {
    // A selection spanning lines holds paragraph separators where the breaks were.
    return ProgramClipboardEdits::Copy(
        textCursor().selectedText().replace(QChar::ParagraphSeparator, lineBreak_));
}

bool cVLTextArea::_EditCut_Action() {
    // Read-only is tested before the copy, so a refused cut leaves the clipboard alone, and
    // nothing is removed unless the copy succeeded.
    if (isReadOnly() || !_EditCopy_Action())
        return false;
    textCursor().removeSelectedText();
    return true;
}

bool cVLTextArea::_EditPaste_Action() {
    const auto text = ProgramClipboardEdits::PasteText();
    if (isReadOnly() || !text)
        return false;
    // Brought to LF so that Text can write each pasted break as the field's own.
    insertPlainText(QString(*text).replace(anyLineBreak(), QStringLiteral("\n")));
    return true;
}

bool cVLTextArea::event(QEvent* event) {
    return ProgramClipboardEdits::TakesShortcut(*event) || QPlainTextEdit::event(event);
}

void cVLTextArea::keyPressEvent(QKeyEvent* event) {
    // A declined command takes the plain field's course.
    if (!ProgramClipboardEdits::Run(*this, ProgramClipboardEdits::CommandOf(*event)))
        QPlainTextEdit::keyPressEvent(event);
}

void cVLTextArea::contextMenuEvent(QContextMenuEvent* event) {
    ProgramClipboardEdits::ShowContextMenu(
        createStandardContextMenu(event->pos()), event->globalPos(), isReadOnly(),
        [this](Command command) { return ProgramClipboardEdits::Run(*this, command); });
}
