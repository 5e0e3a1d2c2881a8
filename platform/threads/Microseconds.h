// The program's time base: a monotonic count of microseconds since the system started.
#pragma once

double Microseconds();
