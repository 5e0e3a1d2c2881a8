// The script engine of the Basic Script filter: it turns the script's Print and Input into the
// services' boxes, titled with the filter's name (in a run that no window started, into the run's
// output and Cancel), and its errors into calls on the context, and asks the filter at the
// engine's yield points whether to go on.
#pragma once

#include "platform/script/SorelScript.h"

#include <memory>

class cQNFBasicScriptContext;

class cQNFBasicScriptEngine : public SorelScript {
public:
    // The context whose hooks receive the errors; the same object as the engine's Context.
    std::shared_ptr<cQNFBasicScriptContext> ContextRef;

protected:
    void Event_Print(const std::string& message) override;
    std::string Event_Input(const std::string& prompt) override;
    void Event_CompilerError(int32_t line, int32_t errorNumber,
                             const std::string& message) override;
    void Event_RuntimeError(int32_t line, const RuntimeException& error) override;
    bool Event_Yield() override;

private:
    // The filter's name, or the fallback when there is no filter.
    std::string title(const char* fallback) const;
};
