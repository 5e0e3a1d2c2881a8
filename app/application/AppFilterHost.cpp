/*
 * Answers the filter model by passing each question on: names and owner to the library manager,
 * editors to makers held in the services, the beep to the desktop, external filtering to Globals.
 * Nothing is cached, so an editor asked for while no maker is set comes back null, and callers
 * have to expect that.
 */
#include "app/application/AppFilterHost.h"

#include "app/application/AppServices.h"
#include "app/application/Globals.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/desktop/layer/DesktopLayer.h"

std::vector<std::string> AppFilterHost::GetNamesAll() {
    return library_.GetNamesAll();
}

iFilterOwner* AppFilterHost::GetFilterOwner() {
    return &library_;
}

std::unique_ptr<iFilterEditor> AppFilterHost::NewFilterEditor(int32_t typeId) {
    const auto& makers = services_.Editors.Filters;
    const auto maker = makers.find(typeId);
    return maker == makers.end() ? nullptr : maker->second();
}

std::unique_ptr<iTextPatternEditor> AppFilterHost::NewTextPatternEditor() {
    const auto& maker = services_.Editors.TextPattern;
    return maker ? maker() : nullptr;
}

std::unique_ptr<iCaseTableEditor> AppFilterHost::NewCaseTableEditor() {
    const auto& maker = services_.Editors.CaseTable;
    return maker ? maker() : nullptr;
}

void AppFilterHost::Beep() {
    DesktopLayer::Get().Beep();
}

void AppFilterHost::FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
    VariantList list;
    // The filter objects themselves go on, not their names, in the order given.
    for (const auto& filter : filters)
        list.emplace_back(filter);
    Globals::FilterApplyExternal(list);
}
