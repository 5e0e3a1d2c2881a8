// The frame every filter editor shares: the window, its Edit commands, the tab panel with the
// Info page, the help text, the buttons, the clickable labels and the focused symbol field.
#include "ui/filtereditors/cFilterEditor.h"

#include "common/QtText.h"
#include "library/cFilterManager.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/desktop/WindowExt.h"
#include "ui/fields/cKeyEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/fields/cVLTextField.h"
#include "ui/library/cCategoryComboBox.h"
#include "ui/menus/SimpleEditMenu.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The size of the content alone; the menubar stands above it and adds its own height to the
// window.
constexpr QSize kContentSize(564, 460);
constexpr QRect kPanel(16, 16, 532, 360);
// Where a page of the panel starts, in window coordinates: the panel's place, its frame and the
// height of its tabs.
constexpr QPoint kPageOrigin(18, 46);

// Plain text format keeps QLabel from detecting markup in a caption and drawing it as rich text.
QLabel* label(QWidget* page, const char* name, const QString& caption, const QRect& at) {
    auto* made = PlaceControl(new QLabel(caption, page), name, at);
    made->setTextFormat(Qt::PlainText);
    return made;
}

} // namespace

// Controls are children of a page, so the page's origin is taken off the window coordinates: (32,
// 60) becomes (32 - 18, 60 - 46) = (14, 14). Width and height stay as given.
QRect cFilterEditor::OnPage(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left - kPageOrigin.x(), top - kPageOrigin.y(), width, height};
}

// Must run before Page, AddSymbolField and AddHelpText are used, since it makes the panel and the
// pages that they look up or are handed.
QTabWidget* cFilterEditor::BuildFrame(const QString& title, const char* panelName,
                                      const QStringList& pages, FrameMenuBar menuBar,
                                      int32_t notesTop) {
    setWindowTitle(title);
    // With CustomizeWindowHint the title bar gets only the hints listed, and a close button is not
    // among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Holds the window at the layout's size hint, so the user cannot resize it. MakeResizable has
    // to replace this constraint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The cast gives both branches the common type cMenuBar&. The menubar objects are shared, and
    // CreateMenuBar is asked for the widget of this window.
    cMenuBar& bar = menuBar == FrameMenuBar::EditOnly
                        ? static_cast<cMenuBar&>(SimpleEditMenu::Shared())
                        : TextEditorMenu::Shared();
    layout->setMenuBar(bar.CreateMenuBar(this));
    content_ = new QWidget(this);
    content_->setFixedSize(kContentSize);
    layout->addWidget(content_);

    panel_ = PlaceControl(new QTabWidget(content_), panelName, kPanel);
    for (const QString& caption : pages) {
        auto* page = new QWidget;
        page->setObjectName(caption);
        // addTab takes the parentless page into the panel, which owns it from then on. Page later
        // finds it by this tab text, not by the object name.
        panel_->addTab(page, caption);
    }
    if (QWidget* info = Page(QStringLiteral("Info")))
        AddInfoPage(info, notesTop);

    auto* separator = PlaceControl(new QFrame(content_), "Separator1", QRect(0, 400, 564, 4));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // Save at the right edge, Cancel to its left.
    auto* cancel =
        PlaceControl(new xPushButton(tr("Cancel"), content_), "pb_Cancel", QRect(376, 417, 80, 26));
    auto* save =
        PlaceControl(new xPushButton(tr("Save"), content_), "pb_Save", QRect(468, 417, 80, 26));
    // As the default button, Save is pressed by Return when the focused control leaves that key
    // unhandled.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &cFilterEditor::UserSave);
    connect(cancel, &QPushButton::clicked, this, &cFilterEditor::UserCancel);
    return panel_;
}

void cFilterEditor::AddInfoPage(QWidget* page, int32_t notesTop) {
    label(page, "StaticText1", tr("Name"), OnPage(32, 60, 242, 20));
    PlaceControl(new cVLEditField(page), "ef_Name", OnPage(32, 86, 242, 22));
    label(page, "StaticText2", tr("Category"), OnPage(290, 60, 242, 20));
    // The edit text starts empty, so a category appears only when MapToEditor sets the filter's
    // own.
    PlaceControl(new cCategoryComboBox(page), "cmb_Category", OnPage(290, 86, 242, 22))
        ->setEditText(QString());
    label(page, "StaticText3", tr("Hot Key"), OnPage(32, 124, 242, 20));
    PlaceControl(new cKeyEditField(page), "kf_HotKeys", OnPage(32, 150, 242, 22));
    PlaceControl(new QCheckBox(tr("Include filter in favorites list."), page), "cb_Favorites",
                 OnPage(290, 150, 242, 20));
    // The label stands 26 above the field and moves with it. With the default notesTop of 214 the
    // label is at 188 and the field ends at 214 + 144 = 358, above the panel's lower edge at 376.
    label(page, "StaticText4", tr("Notes"), OnPage(32, notesTop - 26, 500, 20));
    auto* notes = PlaceControl(new cVLTextField(page), "ef_Notes", OnPage(32, notesTop, 500, 144));
    // Tab moves on to the next control instead of entering a tab character into the notes.
    notes->setTabChangesFocus(true);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Answers null for a caption without a tab, and also before BuildFrame has made the panel. The
// comparison is exact, and the first matching tab wins.
QWidget* cFilterEditor::Page(const QString& caption) const {
    for (int i = 0; panel_ && i < panel_->count(); ++i)
        if (panel_->tabText(i) == caption)
            return panel_->widget(i);
    return nullptr;
}

// The window filters the events of both widgets: the label's for clicks, which labels_ leads to
// the field, and the field's for focus changes. Both become children of the page.
cSymbolEditField* cFilterEditor::AddSymbolField(QWidget* page, const char* labelName,
                                                const QString& caption, const QRect& labelRect,
                                                const char* fieldName, const QRect& fieldRect,
                                                bool multiline) {
    QLabel* title = label(page, labelName, caption, labelRect);
    auto* field = new cSymbolEditField(page);
    field->SetMultiline(multiline);
    PlaceControl(field, fieldName, fieldRect);
    labels_.insert(title, field);
    title->installEventFilter(this);
    TrackFocus(field);
    return field;
}

// Needs a page captioned "Help" among those given to BuildFrame, because that page becomes the
// parent of the text.
QPlainTextEdit* cFilterEditor::AddHelpText(const char* name, const QString& text, bool readOnly) {
    auto* help = PlaceControl(new QPlainTextEdit(text, Page(QStringLiteral("Help"))), name,
                              OnPage(32, 60, 500, 298));
    help->setReadOnly(readOnly);
    help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return help;
}

void cFilterEditor::TrackFocus(cSymbolEditField* field) {
    field->installEventFilter(this);
}

bool cFilterEditor::eventFilter(QObject* watched, QEvent* event) {
    // value() gives null for an object that is not a label, so a symbol field passes on to the
    // focus part below. Of a label's events only the left button's press and release are consumed.
    if (cSymbolEditField* field = labels_.value(watched)) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (!press && event->type() != QEvent::MouseButtonRelease)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // The press claims the click, so the release comes here wherever the pointer is then.
        if (!press)
            field->EditCodes();
        return true;
    }
    if (auto* field = qobject_cast<cSymbolEditField*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            FocusField = field;
            MenuEnable();
        } else if (event->type() == QEvent::FocusOut) {
            // A menu, the menubar or another window in front (the string-code editor) only
            // borrows the focus: the field gets it back, and the menu's command must find it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the Edit menu, for instance, keeps FocusField, so Copy still finds its
            // field. Tabbing away clears it, and if the next control is a symbol field too, its
            // FocusIn, which follows the FocusOut, sets it again.
            if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
                reason != Qt::ActiveWindowFocusReason) {
                FocusField = nullptr;
                MenuEnable();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// This command and the five below share one rule: without a focused symbol field they change
// nothing and answer false, so the item is not reported as handled.
bool cFilterEditor::_EditCut_Action() {
    if (!FocusField)
        return false;
    FocusField->Cut();
    return true;
}

bool cFilterEditor::_EditCopy_Action() {
    if (!FocusField)
        return false;
    FocusField->Copy();
    return true;
}

bool cFilterEditor::_EditPaste_Action() {
    if (!FocusField)
        return false;
    FocusField->Paste();
    return true;
}

bool cFilterEditor::_EditClear_Action() {
    if (!FocusField)
        return false;
    FocusField->Clear();
    return true;
}

bool cFilterEditor::_EditSelectAll_Action() {
    if (!FocusField)
        return false;
    FocusField->SelectAll();
    return true;
}

bool cFilterEditor::_mEditCodes_Action() {
    if (!FocusField)
        return false;
    FocusField->EditCodes();
    return true;
}

bool cFilterEditor::FocusedControlAction(std::string_view item) {
    // This is the window's own focus child, which stays the same while an open menu has the
    // keyboard.
    QWidget* focused = focusWidget();
    if (auto* field = qobject_cast<cSymbolEditField*>(focused)) {
        using Operation = void (cSymbolEditField::*)();
        // mEditCodes has no row here, so it falls through to the window's table and acts on
        // FocusField.
        static constexpr std::pair<std::string_view, Operation> kOwn[] = {
            {"EditPaste", &cSymbolEditField::Paste},
            {"EditClear", &cSymbolEditField::Clear},
            {"EditCopy", &cSymbolEditField::Copy},
            {"EditCut", &cSymbolEditField::Cut},
            {"EditSelectAll", &cSymbolEditField::SelectAll},
        };
        for (const auto& [name, operation] : kOwn)
            if (name == item) {
                (field->*operation)();
                return true;
            }
    }
    return ProgramClipboard::FieldEditAction(qobject_cast<cVLEditField*>(focused), item) ||
           ProgramClipboard::FieldEditAction(qobject_cast<cVLTextField*>(focused), item);
}

std::span<const MenuCommand<cFilterEditor, cFilterEditor>> cFilterEditor::CommandTable() {
    using MenuCommands::Answer;
    // Inside a member, so that the rules reach the focused field.
    static constexpr auto always = [](const cFilterEditor&) { return true; };
    // The rule is evaluated only when the menubar applies the table, so each change of FocusField
    // has to be followed by MenuEnable, as eventFilter does.
    static constexpr auto symbolField = [](const cFilterEditor& window) {
        return window.FocusField != nullptr;
    };
    static constexpr MenuCommand<cFilterEditor, cFilterEditor> kCommands[] = {
        {"EditCut", Answer<&cFilterEditor::_EditCut_Action>, always},
        {"EditCopy", Answer<&cFilterEditor::_EditCopy_Action>, always},
        {"EditPaste", Answer<&cFilterEditor::_EditPaste_Action>, always},
        {"EditClear", Answer<&cFilterEditor::_EditClear_Action>, always},
        {"EditSelectAll", Answer<&cFilterEditor::_EditSelectAll_Action>, symbolField},
        {"mEditCodes", Answer<&cFilterEditor::_mEditCodes_Action>, symbolField},
    };
    return kCommands;
}

bool cFilterEditor::MenuAction(std::string_view item, int32_t index) {
    // The focused control comes first because a plain field is never FocusField, and the window's
    // own commands would refuse it. EditCopy in ef_Notes is thus answered by the field, and the
    // table is not consulted.
    return FocusedControlAction(item) || MenuCommands::Run(CommandTable(), *this, item, index);
}

void cFilterEditor::MenuEnable() {
    // The document menubar enables none of these by itself; the Edit-only one enables them all.
    if (cMenuBar* bar = cMenuBar::ShownBy(this))
        bar->ApplyRules(CommandTable(), *this);
}

void cFilterEditor::RevealAndFocus(const char* name) {
    QWidget* control = WindowExt::FindControl(this, name);
    if (!control)
        return;
    // A control on a hidden page cannot take the focus: its page comes to the front first.
    for (QWidget* inner = control; inner && inner != this; inner = inner->parentWidget()) {
        // QTabWidget keeps its pages in an inner QStackedWidget. For ef_Name the walk reaches the
        // Info page, whose parent is that stack and whose grandparent is the tab widget; switching
        // through the tab widget keeps its tab bar in step. The walk goes on up to the window, so
        // nested stacks are switched as well.
        auto* stack = qobject_cast<QStackedWidget*>(inner->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(inner);
        else
            stack->setCurrentWidget(inner);
    }
    control->setFocus(Qt::OtherFocusReason);
}
