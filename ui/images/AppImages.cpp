/*
 * Fills a new image server first and only then swaps it in; the swap destroys the earlier one, so
 * a pointer from Library() must not be kept across LoadImages.
 */
#include "ui/images/AppImages.h"

#include "ui/images/cImageServer.h"

#include <memory>

namespace AppImages {

namespace {
std::unique_ptr<cImageServer> library;
}

void LoadImages() {
    auto loaded = std::make_unique<cImageServer>();
    loaded->Open();
    loaded->LoadAppImages();
    library = std::move(loaded);
}

cImageServer* Library() {
    return library.get();
}

} // namespace AppImages
