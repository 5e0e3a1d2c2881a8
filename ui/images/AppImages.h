// The start-up step that makes the application's image library: a new library, opened and loaded
// from the "Images" folder of "Libraries", replacing any earlier one; the composition root puts it
// in the image server's slot. The library lives until the program ends.
#pragma once

class cImageServer;

namespace AppImages {

void LoadImages();
// The library made last; nullptr before LoadImages.
cImageServer* Library();

} // namespace AppImages
