// One HTTP GET of a script, collected into plain fields while the cooperative threads go on: the
// request runs in the event loop, and its owner waits with yields until Finished. The transfer
// itself (HttpTransfer.h) lies in a module loaded the first time a request is made; a request
// ends after intTimeoutSecs seconds, when its body grows beyond MaxBodyBytes, or when its owner
// closes it. The character set is taken from the "charset=" parameter of the response headers
// or, failing that, of the page itself.
#pragma once

#include "core/text/encodings/TextEncoding.h"
#include "filters/script/HttpTransfer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class cWaitHttpSocket {
public:
    static constexpr int32_t kDefaultTimeoutSecs = 30;
    static constexpr int64_t kMaxBodyBytes = int64_t(64) * 1024 * 1024;

    cWaitHttpSocket();
    ~cWaitHttpSocket();
    cWaitHttpSocket(const cWaitHttpSocket&) = delete;
    cWaitHttpSocket& operator=(const cWaitHttpSocket&) = delete;

    // Starts the request (error codes: HttpTransfer.h); a URL that is not valid http or https
    // finishes it at once with kErrorUrlRefused. Raises a RuntimeException when the transfer's
    // module cannot be loaded.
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
    void finished(HttpTransfer::Outcome outcome);

    std::unique_ptr<HttpTransfer::iTransfer> transfer_;
};
