/*
 * Drives the category popup, the filter list and the category combo box over a test library and
 * compares what they show as text. A Fixture fills the library first and then opens two Holder
 * windows over it; each table entry acts on the Fixture and observes a string such as "a|c / c
 * changes 1". A second test records the categories that the popup reports when rows are chosen in
 * code.
 */
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cCategoryComboBox.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/ListBoxExt.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window holding the three controls as the library windows do: the popup's category goes
// to the list, and the list's reported selection changes are counted.
struct Holder : QWidget {
    Holder() {
        list.SetMultipleSelection(true);
        popup.Event_Open();
        list.Event_Open();
        combo.Event_Open();
        // Connected after the controls are opened, so a category the popup reports while opening
        // does not reach the list, and the list's opening reports are not counted.
        connect(&popup, &cCategoryPopupMenu::categoryChanged, &list, &cFilterListBox::SetCategory);
        connect(&list, &cFilterListBox::selectionChange, this, [this] { ++changes; });
    }
    cCategoryPopupMenu popup{this};
    cFilterListBox list{this};
    cCategoryComboBox combo{this};
    int changes = 0;
};

// Joins with "|", as in "a|b"; no bar is put in while the result is still empty, so empty texts at
// the front leave no trace.
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : "|") + text;
    return out;
}

// The listed names, then the selected ones: "a|c / c" is a list of a and c with c selected.
std::string rows(const cFilterListBox& list) {
    std::vector<std::string> texts;
    for (const QString& text : ListBoxExt::GetItemsByColumn(list, 0))
        texts.push_back(text.toStdString());
    return joined(texts) + " / " + joined(list.GetSelected());
}

// Separators show as "---" and the current row follows the "@"; "@-1" means that no row is
// current.
std::string popupRows(const cCategoryPopupMenu& popup) {
    std::vector<std::string> texts;
    for (int row = 0; row < popup.count(); ++row)
        texts.push_back(popup.IsSeparator(row) ? "---" : popup.itemText(row).toStdString());
    return joined(texts) + " @" + std::to_string(popup.currentIndex());
}

using Filters = std::vector<std::shared_ptr<cQNFilter>>;

// Two windows opened over a library holding the filters.
struct Fixture {
    explicit Fixture(const Filters& filters) {
        shell.Fill(filters);
        first = std::make_unique<Holder>();
        second = std::make_unique<Holder>();
    }
    cFilterManager& library() { return shell.library(); }
    // Declared before the windows so that it is destroyed after them: their controls still have a
    // library to unregister from.
    LibraryApplication shell;
    std::unique_ptr<Holder> first;
    std::unique_ptr<Holder> second;
};

} // namespace

TEST(LibraryControls, FollowTheLibraryAndKeepTheUsersChoice) {
    struct Case {
        const char* label;
        Filters filters;
        std::function<void(Fixture&)> act;
        std::function<std::string(Fixture&)> observe;
        std::string expected;
    };
    const auto list = [](Fixture& f) { return rows(f.first->list); };
    const auto listAndChanges = [](Fixture& f) {
        return rows(f.first->list) + " changes " + std::to_string(f.first->changes);
    };
    const auto select = [](Fixture& f, const QStringList& names) {
        ListBoxExt::SetSelected(f.first->list, names);
        // The count starts again here, so a case counts the reports its own action causes and not
        // those of the selection it began with.
        f.first->changes = 0;
    };
    // Each case gets filter objects of its own, since cases change them.
    const auto abc = [] {
        return Filters{LibraryFilter("Abc Lines"), LibraryFilter("xABCx"), LibraryFilter("cabc"),
                       LibraryFilter("ab c")};
    };
    const auto three = [] {
        return Filters{LibraryFilter("a", "One"), LibraryFilter("b", "One"),
                       LibraryFilter("c", "Two")};
    };
    const std::vector<Case> cases = {
        {"a new list without a category shows every filter", three(), [](Fixture&) {}, list,
         "a|b|c / "},
        {"the search keeps names containing it in any case", abc(),
         [](Fixture& f) { f.first->list.SetSearch("abc"); }, list, "Abc Lines|cabc|xABCx / "},
        {"an empty search keeps every name", abc(),
         [](Fixture& f) {
             f.first->list.SetSearch("abc");
             f.first->list.SetSearch("");
         },
         list, "ab c|Abc Lines|cabc|xABCx / "},
        {"a search matching nothing empties the list and its selection", abc(),
         [&](Fixture& f) {
             // The one selected name is hidden by the search, so both halves of the text come out
             // empty.
             select(f, {"cabc"});
             f.first->list.SetSearch("zz");
         },
         listAndChanges, " /  changes 1"},
        {"a hidden selection is not restored when the search is cleared", abc(),
         [&](Fixture& f) {
             // Two rebuilds, two reports. The search for "x" drops cabc from the selection;
             // clearing it brings the row back, but not its selection.
             select(f, {"cabc", "xABCx"});
             f.first->list.SetSearch("x");
             f.first->list.SetSearch("");
         },
         listAndChanges, "ab c|Abc Lines|cabc|xABCx / xABCx changes 2"},
        {"each rebuild reports one selection change and keeps the names still listed", three(),
         [&](Fixture& f) {
             // The selection is kept by name, so the filter now called c2 comes back unselected
             // while a and b stay selected. The rename and the addition together bring one report.
             select(f, {"a", "b", "c"});
             f.library().GetFilterByName("c", false)->SetName("c2");
             f.library().AddFilters({LibraryFilter("d")});
         },
         listAndChanges, "a|b|c2|d / a|b changes 1"},
        {"a deleted filter loses its selection", three(),
         [&](Fixture& f) {
             select(f, {"b", "c"});
             f.library().DeleteFilters({"b"});
         },
         listAndChanges, "a|c / c changes 1"},
        {"the popup's category narrows the list", three(),
         [](Fixture& f) {
             // The category is asked for as "two" and answered as "Two", the library's spelling;
             // the list follows through the connection made in Holder.
             f.first->popup.SetIncludeSpecial(true);
             f.first->popup.SelectCategory("two");
         },
         [](Fixture& f) {
             return f.first->popup.GetCategory().toStdString() + ": " + rows(f.first->list);
         },
         "Two: c / "},
        {"a category that loses its last filter falls back to All, and the list follows", three(),
         [](Fixture& f) {
             // Deleting c leaves no filter in Two, so its row goes. The special rows must be
             // included for All to be there to fall back to.
             f.first->popup.SetIncludeSpecial(true);
             f.first->popup.SelectCategory("Two");
             f.library().DeleteFilters({"c"});
         },
         [](Fixture& f) {
             return f.first->popup.GetCategory().toStdString() + ": " + rows(f.first->list);
         },
         "All: a|b / "},
        {"special rows, separators and a category \"-\"",
         {LibraryFilter("a", "Aaa"), LibraryFilter("b", "Zed")},
         [](Fixture& f) {
             // A category named "-" is the same text as a separator entry, so fillRows makes a
             // separator of it; that is why two "---" stand side by side before Zed.
             f.library().GetFilterByName("a", false)->SetCategory("-");
             f.first->popup.SetIncludeSpecial(true);
         },
         [](Fixture& f) { return popupRows(f.first->popup); },
         "All|Favorites|Recently Used|---|User Modified|Kelmorn Works|Missing References|"
         "Circular Reference|---|---|Zed @0"},
        {"without special rows an empty library leaves the popup empty",
         {},
         [](Fixture&) {},
         [](Fixture& f) { return popupRows(f.first->popup); },
         " @-1"},
        {"a typed category survives a library change, the caret too", three(),
         [](Fixture& f) {
             // Newcat is no row of the box, so the text and the caret at 3 must outlive the refill
             // on their own. The final 3 counts the rows One, Two and Three.
             f.first->combo.setEditText("Newcat");
             f.first->combo.lineEdit()->setCursorPosition(3);
             f.library().AddFilters({LibraryFilter("d", "Three")});
         },
         [](Fixture& f) {
             return f.first->combo.currentText().toStdString() + " " +
                    std::to_string(f.first->combo.lineEdit()->cursorPosition()) + " " +
                    std::to_string(f.first->combo.count());
         },
         "Newcat 3 3"},
        {"closing a window unregisters only its own controls", three(),
         [](Fixture& f) {
             // Destroys the first window while the second still listens; the addition must then
             // reach the second one, whose box keeps its two rows One and Two because d joins One.
             f.first.reset();
             f.library().AddFilters({LibraryFilter("d", "One")});
         },
         [](Fixture& f) {
             return rows(f.second->list) + " " + std::to_string(f.second->combo.count());
         },
         "a|b|c|d /  2"},
    };
    for (const Case& c : cases) {
        // A new library and two new windows for each case, so nothing carries over from one to the
        // next.
        Fixture f(c.filters);
        c.act(f);
        EXPECT_EQ(c.observe(f), c.expected) << c.label;
    }
}

TEST(LibraryControls, ACategoryChosenInCodeIsReportedOnceEvenWhenAlreadySelected) {
    LibraryApplication shell;
    Holder holder;
    holder.popup.SetIncludeSpecial(true);
    std::vector<std::string> heard;
    // Connected after the special rows are switched on, so what the popup reports during that
    // setup is not heard.
    QObject::connect(&holder.popup, &cCategoryPopupMenu::categoryChanged,
                     [&](const QString& category) { heard.push_back(category.toStdString()); });
    // This call and the next both end on All, so the second "All" heard shows that choosing the
    // row already current is still reported.
    holder.popup.SelectRow(0);
    holder.popup.SelectRow(3); // a separator chooses the first category row
    holder.popup.setCurrentIndex(1);
    shell.library().AddFilters({LibraryFilter("x")}); // keeps "Favorites": nothing to report
    EXPECT_EQ(heard, (std::vector<std::string>{"All", "All", "Favorites"}));
}
