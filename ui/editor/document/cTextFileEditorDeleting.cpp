// The document window's commands that change text through a filter it sets up from what the user
// typed: Delete Characters, the delete and extract template commands and the line shifts. The
// typed text is taken literally, and the commands that mark with NUL refuse a range that holds
// one, so no NUL of the user's is lost.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cSymbolMask.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/dialogs/cInputSearch.h"
#include "ui/dialogs/cStringCodeEditor.h"
#include "ui/editor/document/BusyCommand.h"
#include "ui/editor/window/TemplateFilters.h"

#include <cstring>

namespace {

constexpr const char* kTemplateProblem =
    "This command cannot be completed because a template filter could not be found or was "
    "modified.";

} // namespace

bool cTextFileEditor::refuseNulRange() {
    const auto text = GetTextBlock(false);
    if (!text || text->GetSize() == 0)
        return false;
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    if (start == finish) {
        start = 0;
        finish = text->GetSize();
    }
    BlockReadLock lock(*text);
    if (!std::memchr(lock.text().data() + start, '\0', size_t(finish - start)))
        return false;
    CommonDialogs::MsgDialog("This command cannot be used on text that contains a NUL character.");
    return true;
}

bool cTextFileEditor::caretOnEmptyLine() {
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    return start == finish;
}

bool cTextFileEditor::ShiftLeftChar(const std::string& c) {
    if (GetIsBusy())
        return true;
    UserSelectParagraph(false);
    // An empty line has no character to remove; the other lines are not the command's.
    if (caretOnEmptyLine())
        return !c.empty();
    return !refuseNulRange() && cVorlaneEditor::ShiftLeftChar(c);
}

bool cTextFileEditor::ShiftRightChar(const std::string& c) {
    if (GetIsBusy())
        return true;
    UserSelectParagraph(false);
    if (caretOnEmptyLine()) {
        if (c.empty())
            return false;
        // The template would take the empty range for the whole text: the line alone gains the
        // character.
        int32_t caret = 0;
        int32_t end = 0;
        GetTextSelection(caret, end);
        InsertTextTask(std::string(TemplateFilters::FirstCharacter(c)), "Shift Line Right", caret,
                       caret, false);
        return true;
    }
    return !refuseNulRange() && cVorlaneEditor::ShiftRightChar(c);
}

void cTextFileEditor::UserDeleteCharacters() {
    BusyCommand::Run(*this, [this]() -> CommandTask {
        QString typed;
        cStringCodeEditor editor(this);
        editor.ActionDelete();
        if (!editor.ShowModal(typed))
            return nullptr;
        const std::string characters = QtText::toUtf8(typed);
        if (characters.empty()) {
            CommonDialogs::MsgDialog(
                "You must enter one or more characters to delete from the text.");
            return nullptr;
        }
        auto filter = std::make_shared<cQNFReplaceText>();
        filter->SetName("Delete Characters");
        const std::string_view first = TemplateFilters::FirstCharacter(characters);
        filter->SetFindString(TemplateFilters::Literal(first));
        const std::string rest = characters.substr(first.size());
        if (!rest.empty()) {
            // Every other character is read as the first, so one find string deletes them all.
            auto mask = std::make_shared<cSymbolMask>();
            mask->SetAsMask(rest, StringExt::MakeStringPattern(
                                      first, int32_t(QtText::fromUtf8(rest).toUcs4().size())));
            filter->SetSymbolMask(mask);
        }
        return filterTask({Variant(std::shared_ptr<cQNFilter>(std::move(filter)))}, false);
    });
}

void cTextFileEditor::applySearchTemplate(const char* message, const char* templateName,
                                          const char* member, bool extract) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        QString typed;
        bool caseSensitive = false;
        cInputSearch prompt(this);
        if (!prompt.ShowModal(message, typed, caseSensitive) || typed.isEmpty())
            return nullptr;
        TemplateFilters::Template found;
        if (TemplateFilters::Fetch(templateName, member, found) != TemplateFilters::Problem::None) {
            CommonDialogs::MsgDialog(kTemplateProblem);
            return nullptr;
        }
        if (refuseNulRange())
            return nullptr;
        found.Step->SetFindString(TemplateFilters::Literal(QtText::toUtf8(typed)));
        if (extract) {
            // Each match stays, marked by a NUL after it.
            std::string replace(size_t(typed.toUcs4().size()), '*');
            replace += '\0';
            found.Step->SetReplaceString(replace);
        }
        found.Step->SetIsCaseSensitive(caseSensitive);
        return filterTask({Variant(std::move(found.Copy))}, false);
    });
}

void cTextFileEditor::UserDeleteWords() {
    applySearchTemplate("Please enter the search text below. Words containing the search text "
                        "will be deleted.",
                        "Delete Words Template", "Mark Words", false);
}

void cTextFileEditor::UserDeleteParagraphs() {
    applySearchTemplate("Please enter the search text below. Paragraphs containing the search "
                        "text will be deleted.",
                        "Delete Paragraphs Template", "Mark Paragraphs", false);
}

void cTextFileEditor::UserExtractWords() {
    applySearchTemplate("Please enter the search text below. Words containing the search text "
                        "will be extracted from the rest of the text.",
                        "Extract Words Template", "Mark Words", true);
}

void cTextFileEditor::UserExtractParagraphs() {
    applySearchTemplate("Please enter the search text below. Paragraphs containing the search "
                        "text will be extracted from the rest of the text.",
                        "Extract Paragraphs Template", "Mark Paragraphs", true);
}
