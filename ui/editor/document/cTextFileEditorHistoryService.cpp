// The document window's history server: its document's points as the History menu and the
// history list see them, and the move to a point they choose.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/PreferencesExt.h"
#include "common/QtText.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/editor/window/cHistoryMenuItem.h"

#include <algorithm>

namespace {

// A preference that is missing or not a boolean counts as false; the type is tested first, so Get
// is reached only for a boolean.
bool invertHistory() {
    const Variant invert = PreferencesExt::GetPreference("InvertHistory");
    return invert.Is<bool>() && invert.Get<bool>();
}

} // namespace

void cTextFileEditor::hmGetHistoryItems(std::vector<std::unique_ptr<cHistoryMenuItem>>& items) {
    const auto current = Document->GetHistoryPoint();
    // Collected apart from items, so that a reversed history turns round these entries alone: if
    // items already holds A and the history is 1, 2, 3, the result is A, 3, 2, 1.
    std::vector<std::unique_ptr<cHistoryMenuItem>> entries;
    for (const auto& point : Document->GetHistory()) {
        auto entry =
            std::make_unique<cHistoryMenuItem>(QtText::fromUtf8(TextDocument::ShownName(*point)));
        entry->UUID = point->UUID;
        // A point whose text is lost is still listed, but marked as one that cannot be restored.
        entry->Restorable = !point->HasLostText();
        entry->setCheckable(true);
        // Compares the pointers and not the names, since several points may share a name such as
        // "Typing...".
        entry->setChecked(point == current);
        entries.push_back(std::move(entry));
    }
    if (invertHistory())
        std::reverse(entries.begin(), entries.end());
    for (auto& entry : entries)
        items.push_back(std::move(entry));
}

void cTextFileEditor::hmGetLostPoints(std::vector<std::string>& identifiers) {
    Document->hmGetLostPoints(identifiers);
}

// The identifier is a point's UUID, the same value that hmGetHistoryItems puts in each entry.
void cTextFileEditor::hmSetHistoryPoint(const std::string& identifier) {
    Document->hmSetHistoryPoint(identifier);
}

std::string cTextFileEditor::hmGetHistoryPoint() {
    return Document->hmGetHistoryPoint();
}

void cTextFileEditor::hmGetHistoryNames(std::vector<std::string>& names) {
    Document->hmGetHistoryNames(names);
}

void cTextFileEditor::hmGetHistoryUUIDs(std::vector<std::string>& identifiers) {
    Document->hmGetHistoryUUIDs(identifiers);
}
