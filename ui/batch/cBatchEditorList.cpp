// The batch window's file list and the commands on it.
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "ui/base/xPushButton.h"
#include "ui/batch/BatchFileTypes.h"
#include "ui/batch/cBatchEditor.h"
#include "ui/batch/cBatchEditor_AddFiles.h"
#include "ui/batch/cBatchItem.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/fields/cVLEditField.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>

namespace {

constexpr const char* kBusy =
    "The Batch Editor could not complete your request because it is already busy with another "
    "request. Please try again once it has finished.";
constexpr const char* kAskDropType =
    "Some of the files you dropped on the editor are not text files. Do you wish to turn on the "
    "add all file types option and add these files?";
constexpr const char* kAskRemoveNonText =
    "Would you like to remove any non-text files from the file list?";
constexpr const char* kVerifyOff =
    "You have turned off filter verification. Please remember that batch processing cannot be "
    "undone and that you should create a backup of the files you wish to process. If you select "
    "a filter it will be applied immediately.";

// Rows that are not cBatchItem objects, or that hold no file, are passed over, so the result can
// be shorter than the rows given. The order of the rows is kept.
std::vector<std::filesystem::path> filesOf(const std::vector<cObjectListBox::Item>& items) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : items) {
        const auto* row = dynamic_cast<const cBatchItem*>(item.get());
        if (row && row->GetFile())
            files.push_back(*row->GetFile());
    }
    return files;
}

// The local files of a drop, in drag order; other dragged items carry none.
std::vector<std::filesystem::path> droppedFiles(const QMimeData& data) {
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.emplace_back(QtText::toUtf8(url.toLocalFile()));
    return files;
}

} // namespace

// The add and drop commands call this first and give up when it answers true. OpenFiles and
// FilterApply test IsBusy themselves and return without a box.
bool cBatchEditor::refuseBusy() {
    if (IsBusy)
        CommonDialogs::MsgDialog(kBusy);
    return IsBusy;
}

// The check box narrows the dialog's own name filter, so the chosen file is added with no second
// type test. Cancelling gives an empty string and adds nothing.
void cBatchEditor::UserAddFile() {
    if (refuseBusy())
        return;
    const QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("Add"), QString(),
                                     BatchFileTypes::DialogFilter(cb_AllowAny_->isChecked()));
    if (!chosen.isEmpty())
        AddFile(QtText::toUtf8(chosen), true);
    RefreshFileInfo();
}

void cBatchEditor::UserAddFolder() {
    if (refuseBusy())
        return;
    if (const auto folder = CommonDialogs::FolderDialog("Select Folder", "", std::nullopt))
        AddFolderItems({*folder});
}

// No duplicate test is made here. That is a setting of the list box, which ThreadStart loosens for
// an add-files walk and ThreadFinish tightens again.
void cBatchEditor::AddFile(const std::filesystem::path& file, bool anyType) {
    if (!anyType && !BatchFileTypes::IsTextFile(file))
        return;
    lb_FileList_->AddItem(std::make_shared<cBatchItem>(file), false);
}

void cBatchEditor::AddFolderItems(const std::vector<std::filesystem::path>& items) {
    // Busy from the request on, so nothing else starts before the walk does.
    SetIsBusy(true);
    auto walk = std::make_shared<cBatchEditor_AddFiles>();
    Task = walk;
    walk->Controller = this;
    walk->Editor = this;
    walk->ProgressReporter = this;
    // The check boxes are read once, into the walk. SetIsBusy has just disabled them, so the user
    // cannot make the window disagree with the walk under way.
    walk->AllowAny = cb_AllowAny_->isChecked();
    walk->Files = GetFiles();
    walk->SetAddItems(items);
    walk->SubSearch = cb_SearchSubfolders_->isChecked();
    walk->Run();
}

std::vector<std::filesystem::path> cBatchEditor::GetFiles() {
    return filesOf(lb_FileList_->GetItems());
}

std::vector<std::filesystem::path> cBatchEditor::GetSelectedFiles() {
    return filesOf(lb_FileList_->GetSelectedItems());
}

void cBatchEditor::ClearFiles() {
    lb_FileList_->DeleteAllItems();
    RefreshFileInfo();
}

// The paths are copied out first because emptying the list destroys the rows that hold them. Text
// files come back in their old order as new rows, so an earlier selection is lost.
void cBatchEditor::RemoveNonTextFiles() {
    const auto files = GetFiles();
    lb_FileList_->DeleteAllItems();
    for (const auto& file : files)
        AddFile(file, false);
}

void cBatchEditor::SelectFiles(const std::vector<std::filesystem::path>& files) {
    // Whole before the info line, which gives other threads a turn, is brought up to date.
    {
        const QSignalBlocker quiet(lb_FileList_);
        lb_FileList_->clearSelection();
        for (int32_t row = 0; row < lb_FileList_->rowCount(); ++row) {
            // Paths are compared as spelled, without resolving them: a/./b.txt does not match
            // a/b.txt. A path that no row holds is ignored.
            const auto* item = dynamic_cast<const cBatchItem*>(lb_FileList_->GetItem(row).get());
            if (item && item->GetFile() &&
                std::find(files.begin(), files.end(), *item->GetFile()) != files.end())
                ListBoxExt::SetRowSelected(*lb_FileList_, row, true);
        }
    }
    // Blocked signals are dropped, not delivered later, so the info line and the buttons are
    // updated by hand, once for the whole selection.
    lb_FileList_Change();
}

void cBatchEditor::OpenFiles() {
    if (IsBusy)
        return;
    // The selection is copied before the first file opens, so a change of selection during a Yield
    // does not alter which files are opened.
    for (const auto& file : GetSelectedFiles()) {
        Globals::OpenFileInEditor(file);
        Universals::Yield();
    }
}

void cBatchEditor::RefreshFileInfo() {
    // Counted by the selection itself: this runs for every row a walk adds.
    const auto selected = int32_t(lb_FileList_->selectionModel()->selectedRows().size());
    if (selected == 1) {
        // Cleared first, so that a row without a file leaves the field empty instead of showing
        // the path of the row selected before.
        ef_FullPath_->clear();
        const auto* item = dynamic_cast<const cBatchItem*>(lb_FileList_->GetSelectedItem().get());
        const bool hasFile = item && item->GetFile();
        if (hasFile)
            ef_FullPath_->setText(QtText::fromUtf8(item->GetDisplayText("AbsolutePath")));
        pb_Reveal_->setEnabled(hasFile);
        return;
    }
    // With no row or several rows selected the field holds counts, for example "5 Files, 0
    // Selected Files", and there is no single file to reveal.
    ef_FullPath_->setText(
        QStringLiteral("%1 Files, %2 Selected Files").arg(lb_FileList_->rowCount()).arg(selected));
    pb_Reveal_->setEnabled(false);
}

void cBatchEditor::EnableUi() {
    const bool selected = lb_FileList_->selectionModel()->hasSelection();
    pb_RemoveFile_->setEnabled(selected);
    pb_OpenFile_->setEnabled(selected);
}

void cBatchEditor::lb_FileList_Change() {
    RefreshFileInfo();
    EnableUi();
}

// Drag events of an item view arrive at its viewport, so that is the object watched. Answering
// true consumes the event, while false lets the list handle a drag that carries no URLs.
bool cBatchEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lb_FileList_->viewport())
        return cVorlaneEditor::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so this one cast serves
        // both cases.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            return false;
        // Qt delivers a drop only where the drag before it was accepted.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        DropFiles(droppedFiles(*drop->mimeData()));
        return true;
    }
    default:
        return cVorlaneEditor::eventFilter(watched, event);
    }
}

// The question about other file types has to come before AddFolderItems, which reads the check box
// when it sets up the walk.
void cBatchEditor::DropFiles(const std::vector<std::filesystem::path>& files) {
    if (refuseBusy() || files.empty())
        return;
    // A folder is searched for text files, so it never counts as a file of another type.
    if (!cb_AllowAny_->isChecked() && AskDropType &&
        std::any_of(files.begin(), files.end(), [](const std::filesystem::path& file) {
            // With an error code, a path that cannot be examined does not throw. It counts as no
            // folder, and the text file test decides.
            std::error_code error;
            return !std::filesystem::is_directory(file, error) && !BatchFileTypes::IsTextFile(file);
        })) {
        if (CommonDialogs::YNDialog("", kAskDropType, "", CommonDialogs::kIconNote) == 1)
            cb_AllowAny_->setChecked(true);
        // Asked once in the life of the window, whichever answer is given. After a refusal the box
        // stays off and later drops go straight to the walk.
        AskDropType = false;
    }
    AddFolderItems(files);
}

// The question only makes sense when the option has just been turned off with rows listed. Any
// answer but 1 leaves the non-text rows in the list.
void cBatchEditor::cb_AllowAny_Action() {
    if (cb_AllowAny_->isChecked() || lb_FileList_->rowCount() == 0)
        return;
    if (CommonDialogs::YNDialog("Batch Editor", kAskRemoveNonText, "", CommonDialogs::kIconNote) ==
        1)
        RemoveNonTextFiles();
}

void cBatchEditor::cb_VerifyFilter_Action() {
    if (!cb_VerifyFilter_->isChecked())
        CommonDialogs::MsgDialog(kVerifyOff);
}

void cBatchEditor::pb_Reveal_Action() {
    // Tested again here rather than trusting the button's state, because GetSelectedItem stands
    // for the one file to reveal.
    if (lb_FileList_->selectionModel()->selectedRows().size() != 1)
        return;
    const auto* item = dynamic_cast<const cBatchItem*>(lb_FileList_->GetSelectedItem().get());
    if (item && item->GetFile())
        UniversalsDesk::RevealFile(*item->GetFile());
}
