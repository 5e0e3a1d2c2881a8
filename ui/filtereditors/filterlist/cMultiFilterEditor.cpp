/*
 * Builds the MultiFilter editor's window: a frame with Info, Filter and Help pages, the member
 * table and its buttons on the Filter page, and the help text. Only the layout is done here; what
 * the commands do to the list comes from the base class cFilterListEditor. Layout creates the
 * frame first, because the later steps place their controls on its pages.
 */
#include "ui/filtereditors/filterlist/cMultiFilterEditor.h"

#include "ui/base/PlaceControl.h"

#include <QLabel>

namespace {

// Adjacent literals are joined without a separator, so a piece that breaks inside a sentence ends
// with its own space. Each heading has a line to itself, and an empty line parts the sections.
QString helpText() {
    return QStringLiteral(
        "About This Help\n"
        "This page explains the MultiFilter filter type.\n\n"
        "Use\n"
        "A MultiFilter applies the filters of its list to the text one after another, in the "
        "order of the list, as one filter. Use it for jobs that take several steps, so that one "
        "command, hot key or menu item runs them all.\n\n"
        "Use Example\n"
        "To tidy text pasted from an e-mail, list \"Unquote Text\", \"Unwrap Paragraphs\" and "
        "\"Collapse Spaces\" in a MultiFilter and apply it once.\n\n"
        "How It Works\n"
        "The list holds two kinds of members. A Local member is a filter that exists only inside "
        "this MultiFilter: it is deleted with it and nothing else uses it. A Library member is "
        "the name of a filter of your Filter Library: the MultiFilter looks the filter up by "
        "name each time it runs, so changes to that library filter reach every MultiFilter that "
        "names it. Renaming or deleting the library filter breaks the reference; the Filter "
        "Library's \"Missing References\" category lists the MultiFilters with a broken one.\n\n"
        "How To Build It\n"
        "On the Filter page, New makes a Local member of a type you choose and opens its editor. "
        "Add chooses filters of your library as Library members. Edit, or a double click on a "
        "row, opens the selected member's editor; editing a Library member changes the library "
        "filter itself. Remove takes the selected members out of the list; Cancel undoes "
        "removals and every other change to the list. Duplicate copies the selected members. "
        "Move makes the selected members Library members (moving Local filters into your "
        "library) or Local members (copying library filters into the MultiFilter). Drag rows "
        "to change the order in which the members run.");
}

} // namespace

void cMultiFilterEditor::Layout() {
    BuildFrame(tr("MultiFilter Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::Document);
    // The page is asked for by the same untranslated name that BuildFrame was given; the two
    // strings must stay equal.
    QWidget* page = Page(QStringLiteral("Filter"));
    PlaceControl(new QLabel(tr("Filter List"), page), "StaticText5", OnPage(32, 60, 380, 20));
    // Table and buttons share the top edge 86, six pixels below the label, which ends at 60 + 20 =
    // 80.
    AddFilterTable(page, OnPage(32, 86, 380, 272));
    AddMemberButtons(page, 86);
    AddHelpText("FilterHelp", helpText(), true);
}
