/*
 * Reads one menu file whole into a string and gives an empty one when it cannot be opened.
 */
#include "ui/popup/MenuResources.h"

#include "common/AppFolders.h"

#include <fstream>
#include <iterator>

namespace MenuResources {

std::string Load(int32_t id) {
    const std::filesystem::path file =
        AppFolders::LibrariesFolder() / "Menus" / (std::to_string(id) + ".menu");
    // Binary mode keeps length bytes from being changed as line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace MenuResources
