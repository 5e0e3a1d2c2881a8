// The program with windows: the whole program, window layer included. The command users run
// starts it in its own place for every request that needs windows.
#include "app/WindowLayer.h"
#include "app/ipc/ProgramRun.h"

int main(int argc, char** argv) {
    return ProgramRun::Main(argc, argv, VORLANE_VERSION, {.Layer = &WindowLayer::Get()});
}
