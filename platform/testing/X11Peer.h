// The test's handle on "the other application" (X11Peer.cpp): starts it, sends it commands and
// waits, within a bound and with the event loop running, for what it reports.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class X11Peer {
public:
    // Starts the peer with the text, its window of the given class, and waits until the window
    // manager names it active.
    explicit X11Peer(const QString& text,
                     const QString& windowClass = QStringLiteral("vorlane-peer"));
    ~X11Peer();

    void send(const QString& command);
    // Waits for a report that begins with prefix and answers its rest; fails the test on timeout.
    QString waitFor(const QString& prefix);
    // The peer's text once it has handled every command sent before.
    QString text();
    // The text of the system clipboard as the peer reads it, line breaks included.
    QString clipboard();
    uint64_t window() const { return window_; }

private:
    QProcess process_;
    QStringList lines_;
    uint64_t window_ = 0;
};

// Runs the event loop until the condition holds or the bound passes; answers the condition.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

class QWidget;
// Shows and activates one of the test's own windows and waits until it is active.
bool showActive(QWidget& window);
