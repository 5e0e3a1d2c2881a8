// The join written in place over the text its elements show, against the join made as a text of
// its own and put in the range: for arrays of views in order, prefixed and suffixed lines,
// texts of their own and empty elements, growing and shrinking, over every part of the text; and
// the arrays it must refuse, whose elements or other values would see bytes written over.
#include "platform/script/ScriptJoin.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string bytesOf(const ScriptValue& value) {
    std::string bytes;
    value.AppendTo(bytes);
    return bytes;
}

// A text of lines of 20 to 90 bytes, some with a two-byte character.
std::string linesOf(std::mt19937& random, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        const size_t length = 20 + random() % 70;
        for (size_t c = 0; c < length; ++c)
            text += char('a' + (i + c) % 26);
        if (random() % 3 == 0)
            text += "\xC3\xA9";
        text += '\n';
    }
    return text;
}

enum class Order { InOrder, Overlapping, SharedPieces, ViewOutside };

struct Outcome {
    bool possible = false;
    bool same = true;
    bool showsNothing = false; // no element shows bytes of the text
};

// One random array over [start, finish) of a random text, joined in place when it can be.
Outcome joinOnce(std::mt19937& random, Order order) {
    const std::string original = linesOf(random, 2 + random() % 40);
    const size_t start = random() % (original.size() / 3);
    const size_t finish = original.size() - random() % (original.size() / 3);
    std::vector<char> memory(original.begin(), original.end());
    const ScriptValue whole = ScriptValue::Borrowed({memory.data(), memory.size()});
    const std::string_view shown = whole.AsString();
    ScriptArena arena;
    std::vector<ScriptValue> others;
    std::vector<std::string> expected;
    const size_t count = 1 + random() % 30;
    ScriptValue array = ScriptValue::NewArray(ScriptBase::String, {int64_t(count) - 1});
    std::vector<ScriptValue>& items = array.AsArray().Items;
    const std::string heads[] = {"", "7\t", "12345:", std::string(300, 'h')};
    size_t next = start;
    for (ScriptValue& item : items) {
        const size_t room = finish - next;
        switch (random() % 6) {
        case 0:
            item = ScriptValue::String("own text " + std::to_string(random() % 1000));
            break;
        case 1:
            break;
        default: {
            if (room == 0)
                break;
            const size_t at = next + random() % (room / 4 + 1);
            const size_t size = std::min<size_t>(finish - at, 1 + random() % 120);
            const ScriptValue view = ScriptValue::Slice(whole, shown.substr(at, size));
            next = at + size;
            const std::string& head = heads[random() % 4];
            const std::string& tail = heads[random() % 4];
            item = random() % 3 == 0 ? view : ScriptValue::Around(head, view, tail, arena);
        }
        }
        expected.push_back(bytesOf(item));
    }
    // The last element that shows bytes of the text: shown twice, or held by another value too.
    size_t showing = count;
    for (size_t i = 0; i < count; ++i) {
        ScriptValue::Shown where;
        if (items[i].Shows(whole, where) != ScriptValue::Showing::None)
            showing = i;
    }
    Outcome outcome;
    outcome.showsNothing = showing == count;
    if (order == Order::Overlapping && !outcome.showsNothing) {
        items.push_back(items[showing]);
        expected.push_back(expected[showing]);
    }
    if (order == Order::SharedPieces && !outcome.showsNothing)
        others.push_back(items[showing]);
    if (order == Order::ViewOutside)
        others.push_back(ScriptValue::Slice(whole, shown.substr(finish / 2, 1)));
    const std::string separator = random() % 2 ? "\n" : "";
    std::string joined;
    for (size_t i = 0; i < expected.size(); ++i)
        joined += (i > 0 ? separator : "") + expected[i];
    const std::string result = original.substr(0, start) + joined + original.substr(finish);

    ScriptJoin::InPlace join(whole, array.AsArray(), separator, start, finish);
    outcome.possible = join.Possible();
    if (!outcome.possible)
        return outcome;
    EXPECT_EQ(join.Size(), joined.size());
    memory.resize(std::max(original.size(), result.size()));
    // The bytes stay where whole shows them while the memory grows in place.
    memory.reserve(memory.size());
    join.Write(memory.data(), original.size());
    const std::string written(memory.data(), result.size());
    const ScriptValue now = ScriptValue::Borrowed({memory.data(), result.size()});
    join.Show(now);
    outcome.same = written == result;
    for (size_t i = 0; i < expected.size(); ++i)
        outcome.same = outcome.same && bytesOf(items[i]) == expected[i];
    return outcome;
}

TEST(ScriptJoin, InPlaceWritesWhatTheJoinedTextWouldBe) {
    std::mt19937 random(20261227);
    int possible = 0;
    for (int round = 0; round < 3000; ++round) {
        const Outcome outcome = joinOnce(random, Order::InOrder);
        ASSERT_TRUE(outcome.same) << "round " << round;
        possible += outcome.possible;
    }
    EXPECT_EQ(possible, 3000);
}

TEST(ScriptJoin, InPlaceIsRefusedWhenOtherValuesOrElementsWouldSeeTheOldBytes) {
    std::mt19937 random(7);
    for (const Order order : {Order::Overlapping, Order::SharedPieces, Order::ViewOutside}) {
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            const Outcome outcome = joinOnce(random, order);
            // With no element showing the text, an element twice or shared harms nothing.
            if (outcome.showsNothing && order != Order::ViewOutside)
                continue;
            EXPECT_FALSE(outcome.possible) << "round " << round << " order " << int(order);
            ++refused;
        }
        EXPECT_GT(refused, 200) << int(order);
    }
}

} // namespace
