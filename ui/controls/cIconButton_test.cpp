#include "cIconButton.h"

#include "iImageServer.h"

#include <gtest/gtest.h>

namespace {

// A library holding the pictures "Note" and "cvLogo"; it records what it is asked for.
class FakeLibrary : public iImageServer {
public:
    FakeLibrary() { ImageServer::SetServer(this); }
    ~FakeLibrary() override { ImageServer::SetServer(nullptr); }
    QPixmap GetImageClone(const QString& name, bool mask, int32_t) override {
        asked << name;
        EXPECT_TRUE(mask);
        if (name != "Note" && name != "cvLogo")
            return {};
        QPixmap picture(32, 32);
        picture.fill(Qt::red);
        return picture;
    }
    QStringList asked;
};

} // namespace

TEST(cIconButton, OpeningTakesThePictureNamedAfterTheControl) {
    struct Case {
        const char* control;
        const char* preset;
        const char* asked;
        bool shown;
    } cases[] = {
        {"ib_Note", "", "Note", true},
        {"cvLogo", "", "cvLogo", true},            // no "_": the whole name
        {"cv_App_Logo", "", "cv_App_Logo", false}, // two "_": the whole name
        {"ib_Note", "cvLogo", "cvLogo", true},     // a name set by the layout wins
        {"ib_Missing", "", "Missing", false},
    };
    for (const auto& c : cases) {
        FakeLibrary library;
        cIconButton button;
        button.setObjectName(c.control);
        button.ImageName = c.preset;
        button.show();
        button.hide();
        button.show(); // the picture is fetched once, when the control opens
        EXPECT_EQ(library.asked, QStringList{c.asked}) << c.control;
        EXPECT_EQ(button.ImageName, c.asked) << c.control;
        EXPECT_EQ(!button.pixmap().isNull(), c.shown) << c.control;
        EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    }
}

TEST(cIconButton, WithoutALibraryItStaysBlank) {
    cIconButton button;
    button.setObjectName("ib_Note");
    button.show();
    EXPECT_EQ(button.ImageName, "Note");
    EXPECT_TRUE(button.pixmap().isNull());
}
