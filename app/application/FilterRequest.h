// A request to filter strings and files by filter names, as the command line and the D-Bus
// service make it. Every name must be a library filter, or the request fails naming the first
// that is not and touches nothing. Strings are then filtered, and files are filtered in place
// in the default encodings for opening and saving (a file with a byte-order mark in the mark's),
// several at once where the filters allow it; a file that cannot be read, decoded, filtered or
// written is left as it was and the run goes on, and the request then fails naming each such
// file in the order given. A file named
// twice, or under two names, is filtered once. When the program shows windows, the files go to
// a temporary batch window instead, where the user sees them filtered; the request waits for
// that run and fails the same way. The runs are under the controller given, or under a stop
// switch of their own.
#pragma once

#include <string>
#include <vector>

class iBatchServices;
class iFilterController;
class osMemoryBlock;

namespace FilterRequest {

struct Item {
    bool IsFile = false;
    // A file's path (absolute for requests from other programs) or a text.
    std::string Value;

    friend bool operator==(const Item&, const Item&) = default;
};

// The items in their order, strings filtered and files as given. Raises a RuntimeException
// whose message says what failed.
// With batch windows, the files are handed to a new temporary batch window unchecked, and the
// caller's thread waits for its run (so Run is called on a thread, not on the main fiber).
std::vector<Item> Run(const std::vector<std::string>& names, std::vector<Item> items,
                      iBatchServices* batchWindows = nullptr,
                      iFilterController* controller = nullptr);

// Finds the named filters ahead of a run of them, building those of a library read on demand,
// so that a run finds them ready; raises the error the run would raise for no name or one the
// library lacks.
void Prepare(const std::vector<std::string>& names);

// Run for one text held in a buffer, filtered in place, so that a large text is not copied.
void RunOnText(const std::vector<std::string>& names, osMemoryBlock& text,
               iFilterController* controller = nullptr);

} // namespace FilterRequest
