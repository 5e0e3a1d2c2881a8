// The document window's files: loading a file into the window, saving it under its name, a new
// name or as a copy, and reverting to the saved file. A save is done once written: the window
// takes the file, the title and the clean state only after the write succeeded, so a failed save
// leaves the document as it was, changes included.
#include "cTextFileEditor.h"

#include "CommonDialogs.h"
#include "DocumentFileDialogs.h"
#include "ReplacementFile.h"
#include "RuntimeException.h"
#include "TextBlockStreamUniversals.h"
#include "Vorlane.h"
#include "cTextEditor.h"
#include "osMemoryBlock.h"

#include <string_view>

namespace {

// The first line break the text holds (CR LF, CR or LF); empty when it holds none.
std::string firstLineBreak(osMemoryBlock& text) {
    const std::string_view bytes = text.LockForReading();
    std::string found;
    const size_t at = bytes.find_first_of("\r\n");
    if (at != std::string_view::npos)
        found = (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
                    ? "\r\n"
                    : std::string(1, bytes[at]);
    text.Unlock();
    return found;
}

std::string replacedMessage(int32_t replaced, const std::filesystem::path& file) {
    return std::to_string(replaced) +
           " invalid byte sequences were replaced when this document was read. Saving will "
           "write the replacement characters into " +
           file.filename().string() + ". Save anyway?";
}

} // namespace

bool cTextFileEditor::CanOpenFile() {
    return !SpokenFor && !File && History.empty() && GetTextByteSize() == 0;
}

bool cTextFileEditor::OpenFile(const std::filesystem::path& file) {
    if (IsBusy)
        return false;
    SpokenFor = true;
    const bool loaded = LoadFile(file);
    SpokenFor = false;
    if (loaded)
        postLoadedOriginal();
    return loaded;
}

void cTextFileEditor::postLoadedOriginal() {
    PostOriginal();
    // Text read from its file is the saved state, unlike text taken from elsewhere.
    MakeClean();
}

bool cTextFileEditor::LoadFile(const std::filesystem::path& file) {
    int32_t replaced = 0;
    std::shared_ptr<osMemoryBlock> text =
        TextBlockStreamUniversals::LoadTextBlock(file, App().GetOpenFileEncoding(), this, replaced);
    ProgressClear();
    if (!text)
        return false;
    if (const std::string lineBreak = firstLineBreak(*text); !lineBreak.empty())
        SetTextLineBreak(lineBreak);
    SetTextBlock(std::move(text));
    ReplacedOnLoad = replaced;
    if (replaced > 0)
        CommonDialogs::MsgDialog(std::to_string(replaced) +
                                 " invalid byte sequences were replaced by U+FFFD.");
    SetFile(file);
    MakeClean();
    return true;
}

bool cTextFileEditor::SaveFile(const std::filesystem::path& file, bool copy) {
    if (IsBusy)
        return false;
    if (ReplacedOnLoad > 0 && IsEditingFile(file) &&
        CommonDialogs::NYDialog("", replacedMessage(ReplacedOnLoad, file), "",
                                CommonDialogs::kIconCaution) != 1)
        return false;
    const std::shared_ptr<osMemoryBlock> text = GetTextBlock(false);
    bool written = false;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        written = TextBlockStreamUniversals::SaveTextBlock(file, *text, App().GetSaveFileEncoding(),
                                                           this);
    } else {
        try {
            written = TextBlockStreamUniversals::SaveTextBlock(ReplacementFile(file), *text,
                                                               App().GetSaveFileEncoding(), this);
        } catch (const RuntimeException& e) {
            CommonDialogs::ErrorDialog(e.ErrorNumber, e.Message());
        }
    }
    ProgressClear();
    if (!written || copy)
        return written;
    // The file now holds the replacement characters, by the user's choice or as a new file.
    ReplacedOnLoad = 0;
    SetFile(file);
    MakeClean();
    return true;
}

bool cTextFileEditor::UserSave(bool askForName) {
    if (IsBusy)
        return false;
    if (File)
        return SaveFile(*File, false);
    return askForName && UserSaveAs();
}

bool cTextFileEditor::UserSaveAs() {
    if (IsBusy)
        return false;
    const auto file = DocumentFileDialogs::SaveFile("Save As", windowTitle().toStdString());
    return file && SaveFile(*file, false);
}

bool cTextFileEditor::UserSaveCopy() {
    if (IsBusy)
        return false;
    const auto file = DocumentFileDialogs::SaveFile("Save A Copy", windowTitle().toStdString());
    return file && SaveFile(*file, true);
}

bool cTextFileEditor::UserRevert() {
    if (IsBusy || !File)
        return false;
    if (!LoadFile(*File))
        return false;
    ClearHistory();
    postLoadedOriginal();
    return true;
}
