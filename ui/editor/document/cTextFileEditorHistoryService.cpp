// The document window's history server: its points as the History menu and the history list
// see them, and the move to a point they choose.
#include "cTextFileEditor.h"

#include "PreferencesExt.h"
#include "cFileEditor_Task.h"
#include "cHistoryMenuItem.h"

#include <algorithm>

namespace {

bool invertHistory() {
    const Variant invert = PreferencesExt::GetPreference("InvertHistory");
    return invert.Is<bool>() && invert.Get<bool>();
}

} // namespace

void cTextFileEditor::hmGetHistoryItems(std::vector<std::unique_ptr<cHistoryMenuItem>>& items) {
    CriticalSection::Hold hold(csHistory);
    std::vector<std::unique_ptr<cHistoryMenuItem>> entries;
    for (const auto& point : History) {
        auto entry = std::make_unique<cHistoryMenuItem>(QString::fromStdString(point->GetName()));
        entry->UUID = point->UUID;
        entry->setCheckable(true);
        entry->setChecked(point == HistoryPoint);
        entries.push_back(std::move(entry));
    }
    if (invertHistory())
        std::reverse(entries.begin(), entries.end());
    for (auto& entry : entries)
        items.push_back(std::move(entry));
}

void cTextFileEditor::hmSetHistoryPoint(const std::string& identifier) {
    if (IsBusy)
        return;
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        if (point->UUID == identifier) {
            PostUndoTask(point);
            return;
        }
}

std::string cTextFileEditor::hmGetHistoryPoint() {
    return HistoryPoint ? HistoryPoint->UUID : std::string();
}

void cTextFileEditor::hmGetHistoryNames(std::vector<std::string>& names) {
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        names.push_back(point->GetName());
}

void cTextFileEditor::hmGetHistoryUUIDs(std::vector<std::string>& identifiers) {
    CriticalSection::Hold hold(csHistory);
    for (const auto& point : History)
        identifiers.push_back(point->UUID);
}
