#include "ui/statusbar/cGlobalMenu.h"

#include "common/QtText.h"
#include "ui/statusbar/iStatusItemBackend.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// Text from data is shown as written: "&" would otherwise mark a mnemonic and a tab would start
// a shortcut column.
QString captionOf(const std::string& title) {
    QString caption = QtText::fromUtf8(title);
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return caption;
}

} // namespace

cGlobalMenu::cGlobalMenu(std::unique_ptr<iStatusItemBackend> backend)
    : backend_(std::move(backend)) {}

cGlobalMenu::~cGlobalMenu() {
    macClose();
}

bool cGlobalMenu::Open() {
    IsOpen = macOpen();
    return IsOpen;
}

void cGlobalMenu::Close() {
    macClose();
    IsOpen = false;
}

void cGlobalMenu::Reset() {
    if (!root_)
        return;
    if (showing_) {
        rebuildPending_ = true;
        return;
    }
    if (!backend_->Available()) {
        macClose();
        return;
    }
    // The status item stays in the tray, its window the same; only its entries are made anew.
    clearEntries();
    BuildMenu();
}

void cGlobalMenu::clearEntries() {
    // The entries go with the root menu's actions, each submenu with everything inside it.
    root_->clear();
    for (QMenu* menu : menus_)
        if (menu->parent() == root_.get())
            delete menu;
    macGlobalItems.assign(1, root_.get());
    menus_.assign(1, root_.get());
}

bool cGlobalMenu::macOpen() {
    if (!backend_->Available())
        return false;
    root_ = std::make_unique<QMenu>();
    macGlobalItems.push_back(root_.get());
    menus_.push_back(root_.get());
    if (Title.empty())
        Title = " ";
    root_->setTitle(QtText::fromUtf8(Title));
    QIcon icon = QApplication::windowIcon();
    if (macIcon) {
        Picture shown(macIcon->Image);
        if (macMask && macMask->Image.size() == macIcon->Image.size())
            shown.Mask(true)->Image = macMask->Image;
        icon = QIcon(shown.ToPixmap());
    }
    // A tray item without a picture is not shown at all.
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    QObject::connect(root_.get(), &QMenu::aboutToShow, &life_, [this] {
        showing_ = true;
        MenuAboutToShow();
    });
    QObject::connect(root_.get(), &QMenu::aboutToHide, &life_, [this] {
        showing_ = false;
        if (rebuildPending_)
            rebuildWhenClosed();
    });
    backend_->Create(root_.get(), icon, QtText::fromUtf8(Title));
    BuildMenu();
    return true;
}

void cGlobalMenu::macClose() {
    backend_->Close();
    macGlobalItems.clear();
    menus_.clear();
    showing_ = false;
    rebuildPending_ = false;
    // Choices and rebuilds reach this class from the event loop, never from within the menu's
    // own signals, so the menu can go at once.
    root_.reset();
}

void cGlobalMenu::rebuildWhenClosed() {
    // After the chosen entry has been delivered, which Qt does once the menu has hidden.
    QTimer::singleShot(0, &life_, [this] {
        if (!rebuildPending_ || showing_)
            return;
        rebuildPending_ = false;
        Reset();
    });
}

QMenu* cGlobalMenu::macCoerceMenu(QMenu* handle) {
    QMenu* menu = root_.get();
    if (handle)
        menu = std::find(menus_.begin(), menus_.end(), handle) != menus_.end() ? handle : nullptr;
    if (menu && menu == root_.get())
        ++TopItemCount;
    return menu;
}

void cGlobalMenu::AddItem(const std::string& title, const std::string& id, QMenu* parent,
                          bool checked, bool enabled, GlobalEntryKind kind) {
    QMenu* menu = macCoerceMenu(parent);
    if (!menu)
        return;
    auto* item = new cGlobalItem(*this, captionOf(title), id, kind, menu);
    macGlobalItems.push_back(item);
    item->setData(macGetNextTag());
    item->setEnabled(enabled);
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    menu->addAction(item);
}

QMenu* cGlobalMenu::AddSubmenu(const std::string& title, const std::string& id, QMenu* parent) {
    QMenu* menu = macCoerceMenu(parent);
    if (!menu)
        return nullptr;
    auto* item = new cGlobalItem(*this, captionOf(title), id, GlobalEntryKind::Command, menu);
    macGlobalItems.push_back(item);
    item->setData(macGetNextTag());
    auto* submenu = new QMenu(captionOf(title), menu);
    macGlobalItems.push_back(submenu);
    menus_.push_back(submenu);
    item->setMenu(submenu);
    menu->addAction(item);
    return submenu;
}

void cGlobalMenu::AddSeparator(QMenu* parent) {
    QMenu* menu = macCoerceMenu(parent);
    if (!menu)
        return;
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    macGlobalItems.push_back(separator);
    menu->addAction(separator);
}

void cGlobalMenu::EnableGlobalMenu(bool enable) {
    if (!root_)
        return;
    for (QAction* entry : root_->actions())
        entry->setEnabled(enable);
}

void cGlobalMenu::HandleMenuSelect(const std::string&, GlobalEntryKind) {}

void cGlobalMenu::ItemChosen(const std::string& id, GlobalEntryKind kind) {
    // From the event loop: the handler may close or rebuild the menu that holds the entry.
    QTimer::singleShot(0, &life_, [this, id, kind] { HandleMenuSelect(id, kind); });
}
