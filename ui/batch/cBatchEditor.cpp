/*
 * Builds the batch window, connects its controls to their actions and holds back closing while a
 * run is under way. The constructor creates the controls at fixed design positions, registers each
 * with the edge locks and then connects the handlers; every later resize goes through the locks.
 * Buttons and the double-click share the same actions, and changes to the list's selection or rows
 * lead to one refresh handler. Closing sets StopThread and then waits for Task and IsBusy, the two
 * marks of a run, to clear.
 */
#include "ui/batch/cBatchEditor.h"

#include "app/application/PreferencesExt.h"
#include "common/Universals.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/desktop/WindowExt.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/encodings/cEncodingPopupMenu.h"
#include "ui/fields/cVLEditField.h"
#include "ui/lists/RowDoubleClick.h"
#include "ui/lists/cObjectListBox.h"
#include "ui/menus/BatchEditorMenu.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>

namespace {

// These sizes are for the content area alone; the constructor adds the menubar's height. The
// rectangles in CreateControls are drawn for kSize: the right-hand buttons end at 532 + 100 = 632
// and the encoding pop-ups at 466 + 20 = 486, each 16 short of the edge. Change the size and the
// rectangles together.
constexpr QSize kSize{648, 502};
constexpr QSize kMinimumSize{600, 502};
constexpr int kMaximum = 32000;
constexpr int kRowHeight = 20;

using E = EdgeLocks::Edge;

// The parent given to each new control owns it through Qt, so the window keeps plain pointers and
// deletes none of them.
QLabel* label(QWidget* window, const char* name, const char* text, QRect geometry) {
    return PlaceControl(new QLabel(text, window), name, geometry);
}

xPushButton* button(QWidget* window, const char* name, const char* text, QRect geometry,
                    bool enabled) {
    auto* control = PlaceControl(new xPushButton(text, window), name, geometry);
    control->setAutoDefault(false);
    control->setEnabled(enabled);
    return control;
}

QCheckBox* checkBox(QWidget* window, const char* name, const char* text, QRect geometry,
                    bool checked) {
    auto* control = PlaceControl(new QCheckBox(text, window), name, geometry);
    control->setChecked(checked);
    return control;
}

// Selects the encoding the preference names; a name outside the table selects the system's
// default, and a preference that holds no text leaves the pop-up as it is.
void presetEncoding(cEncodingPopupMenu* popup, const char* preference) {
    const Variant value = PreferencesExt::GetPreference(preference);
    if (!value.IsString())
        return;
    popup->SetValue(value);
}

} // namespace

cBatchEditor::cBatchEditor(QWidget* parent) : cVorlaneEditor(parent), locks_(kSize) {
    setWindowTitle(QStringLiteral("Untitled"));
    // Must come before the sizes are set below, since they add the height hint of this menubar.
    setMenuBar(BatchEditorMenu::Shared().CreateMenuBar(this));
    setCentralWidget(new QWidget(this));
    CreateControls();
    // The handlers connect to the controls and to the list's model, so CreateControls has to run
    // first.
    bindHandlers();
    // The layout is drawn for the content area, below the menubar.
    resize(kSize.width(), kSize.height() + menuBar()->sizeHint().height());
    // The width may shrink to 600, 48 less than the design, but the height may not go below the
    // design's 502.
    setMinimumSize(kMinimumSize.width(), kMinimumSize.height() + menuBar()->sizeHint().height());
    setMaximumSize(kMaximum, kMaximum);
}

cBatchEditor::~cBatchEditor() = default;

void cBatchEditor::CreateControls() {
    QWidget* content = centralWidget();
    StaticText3_ = label(content, "StaticText3", "Status", {16, 16, 500, 20});
    st_Status_ = label(content, "st_Status", "Idle", {16, 40, 500, 20});
    Separator1_ = PlaceControl(new QFrame(content), "Separator1", {0, 140, 648, 4});
    Separator1_->setFrameShape(QFrame::HLine);

    lb_FileList_ = PlaceControl(new cObjectListBox(content), "lb_FileList", {16, 160, 500, 180});
    lb_FileList_->setColumnCount(3);
    lb_FileList_->setHorizontalHeaderLabels({"ID", "Name", "Location"});
    // The ID column stays in the table but is hidden, so the visible columns are 1 (Name) and 2
    // (Location), and code that addresses columns must count from there.
    lb_FileList_->setColumnHidden(0, true);
    lb_FileList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Location takes whatever width Name leaves. Name's own width is fixed for the user and set in
    // resizeEvent.
    lb_FileList_->horizontalHeader()->setStretchLastSection(true);
    lb_FileList_->horizontalHeader()->setSectionsClickable(false);
    lb_FileList_->verticalHeader()->hide();
    lb_FileList_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    lb_FileList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lb_FileList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb_FileList_->SetMultipleSelection(true);
    lb_FileList_->setToolTip("Drag and drop files to add them to the list.");
    lb_FileList_->setAcceptDrops(true);
    // In a Qt scroll area the viewport is the widget under the mouse and receives the drag and
    // drop events. It must accept drops itself, and the event filter lets this window see them.
    lb_FileList_->viewport()->setAcceptDrops(true);
    lb_FileList_->viewport()->installEventFilter(this);
    // Duplicates refused, cells from the item's name and short location.
    lb_FileList_->SetAllowDuplicates(false);
    lb_FileList_->ColumnNames = QStringLiteral("Name,ShortLocation");

    pb_AddFile_ = button(content, "pb_AddFile", "Add", {532, 160, 100, 24}, true);
    pb_RemoveFile_ = button(content, "pb_RemoveFile", "Remove", {532, 232, 100, 24}, false);
    pb_Stop_ = button(content, "pb_Stop", "Stop", {532, 16, 100, 24}, false);
    pb_AddFolder_ = button(content, "pb_AddFolder", "Add Folder", {532, 196, 100, 24}, true);
    cb_SearchSubfolders_ =
        checkBox(content, "cb_SearchSubfolders", "Search subfolders.", {16, 410, 244, 20}, false);
    cb_AllowAny_ =
        checkBox(content, "cb_AllowAny", "Add all file types.", {272, 410, 244, 20}, false);
    StatusBar_ = PlaceControl(new QProgressBar(content), "StatusBar", {16, 76, 500, 16});
    // A range of 0 to 1 at value 0 draws an empty bar. A range of 0 to 0 would make Qt show the
    // moving busy indicator instead.
    StatusBar_->setRange(0, 1);
    StatusBar_->setValue(0);
    StatusBar_->setTextVisible(false);
    ef_FullPath_ = PlaceControl(new cVLEditField(content), "ef_FullPath", {16, 352, 500, 40});
    ef_FullPath_->setReadOnly(true);
    pb_Reveal_ = button(content, "pb_Reveal", "Reveal", {532, 316, 100, 24}, false);
    pb_RemoveAll_ = button(content, "pb_RemoveAll", "Remove All", {532, 268, 100, 24}, true);
    pb_OpenFile_ = button(content, "pb_OpenFile", "Open", {532, 352, 100, 24}, false);
    StaticText5_ = label(content, "StaticText5", "Open File Encoding", {16, 442, 244, 20});
    pm_OpenFileEncoding_ =
        PlaceControl(new cEncodingPopupMenu(content), "pm_OpenFileEncoding", {16, 466, 244, 20});
    StaticText1_ = label(content, "StaticText1", "Save File Encoding", {272, 442, 244, 20});
    pm_SaveFileEncoding_ =
        PlaceControl(new cEncodingPopupMenu(content), "pm_SaveFileEncoding", {272, 466, 244, 20});
    cb_VerifyFilter_ =
        checkBox(content, "cb_VerifyFilter", "Verify filter selection before processing?",
                 {16, 108, 500, 20}, true);

    // Each control made above needs a row here, or the locks are never told of it. The edges are
    // combined as bits, and 0 names no edge at all.
    const std::pair<QWidget*, int> locked[] = {
        {StaticText3_, E::Left | E::Top | E::Right},
        {st_Status_, E::Left | E::Top | E::Right},
        {Separator1_, E::Left | E::Top | E::Right},
        {lb_FileList_, E::Left | E::Top | E::Right | E::Bottom},
        {pb_AddFile_, E::Right},
        {pb_RemoveFile_, E::Right},
        {pb_Stop_, E::Top | E::Right},
        {pb_AddFolder_, E::Right},
        {cb_SearchSubfolders_, E::Left | E::Bottom},
        {cb_AllowAny_, E::Left | E::Bottom},
        {StatusBar_, E::Left | E::Top | E::Right},
        {ef_FullPath_, E::Left | E::Right | E::Bottom},
        {pb_Reveal_, E::Right},
        {pb_RemoveAll_, E::Right},
        {pb_OpenFile_, E::Right},
        {StaticText5_, E::Left | E::Bottom},
        {pm_OpenFileEncoding_, E::Left | E::Bottom},
        {StaticText1_, E::Left | E::Bottom},
        {pm_SaveFileEncoding_, E::Left | E::Bottom},
        {cb_VerifyFilter_, 0},
    };
    for (const auto& [control, edges] : locked)
        locks_.Lock(control, edges);
}

void cBatchEditor::bindHandlers() {
    connect(pb_AddFile_, &QPushButton::clicked, this, [this] { UserAddFile(); });
    connect(pb_AddFolder_, &QPushButton::clicked, this, [this] { UserAddFolder(); });
    connect(pb_RemoveFile_, &QPushButton::clicked, this,
            [this] { lb_FileList_->RemoveSelected(); });
    connect(pb_RemoveAll_, &QPushButton::clicked, this, [this] { lb_FileList_->DeleteAllItems(); });
    connect(pb_Stop_, &QPushButton::clicked, this, [this] { RequestStop(); });
    connect(pb_Reveal_, &QPushButton::clicked, this, [this] { pb_Reveal_Action(); });
    connect(pb_OpenFile_, &QPushButton::clicked, this, [this] { OpenFiles(); });
    // The check boxes use clicked, not toggled, so only a click runs these handlers; code that
    // calls setChecked changes the box without running them.
    connect(cb_AllowAny_, &QCheckBox::clicked, this, [this] { cb_AllowAny_Action(); });
    connect(cb_VerifyFilter_, &QCheckBox::clicked, this, [this] { cb_VerifyFilter_Action(); });
    connect(lb_FileList_, &QTableWidget::itemSelectionChanged, this,
            [this] { lb_FileList_Change(); });
    // Rows added or removed without a change of selection still change the counts shown.
    connect(lb_FileList_->model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { lb_FileList_Change(); });
    connect(lb_FileList_->model(), &QAbstractItemModel::rowsInserted, this,
            [this] { lb_FileList_Change(); });
    // The row number is ignored: a double-click runs the same OpenFiles as the Open button.
    new RowDoubleClick(*lb_FileList_, [this](int) { OpenFiles(); });
}

// Puts the window into its idle state. The flag and both encodings are set before RefreshFileInfo
// and EnableUi, so that these two work from the new state.
void cBatchEditor::Open() {
    IsBusy = false;
    presetEncoding(pm_OpenFileEncoding_, "DefaultOpenFileEncoding");
    presetEncoding(pm_SaveFileEncoding_, "DefaultSaveFileEncoding");
    RefreshFileInfo();
    EnableUi();
}

void cBatchEditor::Activate() {
    Globals::NoteFrontEditor(this);
}

void cBatchEditor::resizeEvent(QResizeEvent* event) {
    cVorlaneEditor::resizeEvent(event);
    // The locks must move the controls first, because the column width below is taken from the
    // list's new viewport. A viewport 480 wide gives Name 480 * 35 / 100 = 168 and leaves 312 for
    // Location; the division rounds down.
    locks_.Apply(centralWidget()->size());
    // Name 35 %, Location the rest.
    lb_FileList_->setColumnWidth(1, lb_FileList_->viewport()->width() * 35 / 100);
}

namespace {

// Close is enabled by its menubar and Stop Filtering by the application, which knows whether the
// window runs; Edit Filters goes on to the application's handler, which shows the Filter Library
// window.
constexpr MenuCommand<cBatchEditor, cBatchEditor> kCommands[] = {
    {"mCloseWindow", MenuCommands::Answer<&cBatchEditor::_mCloseWindow_Action>},
    {"mStopFiltering", MenuCommands::Answer<&cBatchEditor::_mStopFiltering_Action>},
};

} // namespace

// The table has static storage, so the span stays valid however long a caller keeps it.
std::span<const MenuCommand<cBatchEditor, cBatchEditor>> cBatchEditor::CommandTable() {
    return kCommands;
}

bool cBatchEditor::MenuAction(std::string_view item, int32_t index) {
    return MenuCommands::Run(CommandTable(), *this, item, index);
}

// The wait in Event_CancelClose processes events, so another close request can arrive while this
// one is still on the stack. closing_ marks that time, and the nested request is ignored instead
// of starting a second wait or closing the window under the first.
void cBatchEditor::closeEvent(QCloseEvent* event) {
    // A second request while the first one waits is left to the first.
    if (closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The result is not needed: both paths return false, so a run delays the close but does not
    // cancel it.
    Event_CancelClose();
    // Cleared before the base class handles the event, so that a later close request is handled
    // afresh.
    closing_ = false;
    cVorlaneEditor::closeEvent(event);
}

// Returns at once when nothing runs. Otherwise it asks the run to stop and returns only when both
// Task and IsBusy are clear; the loop has no limit of its own, so a run must clear both on every
// way out. Going on sooner could let a window made with WA_DeleteOnClose be deleted while its run
// still uses it.
bool cBatchEditor::Event_CancelClose() {
    if (!Task && !IsBusy)
        return false;
    StopThread = true;
    setCursor(Qt::WaitCursor);
    while (Task || IsBusy) {
        // Yield gives the cooperative threads the turns they need to finish; without it the run
        // could not reach its end.
        Universals::Yield();
        // Keeps the window painted during the wait. Clicks and keys are held back, not dropped, so
        // the user cannot start anything new from here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    unsetCursor();
    return false;
}
