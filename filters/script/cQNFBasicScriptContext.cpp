#include "filters/script/cQNFBasicScriptContext.h"

#include "common/ClipboardFunctions.h"
#include "common/ScopeGuard.h"
#include "core/interfaces/iFilterController.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/FilterRun.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/iFilterLibrary.h"
#include "filters/script/ScriptRunChain.h"
#include "filters/script/iBasicScriptServices.h"
#include "platform/script/ScriptJoin.h"
#include "platform/script/SorelScriptErrors.h"
#include "platform/threads/Threads.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Hands out the reporter of runs without one (the editor's Test Compile).
cProgressReporterStub& silentReporter() {
    static cProgressReporterStub silent;
    return silent;
}

} // namespace

void cQNFBasicScriptContext::CompilerError(int32_t line, int32_t errorNumber, const std::string&) {
    Line = line;
    ErrorCode = errorNumber;
    ErrorMessage = GetSorelScriptErrorMessage(errorNumber);
}

void cQNFBasicScriptContext::RuntimeError(int32_t line, const RuntimeException& error) {
    Line = line;
    Error = error;
    ErrorMessage = error.Message();
    circular_ = dynamic_cast<const CircularReferenceError*>(&error) != nullptr;
}

iProgressReporter& cQNFBasicScriptContext::reporter() {
    return Reporter ? *Reporter : silentReporter();
}

void cQNFBasicScriptContext::ProgressSetup(int32_t maximum) {
    reporter().ProgressSetup(maximum, 0, Filter ? Filter->GetProgressMessage() : std::string());
    YieldTime();
}

bool cQNFBasicScriptContext::ProgressSetup(int32_t maximum, int32_t value,
                                           const std::string& message) {
    reporter().ProgressSetup(maximum, value, message);
    return YieldTime();
}

bool cQNFBasicScriptContext::ProgressStep(int32_t value) {
    reporter().ProgressStep(value);
    return YieldTime();
}

void cQNFBasicScriptContext::ProgressClear() {
    reporter().ProgressClear();
    YieldTime();
}

bool cQNFBasicScriptContext::YieldTime() {
    return Filter ? Filter->YieldTime(0) : true;
}

int32_t cQNFBasicScriptContext::characterStart(int64_t offset) const {
    return cQNFilter::characterStart(*Block, offset);
}

const ScriptValue& cQNFBasicScriptContext::bufferText() {
    if (bufferText_.Kind() != ScriptValue::Kinds::String) {
        const std::string_view bytes = Block->LockForReading();
        ScopeGuard unlock([this] { Block->Unlock(); });
        bufferText_ = ScriptValue::Borrowed(bytes);
        unlock.dismiss();
    }
    return bufferText_;
}

void cQNFBasicScriptContext::ReturnText() {
    if (bufferText_.Kind() != ScriptValue::Kinds::String)
        return;
    // Values that still show the bytes copy them while the buffer still holds them.
    bufferText_.Unborrow();
    Block->Unlock();
}

ScriptValue cQNFBasicScriptContext::GetString(int32_t start, int32_t finish) {
    try {
        const int32_t size = Block->GetSize();
        if (size <= 0 || finish < 0 || start >= size)
            return ScriptValue::String({});
        start = characterStart(start);
        finish = characterStart(finish);
        if (finish <= start)
            return ScriptValue::String({});
        const ScriptValue& whole = bufferText();
        return ScriptValue::Slice(whole,
                                  whole.AsString().substr(size_t(start), size_t(finish - start)));
    } catch (const RuntimeException&) {
        return ScriptValue::String({});
    }
}

bool cQNFBasicScriptContext::replaceWhole(ScriptValue& text) {
    if (!text.HasOwnBlock())
        return false;
    const bool reading = bufferText_.Kind() == ScriptValue::Kinds::String;
    if (reading)
        Block->Unlock();
    RmHandle old = nullptr;
    try {
        old = Block->CheckOutID();
    } catch (const RuntimeException&) {
        if (reading)
            Block->LockForReading();
        throw;
    }
    // Nothing below fails. Values that still show the old bytes take their block; the buffer
    // takes the new text's, which the text then shows as the buffer's.
    const bool kept = reading && bufferText_.Unborrow(old);
    Block->CheckInID(text.LendBlock(), !kept);
    bufferText_ = text;
    Block->LockForReading();
    return true;
}

std::pair<int32_t, int32_t> cQNFBasicScriptContext::insertRange(int32_t start,
                                                                int32_t finish) const {
    const int32_t size = Block->GetSize();
    if (finish < 0 || finish > size)
        finish = size;
    start = characterStart(start);
    return {start, std::max(characterStart(finish), start)};
}

void cQNFBasicScriptContext::followInsert(int32_t start, int32_t finish, int32_t size) {
    const int64_t delta = int64_t(Block->GetSize()) - size;
    if (SelFinish < start)
        return;
    if (finish < SelStart) {
        SelStart = int32_t(SelStart + delta);
        SelFinish = int32_t(SelFinish + delta);
    } else {
        SelStart = std::min(SelStart, start);
        SelFinish = int32_t(std::max(SelFinish, finish) + delta);
    }
}

void cQNFBasicScriptContext::InsertString(ScriptValue& text, int32_t start, int32_t finish,
                                          bool adjust) {
    const int32_t size = Block->GetSize();
    std::tie(start, finish) = insertRange(start, finish);
    // A refusal of the buffer leaves all as it was; a copy for values that still show the old
    // bytes that would pass the script's memory fails the script.
    bool replaced = false;
    try {
        replaced = start == 0 && finish == size && replaceWhole(text);
    } catch (const RuntimeException&) {
        return;
    }
    if (!replaced) {
        ReturnText();
        try {
            Block->InsertText(text.AsString(), start, finish);
        } catch (const RuntimeException&) {
            return;
        }
    }
    if (adjust)
        followInsert(start, finish, size);
}

bool cQNFBasicScriptContext::InsertJoin(ScriptArray& array, std::string_view separator,
                                        int32_t start, int32_t finish, bool adjust) {
    const int32_t size = Block->GetSize();
    std::tie(start, finish) = insertRange(start, finish);
    const ScriptValue* reading = nullptr;
    try {
        reading = &bufferText();
    } catch (const RuntimeException&) {
        return false;
    }
    ScriptJoin::InPlace join(*reading, array, separator, size_t(start), size_t(finish));
    if (!join.Possible())
        return false;
    join.CheckRoom();
    const int64_t joinedSize = int64_t(size) - (finish - start) + int64_t(join.Size());
    if (joinedSize > std::numeric_limits<int32_t>::max())
        return false;
    // Only a buffer that nothing else holds is written, as InsertText requires; a refused
    // growth leaves the bytes where they were.
    Block->Unlock();
    bool writable = Block->IsFree();
    try {
        if (writable && joinedSize > size)
            Block->SetSize(int32_t(joinedSize));
    } catch (const RuntimeException&) {
        writable = false;
    }
    if (!writable) {
        Block->LockForReading();
        return false;
    }
    join.Write(Block->LockAddress(0), size_t(size));
    Block->Unlock();
    if (joinedSize < size)
        Block->SetSize(int32_t(joinedSize));
    // The elements show the new bytes where the old ones went, and the old borrow ends.
    ScriptValue now = ScriptValue::Borrowed(Block->LockForReading());
    join.Show(now);
    bufferText_ = std::move(now);
    if (adjust)
        followInsert(start, finish, size);
    return true;
}

void cQNFBasicScriptContext::GetByteSelection(int32_t& start, int32_t& finish) const {
    start = SelStart;
    finish = SelFinish;
}

void cQNFBasicScriptContext::SetByteSelection(int32_t start, int32_t finish) {
    SelStart = start;
    SelFinish = finish;
}

bool cQNFBasicScriptContext::HasSelection() const {
    return Selected;
}

// A run that was given no line break gets LF, the program's default line break.
std::string cQNFBasicScriptContext::GetLineBreak() {
    if (Linebreak.empty())
        Linebreak.assign(1, '\n');
    return Linebreak;
}

std::shared_ptr<cQNFilter> cQNFBasicScriptContext::libraryClone(const std::string& name) {
    iFilterLibrary* library = FilterLibrary::Slot.Get();
    if (!library)
        return nullptr;
    // A filter the library cannot build fails the script's run, naming it.
    FilterLibrary::CheckBuilt(*library, name);
    return library->GetFilterByName(name, true);
}

// A filter applied by the script runs under the script's run: its errors, the circular-reference
// error included, fail that run too, and a stop ends both.
bool cQNFBasicScriptContext::FilterApply(const std::string& name, int32_t& start, int32_t& finish) {
    const auto clone = libraryClone(name);
    if (!clone)
        return false;
    FilterRun run({clone}, GetLineBreak(), Filter ? Filter->GetController() : nullptr, reporter());
    FilterRun::Range range{start, finish, start};
    ReturnText();
    const bool done = run.ApplyOrRaise(*Block, range);
    start = range.Start;
    finish = range.Finish;
    return done;
}

std::string cQNFBasicScriptContext::FilterApply(const std::string& name, std::string_view text) {
    const auto clone = libraryClone(name);
    if (!clone)
        return std::string(text);
    if (iBasicScriptServices* host = BasicScriptServices::Slot.Get())
        Threads::RunOnMainFiber([&] { host->FilterUsed(clone->GetName()); });
    osMemoryBlock block;
    block.InsertText(text, 0, 0);
    // A text of the script's own is a text without a document: its own breaks decide.
    FilterRun run({clone}, FilterRun::LineBreakOf(block),
                  Filter ? Filter->GetController() : nullptr, silentReporter());
    FilterRun::Range range = FilterRun::Whole(block);
    if (!run.ApplyOrRaise(block, range))
        return std::string(text);
    return block.GetText(0, block.GetSize());
}

iRunOutput* cQNFBasicScriptContext::RunOutput() const {
    iFilterController* controller = Filter ? Filter->GetController() : nullptr;
    return controller ? controller->RunOutput() : nullptr;
}

std::string cQNFBasicScriptContext::GetClipboardString() {
    try {
        return ClipboardFunctions::GetClipboardText(false);
    } catch (const RuntimeException&) {
        return {};
    }
}

void cQNFBasicScriptContext::SetClipboardString(const std::string& text) {
    try {
        ClipboardFunctions::SetClipboardText(text, true);
    } catch (const RuntimeException&) {
    }
}
