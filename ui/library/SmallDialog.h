// The one shape of the library's small dialogs: the note icon at the top left with the message
// beside it, the content below, a rule above the button row and the buttons at the bottom right,
// the default button rightmost and Cancel to its left. A dialog of a fixed size is built in it;
// its buttons answer no key unless made the default.
#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class xPushButton;

namespace SmallDialog {

// Fixes the dialog's size and title as a movable modal window without a close box, and puts the
// icon and the plain-text message of that height in place.
QLabel* Head(QDialog& dialog, const QString& title, int width, int height, int messageHeight);
// The place of the content below the message, down to the given bottom.
QRect Content(const QDialog& dialog, int top, int bottom);
// The rule above the button row; its top is the bottom of the content.
int ButtonRule(QDialog& dialog);
// A button in the button row, slot 0 the rightmost, 1 to its left ...; a button to the far left
// takes slot -1.
xPushButton* Button(QDialog& dialog, const char* name, const char* caption, int slot);

} // namespace SmallDialog
