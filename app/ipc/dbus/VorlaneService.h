// The running program's D-Bus service on the session bus, in place of the requests other
// programs send: open and print documents, quit, filter strings and files, filter one string.
// Only processes of the user who runs the program are served; every other caller gets an
// access-denied error and nothing happens. Who asks is learnt from the bus without waiting for
// it, so that no request, however large, holds up another; a caller the bus cannot name gets a
// failure. Requests that come before the program serves are held, only as long as start-up needs
// to bring up what they use (the library), never across a dialog; what start-up shows comes
// after. Open, Print and Quit answer at once, naming the files that cannot be opened, and their
// windows open (or the program quits) once start-up is over: a caller never waits for a window
// or a dialog.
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
    // Start-up is over: the windows asked for meanwhile open, a Quit asked meanwhile quits, and
    // files to filter go to a batch window, where the user sees them. Serves if it did not yet.
    void Started();

public slots:
    // Each file (an absolute path) in a document window; with print, then printed. No file opens
    // a new document window.
    void Open(const BusFiles& files);
    void Print(const BusFiles& files);
    void Quit();
    // Filters the text items and, in place, the file items with the named filters; the texts
    // (UTF-8) travel beside the message, in order. Answers the items in their order with the
    // texts filtered, and last what the run's scripts printed, which an error reply carries too.
    // A failure is an error reply naming what failed (see FilterRequest). This and FilterString
    // answer once their run has ended: it runs on a thread of its own (see BusRequest).
    BusItems FilterDocuments(const QStringList& names, const BusItems& items, const BusTexts& texts,
                             BusTexts& filtered, BusTexts& printed);
    // The request is a filter name, a line break (CR, else LF) and the text; answers the text
    // filtered. A malformed request or a name the library lacks is an error reply. What a script
    // prints goes to the program's standard error, since the reply has no place for it.
    QString FilterString(const QString& request);

private:
    // Answers the call, once its caller is known to be of this user, at once or from a filter
    // run of its own.
    using Answer = std::function<void(const QDBusMessage& call)>;
    // Answers the call under way now, or once the program serves.
    void answer(Answer answer);
    void answerKnownCaller(const QDBusMessage& call, const Answer& answer);
    // Runs the window work now when start-up is over, else once it is.
    void afterStartup(std::function<void()> work);
    QDBusMessage openDocuments(const QDBusMessage& call, const BusFiles& files, bool print);
    void filterDocuments(const QDBusMessage& call, const QStringList& names, const BusItems& items,
                         const BusTexts& texts);
    void filterString(const QDBusMessage& call, const QString& request);

    Vorlane& app_;
    QDBusConnection connection_;
    bool serving_ = false;
    bool started_ = false;
    struct Held {
        QDBusMessage Call;
        Answer Reply;
    };
    std::vector<Held> held_;
    std::vector<std::function<void()>> afterStartup_;
};
