// The undo files of a document window's history: one per superseded history point, named
// "Undo File " + the local date and time + " " + an application-wide running number, holding
// the point's text as its exact UTF-8 bytes. A cache, so a file is written to a temporary file
// and renamed into place but never flushed, and only its owner may read it.
#pragma once

#include "core/text/streams/ReplacementFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class iProgressReporter;
class osMemoryBlock;

namespace UndoFiles {

// Texts above this size report their progress while they are written or read.
constexpr int32_t kProgressThreshold = 4'194'304;

// A new name; two calls never give the same one while the program runs.
std::string NewName();

// The replacement that writes file, readable by its owner only; raises a RuntimeException when it
// cannot be made.
ReplacementFile Create(const std::filesystem::path& file);

// Writes the whole text to file, owner only. Every failure raises a RuntimeException and leaves
// no file behind.
void Write(const std::filesystem::path& file, osMemoryBlock& text, iProgressReporter* reporter);

// Removes the file's name at once; the system frees its blocks, which takes a while for a large
// file, on a thread of its own. A file that is already gone is skipped.
void Remove(const std::filesystem::path& file);

// The text of the file as a new buffer, or null when the file is missing, cannot be read or
// does not hold exactly size bytes of valid UTF-8 (a file changed behind the program's back).
// A read error is given to tell, with its number, for the user.
std::shared_ptr<osMemoryBlock> Read(const std::filesystem::path& file, int32_t size,
                                    iProgressReporter* reporter,
                                    const std::function<void(const std::string&)>& tell);

// Whether the file holds exactly the bytes of text; false when it cannot be read. Reads a slice
// at a time, so that no copy of a large text is made.
bool Holds(const std::filesystem::path& file, osMemoryBlock& text);

} // namespace UndoFiles
