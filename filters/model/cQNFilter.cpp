#include "cQNFilter.h"

#include "CaseFold.h"
#include "CommonDialogs.h"
#include "Universals.h"
#include "Utf8Text.h"
#include "XmlStreamer.h"
#include "iFilterHost.h"
#include "osMemoryBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMaxCopyNumber = 999;
constexpr double kHotTaskDelayMicroseconds = 1000000;

// A name's trailing " Copy" or " Copy N" (letter case ignored), which numbering replaces.
std::string withoutCopyEnding(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    if (end < name.size()) {
        if (end == 0 || name[end - 1] != ' ')
            return name;
        --end;
    }
    constexpr std::string_view kCopy = " Copy";
    if (end < kCopy.size() ||
        !CaseFold::Equal(std::string_view(name).substr(end - kCopy.size(), kCopy.size()), kCopy))
        return name;
    return name.substr(0, end - kCopy.size());
}

} // namespace

cQNFilter::cQNFilter()
    : Linebreak("\n"), Category("Misc"), HotTrigger(std::make_shared<cHotTrigger>()),
      DateCreated(QDateTime::currentDateTime()), DateModified(QDateTime::currentDateTime()) {}

std::shared_ptr<cQNFilter> cQNFilter::Clone() {
    return nullptr;
}

void cQNFilter::CopyTo(cQNFilter& target) {
    target.Category = Category;
    target.IsFavorite = IsFavorite;
    target.IsUserModified = IsUserModified;
    target.Name = Name;
    target.Notes = Notes;
    target.Version = Version;
    if (HotTrigger)
        target.HotTrigger = HotTrigger->Clone();
}

bool cQNFilter::MakeUniqueName() {
    iFilterHost* host = FilterHost::Get();
    std::vector<std::string> names = host ? host->GetNamesAll() : std::vector<std::string>();
    std::sort(names.begin(), names.end(), CaseFold::Less());
    const auto borne = [&](const std::string& name) {
        return std::binary_search(names.begin(), names.end(), name, CaseFold::Less());
    };
    if (!borne(Name))
        return true;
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
    streamer.AppendData(node, "category", Category);
    streamer.AppendData(node, "hottrigger", HotTrigger);
    streamer.AppendData(node, "isfavorite", IsFavorite);
    streamer.AppendData(node, "isusermodified", IsUserModified);
    streamer.AppendData(node, "name", Name);
    streamer.AppendData(node, "notes", Notes);
    streamer.AppendData(node, "version", Version);
    streamer.AppendData(node, "datecreated", DateCreated);
    streamer.AppendData(node, "datemodified", DateModified);
    streamer.AppendData(node, "editprotected", EditProtected);
}

void cQNFilter::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    const auto read = [&](const char* name) { return streamer.GetData(node, name); };
    if (const Variant value = read("category"); value.IsString())
        Category = value.StringBytes();
    SetHotTrigger(read("hottrigger"));
    if (const Variant value = read("isfavorite"); value.Is<bool>())
        IsFavorite = value.Get<bool>();
    if (const Variant value = read("isusermodified"); value.Is<bool>())
        IsUserModified = value.Get<bool>();
    if (const Variant value = read("name"); value.IsString())
        Name = value.StringBytes();
    if (const Variant value = read("notes"); value.IsString())
        Notes = value.StringBytes();
    if (const Variant value = read("version"); value.Is<int32_t>())
        Version = value.Get<int32_t>();
    if (const Variant value = read("datecreated"); value.Is<QDateTime>())
        DateCreated = value.Get<QDateTime>();
    if (const Variant value = read("datemodified"); value.Is<QDateTime>())
        DateModified = value.Get<QDateTime>();
    if (const Variant value = read("editprotected"); value.Is<bool>())
        EditProtected = value.Get<bool>();
}

std::unique_ptr<iFilterEditor> cQNFilter::GetEditor() {
    iFilterHost* host = FilterHost::Get();
    return host ? host->NewFilterEditor(GetXmlType()) : nullptr;
}

bool cQNFilter::UserEdit() {
    if (EditProtected) {
        CommonDialogs::MsgDialog("This filter cannot be edited. You may create a duplicate and "
                                 "edit the duplicate filter.");
        return false;
    }
    const auto editor = GetEditor();
    if (!editor)
        return false;
    editor->SetFilter(*this);
    editor->SetResponse(false);
    editor->SetFilterOwner(FilterHost::Get()->GetFilterOwner());
    editor->ShowModal();
    const bool saved = editor->GetResponse();
    if (saved)
        DateModified = QDateTime::currentDateTime();
    editor->Close();
    return saved;
}

void cQNFilter::SetHotTrigger(const Variant& value) {
    if (auto trigger = value.ObjectAs<cHotTrigger>())
        HotTrigger = std::move(trigger);
}

bool cQNFilter::IsHotTask() {
    return HotTrigger && HotTrigger->HasTrigger();
}

bool cQNFilter::HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) {
    return HotTrigger && HotTrigger->Test(corner, keys);
}

void cQNFilter::HotTaskDo() {
    iFilterHost* host = FilterHost::Get();
    if (host)
        host->Beep();
    Universals::Wait(kHotTaskDelayMicroseconds, false);
    auto clone = Clone();
    if (host && clone)
        host->FilterApplyExternal({std::move(clone)});
}

void cQNFilter::Apply(osMemoryBlock&, int32_t&, int32_t&, int32_t&, iProgressReporter&) {}

int32_t cQNFilter::Count(osMemoryBlock&, int32_t&, int32_t&, iProgressReporter&) {
    return 0;
}

bool cQNFilter::FindNext(osMemoryBlock&, int32_t, int32_t, iProgressReporter&, int32_t&, int32_t&) {
    return false;
}

bool cQNFilter::FindPrevious(osMemoryBlock&, int32_t, int32_t, iProgressReporter&, int32_t&,
                             int32_t&) {
    return false;
}

bool cQNFilter::FindAll(osMemoryBlock&, int32_t, int32_t, iProgressReporter&,
                        std::shared_ptr<osMemoryBlock>&, int32_t&) {
    return false;
}

void cQNFilter::Extract(osMemoryBlock&, int32_t&, int32_t&, iProgressReporter&) {}

bool cQNFilter::YieldTime(int32_t position) {
    const int32_t relative = position - ReporterStart;
    if (Reporter) {
        // A range of no length reports nothing done; the percentage is not limited otherwise,
        // since the text may grow under the run.
        const double percent = ReporterSize == 0 ? 0.0 : double(relative) / ReporterSize * 100.0;
        const double limit = double(std::numeric_limits<int32_t>::max());
        Reporter->ProgressStep(int32_t(std::clamp(percent, -limit, limit)));
    }
    Universals::Yield();
    return Controller ? Controller->FilterContinue(this, relative) : true;
}

int32_t cQNFilter::AdjustOffset(osMemoryBlock& text, int32_t oldFinish, int32_t newFinish,
                                int32_t offset) {
    const int64_t moved = int64_t(offset) + newFinish - oldFinish;
    const int32_t size = std::max(text.GetSize(), 0);
    auto adjusted = int32_t(std::clamp<int64_t>(moved, 0, size));
    // Back to the first byte of the character the offset falls in.
    for (int steps = 0; steps < 3 && adjusted > 0 && adjusted < size; ++steps) {
        const auto byte = static_cast<unsigned char>(text.GetText(adjusted, 1)[0]);
        if ((byte & 0xC0) != 0x80)
            break;
        --adjusted;
    }
    return adjusted;
}

bool cQNFilter::IsFilterCalled(const std::string& name) {
    return CaseFold::Equal(name, Name);
}

cQNFilter::RunScope::RunScope(cQNFilter& filter, iProgressReporter& reporter, int32_t start,
                              int32_t finish)
    : filter_(filter) {
    filter.Reporter = &reporter;
    filter.ReporterStart = start;
    filter.ReporterSize = finish - start;
    reporter.ProgressSetup(100, 0, filter.GetProgressMessage());
}

cQNFilter::RunScope::~RunScope() {
    filter_.ReporterStart = 0;
    if (filter_.Reporter)
        filter_.Reporter->ProgressClear();
    filter_.Reporter = nullptr;
}
