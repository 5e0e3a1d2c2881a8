// The owner of a worker thread: told when the thread starts and ends, asked whether it should
// stop, and told of a failure that ended it.
#pragma once

class RuntimeException;
class Thread;

class iThreadController {
public:
    virtual ~iThreadController() = default;
    virtual bool ThreadGetStop(Thread& thread) = 0;
    virtual void ThreadStart(Thread& thread) = 0;
    // Also after a failure.
    virtual void ThreadFinish(Thread& thread) = 0;
    virtual void ThreadException(Thread& thread, const RuntimeException& error) = 0;
};
