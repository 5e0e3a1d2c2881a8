// The editor's keys as a user presses them on an X11 desktop: XTest key events that xcb delivers,
// and the text read back through the system clipboard by another program after Ctrl+A, Ctrl+C.
#include "ui/editor/control/cTextEditor.h"

#include "app/values/cFontStyle.h"
#include "common/ClipboardFunctions.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "ui/controls/cChildScrollBar.h"
#include "ui/desktop/cSystemClipboard.h"
#include "ui/editor/control/EditorTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The editor with its vertical bar, and Select All and Copy on Ctrl+A and Ctrl+C as the
// document window's menus have them.
class EditorWindow : private editortest::OwnBuffer, public QWidget {
public:
    EditorWindow()
        : editor(new cTextEditor(Text, this)), bar(new cChildScrollBar(Qt::Vertical, this)) {
        auto style = std::make_shared<cFontStyle>();
        style->SetToDefault();
        style->SetFontName("DejaVu Sans Mono");
        editor->SetFontStyle(style);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(editor);
        layout->addWidget(bar);
        bar->setSingleStep(1);
        bar->setPageStep(2);
        editor->SetVScrollBar(bar);
        connect(new QShortcut(QKeySequence::SelectAll, this), &QShortcut::activated, this,
                [this] { editor->SelectAll(); });
        connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, [this] {
            editor->CopySelectedText();
            ++copies;
        });
        setWindowTitle(QStringLiteral("editor"));
        resize(420, 240);
    }

    cTextEditor* editor;
    cChildScrollBar* bar;
    int copies = 0;
};

// Presses and releases each key of names ("Shift+Home", "Ctrl+End", "Left*6", "x"), in order.
void press(XTestInput& input, std::string_view names) {
    static const std::pair<std::string_view, unsigned long> kKeys[] = {
        {"Left", XK_Left}, {"Right", XK_Right}, {"Up", XK_Up}, {"Down", XK_Down}, {"Home", XK_Home},
        {"End", XK_End},   {"x", XK_x},         {"a", XK_a},   {"c", XK_c}};
    for (size_t at = 0; at < names.size();) {
        size_t end = names.find(' ', at);
        end = end == std::string_view::npos ? names.size() : end;
        std::string_view name = names.substr(at, end - at);
        at = end + 1;
        unsigned long modifier = 0;
        if (name.starts_with("Shift+")) {
            modifier = XK_Shift_L;
            name.remove_prefix(6);
        } else if (name.starts_with("Ctrl+")) {
            modifier = XK_Control_L;
            name.remove_prefix(5);
        }
        int times = 1;
        if (const size_t star = name.find('*'); star != std::string_view::npos) {
            times = std::stoi(std::string(name.substr(star + 1)));
            name = name.substr(0, star);
        }
        unsigned long keysym = 0;
        for (const auto& [text, sym] : kKeys)
            if (name == text)
                keysym = sym;
        ASSERT_NE(keysym, 0u) << name;
        if (modifier)
            input.press(modifier);
        for (int i = 0; i < times; ++i) {
            input.press(keysym);
            input.release(keysym);
        }
        if (modifier)
            input.release(modifier);
    }
}

class EditorKeysX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clipboard = new cSystemClipboard;
        ClipboardFunctions::SystemClipboardSlot.Install(clipboard);
        peer = new X11Peer(QStringLiteral("peer"));
        window = new EditorWindow;
    }
    static void TearDownTestSuite() {
        delete window;
        delete peer;
        ClipboardFunctions::SystemClipboardSlot.Reset();
        delete clipboard;
    }
    void SetUp() override {
        ASSERT_TRUE(showActive(*window));
        window->editor->setFocus();
        ASSERT_TRUE(waitUntil([] { return window->editor->hasFocus(); }));
    }

    // Waits until every key pressed before has been handled: Ctrl+C comes after them.
    static void settle(XTestInput& input) {
        const int before = window->copies;
        press(input, "Ctrl+c");
        EXPECT_TRUE(waitUntil([&] { return window->copies > before; }));
    }
    // The editor's whole text, as another program pastes it after Ctrl+A and Ctrl+C.
    static std::string copiedText(XTestInput& input) {
        press(input, "Ctrl+a");
        settle(input);
        return peer->clipboard().toStdString();
    }

    static cSystemClipboard* clipboard;
    static X11Peer* peer;
    static EditorWindow* window;
};

cSystemClipboard* EditorKeysX11::clipboard = nullptr;
X11Peer* EditorKeysX11::peer = nullptr;
EditorWindow* EditorKeysX11::window = nullptr;

const std::string kFour = "line 1\nline 2\nline 3\nline 4\n";
// Two Hebrew words and a number, read from the right: each letter is two bytes.
const std::string kHebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D 42!";

} // namespace

// After a move down, Home, End and their Shift forms act on the row the caret went to; the place
// after a final line break is the start of the empty last row. Typing "x" shows where the caret
// stood and what was selected.
TEST_F(EditorKeysX11, HomeAndEndActOnTheRowTheCaretMovedTo) {
    struct Case {
        const char* keys;
        const std::string& text;
        std::string after;
    } cases[] = {
        {"Down End x", kFour, "line 1\nline 2x\nline 3\nline 4\n"},
        {"Down Home x", kFour, "line 1\nxline 2\nline 3\nline 4\n"},
        {"Ctrl+Home Down Down Shift+Home x", kFour, "line 1\nline 2\nxline 3\nline 4\n"},
        {"Down Shift+End x", kFour, "line 1\nx\nline 3\nline 4\n"},
        {"Ctrl+End x", "file 1\n", "file 1\nx"},
        {"Ctrl+End Home x", "file 1\n", "file 1\nx"},
        {"Ctrl+End Shift+Home x", "file 1\n", "file 1\nx"},
        {"Ctrl+End Up x", "file 1\n", "xfile 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        window->editor->SetText(c.text);
        XTestInput input;
        press(input, c.keys);
        EXPECT_EQ(copiedText(input), c.after);
    }
}

// Ctrl+End on a text that ends with a line break draws the caret at the start of the empty last
// row, and on a long text shows a whole page ending with that row, with the bar's thumb at the
// bottom of its groove.
TEST_F(EditorKeysX11, CtrlEndShowsTheLastPageWithTheCaretOnTheLastRow) {
    std::string text;
    for (int line = 1; line <= 200; ++line)
        text += "line " + std::to_string(line) + "\n";
    for (const std::string& shown : {std::string("file 1\n"), text}) {
        SCOPED_TRACE(shown.size());
        cTextEditor& editor = *window->editor;
        editor.SetText(shown);
        XTestInput input;
        press(input, "Ctrl+End");
        settle(input);
        const QRect caret =
            static_cast<QWidget&>(editor).inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int rowHeight = caret.height() + 1;
        int32_t first = 0;
        int32_t last = 0;
        editor.GetRowsRange(first, last);
        EXPECT_EQ(last, editor.GetTextByteSize());
        EXPECT_EQ(caret.left(), 1) << "at the row's start";
        if (shown.size() < 10) {
            EXPECT_EQ(caret.top(), rowHeight + 1) << "on the second row";
            continue;
        }
        EXPECT_LE(caret.bottom(), editor.height()) << "the last row shows whole";
        EXPECT_GT(caret.top(), editor.height() - 2 * rowHeight) << "at the bottom of the page";
        cChildScrollBar& bar = *window->bar;
        EXPECT_EQ(bar.value(), first);
        EXPECT_EQ(bar.value(), bar.maximum());
        EXPECT_EQ(bar.pageStep(), editor.GetTextByteSize() - first);
        QStyleOptionSlider thumb;
        thumb.initFrom(&bar);
        thumb.orientation = Qt::Vertical;
        thumb.minimum = bar.minimum();
        thumb.maximum = bar.maximum();
        thumb.sliderPosition = bar.sliderPosition();
        thumb.sliderValue = bar.value();
        thumb.pageStep = bar.pageStep();
        thumb.singleStep = bar.singleStep();
        const QRect groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &thumb,
                                                         QStyle::SC_ScrollBarGroove, &bar);
        const QRect slider = bar.style()->subControlRect(QStyle::CC_ScrollBar, &thumb,
                                                         QStyle::SC_ScrollBarSlider, &bar);
        EXPECT_EQ(slider.bottom(), groove.bottom()) << "the thumb at the bottom";
        // One row up from the last page, the thumb leaves the bottom.
        editor.ScrollToOffset(first - 1, true);
        EXPECT_LT(bar.value(), bar.maximum());
        editor.ScrollEndDocument(true);
        // Painted and sent before the picture is asked for, on the same connection.
        window->repaint();
        const QString folder = QDir::temp().filePath(QStringLiteral("vorlane-editor-shots"));
        QDir().mkpath(folder);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(folder).filePath(QStringLiteral("x11-ctrl-end.png")));
    }
}

// On a right-to-left line Left and Right move the caret along the screen: Left from the line's
// start (its right end) goes into the first word, Right comes back; Shift selects the letters
// the caret passes.
TEST_F(EditorKeysX11, ArrowsFollowTheScreenOnAHebrewLine) {
    struct Case {
        const char* keys;
        std::string after;
    } cases[] = {
        {"Left*6 Right*2", kHebrew.substr(0, 8) + "x" + kHebrew.substr(8)},
        {"Shift+Left*3", "x" + kHebrew.substr(6)},
        {"Left*5 Shift+Right*2", kHebrew.substr(0, 6) + "x" + kHebrew.substr(9)},
        {"End Right", kHebrew.substr(0, kHebrew.size() - 1) + "x!"},
    };
    const QString folder = QDir::temp().filePath(QStringLiteral("vorlane-editor-shots"));
    QDir().mkpath(folder);
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        window->editor->SetText(kHebrew);
        XTestInput input;
        press(input, c.keys);
        settle(input);
        window->grab().save(
            QDir(folder).filePath(QStringLiteral("x11-hebrew-%1.png").arg(++shown)));
        press(input, "x");
        EXPECT_EQ(copiedText(input), c.after);
    }
}
