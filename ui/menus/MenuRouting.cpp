#include "ui/menus/MenuRouting.h"

#include "app/application/AppMenuHandlers.h"
#include "app/application/Vorlane.h"
#include "common/Universals.h"
#include "filters/model/FilterStopSwitch.h"
#include "ui/interfaces/iRunningWindow.h"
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

// Stops every run, those of the windows and those no window owns, and waits until the windows'
// own have ended, so that no window asks about a task when it is closed. A task that waits on a
// modal dialog gets that dialog closed, as the quit would close it first anyway; false when the
// dialog refuses. The stops are asked again on every turn: a task posted but not yet started
// may clear a stop when it starts.
bool stopEveryRun() {
    for (;;) {
        FilterStopSwitch::StopAll();
        bool running = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* runner = dynamic_cast<iRunningWindow*>(window);
                runner && runner->IsRunning()) {
                runner->StopRunning();
                running = true;
            }
        if (!running)
            return true;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->close())
            return false;
        Universals::Yield();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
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
    return app && MenuCommands::Run(AppMenuHandlers::Bindings(), *app, item, index);
}

void EnableMenuItems(cMenuBar& bar) {
    EnableMenuItemsFor(bar, ActiveWindow());
}

void EnableMenuItemsFor(cMenuBar& bar, QWidget* active) {
    bar.ResetEnabled();
    if (auto* window = dynamic_cast<iMenuWindow*>(active))
        window->MenuEnable();
    if (Vorlane* app = AppIfAny()) {
        const auto* runner = dynamic_cast<const iRunningWindow*>(active);
        bar.ApplyRules(AppMenuHandlers::Bindings(),
                       AppMenuHandlers::CurrentState(*app, runner && runner->IsRunning()));
    }
}

void QuitProgram() {
    // Every run ends before any window asks its questions.
    if (!stopEveryRun())
        return;
    while (QWidget* window = nextToClose())
        if (!window->close())
            return;
    // Not QCoreApplication::quit(): its Quit event asks every window again, tool windows
    // included, and the palette, which only hides on a close, would cancel it.
    QCoreApplication::exit(0);
}

void Route(cMenuBar& bar) {
    QObject::connect(&bar, &cMenuBar::Chosen, &bar,
                     [](const std::string& item, int32_t index) { Dispatch(item, index); });
    QObject::connect(&bar, &cMenuBar::QuitChosen, &bar, [] { QuitProgram(); });
    QObject::connect(&bar, &cMenuBar::AboutToShowMenu, &bar, [&bar] { EnableMenuItems(bar); });
    static ShortcutPass* pass = nullptr;
    if (pass || !qApp)
        return;
    pass = new ShortcutPass(qApp);
    qApp->installEventFilter(pass);
}

} // namespace MenuRouting
