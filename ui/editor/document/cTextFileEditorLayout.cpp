// The document window's controls: a toolbar strip with a line under it; the text editor with its
// two scroll bars inside a grey frame, left of a splitter; the right column, whose own splitter
// parts the filter pane from the history list; and the status line with its progress bar. Each
// splitter's position is its first pane's size in pixels, and no pane shrinks below 35 pixels.
// A new window is 700 x 500 with the text area at (16, 54) and the right column 150 wide at x 534.
#include "ui/editor/document/cTextFileEditor.h"

#include "ui/base/TabOrder.h"
#include "ui/controls/cChildScrollBar.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/ControlPresses.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/cHistoryListBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumPane = 35;
constexpr int kRightColumnWidth = 150;
constexpr int kEditingAreaWidth = 500;
constexpr int kFilterPaneHeight = 220;
constexpr int kHistoryListHeight = 164;
constexpr int kVerticalHandle = 19;
constexpr int kHorizontalHandle = 18;
constexpr int kSeparatorHeight = 4;
constexpr int kStatusHeight = 20;
constexpr int kProgressHeight = 16;
constexpr int kBarThickness = 16;
constexpr int kHorizontalLineStep = 20;
constexpr int kHorizontalPageStep = 30;
// Margins around the area between the separator and the status line.
constexpr QMargins kBodyMargins(15, 15, 16, 13);
constexpr QMargins kStatusMargins(16, 0, 16, 12);

} // namespace

namespace {

// The text and its scroll bars inside a one-pixel grey line.
class EditingFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(kFrameColour);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    static constexpr QColor kFrameColour{0xC3, 0xC3, 0xC3};
};

// Keeps the follower as wide as the watched widget: the progress bar under the right column.
class WidthFollower : public QObject {
public:
    WidthFollower(QWidget& watched, QWidget& follower) : QObject(&watched), follower_(follower) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            follower_.setFixedWidth(static_cast<QResizeEvent*>(event)->size().width());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& follower_;
};

} // namespace

QWidget* cTextFileEditor::createEditingArea() {
    auto* frame = new EditingFrame();
    frame->setObjectName("EditingFrame");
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
    // The focus stays in the text, and while a task runs a click on a bar does not scroll.
    VerticalBar->setFixedWidth(kBarThickness);
    HorizontalBar->setFixedHeight(kBarThickness);
    for (cChildScrollBar* bar : {VerticalBar, HorizontalBar}) {
        bar->setFocusPolicy(Qt::NoFocus);
        ControlPresses::OnPress(*bar, [this](const QMouseEvent&) { return IsBusy; });
    }
    return frame;
}

QWidget* cTextFileEditor::createRightColumn() {
    RightColumnSplitter = new QSplitter(Qt::Vertical);
    RightColumnSplitter->setObjectName("ws_RightH");
    RightColumnSplitter->setChildrenCollapsible(false);
    RightColumnSplitter->setHandleWidth(kHorizontalHandle);
    RightColumnSplitter->setMinimumWidth(kMinimumPane);
    auto* filterPane = new QWidget(RightColumnSplitter);
    filterPane->setObjectName("FilterPane");
    filterPane->setMinimumHeight(kMinimumPane);
    createFilterPane(*filterPane);
    RightColumnSplitter->addWidget(filterPane);
    HistoryList = new cHistoryListBox(RightColumnSplitter);
    HistoryList->setObjectName("lb_HistoryList");
    HistoryList->setMinimumHeight(kMinimumPane);
    HistoryList->horizontalHeader()->hide();
    RightColumnSplitter->addWidget(HistoryList);
    // The filter list takes what the window gains in height; the history list keeps its own.
    RightColumnSplitter->setStretchFactor(0, 1);
    RightColumnSplitter->setStretchFactor(1, 0);
    RightColumnSplitter->setSizes({kFilterPaneHeight, kHistoryListHeight});
    HistoryList->RegisterHistoryServer(this);
    return RightColumnSplitter;
}

QLayout* cTextFileEditor::createStatusLine() {
    StatusText->setObjectName("st_Status");
    StatusText->setTextFormat(Qt::PlainText);
    StatusText->setFixedHeight(kStatusHeight);
    StatusProgress->setObjectName("StatusBar");
    StatusProgress->setRange(0, 1);
    StatusProgress->setValue(0);
    StatusProgress->setTextVisible(false);
    StatusProgress->setFixedSize(kRightColumnWidth, kProgressHeight);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(kStatusMargins);
    row->setSpacing(kStatusMargins.left());
    row->addWidget(StatusText, 1);
    row->addWidget(StatusProgress, 0, Qt::AlignVCenter);
    return row;
}

void cTextFileEditor::CreateControls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createToolbar());
    SeparatorLine = new QFrame(central);
    SeparatorLine->setObjectName("Separator1");
    SeparatorLine->setFrameShape(QFrame::HLine);
    SeparatorLine->setFrameShadow(QFrame::Sunken);
    SeparatorLine->setFixedHeight(kSeparatorHeight);
    column->addWidget(SeparatorLine);

    TextEditorControl->setObjectName("TextEditor");
    RightSplitter = new QSplitter(Qt::Horizontal, central);
    RightSplitter->setObjectName("ws_RightV");
    RightSplitter->setChildrenCollapsible(false);
    RightSplitter->setHandleWidth(kVerticalHandle);
    RightSplitter->addWidget(createEditingArea());
    RightSplitter->addWidget(createRightColumn());
    // The text takes what the window gains in width; the right column keeps its own.
    RightSplitter->setStretchFactor(0, 1);
    RightSplitter->setStretchFactor(1, 0);
    RightSplitter->setSizes({kEditingAreaWidth, kRightColumnWidth});
    auto* body = new QVBoxLayout();
    body->setContentsMargins(kBodyMargins);
    body->addWidget(RightSplitter);
    column->addLayout(body, 1);
    column->addLayout(createStatusLine());
    new WidthFollower(*RightColumnSplitter, *StatusProgress);
    setCentralWidget(central);

    // Tab types a tab in the text; Ctrl+Tab leaves it.
    TabOrder::TypesTabs(*TextEditorControl);
    openFilterPane();
}
