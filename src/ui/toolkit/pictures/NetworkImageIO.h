#pragma once

#include "ui/toolkit/pictures/ImageDiskStore.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoro {

// The application's persistent image cache: every URL is downloaded once, kept on disk under
// `folder` (up to `diskBytes`) and, up to `memoryBytes` of decoded pictures (the least recently
// asked go first), in memory, and later requests are served from there. Pictures are decoded on
// worker threads and the disk is read, written and trimmed on a worker of its own, so neither a
// page of covers nor a full disk folder holds the window up. A failed download or an answer that
// is not an image is kept nowhere, so a later request tries again. Pictures are fetched with the
// TLS trust `tls` answers (asked at the first download; without it, the system's), so the app's own
// servers are trusted here exactly as by its HTTP client.
class NetworkImageCache : public QObject {
public:
    // Enough for a few screens of covers; a long list scrolled to its end must not hold them all.
    static constexpr qsizetype kDefaultMemoryBytes = 64 * 1024 * 1024;

    explicit NetworkImageCache(const QString& folder, QObject* parent = nullptr,
                               qsizetype memoryBytes = kDefaultMemoryBytes,
                               std::function<QSslConfiguration()> tls = {},
                               qint64 diskBytes = ImageDiskStore::kDefaultBytes);
    ~NetworkImageCache() override;

    // Calls `done` with the image, or with none when it cannot be had, unless `receiver` has
    // gone by then. An image in memory is handed over at once.
    void load(const QUrl& url, QObject* receiver,
              std::function<void(const std::optional<QImage>&)> done);

    // The bytes of the decoded pictures held in memory.
    qsizetype memoryBytes() const { return images_.totalCost(); }

private:
    struct Waiter {
        QPointer<QObject> receiver;
        std::function<void(const std::optional<QImage>&)> done;
    };
    void fetch(const QUrl& url);
    // `fromDisk`: the bytes came from the disk, which drops them when they are no picture;
    // downloaded ones are written there only when they are.
    void decode(const QUrl& url, QByteArray data, bool fromDisk);
    void finished(const QUrl& url, const std::optional<QImage>& image);

    QCache<QUrl, QImage> images_;
    QHash<QUrl, std::vector<Waiter>> waiting_;
    std::function<QSslConfiguration()> tlsSource_;
    std::optional<QSslConfiguration> tls_;
    // Last, so that it goes first: a reply it ends on the way out still finds the waiters.
    QNetworkAccessManager network_;
    // Used only by `disk_`'s one thread.
    ImageDiskStore store_;
    // The decoders, waited for on the way out: each hands its picture back to this object.
    QThreadPool decoders_;
    // One thread, so that the store is never used by two at once.
    QThreadPool disk_;
};

// How a picture fills its box.
enum class ImageFit { Fill, Cover, FitWidth };

// A picture from the network: blank while it loads, `defaultImage` when it cannot be loaded.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    NetworkImage(NetworkImageCache& cache, const QUrl& url, QPixmap defaultImage, ImageFit fit,
                 QWidget* parent = nullptr);

    // Nothing yet while it loads.
    const std::optional<QPixmap>& shown() const { return shown_; }
    bool showsDefault() const { return showsDefault_; }

Q_SIGNALS:
    // The picture, or the default one, is there to show.
    void loaded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap defaultImage_;
    ImageFit fit_;
    std::optional<QPixmap> shown_;
    // `shown_` at the size last drawn.
    QPixmap scaled_;
    bool showsDefault_ = false;
};

// Turns an image URL into a picture component.
class NetworkImageClient {
public:
    virtual ~NetworkImageClient() = default;
    // `height` and `width` are left to the enclosing layout.
    virtual NetworkImage* getImage(const QString& url, const QPixmap& defaultImage,
                                   ImageFit fit = ImageFit::Fill,
                                   std::optional<double> height = std::nullopt,
                                   std::optional<double> width = std::nullopt) = 0;
};

// The desktop loader, over the application's image cache.
class NetworkImageIO : public NetworkImageClient {
public:
    explicit NetworkImageIO(NetworkImageCache& cache) : cache_(cache) {}
    NetworkImage* getImage(const QString& url, const QPixmap& defaultImage,
                           ImageFit fit = ImageFit::Fill,
                           std::optional<double> height = std::nullopt,
                           std::optional<double> width = std::nullopt) override;

private:
    NetworkImageCache& cache_;
};

// The platform's loader.
std::unique_ptr<NetworkImageClient> createClient(NetworkImageCache& cache);

} // namespace halvoro
