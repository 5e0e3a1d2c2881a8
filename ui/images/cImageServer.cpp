/*
 * Serves named pictures from two parallel lists, where Names[i] belongs to Images[i]. LoadImages
 * fills new lists, sorts them together and puts them in place at the end; find then searches with
 * the same CaseFold::Compare, and the two must keep agreeing on it. GetImage hands out the stored
 * object itself, so a change made to it reaches its other holders, while GetImageClone builds a
 * separate picture.
 */
#include "ui/images/cImageServer.h"

#include "common/AppFolders.h"
#include "common/ArrayExt.h"
#include "common/CaseFold.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "ui/images/PictureExt.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>

namespace {

const char* const kMissingFolder =
    "The Images folder could not be located due to an error. Please restart this application. "
    "If this happens again, please contact Kelmorn Works.";

} // namespace

std::shared_ptr<Picture> cImageServer::find(const QString& name) const {
    // A lookup never yields: controls fetch their pictures while their window is being shown,
    // and events run by a yield there may delete children the show is walking.
    const std::string key = QtText::toUtf8(name);
    const auto at = std::lower_bound(
        Names.begin(), Names.end(), key,
        [](const std::string& a, const std::string& b) { return CaseFold::Compare(a, b) < 0; });
    // lower_bound stops at the first name not below the key, so a missing name lands on its
    // neighbour or at the end; both must be ruled out.
    if (at == Names.end() || CaseFold::Compare(*at, key) != 0)
        return nullptr;
    return Images[size_t(at - Names.begin())];
}

std::shared_ptr<Picture> cImageServer::GetImage(const QString& name) {
    return find(name);
}

std::shared_ptr<Picture> cImageServer::GetImageClone(const QString& name, bool mask,
                                                     int32_t maskDepth) {
    const std::shared_ptr<Picture> stored = find(name);
    if (!stored)
        return nullptr;
    std::shared_ptr<Picture> copy = PictureExt::Clone(*stored, 0, true);
    if (!mask)
        return copy;
    // A request for "Tool" looks for a stored "Tool_mask"; without one, white takes the mask's
    // part. A maskDepth below 1 keeps the companion's own depth.
    if (const std::shared_ptr<Picture> maskImage = find(name + "_mask"))
        PictureExt::SetMask(*copy, *PictureExt::Clone(*maskImage, maskDepth, true), 0);
    else
        copy->Transparent = 1;
    return copy;
}

// Pictures already handed out live on through their shared_ptr.
void cImageServer::Close() {
    Names.clear();
    Images.clear();
}

void cImageServer::LoadImages(const std::filesystem::path& folder) {
    // The lists are built aside because Yield runs events during the loop: a lookup made from one
    // of them still finds the old lists, complete and sorted.
    std::vector<std::string> names;
    std::vector<std::shared_ptr<Picture>> images;
    const QDir directory(QtText::fromUtf8(folder.string()));
    if (!std::filesystem::is_directory(folder))
        return;
    const QStringList entries =
        directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& file : entries) {
        QImageReader reader(directory.filePath(file));
        QImage image;
        // "Tool.large.png" gives 4 and the name "Tool". A name without a dot gives -1 and
        // ".hidden.png" gives 0; both are skipped without being read. Folders and files that are
        // no pictures drop out when read() fails.
        const qsizetype dot = file.indexOf('.');
        // A name holds at least one character before the first ".".
        if (dot >= 1 && reader.read(&image)) {
            names.push_back(QtText::toUtf8(file.left(dot)));
            images.push_back(std::make_shared<Picture>(std::move(image)));
        }
        Universals::Yield();
    }
    // Both lists are reordered by name together, which keeps each picture at its name's index and
    // makes the binary search valid.
    ArrayExt::BinarySortByKey(names, images, CaseFold::Compare);
    Names = std::move(names);
    Images = std::move(images);
}

void cImageServer::LoadAppImages() {
    const std::filesystem::path folder = AppFolders::LibrariesFolder() / "Images";
    // Only a missing path brings up the message. A file at this path passes the test, and
    // LoadImages then returns without a word.
    if (!std::filesystem::exists(folder)) {
        CommonDialogs::MsgDialog(kMissingFolder);
        return;
    }
    LoadImages(folder);
}
