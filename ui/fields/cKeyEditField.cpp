#include "cKeyEditField.h"

#include "KeyNames.h"
#include "QtText.h"
#include "cKeyEditFieldTimer.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> kModifierOrder = {"Ctrl", "Alt", "Shift", "Super"};

// The modifier's place in kModifierOrder, right-hand keys beside their left ones; past the end
// for every other key.
size_t modifierRank(std::string_view name) {
    if (name.ends_with("(R)"))
        name.remove_suffix(3);
    return size_t(std::find(kModifierOrder.begin(), kModifierOrder.end(), name) -
                  kModifierOrder.begin());
}

} // namespace

cKeyEditField::cKeyEditField(QWidget* parent)
    : QLineEdit(parent), Timer(new cKeyEditFieldTimer(*this)) {
    // Nothing the user types or pastes reaches the text.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

cKeyEditField::~cKeyEditField() {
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
    std::vector<std::string> names;
    for (const int32_t code : Keys)
        names.push_back(Universals::GetKeyName(code));
    // The modifiers come first, in the order this desktop writes them, then the other keys.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return modifierRank(a) < modifierRank(b);
    });
    QString text;
    for (const std::string& name : names)
        text += QtText::fromUtf8(name) + QLatin1Char(' ');
    setText(text);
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
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}
