// The web functions of the script context: requests wait with yields on the script's thread, so
// the other threads and the event loop that carries the request go on meanwhile.
#include "filters/script/cQNFBasicScriptContext.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "core/text/encodings/EncodingServer.h"
#include "filters/model/cQNFilter.h"
#include "filters/script/PageText.h"
#include "filters/script/cWaitHttpSocket.h"
#include "filters/script/iBasicScriptServices.h"
#include "platform/threads/Threads.h"

#include <QUrl>

namespace {

// Between two looks at the request.
constexpr double kPollMicroseconds = 100'000;
// The encoding of pages that name none, when the preference names none either.
constexpr const char* kFallbackInternetEncoding = "UTF8";

Variant preference(const std::string& key) {
    iBasicScriptServices* host = BasicScriptServices::Slot.Get();
    if (!host)
        return {};
    return Threads::RunOnMainFiber([&] { return host->GetPreference(key); });
}

TextEncoding defaultInternetEncoding() {
    try {
        const Variant name = preference("DefaultInternetEncoding");
        if (name.IsString())
            if (auto encoding = EncodingServer::GetEncodingByName(name.StringBytes()))
                return *encoding;
    } catch (const RuntimeException&) {
    }
    return *EncodingServer::GetEncodingByName(kFallbackInternetEncoding);
}

// The preference "AskOnOpenUrl"; asks when it cannot be read as a Boolean.
bool askOnOpenUrl() {
    try {
        const Variant ask = preference("AskOnOpenUrl");
        if (const bool* value = ask.GetIf<bool>())
            return *value;
    } catch (const RuntimeException&) {
    }
    return true;
}

bool openableScheme(const QString& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

} // namespace

int32_t cQNFBasicScriptContext::fetch(const std::string& url, const std::string& name,
                                      const std::string& password, std::string& bytes,
                                      std::optional<TextEncoding>& encoding) {
    cWaitHttpSocket socket;
    socket.strName = name;
    socket.strPassword = password;
    iFilterController* controller = Filter ? Filter->GetController() : nullptr;
    socket.Get(url);
    while (!socket.bolFinished) {
        if (controller && !controller->FilterContinue(Filter, 0)) {
            socket.Close();
            return HttpTransfer::kErrorStopped;
        }
        Universals::Wait(kPollMicroseconds, false);
    }
    if (socket.intErrorCode == 0) {
        bytes = std::move(socket.strPage);
        encoding = socket.objEncoding;
    }
    return socket.intErrorCode;
}

int32_t cQNFBasicScriptContext::GetHttpData(const std::string& url, std::string& data,
                                            const std::string& name, const std::string& password) {
    std::optional<TextEncoding> encoding;
    return fetch(url, name, password, data, encoding);
}

int32_t cQNFBasicScriptContext::GetWebPage(const std::string& url, std::string& page,
                                           const std::string& name, const std::string& password) {
    std::string bytes;
    std::optional<TextEncoding> encoding;
    const int32_t result = fetch(url, name, password, bytes, encoding);
    if (result == 0)
        page = PageText::ToUtf8(bytes, encoding.value_or(defaultInternetEncoding()));
    return result;
}

void cQNFBasicScriptContext::OpenURL(const std::string& url) {
    const QUrl parsed(QtText::fromUtf8(url), QUrl::TolerantMode);
    if (!parsed.isValid() || !openableScheme(parsed.scheme()))
        return;
    const std::string shown = QtText::toUtf8(parsed.toString(QUrl::FullyEncoded));
    iBasicScriptServices* host = BasicScriptServices::Slot.Get();
    if (!host)
        return;
    // A run that no window started cannot ask, and so does not open.
    const bool unaskable = RunOutput() != nullptr;
    Threads::RunOnMainFiber([&] {
        if (askOnOpenUrl()) {
            if (unaskable)
                return;
            // Built in one pass: neither the name nor the URL is scanned for placeholders.
            const std::string message =
                "The filter " + (Filter ? Filter->GetName() : std::string()) +
                " is trying to open the URL:\r" + shown +
                "\r\rClick Open to allow this operation, or Cancel to block it.\r\rThis dialog "
                "can be controlled by editing the Security options in the Preferences dialog.";
            if (!host->AskOpenUrl(message, shown))
                return;
        }
        host->OpenUrl(shown);
    });
}
