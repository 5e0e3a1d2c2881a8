// GoogleTest main for code that runs without windows but with an event loop: a core application,
// so that the cooperative threads and queued calls run and nothing needs Qt Gui or Widgets.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
