// Scripts fetching pages from a server of the test on 127.0.0.1: the page as UTF-8 from its
// character set or the default internet encoding, the bytes as received, error codes, HTTPS with
// credentials, a stop while waiting, and a request waited for on a cooperative thread.
#include "common/Universals.h"
#include "filters/script/HttpTestServer.h"
#include "filters/script/ScriptTestSupport.h"
#include "filters/script/cWaitHttpSocket.h"
#include "platform/testing/FunctionThread.h"
#include "platform/threads/Threads.h"

#include <gtest/gtest.h>

namespace {

// "café" in ISO Latin 1 and in Mac Roman.
const std::string kLatin1Cafe = "caf\xE9";
const std::string kMacRomanCafe = "caf\x8E";
// The form expected after conversion: é takes the two bytes C3 A9 here, against a single byte in
// the other two encodings.
const std::string kUtf8Cafe = "caf\xC3\xA9";

// The path chooses where the character set is named: in the header, in the page's meta element, or
// nowhere. Paths not listed get a 404 with a body, so a test can tell that this body does not
// reach the script.
HttpAnswer pages(const HttpRequest& request) {
    if (request.Path == "/header")
        return {"200 OK", "Content-Type: text/html; charset=ISO-8859-1\r\n", kLatin1Cafe};
    if (request.Path == "/meta")
        return {"200 OK", "Content-Type: text/html\r\n",
                "<meta content=\"text/html; charset=MacRoman\">" + kMacRomanCafe};
    if (request.Path == "/none")
        return {"200 OK", "Content-Type: text/plain\r\n", kLatin1Cafe};
    if (request.Path == "/utf8")
        return {"200 OK", "Content-Type: text/plain\r\n", kUtf8Cafe};
    if (request.Path == "/secret") {
        // Basic authentication sends the base64 form of "name:password". Without it the 401 answer
        // carries the challenge that a client needs before it offers credentials.
        if (request.Authorization == "Basic " + QByteArray("ann:pw").toBase64().toStdString())
            return {"200 OK", "", "welcome"};
        return {"401 Unauthorized", "WWW-Authenticate: Basic realm=\"t\"\r\n", ""};
    }
    if (request.Path == "/silent") {
        // Used by the stop test, which needs a request that is still pending when the controller
        // ends the wait.
        HttpAnswer silent;
        silent.Silent = true;
        return silent;
    }
    return {"404 Not Found", "", "missing"};
}

// The variable starts as "unchanged" so that the printed line shows both the code and whether the
// call wrote to the page, as in "404:unchanged".
std::string fetching(const std::string& call) {
    return "Dim page As String = \"unchanged\"\nDim code As Integer = " + call +
           "\nPrint Str(code) + \":\" + page";
}

TEST(ScriptWeb, PagesAsUtf8) {
    HttpTestServer server(pages);
    const struct {
        const char* name;
        std::string call;
        const char* internetEncoding; // the preference; none when null
        std::string printed;
    } cases[] = {
        {"CharsetInHeader", "GetWebPage(\"" + server.Url("/header") + "\", page)", nullptr,
         "0:" + kUtf8Cafe},
        {"CharsetInPage", "GetWebPage(\"" + server.Url("/meta") + "\", page)", nullptr,
         "0:<meta content=\"text/html; charset=MacRoman\">" + kUtf8Cafe},
        {"DefaultInternetEncoding", "GetWebPage(\"" + server.Url("/none") + "\", page)",
         "ISOLatin1", "0:" + kUtf8Cafe},
        // Without the preference pages are read as UTF-8; invalid bytes become U+FFFD.
        {"DefaultIsUtf8", "GetWebPage(\"" + server.Url("/utf8") + "\", page)", nullptr,
         "0:" + kUtf8Cafe},
        {"InvalidBytesReplaced", "GetWebPage(\"" + server.Url("/none") + "\", page)", nullptr,
         "0:caf\xEF\xBF\xBD"},
        {"BytesAsReceived", "GetHttpData(\"" + server.Url("/header") + "\", page, \"\", \"\")",
         nullptr, "0:" + kLatin1Cafe},
        {"NotFoundLeavesThePage", "GetWebPage(\"" + server.Url("/nothing") + "\", page)", nullptr,
         "404:unchanged"},
        {"CredentialsNotSentOverHttp",
         "GetWebPage(\"" + server.Url("/secret") + "\", page, \"ann\", \"pw\")", nullptr,
         "401:unchanged"},
        {"RefusedScheme", "GetWebPage(\"file:///etc/hostname\", page)", nullptr, "-1:unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case keeps the preferences and messages of one from reaching the
        // next.
        FakeScriptServices host;
        // A null pointer leaves the preference missing, which is what sends pages without a
        // character set to the UTF-8 fallback.
        if (c.internetEncoding)
            host.Preferences["DefaultInternetEncoding"] = c.internetEncoding;
        applyScript(*scriptFilter("Web", fetching(c.call)), "", 0, 0);
        EXPECT_EQ(host.Messages, std::vector<std::string>{c.printed});
    }
}

TEST(ScriptWeb, HttpsWithCredentials) {
    // Comes before the request, since the HTTPS connection depends on the test's certificate being
    // accepted.
    TrustTestAuthority();
    HttpTestServer server(pages, TestCertificates::Get().Trusted);
    FakeScriptServices host;
    // The same path and credentials end in 401 over plain HTTP in the cases above; here they are
    // sent and the answer is 0.
    applyScript(*scriptFilter("Web", fetching("GetHttpData(\"" + server.Url("/secret") +
                                              "\", page, \"ann\", \"pw\")")),
                "", 0, 0);
    EXPECT_EQ(host.Messages, std::vector<std::string>{"0:welcome"});
}

TEST(ScriptWeb, StoppingTheFilterEndsTheWait) {
    HttpTestServer server(pages);
    FakeScriptServices host;
    auto filter =
        scriptFilter("Web", fetching("GetWebPage(\"" + server.Url("/silent") + "\", page)"));
    // The fetch asks the controller on each pass of its wait. Once refused, it closes the socket
    // and returns the code for a stop, printed as 1, and the page stays untouched.
    StoppingController controller(2);
    filter->SetController(&controller);
    applyScript(*filter, "", 0, 0);
    EXPECT_EQ(host.Messages, std::vector<std::string>{"1:unchanged"});
}

TEST(ScriptWeb, ARequestWaitsOnACooperativeThread) {
    HttpTestServer server(pages);
    FakeScriptServices host;
    auto filter =
        scriptFilter("Web", fetching("GetWebPage(\"" + server.Url("/utf8") + "\", page)"));
    // Plain variables are enough to share between these threads, because they are cooperative and
    // change over where one of them yields or waits.
    int othersTurns = 0;
    bool done = false;
    auto fetcher = FunctionThread::Start([&] {
        applyScript(*filter, "", 0, 0);
        done = true;
    });
    auto other = FunctionThread::Start([&] {
        while (!done) {
            ++othersTurns;
            Universals::Yield();
        }
    });
    // The main thread has to yield for the others to run. The limit turns a request that never
    // ends into a failed assertion instead of a hanging test.
    for (int pass = 0; pass < 100000 && !done; ++pass)
        Universals::Yield();
    ASSERT_TRUE(done);
    // The other thread tests done before it counts, so a count above zero means it had a turn
    // before the request was finished.
    EXPECT_GT(othersTurns, 0);
    EXPECT_EQ(host.Messages, std::vector<std::string>{"0:" + kUtf8Cafe});
    Threads::StopAll();
}

} // namespace
