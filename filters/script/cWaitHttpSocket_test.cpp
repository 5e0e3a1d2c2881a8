// HTTP requests against a server of the test on 127.0.0.1: outcomes, the time-out, the size
// limit, TLS with a test authority, credentials over https only, and the character set.
#include "filters/script/cWaitHttpSocket.h"

#include "common/Universals.h"
#include "filters/script/HttpTestServer.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// Waits in yields because the request runs in the event loop, which needs the time between the
// checks to deliver the outcome. A request that Get finishes at once does not enter the loop.
void waitFor(cWaitHttpSocket& socket, const std::string& url) {
    socket.Get(url);
    while (!socket.bolFinished)
        Universals::Wait(10'000, false);
}

// Builds the header value that HTTP Basic authentication sends: the word Basic and the Base64 form
// of name and password joined by a colon.
std::string basic(const std::string& name, const std::string& password) {
    return "Basic " + QByteArray::fromStdString(name + ":" + password).toBase64().toStdString();
}

// The small site that most tests share, answering by path alone except for "/secret", which also
// looks at the credentials.
HttpAnswer pages(const HttpRequest& request) {
    if (request.Path == "/page")
        return {"200 OK", "Content-Type: text/plain\r\n", "hello"};
    if (request.Path == "/old")
        return {"302 Found", "Location: /page\r\n", ""};
    if (request.Path == "/error")
        return {"500 Internal Server Error", "", "broken"};
    if (request.Path == "/silent") {
        HttpAnswer silent;
        // Leaves the request without an answer, so that it stays open until the time-out or Close
        // ends it.
        silent.Silent = true;
        return silent;
    }
    if (request.Path == "/secret") {
        if (request.Authorization == basic("ann", "pw"))
            return {"200 OK", "", "welcome"};
        // Sent for missing as well as wrong credentials. The WWW-Authenticate line is the
        // challenge that tells the client which kind of credentials to offer.
        return {"401 Unauthorized", "WWW-Authenticate: Basic realm=\"test\"\r\n", "who?"};
    }
    return {"404 Not Found", "", "no such page"};
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct Outcome {
    const char* name;
    const char* path;
    int32_t errorCode;
    const char* page;
};

class Plain : public ::testing::TestWithParam<Outcome> {};

TEST_P(Plain, EndsWithItsOutcome) {
    const Outcome& expected = GetParam();
    HttpTestServer server(pages);
    cWaitHttpSocket socket;
    waitFor(socket, server.Url(expected.path));
    EXPECT_EQ(socket.intErrorCode, expected.errorCode);
    // The page is compared only for a successful request; the empty page in the error rows is
    // therefore not an expectation.
    if (expected.errorCode == 0) {
        EXPECT_EQ(socket.strPage, expected.page);
    }
}

// An HTTP status that means failure becomes the error code itself, as 404 and 500 show, while a
// redirect is followed and ends with the target's page and code 0.
INSTANTIATE_TEST_SUITE_P(
    Requests, Plain,
    ::testing::Values(Outcome{"Page", "/page", 0, "hello"},
                      Outcome{"RedirectFollowed", "/old", 0, "hello"},
                      Outcome{"NotFoundIsAnError", "/missing", 404, ""},
                      Outcome{"ServerErrorIsAnError", "/error", 500, ""},
                      // Credentials are never sent over plain http, so the server refuses.
                      Outcome{"NoCredentialsOverHttp", "/secret", 401, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaitHttpSocket, CredentialsAreNotSentOverPlainHttp) {
    // Declared before the server, whose handler writes into it, so that it is destroyed after the
    // server.
    std::vector<std::string> seen;
    HttpTestServer server([&](const HttpRequest& request) {
        seen.push_back(request.Authorization);
        return pages(request);
    });
    cWaitHttpSocket socket;
    socket.strName = "ann";
    socket.strPassword = "pw";
    waitFor(socket, server.Url("/secret"));
    EXPECT_EQ(socket.intErrorCode, 401);
    // The loop would also pass with no request recorded; the 401 above shows that the server was
    // really asked.
    for (const std::string& authorization : seen)
        EXPECT_EQ(authorization, "");
}

TEST(WaitHttpSocket, RefusesUrlsThatAreNotHttp) {
    // Covers a local file, another network scheme, text that is no URL and an empty string.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url", ""}) {
        cWaitHttpSocket socket;
        waitFor(socket, url);
        EXPECT_EQ(socket.intErrorCode, HttpTransfer::kErrorUrlRefused) << url;
    }
}

TEST(WaitHttpSocket, ASilentServerRunsIntoTheTimeOut) {
    HttpTestServer server(pages);
    cWaitHttpSocket socket;
    // Checks the default first, then shortens it to one second so that the test does not wait for
    // thirty.
    EXPECT_EQ(socket.intTimeoutSecs, 30);
    socket.intTimeoutSecs = 1;
    waitFor(socket, server.Url("/silent"));
    EXPECT_EQ(socket.intErrorCode, HttpTransfer::kErrorTimedOut);
}

TEST(WaitHttpSocket, ClosingStopsTheRequest) {
    HttpTestServer server(pages);
    cWaitHttpSocket socket;
    socket.Get(server.Url("/silent"));
    // No yield lies between Get and Close, and the flag is checked right afterwards: Close has to
    // deliver the outcome before it returns, without help from the event loop.
    socket.Close();
    EXPECT_TRUE(socket.bolFinished);
    EXPECT_EQ(socket.intErrorCode, HttpTransfer::kErrorStopped);
}

TEST(WaitHttpSocket, RefusesBodiesOverTheLimit) {
    EXPECT_EQ(cWaitHttpSocket::kMaxBodyBytes, 64 * 1024 * 1024);
    HttpTestServer server([](const HttpRequest& request) {
        HttpAnswer answer{"200 OK", "", std::string(1000, 'x')};
        // Only "/declared" announces the length of its body. For "/streamed" the client cannot
        // know the size in advance and has to notice the excess while the data arrives.
        answer.SendLength = request.Path == "/declared";
        return answer;
    });
    for (const char* path : {"/declared", "/streamed"}) {
        cWaitHttpSocket socket;
        // One byte less than the 1000 that the server sends, the smallest excess there is.
        socket.MaxBodyBytes = 999;
        waitFor(socket, server.Url(path));
        EXPECT_EQ(socket.intErrorCode, HttpTransfer::kErrorTooLarge) << path;
    }
    // The limit itself is still allowed: 1000 bytes pass with a limit of 1000.
    cWaitHttpSocket exact;
    exact.MaxBodyBytes = 1000;
    waitFor(exact, server.Url("/streamed"));
    EXPECT_EQ(exact.intErrorCode, 0);
    EXPECT_EQ(exact.strPage.size(), 1000u);
}

TEST(WaitHttpSocket, HttpsWithTheTestAuthorityAndCredentials) {
    // Comes before the first request, because the server's certificate is accepted only once the
    // test authority is trusted.
    TrustTestAuthority();
    HttpTestServer server(pages, TestCertificates::Get().Trusted);

    cWaitHttpSocket page;
    waitFor(page, server.Url("/page"));
    EXPECT_EQ(page.intErrorCode, 0);
    EXPECT_EQ(page.strPage, "hello");

    // The same name and password ended in 401 over plain http; here they reach the server, so the
    // scheme makes the difference.
    cWaitHttpSocket signedIn;
    signedIn.strName = "ann";
    signedIn.strPassword = "pw";
    waitFor(signedIn, server.Url("/secret"));
    EXPECT_EQ(signedIn.intErrorCode, 0);
    EXPECT_EQ(signedIn.strPage, "welcome");

    // Without both a name and a password the request is not answered with credentials.
    cWaitHttpSocket noPassword;
    noPassword.strName = "ann";
    waitFor(noPassword, server.Url("/secret"));
    EXPECT_EQ(noPassword.intErrorCode, 401);

    // A refused password ends the request with the server's 401 instead of endless new attempts.
    cWaitHttpSocket wrong;
    wrong.strName = "ann";
    wrong.strPassword = "nope";
    waitFor(wrong, server.Url("/secret"));
    EXPECT_EQ(wrong.intErrorCode, 401);
}

TEST(WaitHttpSocket, AnUntrustedCertificateFails) {
    // The authority is trusted here too, so the failure is due to the server's certificate and not
    // to a missing set-up.
    TrustTestAuthority();
    HttpTestServer server(pages, TestCertificates::Get().Untrusted);
    cWaitHttpSocket socket;
    waitFor(socket, server.Url("/page"));
    EXPECT_EQ(socket.intErrorCode, HttpTransfer::kErrorTls);
    EXPECT_EQ(socket.strPage, "");
}

TEST(WaitHttpSocket, CharacterSetFromHeadersElseFromPage) {
    // The page of "/header" names MacRoman against ISO-8859-1 in its headers, which shows that the
    // headers win. "/quoted" varies the letter case and adds quotes, "/body" names the set only in
    // the page, and other paths name none.
    HttpTestServer server([](const HttpRequest& request) -> HttpAnswer {
        if (request.Path == "/header")
            return {"200 OK", "Content-Type: text/html; charset=ISO-8859-1\r\n",
                    "<meta charset=\"MacRoman\">"};
        if (request.Path == "/quoted")
            return {"200 OK", "Content-Type: text/html; Charset=\"iso-8859-1\"\r\n", "caf\xE9"};
        if (request.Path == "/body")
            return {"200 OK", "Content-Type: text/html\r\n",
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=MacRoman\">"};
        return {"200 OK", "Content-Type: text/plain\r\n", "plain"};
    });
    const struct {
        const char* path;
        std::optional<std::string> encoding;
    } cases[] = {{"/header", "ISOLatin1"},
                 {"/quoted", "ISOLatin1"},
                 {"/body", "MacRoman"},
                 {"/none", std::nullopt}};
    for (const auto& c : cases) {
        cWaitHttpSocket socket;
        waitFor(socket, server.Url(c.path));
        ASSERT_EQ(socket.intErrorCode, 0);
        EXPECT_EQ(socket.objEncoding.has_value(), c.encoding.has_value()) << c.path;
        // EXPECT does not end the test when it fails, so this guard keeps an empty encoding from
        // being dereferenced.
        if (c.encoding && socket.objEncoding) {
            // The added CR is needed because GetCharSet takes no value that runs to the end of the
            // text. Comparing encodings instead of names lets ISOLatin1 and ISO-8859-1 count as
            // equal.
            EXPECT_EQ(*socket.objEncoding,
                      *cWaitHttpSocket::GetCharSetEncoding("charset=" + *c.encoding + "\r"))
                << c.path;
        }
    }
}

TEST(WaitHttpSocket, GetCharSet) {
    // Two rows traced: in charset="" the value starts at 8 with a quote and its partner is at 9,
    // so start moves to 9 and the length is 0. In charset=a'b the search from 8 stops at the
    // apostrophe at 9, which leaves "a".
    const struct {
        const char* text;
        const char* charSet;
    } cases[] = {
        {"Content-Type: text/html; charset=ISO-8859-1\r\n", "ISO-8859-1"},
        {"content=\"text/html; CHARSET=MacRoman\">", "MacRoman"},
        {"Content-Type: text/html; charset=\"ISO-8859-1\"\r\n", "ISO-8859-1"},
        {"<meta charset='MacRoman'>", "MacRoman"},
        {"Content-Type: text/plain; CharSet=utf-8;format=flowed\r\n", "utf-8"},
        {"charset=\"utf-8", ""}, // a quote that is not closed
        {"charset=\"\"\n", ""},  // an empty value
        {"charset=utf-8", ""},   // a value that runs to the end is not taken
        {"charset=koi8-r>", "koi8-r"},
        {"charset=a'b", "a"},
        {"charset=a\tb", "a"},
        {"no parameter here", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cWaitHttpSocket::GetCharSet(c.text), c.charSet) << c.text;
}

TEST(WaitHttpSocket, CharacterSetNamesFromOutsideMatchThroughAliases) {
    // ASSERT rather than EXPECT, because the next line reads through the optional and must not run
    // when it is empty.
    ASSERT_TRUE(cWaitHttpSocket::GetCharSetEncoding("charset=ISO-8859-1\n"));
    EXPECT_EQ(cWaitHttpSocket::GetCharSetEncoding("charset=ISO-8859-1\n")->Converter, "ISO-8859-1");
    ASSERT_TRUE(cWaitHttpSocket::GetCharSetEncoding("charset=utf-8\n"));
    EXPECT_TRUE(cWaitHttpSocket::GetCharSetEncoding("charset=utf-8\n")->IsUtf8());
    // The two empty results arise differently: here a name is found but no encoding belongs to it,
    // while the text below has no parameter and ends before the lookup.
    EXPECT_FALSE(cWaitHttpSocket::GetCharSetEncoding("charset=no-such-set\n"));
    EXPECT_FALSE(cWaitHttpSocket::GetCharSetEncoding("nothing"));
}

} // namespace
