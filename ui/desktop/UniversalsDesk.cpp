#include "ui/desktop/UniversalsDesk.h"

#include "common/ArrayExt.h"
#include "common/QtText.h"
#include "platform/desktop/DesktopFonts.h"
#include "platform/desktop/ScreenGeometry.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/threads/Threads.h"
#include "ui/desktop/WindowTracker.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace UniversalsDesk {

std::vector<int32_t> GetKeys() {
    return DesktopLayer::Get().HeldKeys();
}

int32_t GetMouseCorner(int32_t size) {
    const auto pointer = DesktopLayer::Get().Pointer();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!pointer || !screen)
        return 0;
    return ScreenGeometry::CornerAt(pointer->x, pointer->y, screen->geometry(), size);
}

void AppToFront(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    DesktopLayer::Get().ActivateWindow(window->winId());
}

void AppToFront() {
    AppToFront(GetFrontNonFloater(false));
}

QWidget* GetFrontNonFloater(bool includeHidden) {
    for (QWidget* window : WindowTracker::Windows())
        if (window->windowType() != Qt::Tool && (includeHidden || window->isVisible()))
            return window;
    return nullptr;
}

bool IsOnscreen(int32_t left, int32_t top, int32_t width, int32_t height, int32_t screen) {
    std::vector<QRect> areas;
    QList<QScreen*> screens = QGuiApplication::screens();
    // The main screen is screen 0.
    if (QScreen* main = QGuiApplication::primaryScreen(); main && screens.removeOne(main))
        screens.prepend(main);
    for (const QScreen* each : screens)
        areas.push_back(each->availableGeometry());
    return ScreenGeometry::IsOnscreen(left, top, width, height, screen, areas);
}

QAction* PopUpFromLocal(QMenu* menu, QWidget* control, int32_t x, int32_t y) {
    if (!control)
        return nullptr;
    const QPoint at = control->mapToGlobal(QPoint(x, y));
    return Threads::RunOnMainFiber([&] { return menu->exec(at); });
}

std::optional<std::string>
ShowPopupFromLocal(QWidget* control, const std::vector<std::string>& items, int32_t x, int32_t y) {
    QMenu menu;
    std::vector<std::string> trimmed = items;
    ArrayExt::TrimStrings(trimmed, false);
    for (size_t i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] == "-") {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(
            QtText::fromUtf8(trimmed[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setData(qsizetype(i));
    }
    const QAction* chosen = PopUpFromLocal(&menu, control, x, y);
    if (!chosen)
        return std::nullopt;
    return trimmed[size_t(chosen->data().toLongLong())];
}

std::vector<std::string> GetFontNames(bool sorted, bool withSystem) {
    std::vector<std::string> names = DesktopFonts::FontNames();
    if (withSystem && std::ranges::find(names, "System") == names.end())
        names.push_back("System");
    if (sorted)
        ArrayExt::BinarySort(names, false);
    return names;
}

int32_t GetCursorBlinkInterval() {
    return QApplication::cursorFlashTime() / 2;
}

void RevealFile(const std::filesystem::path& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QtText::fromUtf8(file.parent_path().string())));
}

} // namespace UniversalsDesk
