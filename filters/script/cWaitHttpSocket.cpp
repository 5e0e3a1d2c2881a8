#include "filters/script/cWaitHttpSocket.h"

#include "core/text/encodings/EncodingServer.h"
#include "platform/runtime/RuntimeException.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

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

// The folders the program's own libraries are looked up in, its run path among them: the module
// lies where the native libraries lie. Asked of the program itself, since a load by bare name
// takes the path of its caller, which is not the program when a sanitizer intercepts the load.
std::vector<std::string> libraryFolders() {
    void* self = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!self || ::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (::dlinfo(self, RTLD_DI_SERINFOSIZE, info) != 0 ||
        ::dlinfo(self, RTLD_DI_SERINFO, info) != 0)
        return {};
    std::vector<std::string> folders;
    // Never the working folder (an empty entry of a run path) or one relative to it.
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        if (info->dls_serpath[i].dls_name[0] == '/')
            folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

// The transfer module, loaded once.
struct Module {
    HttpTransfer::MakeFunction Make = nullptr;
    std::string Error;
};

const Module& module() {
    static const Module loaded = [] {
        Module found;
        std::string looked;
        for (const std::string& folder : libraryFolders()) {
            const std::string path = folder + "/" + VORLANE_HTTP_MODULE;
            if (::access(path.c_str(), F_OK) != 0) {
                looked += (looked.empty() ? "" : ", ") + folder;
                continue;
            }
            void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle)
                found.Make = reinterpret_cast<HttpTransfer::MakeFunction>(
                    ::dlsym(handle, HttpTransfer::kMakeName));
            if (!found.Make) {
                const char* error = ::dlerror();
                found.Error = "Web requests need the module " + path +
                              ", which could not be loaded: " + (error ? error : "unknown error") +
                              ".";
            }
            return found;
        }
        found.Error = "Web requests need the module " + std::string(VORLANE_HTTP_MODULE) +
                      ", which is in none of the program's library folders (" + looked + ").";
        return found;
    }();
    return loaded;
}

} // namespace

cWaitHttpSocket::cWaitHttpSocket() = default;

cWaitHttpSocket::~cWaitHttpSocket() = default;

void cWaitHttpSocket::Get(const std::string& url) {
    bolFinished = false;
    strPage.clear();
    objEncoding.reset();
    intStatus = 0;
    intErrorCode = 0;
    if (!transfer_) {
        const Module& loaded = module();
        if (!loaded.Make)
            throw RuntimeException(0, loaded.Error);
        transfer_.reset(loaded.Make());
    }
    transfer_->Get({url, strName, strPassword, intTimeoutSecs, MaxBodyBytes},
                   [this](HttpTransfer::Outcome outcome) { finished(std::move(outcome)); });
}

void cWaitHttpSocket::Close() {
    if (transfer_)
        transfer_->Close();
    else if (!bolFinished)
        finished({.ErrorCode = kErrorStopped, .Status = 0, .Page = {}, .Headers = {}});
}

void cWaitHttpSocket::finished(HttpTransfer::Outcome outcome) {
    intErrorCode = outcome.ErrorCode;
    intStatus = outcome.Status;
    strPage = std::move(outcome.Page);
    if (intErrorCode == 0) {
        objEncoding = GetCharSetEncoding(outcome.Headers);
        if (!objEncoding)
            objEncoding = GetCharSetEncoding(strPage);
    }
    bolFinished = true;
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
