/*
 * Finds the picture to show for a floor plan and hands the caller its path: a cached file, a fresh
 * download or the no-plan picture. Unless there is no plan to look for, both getImage forms lead
 * to fromCache, which calls itself once more after a download with `downloadedNow` set; that flag
 * is what ends the loop. `done` runs before getImage returns when no download is needed.
 */
#include "core/services/files/BuildingBackgroundIO.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Floor.h"
#include "core/support/ImageFiles.h"

#include <QFileInfo>

namespace halvoro {

BuildingBackgroundIO::BuildingBackgroundIO(FileManager files, PictureCheck isPicture)
    : files_(std::move(files)), isPicture_(std::move(isPicture)) {}

void BuildingBackgroundIO::getImage(const Floor& floor,
                                    std::function<void(QString path)> done) const {
    const QString fileName = QString::fromStdString(floor.image);
    if (!isPlainFileName(fileName)) return done(imagePath(ImageFile::NoPlan));
    fromCache(fileName, std::to_string(floor.id), false, std::move(done));
}

void BuildingBackgroundIO::getImage(const Building& building, const Floor* floor,
                                    std::function<void(QString path)> done) const {
    if (!floor && !building.floors.empty()) floor = building.floors.front().get();
    // Answered here so that a floor without a picture is not logged as a refused file name by the
    // other getImage.
    if (!floor || floor->image.empty()) return done(imagePath(ImageFile::NoPlan));
    getImage(*floor, std::move(done));
}

void BuildingBackgroundIO::fromCache(QString fileName, std::string floorId, bool downloadedNow,
                                     std::function<void(QString)> done) const {
    const QString path = files_.getDocumentsPath() + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(path)) {
        if (isPicture_(path)) return done(path);
        // A bad download would be fetched again forever: one fresh copy is all it gets.
        if (!files_.deleteFile(fileName) || downloadedNow)
            return done(imagePath(ImageFile::NoPlan));
    } else if (downloadedNow) {
        return done(imagePath(ImageFile::NoPlan));
    }
    // The answer may come after this object is gone: it works on a copy of its parts.
    files_.downloadAndSave(
        Urls::displayImage, fileName, floorId,
        [self = *this, fileName, floorId, done = std::move(done)](std::optional<QString> saved) {
            if (!saved || saved->isEmpty()) return done(imagePath(ImageFile::NoPlan));
            // Downloads overwrite by default, so the saved name is `fileName` itself and this
            // second pass looks at the new file.
            self.fromCache(fileName, floorId, true, done);
        });
}

} // namespace halvoro
