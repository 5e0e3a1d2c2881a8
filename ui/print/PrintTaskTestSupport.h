// Shared by the print task's tests: a document window whose printing goes to a test presenter,
// with a layout of no margins on a paper larger than the surfaces, so that the print area is
// the surface's size; and the lines a sheet shows, read back from what was drawn.
#pragma once

#include "app/values/cPrintLayout.h"
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/print/PrintServices.h"
#include "ui/print/PrintServicesTestSupport.h"
#include "ui/print/PrintTestSupport.h"

#include <map>

class PrintTaskTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        layout->MarginTop = layout->MarginBottom = layout->MarginLeft = layout->MarginRight = 0;
        window->SetPrintLayout(layout);
        window->SetPageSetup(PrintTesting::kLargePaper);
    }

    // Prints the text and waits until the job has ended.
    const PrintTesting::PrintRecord& print(const std::string& content, bool single = false) {
        window->SetText(content);
        window->Print(single);
        EXPECT_TRUE(waitIdle());
        return *presenter.record;
    }

    // The body lines of a sheet by their baseline: the texts drawn on it, in order.
    std::map<int32_t, QString> lines(size_t sheet) const {
        std::map<int32_t, QString> result;
        for (const auto& drawn : presenter.record->sheets.at(sheet))
            if (drawn.wrapWidth == 0)
                result[drawn.y] += drawn.text;
        return result;
    }
    // The header and footer parts of a sheet.
    std::vector<PrintTesting::Drawn> parts(size_t sheet) const {
        std::vector<PrintTesting::Drawn> result;
        for (const auto& drawn : presenter.record->sheets.at(sheet))
            if (drawn.wrapWidth > 0)
                result.push_back(drawn);
        return result;
    }

    PrintTesting::TestPresenter presenter;
    PrintServices services{presenter};
    InstalledPrinting installed{services};
    std::shared_ptr<cPrintLayout> layout = std::make_shared<cPrintLayout>();
};

// n lines "l1" to "ln", each ended by LF.
inline std::string numberedLines(int n) {
    std::string text;
    // Appended piece by piece: "l" + std::to_string(i) draws a false -Wrestrict from GCC 12
    // at -O3.
    for (int i = 1; i <= n; ++i) {
        text += 'l';
        text += std::to_string(i);
        text += '\n';
    }
    return text;
}
