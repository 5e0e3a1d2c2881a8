// The owner that a filter editor asks before it saves: the filter library, which keeps names
// unique and categories valid.
#pragma once

#include <string>

class iFilterOwner {
public:
    virtual ~iFilterOwner() = default;
    virtual bool VerifyName(const std::string& name) = 0;
    virtual bool VerifyCategory(const std::string& category) = 0;
};
