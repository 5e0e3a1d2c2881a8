/*
 * Runs the library on picture files written to temporary folders, then through AppImages, and last
 * on the folder that ships with the program. The pictures differ in size, so a width of 2, 3 or 4
 * tells which file answered. Their one black pixel on white lets the alpha checks tell drawn
 * pixels from transparent ones.
 */
#include "ui/images/cImageServer.h"

#include "platform/testing/ScriptedDialogs.h"
#include "ui/images/AppImages.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Writes a picture of the size, white with one black pixel at (0, 0).
void writePicture(const QString& path, int size, const char* format) {
    // RGB32 carries no alpha, so transparency seen later comes from the masking and not from the
    // file.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    // A failed ASSERT_TRUE returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

// A folder holding the files of the image-name cases.
struct Folder {
    // The folder and its files are removed when this member is destroyed, so a Folder must outlive
    // the loading.
    QTemporaryDir dir;
    Folder() {
        writePicture(dir.filePath("Tool.large.png"), 4, "PNG");
        writePicture(dir.filePath(".hidden.png"), 4, "PNG");
        // Holds a valid PNG, so only its name can keep it out.
        writePicture(dir.filePath("NoDot"), 4, "PNG");
        writePicture(dir.filePath("Note.png"), 2, "PNG");
        writePicture(dir.filePath("Note.bmp"), 3, "BMP");
        // A folder with a picture's name is listed with the files but cannot be read as an image.
        QDir(dir.path()).mkdir("Folder.png");
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before any loading.
        std::ofstream(dir.filePath("Text.png").toStdString()) << "no picture";
    }
    std::filesystem::path path() const { return dir.path().toStdString(); }
};

} // namespace

TEST(cImageServer, NamesEndAtTheFirstDot) {
    const struct Case {
        const char* name;
        int width; // 0: missing
    } cases[] = {
        {"Tool", 4},   {"Tool.large", 0}, {"", 0},     {".hidden", 0}, {"NoDot", 0},
        {"Folder", 0}, {"Text", 0},       {"Note", 2}, // Note.bmp and Note.png are both kept; the
                                                       // one sorted first answers
        {"note", 2},                                   // names compare without regard to case
    };
    Folder folder;
    cImageServer library;
    library.LoadImages(folder.path());
    for (const auto& c : cases) {
        const auto picture = library.GetImage(c.name);
        EXPECT_EQ(picture ? picture->Width() : 0, c.width) << c.name;
    }
}

TEST(cImageServer, SharedPicturesAndMaskedCopies) {
    Folder folder;
    cImageServer library;
    library.LoadImages(folder.path());
    // Compares pointers: both calls must return the one stored object.
    EXPECT_EQ(library.GetImage("Tool"), library.GetImage("Tool"));
    const auto copy = library.GetImageClone("Tool", true, 0);
    // Each call must build a new object, so that changing one copy leaves the other alone.
    EXPECT_NE(copy, library.GetImageClone("Tool", true, 0));
    EXPECT_EQ(copy->Transparent, 1) << "no Tool_mask: white is transparent";
    // Pixel (1, 1) is white and so left out; the black pixel (0, 0) below stays opaque.
    EXPECT_EQ(qAlpha(copy->ToPixmap().toImage().pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(copy->ToPixmap().toImage().pixel(0, 0)), 255);
    const auto plain = library.GetImageClone("Tool", false, 0);
    EXPECT_EQ(plain->Transparent, 0);
    EXPECT_EQ(plain->Mask(false), nullptr);
    EXPECT_EQ(library.GetImageClone("Missing", true, 0), nullptr);

    // A companion mask: its white pixels are transparent, its black ones opaque.
    QImage mask(4, 4, QImage::Format_RGB32);
    mask.fill(Qt::black);
    // The mask is the reverse of what Transparent would do: it hides the black pixel and shows the
    // white ones, so the checks below can pass only if the mask was used.
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.save(folder.dir.filePath("Tool_mask.png"));
    // The folder is read only in LoadImages, so the new mask file needs a second load.
    library.LoadImages(folder.path());
    ASSERT_NE(library.GetImage("Tool_mask"), nullptr) << "a mask is an image of its own";
    const QImage shown = library.GetImageClone("Tool", true, 0)->ToPixmap().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 255);
}

TEST(cImageServer, AFileInPlaceOfTheFolderLoadsNothingSilently) {
    Folder folder;
    cImageServer library;
    library.LoadImages(folder.path());
    library.LoadImages(folder.path() / "Note.png");
    EXPECT_NE(library.GetImage("Note"), nullptr) << "the old lists stay";
}

TEST(AppImages, AMissingFolderIsToldOnceAndLeavesTheLibraryEmpty) {
    QTemporaryDir libraries;
    // Set before LoadImages, which looks up the libraries folder on each call.
    setenv("VORLANE_LIBRARIES_DIR", libraries.path().toUtf8().constData(), 1);
    {
        ScriptedDialogs dialogs;
        AppImages::LoadImages();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // Compares just the first 36 characters, so the rest of the message may change without
        // breaking the test.
        EXPECT_EQ(dialogs.shown[0].message.substr(0, 36), "The Images folder could not be locat");
        // A library exists even though the folder is missing; it is simply empty.
        EXPECT_EQ(AppImages::Library()->GetImage("Note"), nullptr);
    }
    QDir(libraries.path()).mkdir("Images");
    writePicture(libraries.filePath("Images/Note.png"), 2, "PNG");
    {
        ScriptedDialogs dialogs;
        AppImages::LoadImages();
        EXPECT_TRUE(dialogs.shown.empty());
        // The second LoadImages replaced the library, so Library() is asked again instead of
        // reusing an earlier pointer.
        EXPECT_NE(AppImages::Library()->GetImage("Note"), nullptr);
    }
    unsetenv("VORLANE_LIBRARIES_DIR");
}

TEST(cImageServer, TheShippedFolderHoldsEveryPictureTheWindowsAskFor) {
    cImageServer library;
    library.LoadImages(std::filesystem::path(VORLANE_TESTDATA) / "../../resources/Libraries/Images");
    // GetImageClone returns nullptr only when the picture itself is missing. A picture without a
    // "_mask" companion passes, while an unreadable folder would fail for every name.
    for (const char* name :
         {"Note", "Linebreaks", "Logo2", "KelmornWorksLogo", "NewDocument", "OpenDocument",
          "SaveDocument", "PageSetup", "Print", "Cut", "Copy", "Paste", "InsertDate", "InsertTime",
          "Search"})
        EXPECT_NE(library.GetImageClone(name, true, 0), nullptr) << name;
}
