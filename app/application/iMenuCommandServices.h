// What the application's menu commands ask of the window layer beyond iWindowServices: the windows
// and dialogs they open and the maker's links. The window layer hands it over with its windows
// among the application's services; without one the commands open nothing and every question is
// answered as if it had been cancelled.
#pragma once

#include <cstdint>
#include <string>

class iMenuCommandServices {
public:
    virtual ~iMenuCommandServices() = default;
    // Restores every minimised editor window.
    virtual void ShowAllDocuments() = 0;
    // The file-encodings dialog on the two encoding names; true, with the chosen names, on OK.
    virtual bool EditFileEncodings(std::string& openEncoding, std::string& saveEncoding) = 0;
    // The character prompt, starting from code and text (-1 and the empty text leave both fields
    // empty); true on OK, with the number of the code field and the text of the character field.
    virtual bool InputChar(const std::string& message, int32_t& code, std::string& text) = 0;
    // A new mail to the maker's support address; the maker's web page in the browser.
    virtual void GoKWEmail() = 0;
    virtual void GoKWWeb() = 0;
};
