// A search in a document window as a user meets it on an X11 desktop: past the last match the
// window asks, in its own box over the document, whether to go on from the beginning; Return
// (Yes) through XTest wraps to the first match, Escape (No) leaves the caret and the window says
// that no match was found. The question is left as a picture of the screen for a person to look at.
#include "app/WindowLayerTestSupport.h"
#include "filters/search/cQNFSearch.h"
#include "platform/testing/XTestInput.h"
#include "ui/editor/control/cTextEditor.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers each box the window opens, once it is the active window, with a key through XTest as
// a user would: the key given for the box whose label begins with that box's text. Every box
// answered is named in Seen, the wrap question pictured first.
class BoxAnswers : public QObject {
public:
    explicit BoxAnswers(std::vector<std::pair<QString, unsigned long>> keys)
        : Keys(std::move(keys)) {
        connect(&Poll, &QTimer::timeout, this, &BoxAnswers::look);
        Poll.start(0);
    }
    std::vector<QString> Seen;

private:
    void look() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isActiveWindow() ||
            std::any_of(Answered.begin(), Answered.end(),
                        [&](const QPointer<QWidget>& done) { return done == box; }))
            return;
        for (const auto& [text, key] : Keys) {
            if (!says(*box, text))
                continue;
            Answered.emplace_back(box);
            Seen.push_back(text);
            if (Seen.size() == 1) {
                EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir::temp().filePath("vorlane-search-wrap-question.png")));
            }
            XTestInput keys;
            keys.press(key);
            keys.release(key);
            return;
        }
    }
    static bool says(QWidget& box, const QString& text) {
        const auto labels = box.findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel* label) { return label->text().startsWith(text); });
    }

    std::vector<std::pair<QString, unsigned long>> Keys;
    std::vector<QPointer<QWidget>> Answered;
    QTimer Poll;
};

std::shared_ptr<cQNFSearch> searchFor(const std::string& find) {
    auto search = std::make_shared<cQNFSearch>();
    search->SetFindString(find);
    search->SetIsCaseSensitive(true);
    return search;
}

} // namespace

TEST(DocumentSearchX11, PastTheLastMatchTheWindowAsksAndTheAnswerDecides) {
    constexpr const char* kText = "ab----- ab----- ab--";
    const QString question = "The end of the file has been reached.";
    const QString noMatch = "No match was found.";
    const struct Case {
        const char* what;
        unsigned long key;
        int32_t start, finish;
        std::vector<QString> seen;
    } cases[] = {
        {"Return answers Yes", XK_Return, 0, 2, {question}},
        {"Escape answers No", XK_Escape, 17, 17, {question, noMatch}},
    };
    Started started;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrontDocument document;
        document.window->SetText(kText);
        document.window->SetTextSelection(17, 17, false);
        BoxAnswers answers({{question, c.key}, {noMatch, XK_Return}});
        document.window->FilterFindNext(Variant(std::shared_ptr<cQNFilter>(searchFor("ab"))));
        ASSERT_TRUE(waitUntil(
            [&] { return !document.window->GetIsBusy() && answers.Seen.size() == c.seen.size(); }));
        EXPECT_EQ(answers.Seen, c.seen);
        EXPECT_EQ(document.window->GetTextSelection().Start, c.start);
        EXPECT_EQ(document.window->GetTextSelection().Finish, c.finish);
        EXPECT_EQ(document.text(), kText);
    }
}
