// Takes the place of the desktop's handler of the given URL schemes while it lives: each URL
// handed to the desktop is recorded, and the test's hook, when set, runs as it arrives.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class UrlCatcher : public QObject {
    Q_OBJECT

public:
    explicit UrlCatcher(QStringList schemes);
    ~UrlCatcher() override;

    QList<QUrl> opened;
    std::function<void(const QUrl&)> onOpen;

public slots:
    void open(const QUrl& url);

private:
    QStringList schemes_;
};
