// Vorlane's entry point.
#include "app/WindowLayer.h"
#include "app/ipc/ProgramRun.h"

int main(int argc, char** argv) {
    return ProgramRun::Main(argc, argv, VORLANE_VERSION, &WindowLayer::Get());
}
