/*
 * Checks the recoloured variants pixel by pixel on an icon of three pixels, then the backdrop and
 * the signals as the icon, the mouse and the enabled state change. Expected colours come from hsv,
 * which takes the same way through QColor as the button, so rounding agrees. Backdrops are
 * compared by pointer, since the button must show one of its own three pictures.
 */
#include "ui/controls/clsToolbarButton.h"

#include "ui/images/PictureExt.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// White has no saturation to lose and black no value, so they are the edge cases. Red has both: a
// quarter of its saturation, 0.8, turns 200, 40, 40 into about 200, 160, 160, and three quarters
// of its value into about 150, 30, 30.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(200, 40, 40);

// A row of white, black and red pixels; with a mask, the red one lies under maskColour.
std::shared_ptr<Picture> icon(std::optional<QRgb> maskColour) {
    auto picture = std::make_shared<Picture>(3, 1, 32);
    picture->Image.setPixel(0, 0, kWhite);
    picture->Image.setPixel(1, 0, kBlack);
    picture->Image.setPixel(2, 0, kRed);
    if (maskColour) {
        Picture mask(3, 1, 32);
        // Black leaves the first two pixels open to recolouring, so only the red one depends on
        // maskColour.
        mask.Image.fill(kBlack);
        mask.Image.setPixel(2, 0, *maskColour);
        PictureExt::SetMask(*picture, mask, 0);
    }
    return picture;
}

// Drops the alpha byte, so that colours alone are compared.
QRgb pixel(const std::shared_ptr<Picture>& picture, int x) {
    return picture->Image.pixel(x, 0) & RGB_MASK;
}

// Factors of 1 leave a component as it is, so each expectation changes just one of the two.
QRgb hsv(QRgb colour, double saturation, double value) {
    float h = 0, s = 0, v = 0;
    QColor(colour).getHsvF(&h, &s, &v);
    return QColor::fromHsvF(h, s * saturation, v * value).rgb() & RGB_MASK;
}

} // namespace

TEST(clsToolbarButton, VariantsOfWhiteBlackAndMaskedPixels) {
    const struct Case {
        const char* what;
        std::optional<QRgb> mask;
        bool redChanged;
    } cases[] = {
        {"no mask", std::nullopt, true},
        {"white mask pixel", kWhite, false},
        {"grey mask pixel", qRgb(128, 128, 128), true},
        {"black mask pixel", kBlack, true},
    };
    for (const auto& c : cases) {
        clsToolbarButton button;
        button.SetIcon(icon(c.mask));
        const auto disabled = button.GetIconDisabled();
        const auto pressed = button.GetIconMouseDown();
        EXPECT_EQ(pixel(disabled, 0), kWhite & RGB_MASK) << c.what << ": white has no saturation";
        // Three quarters of 255 give a grey of about 191.
        EXPECT_EQ(pixel(pressed, 0), hsv(kWhite, 1, 0.75)) << c.what << ": grey at 75% value";
        EXPECT_EQ(pixel(disabled, 1), kBlack & RGB_MASK) << c.what;
        EXPECT_EQ(pixel(pressed, 1), kBlack & RGB_MASK) << c.what;
        EXPECT_EQ(pixel(disabled, 2), c.redChanged ? hsv(kRed, 0.25, 1) : (kRed & RGB_MASK))
            << c.what;
        EXPECT_EQ(pixel(pressed, 2), c.redChanged ? hsv(kRed, 1, 0.75) : (kRed & RGB_MASK))
            << c.what;
        EXPECT_EQ(disabled->Mask(false) != nullptr, c.mask.has_value()) << "the mask stays";
    }
}

TEST(clsToolbarButton, NilRemovesThePictureAndANewIconBringsTheVariantsBack) {
    clsToolbarButton button;
    button.SetIcon(icon(std::nullopt));
    button.SetIcon(nullptr);
    EXPECT_EQ(button.Backdrop(), nullptr);
    EXPECT_EQ(button.GetIconDisabled(), nullptr);
    button.SetIcon(icon(std::nullopt));
    // The button is enabled and not pressed, so the backdrop must be the very picture Icon
    // returns, not an equal copy.
    EXPECT_EQ(button.Backdrop(), button.Icon());
    EXPECT_NE(button.GetIconMouseDown(), nullptr);
}

TEST(clsToolbarButton, PressReleaseAndRightClick) {
    clsToolbarButton button;
    button.resize(24, 24);
    button.SetIcon(icon(std::nullopt));
    button.show();
    QSignalSpy downs(&button, &clsToolbarButton::MouseDown);
    QSignalSpy ups(&button, &clsToolbarButton::MouseUp);

    // Sent before any left press, so neither the press nor the release may change the picture or
    // raise a signal.
    QTest::mousePress(&button, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(button.Backdrop(), button.Icon()) << "a right click is no press";
    QTest::mouseRelease(&button, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(downs.count() + ups.count(), 0);

    QTest::mousePress(&button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(button.Backdrop(), button.GetIconMouseDown());
    // The point lies outside the button's 24 by 24 area, and the signal must carry it unclipped.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {40, -3});
    EXPECT_EQ(button.Backdrop(), button.Icon());
    ASSERT_EQ(ups.count(), 1) << "a release outside is raised all the same";
    EXPECT_EQ(ups[0][0].toInt(), 40);
    EXPECT_EQ(downs.count(), 1);

    button.setEnabled(false);
    // Asks for the pressed picture on purpose, as the disabled state has to win over it.
    button.RefreshIcon(true);
    EXPECT_EQ(button.Backdrop(), button.GetIconDisabled());
}
