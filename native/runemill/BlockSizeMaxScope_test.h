// For tests: lowers the most one block may hold (and so one text or one list) for one scope, so
// that texts of a few kilobytes meet the limits that full-size texts meet at 2 GiB.
#pragma once

#include "runemill_blocks.h"

class BlockSizeMaxScope {
public:
    explicit BlockSizeMaxScope(int32_t bytes) : saved_(BlockSizeMax) { BlockSizeMax = bytes; }
    ~BlockSizeMaxScope() { BlockSizeMax = saved_; }
    BlockSizeMaxScope(const BlockSizeMaxScope&) = delete;
    BlockSizeMaxScope& operator=(const BlockSizeMaxScope&) = delete;

private:
    int32_t saved_;
};
