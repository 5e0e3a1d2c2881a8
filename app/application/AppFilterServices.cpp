/*
 * Stands between the filter model and the rest of the application without keeping any result.
 * Library questions go to the manager it was given, editor requests to whatever makers the
 * services hold at that moment, and work on another application's text to Globals.
 */
#include "app/application/AppFilterServices.h"

#include "app/application/AppServices.h"
#include "app/application/Globals.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/desktop/layer/DesktopLayer.h"

std::vector<std::string> AppFilterServices::GetNamesAll() {
    return library_.GetNamesAll();
}

iFilterOwner* AppFilterServices::GetFilterOwner() {
    return &library_;
}

std::unique_ptr<iFilterEditor> AppFilterServices::NewFilterEditor(int32_t typeId) {
    // An id that has no maker gives null: find leaves the table as it is.
    const auto& makers = services_.Editors.Filters;
    const auto maker = makers.find(typeId);
    return maker == makers.end() ? nullptr : maker->second();
}

std::unique_ptr<iTextPatternEditor> AppFilterServices::NewTextPatternEditor() {
    // The maker may be unset, so it is tested before it is called.
    const auto& maker = services_.Editors.TextPattern;
    return maker ? maker() : nullptr;
}

std::unique_ptr<iCaseTableEditor> AppFilterServices::NewCaseTableEditor() {
    const auto& maker = services_.Editors.CaseTable;
    return maker ? maker() : nullptr;
}

void AppFilterServices::Beep() {
    DesktopLayer::Get().Beep();
}

void AppFilterServices::FilterApplyExternal(
    const std::vector<std::shared_ptr<cQNFilter>>& filters) {
    VariantList list;
    for (const auto& filter : filters)
        list.emplace_back(filter);
    Globals::FilterApplyExternal(list);
}
