// The document window's view settings: the two splitter positions, the display font and soft
// wrapping. They live in the controls; the window keeps no copies. "Remember Editor" stores them,
// with the window's bounds, as the look every new document window opens with.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/PreferencesExt.h"
#include "app/values/cFontStyle.h"
#include "ui/dialogs/cTextDisplay.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/cTextFileEditorSnapshot.h"

#include <QSplitter>

namespace {

int32_t firstPane(const QSplitter& splitter) {
    return splitter.sizes().value(0);
}

// The first pane takes the position; the splitter keeps both panes within their minimum sizes.
void setFirstPane(QSplitter& splitter, int32_t position) {
    const QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitter.setSizes({position, std::max(0, total - position)});
}

} // namespace

void cTextFileEditor::UserEditDisplayFont() {
    const std::shared_ptr<cFontStyle> copy = GetFontStyle();
    cTextDisplay dialog(this);
    if (dialog.ShowModal(*copy))
        SetFontStyle(copy);
}

int32_t cTextFileEditor::GetSliderRightVPosition() const {
    return firstPane(*RightSplitter);
}

int32_t cTextFileEditor::GetSliderRightHPosition() const {
    return firstPane(*RightColumnSplitter);
}

void cTextFileEditor::SetSliderRightVPosition(int32_t position) {
    setFirstPane(*RightSplitter, position);
}

void cTextFileEditor::SetSliderRightHPosition(int32_t position) {
    setFirstPane(*RightColumnSplitter, position);
}

std::shared_ptr<cFontStyle> cTextFileEditor::GetFontStyle() const {
    const std::shared_ptr<cFontStyle> style = TextEditorControl->GetFontStyle();
    return style ? style->Clone() : std::make_shared<cFontStyle>();
}

void cTextFileEditor::SetFontStyle(std::shared_ptr<cFontStyle> style) {
    TextEditorControl->SetFontStyle(std::move(style));
}

bool cTextFileEditor::GetWrapText() const {
    return TextEditorControl->GetWrapText();
}

void cTextFileEditor::SetWrapText(bool wrap) {
    TextEditorControl->SetWrapText(wrap);
}

void cTextFileEditor::RememberEditor() {
    auto snapshot = std::make_shared<cTextFileEditorSnapshot>();
    snapshot->Capture(*this);
    PreferencesExt::SetPreference(cTextFileEditorSnapshot::kPreference, snapshot, true);
}
