// The installed presenter, for the dialog modules beside CommonDialogs.
#pragma once

#include "common/CommonDialogs.h"

namespace CommonDialogs {

// The installed presenter to show the box; raises a RuntimeException naming the box when there
// is none, so that no message is dropped and no question answered without a word.
iDialogPresenter& PresenterFor(const std::string& box);

} // namespace CommonDialogs
