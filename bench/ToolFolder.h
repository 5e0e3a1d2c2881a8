// A temporary folder for a standard tool run beside the program: its program file, its input and
// its output. File names cross into Qt as every text does, through QtText.
#pragma once

#include "common/QtText.h"

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bench {

class ToolFolder {
public:
    std::filesystem::path Path(const char* name) const {
        return std::filesystem::path(QtText::toUtf8(dir_.path())) / name;
    }
    // The same file as Qt's process and file classes take it.
    QString QtPath(const char* name) const { return QtText::fromUtf8(Path(name).string()); }
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    QTemporaryDir dir_;
};

} // namespace bench
