/*
 * A line edit that shows a key combination but refuses typed input. Gaining and losing focus start
 * and stop the timer, which hands a finished combination to SetKeys or calls ClearKeys, and both
 * bring the text in line with Keys.
 */
#include "ui/fields/cKeyEditField.h"

#include "common/KeyNames.h"
#include "common/QtText.h"
#include "ui/fields/cKeyEditFieldTimer.h"

#include <QKeyEvent>

cKeyEditField::cKeyEditField(QWidget* parent)
    : QLineEdit(parent), Timer(new cKeyEditFieldTimer(*this)) {
    // Nothing the user types or pastes reaches the text.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

cKeyEditField::~cKeyEditField() {
    // The timer is a child object, deleted only by the QObject base destructor after Keys is gone,
    // so it is stopped while the field is still whole.
    Timer->Stop();
}

void cKeyEditField::SetKeys(const std::vector<int32_t>& keys) {
    Keys = keys;
    RefreshDisplay();
}

void cKeyEditField::ClearKeys() {
    Keys.clear();
    setText(QString());
}

void cKeyEditField::RefreshDisplay() {
    if (Keys.empty()) {
        setText(QString());
        return;
    }
    setText(QtText::fromUtf8(Universals::GetKeysName(Keys)) + QLatin1Char(' '));
    setAlignment(Qt::AlignLeft);
}

void cKeyEditField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    Timer->Start();
}

void cKeyEditField::focusOutEvent(QFocusEvent* event) {
    Timer->Stop();
    QLineEdit::focusOutEvent(event);
}

void cKeyEditField::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void cKeyEditField::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}

bool cKeyEditField::event(QEvent* event) {
    // Ctrl+V and the other editing shortcuts would change the text before keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the shortcut as an ordinary key press, which
        // keyPressEvent then swallows.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}
