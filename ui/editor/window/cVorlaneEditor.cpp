/*
 * Carries the life of an editor window that its kinds share. Qt's show, close and activation
 * events become the Event_ methods, which update the base's state and then call the subclass's
 * hook. A task reports through the thread controller methods: ThreadStart holds it and marks the
 * window busy, ThreadGetStop passes on the request StopRunning made, and ThreadFinish lets the
 * task go. Saving is left to subclasses, as the versions here only answer false.
 */
#include "ui/editor/window/cVorlaneEditor.h"

#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/values/cPrintLayout.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/UUID.h"
#include "common/Universals.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Thread.h"
#include "ui/desktop/WindowTracker.h"
#include "ui/editor/window/cWindowMenuItem.h"

#include <QCloseEvent>
#include <QEvent>
#include <QShowEvent>

cVorlaneEditor::cVorlaneEditor(QWidget* parent) : QMainWindow(parent) {
    // The leading :: reaches the global UUID, which the member of that name hides here.
    UUID = ::UUID::NewFileSafeUUID();
}

cVorlaneEditor::~cVorlaneEditor() = default;

void cVorlaneEditor::Event_Open() {
    InstallMenu();
    const Variant layout = PreferencesExt::GetPreference("DefaultPrintLayout");
    const auto preferred = layout.ObjectAs<cPrintLayout>();
    // The preferred layout is cloned, so changing this window's layout leaves the preference
    // alone.
    PrintLayout = preferred ? preferred->Clone() : std::make_shared<cPrintLayout>();
    const Variant pageSetup = PreferencesExt::GetPreference("DefaultPageSetup");
    PageSetup = pageSetup.IsString() ? pageSetup.StringBytes() : std::string();
    // Qt shows its mark for unsaved changes in place of [*], following setWindowModified.
    setWindowTitle(QStringLiteral("Untitled %1[*]").arg(App().GetDocWindowCount()));
    // Comes last, so the subclass finds the menu, layout, page setup and title in place.
    Open();
}

void cVorlaneEditor::Event_Close() {
    // Released before the hook runs, so a subclass's Close can no longer use PrintLayout.
    PrintLayout.reset();
    Close();
}

void cVorlaneEditor::Event_Activate() {
    IsActivated = true;
    Activate();
}

void cVorlaneEditor::Event_Deactivate() {
    IsActivated = false;
    Deactivate();
}

void cVorlaneEditor::Event_EnableMenuItems() {
    EnableMenuItems();
}

bool cVorlaneEditor::_mCloseWindow_Action() {
    // Only asks for the close: closeEvent may still refuse it, and the command counts as handled
    // either way.
    close();
    return true;
}

bool cVorlaneEditor::_mSave_Action() {
    UserSave(true);
    return true;
}

bool cVorlaneEditor::_mSaveAs_Action() {
    UserSaveAs();
    return true;
}

bool cVorlaneEditor::_mMinimize_Action() {
    showMinimized();
    return false;
}

bool cVorlaneEditor::_mStopFiltering_Action() {
    if (!IsRunning())
        return false;
    StopRunning();
    return true;
}

bool cVorlaneEditor::_mMinimizeOthers_Action() {
    for (QWidget* window : WindowTracker::Windows())
        if (window != this && dynamic_cast<cVorlaneEditor*>(window))
            window->showMinimized();
    return false;
}

std::unique_ptr<cWindowMenuItem> cVorlaneEditor::wmGetItem() {
    // A title's "&" is shown as it is, not taken for a mnemonic.
    QString text = GetTitle();
    auto item =
        std::make_unique<cWindowMenuItem>(text.replace(QLatin1Char('&'), QLatin1String("&&")));
    item->UUID = UUID;
    item->setCheckable(true);
    const QList<QWidget*> windows = WindowTracker::Windows();
    item->setChecked(!windows.isEmpty() && windows.front() == this);
    return item;
}

void cVorlaneEditor::SetFile(const std::filesystem::path& file) {
    File = file;
    setWindowTitle(QtText::fromUtf8(file.filename().string()) + QStringLiteral("[*]"));
}

QString cVorlaneEditor::GetTitle() const {
    QString title = windowTitle();
    // The placeholder is three characters long, so "notes.txt[*]" gives "notes.txt".
    return title.endsWith(QLatin1String("[*]")) ? title.chopped(3) : title;
}

std::string cVorlaneEditor::GetFilePath() const {
    return File ? std::filesystem::absolute(*File).string() : std::string("Not Saved");
}

bool cVorlaneEditor::IsEditingFile(const std::optional<std::filesystem::path>& file) const {
    if (!File || !file)
        return false;
    std::error_code error;
    // Links and dots are resolved as far as the path exists, so a file not yet written can be
    // compared too. A failure is returned in error instead of thrown and counts as a different
    // file.
    const auto mine = std::filesystem::weakly_canonical(*File, error);
    if (error)
        return false;
    const auto theirs = std::filesystem::weakly_canonical(*file, error);
    return !error && mine.native() == theirs.native();
}

bool cVorlaneEditor::UserSave(bool) {
    return false;
}

bool cVorlaneEditor::UserSaveAs() {
    return false;
}

bool cVorlaneEditor::ThreadGetStop(Thread&) {
    return StopThread;
}

void cVorlaneEditor::ThreadStart(Thread& thread) {
    // Keeps the thread object alive until ThreadFinish, whoever else lets go of it.
    Task = thread.shared_from_this();
    SetIsBusy(true);
}

void cVorlaneEditor::ThreadFinish(Thread&) {
    // Task is still held during this call, so an override of SetIsBusy still sees IsRunning answer
    // true.
    SetIsBusy(false);
    Task.reset();
}

void cVorlaneEditor::ThreadException(Thread&, const RuntimeException& error) {
    CommonDialogs::ErrorDialog(failureOf(error));
}

bool cVorlaneEditor::YieldTime(int32_t) {
    Universals::Yield();
    return true;
}

void cVorlaneEditor::showEvent(QShowEvent* event) {
    // The framework's Open event comes once, before the window is first seen.
    if (!opened_) {
        // Set before the call, so a show event raised while opening does not open the window
        // again.
        opened_ = true;
        Event_Open();
    }
    QMainWindow::showEvent(event);
}

void cVorlaneEditor::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // After a refused close the window lives on and still needs its layout.
    if (event->isAccepted())
        Event_Close();
}

void cVorlaneEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Qt sends the same event for gaining and losing activation, so the window's present state
        // decides which it was.
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
    QMainWindow::changeEvent(event);
}
