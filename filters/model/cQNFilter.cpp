/*
 * Gives all filter types their common behaviour: storage, copying, naming, editing, hot triggers
 * and the bookkeeping of a run. The public operations limit the caller's byte range to the text
 * and then call the type's own protected hook, so a hook gets offsets on character boundaries.
 * During a run, RunScope fills the Reporter fields and YieldTime reads them to report progress and
 * ask the controller whether to go on. One table of stored fields drives copying, writing and
 * reading. Library names, editors and applying to other programs go through the host in
 * FilterServices::Slot, and each use copes with an empty slot.
 */
#include "filters/model/cQNFilter.h"

#include "common/CaseFold.h"
#include "common/Universals.h"
#include "common/Utf8Text.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/iFilterServices.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

constexpr int32_t kMaxCopyNumber = 999;
constexpr double kHotTaskDelayMicroseconds = 1000000;

// Narrows to 32 bits by stopping at the nearest limit, where a plain cast would wrap and could
// turn a huge distance into one of the opposite sign.
int32_t saturated(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// A name's trailing " Copy" or " Copy N" (letter case ignored), which numbering replaces.
std::string withoutCopyEnding(const std::string& name) {
    // For "Tidy Copy 7", end moves from 11 to 10 over the digit and to 9 over the space; " Copy"
    // then fills 4 to 9, and "Tidy" is left.
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    if (end < name.size()) {
        // Digits count only after a space, so "Tidy Copy7" is kept whole. The test for zero comes
        // first because a name made of digits alone has no character before them.
        if (end == 0 || name[end - 1] != ' ')
            return name;
        --end;
    }
    constexpr std::string_view kCopy = " Copy";
    // The length is tested before the subtraction, which is unsigned and would wrap. It also keeps
    // "Copy 2" whole, since there end is only 4.
    if (end < kCopy.size() ||
        !CaseFold::Equal(std::string_view(name).substr(end - kCopy.size(), kCopy.size()), kCopy))
        return name;
    return name.substr(0, end - kCopy.size());
}

// The local time now. Qt's local clock asks the system for its time zone at every reading, a look
// at the zone file each time, and a run over many files clones its filters for every file: the
// zone the system gave is kept instead, and asked again once a minute at most.
QDateTime localNow() {
    constexpr time_t kZoneAskedEvery = 60;
    // Shared by all threads. Relaxed order is enough because the value guards no other data; at
    // worst two threads both ask for the zone. Starting from zero makes the first call ask.
    static std::atomic<time_t> zoneAsked{0};
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const time_t seconds = time_t(now / 1000);
    if (seconds - zoneAsked.load(std::memory_order_relaxed) >= kZoneAskedEvery) {
        zoneAsked.store(seconds, std::memory_order_relaxed);
        ::tzset();
    }
    struct tm local {};
    ::localtime_r(&seconds, &local);
    // The offset comes from the broken-down time of this very moment, so daylight saving is
    // included, while the milliseconds of now are kept.
    return QDateTime::fromMSecsSinceEpoch(now, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

} // namespace

// The clock is read once, so a new filter has two equal dates. This relies on DateCreated being
// declared before DateModified, as members are initialised in that order.
cQNFilter::cQNFilter()
    : Linebreak("\n"), Category("Misc"), HotTrigger(std::make_shared<cHotTrigger>()),
      DateCreated(localNow()), DateModified(DateCreated) {}

std::shared_ptr<cQNFilter> cQNFilter::Clone() {
    return nullptr;
}

// The return type is deduced, so this body must stay above the functions that use it. The order
// here is the order of the written elements. Fields marked kNotCopied leave a clone with its own
// dates and without edit protection.
auto cQNFilter::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"category", &cQNFilter::Category},
        Field{"hottrigger", &cQNFilter::HotTrigger,
              StoredFields::kCopiedWhenSet | StoredFields::kReadByFactory},
        Field{"isfavorite", &cQNFilter::IsFavorite},
        Field{"isusermodified", &cQNFilter::IsUserModified},
        Field{"name", &cQNFilter::Name},
        Field{"notes", &cQNFilter::Notes},
        Field{"version", &cQNFilter::Version},
        Field{"datecreated", &cQNFilter::DateCreated, StoredFields::kNotCopied},
        Field{"datemodified", &cQNFilter::DateModified, StoredFields::kNotCopied},
        Field{"editprotected", &cQNFilter::EditProtected, StoredFields::kNotCopied},
    };
}

void cQNFilter::CopyTo(cQNFilter& target) {
    storedFields().Copy(*this, target);
}

bool cQNFilter::MakeUniqueName() {
    iFilterServices* host = FilterServices::Slot.Get();
    std::vector<std::string> names = host ? host->GetNamesAll() : std::vector<std::string>();
    // The sort and the search must use the same case-blind order, or the binary search would miss
    // names. Without a host the list is empty and any name counts as free.
    std::sort(names.begin(), names.end(), CaseFold::Less());
    const auto borne = [&](const std::string& name) {
        return std::binary_search(names.begin(), names.end(), name, CaseFold::Less());
    };
    if (!borne(Name))
        return true;
    // Numbering starts again from the bare name, so a copy of "Tidy Copy 1" becomes "Tidy Copy 2"
    // and not "Tidy Copy 1 Copy 1". The lowest free number wins, even below the one removed.
    const std::string base = withoutCopyEnding(Name);
    for (int32_t n = 1; n <= kMaxCopyNumber; ++n) {
        std::string candidate = base + " Copy " + std::to_string(n);
        if (!borne(candidate)) {
            Name = std::move(candidate);
            return true;
        }
        Universals::Yield();
    }
    return false;
}

void cQNFilter::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                            XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    PropertiesToStream(streamer, node);
}

void cQNFilter::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    PropertiesFromStream(streamer, node);
}

void cQNFilter::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    storedFields().Write(streamer, node, *this);
}

void cQNFilter::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    storedFields().Read(streamer, node, *this);
}

std::unique_ptr<iFilterEditor> cQNFilter::GetEditor() {
    iFilterServices* host = FilterServices::Slot.Get();
    // By the stored type: a search filter, stored as a Replace Text filter, has that editor.
    const FilterType* type = FilterTypes::ByXmlType(GetXmlType());
    return host && type ? host->NewFilterEditor(type->TypeId) : nullptr;
}

bool cQNFilter::UserEdit() {
    if (EditProtected)
        return false;
    const auto editor = GetEditor();
    if (!editor)
        return false;
    editor->SetFilter(*this);
    // Cleared before the window opens, so that closing it without saving counts as no save.
    editor->SetResponse(false);
    // The slot is not tested again because GetEditor above gives an editor only when a host is
    // installed; an override must keep to that.
    editor->SetFilterOwner(FilterServices::Slot.Get()->GetFilterOwner());
    editor->ShowModal();
    const bool saved = editor->GetResponse();
    if (saved)
        DateModified = localNow();
    editor->Close();
    return saved;
}

void cQNFilter::SetHotTrigger(const Variant& value) {
    // An empty value therefore cannot remove the trigger; only the overload taking a pointer can.
    if (auto trigger = value.ObjectAs<cHotTrigger>())
        HotTrigger = std::move(trigger);
}

bool cQNFilter::IsHotTask() {
    return HotTrigger && HotTrigger->HasTrigger();
}

bool cQNFilter::HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) {
    return HotTrigger && HotTrigger->Test(corner, keys);
}

std::vector<int32_t> cQNFilter::HotKeysAlone() {
    return HotTrigger ? HotTrigger->KeysAlone() : std::vector<int32_t>();
}

void cQNFilter::HotTaskDo() {
    iFilterServices* host = FilterServices::Slot.Get();
    if (host)
        host->Beep();
    Universals::Wait(kHotTaskDelayMicroseconds, false);
    // Cloned after the wait, so the run uses the settings as they are then. A type whose Clone
    // gives none applies nothing.
    auto clone = Clone();
    if (host && clone)
        host->FilterApplyExternal({std::move(clone)});
}

void cQNFilter::Apply(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                      iProgressReporter& reporter) {
    // start and finish are references, so the caller sees the limited range as well; the Find
    // operations take copies and leave the caller's values alone.
    clampRange(text, start, finish);
    applyRange(text, start, finish, cursorOffset, reporter);
}

int32_t cQNFilter::Count(osMemoryBlock& text, int32_t& start, int32_t& finish,
                         iProgressReporter& reporter) {
    clampRange(text, start, finish);
    return countRange(text, start, finish, reporter);
}

bool cQNFilter::FindNext(osMemoryBlock& text, int32_t start, int32_t finish,
                         iProgressReporter& reporter, int32_t& foundStart, int32_t& foundFinish) {
    clampRange(text, start, finish);
    return findNextRange(text, start, finish, reporter, foundStart, foundFinish);
}

bool cQNFilter::FindPrevious(osMemoryBlock& text, int32_t start, int32_t finish,
                             iProgressReporter& reporter, int32_t& foundStart,
                             int32_t& foundFinish) {
    clampRange(text, start, finish);
    return findPreviousRange(text, start, finish, reporter, foundStart, foundFinish);
}

bool cQNFilter::FindAll(osMemoryBlock& text, int32_t start, int32_t finish,
                        iProgressReporter& reporter, std::shared_ptr<osMemoryBlock>& selections,
                        int32_t& count) {
    clampRange(text, start, finish);
    return findAllRange(text, start, finish, reporter, selections, count);
}

void cQNFilter::Extract(osMemoryBlock& text, int32_t& start, int32_t& finish,
                        iProgressReporter& reporter) {
    clampRange(text, start, finish);
    extractRange(text, start, finish, reporter);
}

bool cQNFilter::YieldTime(int32_t position) {
    // Widened before subtracting, since the lowest position minus a positive start does not fit in
    // 32 bits.
    const int64_t relative = int64_t(position) - ReporterStart;
    if (Reporter) {
        // A range of no length reports nothing done; the percentage is not limited otherwise,
        // since the text may grow under the run.
        const double percent = ReporterSize == 0 ? 0.0 : double(relative) / ReporterSize * 100.0;
        // Converting a double outside the int32 range is undefined, and a far position over a
        // ten-byte range gives billions of percent.
        const double limit = double(std::numeric_limits<int32_t>::max());
        Reporter->ProgressStep(int32_t(std::clamp(percent, -limit, limit)));
    }
    Universals::Yield();
    return Controller ? Controller->FilterContinue(this, saturated(relative)) : true;
}

int32_t cQNFilter::AdjustOffset(osMemoryBlock& text, int32_t oldFinish, int32_t newFinish,
                                int32_t offset) {
    // The first operand is widened, so the whole sum is 64-bit. Offset 10 with a finish moved from
    // 100 to 80 gives -10, which becomes 0.
    return characterStart(text, int64_t(offset) + newFinish - oldFinish);
}

int32_t cQNFilter::characterStart(osMemoryBlock& text, int64_t offset) {
    const int32_t size = std::max(text.GetSize(), 0);
    auto adjusted = int32_t(std::clamp<int64_t>(offset, 0, size));
    // Back to the first byte of the character the offset falls in.
    for (int steps = 0; steps < 3 && adjusted > 0 && adjusted < size; ++steps) {
        const auto byte = static_cast<unsigned char>(text.GetText(adjusted, 1)[0]);
        if ((byte & 0xC0) != 0x80)
            break;
        --adjusted;
    }
    return adjusted;
}

void cQNFilter::clampRange(osMemoryBlock& text, int32_t& start, int32_t& finish) {
    // Each end is moved on its own, so an inverted range stays inverted.
    start = characterStart(text, start);
    finish = characterStart(text, finish);
}

bool cQNFilter::IsFilterCalled(const std::string& name) {
    return CaseFold::Equal(name, Name);
}

cQNFilter::RunScope::RunScope(cQNFilter& filter, iProgressReporter& reporter, int32_t start,
                              int32_t finish)
    : filter_(filter) {
    // The reporter is borrowed and must outlive the scope. A filter can hold one scope at a time,
    // because the destructor sets the fields to nothing rather than to their earlier values.
    filter.Reporter = &reporter;
    filter.ReporterStart = start;
    filter.ReporterSize = saturated(int64_t(finish) - start);
    reporter.ProgressSetup(100, 0, filter.GetProgressMessage());
}

cQNFilter::RunScope::~RunScope() {
    filter_.ReporterStart = 0;
    if (filter_.Reporter)
        filter_.Reporter->ProgressClear();
    filter_.Reporter = nullptr;
}
