// What a row's characters need before they are drawn. A cell is one user-perceived character,
// an extended grapheme cluster: a base with its combining marks, an emoji with its modifiers
// and joined emoji, a Hangul syllable of jamo. Linefold reports one cell per character; Merge
// joins the cells of each cluster into its first one. Line breaks and ill-formed bytes stay cells
// of their own. Rows made only of plain characters need neither the merge nor shaping, so the
// common Latin text keeps one glyph picture per character.
#pragma once

#include "ui/editor/control/cTECell.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace RowClusters {

// A character that joins no cluster and needs no shaping or bidi ordering.
bool IsPlain(int32_t code);
// A character that never begins a cluster of its own (combining marks, joiners, variation
// selectors, emoji modifiers): it takes no width of its own, so no line breaks before it.
bool IsExtender(int32_t code);
// A character that may join the one before it into a cluster (an extender, a spacing mark, a
// Hangul jamo, a regional indicator); a row without one has a cell per character.
bool MayJoin(int32_t code);
// A character of a right-to-left or shaping script, or a bidi control: its row is drawn as one
// shaped text in visual order.
bool NeedsShaping(int32_t code);
// A cell that holds no well-formed character (Linefold's one-byte cell of an ill-formed byte).
bool IsIllFormed(const cTECell& cell);
// A cell that Merge made of several characters.
bool IsCluster(const cTECell& cell);

// The cell's text for drawing: its characters, U+FFFD for an ill-formed byte.
QString TextOf(const cTECell& cell);

// Joins the cells of each extended grapheme cluster into its first cell: lengths, texts and
// widths summed. Answers whether any cell was joined.
bool Merge(std::vector<cTECell>& cells);

} // namespace RowClusters
