#include "ui/desktop/DesktopIdentity.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kResources = QStringLiteral(VORLANE_TESTDATA "/../../resources");

} // namespace

TEST(DesktopIdentity, EveryIconIsASquarePngOfItsFoldersSize) {
    const QRegularExpression folderSize(QStringLiteral("/(\\d+)x(\\d+)/apps/vorlane\\.png$"));
    QDirIterator files(kResources + "/icons/hicolor", {"vorlane.png"}, QDir::Files,
                       QDirIterator::Subdirectories);
    QList<int> sizes;
    while (files.hasNext()) {
        const QString file = files.next();
        SCOPED_TRACE(file.toStdString());
        const auto match = folderSize.match(file);
        ASSERT_TRUE(match.hasMatch());
        ASSERT_EQ(match.captured(1), match.captured(2));
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), "png");
        EXPECT_EQ(reader.size(), QSize(match.captured(1).toInt(), match.captured(1).toInt()));
        sizes.append(match.captured(1).toInt());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST(DesktopIdentity, ApplyNamesTheEntryAndGivesWindowsTheBuiltInIconOutsideATheme) {
    DesktopIdentity::Apply();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "vorlane");
    // The offscreen test platform has no icon theme holding "vorlane": the built-in pictures serve.
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes().size(), 7);
    EXPECT_FALSE(QGuiApplication::windowIcon().pixmap(48).isNull());
}

TEST(DesktopIdentity, TheDesktopEntryIsValid) {
    QProcess validate;
    validate.start("desktop-file-validate", {kResources + "/desktop/vorlane.desktop"});
    ASSERT_TRUE(validate.waitForFinished()) << "desktop-file-validate is not installed";
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    EXPECT_TRUE(validate.readAllStandardOutput().isEmpty());
}
