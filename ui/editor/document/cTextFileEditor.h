// The document window: it owns its document (TextDocument: the text, which the text editor
// control shows, the file state and the undo history) and shows it, and runs the commands on it,
// each as a task. The operations on the text and the history are the document's; the window's own
// names for them forward to it. One task runs at a time: the window is busy from posting until
// the task has finished, and refuses every other poster meanwhile.
#pragma once

#include "app/application/MenuCommand.h"
#include "app/application/iWindowServices.h"
#include "core/text/encodings/TextEncoding.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/runtime/ServiceSlot.h"
#include "ui/editor/model/cPoint.h"
#include "ui/editor/model/iDocumentOwner.h"
#include "ui/editor/window/cVorlaneEditor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QFrame;
class QLabel;
class QLayout;
class QMenu;
class QToolButton;
class cCategoryPopupMenu;
class cFilterListBox;
class clsToolbarButton;
class cFontStyle;
class cIconButton;
class cQNFilter;
class QProgressBar;
class QSplitter;
class cChildScrollBar;
class cHistoryListBox;
class cFileEditor_LoadFile;
class cFileEditor_SaveFile;
struct Failure;
class cFileEditor_Task;
class cTextEditor;
class iDocumentPrinting;
class TextDocument;
class osMemoryBlock;

class cTextFileEditor : public cVorlaneEditor,
                        public iEditorWindow,
                        private iDocumentOwner,
                        private iRunListener {
    Q_OBJECT
public:
    explicit cTextFileEditor(QWidget* parent = nullptr);
    ~cTextFileEditor() override;

    cTextEditor* TextEditor() const { return TextEditorControl; }
    // The document the window shows, which its tasks work on.
    TextDocument& GetDocument() const { return *Document; }
    QLabel* st_Status() const { return StatusText; }
    QProgressBar* StatusBar() const { return StatusProgress; }
    cChildScrollBar* sb_EditorV() const { return VerticalBar; }
    cChildScrollBar* sb_EditorH() const { return HorizontalBar; }
    cHistoryListBox* lb_HistoryList() const { return HistoryList; }
    QSplitter* ws_RightV() const { return RightSplitter; }
    QSplitter* ws_RightH() const { return RightColumnSplitter; }
    QFrame* Separator1() const { return SeparatorLine; }
    cIconButton* ib_Linebreaks() const { return LinebreaksButton; }
    cCategoryPopupMenu* pm_FilterCategory() const { return CategoryMenu; }
    cFilterListBox* lb_FilterList() const { return FilterListBox; }
    QToolButton* pa_FilterListMenuArrow() const { return FilterArrow; }
    // The category the filter list shows. Setting a category the library lacks shows the first
    // row; the empty one shows "Favorites".
    std::string GetFilterCategory() const;
    void SetFilterCategory(const std::string& category);
    // The filter list's action menu at (x, y) of the arrow; false, showing nothing, while the
    // arrow is disabled.
    bool pa_FilterListMenuArrow_MouseDown(int x, int y);
    // "Filter", "Find", "Count" or "Extract" with the selected filters (said when there is
    // none), or "Edit Filters...".
    void RunFilterListAction(const std::string& action);
    // The toolbar buttons by name (ib_NewDocument ... ib_Search); nullptr for another name.
    clsToolbarButton* ToolbarButton(const QString& name) const;

    // A toolbar button was released at (x, y) inside it: its command, the second one with Alt,
    // the third (Search only) with Shift. Outside the button, or while busy (New and Open
    // excepted), nothing happens.
    void ToolbarMouseUp(clsToolbarButton& button, int x, int y);
    // The right-click menu of a toolbar button: the Open button's recent files, or every command
    // of a button that has more than one. Nullptr for a button with one command.
    std::unique_ptr<QMenu> ToolbarContextMenu(clsToolbarButton& button);
    // The line-break menu at (x, y) of its button; false, showing nothing, while it is disabled.
    bool ib_Linebreaks_MouseDown(int x, int y);
    // Makes CR, LF or CR LF the document's line break, converting the text's on the user's word;
    // any other string does nothing.
    void ChooseLineBreak(const std::string& lineBreak);
    enum class DateTimePart { Date, Time };
    enum class DateTimeForm { Short, Long };
    // The current date or time in the locale's short or long form, inserted over the selection.
    void InsertDateTime(DateTimePart part, DateTimeForm form);

    // View settings.
    void UserEditDisplayFont();
    int32_t GetSliderRightVPosition() const;
    int32_t GetSliderRightHPosition() const;
    void SetSliderRightVPosition(int32_t position);
    void SetSliderRightHPosition(int32_t position);
    std::shared_ptr<cFontStyle> GetFontStyle() const;
    void SetFontStyle(std::shared_ptr<cFontStyle> style);
    bool GetWrapText() const;
    void SetWrapText(bool wrap);
    // Stores this window's look as the one new windows open with.
    void RememberEditor();

    // Text access: each forwards to the control at once, on the caller's thread.
    void MakeDirty() override { SetIsDirty(true); }
    void MakeClean() override { SetIsDirty(false); }
    bool HasSelectedText() override;
    void SetText(const std::string& text);
    void SetTextBlock(std::shared_ptr<osMemoryBlock> buffer);
    std::string GetText(int32_t start, int32_t finish);
    std::shared_ptr<osMemoryBlock> GetTextBlock(bool copy);
    std::shared_ptr<osMemoryBlock> GetTextBlock(int32_t start, int32_t finish);
    void InsertText(const std::string& text, int32_t start, int32_t finish);
    int32_t GetTextByteSize();
    int32_t GetTextSelectionByteSize();
    cPoint GetTextSelection();
    void GetTextSelection(int32_t& start, int32_t& finish);
    std::string GetSelectedText();
    void FocusOnEditor();
    std::string GetTextLineBreak();
    void SetTextLineBreak(const std::string& lineBreak);
    // Clamped to the text and put in order; with scroll the start is brought into view.
    void SetTextSelection(int32_t start, int32_t finish, bool scroll);
    // Lays the view out with the row holding offset as its first row.
    void ScrollToOffset(int32_t offset);
    void ScrollToSelection(bool toTop);

    // Filter commands: each does nothing while the window is busy.
    void FilterApply(const VariantList& filters, bool wholeText) override;
    void FilterCount(const VariantList& filters, bool wholeText) override;
    void FilterExtract(const VariantList& filters, bool wholeText) override;
    void FilterFindNext(const Variant& filter) override { FilterFind(filter, false); }
    void FilterFindPrevious(const Variant& filter) override { FilterFind(filter, true); }
    void FilterFind(const Variant& filter, bool previous);

    // Line shifts, on whole lines: the selection is widened to its paragraphs first.
    bool ShiftLeftChar(const std::string& c) override;
    bool ShiftRightChar(const std::string& c) override;

    // Navigation and selection.
    void UserGoToCharacter();
    void UserGoToHardLine();
    void UserSelectRange();
    void UserSelectHardLines();
    void SelectToken(const std::string& leftBreakList, bool leftNotInBreakList,
                     const std::string& rightBreakList, bool rightNotInBreakList);
    void UserSelectWord();
    void UserSelectSentence();
    void UserSelectParagraph(bool includeBreak);
    void UserSelectField();
    void UserBalance();

    // Clipboard and insertion.
    void CopySelectedText();
    void CutSelectedText();
    void ClearSelectedText();
    void PasteText();
    void PasteQuote();
    void PasteSwap();
    void UserCopyAndClose();
    // A start or finish of -1 stands, both of them, for the selection.
    void InsertTextTask(const std::string& text, const std::string& name, int32_t start,
                        int32_t finish, bool doSelect);
    void EditSelectionCodes();
    void UserDeleteCharacters();
    void UserDeleteWords();
    void UserDeleteParagraphs();
    void UserExtractWords();
    void UserExtractParagraphs();
    // The status line while no task runs: the code of the character under the mouse at (x, y)
    // in the window's coordinates.
    void UpdateIdleStatus(int32_t x, int32_t y);

    // Evaluate and Invert.
    void EvaluateSelection(bool copyResult);
    void InvertText(int32_t start, int32_t finish);

    // The information window, modal; returns when it has closed.
    void DisplayInfo();

    // Prints the whole text through the print dialog, or one copy without it when single is
    // set; says so when there is no text. Nothing while the window is busy.
    void Print(bool single);
    // The print side, which the composition root fills with the window layer; empty, Print of a
    // text raises a RuntimeException.
    static inline ServiceSlot<iDocumentPrinting> PrintingSlot;

    // Files. A window is untouched, and may be given a file to open, until it is spoken for,
    // has a file or a history point, or holds text.
    bool CanOpenFile();
    void SetSpokenFor(bool spokenFor) { SpokenFor = spokenFor; }
    // Waits 250 ms with events running so that a window just shown settles; a close meanwhile
    // is refused, so whoever waits still has its window afterwards.
    void Settle();
    // Loads the file into an untouched window after a settling wait; false, with the window as
    // it was, when it is not untouched or the file cannot be read.
    bool OpenFile(const std::filesystem::path& file);
    // From OpenFile until the window has its file or has given up: a close meanwhile is refused.
    bool IsOpening() const { return SpokenFor && !File && (mainFiberWaits_ > 0 || IsBusy); }
    // The save thread has written its file.
    void FileSaved(cFileEditor_SaveFile& thread);
    // The save thread could not write its file: said, but for an automatic save only once
    // until a save succeeds.
    void SaveFailed(cFileEditor_SaveFile& thread, const Failure& failure);
    // Writes the selected bytes to a file the user names; nothing without a selection.
    bool UserSaveSelection();
    // Inserts a file the user chooses over the selection.
    void UserInsertFile();
    // Reads the file as text in the default open encoding and inserts it over [start, finish)
    // (-1 for the selection), selecting what was inserted when select is set. An empty file
    // inserts nothing.
    bool InsertFileTask(const std::filesystem::path& file, int32_t start, int32_t finish,
                        bool select);
    // The first point of a window given text from elsewhere: the window takes the text's first
    // line break and counts as modified.
    void StartFromText();
    // A new window holding a copy of the selected text; nullptr without a selection.
    cTextFileEditor* NewEditorSelection();
    // Without askForName the save is automatic: it asks nothing and opens no dialog, so a
    // document without a file, or one whose load replaced bytes, waits for the user's own save.
    bool UserSave(bool askForName) override;
    bool UserSaveAs() override;
    bool UserSaveCopy();
    // After the user agrees, reads the window's file again as a new point of the history.
    bool UserRevert();
    // The close request: true keeps the window open.
    bool Event_CancelClose();

    // Posting and the history.
    // The window's history folder, created and locked on first need; none (history switched
    // off for good, and said so) when it cannot be had.
    std::optional<std::filesystem::path> LocateUndoFolder();
    bool CanUndo() const;
    // Records the task as the new current point when it can be undone, then starts it. False,
    // with nothing changed, while the window is busy or when the text being superseded could
    // not be kept.
    bool PostTask(const std::shared_ptr<cFileEditor_Task>& task);
    // Keeps the current point's text where going back to it can read it.
    bool CloseCurrentTask();
    // Drops the points after the current one and the oldest beyond the undo limit.
    void CommitHistoryPoint();
    // Disposes every point and deletes the window's history folder.
    void ClearHistory();
    // Moves the document to the task's point; refused while busy.
    bool PostUndoTask(std::shared_ptr<cFileEditor_Task> task);
    void UserUndo();
    void UserRedo();
    std::shared_ptr<osMemoryBlock> ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block);
    void hmRegisterHistoryUpdate(iHistoryUpdate* listener) override;
    void hmUnregisterHistoryUpdate(iHistoryUpdate* listener) override;
    void hmSendHistoryUpdate();
    // The first point, "Original", of a window made from existing text, which it marks modified.
    void PostOriginal();

    void ProgressSetup(int32_t maximum, int32_t value, const std::string& message) override;
    void ProgressClear() override;
    void ProgressStep(int32_t value, const std::string& message) override;
    void ProgressStep(int32_t value) override;
    using cVorlaneEditor::ProgressStep;
    bool GetIsBusy() const override { return IsBusy; }
    void SetIsBusy(bool busy) override;
    void ThreadFinish(Thread& thread) override;

    // The history service.
    void hmGetHistoryItems(std::vector<std::unique_ptr<cHistoryMenuItem>>& items) override;
    void hmSetHistoryPoint(const std::string& identifier) override;
    std::string hmGetHistoryPoint() override;
    void hmGetHistoryNames(std::vector<std::string>& names) override;
    void hmGetHistoryUUIDs(std::vector<std::string>& identifiers) override;
    void hmGetLostPoints(std::vector<std::string>& identifiers) override;

    // Keyboard history points.
    void teTyping(cTextEditor&) override { PostHistory("Typing...", true); }
    void teTypeOver(cTextEditor&) override { PostHistory("Typing...", true); }
    void teDeleting(cTextEditor&) override { PostHistory("Deleting...", true); }
    void teDeleteOver(cTextEditor&) override { PostHistory("Deleting...", true); }
    // Records a point where a run of keys begins; not while busy or with the history off.
    void PostHistory(const std::string& name, bool lateSelection);

    // For the history views and tests: the points oldest first, and the current one.
    std::vector<std::shared_ptr<cFileEditor_Task>> GetHistory();
    std::shared_ptr<cFileEditor_Task> GetHistoryPoint();

    // What the enabling rules of the window's commands read, taken once per pass: one copy of
    // the history decides the History menu, Undo and Redo.
    struct MenuState {
        bool Busy = false;
        bool HasText = false;
        bool Selection = false;
        bool ClipboardText = false;
        bool Dirty = false;
        bool HasFile = false;
        bool HasHistory = false;
        // The current point's place in the history, -1 for none, and the last point's.
        int32_t Point = -1;
        int32_t Last = -1;
        // The application's search set: ready, a library filter, and what its filter can do.
        bool SearchReady = false;
        bool FilterSearch = false;
        bool CanSearch = false;
        bool CanCount = false;
        bool CanExtract = false;
        bool WrapText = false;
    };
    MenuState GetMenuState();
    // Every menu command of the window, one row per item it handles or enables.
    static std::span<const MenuCommand<cTextFileEditor, MenuState>> CommandTable();
    bool MenuAction(std::string_view item, int32_t index) override;

    // The menu commands that do more than call one operation; each answers whether it handled
    // the command.
    bool _mDeleteMatching_Action();
    bool _mHardWrap_Action();
    bool _mWrapText_Action();
    bool _mEnterFindString_Action();
    bool _mEnterReplaceString_Action();
    bool _mFindSelection_Action();
    bool _EditSelectAll_Action();
    bool _mSelectRemaining_Action();
    bool _mInvert_Action();

protected:
    // The document menubar, and the enabling of its items by the window's state.
    void InstallMenu() override;
    void EnableMenuItems() override;

    void Open() override;
    void Activate() override;
    void Close() override;
    // The names joined by ", " onto the clipboard, exported to the system clipboard.
    void CopyNames(const std::vector<std::string>& names);
    void closeEvent(QCloseEvent* event) override;
    // The window's mouse moves: those over the text, whose control would take them, and the
    // pointer leaving it; each sets the idle status line.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Reads the file whole, then posts it as the point "Original"; false, with nothing changed,
    // while busy or when it cannot be read.
    bool LoadFile(const std::filesystem::path& file);
    // How a save came about: Save As adds the file to the recent files once it is written; an
    // automatic save asks nothing.
    enum class SaveRoad { Save, SaveAs, Automatic };
    // Starts the save thread on the document, or on a copy of the range; false when nothing was
    // started (busy, or the user kept the file whose load replaced bytes, or an automatic save
    // met such a file). Unless copy, the window takes the file and the clean state once the
    // write has succeeded.
    bool SaveFile(const std::filesystem::path& file, const std::optional<cPoint>& range, bool copy,
                  SaveRoad road = SaveRoad::Save);
    void NotifyRecentFiles(const std::filesystem::path& file);

    bool SpokenFor = false;

private:
    // The document's owner; the modified mark and the busy state are the window's own.
    void FileAdopted(const std::filesystem::path& file) override;
    std::optional<std::filesystem::path> DocumentFile() const override { return File; }
    iThreadController& TaskController() override { return *this; }
    iProgressReporter& TaskReporter() override { return *this; }
    void ShowMessage(const std::string& text) override;
    // The wrap question in its own box over the window, on the main fiber.
    bool AskToWrapSearch(const std::string& question) override;
    // A run no window started began or ended: the status line says so unless a task of the
    // window's own shows its progress there.
    void RunsChanged() override;
    // The status line of an idle window: the runs no window started while they go on.
    QString idleStatus() const;

    // The filter commands' task once the command holds the window: the filters resolved (none
    // after saying why), run over the selection or the whole text, which the task takes.
    std::shared_ptr<cFileEditor_Task> filterTask(const VariantList& filters, bool wholeText);
    // Widens the selection to the break sets on the event loop; false when the text is empty or
    // holds a character that is not UTF-8.
    bool widenSelection(const std::string& left, bool leftNotIn, const std::string& right,
                        bool rightNotIn, int32_t& start, int32_t& finish, bool& found);
    // Selects what stands between two of the breaks around the selection (a word, a field).
    void selectBetween(const std::string& breaks);
    // Asks for one count; none after Cancel or a refused entry (said with badEntry).
    std::optional<int32_t> askCount(const char* prompt, const char* badEntry);
    // Asks for a range of numbers; none after Cancel or with no text to select.
    bool askRange(const char* prompt, int32_t& start, int32_t& finish);
    // Asks for a count with the prompt and posts the task with it over the whole text.
    template <class Task> void postCountTask(const char* prompt, const char* badEntry);
    // Asks for a range with the prompt and posts the task, filled by fill with the range, over
    // the whole text.
    template <class Task, class Fill> void postRangeTask(const char* prompt, Fill fill);
    // The task inserting text over [start, finish) (-1 for the selection).
    std::shared_ptr<cFileEditor_Task> insertTextTask(const std::string& text,
                                                     const std::string& name, int32_t start,
                                                     int32_t finish, bool doSelect);
    // Fills a task with the control's own buffer and the window.
    void fillTask(cFileEditor_Task& task);
    // Fills a task over the selection, the caret at its start.
    void fillSelectionTask(cFileEditor_Task& task);
    // A new task of a command, filled with the document; newSelectionTask's over the selection.
    template <class Task> std::shared_ptr<Task> newTask() {
        auto task = std::make_shared<Task>();
        fillTask(*task);
        return task;
    }
    template <class Task> std::shared_ptr<Task> newSelectionTask() {
        auto task = std::make_shared<Task>();
        fillSelectionTask(*task);
        return task;
    }
    // Applies a copy of a template whose Replace Text step takes the search text the user gives.
    void applySearchTemplate(const char* message, const char* templateName, const char* member,
                             bool extract);
    // Whether the range a filter command would work on holds a NUL; says so when it does.
    bool refuseNulRange();
    // Whether the selection, widened to its paragraphs, is empty: the caret is on an empty line.
    bool caretOnEmptyLine();
    // The text with its scroll bars in a grey frame, the history list beside it across a
    // splitter, and the status line.
    void CreateControls();
    QWidget* createEditingArea();
    QWidget* createToolbar();
    QWidget* createRightColumn();
    void createFilterPane(QWidget& pane);
    // Fills the category pop-up and the filter list once every control exists.
    void openFilterPane();
    QLayout* createStatusLine();

    // The document comes first: the control shows its buffer, and goes before it.
    std::unique_ptr<TextDocument> Document;
    cTextEditor* TextEditorControl;
    QLabel* StatusText;
    QProgressBar* StatusProgress;
    cChildScrollBar* VerticalBar = nullptr;
    cChildScrollBar* HorizontalBar = nullptr;
    cHistoryListBox* HistoryList = nullptr;
    QSplitter* RightSplitter = nullptr;
    QSplitter* RightColumnSplitter = nullptr;
    QFrame* SeparatorLine = nullptr;
    cCategoryPopupMenu* CategoryMenu = nullptr;
    cFilterListBox* FilterListBox = nullptr;
    QToolButton* FilterArrow = nullptr;
    cIconButton* LinebreaksButton = nullptr;
    bool closing_ = false;
    // An automatic save's failure was said; cleared by the next save that succeeds.
    bool autoSaveFailureTold_ = false;
    // Set while a command waits on the main fiber with events running: a close meanwhile is
    // refused, so the command never finds its window gone.
    int32_t mainFiberWaits_ = 0;
    // Yields until the window's task, started or only posted, has ended, taking no user input
    // meanwhile.
    void waitForTask();
    // Reads the file whole, refusing a close meanwhile; none when it cannot be read (said).
    std::shared_ptr<osMemoryBlock> readWhileWaiting(const std::filesystem::path& file,
                                                    int32_t& replaced,
                                                    std::optional<TextEncoding>& marked);
};
