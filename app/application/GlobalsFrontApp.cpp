// The commands of Globals on the text of the application in front: copied with the copy
// keystrokes, filtered, counted or edited here, and pasted back with the paste keystrokes; and
// recording the front application's window to bring it back after the program came forward.
#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "app/application/iDesktopFront.h"
#include "app/application/iWindowServices.h"
#include "common/ClipboardFunctions.h"
#include "common/StringExt.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/composite/cQNFExtractData.h"
#include "library/cFilterManager.h"
#include "platform/desktop/layer/DesktopLayer.h"

namespace {

constexpr const char* kNoText =
    "Vorlane could not complete the Hot Edit or Hot Filter because there was no text on the "
    "clipboard. If Hot Edit/Hot Filter is not working with a particular application, please "
    "notify Kelmorn Works.";
constexpr const char* kMatchesFound = " matches were found.";
constexpr double kRestoreWait = 250000; // microseconds, with the event loop running
constexpr double kHotEditWait = 500000; // microseconds for the window to come forward

// The recorded front window; 0 when none is recorded.
DesktopWindow macFront = 0;

iDesktopFront* frontApplication() {
    return App().GetDesktopFront();
}

// The selection of the front application, or the empty text after telling the user that none
// was copied.
std::string copySelection(iDesktopFront& front, bool selectAll) {
    std::string text = front.vlCopyFrontData(selectAll);
    if (text.empty())
        App().ShowMessage(kNoText);
    return text;
}

} // namespace

namespace Globals {

void RecordFront() {
    macFront = DesktopLayer::Get().ActiveWindow();
}

bool RestoreFront() {
    if (!macFront)
        return false;
    Universals::Wait(kRestoreWait, true);
    DesktopLayer::Get().ActivateWindow(macFront);
    macFront = 0;
    return true;
}

void DoHotEdit(bool selectAll) {
    iDesktopFront* front = frontApplication();
    iWindowServices* windows = App().GetWindows();
    if (!front || !windows)
        return;
    // Only text copied for this call counts (D36): the empty text is the no-text path.
    if (front->CopyFrontData(selectAll).empty()) {
        App().ShowMessage(kNoText);
        return;
    }
    windows->UserOpenClipboard();
    front->AppToFront();
    Universals::Wait(kHotEditWait, false);
}

void FilterApplyExternal(const VariantList& filters) {
    iDesktopFront* front = frontApplication();
    if (!front)
        return;
    std::string text = copySelection(*front, false);
    bool found = false;
    if (!text.empty() && RunForUser([&] { found = FilterApplyString(filters, text, nullptr); }) &&
        found)
        front->vlPasteFrontData(text, false);
}

void FilterCountExternal(const VariantList& filters) {
    iDesktopFront* front = frontApplication();
    if (!front)
        return;
    const std::string text = copySelection(*front, false);
    if (text.empty())
        return;
    int32_t count = 0;
    if (!RunForUser([&] { count = FilterCountString(filters, text); }))
        return;
    front->AppToFront();
    App().ShowMessage(std::to_string(count) + kMatchesFound);
}

void FilterExtractExternal(const VariantList& filters) {
    iDesktopFront* front = frontApplication();
    if (!front)
        return;
    std::string text = copySelection(*front, false);
    if (text.empty())
        return;
    const auto extraction = cFilterManager::PrepareExtractionFilter(filters);
    if (!extraction)
        return;
    // The pieces go on lines of the kind the selection uses, LF when it holds none.
    extraction->SetAfterText(StringExt::FirstLineBreak(text, "\n"));
    bool found = false;
    if (RunForUser(
            [&] { found = FilterApplyString(VariantList{Variant(extraction)}, text, nullptr); }) &&
        found)
        front->vlPasteFrontData(text, false);
}

void DoHotFilter(bool selectAll) {
    iDesktopFront* front = frontApplication();
    iWindowServices* windows = App().GetWindows();
    if (!front || !windows)
        return;
    std::string text = front->vlCopyFrontData(selectAll);
    // Still the other application's window: the program comes forward only now.
    RecordFront();
    front->AppToFront();
    if (text.empty()) {
        App().ShowMessage(kNoText);
        RestoreFront();
        return;
    }
    const std::vector<std::string> names = windows->UserSelectFilter("", "", 0);
    if (names.empty())
        return;
    FilterList filters;
    if (!RunForUser([&] { filters = ResolveFilters(NamesToFilterList(names)); }) || filters.empty())
        return;
    // Not recorded as recently used: the hot filter runs apart from the list; its run gets a
    // stop switch of its own.
    osMemoryBlock buffer(0, false);
    buffer.PutText(text, 0);
    if (!RunForUser([&] { ApplyResolvedFilters(filters, buffer, nullptr); }))
        return;
    text = buffer.GetText(0, buffer.GetSize());
    buffer.Close();
    RestoreFront();
    front->vlPasteFrontData(text, false);
}

void DoHotEditCodes(bool selectAll) {
    iDesktopFront* front = frontApplication();
    if (!front)
        return;
    const bool copied = !front->CopyFrontData(selectAll).empty();
    RecordFront();
    // Only text copied for this call counts (D36).
    if (!copied) {
        App().ShowMessage(kNoText);
        return;
    }
    std::string text = ClipboardFunctions::GetClipboardText(true);
    front->AppToFront();
    if (front->EditStringCode(text) && RestoreFront())
        front->vlPasteFrontData(text, false);
}

} // namespace Globals
