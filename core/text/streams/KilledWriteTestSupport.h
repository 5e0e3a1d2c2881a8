// For tests of writes that a kill interrupts: a write run in a child process that is killed
// (SIGKILL, as a user's kill -9) once it has written a given number of pieces into a file in
// place.
#pragma once

#include "core/text/streams/ReplacementFile.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs the write in a child process killed after its pieces'th piece written in place, and waits
// for it; true when the kill ended it.
inline bool killedWhileWritingInPlace(int pieces, const std::function<void()>& write) {
    const pid_t child = fork();
    if (child == 0) {
        int written = 0;
        ReplacementFile::SetFaultHook([&](ReplacementFile::Step step) {
            if (step == ReplacementFile::Step::WriteInPlace && ++written == pieces)
                raise(SIGKILL);
            return 0;
        });
        write();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
