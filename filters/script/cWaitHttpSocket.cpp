#include "filters/script/cWaitHttpSocket.h"

#include "core/text/encodings/EncodingServer.h"

#include <QAuthenticator>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kCharSetParameter = "charset=";
// Where a bare character-set value ends: line breaks, tab, blank, ">", ";", "'" and the double
// quote.
constexpr std::string_view kCharSetEnds = "\r\n\t >;'\"";

size_t findIgnoringCase(std::string_view text, std::string_view find) {
    const auto found =
        std::search(text.begin(), text.end(), find.begin(), find.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return found == text.end() ? std::string_view::npos : size_t(found - text.begin());
}

// The response headers as received, one "Name: value" line each, every line ended by CR LF.
std::string rawHeaders(const QNetworkReply& reply) {
    std::string text;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        text += name.toStdString() + ": " + value.toStdString() + "\r\n";
    return text;
}

int32_t networkErrorCode(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return cWaitHttpSocket::kErrorTls;
    case QNetworkReply::TimeoutError:
        return cWaitHttpSocket::kErrorTimedOut;
    default:
        return cWaitHttpSocket::kErrorConnection;
    }
}

} // namespace

cWaitHttpSocket::cWaitHttpSocket() {
    timeout_.setSingleShot(true);
    QObject::connect(&timeout_, &QTimer::timeout, &timeout_, [this] { finish(kErrorTimedOut); });
    QObject::connect(&manager_, &QNetworkAccessManager::authenticationRequired, &manager_,
                     [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                         // Answered once: wrong credentials end with the server's 401.
                         if (authenticationAnswered_ || strName.empty() || strPassword.empty() ||
                             reply->url().scheme() != "https")
                             return;
                         authenticationAnswered_ = true;
                         authenticator->setUser(QString::fromStdString(strName));
                         authenticator->setPassword(QString::fromStdString(strPassword));
                     });
}

cWaitHttpSocket::~cWaitHttpSocket() {
    if (reply_) {
        QObject::disconnect(reply_, nullptr, nullptr, nullptr);
        reply_->abort();
    }
}

void cWaitHttpSocket::Get(const std::string& url) {
    bolFinished = false;
    strPage.clear();
    objEncoding.reset();
    intStatus = 0;
    intErrorCode = 0;
    authenticationAnswered_ = false;
    QUrl target(QString::fromStdString(url));
    const QString scheme = target.scheme();
    if (!target.isValid() || target.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        finish(kErrorUrlRefused);
        return;
    }
    // Credentials in a plain-http URL would cross the network readable by anyone.
    if (scheme == "http")
        target.setUserInfo({});
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager_.get(request);
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_,
                     [this] { headersReceived(); });
    QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { dataReceived(); });
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { replyFinished(); });
    timeout_.start(std::max(intTimeoutSecs, 0) * 1000);
}

void cWaitHttpSocket::Close() {
    finish(kErrorStopped);
}

void cWaitHttpSocket::headersReceived() {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > MaxBodyBytes)
        finish(kErrorTooLarge);
}

void cWaitHttpSocket::dataReceived() {
    const QByteArray data = reply_->readAll();
    if (int64_t(strPage.size()) + data.size() > MaxBodyBytes) {
        finish(kErrorTooLarge);
        return;
    }
    strPage.append(data.constData(), size_t(data.size()));
}

void cWaitHttpSocket::replyFinished() {
    dataReceived();
    if (bolFinished)
        return;
    intStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (intStatus >= 400) {
        finish(intStatus);
        return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
        finish(networkErrorCode(reply_->error()));
        return;
    }
    objEncoding = GetCharSetEncoding(rawHeaders(*reply_));
    if (!objEncoding)
        objEncoding = GetCharSetEncoding(strPage);
    finish(0);
}

void cWaitHttpSocket::finish(int32_t errorCode) {
    if (bolFinished)
        return;
    timeout_.stop();
    intErrorCode = errorCode;
    bolFinished = true;
    if (reply_) {
        QObject::disconnect(reply_, nullptr, nullptr, nullptr);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
}

std::string cWaitHttpSocket::GetCharSet(std::string_view text) {
    const size_t parameter = findIgnoringCase(text, kCharSetParameter);
    if (parameter == std::string_view::npos)
        return {};
    size_t start = parameter + kCharSetParameter.size();
    // A value in quotes (RFC 9110's quoted-string, or an HTML attribute in either quote) runs to
    // the matching quote.
    const bool quoted = start < text.size() && (text[start] == '"' || text[start] == '\'');
    const size_t end =
        quoted ? text.find(text[start], start + 1) : text.find_first_of(kCharSetEnds, start);
    start += quoted ? 1 : 0;
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(start, end - start));
}

std::optional<TextEncoding> cWaitHttpSocket::GetCharSetEncoding(std::string_view text) {
    const std::string name = GetCharSet(text);
    if (name.empty())
        return std::nullopt;
    return EncodingServer::GetEncodingByName(name);
}
