// The resizable form of the filter editors' frame: the frame is drawn for its fixed size, and
// the controls keep their distances to the edges they are locked to as the window grows.
#include "ui/filtereditors/cFilterEditor.h"

#include "ui/base/EdgeLocks.h"
#include "ui/desktop/WindowExt.h"

#include <QEvent>
#include <QLayout>
#include <QTabWidget>

namespace {

constexpr QSize kFrameSize(564, 460);

// The frame's controls and the edges each follows.
struct FrameLock {
    const char* Name;
    int Edges;
};
constexpr int kAll = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom;
constexpr FrameLock kFrameLocks[] = {
    {"Separator1", EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom},
    {"pb_Cancel", EdgeLocks::Right | EdgeLocks::Bottom},
    {"pb_Save", EdgeLocks::Right | EdgeLocks::Bottom},
    {"ef_Name", EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right},
    {"StaticText2", EdgeLocks::Top | EdgeLocks::Right},
    {"cmb_Category", EdgeLocks::Top | EdgeLocks::Right},
    {"kf_HotKeys", EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right},
    {"cb_Favorites", EdgeLocks::Top | EdgeLocks::Right},
    {"ef_Notes", kAll},
};

} // namespace

// Places the locked controls at each resize of the window's content.
class ResizeLocks : public QObject {
public:
    explicit ResizeLocks(QWidget* content) : QObject(content), locks(kFrameSize) {
        content->installEventFilter(this);
    }
    EdgeLocks locks;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            locks.Apply(static_cast<QWidget*>(watched)->size());
        return false;
    }
};

void cFilterEditor::MakeResizable(QSize size) {
    locks_ = new ResizeLocks(content_);
    locks_->locks.Lock(panel_, kAll);
    for (const FrameLock& lock : kFrameLocks)
        if (QWidget* control = WindowExt::FindControl(this, lock.Name))
            locks_->locks.Lock(control, lock.Edges);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    content_->setMinimumSize(kFrameSize);
    content_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The size is the content's; the menubar stands above it.
    const QWidget* bar = layout()->menuBar();
    resize(size + QSize(0, bar ? bar->sizeHint().height() : 0));
}

void cFilterEditor::Follow(QWidget* control, int edges) {
    locks_->locks.Lock(control, edges);
}
