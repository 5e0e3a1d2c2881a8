// A filter request from the bus served on a cooperative thread of its own: the program keeps
// taking input (Stop Filtering, Quit) while the filters run, and the reply goes out when the run
// ends. The run has a stop switch of its own, which Stop Filtering without a front window and
// Quit throw, and so does the caller leaving the bus before its answer. While the run works the
// caller hears so every little while, so that it waits on for a long run and gives up on a
// program that no longer answers. What the run's scripts print goes, by the request's choice,
// last into its reply or its error, or to the program's standard error.
#pragma once

#include "platform/threads/Thread.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QVariant>

#include <functional>

class iFilterController;

class BusRequest : public Thread {
public:
    // Answers the reply's arguments; a RuntimeException becomes an error reply with its message.
    using Work = std::function<QList<QVariant>(iFilterController& controller)>;
    enum class Printed { InReply, OnStandardError };

    // Starts serving the message, whose reply the caller has delayed.
    static void Start(const QDBusConnection& connection, const QDBusMessage& message, Work work,
                      Printed printed);

    BusRequest(const QDBusConnection& connection, const QDBusMessage& message, Work work,
               Printed printed);

protected:
    void Event_Run() override;

private:
    QDBusConnection connection_;
    QDBusMessage message_;
    Work work_;
    Printed printed_;
};
