// Shared by the print tests and the benchmark: a surface that records what a job draws with
// fixed metrics (lines 12 points high with an ascent of 9, every character 6 points wide), a
// presenter that opens such surfaces or PDF printers, and the window page that gives a print
// area of exactly the surface's size.
#pragma once

#include "platform/runtime/RuntimeException.h"
#include "ui/print/PrinterSurface.h"
#include "ui/print/cPageSetup.h"
#include "ui/print/iPrintPresenter.h"

#include <QPrinter>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace PrintTesting {

constexpr double kLineHeight = 12;
constexpr double kAscent = 9;
constexpr double kCharWidth = 6;

// A paper larger than any surface of the tests, without margins: with a layout of no margins
// the print area is the surface's own size.
inline const std::string kLargePaper =
    "version=1 width=5000 height=5000 orientation=portrait left=0 top=0 right=0 bottom=0";

struct Drawn {
    QString text;
    int32_t x = 0;
    int32_t y = 0;
    int32_t wrapWidth = 0;
    // Drawn as a row that Qt shapes (DrawRow), with its tab stop.
    bool shaped = false;
    int32_t tabStop = 0;
};

// What one job did. Every sheet the printer was sent is counted as often as the printer copies
// it by itself.
struct PrintRecord {
    std::vector<std::vector<Drawn>> sheets;
    int32_t printerCopies = 0;
    bool finished = false;
    bool aborted = false;
    bool dropped = false;

    size_t sentSheets() const { return finished ? sheets.size() * size_t(printerCopies) : 0; }
    // The texts of a sheet, in drawing order.
    std::vector<QString> texts(size_t sheet) const {
        std::vector<QString> result;
        for (const Drawn& drawn : sheets.at(sheet))
            result.push_back(drawn.text);
        return result;
    }
};

struct SurfaceSettings {
    int32_t width = 600;
    int32_t height = 800;
    int32_t copies = 1;
    int64_t firstPage = 1;
    int64_t lastPage = std::numeric_limits<int64_t>::max();
    // The sheet (counted from 1) whose start fails, or 0.
    size_t failingSheet = 0;
    // Only measures: nothing drawn is kept.
    bool metricsOnly = false;
};

class RecordingSurface : public iPrintSurface {
public:
    RecordingSurface(std::shared_ptr<PrintRecord> record, SurfaceSettings settings)
        : record_(std::move(record)), settings_(settings) {
        record_->printerCopies = settings.copies;
    }
    ~RecordingSurface() override { record_->dropped = true; }

    int32_t Width() const override { return settings_.width; }
    int32_t Height() const override { return settings_.height; }
    int32_t Copies() const override { return settings_.copies; }
    void SetCopies(int32_t copies) override { record_->printerCopies = copies; }
    int64_t FirstPage() const override { return settings_.firstPage; }
    int64_t LastPage() const override { return settings_.lastPage; }
    void SetFont(const QFont&) override {}
    double TextHeight() const override { return kLineHeight; }
    double TextAscent() const override { return kAscent; }
    double StringWidth(const QString& text) const override {
        return kCharWidth * double(text.toUcs4().size());
    }
    void SetForeColor(const QColor&) override {}
    void StartPage() override {
        if (record_->sheets.size() + 1 == settings_.failingSheet)
            throw RuntimeException(7, "The printer is out of paper.");
        if (!settings_.metricsOnly || record_->sheets.empty())
            record_->sheets.emplace_back();
    }
    void DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth) override {
        if (!settings_.metricsOnly)
            record_->sheets.back().push_back({text, x, y, wrapWidth});
    }
    void DrawRow(const QString& text, int32_t x, int32_t y, int32_t tabStop) override {
        if (!settings_.metricsOnly)
            record_->sheets.back().push_back({text, x, y, 0, true, tabStop});
    }
    void Finish() override { record_->finished = true; }
    void Abort() override { record_->aborted = true; }

private:
    std::shared_ptr<PrintRecord> record_;
    SurfaceSettings settings_;
};

// Opens recording surfaces, or PDF printers writing to pdfFile when it is set.
class TestPresenter : public iPrintPresenter {
public:
    OpenedPrinter OpenPrinter(cPageSetup& setup) override {
        calls.push_back("OpenPrinter");
        return open(setup, settings.copies);
    }
    OpenedPrinter OpenPrinterDialog(cPageSetup& setup, QWidget*) override {
        calls.push_back("OpenPrinterDialog");
        if (cancel)
            return {};
        return open(setup, settings.copies);
    }
    bool PageSetupDialog(cPageSetup& setup) override {
        calls.push_back("PageSetupDialog");
        if (cancel)
            return false;
        setup.SetPageLayout(chosenPage);
        return true;
    }

    bool PrinterAvailable() override { return !noPrinter; }

    SurfaceSettings settings;
    std::shared_ptr<PrintRecord> record = std::make_shared<PrintRecord>();
    std::string pdfFile;
    bool cancel = false;
    bool noPrinter = false;
    QPageLayout chosenPage;
    std::vector<std::string> calls;
    std::string setupSeen;

private:
    OpenedPrinter open(cPageSetup& setup, int32_t copies) {
        setupSeen = setup.GetSetupString();
        if (noPrinter)
            return {nullptr, true};
        if (pdfFile.empty()) {
            SurfaceSettings opened = settings;
            opened.copies = copies;
            return {std::make_unique<RecordingSurface>(record, opened), false};
        }
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdfFile));
        printer->setPageLayout(setup.PageLayout());
        printer->setCopyCount(copies);
        if (settings.lastPage != std::numeric_limits<int64_t>::max())
            printer->setFromTo(int(settings.firstPage), int(settings.lastPage));
        setup.SetPageLayout(printer->pageLayout());
        return {std::make_unique<PrinterSurface>(std::move(printer)), false};
    }
};

} // namespace PrintTesting
