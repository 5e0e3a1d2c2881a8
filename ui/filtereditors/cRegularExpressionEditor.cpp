/*
 * Edits a find pattern, a replace pattern and the simple-replace choice of a regular expression
 * filter. MapToEditor and MapToFilter carry the three values between the filter and the controls.
 * Before a save, VerifySave adds a trial compile of the find pattern to the checks of the base
 * class and reports a failure with its offset. The help page is filled when the window opens, and
 * the editor works without it.
 */
#include "ui/filtereditors/cRegularExpressionEditor.h"

#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "filters/composite/regex/cQNFRegularExpression.h"
#include "filters/composite/regex/pcreTools.h"
#include "ui/base/PlaceControl.h"
#include "ui/controls/cSymbolEditField.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QTextBrowser>
#include <QUrl>

#include <exception>
#include <filesystem>

void cRegularExpressionEditor::Layout() {
    BuildFrame(tr("Regular Expression Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    QWidget* page = Page(QStringLiteral("Filter"));
    ef_Find = AddSymbolField(page, "st_Find", tr("Find Pattern"), OnPage(32, 60, 500, 20),
                             "ef_Find", OnPage(32, 86, 500, 100), true);
    ef_Replace = AddSymbolField(page, "st_Replace", tr("Replace Pattern"), OnPage(32, 200, 500, 20),
                                "ef_Replace", OnPage(32, 224, 500, 100), true);
    cb_SimpleReplace = PlaceControl(new QCheckBox(tr("Simple replace?"), page), "cb_SimpleReplace",
                                    OnPage(32, 336, 500, 20));
    // Stays empty until Opened calls LoadHelp.
    htm_HelpViewer = PlaceControl(new QTextBrowser(Page(QStringLiteral("Help"))), "htm_HelpViewer",
                                  OnPage(33, 67, 498, 293));
}

void cRegularExpressionEditor::Opened() {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Where the platform names no fixed font, the font matching still picks a fixed-pitch one.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSize(kPatternPoints);
    ef_Find->setFont(fixed);
    ef_Replace->setFont(fixed);
    LoadHelp();
}

void cRegularExpressionEditor::LoadHelp() {
    // The window works without its help: a missing folder or page, or a folder in the page's
    // place, leaves the page empty, and nothing is said or created.
    try {
        const auto folder = App().LocateHelpFolder();
        if (!folder)
            return;
        const std::filesystem::path page = *folder / kHelpPage;
        // With an error code, a page that is missing or cannot be examined gives false instead of
        // an exception; the catch below takes any other std::exception raised in this block.
        std::error_code error;
        if (std::filesystem::is_regular_file(page, error))
            htm_HelpViewer->setSource(QUrl::fromLocalFile(QtText::fromUtf8(page.string())));
    } catch (const std::exception&) {
    }
}

// The cast to a reference throws std::bad_cast for a filter of another type.
cQNFRegularExpression& cRegularExpressionEditor::EditedFilter() const {
    return dynamic_cast<cQNFRegularExpression&>(*Filter);
}

void cRegularExpressionEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFRegularExpression& filter = EditedFilter();
    ef_Find->SetText(QtText::fromUtf8(filter.GetFindString()));
    ef_Replace->SetText(QtText::fromUtf8(filter.GetReplaceString()));
    cb_SimpleReplace->setChecked(filter.GetSimpleReplace());
}

void cRegularExpressionEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFRegularExpression& filter = EditedFilter();
    filter.SetFindString(QtText::toUtf8(ef_Find->GetText()));
    filter.SetReplaceString(QtText::toUtf8(ef_Replace->GetText()));
    filter.SetSimpleReplace(cb_SimpleReplace->isChecked());
}

bool cRegularExpressionEditor::VerifySave() {
    // The base checks come first, and the pattern is not compiled when they refuse, so its message
    // does not follow theirs.
    return cFilterEditor::VerifySave() && VerifyPattern();
}

bool cRegularExpressionEditor::VerifyPattern() {
    // The text the filter itself compiles on Save, so that a pattern passing here is kept.
    const std::string pattern =
        cQNFRegularExpression::PrepareFindString(QtText::toUtf8(ef_Find->GetText()));
    // The compiled pattern is needed only as a place for the result and is released on return; the
    // answer is whether compiling succeeded.
    std::shared_ptr<const pcreTools::CompiledPattern> compiled;
    int32_t code = 0;
    int32_t offset = 0;
    std::string message;
    if (pcreTools::pcreCompilePattern(pattern, true, compiled, code, message, offset))
        return true;
    // The order of the values matters: the offset comes first, then the compiler's message. The
    // offset counts within the prepared pattern, which is the text that was compiled.
    CommonDialogs::MsgDialog(
        StringExt::MergeData(kPatternMessage, {std::to_string(offset), message}));
    // Makes VerifySave fail; the field keeps its text and the filter is not touched here.
    return false;
}
