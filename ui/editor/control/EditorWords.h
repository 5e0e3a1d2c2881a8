// Words as the editor sees them: runs of characters between word breaks, the breaks being the
// control characters from 1 to 31, the space and ",.?;:". Double-click selects such a run, and
// the word keys move and delete by the same runs. The breaks are ASCII, so a byte scan never
// stops inside a multi-byte character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace EditorWords {

// The break characters, for searches that take them as a set.
const std::string& Breaks();
bool IsBreak(char byte);

// The start of the next word after offset (the text's end when none follows).
int32_t NextWordStart(std::string_view text, int32_t offset);
// The start of the word before offset, or of the word offset stands in (0 when none).
int32_t PrevWordStart(std::string_view text, int32_t offset);
// The end of the word at or after offset: breaks first, then the word itself.
int32_t WordEnd(std::string_view text, int32_t offset);

} // namespace EditorWords
