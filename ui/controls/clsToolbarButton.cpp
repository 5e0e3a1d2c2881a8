/*
 * Builds the disabled and pressed variants once, when an icon is set, and afterwards only switches
 * the backdrop among the three pictures. RefreshIcon makes that choice from the enabled state and
 * the flag it is given. A left press or release refreshes the picture before it raises its signal,
 * so a handler finds the new backdrop in place.
 */
#include "ui/controls/clsToolbarButton.h"

#include "ui/images/PictureExt.h"

#include <QColor>
#include <QMouseEvent>

#include <functional>

namespace {

constexpr double kDisabledSaturation = 0.25;
constexpr double kPressedValue = 0.75;

// A copy of the icon with every pixel that its mask does not make fully transparent (pure white
// in the mask) recoloured in HSV.
std::shared_ptr<Picture> recoloured(const Picture& icon,
                                    const std::function<void(float& s, float& v)>& change) {
    // Working on a clone keeps the caller's icon unchanged. ARGB32 lets setPixel take a colour,
    // where an indexed image would expect a table index.
    std::shared_ptr<Picture> copy = PictureExt::Clone(icon, 0, true);
    copy->Image = copy->Image.convertToFormat(QImage::Format_ARGB32);
    const std::shared_ptr<Picture> mask = copy->Mask(false);
    for (int x = 0; x < copy->Width(); ++x) {
        for (int y = 0; y < copy->Height(); ++y) {
            // RGB_MASK drops the alpha byte before the comparison. A mask pixel of 128 grey is not
            // pure white, so its icon pixel is recoloured.
            if (mask && (mask->Image.pixel(x, y) & RGB_MASK) == RGB_MASK)
                continue;
            float h = 0, s = 0, v = 0;
            // Greys have no hue and give -1, which fromHsvF accepts, so the hue can be passed back
            // as it came.
            QColor(copy->Image.pixel(x, y)).getHsvF(&h, &s, &v);
            change(s, v);
            copy->Image.setPixel(x, y, QColor::fromHsvF(h, s, v, 1.0).rgba());
        }
    }
    return copy;
}

} // namespace

void clsToolbarButton::SetIcon(std::shared_ptr<Picture> picture) {
    if (!picture) {
        // All three go together, so a later RefreshIcon cannot bring back a variant of the removed
        // icon.
        IconNormal = IconDisabled = IconMouseDown = nullptr;
        SetBackdrop(nullptr);
        return;
    }
    IconNormal = std::move(picture);
    SetupIconDisabled(*IconNormal);
    SetupIconMouseDown(*IconNormal);
    RefreshIcon(false);
}

void clsToolbarButton::SetupIconDisabled(const Picture& picture) {
    IconDisabled = recoloured(picture, [](float& s, float&) { s *= kDisabledSaturation; });
}

void clsToolbarButton::SetupIconMouseDown(const Picture& picture) {
    IconMouseDown = recoloured(picture, [](float&, float& v) { v *= kPressedValue; });
}

void clsToolbarButton::RefreshIcon(bool pressed) {
    if (!isEnabled())
        SetBackdrop(IconDisabled);
    else
        SetBackdrop(pressed ? IconMouseDown : IconNormal);
}

void clsToolbarButton::showEvent(QShowEvent* event) {
    Canvas::showEvent(event);
    if (opened_)
        return;
    // Set before the signal, so that a handler causing another show event does not raise Open
    // again.
    opened_ = true;
    emit Open();
    RefreshIcon(false);
}

void clsToolbarButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
    RefreshIcon(true);
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

void clsToolbarButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press, even from outside it, so the
    // position may lie beyond the button's edges.
    if (!pressed_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = false;
    RefreshIcon(false);
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
}
