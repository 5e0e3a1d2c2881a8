// The batch window on an X11 desktop with a window manager, after a run over files filtered at
// once: its status line gives the counts whole, within the window. The test leaves a picture of
// the screen in the temporary folder for a person to look at.
#include "platform/testing/X11Peer.h"
#include "ui/batch/BatchTestSupport.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class BatchLooks : public BatchTest {};

TEST_F(BatchLooks, AfterARunTheStatusLineShowsTheCountsWhole) {
    ASSERT_TRUE(showActive(*window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->windowHandle()->frameMargins().isNull(); }));
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 12; ++i)
        files.push_back(write("file " + std::to_string(i) + ".txt", "lower " + std::to_string(i)));
    for (int i = 0; i < 3; ++i)
        files.push_back(write("same " + std::to_string(i) + ".txt", "UPPER"));
    // Listed, then gone before the run: skipped.
    files.push_back(write("gone.txt", "lower"));
    for (const auto& file : files)
        window->AddFile(file, true);
    std::filesystem::remove(files.back());
    window->cb_VerifyFilter()->setChecked(false);
    window->FilterApply({Variant("Uppercase")}, false);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(read(files[0]), "LOWER 0");
    EXPECT_EQ(messages().size(), 1u);
    const QString expected = "Finished processing: 12 written, 3 unchanged, 1 skipped. Idle.";
    const QLabel& status = *window->st_Status();
    EXPECT_EQ(status.text(), expected);
    EXPECT_LE(status.fontMetrics().horizontalAdvance(expected), status.width());
    EXPECT_TRUE(window->rect().contains(QRect(status.mapTo(window, QPoint()), status.size())));
    QTest::qWait(50);
    const QString picture = QDir::temp().filePath(QStringLiteral("vorlane-batch-after-run.png"));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(picture));
}

} // namespace
