// A filter request from the bus served on a cooperative thread of its own: the program keeps
// taking input (Stop Filtering, Quit) while the filters run, and the reply goes out when the run
// ends. The run has a stop switch of its own, which Stop Filtering without a front window and
// Quit throw, and so does the caller leaving the bus before its answer.
#pragma once

#include "platform/threads/Thread.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

#include <functional>

class iFilterController;

class BusRequest : public Thread {
public:
    // Answers the reply's value; a RuntimeException becomes an error reply with its message.
    using Work = std::function<QVariant(iFilterController& controller)>;

    // Starts serving the message, whose reply the caller has delayed.
    static void Start(const QDBusConnection& connection, const QDBusMessage& message, Work work);

    BusRequest(const QDBusConnection& connection, const QDBusMessage& message, Work work);

protected:
    void Event_Run() override;

private:
    QDBusConnection connection_;
    QDBusMessage message_;
    Work work_;
};
