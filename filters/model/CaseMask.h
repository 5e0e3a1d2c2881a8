// The program's default case table: the characters of Windows Latin 1 and then Mac Roman whose
// lower-case form differs from them, each paired with that form (61 pairs), and the lowering of
// a find text through it.
#pragma once

#include <string>
#include <string_view>

namespace Globals {

// Overwrites both strings; character i of upper lower-cases to character i of lower.
void GetCaseMask(std::string& lower, std::string& upper);

// The text with every capital of the case table replaced by its small letter and everything else
// as given. A search that ignores case lowers its find text with this, never with the platform's
// lower-casing: the text it searches is lowered by the same table, so a find text typed as the
// text holds it is always found.
std::string LowercaseFindText(std::string_view text);

} // namespace Globals
