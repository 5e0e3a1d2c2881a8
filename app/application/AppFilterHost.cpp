#include "app/application/AppFilterHost.h"

#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/desktop/layer/DesktopLayer.h"

std::vector<std::string> AppFilterHost::GetNamesAll() {
    return app_.HasFilterManager() ? app_.GetFilterManager().GetNamesAll()
                                   : std::vector<std::string>{};
}

iFilterOwner* AppFilterHost::GetFilterOwner() {
    return app_.HasFilterManager() ? &app_.GetFilterManager() : nullptr;
}

std::unique_ptr<iFilterEditor> AppFilterHost::NewFilterEditor(const std::string& filterType) {
    const auto& makers = app_.GetEditorMakers().Filters;
    const auto maker = makers.find(filterType);
    return maker == makers.end() ? nullptr : maker->second();
}

std::unique_ptr<iTextPatternEditor> AppFilterHost::NewTextPatternEditor() {
    const auto& maker = app_.GetEditorMakers().TextPattern;
    return maker ? maker() : nullptr;
}

std::unique_ptr<iCaseTableEditor> AppFilterHost::NewCaseTableEditor() {
    const auto& maker = app_.GetEditorMakers().CaseTable;
    return maker ? maker() : nullptr;
}

void AppFilterHost::Beep() {
    DesktopLayer::Get().Beep();
}

void AppFilterHost::FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
    VariantList list;
    for (const auto& filter : filters)
        list.emplace_back(filter);
    Globals::FilterApplyExternal(list);
}
