// The text of a history point as it stood when the point was superseded, described against the
// block it was taken from while keys go on editing that block: pieces of the block as it is now,
// in the order of the text, and the bytes that edits took out of it. No byte of the text is
// copied until an edit takes it out.
#pragma once

#include "core/text/TextPieces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UndoSnapshot {
public:
    // The whole block of size bytes, as it is now.
    explicit UndoSnapshot(int64_t size);

    int64_t Size() const { return size_; }
    // The block's [start, finish) has become length bytes; removed held its bytes before.
    void Replaced(int64_t start, int64_t finish, int64_t length, std::string_view removed);
    // Copies [offset, offset + count) of the text to destination; block holds the block's text
    // as it is now.
    void Copy(const TextPieces& block, int64_t offset, int64_t count, char* destination) const;

private:
    struct Piece {
        // An offset in the block, or in saved when the bytes were taken out of it.
        int64_t start;
        int64_t length;
        std::shared_ptr<const std::string> saved;
    };
    std::vector<Piece> pieces_;
    int64_t size_;
};
