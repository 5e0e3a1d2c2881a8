// A window listed in the Window menu, bound to its entry by an identifier of its own.
#pragma once

#include <memory>
#include <string>

class cWindowMenuItem;

class iWMWindow {
public:
    virtual ~iWMWindow() = default;
    virtual std::string GetUUID() = 0;
    // A new entry; the caller takes it.
    virtual std::unique_ptr<cWindowMenuItem> wmGetItem() = 0;
    virtual bool wmDisplayItem() = 0;
};
