/*
 * Reads the steady clock, which never steps back, in fractional microseconds.
 */
#include "platform/threads/Microseconds.h"

#include <chrono>

double Microseconds() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}
