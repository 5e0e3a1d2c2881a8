/*
 * Builds a fixed-size white box with its controls at set positions, fills in the version text just
 * before it is shown, and runs it modally. The buttons' clicks lead to the action methods, which
 * close the box and so end the run; Web and E-mail then go on to the desktop.
 */
#include "ui/shell/cAboutBox.h"

#include "common/QtText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIsCanvas.h"
#include "ui/desktop/KWUniversals.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/shell/AboutBoxText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// The control positions are reckoned from this width: the text starts at 16 and is 521 wide, which
// leaves 553 - 537 = 16 at the right. A new width means moving the controls too.
constexpr int kWidth = 553;
constexpr int kHeight = 488;

} // namespace

// CustomizeWindowHint turns off the default title bar hints, so the ones wanted are listed one by
// one.
cAboutBox::cAboutBox(const Universals::AppVersion& version, QWidget* parent)
    : ckwDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      version_(version) {
    setWindowTitle("About Vorlane...");
    setFixedSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // Its labels stay dark on its white ground whatever the desktop's colours.
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    iMessage = PlaceControl(new QPlainTextEdit(this), "iMessage", {16, 172, 521, 200});
    iMessage->setReadOnly(true);
    iMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    iMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    iMessage->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text takes the focus by a click but is left out of the Tab round.
    iMessage->setFocusPolicy(Qt::ClickFocus);
    // E-mail, Web, OK from left to right: OK stands at the right.
    iOK = PlaceControl(new xPushButton("OK", this), "iOK", {328, 394, 80, 20});
    iOK->setDefault(true);
    iWeb = PlaceControl(new xPushButton("Web", this), "iWeb", {236, 394, 80, 20});
    // With auto-default on, Web would become the default button when focused and take Return from
    // OK.
    iWeb->setAutoDefault(false);
    iEmail = PlaceControl(new xPushButton("E-mail", this), "iEmail", {144, 394, 80, 20});
    iEmail->setAutoDefault(false);
    cv_Logo2 = PlaceControl(new cIsCanvas(this), "cv_Logo2", {48, 8, 457, 148});
    // The canvas draws its picture unscaled: the shipped logo is drawn to this size.
    cv_KelmornWorksLogo =
        PlaceControl(new cIsCanvas(this), "cv_KelmornWorksLogo", {184, 434, 185, 40});
    connect(iOK, &QPushButton::clicked, this, [this] { iOK_Action(); });
    connect(iWeb, &QPushButton::clicked, this, [this] { iWeb_Action(); });
    connect(iEmail, &QPushButton::clicked, this, [this] { iEmail_Action(); });
}

void cAboutBox::Event_Open() {
    QString text = AboutBoxText::Template();
    text.replace(QLatin1String("^version"),
                 QtText::fromUtf8(Universals::VersionString(version_, true)));
    // The version goes in first, then the line breaks of the whole text are converted for display.
    iMessage->setPlainText(DialogLayout::ShownLineBreaks(text));
}

void cAboutBox::placeOnFrontScreen() {
    const QWidget* front = QApplication::activeWindow();
    const QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
    // The two centres are laid on each other: on an available area of 1920 x 1040 at the origin
    // they are (959, 519) and (276, 243), so the box moves to (683, 276).
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

void cAboutBox::ShowModal() {
    // Text, place and focus come before the modal run, which returns only when the box is done.
    Event_Open();
    placeOnFrontScreen();
    iOK->setFocus();
    ckwDialog::ShowModal();
    close();
}

void cAboutBox::iOK_Action() {
    close();
}

void cAboutBox::iWeb_Action() {
    // The modal run has not returned yet at this point; close() hides the box before the desktop
    // is called.
    close();
    KWUniversals::GoKWWeb();
}

void cAboutBox::iEmail_Action() {
    close();
    KWUniversals::GoKWEmail();
}
