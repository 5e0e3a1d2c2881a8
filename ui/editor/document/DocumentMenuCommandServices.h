// The window layer as the application's menu commands reach it: the dialogs they ask with, the
// editor windows brought back and the maker's links.
#pragma once

#include "app/application/iMenuCommandServices.h"

class DocumentMenuCommandServices : public iMenuCommandServices {
public:
    void ShowAllDocuments() override;
    bool EditFileEncodings(std::string& openEncoding, std::string& saveEncoding) override;
    bool InputChar(const std::string& message, int32_t& code, std::string& text) override;
    void GoKWEmail() override;
    void GoKWWeb() override;
};
