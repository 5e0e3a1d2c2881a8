/*
 * Shows pop-up menus with QMenu. Each handle from NewMenu leads to an entry in menus_ with the
 * menu's id, its QMenu, the icons set on its actions and whether marks are wanted. Methods that
 * change an item find its QAction through action and do nothing when there is none. The two select
 * methods run the menu until the user is done, and choiceOf turns the action Qt returns back into
 * a menu id and item number.
 */
#include "ui/popup/QtPopupMenuPlatform.h"

#include "common/QtText.h"
#include "ui/menus/cMenuBar.h"
#include "ui/popup/PopupIcons.h"

#include <QAction>
#include <QMenu>

QtPopupMenuPlatform::QtPopupMenuPlatform() = default;
QtPopupMenuPlatform::~QtPopupMenuPlatform() = default;

QtPopupMenuPlatform::Built* QtPopupMenuPlatform::built(intptr_t menu) {
    const auto found = menus_.find(menu);
    return found == menus_.end() ? nullptr : &found->second;
}

// Item 1 is action 0, and the numbers follow the order of the AppendItem calls.
QAction* QtPopupMenuPlatform::action(intptr_t menu, int32_t item) {
    Built* shown = built(menu);
    if (!shown || item < 1 || item > shown->Menu->actions().size())
        return nullptr;
    return shown->Menu->actions().at(item - 1);
}

intptr_t QtPopupMenuPlatform::NewMenu(int32_t id) {
    const intptr_t handle = nextHandle_++;
    Built& made = menus_[handle];
    made.Id = id;
    made.Menu = std::make_unique<QMenu>(QStringLiteral("M"));
    return handle;
}

// Takes effect in CheckItem, so it has to come before the items are checked.
void QtPopupMenuPlatform::ExcludeMarkColumn(intptr_t menu) {
    if (Built* shown = built(menu))
        shown->Marks = false;
}

void QtPopupMenuPlatform::SetMenuFontSize(intptr_t menu, int32_t size) {
    Built* shown = built(menu);
    // Size 0 keeps the menu's own font; setPointSize takes only sizes above 0.
    if (!shown || size <= 0)
        return;
    QFont font = shown->Menu->font();
    font.setPointSize(size);
    shown->Menu->setFont(font);
}

QSize QtPopupMenuPlatform::MenuSize(intptr_t menu) {
    Built* shown = built(menu);
    return shown ? shown->Menu->sizeHint() : QSize();
}

void QtPopupMenuPlatform::DisposeMenu(intptr_t menu) {
    menus_.erase(menu);
}

void QtPopupMenuPlatform::AppendItem(intptr_t menu, const std::string& text) {
    if (Built* shown = built(menu))
        shown->Menu->addAction(cMenuBar::DataCaption(text));
}

void QtPopupMenuPlatform::SetItemText(intptr_t menu, int32_t item, const std::string& text) {
    if (QAction* entry = action(menu, item))
        entry->setText(cMenuBar::DataCaption(text));
}

void QtPopupMenuPlatform::CheckItem(intptr_t menu, int32_t item) {
    QAction* entry = action(menu, item);
    if (!entry || !built(menu)->Marks)
        return;
    entry->setCheckable(true);
    entry->setChecked(true);
}

void QtPopupMenuPlatform::SetItemIcon(intptr_t menu, int32_t item, int32_t iconNumber) {
    QAction* entry = action(menu, item);
    if (!entry)
        return;
    // Icon number 0 is no icon.
    QIcon icon;
    if (iconNumber != 0)
        if (const auto picture = PopupIcons::ColourIcon(iconNumber + PopupIcons::kResourceBase))
            icon = QIcon(picture->ToPixmap());
    // Kept apart from the action's icon, so that SetItemIconEnabled can bring it back after a
    // greyed one was set.
    built(menu)->Icons[entry] = icon;
    entry->setIcon(icon);
}

void QtPopupMenuPlatform::SetItemIconEnabled(intptr_t menu, int32_t item, bool enabled) {
    QAction* entry = action(menu, item);
    if (!entry)
        return;
    const QIcon own = built(menu)->Icons[entry];
    if (enabled || own.isNull()) {
        entry->setIcon(own);
        return;
    }
    // The greyed picture becomes the new icon's normal one, so it shows grey even on an enabled
    // item.
    const QList<QSize> sizes = own.availableSizes();
    entry->setIcon(
        QIcon(own.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.first(), QIcon::Disabled)));
}

void QtPopupMenuPlatform::SetItemStyle(intptr_t menu, int32_t item, int32_t style) {
    QAction* entry = action(menu, item);
    if (!entry)
        return;
    QFont font = entry->font();
    // Each of the three is set or cleared, so a style of 0 removes them all.
    font.setBold(style & PopupStyle::kBold);
    font.setItalic(style & PopupStyle::kItalic);
    font.setUnderline(style & PopupStyle::kUnderline);
    entry->setFont(font);
}

void QtPopupMenuPlatform::DisableItem(intptr_t menu, int32_t item) {
    if (QAction* entry = action(menu, item))
        entry->setEnabled(false);
}

void QtPopupMenuPlatform::SetItemFont(intptr_t menu, int32_t item, const std::string& family) {
    QAction* entry = action(menu, item);
    if (!entry)
        return;
    // Starting from the item's own font keeps a style set earlier.
    QFont font = entry->font();
    font.setFamily(QtText::fromUtf8(family));
    entry->setFont(font);
}

void QtPopupMenuPlatform::SetItemSubmenu(intptr_t menu, int32_t item, int32_t submenuID) {
    QAction* entry = action(menu, item);
    if (!entry)
        return;
    // The newest menu of that id: a tree numbers its menus uniquely.
    for (auto made = menus_.rbegin(); made != menus_.rend(); ++made) {
        if (made->second.Id == submenuID) {
            // setMenu does not take ownership: the submenu lives in menus_ until it is disposed
            // of.
            entry->setMenu(made->second.Menu.get());
            return;
        }
    }
}

// All menus are searched because the chosen action may sit in a submenu. Index 0 becomes item 1,
// and no action becomes the empty choice.
PopupChoice QtPopupMenuPlatform::choiceOf(const QAction* chosen) const {
    if (chosen)
        for (const auto& [handle, made] : menus_)
            if (const qsizetype index = made.Menu->actions().indexOf(chosen); index >= 0)
                return {PopupChoice::kItem, made.Id, int32_t(index) + 1};
    return {};
}

PopupChoice QtPopupMenuPlatform::PopUpMenuSelect(intptr_t menu, QPoint at, int32_t item) {
    Built* shown = built(menu);
    if (!shown)
        return {};
    // Qt places the given action under the point; for a number out of range it gets nullptr and
    // puts the menu's corner there.
    return choiceOf(shown->Menu->exec(at, action(menu, item)));
}

PopupChoice QtPopupMenuPlatform::ContextualMenuSelect(intptr_t menu, QPoint at,
                                                      const std::string& helpText) {
    Built* shown = built(menu);
    if (!shown)
        return {};
    // The help item and its separator belong to this run only: deleting them removes them.
    QMenu& root = *shown->Menu;
    // Both go after the menu's own items, whose numbers therefore stay as they are.
    const std::unique_ptr<QAction> separator(root.addSeparator());
    const std::unique_ptr<QAction> help(root.addAction(cMenuBar::DataCaption(helpText)));
    const QAction* chosen = root.exec(at);
    // Tested before choiceOf, which would find the help item in the root: after four items and the
    // separator it would come out as item 6.
    if (chosen == help.get())
        return {PopupChoice::kHelp, 0, 0};
    return choiceOf(chosen);
}
