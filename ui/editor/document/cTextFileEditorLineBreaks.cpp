// The line-break button's menu: the three line breaks, the document's own marked with a bullet.
// Choosing one makes it the document's line break and, on the user's word, converts every line
// break of the text to it through the shipped filter, as one step of the history.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/controls/cIconButton.h"
#include "ui/desktop/UniversalsDesk.h"

#include <QMenu>

#include <algorithm>
#include <array>

namespace {

struct LineBreakEntry {
    const char* caption;
    const char* lineBreak;
};

constexpr std::array<LineBreakEntry, 3> kLineBreaks{{
    {"Mac OS Linebreaks (CR)", "\r"},
    {"Unix Linebreaks (LF)", "\n"},
    {"Windows Linebreaks (CRLF)", "\r\n"},
}};
constexpr const char* kBullet = "\u2022 ";
constexpr const char* kConvertQuestion =
    "Do you wish to convert all existing line breaks in this document to the chosen line break?";
constexpr const char* kConvertFilter = "Force Preferred Line Breaks";

} // namespace

bool cTextFileEditor::ib_Linebreaks_MouseDown(int x, int y) {
    if (!LinebreaksButton->isEnabled())
        return false;
    try {
        QMenu menu;
        const std::string current = GetTextLineBreak();
        for (const LineBreakEntry& entry : kLineBreaks) {
            const QString mark = entry.lineBreak == current ? kBullet : "";
            menu.addAction(mark + entry.caption)->setData(QString(entry.lineBreak));
        }
        if (const QAction* chosen = UniversalsDesk::PopUpFromLocal(&menu, LinebreaksButton, x, y))
            ChooseLineBreak(QtText::toUtf8(chosen->data().toString()));
    } catch (const RuntimeException& error) {
        CommonDialogs::MsgDialog(error.Message());
    }
    return true;
}

void cTextFileEditor::ChooseLineBreak(const std::string& lineBreak) {
    const bool known =
        std::any_of(kLineBreaks.begin(), kLineBreaks.end(),
                    [&](const LineBreakEntry& e) { return lineBreak == e.lineBreak; });
    if (!known)
        return;
    SetTextLineBreak(lineBreak);
    if (CommonDialogs::YNDialog("", kConvertQuestion, "", CommonDialogs::kIconNote) == 1)
        FilterApply({Variant(kConvertFilter)}, true);
}
