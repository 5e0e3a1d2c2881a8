// The file choosers of the document window: which file to open, and under which name to save.
// The window layer shows QFileDialog boxes; tests install a presenter that answers them.
#pragma once

#include "platform/runtime/ServiceSlot.h"

#include <filesystem>
#include <optional>
#include <string>

namespace DocumentFileDialogs {

class iFilePresenter {
public:
    virtual ~iFilePresenter() = default;
    virtual std::optional<std::filesystem::path> OpenFile(const std::string& title) = 0;
    virtual std::optional<std::filesystem::path> SaveFile(const std::string& title,
                                                          const std::string& suggestedName) = 0;
};

// The boxes of tests; empty, the QFileDialog boxes.
inline ServiceSlot<iFilePresenter> PresenterSlot;

// nullopt when the user cancelled.
std::optional<std::filesystem::path> OpenFile(const std::string& title);
std::optional<std::filesystem::path> SaveFile(const std::string& title,
                                              const std::string& suggestedName);

} // namespace DocumentFileDialogs
