/*
 * Forwards error dialogs to one shared presenter, which must be removed before its object is
 * destroyed.
 */
#include "CommonDialogs.h"

namespace CommonDialogs {

namespace {
iDialogPresenter* installed = nullptr;
}

void SetPresenter(iDialogPresenter* presenter) { installed = presenter; }

void ErrorDialog(int32_t number, const std::string& message) {
    if (installed)
        installed->ErrorDialog(number, message);
}

} // namespace CommonDialogs
