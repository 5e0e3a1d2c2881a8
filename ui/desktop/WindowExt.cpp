/*
 * Finds a window's widgets by object name and moves values between them and a dictionary. The
 * dictionary functions walk the controls, but read and write through the by-name functions, which
 * search the window again from its start; with duplicate names the first control therefore stands
 * for all of them. Values pass as text except for check boxes and controls with their own
 * iGetSetValue. The walks yield between controls, so other work can run, and widgets can vanish,
 * in the middle of one.
 */
#include "ui/desktop/WindowExt.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "filters/model/ckwDictionary.h"
#include "ui/desktop/iGetSetValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

namespace WindowExt {

namespace {

// A copy of the controls that survives a control closed while the walk yields.
QList<QPointer<QWidget>> controlsOf(QWidget* window) {
    QList<QPointer<QWidget>> controls;
    for (QWidget* control : window->findChildren<QWidget*>())
        controls.append(control);
    return controls;
}

bool sameName(const QString& a, const std::string& b) {
    return a.compare(QtText::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Tries the number and flag types in turn and leaves the rest to StringBytes. A double gets
// QString::number's default six significant digits, so 0.1234567 becomes "0.123457".
std::string toText(const Variant& value) {
    if (const auto* number = value.GetIf<int32_t>())
        return std::to_string(*number);
    if (const auto* flag = value.GetIf<bool>())
        return *flag ? "true" : "false";
    if (const auto* real = value.GetIf<double>())
        return QtText::toUtf8(QString::number(*real));
    return value.StringBytes();
}

// A number is true unless it is 0; text is true only when it reads "true" in any letter case, so
// "yes" gives false.
bool toFlag(const Variant& value) {
    if (const auto* flag = value.GetIf<bool>())
        return *flag;
    if (const auto* number = value.GetIf<int32_t>())
        return *number != 0;
    return QtText::fromUtf8(value.StringBytes())
               .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

Variant textOf(const QString& text) {
    return QtText::toUtf8(text);
}

} // namespace

QWidget* FindControl(QWidget* window, const std::string& name) {
    for (const QPointer<QWidget>& control : controlsOf(window)) {
        // The pointer is tested first because a control destroyed during an earlier yield has
        // become null in the list.
        if (control && sameName(control->objectName(), name))
            return control;
        Universals::Yield();
    }
    return nullptr;
}

Variant GetControlValue(QWidget* window, const std::string& name) {
    QWidget* control = FindControl(window, name);
    if (!control)
        return Nil{};
    // Asked before the Qt kinds, so that a control derived from, say, QLineEdit that also has
    // iGetSetValue answers with its own value and not its raw text.
    if (auto* own = dynamic_cast<iGetSetValue*>(control))
        return own->GetValue();
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return textOf(field->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return textOf(text->toPlainText());
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return textOf(text->toPlainText());
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked();
    // A list that is not editable with no row chosen gives an empty string, not nil; nil is left
    // for controls without a value and names not found.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->isEditable() ? textOf(combo->currentText()) : GetValue(combo);
    return Nil{};
}

void SetControlValue(QWidget* window, const std::string& name, const Variant& value) {
    QWidget* control = FindControl(window, name);
    if (!control)
        return;
    const QString text = QtText::fromUtf8(toText(value));
    // The control's own SetValue gets the value with its type intact; the text made above serves
    // the fields and the editable combo box.
    if (auto* own = dynamic_cast<iGetSetValue*>(control))
        own->SetValue(value);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(toFlag(value));
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
            combo->setCurrentText(text);
        else
            SetValue(combo, value, 0);
    }
}

void MapToDictionary(QWidget* window, ckwDictionary& dictionary) {
    for (const QPointer<QWidget>& control : controlsOf(window)) {
        if (control && control->isEnabled()) {
            const std::string name = QtText::toUtf8(control->objectName());
            // Only keys already present are filled, so the dictionary decides what is collected
            // and never grows here. A control of a kind without a value overwrites its key with
            // nil.
            if (dictionary.HasKey(name))
                dictionary.SetValue(name, GetControlValue(window, name));
        }
        Universals::Yield();
    }
}

void MapFromDictionary(QWidget* window, const ckwDictionary& dictionary) {
    for (const QPointer<QWidget>& control : controlsOf(window)) {
        if (control) {
            const std::string name = QtText::toUtf8(control->objectName());
            // The write goes by name, so a second control of the same name leads to the first
            // being written again and stays unchanged itself.
            if (dictionary.HasKey(name))
                SetControlValue(window, name, dictionary.Lookup(name));
        }
        Universals::Yield();
    }
}

void SetFocusByName(QWidget* window, const std::string& name) {
    if (QWidget* control = FindControl(window, name))
        control->setFocus();
}

Variant GetValue(QComboBox* popup) {
    return popup->currentIndex() < 0 ? Variant(std::string()) : textOf(popup->currentText());
}

void SetValue(QComboBox* popup, const Variant& value, int32_t defaultRow) {
    // Limits the default to -1 up to the last row: with three rows 7 becomes 2 and -5 becomes -1.
    // Without rows the last row is -1, so nothing is chosen.
    const int32_t row = std::max(std::min(defaultRow, int32_t(popup->count()) - 1), -1);
    const QString text = QtText::fromUtf8(toText(value));
    // Empty text goes straight to the default row, even if some row has an empty caption.
    if (popup->count() > 0 && !text.isEmpty()) {
        for (int32_t i = 0; i < popup->count(); ++i) {
            if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
                popup->setCurrentIndex(i);
                return;
            }
            Universals::Yield();
        }
    }
    popup->setCurrentIndex(row);
}

bool IsMinimized(QWidget* window) {
    return window->isMinimized();
}

QWidget* GetActualWindow(QWidget* window) {
    return window->window();
}

void GetWindowCoordinates(QWidget* control, int32_t& left, int32_t& top) {
    // mapTo adds up the offsets of the parents in between: a control at x 3 in a box at 5 in a box
    // at 10 gives 18.
    const QPoint at = control->mapTo(control->window(), QPoint(0, 0));
    left = at.x();
    top = at.y();
}

void GetGlobalCoordinates(QWidget* control, int32_t& left, int32_t& top) {
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    left = at.x();
    top = at.y();
}

} // namespace WindowExt
