// The installed presenter, for the dialog modules beside CommonDialogs.
#pragma once

#include "common/CommonDialogs.h"

namespace CommonDialogs {

iDialogPresenter* Presenter();

} // namespace CommonDialogs
