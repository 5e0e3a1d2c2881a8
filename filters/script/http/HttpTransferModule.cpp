// The transfer of scripts' web requests on Qt Network: the URL's own scheme decides TLS (http and
// https only); certificates are checked against the default SSL configuration; a request ends
// after its time-out, when its body grows beyond its limit, or when it is closed; a status of 400
// or above is an error code, not a page. Credentials answer the server's authentication request
// only over https, once.
#include "filters/script/HttpTransfer.h"

#include "common/QtText.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

using namespace HttpTransfer;

std::string rawHeaders(const QNetworkReply& reply) {
    std::string text;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        text += name.toStdString() + ": " + value.toStdString() + "\r\n";
    return text;
}

int32_t networkErrorCode(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return kErrorTls;
    case QNetworkReply::TimeoutError:
        return kErrorTimedOut;
    default:
        return kErrorConnection;
    }
}

class Transfer final : public iTransfer {
public:
    Transfer() {
        timeout_.setSingleShot(true);
        QObject::connect(&timeout_, &QTimer::timeout, &timeout_,
                         [this] { finish(kErrorTimedOut); });
        QObject::connect(&manager_, &QNetworkAccessManager::authenticationRequired, &manager_,
                         [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                             // Answered once: wrong credentials end with the server's 401.
                             if (authenticationAnswered_ || request_.Name.empty() ||
                                 request_.Password.empty() || reply->url().scheme() != "https")
                                 return;
                             authenticationAnswered_ = true;
                             authenticator->setUser(QtText::fromUtf8(request_.Name));
                             authenticator->setPassword(QtText::fromUtf8(request_.Password));
                         });
    }

    ~Transfer() override { drop(); }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Get(const Request& request, std::function<void(Outcome)> done) override {
        drop();
        request_ = request;
        done_ = std::move(done);
        outcome_ = {};
        finished_ = false;
        authenticationAnswered_ = false;
        QUrl target(QtText::fromUtf8(request.Url));
        const QString scheme = target.scheme();
        if (!target.isValid() || target.host().isEmpty() ||
            (scheme != "http" && scheme != "https")) {
            finish(kErrorUrlRefused);
            return;
        }
        // Credentials in a plain-http URL would cross the network readable by anyone.
        if (scheme == "http")
            target.setUserInfo({});
        QNetworkRequest get(target);
        get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
        reply_ = manager_.get(get);
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_,
                         [this] { headersReceived(); });
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { dataReceived(); });
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { replyFinished(); });
        timeout_.start(std::max(request.TimeoutSecs, 0) * 1000);
    }

    void Close() override { finish(kErrorStopped); }

private:
    void headersReceived() {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > request_.MaxBodyBytes)
            finish(kErrorTooLarge);
    }

    void dataReceived() {
        const QByteArray data = reply_->readAll();
        if (int64_t(outcome_.Page.size()) + data.size() > request_.MaxBodyBytes) {
            finish(kErrorTooLarge);
            return;
        }
        outcome_.Page.append(data.constData(), size_t(data.size()));
    }

    void replyFinished() {
        dataReceived();
        if (finished_)
            return;
        outcome_.Status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (outcome_.Status >= 400) {
            finish(outcome_.Status);
            return;
        }
        if (reply_->error() != QNetworkReply::NoError) {
            finish(networkErrorCode(reply_->error()));
            return;
        }
        outcome_.Headers = rawHeaders(*reply_);
        finish(0);
    }

    void finish(int32_t errorCode) {
        if (finished_)
            return;
        finished_ = true;
        timeout_.stop();
        drop();
        outcome_.ErrorCode = errorCode;
        if (const std::function<void(Outcome)> done = std::exchange(done_, nullptr))
            done(std::move(outcome_));
    }

    // The reply under way, if any, ended without a word to its owner.
    void drop() {
        if (!reply_)
            return;
        QObject::disconnect(reply_, nullptr, nullptr, nullptr);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QTimer timeout_;
    Request request_;
    std::function<void(Outcome)> done_;
    Outcome outcome_;
    bool finished_ = true;
    bool authenticationAnswered_ = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) iTransfer* VorlaneHttpTransferMake() {
    return new Transfer;
}
