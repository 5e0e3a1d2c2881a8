// The icon button of the document window's toolbar. It shows its icon, a disabled variant (a
// quarter of the saturation) while it is disabled, and a pressed variant (three quarters of the
// value) while the mouse button is held on it. Pixels that the icon's mask makes transparent
// keep their colour. A right click is no press: it goes on to the window's context menu.
#pragma once

#include "ui/images/Canvas.h"

#include <cstdint>
#include <memory>

class clsToolbarButton : public Canvas {
    Q_OBJECT

public:
    using Canvas::Canvas;

    std::shared_ptr<Picture> Icon() const { return IconNormal; }
    void SetIcon(std::shared_ptr<Picture> picture);
    // Shows the picture for the state: disabled whatever pressed says, else pressed or normal.
    void RefreshIcon(bool pressed);

    std::shared_ptr<Picture> GetIconDisabled() const { return IconDisabled; }
    std::shared_ptr<Picture> GetIconMouseDown() const { return IconMouseDown; }

signals:
    void MouseUp(int x, int y);
    void Open();
    void MouseDown(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void SetupIconDisabled(const Picture& picture);
    void SetupIconMouseDown(const Picture& picture);

    std::shared_ptr<Picture> IconNormal;
    std::shared_ptr<Picture> IconDisabled;
    std::shared_ptr<Picture> IconMouseDown;

private:
    bool opened_ = false;
    bool pressed_ = false;
};
