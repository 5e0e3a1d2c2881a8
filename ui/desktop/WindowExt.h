// A window's controls addressed by name and mapped to and from named values: the preferences
// window and the filter editors read and write their controls this way, so control names are
// part of the preferences. Controls are taken in the window's control order (its widgets depth
// first, each in creation order); a name finds the first control that bears it, whatever the
// letter case.
#pragma once

#include "filters/model/Variant.h"

#include <cstdint>

class QComboBox;
class QWidget;
class ckwDictionary;

namespace WindowExt {

QWidget* FindControl(QWidget* window, const std::string& name);

// The control's value by its kind: a control of its own (iGetSetValue) answers for itself; a line
// or text field gives its text, a check box its state, a combo box its text, a pop-up menu the
// text of its chosen row; any other control, or none of that name, gives nil.
Variant GetControlValue(QWidget* window, const std::string& name);
// Writes the value into the control of that name by its kind; a pop-up menu chooses the row of
// that text, else row 0.
void SetControlValue(QWidget* window, const std::string& name, const Variant& value);

// Sets each key of the dictionary that names an enabled control to that control's value.
void MapToDictionary(QWidget* window, ckwDictionary& dictionary);
// Sets each control whose name is a key of the dictionary, enabled or not, in control order.
void MapFromDictionary(QWidget* window, const ckwDictionary& dictionary);

void SetFocusByName(QWidget* window, const std::string& name);

// The text of the chosen row; empty when none is chosen.
Variant GetValue(QComboBox* popup);
// Chooses the first row of the value's text, else defaultRow kept within the rows (-1 chooses
// none).
void SetValue(QComboBox* popup, const Variant& value, int32_t defaultRow);

bool IsMinimized(QWidget* window);
// The top-level window that holds the widget.
QWidget* GetActualWindow(QWidget* window);
// The control's position in its top-level window's content, and on the screen.
void GetWindowCoordinates(QWidget* control, int32_t& left, int32_t& top);
void GetGlobalCoordinates(QWidget* control, int32_t& left, int32_t& top);

} // namespace WindowExt
