// The document as its tasks see it: the text and its selection, the undo history's services to
// its points, and what the tasks have to tell the user or ask. A task holds this and never the
// window that shows the document, so tasks run, and are tested, with no widget at all. Offsets
// given here are clamped and ordered as the document's text buffer does; -1 for both stands for
// the selection. Yielding lets the event loop and the other threads run once and never cancels.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/encodings/TextEncoding.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class cFileEditor_Task;
class osMemoryBlock;

class iTaskDocument : public iYieldCallback {
public:
    // The text.
    virtual int32_t GetTextByteSize() = 0;
    // The document's own block (nullptr while it is out with a task), or a new copy of it.
    virtual std::shared_ptr<osMemoryBlock> GetTextBlock(bool copy) = 0;
    virtual std::string GetText(int32_t start, int32_t finish) = 0;
    // Installs block as the text, selecting [selStart, selFinish).
    virtual void SetTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                              int32_t selFinish) = 0;
    // Installs block and answers the block held before.
    virtual std::shared_ptr<osMemoryBlock>
    ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) = 0;
    // Puts text in place of [start, finish), the selection following the change.
    virtual void InsertText(const std::string& text, int32_t start, int32_t finish) = 0;
    // Puts the bytes of block in place of [start, finish), bringing them into view; with
    // adjustSelection the selection follows the change.
    virtual void InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish,
                                 bool adjustSelection) = 0;
    virtual std::string GetTextLineBreak() = 0;
    // The text changed: the document counts as modified.
    virtual void MakeDirty() = 0;

    // The selection and the view.
    virtual void GetTextSelection(int32_t& start, int32_t& finish) = 0;
    // With scroll the start is brought into view.
    virtual void SetTextSelection(int32_t start, int32_t finish, bool scroll) = 0;
    // Lays the view out with the row holding offset as its first row.
    virtual void ScrollToOffset(int32_t offset) = 0;

    // The clipboard commands on the selection, through the program's clipboard.
    virtual void PasteText() = 0;
    virtual void CutSelectedText() = 0;
    virtual void ClearSelectedText() = 0;

    // The history's services to its points.
    // The document's history folder, created and locked on first need; none (history switched
    // off for good, and said so) when it cannot be had.
    virtual std::optional<std::filesystem::path> LocateUndoFolder() = 0;
    // A superseded point's text could not be written; said once per document.
    virtual void ReportHistoryCacheError() = 0;
    // A point's text kept in memory went to make room for newer ones.
    virtual void DropKeptPoint(cFileEditor_Task& point) = 0;
    // Whether the point may give up its undo file to make room in the undo cache: not the
    // current point, nor one a move in the history is going to.
    virtual bool MayLoseUndoFile(cFileEditor_Task& point) = 0;
    // The point gave up its undo file: it can no longer be restored.
    virtual void UndoFileLost(cFileEditor_Task& point) = 0;
    // The point whose text a run that changes text began from, while the run's own point waits
    // to be settled; its undo file is kept until then. Null with the history off.
    virtual std::shared_ptr<cFileEditor_Task> PointBefore(cFileEditor_Task& task) = 0;
    // A restore task has read its point's text whole: it becomes the document's text.
    virtual void AdoptRestoredText(cFileEditor_Task& task, std::shared_ptr<osMemoryBlock> text) = 0;
    // A file read whole becomes the document's text and file, unmodified; replaced counts the
    // invalid byte sequences the read replaced, marked the encoding a byte-order mark named.
    virtual void AdoptLoadedFile(std::shared_ptr<osMemoryBlock> text,
                                 const std::filesystem::path& file, int32_t replaced,
                                 std::optional<TextEncoding> marked) = 0;

    // Text for the user, which the document's owner shows before the call returns.
    virtual void TellUser(const std::string& text) = 0;
    // A search reached an end of the text: whether to go on from the other end, which the
    // document's owner asks the user with the question; from any thread.
    virtual bool AskToWrapSearch(const std::string& question) = 0;

    // The document's file; none before it is first saved.
    virtual std::optional<std::filesystem::path> GetFile() = 0;

protected:
    ~iTaskDocument() = default;
};
