#include "ui/print/PrintPresenter.h"

#include "platform/threads/Threads.h"
#include "ui/print/PrinterSurface.h"
#include "ui/print/cPageSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The default printer with the setup's page, or none when no printer is installed.
std::unique_ptr<QPrinter> printerFor(const cPageSetup& setup) {
    if (QPrinterInfo::availablePrinters().isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    printer->setPageLayout(setup.PageLayout());
    return printer;
}

// A PDF file named after the window's document, in the home folder, for the print dialog to
// offer when no printer is installed.
std::unique_ptr<QPrinter> pdfPrinterFor(const cPageSetup& setup, const QWidget* window) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    QString name =
        window ? QFileInfo(window->windowTitle().remove(QStringLiteral("[*]"))).completeBaseName()
               : QString();
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    printer->setDocName(name);
    printer->setOutputFileName(QDir::home().filePath(name + QStringLiteral(".pdf")));
    printer->setPageLayout(setup.PageLayout());
    return printer;
}

// Without a printer, QPrinter writes PDF, and Qt's page setup dialog, which serves such a printer
// fully on Linux, still warns at its construction that it is meant for native printers: that one
// message is dropped while the dialog is made, so a page setup shows no warning in the terminal.
class NonNativeWarningMuted {
public:
    explicit NonNativeWarningMuted(const QPrinter& printer)
        : muting_(printer.outputFormat() != QPrinter::NativeFormat) {
        if (muting_)
            previous_ = qInstallMessageHandler(&dropNonNativeWarning);
    }
    ~NonNativeWarningMuted() {
        if (muting_)
            qInstallMessageHandler(previous_);
    }
    NonNativeWarningMuted(const NonNativeWarningMuted&) = delete;
    NonNativeWarningMuted& operator=(const NonNativeWarningMuted&) = delete;

private:
    static void dropNonNativeWarning(QtMsgType type, const QMessageLogContext& context,
                                     const QString& message) {
        if (!message.startsWith(QStringLiteral("QPageSetupDialog: Cannot be used on non-native")))
            previous_(type, context, message);
    }

    bool muting_;
    static inline QtMessageHandler previous_ = nullptr;
};

OpenedPrinter surfaceFor(std::unique_ptr<QPrinter> printer, cPageSetup& setup) {
    setup.SetPageLayout(printer->pageLayout());
    return {std::make_unique<PrinterSurface>(std::move(printer)), false};
}

} // namespace

OpenedPrinter PrintPresenter::OpenPrinter(cPageSetup& setup) {
    auto printer = printerFor(setup);
    if (!printer)
        return {nullptr, true};
    printer->setCopyCount(1);
    return surfaceFor(std::move(printer), setup);
}

OpenedPrinter PrintPresenter::OpenPrinterDialog(cPageSetup& setup, QWidget* window) {
    auto printer = printerFor(setup);
    if (!printer)
        printer = pdfPrinterFor(setup, window);
    const bool accepted = Threads::RunOnMainFiber([&] {
        QPrintDialog dialog(printer.get(), window);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
        return dialog.exec() == QDialog::Accepted;
    });
    if (!accepted)
        return {};
    return surfaceFor(std::move(printer), setup);
}

bool PrintPresenter::PrinterAvailable() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintPresenter::PageSetupDialog(cPageSetup& setup) {
    return Threads::RunOnMainFiber([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(setup.PageLayout());
        const NonNativeWarningMuted muted(printer);
        QPageSetupDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        setup.SetPageLayout(printer.pageLayout());
        return true;
    });
}
