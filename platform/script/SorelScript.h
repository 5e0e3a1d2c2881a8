// The script engine: compiles the BASIC Source and runs it against the Context object, whose
// methods and properties the script reaches by name. Subclasses receive the script's Print and
// Input and its errors through the Event_ operations, which are called on the caller's thread
// during Precompile or Run; neither raises a script's error in the caller. Event_Yield is asked
// at a loop pass or method call once ScriptRuntime::kYieldMicroseconds have passed since the
// last, so the host can yield to the other threads and stop a script that does not end.
#pragma once

#include "platform/runtime/RuntimeException.h"
#include "platform/script/ScriptRuntime.h"
#include "platform/script/iScriptContext.h"

#include <cstdint>
#include <memory>
#include <string>

struct ScriptProgram;

class SorelScript : private iScriptHost {
public:
    SorelScript();
    SorelScript(const SorelScript&) = delete;
    SorelScript& operator=(const SorelScript&) = delete;
    ~SorelScript() override;

    std::string Source;
    std::shared_ptr<iScriptContext> Context;
    // The bytes of texts and arrays a run may hold; beyond them it stops with a run-time error.
    int64_t MemoryLimit = ScriptMemory::DefaultLimit();

    // Compiles Source without running it. The engine has one level of optimisation, so the
    // level the callers pass changes nothing.
    void Precompile(int32_t optimizationLevel);
    // Compiles Source when it or the Context changed since the last compilation, and runs it.
    void Run();

protected:
    virtual void Event_Print(const std::string& message);
    // The text the script receives; the empty string unless a subclass asks someone.
    virtual std::string Event_Input(const std::string& prompt);
    virtual void Event_CompilerError(int32_t line, int32_t errorNumber, const std::string& message);
    virtual void Event_RuntimeError(int32_t line, const RuntimeException& error);
    // false stops the script with a run-time error.
    virtual bool Event_Yield();

private:
    bool compile();
    void Print(const std::string& message) override { Event_Print(message); }
    std::string Input(const std::string& prompt) override { return Event_Input(prompt); }
    bool Yield() override { return Event_Yield(); }

    std::unique_ptr<ScriptProgram> program_;
    std::string compiledSource_;
    const iScriptContext* compiledContext_ = nullptr;
};
