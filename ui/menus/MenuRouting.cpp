#include "ui/menus/MenuRouting.h"

#include "app/application/AppMenuHandlers.h"
#include "app/application/Vorlane.h"
#include "filters/model/FilterStopSwitch.h"
#include "ui/menus/AppMenuItems.h"
#include "ui/menus/cMenuBar.h"
#include "ui/menus/iMenuWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {

// Runs the pass before the shortcut map sees a key press with Ctrl, Alt or Super, or a function
// key: every shortcut of the menubars holds one of them (F3 finds the next match). The filter
// acts on the event's first receiver only (the focus widget, else the active window), not again
// as it travels to the parents.
class ShortcutPass : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        constexpr auto kCommandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        if (!(key->modifiers() & kCommandKeys) && !functionKey)
            return false;
        QWidget* window = MenuRouting::ActiveWindow();
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (watched != first)
            return false;
        if (cMenuBar* bar = cMenuBar::ShownBy(window))
            MenuRouting::EnableMenuItems(*bar);
        return false;
    }
};

// The next window a quit closes: a modal one first, as the others refuse while it shows, then
// any window that keeps the program running (Qt's own rule for the last window). Tool windows
// such as the palette end with the program instead.
QWidget* nextToClose() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const auto windows = QApplication::topLevelWidgets();
    const auto open = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->testAttribute(Qt::WA_QuitOnClose);
    });
    return open == windows.end() ? nullptr : *open;
}

} // namespace

namespace MenuRouting {

QWidget* ActiveWindow() {
    QWidget* window = QApplication::activeWindow();
    return window && window->windowType() != Qt::Tool ? window : nullptr;
}

bool Dispatch(std::string_view item, int32_t index) {
    if (auto* window = dynamic_cast<iMenuWindow*>(ActiveWindow()))
        if (window->MenuAction(item, index))
            return true;
    Vorlane* app = AppIfAny();
    const AppMenuHandlers::Handler handler = AppMenuHandlers::Find(item);
    return app && handler && handler(*app, index);
}

void EnableMenuItems(cMenuBar& bar) {
    bar.ResetEnabled();
    if (auto* window = dynamic_cast<iMenuWindow*>(ActiveWindow()))
        window->MenuEnable();
    if (AppIfAny())
        AppMenuItems::Event_EnableMenuItems();
}

void QuitProgram() {
    // Runs no window owns end before any window asks its questions.
    FilterStopSwitch::StopAll();
    while (QWidget* window = nextToClose())
        if (!window->close())
            return;
    // Not QCoreApplication::quit(): its Quit event asks every window again, tool windows
    // included, and the palette, which only hides on a close, would cancel it.
    QCoreApplication::exit(0);
}

void InstallShortcutPass() {
    static ShortcutPass* pass = nullptr;
    if (pass || !qApp)
        return;
    pass = new ShortcutPass(qApp);
    qApp->installEventFilter(pass);
}

} // namespace MenuRouting
