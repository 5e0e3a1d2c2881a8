// A Thread whose body is a callable, for tests.
#pragma once

#include "platform/threads/Thread.h"

#include <functional>
#include <memory>
#include <utility>

class FunctionThread : public Thread {
public:
    explicit FunctionThread(std::function<void()> body) : body_(std::move(body)) {}

    // The body is stored before Run is called, so Event_Run can find it. An empty body would throw
    // std::bad_function_call there. The caller shares ownership of the returned thread.
    static std::shared_ptr<FunctionThread> Start(std::function<void()> body) {
        auto thread = std::make_shared<FunctionThread>(std::move(body));
        thread->Run();
        return thread;
    }

protected:
    void Event_Run() override { body_(); }

private:
    std::function<void()> body_;
};
