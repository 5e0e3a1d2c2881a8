// For tests: sets one of the library's limits for one scope, so that texts of a few kilobytes or
// megabytes meet what full-size texts meet.
#pragma once

#include "runemill_blocks.h"

class LimitScope {
public:
    LimitScope(int32_t& limit, int32_t value) : limit_(limit), saved_(limit) { limit = value; }
    ~LimitScope() { limit_ = saved_; }
    LimitScope(const LimitScope&) = delete;
    LimitScope& operator=(const LimitScope&) = delete;

private:
    int32_t& limit_;
    int32_t saved_;
};

// The most one block may hold (and so one text or one list), met by full-size texts at 2 GiB.
class BlockSizeMaxScope : public LimitScope {
public:
    explicit BlockSizeMaxScope(int32_t bytes) : LimitScope(BlockSizeMax, bytes) {}
};

// The bytes from which a move is long, so that small texts take the threads and the page moves
// of large ones.
class LongMoveFromScope : public LimitScope {
public:
    explicit LongMoveFromScope(int32_t bytes) : LimitScope(LongMoveFrom, bytes) {}
};
