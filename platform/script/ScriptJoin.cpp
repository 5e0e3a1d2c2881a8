#include "platform/script/ScriptJoin.h"

#include "platform/script/iScriptContext.h"

#include <algorithm>
#include <cstring>

namespace ScriptJoin {

size_t Size(const ScriptArray& array, std::string_view separator) {
    const std::vector<ScriptValue>& items = array.Items;
    if (items.empty())
        return 0;
    size_t size = separator.size() * (items.size() - 1);
    for (const ScriptValue& item : items)
        size += item.Size();
    return size;
}

ScriptValue Join(const ScriptArray& array, std::string_view separator) {
    const std::vector<ScriptValue>& items = array.Items;
    const size_t size = Size(array, separator);
    // The joined size first, so that the text is taken once and never moved while it grows.
    ScriptMemory::CheckTextSize(size);
    return ScriptValue::Written(size, [&](char* out) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out = std::copy(separator.begin(), separator.end(), out);
            items[i].CopyTo(out);
            out += items[i].Size();
        }
    });
}

InPlace::InPlace(const ScriptValue& whole, ScriptArray& array, std::string_view separator,
                 size_t start, size_t finish)
    : whole_(whole), items_(array.Items), separator_(separator), start_(start), finish_(finish) {
    // whole holds its text once, and each element that shows it once more.
    uint32_t holders = 1;
    size_t end = start;
    for (const ScriptValue& item : items_) {
        ScriptValue::Shown shown;
        switch (item.Shows(whole, shown)) {
        case ScriptValue::Showing::Shared:
            return;
        case ScriptValue::Showing::Alone:
            if (shown.Begin < end || shown.Begin + shown.Size > finish)
                return;
            end = shown.Begin + shown.Size;
            ++holders;
            break;
        case ScriptValue::Showing::None:
            break;
        }
    }
    possible_ = holders == whole.Holders();
    size_ = ScriptJoin::Size(array, separator);
}

void InPlace::CheckRoom() const {
    ScriptValue::CheckRoomForText(size_);
}

void InPlace::write(size_t index, size_t at, char* bytes) const {
    const ScriptValue& item = items_[index];
    ScriptValue::Shown shown;
    if (item.Shows(whole_, shown) == ScriptValue::Showing::Alone) {
        // The shown bytes first: the head and the tail may go where they were.
        char* to = bytes + at;
        std::memmove(to + shown.Head.size(), bytes + shown.Begin, shown.Size);
        std::copy(shown.Head.begin(), shown.Head.end(), to);
        std::copy(shown.Tail.begin(), shown.Tail.end(), to + shown.Head.size() + shown.Size);
    } else {
        item.CopyTo(bytes + at);
    }
    if (index + 1 < items_.size())
        std::copy(separator_.begin(), separator_.end(), bytes + at + item.Size());
}

// An element that moves towards the end writes only over bytes after its own shown bytes, which
// only the elements after it show; one that moves towards the start writes only over bytes
// before the shown bytes of the elements after it that move towards the start too, and over
// none that an element before it moving towards the end shows, since that one has at least as
// many bytes before its shown bytes in the join as in whole. An element that shows nothing
// counts as showing nothing where the next shown bytes begin.
void InPlace::Write(char* bytes, size_t size) const {
    const size_t stop = start_ + size_;
    if (stop > finish_)
        std::memmove(bytes + stop, bytes + finish_, size - finish_);
    const size_t count = items_.size();
    std::vector<bool> towardsStart(count);
    size_t place = stop;
    size_t nextShown = finish_;
    for (size_t i = count; i-- > 0;) {
        const ScriptValue& item = items_[i];
        place -= item.Size() + (i + 1 < count ? separator_.size() : 0);
        ScriptValue::Shown shown;
        const bool shows = item.Shows(whole_, shown) == ScriptValue::Showing::Alone;
        if (place >= (shows ? shown.Begin : nextShown))
            write(i, place, bytes);
        else
            towardsStart[i] = true;
        if (shows)
            nextShown = shown.Begin;
    }
    for (size_t i = 0; i < count; ++i) {
        if (towardsStart[i])
            write(i, place, bytes);
        place += items_[i].Size() + separator_.size();
    }
    if (stop < finish_)
        std::memmove(bytes + stop, bytes + finish_, size - finish_);
}

void InPlace::Show(const ScriptValue& now) {
    const std::string_view bytes = now.AsString();
    size_t place = start_;
    for (ScriptValue& item : items_) {
        const size_t length = item.Size();
        ScriptValue::Shown shown;
        if (item.Shows(whole_, shown) != ScriptValue::Showing::None)
            item = ScriptValue::Slice(now, bytes.substr(place, length));
        place += length + separator_.size();
    }
}

} // namespace ScriptJoin

ScriptValue iScriptContext::CallJoinedScriptMethod(size_t index, std::span<ScriptValue> arguments) {
    std::vector<ScriptValue> values(arguments.begin() + 1, arguments.end());
    values[0] = ScriptJoin::Join(arguments[0].AsArray(), arguments[1].AsString());
    return CallScriptMethod(index, values);
}
