/*
 * Leads the user through three stacked pages and reports whether the program should quit. Next and
 * Previous go through GoNext() and GoPrev(), which decide by the Panel's current index what to
 * show, which buttons are enabled and what Next is called. Acceptance is held nowhere but in the
 * radio buttons. The dialog ends through Response: Next on the last page sets 1 and Quit sets 0,
 * and ShowModal() turns that into its result.
 */
#include "ui/shell/cIntroduction.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/shell/IntroductionText.h"
#include "ui/shell/WindowConventions.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 498;
// The values are indexes into Panel, so they must follow the order of the addWidget() calls in the
// constructor.
enum Page { kWelcome = 0, kAgreement = 1, kTips = 2 };

// The colours are fixed to black on white, so the text does not follow a dark system palette. The
// field belongs to the page, which deletes it.
QPlainTextEdit* pageText(QWidget* page, const char* name, const QRect& geometry,
                         const QString& text) {
    auto* field = PlaceControl(new QPlainTextEdit(page), name, geometry);
    field->setReadOnly(true);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    field->setPalette(colours);
    field->setPlainText(text);
    return field;
}

xPushButton* button(QWidget* window, const char* caption, const char* name, int left) {
    auto* made = PlaceControl(new xPushButton(caption, window), name, {left, 462, 80, 20});
    // A push button in a dialog is auto-default unless told otherwise, and would then be pressed
    // by Return when it has the focus.
    made->setAutoDefault(false);
    return made;
}

} // namespace

cIntroduction::cIntroduction(QWidget* parent)
    : ckwDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint) {
    setWindowTitle("Welcome to Vorlane!");
    setFixedSize(kWidth, kHeight);
    Separator1 = DialogLayout::Separator(this, "Separator1", {0, 444, kWidth, 4});
    pb_Next = button(this, "Next", "pb_Next", 588);
    pb_Previous = button(this, "Previous", "pb_Previous", 496);
    // The welcome page comes first and has nothing before it.
    pb_Previous->setEnabled(false);
    pb_Exit = button(this, "Quit", "pb_Exit", 16);
    Panel = PlaceControl(new QStackedWidget(this), "Panel", {0, 0, kWidth, 440});
    auto* welcome = new QWidget(Panel);
    auto* agreement = new QWidget(Panel);
    auto* tips = new QWidget(Panel);
    Panel->addWidget(welcome);
    Panel->addWidget(agreement);
    Panel->addWidget(tips);
    ef_Welcome = pageText(welcome, "ef_Welcome", {16, 16, 668, 408}, IntroductionText::Welcome());
    rb_Agree =
        PlaceControl(new QRadioButton("I Accept", agreement), "rb_Agree", {16, 384, 120, 20});
    rb_Disagree = PlaceControl(new QRadioButton("I Do Not Accept", agreement), "rb_Disagree",
                               {16, 408, 160, 20});
    // Both radio buttons share one parent, so Qt makes them exclusive: checking one clears the
    // other. Starting with the refusal makes acceptance a deliberate click.
    rb_Disagree->setChecked(true);
    ef_License = pageText(agreement, "ef_License", {16, 16, 668, 352}, IntroductionText::Licence());
    ef_Intro = pageText(tips, "ef_Intro", {16, 16, 668, 408}, IntroductionText::Tips());
    Panel->setCurrentIndex(kWelcome);
    connect(pb_Next, &QPushButton::clicked, this, [this] { pb_Next_Action(); });
    connect(pb_Previous, &QPushButton::clicked, this, [this] { pb_Previous_Action(); });
    connect(pb_Exit, &QPushButton::clicked, this, [this] { pb_Exit_Action(); });
}

// Moves one page on, or ends the dialog from the tips. Without acceptance the agreement page shows
// the decline message and stays as it is, so pressing Next again only shows the message again.
void cIntroduction::GoNext() {
    switch (Panel->currentIndex()) {
    case kWelcome:
        Panel->setCurrentIndex(kAgreement);
        pb_Previous->setEnabled(true);
        break;
    case kAgreement:
        if (!rb_Agree->isChecked()) {
            CommonDialogs::MsgDialog(QtText::toUtf8(IntroductionText::Decline()));
            return;
        }
        Panel->setCurrentIndex(kTips);
        relabelNext("Finished");
        break;
    case kTips:
        SetResponse(1);
        break;
    }
}

// Moves one page back. Leaving the agreement for the welcome page keeps the choice made there,
// while leaving the tips resets it.
void cIntroduction::GoPrev() {
    switch (Panel->currentIndex()) {
    case kWelcome:
        pb_Previous->setEnabled(false);
        break;
    case kAgreement:
        pb_Previous->setEnabled(false);
        Panel->setCurrentIndex(kWelcome);
        break;
    case kTips:
        // The agreement has to be accepted again before the tips can be reached again.
        rb_Disagree->setChecked(true);
        relabelNext("Next");
        Panel->setCurrentIndex(kAgreement);
        break;
    }
}

void cIntroduction::relabelNext(const char* caption) {
    // setText() replaces the whole caption together with any access letter in it, so the letters
    // are given out afterwards.
    pb_Next->setText(caption);
    WindowConventions::GiveAccessLetters(*this);
}

// The result is the reverse of finishing: true tells the caller to quit. A Response other than 1
// counts as quitting, so closing the window needs no case of its own.
bool cIntroduction::ShowModal() {
    Panel->setCurrentIndex(kWelcome);
    pb_Next->setFocus();
    ckwDialog::ShowModal();
    const bool finished = Response == 1;
    close();
    return !finished;
}

// Return and Enter are accepted here and go no further, so the base dialog cannot press a button
// for them. Other keys are passed on.
void cIntroduction::keyPressEvent(QKeyEvent* event) {
    // Escape goes on to the dialog, which answers it as Quit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    ckwDialog::keyPressEvent(event);
}
