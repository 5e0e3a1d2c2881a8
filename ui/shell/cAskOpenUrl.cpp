/*
 * Asks the user whether a URL may be opened and returns the answer as a bool. The constructor
 * creates the widgets once, and ShowModal() fills them, has fitToMessage() lay them out again for
 * the new text, runs the dialog and reads the answer from Response. The button handlers reach
 * ShowModal() only through that value, where 1 stands for Open. Vertical positions come from
 * fitToMessage(), so the constructor gives the field and buttons a top of 0.
 */
#include "ui/shell/cAskOpenUrl.h"

#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kWidth = 400;
constexpr int kMargin = 16;
constexpr int kMessageWidth = 364;
constexpr int kMessageMinHeight = 144;
constexpr int kFieldHeight = 22;
constexpr int kGap = 12;
constexpr int kButtonHeight = 20;
// Room kept free above and below the window on the screen.
constexpr int kScreenMargin = 80;

} // namespace

cAskOpenUrl::cAskOpenUrl(QWidget* parent)
    : ckwDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("Vorlane - Open URL Warning");
    Message = PlaceControl(new QTextEdit(this), "Message",
                           {kMargin, kMargin, kMessageWidth, kMessageMinHeight});
    Message->setReadOnly(true);
    Message->setAcceptRichText(false);
    Message->setFrameShape(QFrame::NoFrame);
    Message->viewport()->setAutoFillBackground(false);
    // With no focus on the message, Tab moves between the URL field and the two buttons only.
    Message->setFocusPolicy(Qt::NoFocus);
    Message->setLineWrapMode(QTextEdit::WidgetWidth);
    // A long URL has no spaces to break at, so lines may break inside a word; the horizontal
    // scroll bar is off and could not reveal the rest.
    Message->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ef_URL = PlaceControl(new QLineEdit(this), "ef_URL", {kMargin, 0, kMessageWidth, kFieldHeight});
    ef_URL->setReadOnly(true);
    // Open stands at the right, Cancel to its left.
    pb_OK = PlaceControl(new xPushButton("Open", this), "pb_OK", {304, 0, 80, kButtonHeight});
    pb_OK->setDefault(true);
    pb_Cancel =
        PlaceControl(new xPushButton("Cancel", this), "pb_Cancel", {208, 0, 80, kButtonHeight});
    // Cancel does not take over the default role when it gets the focus, so Open keeps it.
    pb_Cancel->setAutoDefault(false);
    connect(pb_OK, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(pb_Cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
    // This has to come last, as it uses all four widgets.
    fitToMessage();
}

void cAskOpenUrl::fitToMessage() {
    QTextDocument* document = Message->document();
    // The width must be set before the size is read, because the document's height depends on
    // where its lines wrap.
    document->setTextWidth(kMessageWidth);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - 2 * kScreenMargin : 600;
    const int wanted = int(document->size().height()) + 2;
    const int fixed = kMargin + kGap + kFieldHeight + kGap + kButtonHeight + kGap;
    // The fixed parts take 16+12+22+12+20+12 = 94. With 1080 available, room is 920 and the
    // message may grow to 826; beyond that it scrolls. The minimum of 144 wins even on a very low
    // screen, and gives a window 16+144+12+22+12+20+12 = 238 high.
    const int height = std::max(kMessageMinHeight, std::min(wanted, room - fixed));
    // A message that fits needs no scroll bar, which would narrow it and wrap it again.
    Message->setVerticalScrollBarPolicy(wanted <= height ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAsNeeded);
    Message->setGeometry(kMargin, kMargin, kMessageWidth, height);
    const int fieldTop = kMargin + height + kGap;
    ef_URL->move(kMargin, fieldTop);
    const int buttonTop = fieldTop + kFieldHeight + kGap;
    pb_OK->move(pb_OK->x(), buttonTop);
    pb_Cancel->move(pb_Cancel->x(), buttonTop);
    setFixedSize(kWidth, buttonTop + kButtonHeight + kGap);
}

bool cAskOpenUrl::ShowModal(const QString& message, const QString& url) {
    Message->setPlainText(DialogLayout::ShownLineBreaks(message));
    ef_URL->setText(url);
    // A URL wider than the field is shown from its start, so that the scheme and host are in view.
    ef_URL->setCursorPosition(0);
    fitToMessage();
    pb_OK->setFocus();
    ckwDialog::ShowModal();
    const bool open = Response == 1;
    close();
    return open;
}
