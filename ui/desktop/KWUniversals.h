// The maker's web page and a new mail to the maker's support, opened by the desktop's browser
// and mail program. Both return at once; nothing is reported when nothing opens.
#pragma once

namespace KWUniversals {

void GoKWWeb();
void GoKWEmail();

} // namespace KWUniversals
