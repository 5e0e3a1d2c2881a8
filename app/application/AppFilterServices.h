// The application's answers to what the filter model asks of the layers above it: the library's
// names and owner from the open filter library manager, editors from the window layer's services,
// the beep and the front application's selection from the desktop layer.
#pragma once

#include "filters/model/iFilterServices.h"

struct AppServices;
class cFilterManager;

class AppFilterServices : public iFilterServices {
public:
    // Both must outlive them; the application's services are read at each call, so that the window
    // layer may come and go meanwhile.
    AppFilterServices(cFilterManager& library, const AppServices& services)
        : library_(library), services_(services) {}

    std::vector<std::string> GetNamesAll() override;
    iFilterOwner* GetFilterOwner() override;
    // The editors the window layer handed the application; none without a window layer.
    std::unique_ptr<iFilterEditor> NewFilterEditor(int32_t typeId) override;
    std::unique_ptr<iTextPatternEditor> NewTextPatternEditor() override;
    std::unique_ptr<iCaseTableEditor> NewCaseTableEditor() override;
    void Beep() override;
    // Filters the front application's selection with the filters and pastes the result back.
    void FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>& filters) override;

private:
    cFilterManager& library_;
    const AppServices& services_;
};
