// The IBM PC code pages as the published code-page tables define them. ICU's tables for them
// exchange 0x1A, 0x1C and 0x7F and differ from the published tables at a few more bytes, which
// ICU converts without error, so no callback of ours could correct them. Each page is therefore
// converted through a table of its own, built once from ICU's with our corrections applied.
#pragma once

#include "core/text/encodings/SingleByteTable.h"
#include "core/text/encodings/TextEncoding.h"

namespace DosCodePages {

// The corrected table of an IBM PC code page; null for every other encoding.
const SingleByteTable* TableFor(const TextEncoding& encoding);

} // namespace DosCodePages
