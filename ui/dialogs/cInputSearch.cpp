/*
 * Builds and runs the modal prompt for a search text and its case option. ShowModal fills the
 * controls from the caller's values, waits until a button sets Response, and writes back only
 * after OK. The event filter keeps FocusField in step with the focus of ef_Find, and the Edit
 * commands reach the field through that pointer alone. The same filter turns a click on the Search
 * Text label into an edit by character codes.
 */
#include "ui/dialogs/cInputSearch.h"

#include "common/QtText.h"
#include "filters/model/CaseMask.h"
#include "ui/base/TabOrder.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QEvent>

using DialogLayout::place;

cInputSearch::cInputSearch(QWidget* parent) : ckwDialog(parent) {
    setFixedSize(420, 290);
    setWindowTitle("Vorlane");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* note = place(new cIconButton(this), "ib_Note", {16, 16, 32, 32});
    note->setFocusPolicy(Qt::NoFocus);
    st_Message = DialogLayout::PlainLabel(this, "st_Message", {64, 16, 340, 60}, true);
    // OK stands at the right, Cancel to its left.
    pb_OK = place(new xPushButton("OK", this), "pb_OK", {324, 252, 80, 20});
    pb_OK->setDefault(true);
    pb_Cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {228, 252, 80, 20});
    // An auto-default button becomes the dialog's default while it has the focus; with that off,
    // OK keeps the role.
    pb_Cancel->setAutoDefault(false);
    DialogLayout::Separator(this, "Separator1", {0, 232, 420, 4});
    ef_Find = new cSymbolEditField(this);
    ef_Find->SetMultiline(true);
    place(ef_Find, "ef_Find", {64, 116, 340, 70});
    // A tab is a character of the search text: Tab types it, Ctrl+Tab leaves the field.
    ef_Find->AcceptTabs = true;
    TabOrder::TypesTabs(*ef_Find);
    ef_Find->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StaticText1 = DialogLayout::PlainLabel(this, "StaticText1", {64, 90, 340, 20}, false);
    StaticText1->setText("Search Text");
    cb_CaseSensitive =
        place(new QCheckBox("Case Sensitive?", this), "cb_CaseSensitive", {64, 198, 340, 20});
    // Both widgets report to eventFilter: the field for its focus changes, the label because a
    // QLabel has no clicked signal to connect to.
    ef_Find->installEventFilter(this);
    StaticText1->installEventFilter(this);
    connect(pb_OK, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(pb_Cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
}

// Focus events are only noted and then go on to the base class, so the field still handles them
// itself; the label's press and release are consumed.
bool cInputSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ef_Find && event->type() == QEvent::FocusIn)
        ef_Find_GotFocus(ef_Find);
    else if (watched == ef_Find && event->type() == QEvent::FocusOut)
        ef_Find_LostFocus();
    else if (watched == StaticText1 && event->type() == QEvent::MouseButtonPress)
        return true; // the press is taken, so that the release follows
    else if (watched == StaticText1 && event->type() == QEvent::MouseButtonRelease) {
        StaticText1_MouseUp();
        return true;
    }
    return ckwDialog::eventFilter(watched, event);
}

void cInputSearch::StaticText1_MouseUp() {
    ef_Find->SetText(StringCodeEditing::EditStringCode(ef_Find->GetText()));
}

// The result tells whether a field was there, not whether the operation changed anything: Copy
// with nothing selected still answers true.
template <class Operation> bool cInputSearch::onFocusField(Operation operation) {
    if (!FocusField)
        return false;
    operation(*FocusField);
    return true;
}

bool cInputSearch::_EditCut_Action() {
    return onFocusField([](cSymbolEditField& field) { field.Cut(); });
}

bool cInputSearch::_EditCopy_Action() {
    return onFocusField([](cSymbolEditField& field) { field.Copy(); });
}

bool cInputSearch::_EditPaste_Action() {
    return onFocusField([](cSymbolEditField& field) { field.Paste(); });
}

bool cInputSearch::_EditClear_Action() {
    return onFocusField([](cSymbolEditField& field) { field.Clear(); });
}

bool cInputSearch::_EditSelectAll_Action() {
    return onFocusField([](cSymbolEditField& field) { field.SelectAll(); });
}

bool cInputSearch::_mEditCodes_Action() {
    return onFocusField([](cSymbolEditField& field) { field.EditCodes(); });
}

bool cInputSearch::ShowModal(const QString& message, QString& text, bool& caseSensitive) {
    st_Message->setText(DialogLayout::ShownLineBreaks(message));
    ef_Find->SetText(text);
    cb_CaseSensitive->setChecked(caseSensitive);
    ef_Find->setFocus();
    ckwDialog::ShowModal();
    // Only 1, the value pb_OK_Action sets, counts as OK; any other response leaves both references
    // untouched.
    const bool accepted = Response == 1;
    if (accepted) {
        // Must come before text is set, because that line tests the reference and needs the box's
        // new state, not the value passed in. With the box cleared, "Foo Bar" comes back as "foo
        // bar".
        caseSensitive = cb_CaseSensitive->isChecked();
        const QString typed = ef_Find->GetText();
        text = caseSensitive ? typed
                             : QtText::fromUtf8(Globals::LowercaseFindText(QtText::toUtf8(typed)));
    }
    close();
    return accepted;
}
