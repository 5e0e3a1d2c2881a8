// What the application's page commands ask of an editor window (a document or a batch window):
// its own print layout, edited in place, and its page-setup text.
#pragma once

#include <memory>
#include <string>

class cPrintLayout;

class iEditorPrinting {
public:
    virtual ~iEditorPrinting() = default;
    virtual std::shared_ptr<cPrintLayout> GetPrintLayout() const = 0;
    virtual const std::string& GetPageSetup() const = 0;
    virtual void SetPageSetup(std::string settings) = 0;
};
