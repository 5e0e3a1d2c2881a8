// The running program's D-Bus service on the session bus, in place of the requests other
// programs send: open and print documents, quit, filter strings and files, filter one string.
// Only processes of the user who runs the program are served; every other caller gets an
// access-denied error and nothing happens. Requests that come while the program starts are held
// and answered once it serves. Open and Print answer at once, naming the files that cannot be
// opened, and the windows open afterwards: a caller never waits for a window or a dialog.
#pragma once

#include "app/ipc/dbus/VorlaneBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class Vorlane;

class VorlaneService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "works.kelmorn.Vorlane")

public:
    explicit VorlaneService(Vorlane& app,
                            QDBusConnection connection = QDBusConnection::sessionBus())
        : app_(app), connection_(std::move(connection)) {}
    // A request still held is answered with an error: the program ends without serving it.
    ~VorlaneService() override;
    // Registers the object; false without a bus. Requests are held until Serve.
    [[nodiscard]] bool Register();
    // Answers the requests held so far, and every later one as it comes.
    void Serve();

public slots:
    // Each file (an absolute path) in a document window; with print, then printed. No file opens
    // a new document window.
    void Open(const BusFiles& files);
    void Print(const BusFiles& files);
    void Quit();
    // Filters the text items (UTF-8) and, in place, the file items with the named filters;
    // answers the items in their order, texts filtered. A failure is an error reply naming what
    // failed (see FilterRequest). This and FilterString answer once their run has ended: it
    // runs on a thread of its own (see BusRequest).
    BusItems FilterDocuments(const QStringList& names, const BusItems& items);
    // The request is a filter name, a line break (CR, else LF) and the text; answers the text
    // filtered. A malformed request or a name the library lacks is an error reply.
    QString FilterString(const QString& request);

private:
    // Answers the call, at once or from a filter run of its own.
    using Answer = std::function<void(const QDBusMessage& call)>;
    // Answers the call under way now, or once the program serves.
    void answer(Answer answer);
    // The access-denied error for a caller of another user; empty for the program's own user.
    QDBusMessage refusal(const QDBusMessage& call) const;
    QDBusMessage openDocuments(const QDBusMessage& call, const BusFiles& files, bool print);
    void filterDocuments(const QDBusMessage& call, const QStringList& names, const BusItems& items);
    void filterString(const QDBusMessage& call, const QString& request);

    Vorlane& app_;
    QDBusConnection connection_;
    bool serving_ = false;
    struct Held {
        QDBusMessage Call;
        Answer Reply;
    };
    std::vector<Held> held_;
};
