/*
 * Rebuilds an earlier text from a list of pieces, each lying either in the live block or in bytes
 * that an edit took out. Replaced must be told of each edit in the order they happen, because it
 * shifts the offsets into the block; Copy then walks the list in text order.
 */
#include "ui/editor/history/UndoSnapshot.h"

#include <algorithm>
#include <cstring>

UndoSnapshot::UndoSnapshot(int64_t size) : size_(size) {
    if (size > 0)
        pieces_.push_back({0, size, nullptr});
}

void UndoSnapshot::Replaced(int64_t start, int64_t finish, int64_t length,
                            std::string_view removed) {
    const int64_t delta = length - (finish - start);
    // The pieces one edit cuts share this string; a plain insertion needs none.
    const auto saved = finish > start ? std::make_shared<const std::string>(removed) : nullptr;
    std::vector<Piece> pieces;
    pieces.reserve(pieces_.size() + 2);
    for (const Piece& piece : pieces_) {
        const int64_t first = piece.start;
        const int64_t end = piece.start + piece.length;
        if (piece.saved || end <= start) {
            pieces.push_back(piece);
        } else if (first >= finish) {
            // With [2, 12) of 20 bytes replaced by one byte, delta is -9 and the single piece
            // becomes block [0, 2), saved [0, 10) and block [3, 11).
            pieces.push_back({first + delta, piece.length, nullptr});
        } else {
            // The edit falls inside the piece: what it kept stays in the block, what it took
            // out is in saved.
            if (first < start)
                pieces.push_back({first, start - first, nullptr});
            // Typed bytes belong to no piece, so removed may hold more than the snapshot needs;
            // from - start finds the piece's share within it.
            const int64_t from = std::max(first, start);
            const int64_t to = std::min(end, finish);
            if (to > from)
                pieces.push_back({from - start, to - from, saved});
            if (end > finish)
                pieces.push_back({finish + delta, end - finish, nullptr});
        }
    }
    pieces_ = std::move(pieces);
}

void UndoSnapshot::Copy(const TextPieces& block, int64_t offset, int64_t count,
                        char* destination) const {
    int64_t at = 0;
    for (const Piece& piece : pieces_) {
        if (count <= 0)
            return;
        const int64_t end = at + piece.length;
        if (offset < end) {
            // Past the first piece copied, offset equals at, so within is 0.
            const int64_t within = offset - at;
            const int64_t n = std::min(count, piece.length - within);
            if (piece.saved)
                std::memcpy(destination, piece.saved->data() + piece.start + within, size_t(n));
            else
                block.Copy(piece.start + within, n, destination);
            destination += n;
            offset += n;
            count -= n;
        }
        at = end;
    }
}
