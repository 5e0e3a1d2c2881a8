// The document window's controls: the text editor with its two scroll bars inside a grey frame,
// the history list across a splitter on the right, and the status line with its progress bar.
// Splitter panes never shrink below 35 pixels.
#include "cTextFileEditor.h"

#include "cChildScrollBar.h"
#include "cHistoryListBox.h"
#include "cTextEditor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>

namespace {

constexpr int kMinimumPane = 35;
constexpr int kRightColumnWidth = 150;
constexpr int kHorizontalLineStep = 20;
constexpr int kHorizontalPageStep = 30;

} // namespace

QWidget* cTextFileEditor::createEditingArea() {
    auto* frame = new QFrame();
    frame->setObjectName("EditingFrame");
    frame->setStyleSheet("#EditingFrame { border: 1px solid #C3C3C3; }");
    frame->setMinimumSize(kMinimumPane, kMinimumPane);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    VerticalBar = new cChildScrollBar(Qt::Vertical, frame);
    VerticalBar->setObjectName("sb_EditorV");
    HorizontalBar = new cChildScrollBar(Qt::Horizontal, frame);
    HorizontalBar->setObjectName("sb_EditorH");
    HorizontalBar->setSingleStep(kHorizontalLineStep);
    HorizontalBar->setPageStep(kHorizontalPageStep);
    HorizontalBar->setEnabled(false);
    TextEditorControl->setParent(frame);
    grid->addWidget(TextEditorControl, 0, 0);
    grid->addWidget(VerticalBar, 0, 1);
    grid->addWidget(HorizontalBar, 1, 0);
    TextEditorControl->SetVScrollBar(VerticalBar);
    TextEditorControl->SetHScrollBar(HorizontalBar);
    return frame;
}

void cTextFileEditor::CreateControls() {
    TextEditorControl->setObjectName("TextEditor");
    RightSplitter = new QSplitter(Qt::Horizontal, this);
    RightSplitter->setObjectName("ws_RightV");
    RightSplitter->setChildrenCollapsible(false);
    RightSplitter->addWidget(createEditingArea());
    HistoryList = new cHistoryListBox(RightSplitter);
    HistoryList->setObjectName("lb_HistoryList");
    HistoryList->setMinimumWidth(kMinimumPane);
    HistoryList->horizontalHeader()->hide();
    RightSplitter->addWidget(HistoryList);
    RightSplitter->setStretchFactor(0, 1);
    RightSplitter->setStretchFactor(1, 0);
    RightSplitter->setSizes({1, kRightColumnWidth});
    HistoryList->RegisterHistoryServer(this);
    setCentralWidget(RightSplitter);

    StatusText->setObjectName("st_Status");
    StatusProgress->setObjectName("StatusBar");
    StatusProgress->setRange(0, 1);
    StatusProgress->setValue(0);
    StatusProgress->setFixedWidth(kRightColumnWidth);
    statusBar()->addWidget(StatusText, 1);
    statusBar()->addPermanentWidget(StatusProgress);
    setTabOrder(TextEditorControl, HistoryList);
}
