#include "ui/base/TabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The object names of the controls Tab gives the focus to, as the window system delivers the
// key, starting with the one that has it, once round.
std::vector<std::string> tabRound(QWidget& window) {
    std::vector<std::string> names;
    QWidget* const start = window.focusWidget();
    for (int press = 0; press < 40; ++press) {
        names.push_back(window.focusWidget()->objectName().toStdString());
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        if (window.focusWidget() == start)
            break;
    }
    return names;
}

template <typename Control> Control* place(QWidget* parent, const char* name, const QRect& area) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(area);
    return control;
}

} // namespace

// Controls made in any order are read as a page is: two groups side by side each whole, a tall
// list on the left before the fields on its right, row by row, then the buttons at the bottom.
TEST(TabOrder, TabReadsTheWindowAsAPage) {
    QDialog window;
    window.resize(500, 400);
    place<QPushButton>(&window, "cancel", {400, 360, 80, 24});
    place<QPushButton>(&window, "ok", {300, 360, 80, 24});
    auto* right = place<QGroupBox>(&window, "right", {250, 10, 230, 100});
    auto* left = place<QGroupBox>(&window, "left", {10, 10, 230, 100});
    place<QCheckBox>(right, "right2", {10, 60, 200, 20});
    place<QCheckBox>(left, "left2", {10, 60, 200, 20});
    place<QCheckBox>(right, "right1", {10, 30, 200, 20});
    place<QCheckBox>(left, "left1", {10, 30, 200, 20});
    place<QLineEdit>(&window, "row2right", {300, 160, 180, 22});
    place<QLineEdit>(&window, "row1right", {300, 130, 180, 22});
    place<QLineEdit>(&window, "row2left", {140, 160, 150, 22});
    place<QLineEdit>(&window, "row1left", {140, 130, 150, 22});
    place<QListWidget>(&window, "list", {10, 130, 120, 200});
    auto* hidden = place<QLineEdit>(&window, "hidden", {10, 340, 100, 22});
    hidden->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TabOrder::Apply(window);
    window.findChild<QWidget*>("left1")->setFocus();
    EXPECT_EQ(tabRound(window),
              (std::vector<std::string>{"left1", "left2", "right1", "right2", "list", "row1left",
                                        "row1right", "row2left", "row2right", "ok", "cancel"}));
}

// An order set by hand gives way to reading order, but Qt's own dialogs keep theirs: their
// compound controls (a button box that gives its focus to a button) need their places in the
// chain.
TEST(TabOrder, ReadingOrderOverridesOrdersSetByHandButNotQtsDialogs) {
    QDialog own;
    auto* layout = new QVBoxLayout(&own);
    for (const char* name : {"a", "b", "c"}) {
        auto* field = new QLineEdit(&own);
        field->setObjectName(name);
        layout->addWidget(field);
    }
    QWidget::setTabOrder(own.findChild<QWidget*>("c"), own.findChild<QWidget*>("b"));
    QWidget::setTabOrder(own.findChild<QWidget*>("b"), own.findChild<QWidget*>("a"));
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    own.findChild<QWidget*>("a")->setFocus();
    EXPECT_EQ(tabRound(own), (std::vector<std::string>{"a", "c", "b"}));
    TabOrder::Apply(own);
    EXPECT_EQ(tabRound(own), (std::vector<std::string>{"a", "b", "c"}));

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.selectFile("name.txt");
    files.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&files));
    const std::vector<std::string> before = tabRound(files);
    TabOrder::Apply(files);
    EXPECT_EQ(tabRound(files), before);
}

// Lists and multi-line fields give Tab up, but a field that types tabs keeps it.
TEST(TabOrder, TabLeavesListsAndFieldsButThoseThatTypeTabs) {
    QDialog window;
    auto* list = place<QListWidget>(&window, "list", {10, 10, 100, 100});
    auto* notes = place<QPlainTextEdit>(&window, "notes", {120, 10, 100, 100});
    auto* script = place<QPlainTextEdit>(&window, "script", {230, 10, 100, 100});
    list->setTabKeyNavigation(true);
    TabOrder::TypesTabs(*script);
    TabOrder::Apply(window);
    EXPECT_FALSE(list->tabKeyNavigation());
    EXPECT_TRUE(notes->tabChangesFocus());
    EXPECT_FALSE(script->tabChangesFocus());
}
