/*
 * Fit compares a window with the room on its screen, shrinks it if needed and then moves it into
 * the available area. Where the minimum size forbids shrinking, scrollContent first wraps the
 * content in a scroll area, in one of three ways: by central widget, by layout or by fixed places.
 * Each way also drops the window's minimum size, without which the resize that follows would be
 * held back.
 */
#include "ui/base/ScreenFit.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace ScreenFit {

namespace {

QMargins frameOf(const QWidget& window) {
    if (FrameKnown(window))
        return window.windowHandle()->frameMargins();
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0};
}

QScrollArea* scrollingArea(QWidget* content) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("sa_Content"));
    area->setFrameShape(QFrame::NoFrame);
    // The controls in it take the focus, and the area scrolls to the one that has it.
    area->setFocusPolicy(Qt::NoFocus);
    // The content grows with the area, and scroll bars appear only once the area is smaller than
    // the content's minimum size.
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

// A main window scrolls its central widget, which keeps the least size it had.
void scrollCentral(QMainWindow& window) {
    QWidget* central = window.centralWidget();
    // What the window spends around its central widget. With a window of 820x660 and a central
    // widget of 820x600 it is 0x60, so a window minimum of 800x600 leaves the widget 800x540.
    const QSize chrome = window.size() - central->size();
    central->setMinimumSize(
        (window.minimumSize() - chrome).expandedTo(central->minimumSizeHint()).expandedTo({0, 0}));
    // Taking the widget out first hands over its ownership; setCentralWidget would otherwise
    // delete it as the one being replaced.
    window.setCentralWidget(scrollingArea(window.takeCentralWidget()));
    window.setMinimumSize(0, 0);
}

// A window with a layout scrolls the layout's items; its menubar stays above them.
void scrollLayout(QWidget& window, QLayout& layout) {
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(layout.contentsMargins());
    inner->setSpacing(layout.spacing());
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            inner->addWidget(widget);
            // addWidget made a new item for the widget, so the old one is left over; spacers and
            // nested layouts move over as they are.
            delete item;
        } else {
            inner->addItem(item);
        }
    }
    // The margins now belong to the inner layout and would otherwise count twice.
    layout.setContentsMargins(0, 0, 0, 0);
    layout.setSizeConstraint(QLayout::SetDefaultConstraint);
    layout.addWidget(scrollingArea(content));
    window.setMinimumSize(0, 0);
}

// A window of fixed places scrolls its controls, which keep their places in an area of the
// window's former size.
void scrollPlaces(QWidget& window) {
    auto* content = new QWidget;
    // Relies on Fit not having resized the window yet.
    content->setFixedSize(window.size());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        // setParent hides a widget, so its own hidden state is noted before and put back after.
        const bool hidden = child->isHidden();
        child->setParent(content);
        child->setHidden(hidden);
    }
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollingArea(content));
    window.setMinimumSize(0, 0);
}

void scrollContent(QWidget& window) {
    // Tested first because a main window also has a layout of its own, which must stay as it is.
    if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget())
        scrollCentral(*main);
    else if (QLayout* layout = window.layout())
        scrollLayout(window, *layout);
    else
        scrollPlaces(window);
}

} // namespace

bool FrameKnown(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && !handle->frameMargins().isNull();
}

QSize Room(const QWidget& window) {
    const QMargins frame = frameOf(window);
    return window.screen()->availableGeometry().size().shrunkBy(frame);
}

void Fit(QWidget& window) {
    const QSize room = Room(window);
    const QSize size = window.size();
    if (size.width() > room.width() || size.height() > room.height()) {
        const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
        if (least.width() > room.width() || least.height() > room.height())
            scrollContent(window);
        // Only the side that is too long shrinks: 1400x700 in a room of 1280x760 becomes 1280x700.
        window.resize(size.boundedTo(room));
    }
    const QRect available = window.screen()->availableGeometry();
    const QMargins frame = frameOf(window);
    const QRect framed = window.geometry().marginsAdded(frame);
    // The +1 is there because QRect::right() is left + width - 1. With 1280 available from 0, a
    // framed width of 600 at 900 moves to 680. The max keeps the bounds in order for clamp, and a
    // frame wider than the screen starts at its left edge.
    const int left = std::clamp(framed.left(), available.left(),
                                std::max(available.left(), available.right() + 1 - framed.width()));
    const int top = std::clamp(framed.top(), available.top(),
                               std::max(available.top(), available.bottom() + 1 - framed.height()));
    if (left != framed.left() || top != framed.top())
        window.move(left, top);
}

} // namespace ScreenFit
