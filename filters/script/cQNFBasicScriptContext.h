// The object a BASIC script runs against: its methods are the functions scripts call by name
// (text access in byte offsets, progress and cancel, library filters, the clipboard, the web,
// text utilities) and its simple fields are the properties scripts read and assign. The Basic
// Script filter fills one for each run and reads the range and the cursor offset back from it;
// the engine hands it its compiler and run-time errors. It holds its filter, buffer and reporter
// for one run and owns none of them.
#pragma once

#include "core/text/encodings/TextEncoding.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/script/iScriptContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class cQNFilter;
class iProgressReporter;
class iRunOutput;
class osMemoryBlock;

class cQNFBasicScriptContext : public iScriptContext {
public:
    cQNFilter* Filter = nullptr; // none in the editor's Test Compile
    bool Selected = false;       // the user applied the filter to a selection
    osMemoryBlock* Block = nullptr;
    iProgressReporter* Reporter = nullptr;
    int32_t SelStart = 0;
    int32_t SelFinish = 0;
    int32_t Line = -1;
    int32_t ErrorCode = 0; // of the last compiler error; 0 = none
    std::string ErrorMessage;
    std::optional<RuntimeException> Error;
    bool IsTargetMacOS = true;
    bool IsTargetWin32 = false;
    int32_t CursorOffset = 0;
    std::string Linebreak;

    // The error hooks of the engine. A compiler error keeps the program's text for its number.
    void CompilerError(int32_t line, int32_t errorNumber, const std::string& message);
    void RuntimeError(int32_t line, const RuntimeException& error);
    // Whether the run ended because it reached itself again (CircularReferenceError).
    bool EndedCircular() const { return circular_; }
    // The output of a run that no window started, which takes what the script prints and asks
    // nothing; none when a window started the run (or there is no run), which shows the boxes.
    iRunOutput* RunOutput() const;

    // Progress and cancel; each yields once through the filter, false asks the script to stop.
    void ProgressSetup(int32_t maximum);
    bool ProgressSetup(int32_t maximum, int32_t value, const std::string& message);
    bool ProgressStep(int32_t value);
    void ProgressClear();
    bool YieldTime();

    // Text access. Offsets are clamped to the text and moved back to the first byte of their
    // character, so no call cuts a character. GetString answers a view of the buffer's bytes,
    // which the run reads without a copy: the buffer is locked for reading until the run next
    // changes it, and values that still show the bytes then keep them.
    ScriptValue GetString(int32_t start, int32_t finish);
    // Replaces [start, finish) by the text (finish < 0: the end); with adjust the range to
    // filter follows the change. A refusal of the buffer leaves text and range as they were. A
    // long text that replaces the whole buffer becomes its bytes, without a copy.
    void InsertString(ScriptValue& text, int32_t start, int32_t finish, bool adjust);
    // InsertString of the join of the array's texts, written over the buffer's own bytes when the
    // elements are the only values that show them (ScriptJoin::InPlace), so that neither the
    // join nor a copy of the old bytes is made; false, with nothing changed, when it cannot be.
    bool InsertJoin(ScriptArray& array, std::string_view separator, int32_t start, int32_t finish,
                    bool adjust);
    // Ends the run's reading of the buffer, so that the buffer may change; the end of a run
    // calls it.
    void ReturnText();
    void GetByteSelection(int32_t& start, int32_t& finish) const;
    void SetByteSelection(int32_t start, int32_t finish);
    int32_t GetCursorOffset() const { return CursorOffset; }
    void SetCursorOffset(int32_t offset) { CursorOffset = offset; }
    bool HasSelection() const;
    // The run's line break; LF when the run has none.
    std::string GetLineBreak();

    // Library filters by name on a clone: over a byte range of the text, with the run's line
    // break (false when there is no such filter or a stop ended it), or over a text, with the
    // text's own line break (the text unchanged then). The filter's errors fail the script's run.
    [[nodiscard]] bool FilterApply(const std::string& name, int32_t& start, int32_t& finish);
    std::string FilterApply(const std::string& name, std::string_view text);

    std::string GetClipboardString();
    void SetClipboardString(const std::string& text);

    // The web. GetHttpData hands over the page's bytes as received, GetWebPage converts them to
    // UTF-8 from the page's character set or the default internet encoding; both answer 0 or an
    // error code of cWaitHttpSocket (1: the filter was stopped).
    int32_t GetHttpData(const std::string& url, std::string& data, const std::string& name,
                        const std::string& password);
    int32_t GetWebPage(const std::string& url, std::string& page, const std::string& name,
                       const std::string& password);
    void OpenURL(const std::string& url);

    // The iScriptContext tables through which scripts reach the functions above.
    const std::vector<ScriptMethod>& ScriptMethods() const override;
    const std::vector<ScriptProperty>& ScriptProperties() const override;
    ScriptValue CallScriptMethod(size_t index, std::span<ScriptValue> arguments) override;
    ScriptValue CallJoinedScriptMethod(size_t index, std::span<ScriptValue> arguments) override;
    ScriptValue GetScriptProperty(size_t index) override;
    void SetScriptProperty(size_t index, const ScriptValue& value) override;

private:
    static std::shared_ptr<cQNFilter> libraryClone(const std::string& name);
    // One GET, waited for with yields; the page's bytes and character set when it answers 0.
    int32_t fetch(const std::string& url, const std::string& name, const std::string& password,
                  std::string& bytes, std::optional<TextEncoding>& encoding);
    int32_t characterStart(int64_t offset) const;
    // The buffer's bytes as a borrowed text, the buffer locked for reading from the first call.
    const ScriptValue& bufferText();
    // Makes a long text that lives in a block of its own the buffer's whole text; false, with
    // nothing changed, for any other text.
    bool replaceWhole(ScriptValue& text);
    // The range InsertString replaces: clamped to the text, on character boundaries.
    std::pair<int32_t, int32_t> insertRange(int32_t start, int32_t finish) const;
    // Moves the range to filter after [start, finish) of a text of size bytes was replaced.
    void followInsert(int32_t start, int32_t finish, int32_t size);
    iProgressReporter& reporter();

    bool circular_ = false;
    // The buffer's bytes as scripts read them while the buffer is locked for reading; empty when
    // it is not.
    ScriptValue bufferText_;
    // Linebreak as scripts read it, made again only when the field has changed, so that a
    // script that reads it for every line takes no new text each time.
    ScriptValue linebreakValue_;
};
