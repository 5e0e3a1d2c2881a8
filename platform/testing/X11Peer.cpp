// "The other application" of the X11 tests: a window with one line of text that copies, cuts
// and pastes through the system clipboard as any application does. It reads commands on stdin
// ("select START LENGTH", "text TEXT", "image", "copy TEXT", "clipboard", "clipboard-hex", "keys",
// "report", "activate", "quit") and reports on stdout ("ready WINDOW" once active, "text TEXT"
// after every change, "clipboard TEXT", "clipboard-hex HEX" of the text's UTF-8 bytes, which may
// hold line breaks, "keys COUNT" of the presses of keys other than modifiers that its field
// received, "report TEXT", "active 0|1").
// --class NAME gives its window that class (WM_CLASS), to stand for another program.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

void report(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Counts the presses of keys other than modifiers that reach the field, to show which keys
// another program took.
class KeyCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Shift &&
                key != Qt::Key_Meta && key != Qt::Key_Super_L && key != Qt::Key_Super_R)
                ++presses;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The peer stamps its clipboard requests with the server time it last heard of, and the owner
// refuses a request older than its ownership: a copy another program made a moment ago would
// read as empty. A property the peer changes on its own window comes back as an event with the
// server's time now, which moves the peer's time on before it asks.
class ServerTime : public QAbstractNativeEventFilter {
public:
    explicit ServerTime(const QWidget& window)
        : connection_(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
          window_(xcb_window_t(window.winId())) {
        static const char name[] = "_VORLANE_PEER_TIME";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        atom_ = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        qApp->installNativeEventFilter(this);
    }
    ~ServerTime() override { qApp->removeNativeEventFilter(this); }

    // Waits (bounded) until the toolkit has handled the event of a property change made now.
    void catchUp() {
        heard_ = false;
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, atom_, XCB_ATOM_INTEGER, 32,
                            0, nullptr);
        xcb_flush(connection_);
        const QDeadlineTimer deadline(10000);
        while (!heard_ && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t*>(message)->response_type & ~0x80) ==
                XCB_PROPERTY_NOTIFY) {
            const auto* event = static_cast<xcb_property_notify_event_t*>(message);
            heard_ = heard_ || (event->window == window_ && event->atom == atom_);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    bool heard_ = false;
};

void run(QLineEdit& field, const KeyCounter& keys, ServerTime& time, const QString& command) {
    const QString verb = command.section(QLatin1Char(' '), 0, 0);
    const QString rest = command.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("select")) {
        field.setSelection(rest.section(QLatin1Char(' '), 0, 0).toInt(),
                           rest.section(QLatin1Char(' '), 1, 1).toInt());
    } else if (verb == QLatin1String("text")) {
        field.setText(rest);
    } else if (verb == QLatin1String("image")) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(image);
        report(QStringLiteral("image"));
    } else if (verb == QLatin1String("copy")) {
        QGuiApplication::clipboard()->setText(rest);
    } else if (verb == QLatin1String("clipboard")) {
        time.catchUp();
        report(QStringLiteral("clipboard ") + QGuiApplication::clipboard()->text());
    } else if (verb == QLatin1String("clipboard-hex")) {
        time.catchUp();
        report(QStringLiteral("clipboard-hex ") +
               QString::fromLatin1(QGuiApplication::clipboard()->text().toUtf8().toHex()));
    } else if (verb == QLatin1String("keys")) {
        report(QStringLiteral("keys ") + QString::number(keys.presses));
    } else if (verb == QLatin1String("report")) {
        report(QStringLiteral("report ") + field.text());
    } else if (verb == QLatin1String("activate")) {
        field.window()->activateWindow();
    } else if (verb == QLatin1String("quit")) {
        QCoreApplication::quit();
    }
}

} // namespace

int main(int argc, char** argv) {
    QString windowClass = QStringLiteral("vorlane-peer");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--class") == 0)
            windowClass = QString::fromLocal8Bit(argv[i + 1]);
    // Qt names the window's instance by RESOURCE_NAME and its class by the application name.
    qputenv("RESOURCE_NAME", windowClass.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(windowClass);

    QLineEdit field;
    field.setWindowTitle(QStringLiteral("peer"));
    field.resize(400, 40);
    KeyCounter keys;
    field.installEventFilter(&keys);
    QObject::connect(&field, &QLineEdit::textChanged,
                     [](const QString& text) { report(QStringLiteral("text ") + text); });
    bool ready = false;
    QObject::connect(&app, &QGuiApplication::applicationStateChanged,
                     [&](Qt::ApplicationState state) {
                         const bool active = state == Qt::ApplicationActive;
                         if (active && !ready) {
                             ready = true;
                             report(QStringLiteral("ready ") + QString::number(field.winId()));
                         }
                         report(QStringLiteral("active ") + (active ? "1" : "0"));
                     });

    ServerTime time(field);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            run(field, keys, time, QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    });

    // The window manager activates a new window; a request of our own could come late and take
    // the focus back from whatever the test activated meanwhile.
    field.show();
    return app.exec();
}
