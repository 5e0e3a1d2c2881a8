/*
 * Brings one pop-up item to the screen in two ways. Setup sends its state to the current platform
 * as a series of calls and has HCMenu build its submenu, handing the advanced id counter and the
 * built menus back to the caller; DrawInto paints the item with a QPainter instead. Both take the
 * style bits from StyleSet and read the public fields afresh on each call.
 */
#include "ui/popup/ConItem.h"

#include "common/CaseFold.h"
#include "common/QtText.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/popup/HCMenu.h"
#include "ui/popup/PopupIcons.h"
#include "ui/popup/iPopupMenuPlatform.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Looked up in the folded style text, so they have to be lower case.
constexpr std::array<std::pair<const char*, int32_t>, 5> kStyleWords{
    {{"bold", PopupStyle::kBold},
     {"italic", PopupStyle::kItalic},
     {"underline", PopupStyle::kUnderline},
     {"outline", PopupStyle::kOutline},
     {"shadow", PopupStyle::kShadow}}};
// A disabled item is drawn this much lighter in each colour channel.
constexpr int kDisabledLift = 120;
constexpr int32_t kMarkGap = 5;
constexpr int32_t kIconGap = 5;
// Places the baseline within the row: a height of 40 gives int(40 / 1.4) = 28.
constexpr double kBaselineRatio = 1.4;

QColor disabledColour(const QColor& colour) {
    // The cap keeps channels in range: 200 becomes 255 rather than 320, while 10 becomes 130.
    const auto lift = [](int channel) { return std::min(channel + kDisabledLift, 255); };
    return QColor(lift(colour.red()), lift(colour.green()), lift(colour.blue()));
}

} // namespace

ConItem::ConItem(const std::string& text, const QVariant& userData)
    : Text(text), Mark("\u2713"), FontColor(QGuiApplication::palette().color(QPalette::Text)),
      UserData(userData) {}

int32_t ConItem::StyleSet() const {
    const std::string words = CaseFold::Fold(Style);
    int32_t set = 0;
    // A plain substring search: "boldface" counts as bold, and unknown words add no bit.
    for (const auto& [word, bit] : kStyleWords)
        if (words.find(word) != std::string::npos)
            set |= bit;
    return set;
}

void ConItem::Setup(intptr_t menuRef, int32_t item, int32_t& lastMenuID,
                    std::vector<HCMenu*>& menus) {
    // The counter reaches the caller only when the whole set-up succeeded.
    int32_t counter = lastMenuID;
    // A hidden item makes no platform call and keeps InhibitNewItem for a later Setup.
    if (!Visible)
        return;
    iPopupMenuPlatform& platform = PopupMenuPlatform::Current();
    const std::string shown = Text.empty() ? " " : Text;
    if (InhibitNewItem) {
        InhibitNewItem = false;
        platform.SetItemText(menuRef, item, shown);
    } else {
        platform.AppendItem(menuRef, shown);
    }
    if (Checked)
        platform.CheckItem(menuRef, item);
    const bool hasIcon = IconID != 0;
    if (hasIcon && IconType == 0)
        platform.SetItemIcon(menuRef, item, IconID - PopupIcons::kResourceBase);
    if (const int32_t style = StyleSet())
        platform.SetItemStyle(menuRef, item, style);
    if (!Enabled)
        platform.DisableItem(menuRef, item);
    // An item without an icon is reported as enabled whatever IconEnabled says.
    platform.SetItemIconEnabled(menuRef, item, IconEnabled || !hasIcon);
    if (!Font.empty() && !CaseFold::Equal(Font, "system"))
        platform.SetItemFont(menuRef, item, Font);
    if (Hierarchical && HierMenu) {
        // Building fills HArray with the submenu and those below it and moves counter past their
        // ids. The pointers then move to the caller's list, and LastMenu names the platform menu
        // to attach to this item.
        HierMenu->BuildHierOrder(counter);
        menus.insert(menus.end(), HierMenu->HArray.begin(), HierMenu->HArray.end());
        HierMenu->HArray.clear();
        platform.SetItemSubmenu(menuRef, item, HierMenu->LastMenu);
    }
    lastMenuID = counter;
}

void ConItem::DrawInto(QPainter& g, int32_t left, int32_t top, int32_t textSize, bool spaceForMark,
                       bool enabled) const {
    const int32_t rowHeight = g.device()->height();
    QFont font = g.font();
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setPointSize(textSize);
    g.setFont(font);
    g.setPen(QGuiApplication::palette().color(QPalette::Text));
    // Measured before the item's own font is applied, so the column does not vary with Font or
    // Style.
    const int32_t markWidth =
        int32_t(QFontMetricsF(font).horizontalAdvance(QtText::fromUtf8(Mark))) + kMarkGap;
    const QColor textColour = enabled ? FontColor : disabledColour(FontColor);
    const int32_t baseline = top + int32_t(rowHeight / kBaselineRatio);

    int32_t x = left;
    if (spaceForMark) {
        if (Checked)
            g.drawText(QPoint(left, baseline), QtText::fromUtf8(Mark));
        x += markWidth;
    }
    if (IconID > PopupIcons::kResourceBase) {
        const std::shared_ptr<Picture> icon = PopupIcons::ColourIcon(IconID);
        if (!icon)
            throw RuntimeException(0, "The menu item's icon " + std::to_string(IconID) +
                                          " is not in the image library.");
        // Centres the icon: in a row of 40, an icon 8 high starts 16 below top.
        g.drawPixmap(x, top + int32_t(rowHeight / 2.0 - icon->Height() / 2.0), icon->ToPixmap());
        x += icon->Width() + kIconGap;
    }
    // The item's own look; outline and shadow have no drawing here.
    const int32_t style = StyleSet();
    if (!Font.empty())
        font.setFamily(QtText::fromUtf8(Font));
    font.setBold(style & PopupStyle::kBold);
    font.setItalic(style & PopupStyle::kItalic);
    font.setUnderline(style & PopupStyle::kUnderline);
    g.setFont(font);
    g.setPen(textColour);
    g.drawText(QPoint(x, baseline), QtText::fromUtf8(Text));
}

void ConItem::SetEnabled(bool value) {
    // Set before the check below, so it sticks even when the exception is raised.
    Enabled = value;
    if (!Hierarchical)
        return;
    if (!HierMenu)
        throw RuntimeException(0, "The menu item opens a submenu but has none.");
    HierMenu->SetAllEnabled(value);
}
