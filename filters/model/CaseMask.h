// The program's default case table: the characters of Windows Latin 1 and then Mac Roman whose
// lower-case form differs from them, each paired with that form (61 pairs).
#pragma once

#include <string>

namespace Globals {

// Overwrites both strings; character i of upper lower-cases to character i of lower.
void GetCaseMask(std::string& lower, std::string& upper);

} // namespace Globals
