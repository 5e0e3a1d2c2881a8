// Another program's copy read from the CLIPBOARD selection as the bytes it gives, xclip being
// the other program.
#include "platform/desktop/X11Clipboard.h"

#include "platform/testing/XclipClipboard.h"

#include <gtest/gtest.h>

TEST(X11Clipboard, NoOwnerGivesNoText) {
    EXPECT_EQ(X11Clipboard::Utf8Text(), std::nullopt);
}

TEST(X11Clipboard, TheOwnersBytesComeAsTheyWent) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // xclip sends a text beyond a few megabytes in increments.
    const Case cases[] = {
        {"a leading U+FEFF", bom + "q"},
        {"U+FEFF alone", bom},
        {"a NUL and a line break", std::string("a\0\r\nb", 5)},
        {"in increments, a leading U+FEFF", bom + std::string(6 << 20, 'x') + "end"},
    };
    for (const Case& c : cases) {
        OtherProgramsCopy copy(c.bytes);
        const std::optional<std::string> read = X11Clipboard::Utf8Text();
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->size(), c.bytes.size()) << c.what;
        EXPECT_TRUE(*read == c.bytes) << c.what;
    }
}

TEST(X11Clipboard, AnOwnerWithoutUtf8TextGivesNoText) {
    OtherProgramsCopy copy("\x89PNG", QStringLiteral("image/png"));
    EXPECT_EQ(X11Clipboard::Utf8Text(), std::nullopt);
}
