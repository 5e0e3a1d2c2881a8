/*
 * Adds the Extract Data settings to the member list editor. Layout builds the pages, takes the
 * table and its buttons from the base class and ties the buttons' state to the table's selection.
 * MapToEditor and MapToFilter carry the values between filter and controls, each letting the base
 * class handle its share first. Both rely on the controls that Layout creates, so Layout must have
 * run before them.
 */
#include "ui/filtereditors/filterlist/cExtractDataEditor.h"

#include "common/QtText.h"
#include "filters/composite/cQNFExtractData.h"
#include "ui/base/PlaceControl.h"
#include "ui/controls/cSymbolEditField.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

namespace {

// The text mentions tabs, buttons and labels by the captions used in the editor, so a caption
// changed there must be changed here too. It is a plain literal and does not go through tr().
QString helpText() {
    return QStringLiteral(
        "About This Help\n"
        "This page explains the Extract Data filter type.\n\n"
        "Use\n"
        "An Extract Data filter keeps only the text that its member filters find and deletes "
        "the rest: the web addresses of an HTML page, the phone numbers of a letter, the lines "
        "that hold a word.\n\n"
        "Use Example\n"
        "Add a filter that finds e-mail addresses, put a line break into Insert After, and "
        "apply the Extract Data filter to a message: what is left is its addresses, one a "
        "line.\n\n"
        "How It Works\n"
        "Only the finding part of each member is used: of Replace Text, Replace Pattern, "
        "Pattern Insert, Word Table and MultiFilter members, what they find, not what they "
        "would put in its place. Members that cannot search are left out. An Extract Data "
        "filter inside another acts like a MultiFilter and adds no texts of its own. Insert "
        "Before and Insert After put markers, typically a line break or a tab, around each "
        "match. With \"Extract sequentially.\" off, the matches of all members are merged "
        "before the rest is deleted; with it on, each member works on what the one before it "
        "kept.\n\n"
        "How To Build It\n"
        "On the Filter page, New makes a Local member of a type you choose; Add chooses filters "
        "of your library. Edit, or a double click on a row, opens the selected member's editor; "
        "Remove, Duplicate and Move work on the selected members, and dragging rows changes "
        "their order. Click the Insert Before or Insert After label to enter characters such as "
        "a line break or a tab by their codes.");
}

} // namespace

void cExtractDataEditor::Layout() {
    BuildFrame(tr("Extract Data Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    // The page is fetched by its title, which must be one of those given to BuildFrame.
    QWidget* page = Page(QStringLiteral("Filter"));
    PlaceControl(new QLabel(tr("Filter List"), page), "StaticText5", OnPage(32, 60, 180, 20));
    cb_ExtractSequentially = PlaceControl(new QCheckBox(tr("Extract sequentially."), page),
                                          "cb_ExtractSequentially", OnPage(232, 60, 180, 20));
    // Has to precede the connection and EnableUi below: it sets FilterListBox and gives the table
    // its model, and with that the selection model both of them use.
    QTableView* list = AddFilterTable(page, OnPage(32, 86, 380, 156));
    AddMemberButtons(page, 86);
    ef_InsertBefore =
        AddSymbolField(page, "StaticText6", tr("Insert Before"), OnPage(32, 250, 380, 20),
                       "ef_InsertBefore", OnPage(32, 272, 380, 22), false);
    ef_InsertAfter =
        AddSymbolField(page, "StaticText7", tr("Insert After"), OnPage(32, 304, 380, 20),
                       "ef_InsertAfter", OnPage(32, 326, 380, 22), false);
    AddHelpText("FilterHelp", helpText(), true);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &cExtractDataEditor::EnableUi);
    // The signal comes only when the selection changes, so this first call is what disables the
    // four buttons while nothing is selected yet.
    EnableUi();
}

// Finds the buttons by the object names AddMemberButtons gives them. The result of findChild is
// used unchecked, so a name changed there must be changed here as well. New and Add are not in the
// list because they work without a selection.
void cExtractDataEditor::EnableUi() {
    const bool selected = FilterListBox->selectionModel()->hasSelection();
    for (const char* name : {"pb_Edit", "pb_Remove", "pb_Duplicate", "pb_Move"})
        findChild<QWidget*>(QLatin1String(name))->setEnabled(selected);
}

// The cast is to a reference, so a filter of another type raises std::bad_cast instead of giving
// null.
cQNFExtractData& cExtractDataEditor::EditedFilter() const {
    return dynamic_cast<cQNFExtractData&>(*Filter);
}

void cExtractDataEditor::MapToEditor() {
    cFilterListEditor::MapToEditor();
    const cQNFExtractData& filter = EditedFilter();
    cb_ExtractSequentially->setChecked(filter.GetIsSequential());
    // SetText takes the raw characters and the field itself shows control characters as codes.
    ef_InsertBefore->SetText(QtText::fromUtf8(filter.GetBeforeText()));
    ef_InsertAfter->SetText(QtText::fromUtf8(filter.GetAfterText()));
}

void cExtractDataEditor::MapToFilter() {
    cFilterListEditor::MapToFilter();
    cQNFExtractData& filter = EditedFilter();
    filter.SetIsSequential(cb_ExtractSequentially->isChecked());
    // GetText, not Text, is read here: a carriage return and a hyphen reach the filter as those
    // two characters, not as the displayed "-U13--".
    filter.SetBeforeText(QtText::toUtf8(ef_InsertBefore->GetText()));
    filter.SetAfterText(QtText::toUtf8(ef_InsertAfter->GetText()));
}
