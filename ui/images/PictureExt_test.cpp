#include "ui/images/PictureExt.h"

#include "ui/images/Canvas.h"
#include "ui/images/CanvasExt.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A 100 by 50 picture whose pixel (x, y) has red x and green y.
Picture gradient() {
    Picture picture(100, 50, 32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            picture.Image.setPixel(x, y, qRgb(x, y, 0));
    return picture;
}

const QRgb kFill = qRgb(0, 0, 255);

// What pixel (x, y) holds after the scroll: the pixel it came from, or the fill.
QRgb expected(int x, int y, int dx, int dy) {
    const int fromX = x + dx;
    const int fromY = y + dy;
    if (fromX < 0 || fromX >= 100 || fromY < 0 || fromY >= 50)
        return kFill;
    return qRgb(fromX, fromY, 0);
}

} // namespace

TEST(PictureExt, ScrollMovesThePixelsAndFillsTheUncoveredStrips) {
    const struct Case { int dx, dy; } cases[] = {{0, 10}, {-5, 0}, {3, -4}, {0, 0}};
    for (const auto& c : cases) {
        Picture picture = gradient();
        PictureExt::Scroll(picture, c.dx, c.dy, true, kFill);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(picture.Image.pixel(x, y) & RGB_MASK,
                          expected(x, y, c.dx, c.dy) & RGB_MASK)
                    << c.dx << "," << c.dy << " at " << x << "," << y;
    }
}

TEST(PictureExt, CloneKeepsDepthAndMask) {
    Picture picture = gradient();
    auto copy = PictureExt::Clone(picture, 0, true);
    EXPECT_EQ(copy->Depth(), picture.Depth());
    EXPECT_EQ(copy->Mask(false), nullptr) << "no mask to copy";
    EXPECT_EQ(copy->Image.pixel(7, 9), picture.Image.pixel(7, 9));

    Picture mask(100, 50, 32);
    mask.Image.fill(Qt::white);
    PictureExt::SetMask(picture, mask, 0);
    ASSERT_NE(picture.Mask(false), nullptr);
    copy = PictureExt::Clone(picture, 0, true);
    ASSERT_NE(copy->Mask(false), nullptr);
    EXPECT_EQ(copy->Mask(false)->Image.pixel(3, 3) & RGB_MASK, 0xFFFFFFu & RGB_MASK);
    EXPECT_EQ(PictureExt::Clone(picture, 0, false)->Mask(false), nullptr);
    EXPECT_EQ(PictureExt::Clone(picture, 8, false)->Depth(), 8);
}

TEST(PictureExt, AWhiteMaskPixelIsTransparentAndTransparencyLeavesWhiteOut) {
    Picture picture(2, 1, 32);
    picture.Image.setPixel(0, 0, qRgb(255, 255, 255));
    picture.Image.setPixel(1, 0, qRgb(10, 20, 30));
    picture.Transparent = 1;
    QImage shown = picture.ToPixmap().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 255);

    Picture mask(2, 1, 32);
    mask.Image.setPixel(0, 0, qRgb(0, 0, 0));
    mask.Image.setPixel(1, 0, qRgb(255, 255, 255));
    PictureExt::SetMask(picture, mask, 0);
    shown = picture.ToPixmap().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 255) << "a black mask pixel is opaque, white or not";
    EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 0);
}

TEST(CanvasExt, ScrollMovesTheSurfaceAndTheControlsOnIt) {
    Canvas canvas;
    canvas.resize(100, 50);
    QWidget child(&canvas);
    child.setGeometry(20, 30, 10, 10);
    canvas.show();
    canvas.Graphics() = gradient().Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    CanvasExt::Scroll(canvas, 0, 10, true, kFill);
    EXPECT_EQ(canvas.Graphics().pixel(4, 0) & RGB_MASK, qRgb(4, 10, 0) & RGB_MASK);
    EXPECT_EQ(canvas.Graphics().pixel(4, 45) & RGB_MASK, kFill & RGB_MASK);
    EXPECT_EQ(child.pos(), QPoint(20, 20));
    CanvasExt::Scroll(canvas, 0, 0, true, kFill);
    EXPECT_EQ(child.pos(), QPoint(20, 20));
}

// A dark palette draws the backdrop with a line of the text colour around its shapes, so a
// picture of dark lines stays visible on a dark window; a light palette draws it as it is, and a
// change of palette while the canvas shows takes effect at once.
TEST(Canvas, ADarkPaletteOutlinesTheBackdrop) {
    // A black dot in the middle of a 3 by 3 picture whose other pixels the mask hides.
    auto dot = std::make_shared<Picture>(3, 3, 32);
    dot->Image.setPixel(1, 1, qRgb(0, 0, 0));
    Picture mask(3, 3, 32);
    mask.Image.setPixel(1, 1, qRgb(0, 0, 0));
    PictureExt::SetMask(*dot, mask, 0);
    const QColor light(230, 230, 230);
    const QColor darkGround(40, 40, 40);
    const struct Case {
        const char* what;
        QColor window;
        QColor text;
        QColor aroundTheDot;
    } cases[] = {
        {"light", Qt::white, Qt::black, Qt::white},
        {"dark", darkGround, light, light},
    };
    Canvas canvas;
    canvas.resize(5, 5);
    canvas.SetBackdrop(dot);
    canvas.show();
    for (const auto& c : cases) {
        QPalette colours = canvas.palette();
        colours.setColor(QPalette::Window, c.window);
        colours.setColor(QPalette::WindowText, c.text);
        canvas.setPalette(colours);
        const QImage drawn = canvas.grab().toImage();
        EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::black)) << c.what;
        for (const QPoint around : {QPoint(0, 0), QPoint(2, 1), QPoint(0, 2)})
            EXPECT_EQ(drawn.pixelColor(around), c.aroundTheDot) << c.what;
        EXPECT_EQ(drawn.pixelColor(4, 4), c.window) << c.what << ": beyond the line";
        EXPECT_EQ(canvas.Backdrop(), dot) << c.what;
    }
}
