/*
 * Builds the hard-wrap dialog and turns its fields into one breaking filter, or into a chain that
 * first replaces the existing line breaks. The buttons set the response, VerifyInput refuses a
 * width that cannot be read, and ShowModal asks wrappingFilter for the result only when the
 * response is 1. The filters are made new for each call and belong to the caller.
 */
#include "ui/dialogs/cHardWrap.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/fields/cVLEditField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace {

constexpr const char* kNoNumber = "You must enter a number for the line width.";
constexpr const char* kFilterName = "Hard wrap text...";
constexpr const char* kCategory = "Misc";
// Every line break is replaced, whatever the document's own is; CR LF first, so that it becomes
// one blank and not two.
constexpr const char* kLineBreaks[] = {"\r\n", "\r", "\n"};

// The chain and its members all get the same category and name, so they differ in type and
// settings alone.
template <class Filter> std::shared_ptr<Filter> newStep() {
    auto filter = std::make_shared<Filter>();
    filter->SetCategory(kCategory);
    filter->SetName(kFilterName);
    return filter;
}

QRadioButton* radio(QWidget* parent, const char* name, const char* caption, const QRect& place) {
    return PlaceControl(new QRadioButton(QString::fromLatin1(caption), parent), name, place);
}

} // namespace

cHardWrap::cHardWrap(QWidget* parent) : ckwDialog(parent) {
    setWindowTitle(QStringLiteral("Hard Wrap Options"));
    setFixedSize(432, 360);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    DialogLayout::PlainLabel(this, "StaticText1", {16, 16, 400, 20}, false)
        ->setText(QStringLiteral("Line Width"));
    // Unless told otherwise, Qt moves Tab through controls in the order of their creation, so
    // creating them from top to bottom also sets the user's path through the dialog.
    ef_LineWidth = PlaceControl(new cVLEditField(this), "ef_LineWidth", {16, 42, 400, 22});
    DialogLayout::PlainLabel(this, "StaticText2", {16, 72, 400, 48}, true)
        ->setText(QStringLiteral(
            "Note that lines are broken by the entered line width plus a line break. If you enter "
            "70, the maximum line width including line break characters can be 71 (Mac OS and "
            "Linux) or 72 (Windows)."));
    cb_WordBreak = PlaceControl(new QCheckBox(QStringLiteral("Try to break between words?"), this),
                                "cb_WordBreak", {16, 136, 400, 20});
    DialogLayout::PlainLabel(this, "StaticText3", {16, 172, 180, 20}, false)
        ->setText(QStringLiteral("Before wrapping the text:"));
    rb_LeaveExisting =
        radio(this, "rb_LeaveExisting", "Leave existing line breaks.", {16, 200, 400, 20});
    rb_ConvertExisting =
        radio(this, "rb_ConvertExisting", "Convert line breaks to spaces.", {16, 228, 400, 20});
    rb_StripExisting =
        radio(this, "rb_StripExisting", "Strip all line breaks.", {16, 256, 400, 20});
    // One choice is checked from the start, and the exclusive group below keeps it that way;
    // wrappingFilter depends on this when it takes "neither leave nor convert" to mean strip.
    rb_LeaveExisting->setChecked(true);
    auto* existing = new QButtonGroup(this);
    for (QRadioButton* button : {rb_LeaveExisting, rb_ConvertExisting, rb_StripExisting})
        existing->addButton(button);
    pb_OK = PlaceControl(new xPushButton(QStringLiteral("Wrap"), this), "pb_OK", {16, 320, 80, 24});
    pb_OK->setDefault(true);
    pb_Cancel = PlaceControl(new xPushButton(QStringLiteral("Cancel"), this), "pb_Cancel",
                             {108, 320, 80, 24});
    // An auto-default button becomes the default while it has the focus. With that turned off,
    // Wrap remains the default even when Cancel is focused.
    pb_Cancel->setAutoDefault(false);
    DialogLayout::Separator(this, "Separator1", {0, 300, 432, 4});
    connect(pb_OK, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(pb_Cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
}

// Reads the width in the same way as wrappingFilter, so a width accepted here can be read again
// there. An empty field, 70.5 or 2147483648 gives no number and is refused with the message.
bool cHardWrap::VerifyInput() {
    if (Universals::ReadWholeNumber(QtText::toUtf8(ef_LineWidth->text())))
        return true;
    CommonDialogs::MsgDialog(kNoNumber);
    return false;
}

std::shared_ptr<cQNFilter> cHardWrap::ShowModal(const std::string& lineBreak) {
    ef_LineWidth->setFocus();
    ckwDialog::ShowModal();
    std::shared_ptr<cQNFilter> wrapping = Response == 1 ? wrappingFilter(lineBreak) : nullptr;
    close();
    return wrapping;
}

std::shared_ptr<cQNFilter> cHardWrap::wrappingFilter(const std::string& lineBreak) const {
    const auto width = Universals::ReadWholeNumber(QtText::toUtf8(ef_LineWidth->text()));
    // The caller sees an unreadable width as it sees a Cancel: no filter.
    if (!width)
        return nullptr;
    auto breaking = newStep<cQNFBreakText>();
    breaking->SetBreakLength(*width);
    breaking->SetWordBreak(cb_WordBreak->isChecked());
    breaking->SetBreakString(lineBreak);
    // With nothing to replace, the breaking filter is returned by itself and not as a chain of
    // one.
    if (rb_LeaveExisting->isChecked())
        return breaking;
    const std::string replacement = rb_ConvertExisting->isChecked() ? " " : "";
    VariantList steps;
    // With Convert, "a\r\nb\rc" becomes "a b\rc" after the first step and "a b c" after the
    // second; with Strip it ends as "abc".
    for (const char* existing : kLineBreaks) {
        auto replacing = newStep<cQNFReplaceText>();
        replacing->SetFindString(existing);
        replacing->SetReplaceString(replacement);
        steps.push_back(Variant(std::shared_ptr<cQNFilter>(std::move(replacing))));
    }
    // Breaking has to be the last step: placed earlier, it would insert line breaks that the
    // replacements then take out again.
    steps.push_back(Variant(std::shared_ptr<cQNFilter>(std::move(breaking))));
    auto chain = newStep<cQNFMultiFilter>();
    chain->SetFilters(steps);
    return chain;
}
