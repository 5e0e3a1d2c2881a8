// Vorlane's entry point.
#include "ProgramRun.h"
#include "WindowLayer.h"

int main(int argc, char** argv) {
    return ProgramRun::Main(argc, argv, VORLANE_VERSION, &WindowLayer::Get());
}
