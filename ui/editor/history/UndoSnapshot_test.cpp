/*
 * Checks UndoSnapshot against a plain string that goes through the same edits. Each case edits a
 * live copy while the snapshot is told, then lays the live text out as two pieces around a gap and
 * reads the old text back from them.
 */
#include "ui/editor/history/UndoSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Offsets count in the text as the edits before this one left it, not in the first text.
struct Edit {
    int64_t start;
    int64_t finish;
    std::string inserted;
};

// Applies the edits to a copy of text as keys would, telling the snapshot of each.
std::string edited(const std::string& text, const std::vector<Edit>& edits,
                   UndoSnapshot& snapshot) {
    std::string live = text;
    for (const Edit& edit : edits) {
        // Taken before the replace, since the snapshot needs the bytes that are about to go.
        const std::string removed =
            live.substr(size_t(edit.start), size_t(edit.finish - edit.start));
        live.replace(size_t(edit.start), size_t(edit.finish - edit.start), edit.inserted);
        snapshot.Replaced(edit.start, edit.finish, int64_t(edit.inserted.size()), removed);
    }
    return live;
}

} // namespace

// Whatever the keys did to the block since, the snapshot gives back the text as it was, whole
// and in any slice, wherever the block's gap splits its text now.
TEST(UndoSnapshot, GivesBackTheTextAsItWasAfterAnyEditsOfItsBlock) {
    const std::string text = "0123456789abcdefghij";
    struct Case {
        const char* name;
        std::vector<Edit> edits;
    };
    // The end of the 20 bytes is 21 in the third case because "<" went in first. In the last case
    // the second edit removes "3ab4", of which only the 3 and the 4 belong to the old text, so the
    // snapshot has to pick two separate bytes out of one removed string.
    const std::vector<Case> cases = {
        {"none", {}},
        {"typing in a run", {{5, 5, "x"}, {6, 6, "y"}, {7, 7, "z"}}},
        {"typing at the start and the end", {{0, 0, "<"}, {21, 21, ">"}}},
        {"backspaces", {{9, 10, ""}, {8, 9, ""}, {7, 8, ""}}},
        {"forward deletes", {{3, 4, ""}, {3, 4, ""}}},
        {"a selection typed over", {{2, 12, "Q"}}},
        {"a cut of everything, then typing", {{0, 20, ""}, {0, 0, "new"}}},
        {"deleting what was typed and what was there",
         {{4, 4, "ab"}, {3, 7, ""}, {0, 1, "XYZ"}, {10, 16, "-"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoSnapshot snapshot(int64_t(text.size()));
        const std::string live = edited(text, c.edits, snapshot);
        ASSERT_EQ(snapshot.Size(), int64_t(text.size()));
        const std::string_view view = live;
        // The gap stands before, inside and after the text. The min below matters for an empty
        // live text, where half plus one would be 1 and substr would throw.
        for (const size_t gap : {size_t(0), live.size() / 2 + 1, live.size()}) {
            SCOPED_TRACE(gap);
            const TextPieces block{view.substr(0, std::min(gap, view.size())),
                                   view.substr(std::min(gap, view.size()))};
            // A dot occurs nowhere in the text, so a byte that Copy fails to write shows up as a
            // difference.
            std::string whole(text.size(), '.');
            snapshot.Copy(block, 0, snapshot.Size(), whole.data());
            EXPECT_EQ(whole, text);
            // Slices of three start and end inside pieces as well as at their edges; the last one,
            // at 18, has two bytes.
            for (int64_t at = 0; at < snapshot.Size(); at += 3) {
                const int64_t n = std::min<int64_t>(3, snapshot.Size() - at);
                std::string slice(size_t(n), '.');
                snapshot.Copy(block, at, n, slice.data());
                EXPECT_EQ(slice, text.substr(size_t(at), size_t(n))) << at;
            }
        }
    }
}
