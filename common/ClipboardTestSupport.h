// A system clipboard for tests: installed while it lives, holding an optional text and counting
// what the program reads from it and exports to it.
#pragma once

#include "common/ClipboardFunctions.h"

#include <cstdint>
#include <optional>
#include <string>

class FakeSystemClipboard : public iSystemClipboard {
public:
    bool TextAvailable() override { return text.has_value(); }
    std::string Text() override {
        ++reads;
        return text.value_or("");
    }
    void SetText(const std::string& value) override {
        text = value;
        ++exports;
    }
    // Only the program's exports change the owner here; a test that plays another application
    // sets the text directly and bumps the count itself.
    uint64_t ChangeCount() override { return exports; }

    std::optional<std::string> text;
    uint64_t reads = 0;
    uint64_t exports = 0;

private:
    const ServiceSlot<iSystemClipboard>::Scoped installed_{ClipboardFunctions::SystemClipboardSlot,
                                                           this};
};
