/*
 * Runs HTTP requests through a transfer object and turns each outcome into plain fields. Get
 * clears the previous outcome and passes on the settings as they are at that moment, so name,
 * password, time-out and limit must be set before it. The transfer later calls back with the
 * outcome, from which the fields and the encoding are filled in; bolFinished comes last, so an
 * owner that sees it set finds everything else complete.
 */
#include "filters/script/cWaitHttpSocket.h"

#include "core/text/encodings/EncodingServer.h"
#include "platform/runtime/ProgramModule.h"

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
            // The casts matter because tolower is undefined for negative values, which bytes from
            // 0x80 up would give where char is signed.
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return found == text.end() ? std::string_view::npos : size_t(found - text.begin());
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
        // Looked up once and shared by all sockets. If Require raises, the static stays
        // uninitialised and the next Get tries again.
        static const auto make =
            reinterpret_cast<HttpTransfer::MakeFunction>(ProgramModule::Require(
                VORLANE_HTTP_MODULE, HttpTransfer::kMakeName, "Web requests need"));
        transfer_.reset(make());
    }
    // The callback keeps this, which is why the class cannot be copied. It may run before Get
    // returns, as for a refused URL.
    transfer_->Get({url, strName, strPassword, intTimeoutSecs, MaxBodyBytes},
                   [this](HttpTransfer::Outcome outcome) { finished(std::move(outcome)); });
}

void cWaitHttpSocket::Close() {
    if (transfer_)
        transfer_->Close();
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
    // Moved past the quote only after the end was searched, since that search reads the quote at
    // start. For charset='a'> start is 8 and end 10; start then becomes 9 and the value is "a".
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
