/*
 * Opens the Regular Expression editor on the library's "Swap Pairs" filter, works its controls,
 * and checks the messages, the stored filter and what the window shows. SavePattern types a
 * pattern and makes sure the window gets closed, while compileMessage asks PCRE itself for the
 * error the window should report. Messages pile up in dialogs.shown, so a test that expects
 * exactly one message again clears that list first.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cRegularExpressionEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "app/application/Globals.h"
#include "common/StringExt.h"
#include "filters/composite/regex/cQNFRegularExpression.h"
#include "filters/composite/regex/pcreTools.h"
#include "ui/controls/cSymbolEditField.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>

namespace {

class RegularExpressionEditorTest : public EditorTest {
protected:
    RegularExpressionEditorTest() : EditorTest(FilterEditors::Makers()) {}

    // Types the find pattern and saves; a refused Save is followed by Cancel.
    bool SavePattern(cQNFilter& filter, const QString& pattern) {
        // Edit's answer is passed on: true after an accepted Save, false once the window was
        // cancelled. An accepted Save has closed the window, so Cancel is pressed only while it is
        // still visible.
        return Edit(filter, [&](QWidget* window) {
            ControlOf<cSymbolEditField>(window, "ef_Find")->SetText(pattern);
            clickButton(window, QStringLiteral("Save"));
            if (window->isVisible())
                clickButton(window, QStringLiteral("Cancel"));
        });
    }

    std::filesystem::path HelpFolder() const {
        return library.folders.Root() / "Libraries" / "Help Files";
    }
};

// The message of a pattern that does not compile, from PCRE's own answer.
std::string compileMessage(const std::string& pattern) {
    std::shared_ptr<const pcreTools::CompiledPattern> compiled;
    int32_t code = 0, offset = 0;
    std::string text;
    // The pattern has to fail here too, or text and offset would describe no error. MergeData puts
    // the offset at ^0 and PCRE's text at ^1; code is received but left out of the message.
    EXPECT_FALSE(pcreTools::pcreCompilePattern(pattern, true, compiled, code, text, offset));
    return StringExt::MergeData(cRegularExpressionEditor::kPatternMessage,
                                {std::to_string(offset), text});
}

} // namespace

TEST_F(RegularExpressionEditorTest, ABadPatternShowsPcresErrorAndLeavesTheFilter) {
    cQNFilter& filter = LibraryFilter("Swap Pairs");
    const QDateTime modified = filter.GetDateModified();
    // An unclosed group, a repeat whose minimum exceeds its maximum, and a range that runs
    // backwards. The literal "(\\w+" is four characters long, so the offset of 4 expected further
    // down is the end of the pattern.
    for (const char* pattern : {"(\\w+", "a{2,1}", "[z-a]"}) {
        SCOPED_TRACE(pattern);
        dialogs.shown.clear();
        EXPECT_FALSE(SavePattern(filter, pattern));
        EXPECT_EQ(Messages(), std::vector<std::string>{compileMessage(pattern)});
        EXPECT_EQ(static_cast<cQNFRegularExpression&>(filter).GetFindString(), "(\\w+)=(\\w+)");
        EXPECT_EQ(filter.GetDateModified(), modified);
    }
    // PCRE's reason and where it stopped, without its error number.
    EXPECT_EQ(compileMessage("(\\w+"), "The pattern you entered could not be compiled due to an "
                                       "error at offset 4: missing )");
    // The name is checked first: one message, the name's.
    dialogs.shown.clear();
    EXPECT_FALSE(Edit(filter, [](QWidget* window) {
        // Both fields are wrong here: "(" does not compile and the name is empty, so a second
        // message would show that checking went on after the name failed.
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText("(");
        ControlOf<QLineEdit>(window, "ef_Name")->clear();
        clickButton(window, QStringLiteral("Save"));
        clickButton(window, QStringLiteral("Cancel"));
    }));
    EXPECT_EQ(Messages(), std::vector<std::string>{cFilterEditor::kNameMessage});
}

TEST_F(RegularExpressionEditorTest, APatternWithNulSavesAndApplies) {
    cQNFilter& filter = LibraryFilter("Swap Pairs");
    const QString pattern = QStringLiteral("a") + QChar(0) + QStringLiteral("+b");
    EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText(pattern);
        ControlOf<cSymbolEditField>(window, "ef_Replace")->SetText("-");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_TRUE(dialogs.shown.empty());
    // The length is passed because a C string would end at the first NUL. The pattern is a, one or
    // more NULs, b, so it takes four of the six characters and leaves x-y.
    std::string text("xa\0\0by", 6);
    EXPECT_TRUE(Globals::FilterApplyString({Variant("Swap Pairs")}, text, nullptr));
    EXPECT_EQ(text, "x-y");
}

TEST_F(RegularExpressionEditorTest, ReopeningShowsTheStoredPatternsInTheFixedPitchFont) {
    cQNFilter& filter = LibraryFilter("Swap Pairs");
    Edit(filter, [](QWidget* window) {
        auto* find = ControlOf<cSymbolEditField>(window, "ef_Find");
        EXPECT_EQ(find->GetText(), "(\\w+)=(\\w+)");
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_Replace")->GetText(), "\\2=\\1");
        EXPECT_FALSE(ControlOf<QCheckBox>(window, "cb_SimpleReplace")->isChecked());
        EXPECT_EQ(find->font().pointSize(), cRegularExpressionEditor::kPatternPoints);
        const QFontMetrics metrics(find->font());
        // In a proportional font the narrow i would advance less than the wide W.
        EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
        clickButton(window, QStringLiteral("Cancel"));
    });
}

TEST_F(RegularExpressionEditorTest, TheHelpPageIsShownOnlyWhenItIsThere) {
    struct Case {
        const char* label;
        std::function<void(const std::filesystem::path&)> prepare;
        bool shown;
    };
    const Case cases[] = {
        {"no Libraries folder", [](const auto&) {}, false},
        {"no page", [](const auto& folder) { std::filesystem::create_directories(folder); }, false},
        {"a folder in its place",
         [](const auto& folder) {
             // A directory under the page's name exists on disk but cannot be read as a page, so a
             // check for existence alone would not be enough.
             std::filesystem::create_directories(folder / cRegularExpressionEditor::kHelpPage);
         },
         false},
        {"the page",
         [](const auto& folder) {
             std::filesystem::create_directories(folder);
             std::ofstream(folder / cRegularExpressionEditor::kHelpPage)
                 << "<html><body><p>Help me</p></body></html>";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(HelpFolder().parent_path());
        c.prepare(HelpFolder());
        // Noted after the preparation and compared once the window has closed: opening the editor
        // must not create the Libraries folder.
        const bool libraries = std::filesystem::exists(HelpFolder().parent_path());
        Edit(LibraryFilter("Swap Pairs"), [&](QWidget* window) {
            const QString shown = ControlOf<QTextBrowser>(window, "htm_HelpViewer")->toPlainText();
            EXPECT_EQ(shown.contains("Help me"), c.shown);
            EXPECT_EQ(shown.isEmpty(), !c.shown);
            clickButton(window, QStringLiteral("Cancel"));
        });
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(std::filesystem::exists(HelpFolder().parent_path()), libraries);
    }
}
