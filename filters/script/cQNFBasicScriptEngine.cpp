/*
 * Carries the engine's events over to the program around it. Print prefers the run's own output
 * and falls back to a message box, while Input answers with an empty string when there is a run
 * output or no services. Both boxes are shown on the main fiber, with a title taken from the
 * filter. Errors and yields are passed to the context; without one, errors are dropped.
 */
#include "filters/script/cQNFBasicScriptEngine.h"

#include "core/interfaces/iFilterController.h"
#include "filters/model/cQNFilter.h"
#include "filters/script/cQNFBasicScriptContext.h"
#include "filters/script/iBasicScriptServices.h"
#include "platform/threads/Threads.h"

std::string cQNFBasicScriptEngine::title(const char* fallback) const {
    if (ContextRef && ContextRef->Filter)
        return ContextRef->Filter->GetName();
    return fallback;
}

void cQNFBasicScriptEngine::Event_Print(const std::string& message) {
    if (iRunOutput* output = ContextRef ? ContextRef->RunOutput() : nullptr) {
        output->Print(message);
        return;
    }
    iBasicScriptServices* host = BasicScriptServices::Slot.Get();
    if (!host)
        return;
    // Built before the switch to the main fiber and captured by reference, which holds because
    // this function does not return until the box is done.
    const std::string shownTitle = title("Filter Message");
    // The box is modal: the script's thread waits while the main fiber shows it.
    Threads::RunOnMainFiber([&] { host->ShowMessage(message, shownTitle); });
}

std::string cQNFBasicScriptEngine::Event_Input(const std::string& prompt) {
    iBasicScriptServices* host = BasicScriptServices::Slot.Get();
    // Nobody could answer a run that no window started: it takes Cancel.
    if (!host || (ContextRef && ContextRef->RunOutput()))
        return {};
    const std::string shownTitle = title("Filter Input Dialog");
    return Threads::RunOnMainFiber([&] { return host->AskInput(prompt, shownTitle); });
}

void cQNFBasicScriptEngine::Event_CompilerError(int32_t line, int32_t errorNumber,
                                                const std::string& message) {
    if (ContextRef)
        ContextRef->CompilerError(line, errorNumber, message);
}

void cQNFBasicScriptEngine::Event_RuntimeError(int32_t line, const RuntimeException& error) {
    if (ContextRef)
        ContextRef->RuntimeError(line, error);
}

bool cQNFBasicScriptEngine::Event_Yield() {
    // Without a context nothing can ask for a stop, so the answer is true and the script goes on.
    return !ContextRef || ContextRef->YieldTime();
}
