// The save thread of a document window: it writes the window's text, or a copy of a range of
// it, to a file in the save encoding, and only after the write has succeeded hands the file to
// the window (unless it writes a copy). The window is busy, with the thread as its task, from
// the start until the thread has finished, so a close or a quit waits for the write.
#pragma once

#include "common/Result.h"
#include "core/text/encodings/TextEncoding.h"
#include "platform/threads/Thread.h"

#include <filesystem>
#include <memory>

class cTextFileEditor;
class osMemoryBlock;

class cFileEditor_SaveFile : public Thread {
public:
    cTextFileEditor* Editor = nullptr;
    std::filesystem::path File;
    std::shared_ptr<osMemoryBlock> Block;
    TextEncoding FileEncoding;
    // The byte-order mark goes first.
    bool WithMark = false;
    // The window keeps its file and its dirty flag.
    bool IsCopy = false;
    // The written file joins the recent files (Save As).
    bool NotifyRecentFiles = false;
    // An automatic save: a failure that keeps coming back is said once.
    bool Automatic = false;

protected:
    void Event_Run() override;

private:
    // Saves and hands a failure to the window to show; true when the file was written.
    bool write();
    Result<> save();
};
