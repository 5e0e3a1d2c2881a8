// The history point "Original" of a file read into a document window: its text, already read
// whole, becomes the window's text, and the window takes the file and the clean state. The read
// comes first, so a file that cannot be read leaves the window and its history as they were.
#pragma once

#include "core/text/encodings/TextEncoding.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

#include <filesystem>
#include <optional>

class cFileEditor_LoadFile : public cFileEditor_Task {
public:
    bool CanUndo() override { return true; }
    std::string GetName() override { return "Original"; }
    bool ModifiesText() override { return true; }
    bool IsOriginal() override { return true; }
    void DoTask() override;

    std::filesystem::path File;
    // Invalid byte sequences the read replaced; saving over the file asks first.
    int32_t Replaced = 0;
    // The encoding the file's byte-order mark named; none for a file without a mark.
    std::optional<TextEncoding> MarkedEncoding;
};
