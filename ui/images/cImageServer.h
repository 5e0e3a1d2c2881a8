// The image library: every picture file of a folder, kept under its file name up to the first
// "." and handed out by name, as the stored picture itself or as a fresh copy masked by its
// "_mask" companion. Names stay sorted (without regard to case) so that a lookup is a binary
// search; two files that give one name are both kept and the first in sorted order answers.
#pragma once

#include "ui/images/iImageServer.h"

#include <filesystem>
#include <string>
#include <vector>

class cImageServer : public iImageServer {
public:
    std::shared_ptr<Picture> GetImage(const QString& name) override;
    std::shared_ptr<Picture> GetImageClone(const QString& name, bool mask,
                                           int32_t maskDepth) override;
    void Open() {}
    void Close();
    // Replaces the lists with the pictures of the folder; a path that is no folder keeps them.
    void LoadImages(const std::filesystem::path& folder);
    // Loads the "Images" folder of "Libraries", or says once that it cannot be found.
    void LoadAppImages();

protected:
    std::vector<std::string> Names;
    std::vector<std::shared_ptr<Picture>> Images;

private:
    std::shared_ptr<Picture> find(const QString& name) const;
};
