/*
 * Runs the script by filling a context from the filter and the arguments, letting the engine work
 * on it, and reading the range and cursor back before a recorded error becomes an exception.
 * Copying, writing and reading each do the base class's part first and then walk one shared table
 * of fields.
 */
#include "filters/script/cQNFBasicScript.h"

#include "common/ScopeGuard.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/script/ScriptRunChain.h"
#include "filters/script/cQNFBasicScriptContext.h"
#include "filters/script/cQNFBasicScriptEngine.h"

std::string cQNFBasicScript::GetProgressMessage() {
    return "Processing Basic Script Filter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFBasicScript::Clone() {
    auto clone = std::make_shared<cQNFBasicScript>();
    CopyTo(*clone);
    return clone;
}

auto cQNFBasicScript::storedFields() {
    using StoredFields::Field;
    // A field added here is copied, written and read with no further change; one left out, such as
    // HasSelection, stays behind.
    return StoredFields::Table{
        Field{"script", &cQNFBasicScript::Script, StoredFields::kUsual,
              &cQNFBasicScript::SetScript},
        Field{"filtertype", &cQNFBasicScript::FilterType},
    };
}

void cQNFBasicScript::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    storedFields().Copy(*this, copyTarget<cQNFBasicScript>(target));
}

void cQNFBasicScript::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFBasicScript::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
}

bool cQNFBasicScript::YieldTime(int32_t position) {
    Universals::Yield();
    // Without a controller nobody can stop the run, so the answer is to go on.
    return Controller ? Controller->FilterContinue(this, position) : true;
}

void cQNFBasicScript::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                 int32_t& cursorOffset, iProgressReporter& reporter) {
    // Entered first, so that a refused run touches neither the reporter nor the text, and held to
    // the end of the function, so that filters applied by the script find this name on the chain.
    const ScriptRunChain running(GetName());
    reporter.ProgressSetup(0, 0, GetProgressMessage());
    auto context = std::make_shared<cQNFBasicScriptContext>();
    context->Block = &text;
    context->Filter = this;
    context->Selected = HasSelection;
    context->CursorOffset = cursorOffset;
    context->SelStart = start;
    context->SelFinish = finish;
    context->Reporter = &reporter;
    context->Linebreak = Linebreak;
    {
        // However the run ends, the buffer is free again once the engine and every value of the
        // run are gone; nothing shows its bytes by then, so nothing is copied and nothing fails.
        ScopeGuard returned([&] { context->ReturnText(); });
        cQNFBasicScriptEngine engine;
        engine.Context = context;
        engine.ContextRef = context;
        engine.Source = Script;
        engine.Run();
    }
    reporter.ProgressClear();
    // The script may leave any offsets; what goes back lies inside the text on character
    // boundaries.
    start = context->SelStart;
    // The caller's range and cursor are overwritten before the error checks, so they have changed
    // even when this function throws.
    finish = context->SelFinish;
    clampRange(text, start, finish);
    cursorOffset = characterStart(text, context->CursorOffset);
    // Tested first, because Error holds only a plain RuntimeException: thrown from below, it would
    // no longer be recognised as circular by an enclosing script's context.
    if (context->EndedCircular())
        throw CircularReferenceError(context->ErrorMessage);
    // Error being set is enough, whatever its number: a run-time error numbered 0 still fails the
    // run. A compiler error leaves Error unset and is known by its nonzero ErrorCode.
    if (context->Error || context->ErrorCode != 0)
        throw RuntimeException(context->Error ? context->Error->ErrorNumber : context->ErrorCode,
                               "The script of \"" + GetName() + "\" failed at line " +
                                   std::to_string(context->Line) + ": " + context->ErrorMessage);
}
