// For tests: a system clipboard held in memory that installs itself while it lives; an empty
// optional is a clipboard with no text on it.
#pragma once

#include "ClipboardFunctions.h"

#include <optional>
#include <string>

class FakeClipboard : public iSystemClipboard {
public:
    FakeClipboard() { ClipboardFunctions::SetSystemClipboard(this); }
    ~FakeClipboard() override { ClipboardFunctions::SetSystemClipboard(nullptr); }
    bool TextAvailable() override { return text.has_value(); }
    std::string Text() override { return text.value_or(""); }
    void SetText(const std::string& value) override { text = value; }
    std::optional<std::string> text;
};
