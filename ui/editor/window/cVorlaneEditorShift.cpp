// The line-shift commands of the editor windows: a copy of the shift template, set to the shift
// character, handed to the window's own filter application.
#include "ui/editor/window/cVorlaneEditor.h"

#include "app/application/PreferencesExt.h"
#include "common/CommonDialogs.h"
#include "filters/model/cQNFilter.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/editor/window/TemplateFilters.h"

namespace {

constexpr const char* kNotFound =
    "The operation could not be completed because the template filter could not be found.";
constexpr const char* kModified =
    "The operation could not be completed because a template filter has been modified.";

// The user's shift character; empty when none is stored.
std::string storedShiftText() {
    const Variant value = PreferencesExt::GetPreference("ShiftText");
    return value.IsString() ? value.StringBytes() : std::string();
}

// The configured copy of the template, or none (said to the user) when it is missing or changed.
std::shared_ptr<cQNFilter> shiftTemplate(const char* name, const char* step, const std::string& c,
                                         bool inReplaceString) {
    TemplateFilters::Template found;
    switch (TemplateFilters::Fetch(name, step, found)) {
    case TemplateFilters::Problem::Missing:
        CommonDialogs::MsgDialog(kNotFound);
        return nullptr;
    case TemplateFilters::Problem::Modified:
        CommonDialogs::MsgDialog(kModified);
        return nullptr;
    case TemplateFilters::Problem::None:
        break;
    }
    // The character is taken literally, so a "*" or "\" shifts as itself.
    std::string marked(1, '\0');
    marked += TemplateFilters::Literal(TemplateFilters::FirstCharacter(c));
    if (inReplaceString)
        found.Step->SetReplaceString(marked);
    else
        found.Step->SetFindString(marked);
    return found.Copy;
}

} // namespace

bool cVorlaneEditor::_mShiftLeft_Action() {
    const std::string c = storedShiftText();
    return !c.empty() && ShiftLeftChar(c);
}

bool cVorlaneEditor::_mShiftRight_Action() {
    const std::string c = storedShiftText();
    return !c.empty() && ShiftRightChar(c);
}

bool cVorlaneEditor::ShiftLeftChar(const std::string& c) {
    if (c.empty())
        return false;
    auto copy = shiftTemplate("Shift Line Left", "Delete Marked Char", c, false);
    if (!copy)
        return false;
    FilterApply({Variant(std::move(copy))}, false);
    return true;
}

bool cVorlaneEditor::ShiftRightChar(const std::string& c) {
    if (c.empty())
        return false;
    auto copy = shiftTemplate("Shift Line Right", "NUL To Char", c, true);
    if (!copy)
        return false;
    FilterApply({Variant(std::move(copy))}, false);
    return true;
}
