/*
 * Holds up a hot task until the keyboard is idle. NotifyUser records the front application, brings
 * the dialog forward and lets a timer inside a nested event loop call stillWaiting until it turns
 * false. Then it closes the dialog and gives the front back. The time comes from clock_, so a test
 * can run through the limit without waiting for it.
 */
#include "ui/hottasks/cReleaseKeys.h"

#include "app/application/iFrontApplication.h"
#include "ui/desktop/UniversalsDesk.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 44;
constexpr const char* kTitle = "Vorlane Hot Task";
constexpr const char* kMessage = "Please release all keys on your keyboard to continue.";

std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

// CustomizeWindowHint switches off the default title bar hints, so leaving WindowCloseButtonHint
// out of the list is what removes the close button.
cReleaseKeys::cReleaseKeys(iFrontApplication& front, Clock clock)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint),
      front_(front), clock_(clock ? std::move(clock) : Clock(steadyNow)),
      message_(new QLabel(QString::fromLatin1(kMessage), this)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowModality(Qt::ApplicationModal);
    // A notice: its closing never ends the program, even when no other window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    // The fixed size must be set first, since rect() supplies the offset: on a 1920 by 1080 screen
    // at the origin, (959, 539) - (199, 21) puts the corner at (760, 518).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    message_->setObjectName(QStringLiteral("st_Message"));
    message_->setGeometry(12, 12, 376, 20);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = message_->font();
    bold.setBold(true);
    message_->setFont(bold);
    QPalette black = message_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    message_->setPalette(black);
}

bool cReleaseKeys::stillWaiting(std::chrono::milliseconds start) const {
    // The limit is inclusive: at exactly 5000 ms the wait is over.
    if (clock_() - start >= kLongestWait)
        return false;
    return !UniversalsDesk::GetKeys().empty();
}

void cReleaseKeys::NotifyUser() {
    front_.RecordFront();
    UniversalsDesk::AppToFront(this);
    // Draws the message at once instead of through the event queue, which is not served before the
    // first reading of the keys.
    repaint();
    const std::chrono::milliseconds start = clock_();
    // When no key is held the loop is skipped, so the caller does not lose a 50 ms tick.
    if (stillWaiting(start)) {
        QEventLoop wait;
        QTimer poll;
        poll.setInterval(kPeriodMilliseconds);
        // Capturing by reference works because exec() keeps this block, and with it start and
        // wait, alive until quit() is called.
        connect(&poll, &QTimer::timeout, &wait, [&] {
            if (!stillWaiting(start))
                wait.quit();
        });
        poll.start();
        wait.exec();
    }
    QCoreApplication::processEvents();
    close();
    front_.RestoreFront();
}
