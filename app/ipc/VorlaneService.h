// The running program's D-Bus service on the session bus, in place of the requests other
// programs send: open and print documents, quit, filter strings and files, filter one string.
// Only processes of the user who runs the program are served; every other caller gets an
// access-denied error and nothing happens.
#pragma once

#include "VorlaneBus.h"

#include <QDBusContext>
#include <QObject>
#include <QStringList>

class Vorlane;

class VorlaneService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "works.kelmorn.Vorlane")

public:
    explicit VorlaneService(Vorlane& app) : app_(app) {}
    // Registers the object and claims the service name; false when another process holds it.
    [[nodiscard]] bool Register();

public slots:
    // Each file (an absolute path) in a document window; with print, then printed.
    void Open(const QStringList& files);
    void Print(const QStringList& files);
    void Quit();
    // Filters the string items and, in place, the file items with the named filters; answers
    // the items in their order, strings filtered. A failure is an error reply naming what
    // failed (see FilterRequest). This and FilterString answer once their run has ended: it
    // runs on a thread of its own (see BusRequest).
    BusItems FilterDocuments(const QStringList& names, const BusItems& items);
    // The request is a filter name, a line break (CR, else LF) and the text; answers the text
    // filtered. A malformed request or a name the library lacks is an error reply.
    QString FilterString(const QString& request);

private:
    // False, with the access-denied error sent, for a caller of another user.
    bool callerAllowed();
    // False, with an error sent, when a file is not given by an absolute path.
    bool pathsAbsolute(const QStringList& files);
    void openDocuments(const QStringList& files, bool print);

    Vorlane& app_;
};
