// The batch window: a list of files to which library filters are applied, each file read in the
// open encoding, filtered whole and replaced in place in the save encoding, without undo. It runs
// one thread at a time, the add-files walk or the filter run, and counts as busy from the moment
// a request is posted until its thread has finished; while busy it takes no change of its list
// or encodings. A temporary batch (another program's request) asks nothing, gathers what it
// could not process into one summary and closes itself when its request has ended.
#pragma once

#include "app/application/MenuCommand.h"
#include "library/cFilterManager.h"
#include "ui/base/EdgeLocks.h"
#include "ui/editor/window/cVorlaneEditor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class iBatchRequest;
class QFrame;
class QLabel;
class QProgressBar;
class cEncodingPopupMenu;
class cObjectListBox;
class cVLEditField;
class xPushButton;

class cBatchEditor : public cVorlaneEditor {
    Q_OBJECT
public:
    explicit cBatchEditor(QWidget* parent = nullptr);
    ~cBatchEditor() override;

    // What a run could not process, for the summary of a temporary batch.
    struct Skipped {
        std::filesystem::path File;
        std::string Reason; // "path: reason"
    };

    QLabel* StaticText3() const { return StaticText3_; }
    QLabel* st_Status() const { return st_Status_; }
    QFrame* Separator1() const { return Separator1_; }
    cObjectListBox* lb_FileList() const { return lb_FileList_; }
    xPushButton* pb_AddFile() const { return pb_AddFile_; }
    xPushButton* pb_RemoveFile() const { return pb_RemoveFile_; }
    xPushButton* pb_Stop() const { return pb_Stop_; }
    xPushButton* pb_AddFolder() const { return pb_AddFolder_; }
    QCheckBox* cb_SearchSubfolders() const { return cb_SearchSubfolders_; }
    QCheckBox* cb_AllowAny() const { return cb_AllowAny_; }
    QProgressBar* StatusBar() const { return StatusBar_; }
    cVLEditField* ef_FullPath() const { return ef_FullPath_; }
    xPushButton* pb_Reveal() const { return pb_Reveal_; }
    xPushButton* pb_RemoveAll() const { return pb_RemoveAll_; }
    xPushButton* pb_OpenFile() const { return pb_OpenFile_; }
    QLabel* StaticText5() const { return StaticText5_; }
    cEncodingPopupMenu* pm_OpenFileEncoding() const { return pm_OpenFileEncoding_; }
    QLabel* StaticText1() const { return StaticText1_; }
    cEncodingPopupMenu* pm_SaveFileEncoding() const { return pm_SaveFileEncoding_; }
    QCheckBox* cb_VerifyFilter() const { return cb_VerifyFilter_; }

    // The list.
    void UserAddFile();
    void UserAddFolder();
    // Adds a row unless the file is listed already or, without anyType, is not a text file.
    void AddFile(const std::filesystem::path& file, bool anyType);
    // Starts the add-files walk over the files and folders.
    void AddFolderItems(const std::vector<std::filesystem::path>& items);
    std::vector<std::filesystem::path> GetFiles();
    std::vector<std::filesystem::path> GetSelectedFiles();
    void ClearFiles();
    void RemoveNonTextFiles();
    // Each selected file in a document window; nothing while busy.
    void OpenFiles();
    void RefreshFileInfo();
    // The files and folders dropped on the list, in drag order.
    void DropFiles(const std::vector<std::filesystem::path>& files);
    // Selects exactly the rows of the files.
    void SelectFiles(const std::vector<std::filesystem::path>& files);

    // The run. FilterApply resolves the filters (names or filter objects), asks unless
    // verification is off or the batch is temporary, and starts the filter thread.
    void FilterApply(const VariantList& filters, bool wholeText) override;
    // A temporary batch, for another program's request when there is one: the run also stops
    // when the request says so, and the request hears how it ended before the summary shows.
    void FilterApplyTemp(const VariantList& filters,
                         std::shared_ptr<iBatchRequest> request = nullptr);
    // The stop request of the Stop button and the Stop Filtering command.
    void RequestStop() { StopThread = true; }
    void SetIsBusy(bool busy) override;
    void EnableUi();
    // Set by the filter thread before it finishes; the status line gives the counts, or says
    // that the run was stopped.
    // restored: the messages naming the files whose interrupted writes the run undid first.
    void SetRunSummary(int32_t written, int32_t unchanged, std::vector<Skipped> skipped,
                       std::vector<std::string> restored, bool stopped);

    void ThreadStart(Thread& thread) override;
    void ThreadFinish(Thread& thread) override;
    void ProgressSetup(int32_t maximum, int32_t value, const std::string& message) override;
    void ProgressClear() override;
    void ProgressStep(int32_t value, const std::string& message) override;
    using cVorlaneEditor::ProgressStep;

    // The confirmation text for the resolved filters.
    static std::string BuildVerifyMessage(const FilterList& filters);

    // Closing never asks: a running thread is stopped and waited for.
    bool Event_CancelClose();

    bool GetIsBusy() const override { return IsBusy; }

    // Every menu command of the window.
    static std::span<const MenuCommand<cBatchEditor, cBatchEditor>> CommandTable();
    bool MenuAction(std::string_view item, int32_t index) override;

protected:
    void Open() override;
    void Activate() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The file list's drops.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void bindHandlers();
    void lb_FileList_Change();
    void cb_AllowAny_Action();
    void cb_VerifyFilter_Action();
    void pb_Reveal_Action();
    // Says so and answers true while busy.
    bool refuseBusy();
    // A request that ended without starting a thread: idle again, and a temporary batch closes.
    void endRequest();
    void closeLater();
    // Tells the request of a temporary batch, once, how its run ended.
    void endTempRequest(const std::string& failures);
    void showRunSummary();
    // The text with the last run's counts of files written (^0), unchanged (^1) and skipped (^2).
    std::string counted(const std::string& text) const;

    bool closing_ = false;
    bool TempBatch = false;
    bool AskDropType = true;
    int32_t written_ = 0;
    int32_t unchanged_ = 0;
    std::vector<Skipped> skipped_;
    std::vector<std::string> restored_;
    bool stopped_ = false;
    std::shared_ptr<iBatchRequest> request_;
    EdgeLocks locks_;

    QLabel* StaticText3_;
    QLabel* st_Status_;
    QFrame* Separator1_;
    cObjectListBox* lb_FileList_;
    xPushButton* pb_AddFile_;
    xPushButton* pb_RemoveFile_;
    xPushButton* pb_Stop_;
    xPushButton* pb_AddFolder_;
    QCheckBox* cb_SearchSubfolders_;
    QCheckBox* cb_AllowAny_;
    QProgressBar* StatusBar_;
    cVLEditField* ef_FullPath_;
    xPushButton* pb_Reveal_;
    xPushButton* pb_RemoveAll_;
    xPushButton* pb_OpenFile_;
    QLabel* StaticText5_;
    cEncodingPopupMenu* pm_OpenFileEncoding_;
    QLabel* StaticText1_;
    cEncodingPopupMenu* pm_SaveFileEncoding_;
    QCheckBox* cb_VerifyFilter_;
};
