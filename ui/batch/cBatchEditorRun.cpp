// The batch window's filter run: the request, the confirmation, the thread protocol with its
// busy state and progress, and what a temporary batch does when its request has ended.
#include "app/application/Globals.h"
#include "app/application/iBatchServices.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "core/text/encodings/EncodingServer.h"
#include "filters/model/cQNFilter.h"
#include "ui/base/xPushButton.h"
#include "ui/batch/cBatchEditor.h"
#include "ui/batch/cBatchEditor_AddFiles.h"
#include "ui/batch/cBatchEditor_FilterTask.h"
#include "ui/encodings/cEncodingPopupMenu.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr const char* kVerifyOne =
    "Are you sure you want to apply the filter ^0 to the batch? This cannot be undone.";
constexpr const char* kVerifyMany = "Are you sure you want to apply the filters ^0, ^1, etc. to "
                                    "the batch? This cannot be undone.";
constexpr const char* kFinished = "Finished processing. Idle.";
constexpr const char* kFinishedCounts =
    "Finished processing: ^0 written, ^1 unchanged, ^2 skipped. Idle.";
constexpr const char* kStopped = "Processing stopped. Idle.";
constexpr const char* kSummary = "Batch finished: ^0 written, ^1 unchanged, ^2 skipped.";
constexpr size_t kSummaryLines = 20;
constexpr const char* kNoFilter = "None of the filters named is in the library.";

// The search goes on behind the inserted text, so a marker inside the replacement is left as it is
// and cannot cause an endless loop. The marker itself must not be empty, since an empty one is
// found everywhere.
std::string replaced(std::string text, const std::string& marker, const std::string& with) {
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
    return text;
}

// The encoding the pop-up names, else the application's, else UTF-8.
TextEncoding chosenEncoding(const cEncodingPopupMenu& popup, TextEncoding fallback) {
    if (auto named = EncodingServer::GetEncodingByName(popup.Name()))
        return *named;
    if (!fallback.Name.empty())
        return fallback;
    // The last resort is used without a test, so the encoding server has to know the name UTF8.
    return *EncodingServer::GetEncodingByName("UTF8");
}

} // namespace

// At most two names are given, and "etc." follows even when there are exactly two: A, B and C read
// "the filters A, B, etc.".
std::string cBatchEditor::BuildVerifyMessage(const FilterList& filters) {
    if (filters.empty())
        return {};
    if (filters.size() == 1)
        return replaced(kVerifyOne, "^0", filters[0]->GetName());
    return replaced(replaced(kVerifyMany, "^0", filters[0]->GetName()), "^1",
                    filters[1]->GetName());
}

// Once the window is marked busy, each way out must either start the thread or call endRequest, or
// the window would stay busy with nothing running. The second parameter is not used.
void cBatchEditor::FilterApply(const VariantList& filters, bool) {
    if (IsBusy)
        return;
    // Busy from the request on: nothing may start on the window while it asks.
    SetIsBusy(true);
    // Results of an earlier run are dropped here, because ThreadFinish builds the report of a
    // temporary batch from these members.
    skipped_.clear();
    stopped_ = false;
    FilterList resolved =
        filters.empty() ? FilterList{} : Globals::FilterManager().GetFiltersByName(filters, true);
    std::vector<std::filesystem::path> files = GetFiles();
    if (resolved.empty() || files.empty()) {
        // An unknown filter name with files listed reports kNoFilter. An empty file list reports
        // an empty string, which means no failure.
        endTempRequest(resolved.empty() && !files.empty() ? kNoFilter : "");
        endRequest();
        return;
    }
    if (cb_VerifyFilter_->isChecked() && !TempBatch &&
        CommonDialogs::NYDialog("", BuildVerifyMessage(resolved), "", CommonDialogs::kIconNote) !=
            1) {
        endRequest();
        return;
    }
    auto run = std::make_shared<cBatchEditor_FilterTask>();
    run->Controller = this;
    run->Editor = this;
    run->Reporter = this;
    run->Files = std::move(files);
    run->Filters = std::move(resolved);
    run->OpenEncoding = chosenEncoding(*pm_OpenFileEncoding_, Globals::GetOpenFileEncoding());
    run->SaveEncoding = chosenEncoding(*pm_SaveFileEncoding_, Globals::GetSaveFileEncoding());
    run->Quiet = TempBatch;
    // The run shares the request while the window keeps its own pointer, through which
    // ThreadFinish reports the end.
    run->Request = request_;
    Task = run;
    run->Run();
}

void cBatchEditor::FilterApplyTemp(const VariantList& filters,
                                   std::shared_ptr<iBatchRequest> request) {
    TempBatch = true;
    request_ = std::move(request);
    if (IsBusy)
        return; // the running thread's end closes the window
    FilterApply(filters, false);
}

void cBatchEditor::endRequest() {
    SetIsBusy(false);
    if (TempBatch)
        closeLater();
}

void cBatchEditor::closeLater() {
    // After the thread or handler that asked has returned.
    QTimer::singleShot(0, this, [window = QPointer<cBatchEditor>(this)] {
        if (window)
            window->close();
    });
}

// Each call also withdraws a stop request and clears the selection. Rows that are to stay
// selected, as for the summary, must therefore be selected after the last call.
void cBatchEditor::SetIsBusy(bool busy) {
    IsBusy = busy;
    StopThread = false;
    lb_FileList_->clearSelection();
    pb_Stop_->setEnabled(busy);
    for (QWidget* control : std::initializer_list<QWidget*>{
             pb_AddFile_, pb_AddFolder_, pb_RemoveAll_, lb_FileList_, cb_AllowAny_,
             cb_SearchSubfolders_, pm_OpenFileEncoding_, pm_SaveFileEncoding_})
        control->setEnabled(!busy);
}

void cBatchEditor::ThreadStart(Thread& thread) {
    // The window has been busy since the request was posted; a stop asked for meanwhile holds.
    Task = thread.shared_from_this();
    // Paired with the reset in ThreadFinish. Left on, it would let a later AddFile list a file
    // twice.
    if (dynamic_cast<cBatchEditor_AddFiles*>(&thread))
        lb_FileList_->SetAllowDuplicates(true);
}

void cBatchEditor::ThreadFinish(Thread& thread) {
    if (dynamic_cast<cBatchEditor_AddFiles*>(&thread)) {
        lb_FileList_->SetAllowDuplicates(false);
        RefreshFileInfo();
    }
    cVorlaneEditor::ThreadFinish(thread);
    if (!TempBatch)
        return;
    // One line for each skipped file, then one if the run was stopped, without a newline at the
    // end. Two skipped files and a stop make three lines, and a run without trouble gives an empty
    // string.
    std::string failures;
    for (const Skipped& entry : skipped_)
        failures += entry.Reason + "\n";
    if (stopped_)
        failures += std::string(Globals::kRunStopped) + "\n";
    if (!failures.empty())
        failures.pop_back();
    endTempRequest(failures);
    showRunSummary();
    closeLater();
}

void cBatchEditor::endTempRequest(const std::string& failures) {
    // The member is emptied before Ended is called, so a second call, even one made from within
    // Ended, finds no request and reports nothing.
    if (const std::shared_ptr<iBatchRequest> request = std::exchange(request_, nullptr))
        request->Ended(failures);
}

void cBatchEditor::SetRunSummary(int32_t written, int32_t unchanged, std::vector<Skipped> skipped,
                                 std::vector<std::string> restored, bool stopped) {
    written_ = written;
    unchanged_ = unchanged;
    skipped_ = std::move(skipped);
    restored_ = std::move(restored);
    stopped_ = stopped;
    st_Status_->setText(stopped ? QString(kStopped) : QtText::fromUtf8(counted(kFinishedCounts)));
}

// The skipped count is the present size of skipped_, so this must be called before that list is
// cleared. With 12, 3 and one entry, kFinishedCounts reads "Finished processing: 12 written, 3
// unchanged, 1 skipped. Idle."
std::string cBatchEditor::counted(const std::string& text) const {
    return replaced(
        replaced(replaced(text, "^0", std::to_string(written_)), "^1", std::to_string(unchanged_)),
        "^2", std::to_string(skipped_.size()));
}

void cBatchEditor::showRunSummary() {
    // A stop alone brings up no box. The request has already heard of it through ThreadFinish.
    if (skipped_.empty() && restored_.empty())
        return;
    std::string text = counted(kSummary);
    // A file put back as it was before an interrupted write is told about before it is filtered.
    for (const std::string& restored : std::exchange(restored_, {}))
        text += "\n" + restored;
    std::vector<std::filesystem::path> files;
    for (const Skipped& entry : skipped_) {
        files.push_back(entry.File);
        // The file is counted before the test, so exactly 20 reasons are listed while every
        // skipped file is still collected for the selection. With 23 skipped, the text ends in
        // "and 3 more."
        if (files.size() <= kSummaryLines)
            text += "\n" + entry.Reason;
    }
    if (skipped_.size() > kSummaryLines)
        text +=
            "\n" + replaced("and ^3 more.", "^3", std::to_string(skipped_.size() - kSummaryLines));
    skipped_.clear();
    // The rows stay selected behind the summary, showing which files it means.
    SelectFiles(files);
    CommonDialogs::MsgDialog(text);
}

void cBatchEditor::ProgressSetup(int32_t maximum, int32_t value, const std::string& message) {
    StatusBar_->setMaximum(maximum);
    StatusBar_->setValue(value);
    st_Status_->setText(QtText::fromUtf8(message));
}

void cBatchEditor::ProgressStep(int32_t value, const std::string& message) {
    StatusBar_->setValue(value);
    st_Status_->setText(QtText::fromUtf8(message));
}

void cBatchEditor::ProgressClear() {
    // A progress bar running from 0 to 0 shows Qt's moving busy indicator, so the idle bar gets a
    // maximum of 1. The status text set here replaces any earlier one, so the counts of
    // SetRunSummary last only if they are set afterwards.
    StatusBar_->setMaximum(1);
    StatusBar_->setValue(0);
    st_Status_->setText(kFinished);
}
