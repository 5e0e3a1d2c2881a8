// The program's windows on an X11 desktop with a window manager, with the window layer installed:
// under a dark palette the document's text area, its toolbar and the Filter Library follow the
// palette; the BASIC Script editor and the preferences lie within the screen, frame included, at
// the scale factor the tests run with; a changed document marks its title. Each test leaves a
// picture of the screen in the temporary folder for a person to look at.
#include "app/WindowLayer.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/iLibraryWindowServices.h"
#include "app/application/iShellServices.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cQNFilter.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/X11Peer.h"
#include "platform/threads/Threads.h"
#include "ui/controls/clsToolbarButton.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/cTextFileEditor.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The application with its library and the window layer installed, as start-up leaves it.
struct Started {
    Started() {
        std::filesystem::create_directories(library.folders.Root() / "Libraries" / "Images");
        for (const auto& picture : std::filesystem::directory_iterator(
                 std::filesystem::path(VORLANE_SOURCE_DIR) / "resources/Libraries/Images"))
            std::filesystem::copy(picture.path(), library.folders.Root() / "Libraries/Images" /
                                                      picture.path().filename());
        library.app.LoadPreferences();
        installed = WindowLayer::Get().Install(library.app);
    }
    ~Started() { Threads::StopAll(); }
    Library library;
    std::shared_ptr<void> installed;
};

// The screen as the user sees it, frames and all, saved under the name and the scale factor.
void saveScreen(const QString& name) {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    const QString file =
        QDir::temp().filePath(QStringLiteral("vorlane-%1-x%2.png").arg(name, scale));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
}

// Waits until the window manager has framed the window and told its frame.
bool framed(QWidget& window) {
    return QTest::qWaitForWindowExposed(&window) &&
           QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); });
}

bool frameOnScreen(const QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(61, 111, 180));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

} // namespace

TEST(DesktopLooks, UnderADarkPaletteTheDocumentAndTheLibraryFollowIt) {
    Started started;
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        cTextFileEditor document;
        document.SetText("A dark desktop.\nThe text and its ground follow the palette.\n");
        document.MakeClean();
        ASSERT_TRUE(showActive(document));
        ASSERT_TRUE(framed(document));
        auto* text = document.findChild<cTextEditor*>();
        ASSERT_NE(text, nullptr);
        const QImage drawn = text->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 4, drawn.height() - 4), QColor(30, 30, 30));
        // The toolbar's pictures are drawn with a light line around their dark shapes.
        const auto buttons = document.findChildren<clsToolbarButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        const QImage picture = buttons.front()->grab().toImage();
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lit += picture.pixelColor(x, y) == QColor(230, 230, 230);
        EXPECT_GT(lit, 0);
        saveScreen(QStringLiteral("dark-document"));

        started.library.app.GetLibraryWindows()->OpenFilterLibrary();
        QWidget* library = QApplication::activeWindow();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Vorlane Filter Library")
                library = window;
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(framed(*library));
        auto* table = library->findChild<QTableView*>("lb_FilterList");
        ASSERT_NE(table, nullptr);
        const QImage rows = table->viewport()->grab().toImage();
        EXPECT_EQ(rows.pixelColor(rows.width() - 2, rows.height() - 2), QColor(30, 30, 30));
        saveScreen(QStringLiteral("dark-library"));
        library->close();
        document.close();
    }
    QApplication::setPalette(before);
}

TEST(DesktopLooks, TheScriptEditorAndThePreferencesLieWithinTheScreen) {
    Started started;
    std::shared_ptr<cQNFilter> script;
    for (const FilterType& type : FilterTypes::All())
        if (std::string(type.UserType) == "BASIC Script")
            script = cFilterFactory::NewFilterByType(type.TypeId);
    ASSERT_NE(script, nullptr);
    const struct Case {
        QString name;
        std::function<void()> open;
    } cases[] = {
        {QStringLiteral("script-editor"), [&] { script->UserEdit(); }},
        {QStringLiteral("preferences"),
         [&] { started.library.app.Services().ShellWindows->OpenPreferencesDialog(); }},
    };
    for (const Case& c : cases) {
        bool looked = false;
        ModalAnswer answer([&](QWidget* window) {
            looked = framed(*window);
            // The window fits again once the window manager has told its frame.
            EXPECT_TRUE(QTest::qWaitFor([&] { return frameOnScreen(*window); }))
                << c.name.toStdString() << " " << window->frameGeometry().width() << "x"
                << window->frameGeometry().height();
            saveScreen(c.name);
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        });
        c.open();
        EXPECT_TRUE(looked) << c.name.toStdString();
    }
}

TEST(DesktopLooks, AChangedDocumentMarksItsTitle) {
    Started started;
    cTextFileEditor document;
    ASSERT_TRUE(showActive(document));
    ASSERT_TRUE(framed(document));
    const QString clean = document.windowHandle()->title();
    document.SetText("changed");
    document.MakeDirty();
    EXPECT_EQ(document.windowHandle()->title(), clean + "*");
    // Only the picture waits for the window manager to draw the new title.
    QTest::qWait(300);
    saveScreen(QStringLiteral("modified-title"));
    document.MakeClean();
    EXPECT_EQ(document.windowHandle()->title(), clean);
    document.close();
}
