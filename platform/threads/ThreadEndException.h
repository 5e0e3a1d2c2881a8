// Raised inside a killed thread at its next switch point so that its stack unwinds and its
// destructors run. It is no std::exception on purpose: handlers for the program's errors do not
// catch it, and the thread ends quietly.
#pragma once

class ThreadEndException {};
