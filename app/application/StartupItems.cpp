#include "app/application/StartupItems.h"

#include "common/AppFolders.h"
#include "core/text/streams/PosixFile.h"
#include "core/text/streams/ReplacementFile.h"
#include "platform/runtime/RuntimeException.h"

#include <optional>
#include <sstream>
#include <string>

namespace StartupItems {

namespace {

constexpr const char* kEntryName = "vorlane.desktop";
constexpr const char* kMark = "X-Vorlane-LoginItem=true";

std::filesystem::path entryFile() {
    const std::filesystem::path config = AppFolders::UserConfigFolder();
    return config.empty() ? config : config / "autostart" / kEntryName;
}

// The program as one quoted argument of an Exec line: inside the quotes '"', '`', '$' and '\'
// are escaped with '\', every '\' is doubled again as the file's string escaping requires, and
// '%' is doubled so that it is no field code. Line breaks and tabs are written as escapes, so
// that no name can add lines of its own to the entry.
std::string execArgument(const std::filesystem::path& program) {
    std::string quoted = "\"";
    for (const char c : program.string()) {
        if (c == '\n' || c == '\r' || c == '\t') {
            quoted += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            continue;
        }
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '\\')
            quoted += "\\\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string entryText(const std::filesystem::path& program) {
    return "[Desktop Entry]\nType=Application\nName=Vorlane\nIcon=vorlane\nExec=" +
           execArgument(program) + "\nTerminal=false\n" + kMark + "\n";
}

// The entry's text; none when it cannot be read (or there is no entry). Every start looks, a
// filter call from the shell too, so this reads without a C++ stream, whose first use would build
// the classic locale's every facet for this alone.
std::optional<std::string> readEntry(const std::filesystem::path& file) {
    PosixFile input = PosixFile::OpenForReading(file);
    if (!input.IsOpen())
        return std::nullopt;
    try {
        std::string text(size_t(input.GetLength()), '\0');
        input.Read(text.data(), text.size());
        return text;
    } catch (const RuntimeException&) {
        return std::nullopt;
    }
}

bool isOurs(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line == kMark)
            return true;
    return false;
}

} // namespace

bool HasStartupItem(const std::filesystem::path& program) {
    const auto text = readEntry(entryFile());
    return text && *text == entryText(program);
}

bool AddStartupItem(const std::filesystem::path& program) {
    const std::filesystem::path file = entryFile();
    if (file.empty())
        return false;
    const auto text = readEntry(file);
    if (text && *text == entryText(program))
        return true;
    std::error_code error;
    if ((text && !isOurs(*text)) || (!text && std::filesystem::exists(file, error)))
        return false;
    try {
        std::filesystem::create_directories(file.parent_path(), error);
        ReplacementFile replacement(file);
        const std::string written = entryText(program);
        replacement.File().Write(written.data(), written.size());
        replacement.Commit();
        return true;
    } catch (const RuntimeException&) {
        return false;
    }
}

bool RemoveStartupItem(const std::filesystem::path& program) {
    const std::filesystem::path file = entryFile();
    if (!HasStartupItem(program))
        return false;
    std::error_code error;
    return std::filesystem::remove(file, error);
}

} // namespace StartupItems
