/*
 * Keeps the place and look of a text editor window so that a later window can open the same way.
 * Capture copies the values out of a window, Restore puts them into another, and the XML methods
 * store and read them through one shared table of fields. Restore sets the geometry, font,
 * wrapping and filter category at once but leaves the splitters to a timer. The base class handles
 * the part common to all windows, and its methods run before the additions made here.
 */
#include "ui/editor/document/cTextFileEditorSnapshot.h"

#include "app/application/PreferencesExt.h"
#include "app/values/cFontStyle.h"
#include "common/CaseFold.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr int32_t kAnyScreen = -1;

// The result can be null, so both callers test it before use.
std::shared_ptr<cTextFileEditorSnapshot> remembered() {
    return PreferencesExt::GetPreference(cTextFileEditorSnapshot::kPreference)
        .ObjectAs<cTextFileEditorSnapshot>();
}

// The splitters are set once the window has its size, from whatever is remembered by then; a
// window closed meanwhile is left alone.
void restoreSlidersLater(cTextFileEditor& window) {
    const QPointer<cTextFileEditor> editor(&window);
    // Giving the window as the context ties the call to its lifetime: Qt drops the call if the
    // window is destroyed first.
    QTimer::singleShot(cTextFileEditorSnapshot::kSliderRestoreMilliseconds, &window, [editor] {
        const auto snapshot = remembered();
        if (!editor || !editor->isVisible() || !snapshot)
            return;
        // A negative position means that none was captured, and the splitter then stays where it
        // is.
        if (snapshot->SliderRightV >= 0)
            editor->SetSliderRightVPosition(snapshot->SliderRightV);
        if (snapshot->SliderRightH >= 0)
            editor->SetSliderRightHPosition(snapshot->SliderRightH);
    });
}

// The front editor window other than this one.
QWidget* frontOther(const QWidget& window) {
    // The list also holds editors that are not text editors, so the new window may cascade from
    // one of those.
    for (cVorlaneEditor* editor : Globals::GetAllEditors())
        if (editor != &window)
            return editor;
    return nullptr;
}

} // namespace

void cTextFileEditorSnapshot::Capture(const QWidget& window) {
    cWindowSnapshot::Capture(window);
    if (const auto* editor = dynamic_cast<const cTextFileEditor*>(&window)) {
        SliderRightH = editor->GetSliderRightHPosition();
        SliderRightV = editor->GetSliderRightVPosition();
        FontStyle = editor->GetFontStyle();
        WrapText = editor->GetWrapText();
        FilterCategory = editor->GetFilterCategory();
        return;
    }
    // The window is no text editor, so values from an earlier capture are cleared. A null style
    // and positions of -1 make a restore leave those settings of the window alone.
    FontStyle = nullptr;
    SliderRightH = -1;
    SliderRightV = -1;
    FilterCategory.clear();
}

void cTextFileEditorSnapshot::Restore(QWidget& window) const {
    int32_t left = Left;
    int32_t top = Top;
    if (const QWidget* front = frontOther(window)) {
        left = front->geometry().left() + kCascadeX;
        top = front->geometry().top() + kCascadeY;
    }
    // If the remembered or cascaded place is off the screen, only the size is used and the window
    // keeps its present position.
    if (UniversalsDesk::IsOnscreen(left, top, Width, Height, kAnyScreen))
        window.setGeometry(left, top, Width, Height);
    else
        window.resize(Width, Height);
    // A window of another kind gets only its geometry.
    auto* editor = dynamic_cast<cTextFileEditor*>(&window);
    if (!editor)
        return;
    restoreSlidersLater(*editor);
    // Each window gets a style of its own, so a change in one never reaches another.
    if (FontStyle)
        editor->SetFontStyle(FontStyle->Clone());
    editor->SetWrapText(WrapText);
    editor->SetFilterCategory(FilterCategory);
}

void cTextFileEditorSnapshot::RestoreRemembered(cTextFileEditor& window) {
    if (const auto snapshot = remembered())
        snapshot->Restore(window);
}

// The type name is compared without regard to case. Nil tells the caller that the name belongs to
// another type.
Variant cTextFileEditorSnapshot::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cTextFileEditorSnapshot>();
    return Nil{};
}

// The return type is deduced, so this definition must stay above the two XML methods that call it.
auto cTextFileEditorSnapshot::storedFields() {
    using StoredFields::Field;
    // Writing and reading both go through this table, so a field added here is handled in both
    // directions. The strings are the stored names; values saved under an old name are not found
    // after a change.
    return StoredFields::Table{
        Field{"sliderrighth", &cTextFileEditorSnapshot::SliderRightH},
        Field{"sliderrightv", &cTextFileEditorSnapshot::SliderRightV},
        Field{"fontstyle", &cTextFileEditorSnapshot::FontStyle, StoredFields::kReadByFactory},
        Field{"wraptext", &cTextFileEditorSnapshot::WrapText},
        Field{"filtercategory", &cTextFileEditorSnapshot::FilterCategory},
    };
}

void cTextFileEditorSnapshot::ToXmlStream(XmlStreamer& streamer, XmlNode parent,
                                          const std::string& name, XmlNode& node) {
    // The base call goes first because it takes node by reference, and the fields are then written
    // into that same node.
    cWindowSnapshot::ToXmlStream(streamer, parent, name, node);
    storedFields().Write(streamer, node, *this);
}

void cTextFileEditorSnapshot::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    cWindowSnapshot::FromXmlStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}
