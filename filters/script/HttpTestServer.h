// Test support: a small HTTP/1.1 server on 127.0.0.1, run by the test's own event loop, over
// plain TCP or TLS, answering each request through the test's handler and closing the
// connection; and test certificates made with openssl in a temporary folder: a CA with a server
// certificate for 127.0.0.1, and a self-signed one that nobody trusts.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct HttpRequest {
    std::string Path;
    std::string Authorization; // the Authorization header's value, empty when none came
};

struct HttpAnswer {
    std::string Status = "200 OK";
    std::string Headers; // extra header lines, each ending in CR LF
    std::string Body;
    bool SendLength = true; // without it the closed connection ends the body
    bool Silent = false;    // never answers
};

class HttpTestServer {
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    // Plain HTTP without tls; HTTPS with it.
    explicit HttpTestServer(Handler handler, std::optional<QSslConfiguration> tls = std::nullopt)
        : handler_(std::move(handler)), tls_(tls.has_value()) {
        if (tls) {
            auto secure = std::make_unique<QSslServer>();
            secure->setSslConfiguration(*tls);
            server_ = std::move(secure);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(),
                         [this] { accept(); });
        EXPECT_TRUE(server_->listen(QHostAddress::LocalHost, 0));
    }

    std::string Url(const std::string& path) const {
        return std::string(tls_ ? "https" : "http") +
               "://127.0.0.1:" + std::to_string(server_->serverPort()) + path;
    }

private:
    void accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                if (received->contains("\r\n\r\n"))
                    answer(*socket, *received);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket& socket, const QByteArray& received) {
        HttpRequest request;
        const QList<QByteArray> lines = received.left(received.indexOf("\r\n\r\n")).split('\n');
        request.Path = lines.value(0).split(' ').value(1).toStdString();
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("authorization:"))
                request.Authorization = line.mid(14).trimmed().toStdString();
        const HttpAnswer reply = handler_(request);
        if (reply.Silent)
            return;
        std::string text = "HTTP/1.1 " + reply.Status + "\r\n" + reply.Headers;
        if (reply.SendLength)
            text += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
        text += "Connection: close\r\n\r\n" + reply.Body;
        socket.write(text.data(), qint64(text.size()));
        socket.disconnectFromHost();
    }

    Handler handler_;
    bool tls_;
    std::unique_ptr<QTcpServer> server_;
};

// Certificates made once per test program.
class TestCertificates {
public:
    static const TestCertificates& Get() {
        static const TestCertificates made;
        return made;
    }

    QSslCertificate Authority;
    QSslConfiguration Trusted;   // the server side of a certificate the authority signed
    QSslConfiguration Untrusted; // the server side of a self-signed certificate

private:
    TestCertificates() {
        EXPECT_TRUE(folder_.isValid());
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                 "/CN=Script Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign"});
        openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
        {
            QFile extensions(folder_.filePath("server.ext"));
            EXPECT_TRUE(extensions.open(QIODevice::WriteOnly));
            extensions.write("subjectAltName=IP:127.0.0.1\n");
        }
        openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                 "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", "self.key", "-out", "self.pem", "-days", "2", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        Authority = QSslCertificate::fromPath(folder_.filePath("ca.pem")).value(0);
        Trusted = serverSide("server.pem", "server.key");
        Untrusted = serverSide("self.pem", "self.key");
    }

    void openssl(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        process.start("openssl", arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    QSslConfiguration serverSide(const QString& certificate, const QString& key) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(
            QSslCertificate::fromPath(folder_.filePath(certificate)).value(0));
        QFile keyFile(folder_.filePath(key));
        EXPECT_TRUE(keyFile.open(QIODevice::ReadOnly));
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
        return configuration;
    }

    QTemporaryDir folder_;
};

// Adds the test authority to the SSL configuration that requests start from.
inline void TrustTestAuthority() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(TestCertificates::Get().Authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
}
