/*
 * Talks to a helper process through its standard streams: one line of text out for each command,
 * one line back for each report. A query is a send followed by a waitFor with the matching prefix,
 * and lines_ holds the reports that have arrived but were not yet asked for. waitFor rests on
 * waitUntil, which keeps handling this process's own events while the peer works.
 */
#include "platform/testing/X11Peer.h"

#include "platform/desktop/layer/DesktopLayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#ifndef VORLANE_X11_PEER_PATH
#define VORLANE_X11_PEER_PATH "vorlane_x11_peer"
#endif

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        // The condition is tested before the deadline, so one that already holds succeeds even
        // with a bound of 0.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool showActive(QWidget& window) {
    // Activation is asked for once the window is mapped: a request made before would be held
    // back until then and could come late, taking the focus from a window the test shows next.
    window.show();
    if (!waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        return false;
    window.activateWindow();
    return waitUntil([&] { return window.isActiveWindow(); });
}

X11Peer::X11Peer(const QString& text, const QString& windowClass) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VORLANE_X11_PEER_PATH), {QStringLiteral("--class"), windowClass});
    EXPECT_TRUE(process_.waitForStarted(10000));
    // A missing or non-decimal window number leaves window_ at 0.
    window_ = waitFor(QStringLiteral("ready ")).toULongLong();
    // The toolkit reports focus at once; the window manager may publish it a moment later.
    EXPECT_TRUE(waitUntil([this] { return DesktopLayer::Get().ActiveWindow() == window_; }))
        << "the window manager did not name the peer active";
    send(QStringLiteral("text ") + text);
    EXPECT_EQ(waitFor(QStringLiteral("text ")), text);
}

X11Peer::~X11Peer() {
    send(QStringLiteral("quit"));
    // The peer gets ten seconds to end by itself after the quit command before it is killed.
    if (!process_.waitForFinished(10000))
        process_.kill();
}

void X11Peer::send(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(10000);
}

QString X11Peer::waitFor(const QString& prefix) {
    QString found;
    const bool arrived = waitUntil([&] {
        // Only whole lines are taken, so chopped(1) removes just the line break; a partly received
        // report stays in the process's buffer until its rest arrives.
        while (process_.canReadLine())
            lines_.append(QString::fromUtf8(process_.readLine()).chopped(1));
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (lines_[i].startsWith(prefix)) {
                found = lines_[i].mid(prefix.size());
                // The match and everything before it are dropped. With "a 1", "text x", "b 2"
                // queued, waiting for "text " answers "x" and leaves "b 2", so reports must be
                // awaited in the order they come.
                lines_.remove(0, i + 1);
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(arrived) << "the peer did not report " << prefix.toStdString();
    return found;
}

QString X11Peer::text() {
    send(QStringLiteral("report"));
    return waitFor(QStringLiteral("report "));
}

QString X11Peer::clipboard() {
    send(QStringLiteral("clipboard-hex"));
    // Hex keeps a text with line breaks on one report line: 610a62 decodes to a, a line break, b.
    return QString::fromUtf8(
        QByteArray::fromHex(waitFor(QStringLiteral("clipboard-hex ")).toLatin1()));
}
