/*
 * Builds the window for Break Text filters and carries the break length, the break string and the
 * word option between the filter and the controls. Layout creates the controls and keeps pointers
 * to them, so it has to run before either mapping method. On a Save, VerifySave must accept the
 * length before MapToFilter runs, because MapToFilter reads the number again without checking it.
 */
#include "ui/filtereditors/cBreakTextEditor.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "filters/text/cQNFBreakText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/TabOrder.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/filtereditors/HelpPages.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// A raw string keeps its line breaks, so each paragraph has to stay on one source line. A break
// added here would show up in the help.
const char* const kHelp = R"(Use
A Break Text filter inserts a string into the text at regular intervals. Its most common use is hard wrapping: inserting a carriage return every so many characters.

Use Example
Hard wrap a text at 72 characters a line; insert a control character every 80 characters.

How It Works
The filter inserts the Break String every Break Length characters.

How To Build It
Enter the string to insert in the Break String field and the interval in the Break Length field. With "Try to break between words." checked, the filter breaks between words where it can and breaks inside a word only to stay within the Break Length, so lines usually come out shorter. The lines the filter makes are as long as the Break Length plus the inserted string: 100 with a carriage return gives lines of 101 characters, and 99 gives lines of 100.

About The Text Fields
The text fields of this filter show and edit every character, control characters included; a control character shows as its code between dashes, such as -U13- for a carriage return. Click the label above a field to open the String Code Editor, which lists the field's characters with their codes: type characters directly or enter them by their Unicode values.
)";

} // namespace

void cBreakTextEditor::Layout() {
    BuildFrame(tr("Break Text Editor"), "tp_FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    // Page finds the page by the name given to BuildFrame above, so the two spellings have to
    // agree.
    QWidget* page = Page(QStringLiteral("Filter"));
    PlaceControl(new QLabel(tr("Break Length"), page), "StaticText5", OnPage(32, 60, 122, 20));
    // VerifySave finds this field again by its object name, so a new name has to be changed there
    // as well.
    ef_BreakLength =
        PlaceControl(new cVLEditField(page), "ef_BreakLength", OnPage(32, 86, 122, 22));
    cb_BetweenWords = PlaceControl(new QCheckBox(tr("Try to break between words."), page),
                                   "cb_BetweenWords", OnPage(170, 87, 362, 20));
    ef_BreakString =
        AddSymbolField(page, "st_BreakString", tr("Break String"), OnPage(32, 124, 500, 20),
                       "ef_BreakString", OnPage(32, 150, 500, 88), true);
    // Tab and Return are characters of the break string.
    ef_BreakString->AcceptTabs = true;
    TabOrder::TypesTabs(*ef_BreakString);
    AddHelpText("ef_FilterHelp",
                HelpPages::Compose("the Break Text filter", HelpPages::Guide::Manual, kHelp), true);
}

cQNFBreakText& cBreakTextEditor::EditedFilter() const {
    // A cast to a reference throws std::bad_cast if the window holds another kind of filter, so a
    // wrong pairing fails here and not later on a bad object.
    return dynamic_cast<cQNFBreakText&>(*Filter);
}

void cBreakTextEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFBreakText& filter = EditedFilter();
    // The number is written in its plain form, so a length typed as " 72 " or "007" comes back as
    // 72 or 7 when the filter is reopened.
    ef_BreakLength->setText(QtText::fromUtf8(Universals::ToStr(filter.GetBreakLength())));
    ef_BreakString->SetText(QtText::fromUtf8(filter.GetBreakString()));
    cb_BetweenWords->setChecked(filter.GetWordBreak());
}

void cBreakTextEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFBreakText& filter = EditedFilter();
    // VerifySave has read the number.
    filter.SetBreakLength(*Universals::ReadWholeNumber(QtText::toUtf8(ef_BreakLength->text())));
    // GetText gives the real characters, while the field displays codes: a line feed shown as
    // -U10- is stored as the single character.
    filter.SetBreakString(QtText::toUtf8(ef_BreakString->GetText()));
    filter.SetWordBreak(cb_BetweenWords->isChecked());
}

// The base class checks first and a refusal ends the check, so one Save never shows two messages.
// Then the length must read as a whole number that fits 32 bits: -5 and 0 pass, while an empty
// field, 1.5 and 2147483648 are refused.
bool cBreakTextEditor::VerifySave() {
    if (!cFilterEditor::VerifySave())
        return false;
    if (Universals::ReadWholeNumber(QtText::toUtf8(ef_BreakLength->text())))
        return true;
    CommonDialogs::MsgDialog(kBreakLengthMessage);
    // The user may have pressed Save from the Info or Help page, so the field's page has to be
    // brought forward before the field can take the focus.
    RevealAndFocus("ef_BreakLength");
    return false;
}
