#include "ui/shell/WindowConventions.h"

#include "ui/base/ControlNames.h"
#include "ui/base/ScreenFit.h"
#include "ui/menus/MenuMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPushButton>

namespace {

// Push buttons without an access letter take one that no other button of the window holds.
void giveButtonsLetters(QWidget& window) {
    QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
    QStringList captions;
    for (const QAbstractButton* button : buttons) {
        const bool push = qobject_cast<const QPushButton*>(button) != nullptr;
        // Other buttons take part only with the letters they hold.
        captions << (push || button->text().contains(QLatin1Char('&')) ? button->text()
                                                                       : QString());
    }
    const QStringList lettered = MenuMnemonics::WithAccessLetters(captions);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (lettered[i] != captions[i])
            buttons[i]->setText(lettered[i]);
}

// Set once a window has been fitted with the frame the window system told.
constexpr const char* kFittedInFrame = "vorlaneFittedInFrame";

bool isProgramWindow(QObject* watched) {
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

} // namespace

WindowConventions::WindowConventions() {
    qApp->installEventFilter(this);
}

WindowConventions::~WindowConventions() {
    qApp->removeEventFilter(this);
}

void WindowConventions::Apply(QWidget& window) {
    ScreenFit::Fit(window);
    giveButtonsLetters(window);
    ControlNames::Apply(window);
}

bool WindowConventions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Move) || !isProgramWindow(watched))
        return false;
    auto& window = *static_cast<QWidget*>(watched);
    if (type == QEvent::Show) {
        Apply(window);
    } else if (window.isVisible() && !window.property(kFittedInFrame).toBool() &&
               ScreenFit::FrameKnown(window)) {
        // The window manager tells the frame only after it has framed the shown window, and
        // places it then: the window fits again in its real frame, once.
        window.setProperty(kFittedInFrame, true);
        ScreenFit::Fit(window);
    }
    return false;
}
