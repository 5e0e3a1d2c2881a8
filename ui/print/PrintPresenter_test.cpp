// The real print presenter's page setup, on a machine without a printer.
#include "ui/print/PrintPresenter.h"

#include "platform/testing/ModalAnswer.h"
#include "ui/print/cPageSetup.h"

#include <QRadioButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QStringList& logged() {
    static QStringList messages;
    return messages;
}

void record(QtMsgType, const QMessageLogContext&, const QString& message) {
    logged() << message;
}

} // namespace

TEST(PrintPresenter, WithoutAPrinterPageSetupKeepsTheChosenPageAndPrintsNoWarning) {
    // No printer, whatever the machine has: the print server is one that is not there.
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    PrintPresenter presenter;
    if (presenter.PrinterAvailable())
        GTEST_SKIP() << "a printer is installed";
    cPageSetup setup;
    ASSERT_EQ(setup.PageLayout().orientation(), QPageLayout::Portrait);
    ModalAnswer answer([](QWidget* dialog) {
        for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
            if (button->text() == QStringLiteral("Landscape"))
                button->click();
        clickButton(dialog, QStringLiteral("OK"));
    });
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&record);
    const bool accepted = presenter.PageSetupDialog(setup);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(accepted);
    EXPECT_EQ(setup.PageLayout().orientation(), QPageLayout::Landscape);
    // Qt's own messages of the test platform may come; none of the dialog's.
    EXPECT_TRUE(logged().filter(QStringLiteral("QPageSetupDialog")).isEmpty())
        << logged().join('\n').toStdString();
}
