#pragma once

#include "core/services/files/FileManager.h"

#include <QString>

#include <functional>

namespace halvoro {

class Building;
class Floor;

// Floor-plan pictures, cached in the documents folder under the floor's image name. The core
// decides which file a floor shows; the screen that shows it decodes the picture.
class BuildingBackgroundIO {
public:
    // Whether the file at a path is a picture the screen can show.
    using PictureCheck = std::function<bool(const QString& path)>;

    // `files` and `isPicture` are copied; the gateway `files` holds outlives the answers.
    BuildingBackgroundIO(FileManager files, PictureCheck isPicture);

    // Gives `done` the path of the floor's picture: the cached file, else a fresh download of
    // it, else imagePath(NoPlan). A cached file that is no picture is deleted and downloaded
    // again once; a download that is no picture either is deleted too, leaving no bad file.
    void getImage(const Floor& floor, std::function<void(QString path)> done) const;
    // The same for `floor` of `building` (none: its first floor); the no-plan picture for a
    // floor without one or a building without floors.
    void getImage(const Building& building, const Floor* floor,
                  std::function<void(QString path)> done) const;

private:
    void fromCache(QString fileName, std::string floorId, bool downloadedNow,
                   std::function<void(QString)> done) const;

    FileManager files_;
    PictureCheck isPicture_;
};

} // namespace halvoro
