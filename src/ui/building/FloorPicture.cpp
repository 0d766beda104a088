/*
 * Supplies the picture shown behind a floor's regions. The path arrives through a callback; the
 * built-in no-plan picture is rendered at once, while any other file is decoded on a pool thread
 * and the result is posted back to the application object's thread. The receiver is tested before
 * the work starts and again before delivery.
 */
#include "ui/building/FloorPicture.h"

#include "core/services/files/BuildingBackgroundIO.h"
#include "core/support/ImageFiles.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QThreadPool>

namespace halvoro {

QImage noPlanImage() {
    QSvgRenderer renderer(QStringLiteral(":/assets/images/NoPlan.svg"));
    QImage image(QSize(1200, 800), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

void loadFloorPicture(const Building& building, const Floor* floor,
                      const BuildingBackgroundIO& backgrounds, QObject* receiver,
                      std::function<void(QImage image)> shown) {
    const QPointer<QObject> guard(receiver);
    backgrounds.getImage(building, floor, [guard, shown = std::move(shown)](QString path) {
        if (!guard) return;
        if (path == imagePath(ImageFile::NoPlan)) return shown(noPlanImage());
        // Decoding a large plan would hold up the window: it is read on a worker thread.
        QThreadPool::globalInstance()->start([guard, shown, path] {
            // The receiver can be destroyed during this read, so the worker only carries `guard`
            // along and the posted call tests it.
            QImage image = QImageReader(path).read();
            if (image.isNull()) image = noPlanImage();
            QMetaObject::invokeMethod(qApp, [guard, shown, image = std::move(image)] {
                if (guard) shown(image);
            });
        });
    });
}

} // namespace halvoro
