// A double click on a row of a real list, made by the X server and delivered by Qt's xcb platform:
// the second click comes as the double click alone, and the row acts at the first try.
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cFilterListBox.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The mouse events of the left button that reach the watched object, in order.
class MouseLog : public QObject {
public:
    std::vector<QEvent::Type> events;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            events.push_back(type);
        return false;
    }
};

} // namespace

TEST(cFilterListBox, ADoubleClickOnARowNotSelectedActsAtTheFirstTry) {
    LibraryApplication shell;
    shell.Fill(
        {LibraryFilter("a", "Misc"), LibraryFilter("b", "Misc"), LibraryFilter("c", "Misc")});
    cFilterListBox list;
    list.resize(200, 200);
    list.Event_Open();
    ASSERT_EQ(list.rowCount(), 3);
    list.clearSelection();
    std::vector<int> acted;
    QObject::connect(&list, &cFilterListBox::rowDoubleClicked,
                     [&](int row) { acted.push_back(row); });
    MouseLog log;
    list.viewport()->installEventFilter(&log);
    ASSERT_TRUE(showActive(list));

    const QPoint row = list.viewport()->mapToGlobal(list.visualItemRect(list.item(1, 0)).center());
    XTestInput input;
    input.moveTo(row.x(), row.y());
    input.doubleClick();
    ASSERT_TRUE(waitUntil([&] { return log.events.size() == 4; }));
    EXPECT_EQ(log.events,
              (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));
    EXPECT_EQ(acted, std::vector<int>{1});
    EXPECT_EQ(list.GetSelected(), std::vector<std::string>{"b"});
}
