/*
 * Asks for a start and a finish and checks them by one rule, held in readFields. That method is
 * used twice: VerifyInput takes only its verdict and shows the rule on failure, and ShowModal
 * calls it again after OK to obtain the numbers.
 */
#include "ui/dialogs/cSelectRange.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/dialogs/DialogLayout.h"

#include <QLineEdit>

using DialogLayout::place;

namespace {

// The test holds its own copy of this text, so a change of wording has to be made in both.
constexpr const char* kRule = "Start and Finish must both be Integers greater than or equal to 0, "
                              "and Start must be less than or equal to Finish.";

} // namespace

cSelectRange::cSelectRange(QWidget* parent) : ckwDialog(parent) {
    setFixedSize(374, 276);
    setWindowTitle("Vorlane");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* note = place(new cIconButton(this), "ib_Note", {16, 16, 32, 32});
    note->setFocusPolicy(Qt::NoFocus);
    st_Message = DialogLayout::PlainLabel(this, "st_Message", {64, 16, 294, 48}, true);
    DialogLayout::PlainLabel(this, "StaticText2", {64, 80, 290, 20}, false)->setText("Start");
    ef_Start = place(new QLineEdit(this), "ef_Start", {64, 106, 294, 22});
    ef_Finish = place(new QLineEdit(this), "ef_Finish", {64, 170, 294, 22});
    DialogLayout::PlainLabel(this, "StaticText3", {64, 144, 40, 20}, false)->setText("Finish");
    // OK stands at the right, Cancel to its left.
    pb_OK = place(new xPushButton("OK", this), "pb_OK", {278, 238, 80, 20});
    pb_OK->setDefault(true);
    pb_Cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {186, 238, 80, 20});
    pb_Cancel->setAutoDefault(false);
    DialogLayout::Separator(this, "Separator1", {0, 216, 374, 4});
    connect(pb_OK, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(pb_Cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
}

// Neither output is written until both fields have passed, which lets ShowModal hand in the
// caller's own references. 7 and 7 pass, 5 and 3 fail.
bool cSelectRange::readFields(int32_t& start, int32_t& finish) const {
    const auto first = Universals::ReadWholeNumber(QtText::toUtf8(ef_Start->text()));
    const auto last = Universals::ReadWholeNumber(QtText::toUtf8(ef_Finish->text()));
    // The two tests for a missing number come first because the later ones dereference the
    // results.
    if (!first || !last || *first < 0 || *last < 0 || *last < *first)
        return false;
    start = *first;
    finish = *last;
    return true;
}

bool cSelectRange::VerifyInput() {
    // Scratch values: the check must not touch the caller's numbers.
    int32_t start = 0;
    int32_t finish = 0;
    if (readFields(start, finish))
        return true;
    CommonDialogs::MsgDialog(kRule);
    return false;
}

bool cSelectRange::ShowModal(const QString& message, int32_t& start, int32_t& finish) {
    st_Message->setText(DialogLayout::ShownLineBreaks(message));
    ef_Start->setText(QtText::fromUtf8(Universals::ToStr(start)));
    ef_Finish->setText(QtText::fromUtf8(Universals::ToStr(finish)));
    ef_Start->setFocus();
    // With the old start selected, the first key typed replaces it.
    ef_Start->selectAll();
    ckwDialog::ShowModal();
    // Response is tested first, so after Cancel the fields are not read, even when they hold a
    // valid range such as 1 and 2.
    const bool accepted = Response == 1 && readFields(start, finish);
    close();
    return accepted;
}
