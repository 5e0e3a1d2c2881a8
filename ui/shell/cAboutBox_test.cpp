/*
 * Runs the real about box once per case and acts on it from inside its modal run. The tests cover
 * the version line, the keys, the order of closing and opening an address, and the logos with and
 * without their pictures. They share runBox, which also checks that the box was answered and is
 * hidden afterwards.
 */
#include "ui/shell/cAboutBox.h"

#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/UrlCatcher.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/controls/cIsCanvas.h"
#include "ui/images/cImageServer.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Takes the parts in the order they are read: version(3, 1, 2, 'b', 4) is shown as 3.1.2b4.
Universals::AppVersion version(int32_t major, int32_t minor, int32_t fix, char stage,
                               int32_t nonRelease) {
    return {major, minor, fix, stage, nonRelease};
}

// Runs a new box with the version, handing it to the action once it shows.
void runBox(const Universals::AppVersion& shown, const std::function<void(cAboutBox*)>& act) {
    // The answer has to exist before ShowModal, which blocks until the action closes the box.
    ModalAnswer answer([&](QWidget* widget) { act(static_cast<cAboutBox*>(widget)); });
    cAboutBox box(shown);
    box.ShowModal();
    EXPECT_TRUE(answer.answered());
    EXPECT_FALSE(box.isVisible());
}

} // namespace

TEST(cAboutBox, TheFirstLineNamesTheVersion) {
    // A fix number of 0 is left out, so 3, 1, 0, 'f', 1 reads 3.1f1, while a last number of 0
    // stays, as in 3.1f0.
    const struct {
        Universals::AppVersion version;
        const char* line;
    } cases[] = {{version(3, 1, 2, 'b', 4), "Vorlane 3.1.2b4 by Kelmorn Works"},
                 {version(3, 1, 0, 'f', 1), "Vorlane 3.1f1 by Kelmorn Works"},
                 {version(3, 1, 0, 'f', 0), "Vorlane 3.1f0 by Kelmorn Works"}};
    for (const auto& c : cases) {
        runBox(c.version, [&](cAboutBox* box) {
            const QString text = box->iMessage->toPlainText();
            // Section 0 is the text before the first line break, and it has to match as a whole.
            EXPECT_EQ(text.section('\n', 0, 0), c.line);
            EXPECT_FALSE(text.contains("^version"));
            EXPECT_TRUE(box->iMessage->isReadOnly());
            EXPECT_TRUE(box->iMessage->textInteractionFlags() & Qt::TextSelectableByMouse);
            clickButton(box, "OK");
        });
    }
}

// The focus starts on OK, at the right; Tab goes round the buttons from left to right.
TEST(cAboutBox, TabGoesLeftToRightAndReturnAndEscapeCloseIt) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
        runBox(version(3, 1, 0, 'f', 1), [&](cAboutBox* box) {
            // From OK the round wraps to the leftmost button. The message field is missing from it
            // because it takes the focus only by a click.
            EXPECT_EQ(TabRound(*box), (QStringList{"iOK", "iEmail", "iWeb"}));
            pressKey(box, key);
        });
}

// The desktop is handed the address only once the box is gone.
TEST(cAboutBox, WebAndEmailCloseTheBoxFirst) {
    const struct {
        const char* button;
        const char* url;
    } cases[] = {{"Web", "https://www.kelmornworks.com/vorlane/"},
                 {"E-mail", "mailto:support@kelmornworks.com"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        UrlCatcher catcher({"https", "mailto"});
        // Starts as true, so the test also fails if the handler is never called.
        bool shownAtOpening = true;
        runBox(version(3, 1, 0, 'f', 1), [&](cAboutBox* box) {
            // Set inside the action because the box exists only from there on. The pointer is
            // captured by value, as the parameter ends with the action while the box lives until
            // runBox returns.
            catcher.onOpen = [&, box](const QUrl&) { shownAtOpening = box->isVisible(); };
            clickButton(box, c.button);
        });
        // Stops the test before the first element of an empty list is read.
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_EQ(catcher.opened[0].toString(), c.url);
        EXPECT_FALSE(shownAtOpening);
    }
}

TEST(cAboutBox, MissingLogosLeaveBlanks) {
    // Records the dialogs shown while the box runs; the empty list at the end proves that a
    // missing logo is not reported to the user.
    ScriptedDialogs dialogs;
    runBox(version(3, 1, 0, 'f', 1), [](cAboutBox* box) {
        // The canvases keep the names of their pictures even when there is no image to draw.
        EXPECT_EQ(box->cv_Logo2->ImageName, "Logo2");
        EXPECT_EQ(box->cv_KelmornWorksLogo->ImageName, "KelmornWorksLogo");
        EXPECT_FALSE(box->cv_Logo2->GetImage());
        EXPECT_FALSE(box->cv_KelmornWorksLogo->GetImage());
        clickButton(box, "OK");
    });
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(cAboutBox, TheShippedLogosShowWhole) {
    cImageServer images;
    images.LoadImages(std::filesystem::path(VORLANE_TESTDATA) / "../../resources/Libraries/Images");
    // The slot is given the address of a local server, so it has to be reset before the test
    // returns.
    ImageServer::Slot.Install(&images);
    runBox(version(3, 1, 0, 'f', 1), [](cAboutBox* box) {
        for (const cIsCanvas* logo : {box->cv_Logo2, box->cv_KelmornWorksLogo}) {
            SCOPED_TRACE(logo->objectName().toStdString());
            const std::shared_ptr<Picture> picture = logo->GetImage();
            // The null check comes first, since the sizes are read through the pointer. The canvas
            // does not scale, so a picture larger than it would be cut.
            EXPECT_TRUE(picture && logo->width() >= picture->Width() &&
                        logo->height() >= picture->Height());
            // The drawing keeps off the picture's edges: nothing of it is cut there.
            const QImage drawn(QString::fromStdString(
                (std::filesystem::path(VORLANE_TESTDATA) / "../../resources/Libraries/Images" /
                 (logo->ImageName.toStdString() + ".png"))
                    .string()));
            // A file that cannot be read gives a null image, which has no pixel to compare with.
            ASSERT_FALSE(drawn.isNull());
            // The top left pixel stands for the background, and each pixel on the border has to
            // equal it.
            const QRgb ground = drawn.pixel(0, 0);
            // Walks the top and bottom rows: a picture 40 high is read at y 0 and 39. The next
            // loop does the same for the left and right columns.
            for (int x = 0; x < drawn.width(); ++x)
                for (int y : {0, drawn.height() - 1})
                    EXPECT_EQ(drawn.pixel(x, y), ground) << x << "," << y;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x : {0, drawn.width() - 1})
                    EXPECT_EQ(drawn.pixel(x, y), ground) << x << "," << y;
            // Both rectangles are in the box's coordinates, so they can be compared directly.
            EXPECT_TRUE(box->rect().contains(logo->geometry()));
            EXPECT_FALSE(logo->geometry().intersects(box->iOK->geometry()));
        }
        const QString pictures = QString::fromUtf8(qgetenv("VORLANE_SCREENSHOT_DIR"));
        // A picture of the box is saved only when the variable names a folder.
        if (!pictures.isEmpty()) {
            EXPECT_TRUE(box->grab().save(pictures + QStringLiteral("/cAboutBox.png")));
        }
        clickButton(box, "OK");
    });
    // Takes the server out of the slot while it still exists, so later tests find no pointer to a
    // destroyed object.
    ImageServer::Slot.Reset();
}
