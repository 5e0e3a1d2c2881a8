/*
 * Joins a text document, its editing control and a status bar into one editor window. Text,
 * selection and scrolling calls go to the document, whose buffer the control shows. Tasks and save
 * threads mark the window busy, which makes the control read-only, and report their progress in
 * the status line; while no task holds that line, it follows the filter runs that no window
 * started. Teardown depends on order: threads end first, then the history list and the control go,
 * and the document last.
 */
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/Vorlane.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/RunsStatus.h"
#include "ui/editor/document/cTextFileEditorSnapshot.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/lists/cHistoryListBox.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>

namespace {

constexpr const char* kIdle = "Idle";
constexpr QSize kInitialSize(700, 500);
constexpr QSize kMinimumSize(600, 440);

} // namespace

cTextFileEditor::cTextFileEditor(QWidget* parent)
    : cVorlaneEditor(parent),
      Document(std::make_unique<TextDocument>(static_cast<iDocumentOwner&>(*this),
                                              App().LocateUndoFolder(), UUID)),
      TextEditorControl(new cTextEditor(Document->GetBuffer(), this)),
      StatusText(new QLabel(kIdle, this)), StatusProgress(new QProgressBar(this)) {
    CreateControls();
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);
    // Without tracking, Qt reports mouse moves only while a button is down, and the idle status
    // would not follow the pointer.
    TextEditorControl->setMouseTracking(true);
    TextEditorControl->installEventFilter(this);
    // Registered only once the label exists, since RunsChanged writes to it. Runs that were
    // already going are picked up by the next line.
    FilterStopSwitch::Listen(this);
    StatusText->setText(idleStatus());
}

cTextFileEditor::~cTextFileEditor() {
    // Comes before the waits below: they yield, and a run ending meanwhile would otherwise call
    // into a window that is being taken down.
    FilterStopSwitch::Unlisten(this);
    // A task or save thread calls back into its window and document when it ends: one still
    // posted or running is ended now, while both are whole. One not yet started never runs.
    for (const std::shared_ptr<Thread>& thread :
         {std::shared_ptr<Thread>(Document->GetPostedTask()), Task}) {
        // Either pointer may be null, when no task is posted or none is running.
        if (!thread)
            continue;
        thread->Kill();
        // The threads are cooperative, so the killed one needs these yields to unwind. Going on
        // earlier would delete the document and the control under its last calls.
        while (thread->State() != Thread::ThreadStates::NotRunning)
            Universals::Yield();
    }
    // The list unregisters from the window as it goes: while the window is still whole.
    delete HistoryList;
    // The control stops watching the document's buffer before the document goes.
    delete TextEditorControl;
}

void cTextFileEditor::Open() {
    TextEditorControl->Owner = this;
    cTextFileEditorSnapshot::RestoreRemembered(*this);
    FocusOnEditor();
}

void cTextFileEditor::Activate() {
    Globals::NoteFrontEditor(this);
    FocusOnEditor();
}

void cTextFileEditor::Close() {
    HistoryList->close();
    ClearHistory();
}

bool cTextFileEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextEditorControl) {
        if (event->type() == QEvent::MouseMove) {
            // The event's position is relative to the control, while the status update takes
            // window coordinates.
            const QPoint at = TextEditorControl->mapTo(
                this, static_cast<QMouseEvent*>(event)->position().toPoint());
            UpdateIdleStatus(at.x(), at.y());
        } else if (event->type() == QEvent::Leave) {
            // A leave event is handled without a position of its own, so the pointer's place on
            // the screen is mapped into the window.
            const QPoint at = mapFromGlobal(QCursor::pos());
            UpdateIdleStatus(at.x(), at.y());
        }
    }
    // The events are only observed; the base class still decides whether they go on to the
    // control.
    return cVorlaneEditor::eventFilter(watched, event);
}

bool cTextFileEditor::HasSelectedText() {
    return GetTextSelectionByteSize() > 0;
}

void cTextFileEditor::SetText(const std::string& text) {
    Document->SetText(text);
}

void cTextFileEditor::SetTextBlock(std::shared_ptr<osMemoryBlock> buffer) {
    Document->SetTextBlock(std::move(buffer), -1, -1);
}

std::string cTextFileEditor::GetText(int32_t start, int32_t finish) {
    return Document->GetText(start, finish);
}

std::shared_ptr<osMemoryBlock> cTextFileEditor::GetTextBlock(bool copy) {
    return Document->GetTextBlock(copy);
}

std::shared_ptr<osMemoryBlock> cTextFileEditor::GetTextBlock(int32_t start, int32_t finish) {
    return Document->GetTextBlock(start, finish);
}

void cTextFileEditor::InsertText(const std::string& text, int32_t start, int32_t finish) {
    Document->InsertText(text, start, finish);
}

int32_t cTextFileEditor::GetTextByteSize() {
    return Document->GetTextByteSize();
}

int32_t cTextFileEditor::GetTextSelectionByteSize() {
    return Document->GetTextSelectionByteSize();
}

cPoint cTextFileEditor::GetTextSelection() {
    return Document->GetTextSelection();
}

void cTextFileEditor::GetTextSelection(int32_t& start, int32_t& finish) {
    Document->GetTextSelection(start, finish);
}

std::string cTextFileEditor::GetSelectedText() {
    return Document->GetSelectedText();
}

void cTextFileEditor::FocusOnEditor() {
    TextEditorControl->setFocus();
}

std::string cTextFileEditor::GetTextLineBreak() {
    return Document->GetTextLineBreak();
}

void cTextFileEditor::SetTextLineBreak(const std::string& lineBreak) {
    Document->SetTextLineBreak(lineBreak);
}

void cTextFileEditor::SetTextSelection(int32_t start, int32_t finish, bool scroll) {
    Document->SetTextSelection(start, finish, scroll);
}

void cTextFileEditor::ScrollToOffset(int32_t offset) {
    Document->ScrollToOffset(offset);
}

void cTextFileEditor::ScrollToSelection(bool toTop) {
    Document->ScrollToSelection(toTop);
}

std::shared_ptr<osMemoryBlock>
cTextFileEditor::ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) {
    return Document->ExchangeTextBlock(std::move(block));
}

void cTextFileEditor::ProgressSetup(int32_t maximum, int32_t value, const std::string& message) {
    // The range goes first because a progress bar ignores a value outside its range: coming from 0
    // to 1, a value of 5 out of 10 would be lost.
    StatusProgress->setRange(0, maximum);
    StatusProgress->setValue(value);
    StatusText->setText(QtText::fromUtf8(message));
}

void cTextFileEditor::ProgressClear() {
    // A range of 0 to 0 would make Qt show a moving busy bar; 0 to 1 at value 0 shows an empty
    // one.
    StatusProgress->setRange(0, 1);
    StatusProgress->setValue(0);
    StatusText->setText(idleStatus());
}

QString cTextFileEditor::idleStatus() const {
    const QString running = RunsStatus::Running();
    return running.isEmpty() ? QString(kIdle) : running;
}

void cTextFileEditor::RunsChanged() {
    // While a task runs, the line belongs to its progress. ProgressClear brings back the runs
    // still going on; if one ended in the meantime and none is left, the line reads "Idle" and not
    // how it ended.
    if (IsBusy)
        return;
    const QString running = RunsStatus::Running();
    StatusText->setText(running.isEmpty() ? RunsStatus::LastEnded() : running);
}

void cTextFileEditor::ProgressStep(int32_t value, const std::string& message) {
    StatusProgress->setValue(value);
    StatusText->setText(QtText::fromUtf8(message));
    // Setting the text only schedules a paint. A task may take long to return to the event loop,
    // so the label is painted at once.
    StatusText->repaint();
}

void cTextFileEditor::ProgressStep(int32_t value) {
    StatusProgress->setValue(value);
}

// Only a change of state clears the stop request. If posting sets true, the user stops, and the
// start sets true again, the second call changes nothing and the request survives; the final false
// clears it.
void cTextFileEditor::SetIsBusy(bool busy) {
    // Each start and end of a task clears a stop request, but a stop made between posting and
    // the start still reaches the task.
    if (busy != IsBusy)
        StopThread = false;
    IsBusy = busy;
    // A key now could record no point and would change the text a task reads or a point holds.
    TextEditorControl->setReadOnly(busy);
}

void cTextFileEditor::ThreadFinish(Thread& thread) {
    cVorlaneEditor::ThreadFinish(thread);
    // Save threads end here too, but are not editor tasks: the cast gives null for them and the
    // document is not told.
    if (auto* task = dynamic_cast<cFileEditor_Task*>(&thread))
        Document->TaskFinished(*task);
    FocusOnEditor();
}
