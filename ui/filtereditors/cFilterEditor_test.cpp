/*
 * Exercises the shared editor frame through a small editor with two symbol fields. Edit opens that
 * editor on a filter, runs the given function on the window and answers whether the filter was
 * saved. The function has to end the modal run itself, by Save, Cancel, Escape or closing.
 * Messages, string-code editing and the system clipboard are read back from members of the
 * fixture, so a test can compare what the window asked for with what the filter holds afterwards.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cFilterEditor.h"

#include "common/ClipboardFunctions.h"
#include "filters/model/FilterTypes.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cKeyEditField.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/SimpleEditMenu.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// The frame with two symbol fields on its Filter page, as the editors of the filter types build
// it, offered for Replace Text filters.
class FrameEditor : public cFilterEditor {
protected:
    // The two symbol fields are not mapped to the filter, as this class overrides neither
    // MapToEditor nor MapToFilter. Saving therefore writes the Info fields only.
    void Layout() override {
        BuildFrame(QStringLiteral("Frame Editor"), "FilterPanel",
                   {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
                   FrameMenuBar::EditOnly);
        QWidget* page = Page(QStringLiteral("Filter"));
        AddSymbolField(page, "st_Find", QStringLiteral("Find"), OnPage(32, 60, 500, 20), "ef_Find",
                       OnPage(32, 86, 500, 44), true);
        AddSymbolField(page, "st_Replace", QStringLiteral("Replace"), OnPage(32, 146, 500, 20),
                       "ef_Replace", OnPage(32, 172, 500, 44), true);
    }
};

// Registers the editor for one filter type, so the filters the tests open, "Cat To Dog" above all,
// have to be of that type.
EditorMakers frameMakers() {
    EditorMakers makers;
    makers.Filters[FilterTypeId::kReplaceText] = [] { return cFilterEditor::Make<FrameEditor>(); };
    return makers;
}

class FilterEditorTest : public EditorTest {
protected:
    FilterEditorTest() : EditorTest(frameMakers()) {}

    // Opens the editor on a clone of "Cat To Dog", types the name and category, saves; a window
    // left open by a refused Save is cancelled. Answers whether it saved.
    bool SaveAs(const std::string& name, const std::string& category, std::string& focus) {
        // Working on a clone keeps a saved name or category out of the library, so each case
        // starts from the same state.
        const auto filter = Manager().GetFilterByName("Cat To Dog", true);
        return Edit(*filter, [&](QWidget* window) {
            ControlOf<QLineEdit>(window, "ef_Name")->setText(QString::fromStdString(name));
            ControlOf<QComboBox>(window, "cmb_Category")
                ->setCurrentText(QString::fromStdString(category));
            clickButton(window, QStringLiteral("Save"));
            // Read before Cancel is clicked, while the window still shows where the refused check
            // put the focus.
            focus = window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "";
            // Only a refused Save leaves the window visible. Cancel after an accepted one would
            // set Response back to false and the save would look refused.
            if (window->isVisible())
                clickButton(window, QStringLiteral("Cancel"));
        });
    }
};

// The filter must have a hot trigger, because the pointer is used unchecked.
std::vector<int32_t> keysOf(const cQNFilter& filter) {
    return filter.GetHotTrigger()->GetHotKeys();
}

} // namespace

TEST_F(FilterEditorTest, SaveChecksTheNameThenTheCategory) {
    const std::string name = cFilterEditor::kNameMessage;
    const std::string category = cFilterEditor::kCategoryMessage;
    struct Case {
        const char* name;
        const char* category;
        std::string message; // empty: saved
        const char* focus;
    };
    // Only a dash in the very first place counts, so " -x" passes, and blanks alone are not empty.
    // Special categories match in any letter case. "CAT TO DOG" is the filter's own name in other
    // letters, while "Swap Pairs" belongs to another filter and is refused in either spelling. The
    // last row breaks both rules and expects the name message alone.
    const Case cases[] = {
        {"", "Tests", name, "ef_Name"},
        {"-x", "Tests", name, "ef_Name"},
        {" -x", "Tests", "", ""},
        {"   ", "Tests", "", ""},
        {"Cat To Dog", "favorites", category, "cmb_Category"},
        {"Cat To Dog", "ALL", category, "cmb_Category"},
        {"Cat To Dog", "Recently Used", category, "cmb_Category"},
        {"Cat To Dog", "   ", "", ""},
        {"CAT TO DOG", "Tests", "", ""},
        {"swap PAIRS", "Tests", name, "ef_Name"},
        {"Swap Pairs", "Tests", name, "ef_Name"},
        {"", "ALL", name, "ef_Name"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(std::string(check.name) + " / " + check.category);
        // The recorded messages outlast a case, so they are dropped before the next one.
        dialogs.shown.clear();
        std::string focus;
        const bool saved = SaveAs(check.name, check.category, focus);
        EXPECT_EQ(saved, check.message.empty());
        // Comparing the whole list also proves that a refusal shows exactly one message and a save
        // shows none.
        EXPECT_EQ(Messages(), check.message.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{check.message});
        if (!saved) {
            EXPECT_EQ(focus, check.focus);
        }
    }
}

TEST_F(FilterEditorTest, ARefusedCheckBringsItsFieldsPageToTheFront) {
    std::string focus;
    const auto filter = Manager().GetFilterByName("Cat To Dog", true);
    Edit(*filter, [&](QWidget* window) {
        auto* panel = ControlOf<QTabWidget>(window, "FilterPanel");
        // Puts the Filter page in front, so that ef_Name is on a hidden page when Save refuses the
        // empty name.
        panel->setCurrentIndex(1);
        ControlOf<QLineEdit>(window, "ef_Name")->clear();
        clickButton(window, QStringLiteral("Save"));
        EXPECT_EQ(panel->currentIndex(), 0);
        EXPECT_EQ(window->focusWidget(), window->findChild<QWidget*>("ef_Name"));
        clickButton(window, QStringLiteral("Cancel"));
    });
}

TEST_F(FilterEditorTest, AnUnchangedSaveMarksTheFilterAndStampsOnlyTheModificationDate) {
    // Unlike the clones used elsewhere, this is a reference to the filter that Edit changes in
    // place, so the same object can be compared before and after.
    cQNFilter& filter = LibraryFilter("Cat To Dog");
    const QDateTime created = filter.GetDateCreated();
    // Taken before the edit. The later check allows equality, because the save may fall within the
    // same clock tick.
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_FALSE(filter.GetIsUserModified());
    // Return reaches the default button, so this is a Save with no control touched.
    EXPECT_TRUE(Edit(filter, [](QWidget* window) { pressKey(window, Qt::Key_Return); }));
    EXPECT_TRUE(filter.GetIsUserModified());
    EXPECT_GE(filter.GetDateModified(), before);
    EXPECT_EQ(filter.GetDateCreated(), created);
    EXPECT_EQ(filter.GetName(), "Cat To Dog");
    EXPECT_EQ(filter.GetCategory(), "Tests");
}

TEST_F(FilterEditorTest, SaveWritesTheInfoFieldsWithTheHotKeysSortedAndTheCornersKept) {
    cQNFilter& filter = LibraryFilter("Cat To Dog");
    filter.GetHotTrigger()->SetHotKeys(std::vector<int32_t>{5});
    // The corner is not in the window. It survives because MapToFilter keeps the existing trigger
    // and replaces only its keys; a new trigger would lose it.
    filter.GetHotTrigger()->SetTopLeft(true);

    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        EXPECT_EQ(ControlOf<cKeyEditField>(window, "kf_HotKeys")->GetKeys(),
                  std::vector<int32_t>{5});
        ControlOf<QPlainTextEdit>(window, "ef_Notes")->setPlainText("two\nlines");
        // Given out of order on purpose: 56, 0, 12 must come back as 0, 12, 56. The 0 also shows
        // that zero is kept as a key and not taken for an empty entry.
        ControlOf<cKeyEditField>(window, "kf_HotKeys")->SetKeys({56, 0, 12});
        pressKey(window, Qt::Key_Return);
    }));
    EXPECT_EQ(filter.GetNotes(), "two\nlines");
    EXPECT_EQ(keysOf(filter), (std::vector<int32_t>{0, 12, 56}));
    EXPECT_TRUE(filter.GetHotTrigger()->GetTopLeft());
}

TEST_F(FilterEditorTest, NotesKeepTheirLineBreaksAndEveryCharacter) {
    struct Case {
        const char* label;
        std::string stored;
        const char* typed; // replaces the field's text; nullptr leaves it
        std::string saved;
    };
    // Untouched notes must return byte for byte, even with mixed breaks. Edited ones follow the
    // stored style: "a\r\nb" replaced by "x\ny" is saved as "x\r\ny", while "a" has no break to
    // follow and gets LF. The last strings are split because a and b are hex digits, and a hex
    // escape would otherwise swallow them.
    const Case cases[] = {
        {"unchanged CR LF", "a\r\nb\r\n", nullptr, "a\r\nb\r\n"},
        {"unchanged mixed breaks", "a\rb\nc", nullptr, "a\rb\nc"},
        {"edited CR LF notes keep CR LF", "a\r\nb", "x\ny", "x\r\ny"},
        {"edited notes without breaks take LF", "a", "x\ny", "x\ny"},
        {"a leading U+FEFF and a no-break space",
         "\xEF\xBB\xBF"
         "a\xC2\xA0"
         "b",
         nullptr,
         "\xEF\xBB\xBF"
         "a\xC2\xA0"
         "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cQNFilter& filter = LibraryFilter("Cat To Dog");
        // All cases use the same library filter, so its notes are set afresh each time.
        filter.SetNotes(c.stored);
        EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
            // With nullptr the field is not written at all, which differs from setting the same
            // text again.
            if (c.typed)
                ControlOf<QPlainTextEdit>(window, "ef_Notes")->setPlainText(c.typed);
            clickButton(window, QStringLiteral("Save"));
        }));
        EXPECT_EQ(filter.GetNotes(), c.saved);
    }
}

TEST_F(FilterEditorTest, EscapeCancelAndClosingKeepEveryValue) {
    // All three ways arrive at UserCancel: the button directly, Escape and close() through the
    // dialog's reject().
    const std::function<void(QWidget*)> leave[] = {
        [](QWidget* window) { pressKey(window, Qt::Key_Escape); },
        [](QWidget* window) { clickButton(window, QStringLiteral("Cancel")); },
        [](QWidget* window) { window->close(); },
    };
    for (const auto& way : leave) {
        const auto filter = Manager().GetFilterByName("Cat To Dog", true);
        filter->GetHotTrigger()->SetHotKeys(std::vector<int32_t>{5});
        // Read after the hot keys are set, so that this preparation cannot be mistaken for a
        // change made by the editor.
        const QDateTime modified = filter->GetDateModified();
        EXPECT_FALSE(Edit(*filter, [&](QWidget* window) {
            // Every Info control is changed before leaving, so a value written in spite of the
            // cancel would show in one of the checks below.
            ControlOf<QLineEdit>(window, "ef_Name")->setText("Other");
            ControlOf<QComboBox>(window, "cmb_Category")->setCurrentText("Elsewhere");
            ControlOf<QPlainTextEdit>(window, "ef_Notes")->setPlainText("notes");
            ControlOf<QCheckBox>(window, "cb_Favorites")->setChecked(true);
            ControlOf<cKeyEditField>(window, "kf_HotKeys")->SetKeys({9});
            way(window);
        }));
        EXPECT_EQ(filter->GetName(), "Cat To Dog");
        EXPECT_EQ(filter->GetCategory(), "Tests");
        EXPECT_EQ(filter->GetNotes(), "");
        EXPECT_FALSE(filter->GetIsFavorite() || filter->GetIsUserModified());
        EXPECT_EQ(keysOf(*filter), std::vector<int32_t>{5});
        EXPECT_EQ(filter->GetDateModified(), modified);
    }
}

TEST_F(FilterEditorTest, TheFocusStartsInTheName) {
    cQNFilter& filter = LibraryFilter("Cat To Dog");
    Edit(filter, [](QWidget* window) {
        EXPECT_EQ(window->focusWidget(), window->findChild<QWidget*>("ef_Name"));
        // The content is 564 x 460, and the menubar's height comes on top of it.
        EXPECT_EQ(window->size(), QSize(564, 460 + window->findChild<QMenuBar*>()->height()));
        pressKey(window, Qt::Key_Escape);
    });
}

TEST_F(FilterEditorTest, TheLibraryFindsARenamedFilterAtOnce) {
    // Has to exist before the call below, which opens the window itself and returns only after the
    // modal run.
    ModalAnswer answer([](QWidget* window) {
        ControlOf<QLineEdit>(window, "ef_Name")->setText("Cat To Cow");
        clickButton(window, QStringLiteral("Save"));
    });
    EXPECT_EQ(Manager().UserEditLibraryFilter("Cat To Dog"), "Cat To Cow");
    // The new name must be found and the old one must not, so the rename has reached the library's
    // lookup as well as the filter.
    EXPECT_TRUE(Manager().GetFilterByName("Cat To Cow", false));
    EXPECT_FALSE(Manager().GetFilterByName("Cat To Dog", false));
}

TEST_F(FilterEditorTest, ASecondEditorOnTheSameFilterIsRefused) {
    cQNFilter& filter = LibraryFilter("Cat To Dog");
    Edit(filter, [&](QWidget* window) {
        EXPECT_TRUE(cFilterEditor::IsOpenInEditor(filter));
        // This call is made inside the first editor's modal run, while RunningEditor still holds
        // the filter. It is refused without a second window, so UserEdit answers false.
        EXPECT_FALSE(filter.UserEdit());
        EXPECT_EQ(Messages(), std::vector<std::string>{cFilterEditor::kAlreadyOpenMessage});
        pressKey(window, Qt::Key_Escape);
    });
    // The entry leaves the list with the modal run, even though the run ended in a cancel.
    EXPECT_FALSE(cFilterEditor::IsOpenInEditor(filter));
}

TEST_F(FilterEditorTest, TheClipboardGoesOutOnOpeningAndComesBackOnClosing) {
    // Changes the program's own copy, which is the condition for opening the window to export it.
    ClipboardFunctions::SetClipboardText("ours", false);
    Edit(LibraryFilter("Cat To Dog"), [&](QWidget* window) {
        EXPECT_EQ(clipboard.text, "ours");
        // Stands for a copy made by another application while the editor is open. Close has to
        // import it over "ours".
        clipboard.text = "theirs";
        pressKey(window, Qt::Key_Escape);
    });
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "theirs");
}

TEST_F(FilterEditorTest, CopyInThePlainFieldsUsesTheProgramsClipboard) {
    Edit(LibraryFilter("Cat To Dog"), [&](QWidget* window) {
        auto* name = ControlOf<QLineEdit>(window, "ef_Name");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C must fill both the program's copy and the system clipboard.
        EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "Cat To Dog");
        EXPECT_EQ(clipboard.text, "Cat To Dog");

        // The Edit menu's Copy reaches the focused notes field's own handler.
        auto* notes = ControlOf<QPlainTextEdit>(window, "ef_Notes");
        notes->setPlainText("first\nsecond");
        notes->selectAll();
        // The notes field is not a symbol field, so FocusField stays null and the window's own
        // Copy could not answer the command that follows.
        notes->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(MenuRouting::Dispatch("EditCopy", -1));
        EXPECT_EQ(clipboard.text, "first\nsecond");
        pressKey(window, Qt::Key_Escape);
    });
}

TEST_F(FilterEditorTest, EditStringCodesFromTheMenuActsOnTheFocusedSymbolField) {
    Edit(LibraryFilter("Cat To Dog"), [&](QWidget* window) {
        // The cast holds because the window comes from frameMakers, whose editor derives from
        // cFilterEditor.
        auto* editor = static_cast<cFilterEditor*>(window);
        auto* find = ControlOf<cSymbolEditField>(window, "ef_Find");
        find->SetText("a\tb");
        // The field's page must be in front, since a control on a hidden page cannot take the
        // focus.
        ControlOf<QTabWidget>(window, "FilterPanel")->setCurrentIndex(1);
        find->setFocus(Qt::MouseFocusReason);
        QAction& codes = SimpleEditMenu::Shared().Item("mEditCodes");
        QAction& selectAll = SimpleEditMenu::Shared().Item("EditSelectAll");
        QMenu* menu = SimpleEditMenu::Shared().Submenu("EditMenu");
        // The open menu borrows the focus, which is the case where FocusField has to outlast the
        // field's FocusOut.
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        MenuRouting::EnableMenuItems(SimpleEditMenu::Shared());
        EXPECT_TRUE(codes.isEnabled() && selectAll.isEnabled());
        codes.trigger();
        menu->hide();
        EXPECT_EQ(codeEditor.opened, std::vector<std::string>{"a\tb"});
        // The fixture's code editor returns its text with "!" added, so "a\tb!" proves that the
        // result was written back into the field.
        EXPECT_EQ(find->GetText(), "a\tb!");

        // In a plain field the window's Edit commands do nothing and are not offered.
        ControlOf<QLineEdit>(window, "ef_Name")->setFocus(Qt::MouseFocusReason);
        MenuRouting::EnableMenuItems(SimpleEditMenu::Shared());
        EXPECT_FALSE(codes.isEnabled() || selectAll.isEnabled());
        EXPECT_FALSE(editor->MenuAction("mEditCodes", -1));
        // The count is still one from the menu command above, so the refused call opened nothing.
        EXPECT_EQ(codeEditor.opened.size(), 1u);
        pressKey(window, Qt::Key_Escape);
    });
}

TEST_F(FilterEditorTest, ALabelReleasedAnywhereEditsItsOwnField) {
    Edit(LibraryFilter("Cat To Dog"), [&](QWidget* window) {
        ControlOf<QTabWidget>(window, "FilterPanel")->setCurrentIndex(1);
        auto* replace = ControlOf<cSymbolEditField>(window, "ef_Replace");
        // Focus is put in the other field, so a label that acted on FocusField instead of its own
        // field would change ef_Replace and fail the checks.
        replace->setFocus(Qt::MouseFocusReason);
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText("x");
        auto* label = ControlOf<QLabel>(window, "st_Find");
        QTest::mousePress(label, Qt::LeftButton);
        // The press alone opens nothing; the editing waits for the release.
        EXPECT_TRUE(codeEditor.opened.empty());
        // The point lies outside the label, left of it and far below. Since the press was
        // consumed, the release still belongs to the label.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-40, 300));
        EXPECT_EQ(codeEditor.opened, std::vector<std::string>{"x"});
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_Find")->GetText(), "x!");
        EXPECT_EQ(replace->GetText(), "");
        EXPECT_EQ(window->focusWidget(), replace);
        pressKey(window, Qt::Key_Escape);
    });
}

// The Edit-only menubar is the filter editors' own; those that show the document menubar answer
// its Edit items with the same rows.
TEST(FilterEditorCommands, TheTableAnswersTheEditMenubarAndFitsTheDocumentOne) {
    // The Edit-only menubar is checked in both directions, rows against items and items against
    // the window's and the application's commands. The document menubar is checked for the
    // window's rows only, as its other items are not the window's to answer.
    const CommandFacts window = commandFacts(cFilterEditor::CommandTable());
    expectRowsOnMenubar(SimpleEditMenu::Shared(), window, "a filter editor");
    expectMenubarAnswered(SimpleEditMenu::Shared(), window, applicationFacts());
    expectRowsOnMenubar(TextEditorMenu::Shared(), window, "a filter editor");
}
