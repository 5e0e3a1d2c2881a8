/*
 * Compiles Source into a program and runs it, keeping the program until Source or the Context
 * pointer changes. Both public entries go through compile(), which turns a compile error into an
 * event, and Run does the same for errors raised during execution. Each run gets its own runtime
 * and slots, so variables do not carry over.
 */
#include "platform/script/SorelScript.h"

#include "platform/script/ScriptLexer.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/SorelScriptErrors.h"

#include <new>

// Defaulted here and not in the header, where ScriptProgram is incomplete and the unique_ptr could
// not delete it.
SorelScript::SorelScript() = default;
SorelScript::~SorelScript() = default;

void SorelScript::Event_Print(const std::string&) {}
std::string SorelScript::Event_Input(const std::string&) {
    return {};
}
void SorelScript::Event_CompilerError(int32_t, int32_t, const std::string&) {}
void SorelScript::Event_RuntimeError(int32_t, const RuntimeException&) {}
bool SorelScript::Event_Yield() {
    return true;
}

void SorelScript::Precompile(int32_t) {
    compile();
}

bool SorelScript::compile() {
    if (program_ && compiledSource_ == Source && compiledContext_ == Context.get())
        return true;
    // Dropped before parsing, so after a failure the next call compiles again instead of finding
    // an old program.
    program_.reset();
    try {
        program_ = ScriptParser(ScriptLexer::Tokenize(Source), Context.get(), false).ParseProgram();
    } catch (const ScriptCompileError& error) {
        Event_CompilerError(error.Line, error.ErrorNumber, error.Message());
        return false;
    }
    compiledSource_ = Source;
    compiledContext_ = Context.get();
    return true;
}

void SorelScript::Run() {
    if (!compile())
        return;
    ScriptRuntime runtime(*this, Context.get(), MemoryLimit);
    try {
        const ScriptMethodBody& main = program_->Main;
        auto slots = std::make_unique<ScriptValue[]>(size_t(main.SlotCount));
        ScriptFrame frame{slots.get(), runtime, {}};
        main.Body.Exec(frame);
    } catch (const RuntimeException& error) {
        Event_RuntimeError(runtime.Line, error);
    } catch (const std::bad_alloc&) {
        Event_RuntimeError(runtime.Line,
                           RuntimeException(ScriptRuntimeErrors::kOutOfMemory, "Out of memory."));
    }
}
