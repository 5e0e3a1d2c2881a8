/*
 * Runs xclip as the other side of a clipboard exchange: one process stays alive to own the
 * selection, another prints what it is given and ends. Both waits keep the event loop running,
 * because selection changes and requests reach this process as events.
 */
#include "platform/testing/XclipClipboard.h"

#include "platform/testing/X11Peer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

OtherProgramsCopy::OtherProgramsCopy(const std::string& bytes, const QString& target) {
    int changes = 0;
    // Connected before xclip starts, so that its taking of the selection cannot be missed.
    QObject::connect(
        QGuiApplication::clipboard(), &QClipboard::changed, &process_,
        [&changes](QClipboard::Mode mode) { changes += mode == QClipboard::Clipboard ? 1 : 0; });
    // With -quiet xclip stays in the foreground, so process_ is the selection's owner and killing
    // it ends the ownership.
    process_.start(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                    target, QStringLiteral("-i"), QStringLiteral("-quiet")});
    EXPECT_TRUE(process_.waitForStarted(10000)) << "xclip is not installed";
    process_.write(bytes.data(), qint64(bytes.size()));
    // xclip reads its input to the end before it takes the selection.
    process_.closeWriteChannel();
    // A change may be the previous owner's going: the copy is there once the selection offers
    // something again.
    QClipboard* clipboard = QGuiApplication::clipboard();
    EXPECT_TRUE(waitUntil([&] {
        const QMimeData* offered = clipboard->mimeData();
        return changes > 0 && !clipboard->ownsClipboard() && offered &&
               !offered->formats().isEmpty();
    })) << "xclip took no selection";
    // The handler refers to the local changes, so it must not outlive the constructor.
    QObject::disconnect(QGuiApplication::clipboard(), nullptr, &process_, nullptr);
}

OtherProgramsCopy::~OtherProgramsCopy() {
    process_.kill();
    process_.waitForFinished(10000);
}

std::string otherProgramsPaste() {
    QProcess reader;
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    EXPECT_TRUE(reader.waitForStarted(10000));
    // A blocking waitForFinished would stall xclip whenever this process owns the selection it
    // asks for.
    EXPECT_TRUE(waitUntil([&] { return reader.state() == QProcess::NotRunning; }));
    const QByteArray bytes = reader.readAllStandardOutput();
    return std::string(bytes.constData(), size_t(bytes.size()));
}
