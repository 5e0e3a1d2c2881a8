/*
 * Drives the BASIC Script editor through its window and checks the messages, the script field and
 * the filter afterwards. The fixture owns one script filter, and Run opens the editor on it, hands
 * the window and the script field to a lambda, and cancels if the lambda left the window open.
 * Whatever depends on the open window is therefore checked inside the lambda, and whatever a Save
 * or a Cancel leaves behind is checked after Run returns. The tests that need functions in the
 * list install the help database before they open the window.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cBasicScriptEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "common/ClipboardFunctions.h"
#include "common/StringExt.h"
#include "filters/script/cQNFBasicScript.h"
#include "ui/fields/cVLTextField.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cSqlListBox.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>

#include <filesystem>

namespace {

class BasicScriptEditorTest : public EditorTest {
protected:
    // The script member is initialised before this body runs, so it can be named and registered
    // here. Save checks the name and the category, so both are filled in for the tests that save.
    BasicScriptEditorTest() : EditorTest(FilterEditors::Makers()) {
        script->SetName("Script");
        script->SetCategory("Tests");
        Manager().AddFilter(script);
    }

    // Opens the editor on the script filter, runs act on it, then cancels unless act closed it.
    bool Run(const std::function<void(QWidget*, cVLTextField*)>& act) {
        // The answer is true after a Save and false after a Cancel. The visibility check keeps
        // Cancel from being clicked on a window that a Save in act has already closed.
        return Edit(*script, [&](QWidget* window) {
            act(window, ControlOf<cVLTextField>(window, "ef_Script"));
            if (window->isVisible())
                clickButton(window, QStringLiteral("Cancel"));
        });
    }

    // The help database the build makes, in the test's Libraries folder.
    void InstallHelpDatabase() {
        const std::filesystem::path libraries = library.folders.Root() / "Libraries";
        std::filesystem::create_directories(libraries);
        // Without options copy_file fails when the target exists, so a test can call this once for
        // its folder, and before it opens the window.
        std::filesystem::copy_file(
            (QCoreApplication::applicationDirPath() + "/Libraries/BasicScriptHelp.rsd")
                .toStdString(),
            libraries / "BasicScriptHelp.rsd");
    }

    std::shared_ptr<cQNFBasicScript> script = std::make_shared<cQNFBasicScript>();
};

// Qt separates the lines of a selection with U+2029 instead of a line feed. Turning it into a line
// feed lets the tests compare with ordinary strings.
QString selected(const cVLTextField* area) {
    return area->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
}

} // namespace

TEST_F(BasicScriptEditorTest, TestCompileReportsTheFailingLineAndSelectsIt) {
    struct Case {
        const char* name;
        QString script;
        std::string message; // "" for no error
        QString selection;   // selected afterwards
    };
    // The expression stops after its operator, so this line fails to compile wherever a case puts
    // it.
    const QString bad = QStringLiteral("Dim s As String = 1 +");
    // Builds just the start of the message. The error code and text that follow are left out of
    // the comparison, so their wording can change without breaking the test.
    const auto error = [](int line) { return "Line: " + std::to_string(line) + "\rError Code: "; };
    const Case cases[] = {
        {"no error, LF", "Dim a As Integer\nPrint(Str(a))", cBasicScriptEditor::kNoErrors, ""},
        {"first line, CR", bad + "\rDim a As Integer\rDim b As Integer", error(1), bad + "\n"},
        {"middle line, CR LF", "Dim a As Integer\r\n" + bad + "\r\nDim b As Integer", error(2),
         bad + "\n"},
        {"last line, LF", "Dim a As Integer\nDim b As Integer\n" + bad, error(3), bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script->SetScript(c.script.toStdString());
        // Messages of the previous case would otherwise still be counted in the size check below.
        dialogs.shown.clear();
        EXPECT_FALSE(Run([&](QWidget* window, cVLTextField* area) {
            clickButton(window, QStringLiteral("Test Compile"));
            EXPECT_EQ(selected(area), c.selection);
        }));
        // An assertion rather than an expectation, because the next line reads element 0.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].substr(0, c.message.size()), c.message);
        // Test Compile followed by Cancel must leave the stored script alone, its CR or CR LF
        // breaks included.
        EXPECT_EQ(script->GetScript(), c.script.toStdString());
    }
}

TEST_F(BasicScriptEditorTest, TestCompileNeverRunsTheScriptAndSaveNeverCompiles) {
    // The script would overwrite this text if it ran, so finding "kept" afterwards shows that it
    // was compiled without running. The single message shows that the compile did take place.
    ClipboardFunctions::SetClipboardText("kept", false);
    script->SetScript("SetClipboardString(\"changed\")");
    Run([](QWidget* window, cVLTextField*) {
        clickButton(window, QStringLiteral("Test Compile"));
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{cBasicScriptEditor::kNoErrors});
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "kept");

    // A script that does not compile is saved as typed, with the script's own break; an
    // unedited one byte for byte.
    script->SetScript("If Then\rx");
    EXPECT_TRUE(Run([](QWidget* window, cVLTextField* area) {
        area->moveCursor(QTextCursor::End);
        area->insertPlainText("\ny");
        // Tab has to type a tab character here. If it moved the focus instead, the tab would be
        // absent from the copied text and from the saved script.
        QTest::keyClick(area, Qt::Key_Tab);
        area->insertPlainText("z");
        // The script's Copy goes through the program's clipboard.
        area->selectAll();
        QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
        // The field works with line feeds, so the copy has them too, although the stored script
        // breaks its lines with CR.
        EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "If Then\nx\ny\tz");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(script->GetScript(), "If Then\rx\ry\tz");
    // Three kinds of break in one script: writing it back from the field with a single kind would
    // change it, so this catches a Save that rewrites an unedited script.
    script->SetScript("a\r\nb\rc\n");
    EXPECT_TRUE(Run([](QWidget* window, cVLTextField*) { clickButton(window, "Save"); }));
    EXPECT_EQ(script->GetScript(), "a\r\nb\rc\n");
}

TEST_F(BasicScriptEditorTest, TheFunctionListShowsHelpAndADoubleClickInsertsTheCall) {
    InstallHelpDatabase();
    Run([](QWidget* window, cVLTextField* area) {
        // The bar is the character at position 4, so the selection from 4 to 5 covers exactly it.
        // The double click below must replace it, giving "x = Len(text)".
        area->setPlainText("x = |");
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(4);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);

        auto* panel = ControlOf<QTabWidget>(window, "tp_FilterPanel");
        panel->setCurrentIndex(2);
        auto* list = ControlOf<cSqlListBox>(window, "lb_Functions");
        const QStringList labels = ListBoxExt::GetItemsByColumn(*list, 1);
        // A failed assertion leaves just this lambda, so Run still goes on to cancel the window.
        ASSERT_GT(labels.size(), 50);
        QStringList sorted = labels;
        sorted.sort(Qt::CaseSensitive);
        EXPECT_TRUE(labels == sorted) << "listed by label";
        EXPECT_TRUE(list->isColumnHidden(0));
        EXPECT_TRUE(list->AllowDelete == false && list->AllowEdit == false &&
                    list->AllowInsert == false);

        // indexOf gives -1 for a label that is not listed, and the assertion stops before that is
        // used as a row.
        const int len = int(labels.indexOf(QStringLiteral("Len(text)")));
        ASSERT_GE(len, 0);
        // Making the cell current stands in for a single click: it shows the help and must not
        // touch the script.
        list->setCurrentCell(len, 1);
        auto* help = ControlOf<QPlainTextEdit>(window, "ef_FunctionHelp");
        EXPECT_TRUE(help->toPlainText().startsWith(QStringLiteral("Returns the number")));
        EXPECT_EQ(area->toPlainText(), QStringLiteral("x = |"));

        // The signal is emitted directly instead of simulating two mouse presses. The inserted
        // call stays selected, and the window goes back from the function page, index 2, to the
        // script page, index 1.
        emit list->cellDoubleClicked(len, 1);
        EXPECT_EQ(area->toPlainText(), QStringLiteral("x = Len(text)"));
        EXPECT_EQ(selected(area), QStringLiteral("Len(text)"));
        EXPECT_EQ(panel->currentIndex(), 1);
    });
}

TEST_F(BasicScriptEditorTest, EveryFunctionLabelFitsItsRowAndNoTwoRowsLookAlike) {
    InstallHelpDatabase();
    Run([](QWidget* window, cVLTextField*) {
        ControlOf<QTabWidget>(window, "tp_FilterPanel")->setCurrentIndex(2);
        // Lets the pending layout of the newly shown page happen before widths and heights are
        // measured.
        QCoreApplication::processEvents();
        auto* list = ControlOf<cSqlListBox>(window, "lb_Functions");
        ASSERT_GT(list->rowCount(), 0);
        // A label wider than the list is reached by scrolling sideways.
        EXPECT_NE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QFontMetrics metrics(list->font());
        // What a cell shows of its label: the column less the text margins on both sides.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list);
        // With a style margin of 2 and a column of 200 pixels, 2 * (2 + 1) = 6 are taken off and
        // 194 remain for the label.
        const int room = list->columnWidth(1) - 2 * (margin + 1);
        QSet<QString> shown;
        for (const QString& label : ListBoxExt::GetItemsByColumn(*list, 1)) {
            // The ink keeps a pixel clear of the lines above and below the row.
            EXPECT_LE(metrics.tightBoundingRect(label).height(), list->rowHeight(0) - 2)
                << label.toStdString();
            // elidedText returns the label unchanged when it fits. Shortened labels could turn out
            // equal, as with functions that differ only near the end, so the set collects what the
            // cell shows rather than the full label.
            const QString cell = metrics.elidedText(label, list->textElideMode(), room);
            EXPECT_EQ(cell, label) << "shown whole";
            EXPECT_LE(metrics.horizontalAdvance(label), room) << label.toStdString();
            EXPECT_FALSE(shown.contains(cell)) << cell.toStdString();
            shown.insert(cell);
        }
    });
}

TEST_F(BasicScriptEditorTest, WithoutTheHelpDatabaseTheListIsEmptyAndNothingIsSaid) {
    QTemporaryDir empty;
    // Points the program at an empty libraries folder. It has to be set before the window opens,
    // and it is removed again below so that later tests in the same process don't inherit it.
    qputenv("VORLANE_LIBRARIES_DIR", empty.path().toUtf8());
    Run([](QWidget* window, cVLTextField*) {
        EXPECT_EQ(ControlOf<cSqlListBox>(window, "lb_Functions")->rowCount(), 0);
    });
    qunsetenv("VORLANE_LIBRARIES_DIR");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BasicScriptEditorTest, TheWindowIsResizableAndItsControlsFollow) {
    Run([](QWidget* window, cVLTextField* area) {
        // The menubar stands above the window's content.
        const int bar = ControlOf<QMenuBar>(window, "")->sizeHint().height();
        // The menubar's height depends on the style, so it is added to the content height instead
        // of being fixed in the numbers.
        EXPECT_EQ(window->size(), QSize(700, 550 + bar));
        EXPECT_EQ(area->size(), QSize(636, 386));
        window->resize(900, 650 + bar);
        QCoreApplication::processEvents();
        // The window grew by 200 by 100 pixels and the script field takes all of it: 636 + 200 =
        // 836 and 386 + 100 = 486.
        EXPECT_EQ(area->size(), QSize(836, 486));
        // QRect::right() is the last pixel inside the rectangle. At 900 - 17 = 883, the pixels 884
        // to 899 stay free, a margin of 16 that matches the left one of Test Compile.
        EXPECT_EQ(ControlOf<QWidget>(window, "pb_Save")->geometry().right(), 900 - 17);
        EXPECT_EQ(ControlOf<QWidget>(window, "pb_TestCompile")->geometry().left(), 16);
        EXPECT_EQ(ControlOf<QWidget>(window, "lb_Functions")->width(), 238);
    });
}
