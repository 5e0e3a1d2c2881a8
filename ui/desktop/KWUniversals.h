// The maker's web page and a new mail to the maker's support, opened by the desktop's browser
// and mail program. Both return at once; nothing is reported when nothing opens.
#pragma once

namespace KWUniversals {

// The addresses the two links open, settings of the product.
const char* WebAddress();
const char* SupportAddress();

void GoKWWeb();
void GoKWEmail();

} // namespace KWUniversals
