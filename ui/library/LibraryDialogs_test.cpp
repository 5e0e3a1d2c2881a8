/*
 * Opens the library's modal dialogs and checks what they hand back and what they leave alone. Such
 * a call blocks until its dialog ends, so a ModalAnswer is set up before it; its callback receives
 * the dialog, works the widgets and ends it. Results leave the callback through captured locals
 * and are checked once the call has returned. ScriptedDialogs records the messages shown along the
 * way.
 */
#include "app/application/PreferencesExt.h"
#include "filters/model/FilterTypes.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/desktop/cWindowSnapshot.h"
#include "ui/library/EditorServicesTestSupport.h"
#include "ui/library/LibraryWindowServices.h"
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cFilterLibrary.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Names = std::vector<std::string>;

// Finds the table by its object name and gives null for any other name, so renaming the widget in
// the dialog means renaming it here.
QTableWidget* listOf(QWidget* dialog, const char* name) {
    return dialog->findChild<QTableWidget*>(name);
}

// A new object on each call that belongs to no library yet, as a filter read from an import file
// would be.
std::shared_ptr<cQNFilter> incoming(const std::string& name) {
    return LibraryFilter(name, "Imported");
}

} // namespace

TEST(FilterTypeSelector, EachRowCreatesItsOwnTypeInTheOrderOfTheTable) {
    // Pairs of row and type id. The ids do not follow the rows (row 0 creates type 11, row 1 type
    // 1), so a dialog that answered with the row number would fail.
    const std::pair<int, int32_t> rows[] = {{0, 11}, {1, 1}, {2, 3}, {3, 4}, {4, 5},  {5, 6},
                                            {6, 12}, {7, 7}, {8, 8}, {9, 9}, {10, 2}, {11, 10}};
    const auto types = FilterTypes::All();
    // Ends the test on a mismatch, since the rows below index into types; a new filter type
    // therefore needs an entry in the table above.
    ASSERT_EQ(types.size(), std::size(rows));
    LibraryWindowServices windows;
    for (const auto& [row, id] : rows) {
        QString help;
        QString name;
        int shown = 0;
        ModalAnswer answer([&, row = row](QWidget* dialog) {
            QTableWidget* list = listOf(dialog, "lb_FilterTypes");
            shown = list->rowCount();
            name = list->item(row, 0)->text();
            // The row is selected before the help is read, because the help text belongs to the
            // selected type.
            list->selectRow(row);
            help = dialog->findChild<QPlainTextEdit*>("ef_Help")->toPlainText();
            // With this variable set to a folder, the run also saves one picture of the dialog,
            // taken with row 3 selected; otherwise nothing is written.
            const QString pictures = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
            if (!pictures.isEmpty() && row == 3) {
                EXPECT_TRUE(dialog->grab().save(pictures + QStringLiteral("/FilterTypes.png")));
            }
            pressKey(dialog, Qt::Key_Return);
        });
        EXPECT_EQ(windows.SelectFilterType(), id) << "row " << row;
        EXPECT_FALSE(help.isEmpty()) << "row " << row;
        EXPECT_EQ(shown, int(types.size()));
        EXPECT_EQ(types[size_t(row)].TypeId, id) << "row " << row;
        EXPECT_EQ(name.toStdString(), types[size_t(row)].UserType) << "row " << row;
        EXPECT_EQ(help.toStdString(), types[size_t(row)].Help) << "row " << row;
    }
}

TEST(FilterTypeSelector, NoTypeChosenCreatesNothing) {
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> endings = {
        {"Escape with a row selected",
         [](QWidget* dialog) {
             // A row is selected first, so that the empty answer comes from Escape and not from a
             // missing choice.
             listOf(dialog, "lb_FilterTypes")->selectRow(2);
             pressKey(dialog, Qt::Key_Escape);
         }},
        {"closing the window", [](QWidget* dialog) { dialog->close(); }},
        {"Create with no row selected", [](QWidget* dialog) { clickButton(dialog, "Create"); }},
        {"Cancel", [](QWidget* dialog) { clickButton(dialog, "Cancel"); }},
    };
    LibraryApplication shell;
    FakeEditorServices editors(shell.app);
    LibraryWindowServices windows;
    // Gives the library these windows to ask, so UserNewLibraryFilter below opens the real type
    // dialog.
    shell.UseServices({.LibraryWindows = &windows});
    for (const auto& [label, end] : endings) {
        ModalAnswer answer(end);
        EXPECT_EQ(shell.library().UserNewLibraryFilter(), "") << label;
        EXPECT_TRUE(answer.answered()) << label;
    }
    // The editor services record each filter an editor is opened on; an empty list shows that the
    // command ended before any editor appeared.
    EXPECT_EQ(editors.edited, Names{});
    EXPECT_EQ(shell.library().GetNamesAll(), Names{});
    // windows is declared after shell and so is destroyed before it; the services are taken back
    // while both still exist.
    shell.UseServices({});
}

// Import from the Filter Library window, with the file chosen in the file dialog: a file that is
// not a filter library is refused with its reason, and the library and its file stay as they were.
TEST(ImportFiltersDialog, AFileThatCannotBeReadIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string told;
    };
    // The text of the first case is 33 characters long, so the column 33 in its message is the
    // place where the text breaks off. The second fails at its very first character.
    const Case cases[] = {
        {"cut off", "<root><filters type=\"list\"><item0",
         "The filters could not be loaded due to a file system error.\nThe text is not "
         "well-formed XML (line 1, column 33: Premature end of document.)."},
        {"not XML", "plain text\n",
         "The filters could not be loaded due to a file system error.\nThe text is not "
         "well-formed XML (line 1, column 1: Start tag expected.)."},
    };
    LibraryApplication shell;
    shell.Fill({LibraryFilter("a"), LibraryFilter("b")});
    // Writes the library file first, so that there are bytes on disk to compare with after each
    // refused import.
    shell.library().StoreFilterLibrary();
    const std::filesystem::path libraryFile = shell.folders.ProductFolder() / "Vorlane Filters.xml";
    const std::string stored = ReadFile(libraryFile);
    LibraryWindowServices windows;
    shell.UseServices({.LibraryWindows = &windows});
    windows.OpenFilterLibrary();
    for (const Case& c : cases) {
        const std::filesystem::path chosen = shell.folders.ProductFolder() / "Chosen.xml";
        WriteFile(chosen, c.bytes);
        ScriptedDialogs dialogs;
        ModalAnswer answer([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            // A failed ASSERT returns from this callback alone, not from the test.
            ASSERT_NE(files, nullptr) << c.label << ": only the file dialog opens";
            files->selectFile(QString::fromStdString(chosen.string()));
            // QFileDialog declares accept as protected while QDialog has it public; the call
            // through the base still runs QFileDialog's own version, as it is virtual.
            static_cast<QDialog*>(files)->accept();
        });
        windows.GetFilterLibrary()->findChild<QPushButton*>("pb_Import")->click();
        EXPECT_TRUE(answer.answered()) << c.label;
        // Exactly one message, checked with ASSERT because the next line reads the first entry.
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.label;
        EXPECT_EQ(dialogs.shown[0].message, c.told) << c.label;
        // The import is refused on both sides: the names in memory and the bytes of the stored
        // file are as before.
        EXPECT_EQ(shell.library().GetNamesAll(), (Names{"a", "b"})) << c.label;
        EXPECT_EQ(ReadFile(libraryFile), stored) << c.label;
    }
    shell.UseServices({});
}

TEST(FilterCategoryDialog, RefusesWhatTheLibraryRefusesAndCancelKeepsTheCategory) {
    const std::string empty = "You must enter a Category for the selected filter(s).";
    const std::string refused =
        "The category field must not be empty, must not begin with a dash \"-\", and cannot "
        "match any of the special categories (All, Favorites, User Modified, Kelmorn Works).";
    struct Case {
        const char* typed;
        bool ok;
        std::string message;
    };
    // A refused text brings one message and an accepted one none. "favorites" and "ALL" show that
    // letter case does not get a special name past the check.
    const Case cases[] = {{"", false, empty},
                          {"-x", false, refused},
                          {"favorites", false, refused},
                          {"ALL", false, refused},
                          {"Recently Used", false, refused},
                          {"New Category", true, ""}};
    LibraryApplication shell;
    shell.Fill({LibraryFilter("a", "Misc")});
    LibraryWindowServices windows;
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // A starting value that no case types, so a category left alone can be told from one
        // written back.
        std::string category = "before";
        ModalAnswer answer([&](QWidget* dialog) {
            dialog->findChild<QComboBox*>("cmb_Category")->setEditText(c.typed);
            clickButton(dialog, "OK");
            // A refused OK leaves the dialog open, and the call would not return until it ends;
            // Escape then cancels it, which must leave the category at "before".
            if (dialog->isVisible())
                pressKey(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(windows.AskFilterCategory(category), c.ok) << c.typed;
        EXPECT_EQ(category, c.ok ? c.typed : "before") << c.typed;
        EXPECT_EQ(dialogs.shown.size(), c.ok ? 0u : 1u) << c.typed;
        EXPECT_EQ(dialogs.shown.empty() ? "" : dialogs.shown.front().message, c.message) << c.typed;
    }
}

TEST(FilterListDialog, OnlyDeleteConfirms) {
    // Return is among the endings because it must not delete: the user has to press the Delete
    // button itself.
    const std::pair<const char*, std::function<void(QWidget*)>> endings[] = {
        {"Return", [](QWidget* dialog) { pressKey(dialog, Qt::Key_Return); }},
        {"Escape", [](QWidget* dialog) { pressKey(dialog, Qt::Key_Escape); }},
        {"Delete", [](QWidget* dialog) { clickButton(dialog, "Delete"); }},
    };
    LibraryWindowServices windows;
    for (const auto& [label, end] : endings) {
        Names rows;
        ModalAnswer answer([&](QWidget* dialog) {
            QTableWidget* list = listOf(dialog, "lb_FilterList");
            for (int row = 0; row < list->rowCount(); ++row)
                rows.push_back(list->item(row, 0)->text().toStdString());
            end(dialog);
        });
        // Made a std::string so that the texts are compared; two const char pointers would be
        // compared by address.
        EXPECT_EQ(windows.ConfirmFilterList("Sure?", {"z", "a"}), label == std::string("Delete"))
            << label;
        // The names stand in the order given, z before a, unlike the import dialog below, which
        // sorts them.
        EXPECT_EQ(rows, (Names{"z", "a"})) << label;
    }
}

TEST(ImportFiltersDialog, ListsByNameAndHandsBackTheChosenWithTheButton) {
    LibraryWindowServices windows;
    const auto zeta = incoming("Zeta");
    const auto alpha = incoming("Alpha");
    const auto beta = incoming("Beta");
    const std::vector<std::shared_ptr<cQNFilter>> filters = {zeta, alpha, beta};
    struct Case {
        const char* button;
        std::vector<int> rows;
        int32_t response;
        std::vector<std::shared_ptr<cQNFilter>> taken;
    };
    // Rows count in the sorted list: Alpha 0, Beta 1, Zeta 2. Selecting 2 and then 0 hands back
    // Alpha before Zeta, so list order counts and not the order of selection. Cancel gives nothing
    // although two rows are selected, and Import with no row selected still answers 1.
    const std::vector<Case> cases = {
        {"Import", {2, 0}, 1, {alpha, zeta}},
        {"Replace", {1}, 2, {beta}},
        {"Cancel", {0, 1}, 0, {}},
        {"Import", {}, 1, {}},
    };
    for (const Case& c : cases) {
        Names rows;
        ModalAnswer answer([&](QWidget* dialog) {
            QTableWidget* list = listOf(dialog, "lb_FilterList");
            for (int row = 0; row < list->rowCount(); ++row)
                rows.push_back(list->item(row, 0)->text().toStdString());
            // The Select flag adds each row to the selection, where selectRow could replace the
            // rows already chosen.
            for (int row : c.rows)
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select |
                                                   QItemSelectionModel::Rows);
            clickButton(dialog, c.button);
        });
        // No case expects -1, so a response that was never written would show.
        int32_t response = -1;
        // Shared pointers are equal when they point to the same object, so this checks that the
        // very filters passed in come back, not copies.
        EXPECT_EQ(windows.ChooseImportFilters(filters, response), c.taken) << c.button;
        EXPECT_EQ(response, c.response) << c.button;
        EXPECT_EQ(rows, (Names{"Alpha", "Beta", "Zeta"}));
    }
}

TEST(ImportFiltersDialog, TwoFiltersOfOneNameBothArrive) {
    LibraryApplication shell;
    FakeEditorServices editors(shell.app);
    shell.Fill({LibraryFilter("Same")});
    LibraryWindowServices windows;
    ModalAnswer answer([](QWidget* dialog) {
        listOf(dialog, "lb_FilterList")->selectAll();
        clickButton(dialog, "Import");
    });
    int32_t response = 0;
    // Both filters have the same name, so a dialog that matched the selected rows to filters by
    // name could hand back one of them twice or lose one.
    const auto taken = windows.ChooseImportFilters({incoming("Same"), incoming("Same")}, response);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(shell.library().AddFiltersRename(taken).empty());
    // The library already holds a Same, so the two arrivals take the next free names, Copy 1 and
    // Copy 2.
    EXPECT_EQ(shell.library().GetNamesAll(), (Names{"Same", "Same Copy 1", "Same Copy 2"}));
}

TEST(FilterSelector, TabsInReadingOrderAndHandsBackTheChoiceAndTheCategoryShownLast) {
    LibraryApplication shell;
    auto noted = LibraryFilter("a", "One");
    // Of the three filters a alone has notes, so empty notes are expected wherever a is not the
    // single selected row.
    noted->SetNotes("about a");
    shell.Fill({noted, LibraryFilter("b", "One"), LibraryFilter("c", "Two")});
    LibraryWindowServices windows;
    struct Case {
        const char* label;
        std::string category;
        // In these cases 1 lets several rows be selected and 0 keeps a single one.
        int32_t selectionType;
        std::vector<int> rows;
        const char* button;
        Names chosen;
        std::string categoryAfter;
        std::string notes;
    };
    // Clicking row 1 and then row 0 gives a and b in list order when several rows are allowed, and
    // just a, the last one clicked, when not. "one" comes back as "One". For "Gone" the list shows
    // all three filters, so row 2 is c.
    const std::vector<Case> cases = {
        {"several rows, top to bottom", "One", 1, {1, 0}, "Select", {"a", "b"}, "One", ""},
        {"one row shows its notes", "one", 0, {1, 0}, "Select", {"a"}, "One", "about a"},
        {"Cancel takes nothing but the category", "Two", 1, {0}, "Cancel", {}, "Two", ""},
        {"a category that is gone opens All", "Gone", 1, {2}, "Select", {"c"}, "All", ""},
    };
    for (const Case& c : cases) {
        std::string notes;
        ModalAnswer answer([&](QWidget* dialog) {
            // Ctrl-clicks, as a user adds rows; a one-row list keeps the last.
            QTableWidget* list = listOf(dialog, "lb_FilterList");
            for (int row : c.rows)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  list->visualItemRect(list->item(row, 0)).center());
            // Read while the dialog is open and before the focus moves, so the notes are those of
            // the rows just clicked.
            notes =
                dialog->findChild<QPlainTextEdit*>("ef_FilterNotes")->toPlainText().toStdString();
            // From the search field Tab goes down to the notes, across the buttons, and up to
            // the category menu above it.
            dialog->findChild<QWidget*>("ef_Search")->setFocus();
            EXPECT_EQ(TabRound(*dialog),
                      (QStringList{"ef_Search", "lb_FilterList", "ef_FilterNotes", "pb_Cancel",
                                   "pb_Select", "pm_FilterCategory"}))
                << c.label;
            clickButton(dialog, c.button);
        });
        std::string category = c.category;
        // The category goes in as the one to open on and comes back as the one shown last, even
        // after Cancel.
        EXPECT_EQ(windows.SelectFilters(category, "", c.selectionType), c.chosen) << c.label;
        EXPECT_EQ(category, c.categoryAfter) << c.label;
        EXPECT_EQ(notes, c.notes) << c.label;
    }
    // Once the dialog has been used, a window snapshot must be stored under this preference name.
    EXPECT_TRUE(
        PreferencesExt::GetPreference("FilterSelectorSnapshot").ObjectAs<cWindowSnapshot>());
}
