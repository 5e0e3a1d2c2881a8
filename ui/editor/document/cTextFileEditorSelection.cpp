// The document window's selection and navigation commands: go to a character or a hard line and
// select ranges through tasks after asking for numbers; widen the selection to words,
// sentences, paragraphs, fields and brackets at once. Each does nothing while the window is busy.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "common/StringConstants.h"
#include "core/text/binding/RunemillBreaks.h"
#include "core/text/osMemoryBlock.h"
#include "ui/dialogs/cInputValue.h"
#include "ui/dialogs/cSelectRange.h"
#include "ui/editor/document/BusyCommand.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/tasks/cFileEditor_CharacterScrollTask.h"
#include "ui/editor/tasks/cFileEditor_HardLineScrollTask.h"
#include "ui/editor/tasks/cFileEditor_SelectLinesTask.h"
#include "ui/editor/tasks/cFileEditor_SelectRangeTask.h"
#include "ui/editor/tasks/cFileEditor_SelectTask.h"

#include <QApplication>

namespace {

// Every control character, the space and , . ? ; :
std::string wordBreaks() {
    std::string breaks;
    // The loop starts at 1, so tab, CR and LF are word breaks but a NUL byte is not. Brackets,
    // quotes and hyphens are not in the list either and stay part of a word.
    for (char c = 1; c < 32; ++c)
        breaks += c;
    breaks += " ,.?;:";
    return breaks;
}

// CR and LF are in the list, so a heading or line without a full stop still ends as a sentence.
const std::string kSentenceBreaks = ".?!\r\n";
// The string serves as a set of characters, not as a pair, so a lone CR or a lone LF also ends a
// paragraph.
const std::string kParagraphBreaks(Universals::scCrLf);
// CR and LF both end a line, and so a field.
const std::string kFieldBreaks = "\t\r\n";

constexpr const char* kNoText = "There is no text to select.";

} // namespace

void cTextFileEditor::fillTask(cFileEditor_Task& task) {
    Document->FillTask(task);
}

// The selection is read after fillTask, so these offsets stand whatever fillTask put there. The
// cursor goes to the start of the selection, as it does in Print.
void cTextFileEditor::fillSelectionTask(cFileEditor_Task& task) {
    fillTask(task);
    GetTextSelection(task.SelStart, task.SelFinish);
    task.CursorOffset = task.SelStart;
}

// An empty result means either that the dialog was cancelled, which is silent, or that the entry
// was refused, which shows badEntry. Callers need not tell the two apart and must not show a
// message of their own. Zero is accepted.
std::optional<int32_t> cTextFileEditor::askCount(const char* prompt, const char* badEntry) {
    QString entry;
    cInputValue dialog(this);
    if (!dialog.ShowModal(prompt, entry, QString()))
        return std::nullopt;
    const auto count = Universals::ReadWholeNumber(QtText::toUtf8(entry));
    if (!count || *count < 0) {
        CommonDialogs::MsgDialog(badEntry);
        return std::nullopt;
    }
    return count;
}

// The dialog runs inside the busy command, so no other command can start a task here while the
// user types. Being defined in this source file, the template can only be used by commands in it.
template <class Task>
void cTextFileEditor::postCountTask(const char* prompt, const char* badEntry) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        const auto count = askCount(prompt, badEntry);
        if (!count)
            return nullptr;
        auto task = newTask<Task>();
        task->Count = *count;
        // The task works through the whole text, whatever is selected now. These bounds are byte
        // offsets, while Count is in characters or lines.
        task->SelStart = 0;
        task->SelFinish = GetTextByteSize();
        return task;
    });
}

// The caret lands before the character with the given number, counted from one: 3 in "aé" followed
// by CR and "z" gives byte 3, since é takes two bytes. 0 goes to the start, and a number past the
// end goes to the end.
void cTextFileEditor::UserGoToCharacter() {
    postCountTask<cFileEditor_CharacterScrollTask>(
        "Please enter the offset of the character you wish to go to.",
        "You must enter a positive integer, the offset of the character you wish to go to.");
}

void cTextFileEditor::UserGoToHardLine() {
    postCountTask<cFileEditor_HardLineScrollTask>(
        "Please enter the line number you wish to go to.",
        "You must enter a positive integer, the number of the line you wish to go to.");
}

// The check for an empty text comes before the dialog, so the user is not asked for numbers that
// cannot be used. The numbers are passed on as the dialog left them; fill in postRangeTask may
// still adjust them.
bool cTextFileEditor::askRange(const char* prompt, int32_t& start, int32_t& finish) {
    if (GetTextByteSize() == 0) {
        CommonDialogs::MsgDialog(kNoText);
        return false;
    }
    start = 0;
    finish = 0;
    cSelectRange dialog(this);
    return dialog.ShowModal(prompt, start, finish);
}

template <class Task, class Fill>
void cTextFileEditor::postRangeTask(const char* prompt, Fill fill) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t start = 0;
        int32_t finish = 0;
        if (!askRange(prompt, start, finish))
            return nullptr;
        auto task = newTask<Task>();
        // Only fill knows which fields of the task take the two numbers. It runs before the bounds
        // are set, so the task gets the whole text whatever fill does.
        fill(*task, start, finish);
        task->SelStart = 0;
        task->SelFinish = GetTextByteSize();
        return task;
    });
}

void cTextFileEditor::UserSelectRange() {
    postRangeTask<cFileEditor_SelectRangeTask>(
        "Please enter the start and finish points of the characters you wish to select, 0 based. "
        "Example: the first character would be 0 1.",
        [](cFileEditor_SelectRangeTask& task, int32_t start, int32_t finish) {
            task.CharStart = start;
            task.CharFinish = finish;
        });
}

void cTextFileEditor::UserSelectHardLines() {
    postRangeTask<cFileEditor_SelectLinesTask>(
        "Please enter the start and finish of the lines you wish to select, 1 based. Example: "
        "the first and second lines would be 1 2.",
        [](cFileEditor_SelectLinesTask& task, int32_t start, int32_t finish) {
            // Lines count from 1, so an entry of 0 is raised to the first line: 0 0 selects the
            // same as 1 1.
            task.LineStart = std::max(start, 1);
            task.LineFinish = std::max(finish, 1);
        });
}

void cTextFileEditor::SelectToken(const std::string& leftBreakList, bool leftNotInBreakList,
                                  const std::string& rightBreakList, bool rightNotInBreakList) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        if (GetTextByteSize() == 0)
            return nullptr;
        auto task = newTask<cFileEditor_SelectTask>();
        // Here the bounds are the present selection, from which the task widens, and not the whole
        // text as in the count and range commands.
        GetTextSelection(task->SelStart, task->SelFinish);
        task->LeftBreakList = leftBreakList;
        task->LeftNotInBreakList = leftNotInBreakList;
        task->RightBreakList = rightBreakList;
        task->RightNotInBreakList = rightNotInBreakList;
        return task;
    });
}

// The present selection goes in through start and finish, and the widened one comes back the same
// way. A false result, as for an empty text, means that the caller must leave the selection alone.
bool cTextFileEditor::widenSelection(const std::string& left, bool leftNotIn,
                                     const std::string& right, bool rightNotIn, int32_t& start,
                                     int32_t& finish, bool& found) {
    const auto text = GetTextBlock(false);
    if (!text || text->GetSize() == 0)
        return false;
    return Runemill::SearchBreaks(*text, 0, text->GetSize(), left, leftNotIn, right, rightNotIn,
                                  start, finish, found, *this);
}

void cTextFileEditor::selectBetween(const std::string& breaks) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t start = 0;
        int32_t finish = 0;
        bool found = false;
        GetTextSelection(start, finish);
        // The value of found is not looked at, so a word with no break on one side is still
        // selected, up to the edge of the text: offset 1 in "one\ntwo" gives 0 to 3.
        if (widenSelection(breaks, false, breaks, false, start, finish, found))
            SetTextSelection(start, finish, false);
        return nullptr;
    });
}

void cTextFileEditor::UserSelectWord() {
    selectBetween(wordBreaks());
}

void cTextFileEditor::UserSelectSentence() {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t start = 0;
        int32_t finish = 0;
        bool found = false;
        GetTextSelection(start, finish);
        // The first pass stops before the closing break, and the second carries finish on over the
        // breaks that follow. In "Hi. How are you? Fine" from 10, the first gives 3 to 15 and the
        // second 3 to 16, which takes in the question mark.
        if (widenSelection(kSentenceBreaks, false, kSentenceBreaks, false, start, finish, found) &&
            widenSelection(std::string(), false, kSentenceBreaks, true, start, finish, found))
            SetTextSelection(start, finish, false);
        return nullptr;
    });
}

void cTextFileEditor::UserSelectParagraph(bool includeBreak) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t start = 0;
        int32_t finish = 0;
        bool found = false;
        GetTextSelection(start, finish);
        if (!widenSelection(kParagraphBreaks, false, kParagraphBreaks, false, start, finish, found))
            return nullptr;
        if (includeBreak) {
            // One CR, one LF or one CR LF after the paragraph.
            const int32_t size = GetTextByteSize();
            if (finish < size && GetText(finish, finish + 1) == Universals::scCr)
                ++finish;
            // This looks at the finish that the CR test left, so CR LF is taken whole: in "a\r\nb"
            // finish goes from 1 to 2 to 3. Of two LFs in a row only the first is taken.
            if (finish < size && GetText(finish, finish + 1) == Universals::scLf)
                ++finish;
        }
        SetTextSelection(start, finish, false);
        return nullptr;
    });
}

void cTextFileEditor::UserSelectField() {
    selectBetween(kFieldBreaks);
}

// The nearest bracket on each side counts, whatever its kind: in "f(a[b]c)" from 7 the selection
// runs from after the square bracket to before the round one, 4 to 7.
void cTextFileEditor::UserBalance() {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        int32_t start = 0;
        int32_t finish = 0;
        bool found = false;
        GetTextSelection(start, finish);
        // Leaving here keeps an empty text silent; widenSelection would return false for it and
        // lead to the beep.
        if (GetTextByteSize() == 0)
            return nullptr;
        if (widenSelection("([{<", false, ")]}>", false, start, finish, found) && found)
            SetTextSelection(start, finish, false);
        else
            QApplication::beep();
        return nullptr;
    });
}
