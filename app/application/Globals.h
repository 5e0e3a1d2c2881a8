// The program's application-wide commands and state: the filter library manager, the file
// encodings, the running number, the open-file lock, filtering strings and the clipboard,
// handing filter commands to the front editor window, and the commands on the text of the
// application in front. Window commands live in the window layer.
#pragma once

#include "core/text/encodings/TextEncoding.h"
#include "filters/model/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CriticalSection;
class cFilterManager;
class cQNFilter;
class iFilterController;
class osMemoryBlock;

namespace Globals {

// The application's filter library manager; raises a RuntimeException while there is none.
cFilterManager& FilterManager();
TextEncoding GetOpenFileEncoding();
TextEncoding GetSaveFileEncoding();

// 1 on the first call, then 2, 3 ...; never stored.
int32_t GetIncrementedInteger();

// The open-file lock, created by the application's start-up before the first window opens;
// raises a RuntimeException before that.
CriticalSection& csOpenFile();
void CreateOpenFileLock();

// The error of a run without a document that was stopped.
inline constexpr const char* kRunStopped = "The filtering was stopped.";

// Clones of the filters to run: names looked up in the library, names it lacks skipped, filter
// objects taken as they are. A name of a filter the library read but cannot build refuses the
// whole list: raises a RuntimeException that names it.
std::vector<std::shared_ptr<cQNFilter>> ResolveFilters(const VariantList& filters);
// Runs the filters resolved (ResolveFilters, whose refusal it raises) over the whole text, in
// order, with a silent reporter, writing the first line break the text holds (LF when none). False,
// with the text untouched and nothing recorded, when no filter resolves; otherwise the filters are
// recorded as recently used and the text holds the result. A filter's failure, or a stop, raises a
// RuntimeException with its message and leaves the text unchanged. Without a controller the run
// gets a stop switch of its own, which Stop Filtering without a front window and Quit stop, and on
// the main fiber it runs on a thread of its own while the program keeps taking input (ApartRun).
bool FilterApplyString(const VariantList& filters, std::string& text,
                       iFilterController* controller);
// FilterApplyString on a text buffer, filtered in place, which spares the copies of a large
// text; after a failure or a stop the buffer may hold a partly filtered text.
bool FilterApplyBuffer(const VariantList& filters, osMemoryBlock& text,
                       iFilterController* controller);
// Runs the filters, already resolved, over the whole buffer as FilterApplyBuffer does.
void ApplyResolvedFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                          osMemoryBlock& text, iFilterController* controller);
// The sum of the positive counts of the resolved filters that can count; a stop raises. The
// count has a stop switch of its own, as a run without a controller has.
int32_t FilterCountString(const VariantList& filters, const std::string& text);
// Runs the filtering of a command the user gave: false when it failed, with the failure's
// message shown to the user, or was stopped, which needs no message.
bool RunForUser(const std::function<void()>& road);

// Lets the user choose filters and filters the program's clipboard copy with them, exporting
// the result; does nothing without clipboard text or a choice, and shows no message but a
// failing filter's.
void FilterClipboard();

// Hand the filters to the front editor window, which works on its selection; nothing without one.
void FilterApply(const VariantList& filters);
void FilterCount(const std::vector<std::string>& names);
void FilterExtract(const std::vector<std::string>& names);

// The Filter Library window to the front, made when none is open; nothing without a window layer.
void OpenFilterLibrary();

// The page-setup dialog for the front editor window's setup, which is then also stored as the
// default; with no editor window in front, for the default setup.
void UserPageSetup();
// Runs the window layer's page-setup dialog on the text; true when confirmed, with the new text.
// False, with the text unchanged, in a run without windows.
[[nodiscard]] bool EditPageSetup(std::string& setup);
// Whether a printer is installed; false in a run without windows.
[[nodiscard]] bool PrinterAvailable();
// Edits the front editor window's print layout in place, or with no editor window in front the
// default layout object that the preferences hold; nothing when there is no layout.
void UserPrintLayout();

// The front application's window, recorded to be brought back to the front by RestoreFront.
void RecordFront();
// False when no window is recorded; otherwise waits 250 ms running the event loop, activates the
// recorded window, forgets it and answers true.
bool RestoreFront();

// The commands on the selection of the application in front, through the installed front
// application. Each shows the no-text message when nothing was copied.
// The selection in the ready document window, with the program brought to the front.
void DoHotEdit(bool selectAll);
// Filters the selection and pastes the result when a filter resolved.
void FilterApplyExternal(const VariantList& filters);
// Counts the matches in the selection and tells the user, with the program in front.
void FilterCountExternal(const VariantList& filters);
// Replaces the selection with what the filters extract from it.
void FilterExtractExternal(const VariantList& filters);
// Lets the user choose one filter for the selection and pastes the result back into the
// application it came from; a Cancel keeps the program in front and pastes nothing.
void DoHotFilter(bool selectAll);
// The selection in the string-code editor; a confirmed edit goes back into the application it
// came from.
void DoHotEditCodes(bool selectAll);

// A filter list of names.
VariantList NamesToFilterList(const std::vector<std::string>& names);

} // namespace Globals
