// The application's answers to what the filter model asks of the layers above it: the library's
// names and owner from the filter library manager, editors and the beep from the window layer.
#pragma once

#include "iFilterHost.h"

class Vorlane;

class AppFilterHost : public iFilterHost {
public:
    explicit AppFilterHost(Vorlane& app) : app_(app) {}

    std::vector<std::string> GetNamesAll() override;
    iFilterOwner* GetFilterOwner() override;
    // The editors the window layer handed the application; none without a window layer.
    std::unique_ptr<iFilterEditor> NewFilterEditor(const std::string& filterType) override;
    std::unique_ptr<iTextPatternEditor> NewTextPatternEditor() override;
    std::unique_ptr<iCaseTableEditor> NewCaseTableEditor() override;
    void Beep() override;
    // The front application's selection is reached through the desktop layer, which this
    // program does not have yet: nothing is copied, filtered or pasted.
    void FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>& filters) override;

private:
    Vorlane& app_;
};
