// A selection carried as a value: start and finish, in that order but never ordered.
#pragma once

#include <cstdint>

class cPoint {
public:
    cPoint() = default;
    cPoint(int32_t start, int32_t finish) : Start(start), Finish(finish) {}

    // Negative when Finish lies below Start.
    int32_t GetLength() const { return Finish - Start; }

    int32_t Start = 0;
    int32_t Finish = 0;
};
