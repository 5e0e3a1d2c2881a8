// The stock message dialogs, callable from every layer. Code below the user interface calls
// these functions; the user interface installs the presenter that shows real dialogs, and tests
// install one that answers them.
#pragma once

#include <cstdint>
#include <string>

namespace CommonDialogs {

class iDialogPresenter {
public:
    virtual ~iDialogPresenter() = default;
    // A modal message box reading "number message".
    virtual void ErrorDialog(int32_t number, const std::string& message) = 0;
};

// Installs the presenter (not owned); nullptr removes it.
void SetPresenter(iDialogPresenter* presenter);

// Shows "number message" and returns when it is dismissed; without a presenter nothing is shown.
void ErrorDialog(int32_t number, const std::string& message);

} // namespace CommonDialogs
