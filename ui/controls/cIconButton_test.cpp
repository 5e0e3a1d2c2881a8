/*
 * Checks which picture an icon control asks the image library for and what it shows when there is
 * none. A fake library, installed for the length of each test that needs one, notes every request,
 * so the tests can compare both the name and the number of requests.
 */
#include "ui/controls/cIconButton.h"

#include "ui/images/iImageServer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A library holding the pictures "Note", "cvLogo" and "Logo"; it records what it is asked for.
class FakeLibrary : public iImageServer {
public:
    // The library is reached through one shared slot, so only one fake may live at a time; its
    // destructor empties the slot for the next.
    FakeLibrary() { ImageServer::Slot.Install(this); }
    ~FakeLibrary() override { ImageServer::Slot.Reset(); }
    std::shared_ptr<Picture> GetImage(const QString& name) override {
        asked << "shared " + name;
        return find(name);
    }
    std::shared_ptr<Picture> GetImageClone(const QString& name, bool mask, int32_t) override {
        asked << name;
        EXPECT_TRUE(mask);
        auto picture = find(name);
        // A clone is a new object, unlike the picture GetImage hands out; an unknown name gives
        // null in both.
        return picture ? std::make_shared<Picture>(*picture) : nullptr;
    }
    QStringList asked;

private:
    std::shared_ptr<Picture> find(const QString& name) {
        if (name != "Note" && name != "cvLogo" && name != "Logo")
            return nullptr;
        // Made at the first request and kept, so one name gives the same shared picture each time.
        auto& picture = pictures[name];
        if (!picture)
            picture = std::make_shared<Picture>(32, 32, 32);
        return picture;
    }
    std::map<QString, std::shared_ptr<Picture>> pictures;
};

} // namespace

TEST(cIconButton, OpeningTakesThePictureNamedAfterTheControl) {
    struct Case {
        const char* control;
        const char* preset;
        int32_t presetTransparent;
        const char* asked;
        bool shown;
        int32_t transparent;
    } cases[] = {
        {"ib_Note", "", 0, "Note", true, 1},
        {"cvLogo", "", 0, "cvLogo", true, 1},            // no "_": the whole name
        {"cv_App_Logo", "", 0, "cv_App_Logo", false, 1}, // two "_": the whole name
        {"ib_Note", "cvLogo", 1, "cvLogo", true, 1},     // a name set by the layout wins
        {"ib_Note", "Logo", 0, "shared Logo", true, 0},  // untransparent: the shared picture
        {"ib_Missing", "", 0, "Missing", false, 1},
    };
    for (const auto& c : cases) {
        // Declared before the button, so the library outlives it.
        FakeLibrary library;
        cIconButton button;
        button.setObjectName(c.control);
        button.ImageName = c.preset;
        button.Transparent = c.presetTransparent;
        button.show();
        button.hide();
        button.show(); // the picture is fetched once, when the control opens
        // A single entry also proves that the second show fetched nothing.
        EXPECT_EQ(library.asked, QStringList{c.asked}) << c.control;
        // A control named by its object name ends up transparent even if its picture is missing.
        EXPECT_EQ(button.Transparent, c.transparent) << c.control;
        EXPECT_EQ(button.Backdrop() != nullptr, c.shown) << c.control;
        EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    }
}

TEST(cIconButton, AMissingPictureKeepsTheEarlierBackdrop) {
    FakeLibrary library;
    cIsCanvas canvas;
    EXPECT_TRUE(canvas.SetImage("Note", 1, 2));
    const auto shown = canvas.Backdrop();
    EXPECT_FALSE(canvas.SetImage("Missing", 1, 0));
    // The failed call leaves no current image, yet the backdrop shown before stays in place.
    EXPECT_EQ(canvas.GetImage(), nullptr);
    EXPECT_EQ(canvas.Backdrop(), shown);
}

TEST(cIconButton, SetupImageFromTheOpenHandlerChoosesThePicture) {
    FakeLibrary library;
    cIsCanvas canvas;
    canvas.setObjectName("ib_Note");
    // The handler's choice replaces the name taken from the control, so "Note" is never requested.
    QObject::connect(&canvas, &cIsCanvas::Open, [&] { canvas.SetupImage("Logo", 0, 3); });
    canvas.show();
    EXPECT_EQ(library.asked, QStringList{"shared Logo"});
    EXPECT_EQ(canvas.GetHAlign(), 0);
}

TEST(cIconButton, WithoutALibraryItStaysBlank) {
    cIconButton button;
    button.setObjectName("ib_Note");
    button.show();
    // The name is still worked out from the control, though nobody can supply the picture.
    EXPECT_EQ(button.ImageName, "Note");
    EXPECT_EQ(button.Backdrop(), nullptr);
}
