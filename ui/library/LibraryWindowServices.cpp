/*
 * Opens the library's windows and dialogs and hands the user's answers back as plain values. The
 * library window and the notice outlast the call that shows them, while the library's other
 * dialogs live on the stack for a single call. The message box and the file choosers are passed to
 * Threads::RunOnMainFiber here; the library's own dialogs are run directly through their
 * ShowModal.
 */
#include "ui/library/LibraryWindowServices.h"

#include "common/QtText.h"
#include "platform/threads/Threads.h"
#include "ui/desktop/FileTypes.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/dialogs/cSmallMessage.h"
#include "ui/library/GlobalFilterPalette.h"
#include "ui/library/cFilterCategory.h"
#include "ui/library/cFilterLibrary.h"
#include "ui/library/cFilterListDialog.h"
#include "ui/library/cFilterSelector.h"
#include "ui/library/cFilterTypeSelector.h"
#include "ui/library/cImportFilters.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

constexpr const char* kFiltersType = "Vorlane Filters";

// Qt's file choosers answer a cancel with an empty string, which becomes nullopt here, so a path
// that is present is never empty.
std::optional<std::filesystem::path> chosen(const QString& file) {
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(QtText::toUtf8(file));
}

} // namespace

LibraryWindowServices::LibraryWindowServices() = default;

LibraryWindowServices::~LibraryWindowServices() {
    // The QPointer turns null when the window is deleted elsewhere, and deleting null does
    // nothing, so this holds whether or not a window is still there.
    delete gFilterLibrary.data();
    GlobalFilterPalette::Close();
}

void LibraryWindowServices::OpenFilterLibrary() {
    // Null before the first opening and again after the window was deleted, so either case makes a
    // new one; a window that still exists is only brought to the front.
    if (!gFilterLibrary)
        gFilterLibrary = new cFilterLibrary;
    UniversalsDesk::AppToFront(gFilterLibrary);
}

cFilterLibrary* LibraryWindowServices::GetFilterLibrary() const {
    return gFilterLibrary;
}

bool LibraryWindowServices::AskToProceed(const std::string& text) {
    // The text is captured by reference, which holds because the call returns the box's answer and
    // so cannot end before the box has run.
    return Threads::RunOnMainFiber([&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Vorlane"), QtText::fromUtf8(text),
                        QMessageBox::Ok | QMessageBox::Cancel);
        // Left to itself the box guesses the format, and a text that looks like HTML would be
        // rendered as markup.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Ok);
        // Escape counts as Cancel, so dismissing the box that way never reads as consent.
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    });
}

void LibraryWindowServices::ShowNotice(const std::string& text) {
    // A notice already showing is reused and only its text changes.
    if (!notice_)
        notice_ = std::make_unique<cSmallMessage>();
    notice_->SetMessage(QtText::fromUtf8(text));
    notice_->show();
    // A caller that goes straight on working would leave the notice unpainted, so pending events
    // are handled here. User input stays queued meanwhile, so no click or key can start another
    // action in the middle of that work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LibraryWindowServices::CloseNotice() {
    // Does nothing when no notice is up; the next ShowNotice makes a new one.
    notice_.reset();
}

void LibraryWindowServices::RevealFolder(const std::filesystem::path& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QtText::fromUtf8(folder.string())));
}

int32_t LibraryWindowServices::SelectFilterType() {
    cFilterTypeSelector selector;
    selector.ShowModal();
    selector.close();
    return selector.Response;
}

std::vector<std::string> LibraryWindowServices::SelectFilters(std::string& category,
                                                              const std::string& filterName,
                                                              int32_t selectionType) {
    return cFilterSelector().ShowModal(category, filterName, selectionType);
}

bool LibraryWindowServices::ConfirmFilterList(const std::string& message,
                                              const std::vector<std::string>& names) {
    return cFilterListDialog().ShowModal(message, names);
}

bool LibraryWindowServices::AskFilterCategory(std::string& category) {
    return cFilterCategory().ShowModal(category);
}

std::vector<std::shared_ptr<cQNFilter>>
LibraryWindowServices::ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                                           int32_t& response) {
    cImportFilters dialog;
    // The result comes back by two routes, the filters as the return value and the answer in
    // Response, which must be copied out before the dialog is destroyed on return.
    auto taken = dialog.ShowModal(filters);
    response = dialog.Response;
    return taken;
}

std::optional<std::filesystem::path>
LibraryWindowServices::AskSaveFiltersFile(const std::string& proposedName) {
    return Threads::RunOnMainFiber([&] {
        return chosen(QFileDialog::getSaveFileName(nullptr, QString(),
                                                   QtText::fromUtf8(proposedName),
                                                   FileTypes::DialogFilters(kFiltersType)));
    });
}

std::optional<std::filesystem::path> LibraryWindowServices::AskOpenFiltersFile() {
    return Threads::RunOnMainFiber([] {
        return chosen(QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                                   FileTypes::DialogFilters(kFiltersType)));
    });
}
