// The start-up step that makes the application's image library: a new library, opened, loaded
// from the "Images" folder of "Libraries" and installed as the image server, replacing any
// earlier one. The library lives until the program ends.
#pragma once

class cImageServer;

namespace AppImages {

void LoadImages();
// The installed library; nullptr before LoadImages.
cImageServer* Library();

} // namespace AppImages
