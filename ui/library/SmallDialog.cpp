/*
 * Places the parts of a small dialog by distances from its edges. Head has to come first, because
 * it fixes the width and height from which the other functions compute. ButtonRule then returns
 * the value to pass to Content as its bottom.
 */
#include "ui/library/SmallDialog.h"

#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/dialogs/DialogLayout.h"

#include <QDialog>

namespace SmallDialog {

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
constexpr int kButtonGap = 16;
// From the bottom edge: the button row and the rule above it.
constexpr int kButtonRowFromBottom = 38;
constexpr int kRuleFromBottom = 58;

} // namespace

QLabel* Head(QDialog& dialog, const QString& title, int width, int height, int messageHeight) {
    dialog.setFixedSize(width, height);
    dialog.setWindowTitle(title);
    // CustomizeWindowHint drops the default title bar controls, so the title has to be asked for
    // again and no close box appears.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PlaceControl(new cIconButton(&dialog), "ib_Note", {kMargin, kMargin, 32, 32});
    return DialogLayout::PlainLabel(&dialog, "st_Message",
                                    {64, kMargin, width - 64 - kMargin, messageHeight}, true);
}

QRect Content(const QDialog& dialog, int top, int bottom) {
    return {kMargin, top, dialog.width() - 2 * kMargin, bottom - top};
}

int ButtonRule(QDialog& dialog) {
    const int top = dialog.height() - kRuleFromBottom;
    DialogLayout::Separator(&dialog, "Separator1", {0, top, dialog.width(), 4});
    // Keeps 8 free above the rule: at a height of 174 the rule is at 116 and the content ends at
    // 108.
    return top - 8;
}

xPushButton* Button(QDialog& dialog, const char* name, const char* caption, int slot) {
    // In a dialog 380 wide, slot 0 starts at 284 and slot 1 at 188; any negative slot starts at
    // 16.
    const int left =
        slot < 0 ? kMargin
                 : dialog.width() - kMargin - kButtonWidth - slot * (kButtonWidth + kButtonGap);
    auto* button =
        PlaceControl(new xPushButton(QString::fromLatin1(caption), &dialog), name,
                     {left, dialog.height() - kButtonRowFromBottom, kButtonWidth, kButtonHeight});
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
    // focused one.
    button->setAutoDefault(false);
    return button;
}

} // namespace SmallDialog
