// One HTTP GET of a script, collected into plain fields while the cooperative threads go on: the
// request runs in the event loop, and its owner waits with yields until Finished. The URL's own
// scheme decides TLS (http and https only); certificates are checked against the request's SSL
// configuration (the default one); a request ends after intTimeoutSecs seconds, when its body
// grows beyond MaxBodyBytes, or when its owner closes it; a status of 400 or above is an error
// code, not a page. Credentials answer the server's authentication request only over https.
// The character set is taken from the "charset=" parameter of the response headers or, failing
// that, of the page itself.
#pragma once

#include "core/text/encodings/TextEncoding.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QNetworkReply;

class cWaitHttpSocket {
public:
    // The error codes besides the status codes of 400 and above; 0 is success.
    static constexpr int32_t kErrorStopped = 1;
    static constexpr int32_t kErrorUrlRefused = -1;
    static constexpr int32_t kErrorConnection = -2;
    static constexpr int32_t kErrorTimedOut = -3;
    static constexpr int32_t kErrorTls = -4;
    static constexpr int32_t kErrorTooLarge = -5;

    static constexpr int32_t kDefaultTimeoutSecs = 30;
    static constexpr int64_t kMaxBodyBytes = int64_t(64) * 1024 * 1024;

    cWaitHttpSocket();
    ~cWaitHttpSocket();
    cWaitHttpSocket(const cWaitHttpSocket&) = delete;
    cWaitHttpSocket& operator=(const cWaitHttpSocket&) = delete;

    // Starts the request; a URL that is not valid http or https finishes it at once with
    // kErrorUrlRefused.
    void Get(const std::string& url);
    // Ends a request under way; it finishes with kErrorStopped.
    void Close();

    // The value of the first "charset=" parameter in the text (letter case ignored): between
    // the quotes when it is quoted (double quotes or apostrophes), otherwise up to the first CR,
    // LF, tab, blank, ">", ";", "'" or double quote; empty when there is none or the value runs
    // to the end of the text.
    static std::string GetCharSet(std::string_view text);
    // The encoding that the text's character set names; none when it names none.
    static std::optional<TextEncoding> GetCharSetEncoding(std::string_view text);

    std::string strName;
    std::string strPassword;
    int32_t intTimeoutSecs = kDefaultTimeoutSecs;
    int64_t MaxBodyBytes = kMaxBodyBytes;

    // The outcome, complete once bolFinished is set.
    bool bolFinished = false;
    std::string strPage;
    std::optional<TextEncoding> objEncoding;
    int32_t intStatus = 0;
    int32_t intErrorCode = 0;

private:
    void headersReceived();
    void dataReceived();
    void replyFinished();
    void finish(int32_t errorCode);

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QTimer timeout_;
    bool authenticationAnswered_ = false;
};
