/*
 * Shows a long text with a single button and returns nothing. The box stands directly on QDialog,
 * so OK ends exec through done and no Response is involved.
 */
#include "ui/dialogs/cScrollMsgBox.h"

#include "platform/threads/Threads.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"

#include <QPlainTextEdit>

using DialogLayout::place;

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int kButtonBottomMargin = 18; // from the button's bottom to the window's

} // namespace

cScrollMsgBox::cScrollMsgBox(QWidget* parent) : QDialog(parent) {
    setFixedSize(kWidth, kHeight);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    pb_OK = place(new xPushButton("OK", this), "pb_OK", {310, 462, 80, 20});
    pb_OK->setDefault(true);
    ef_Message = place(new QPlainTextEdit(this), "ef_Message", {16, 16, 668, 428});
    ef_Message->setReadOnly(true);
    ef_Message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing can be typed here, so Tab is left to move the focus on to OK.
    ef_Message->setTabChangesFocus(true);
    connect(pb_OK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void cScrollMsgBox::ShowModal(const QString& message, const QString& title) {
    ef_Message->setPlainText(DialogLayout::ShownLineBreaks(message));
    setWindowTitle(title);
    Threads::RunOnMainFiber([this] { exec(); });
}

// Qt holds back a hidden widget's resize event until it is shown, and by then the constructor has
// set both pointers. At 700 by 500 the field becomes 668 by 428 and the button lands at 310, 462,
// the same places the constructor gives them.
void cScrollMsgBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The field follows all four edges, the button the bottom edge, centred.
    ef_Message->setGeometry(16, 16, width() - 32, height() - 72);
    pb_OK->move(int((width() - pb_OK->width()) / 2.0),
                height() - kButtonBottomMargin - pb_OK->height());
}
