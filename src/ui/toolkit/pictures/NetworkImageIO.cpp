#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QNetworkReply>
#include <QPainter>

namespace halvoro {

NetworkImageCache::NetworkImageCache(const QString& folder, QObject* parent, qsizetype memoryBytes,
                                     std::function<QSslConfiguration()> tls, qint64 diskBytes)
    : QObject(parent), images_(memoryBytes), tlsSource_(std::move(tls)), store_(folder, diskBytes) {
    disk_.setMaxThreadCount(1);
}

NetworkImageCache::~NetworkImageCache() {
    // A worker still running posts to this object; it must not outlive it. A decoder may hand a
    // picture to the disk, so the decoders end first; what the disk was given is still written.
    decoders_.clear();
    decoders_.waitForDone();
    disk_.waitForDone();
}

void NetworkImageCache::load(const QUrl& url, QObject* receiver,
                             std::function<void(const std::optional<QImage>&)> done) {
    if (const QImage* cached = images_.object(url)) {
        done(*cached);
        return;
    }
    auto& waiters = waiting_[url];
    waiters.push_back({receiver, std::move(done)});
    if (waiters.size() > 1) return; // already on its way
    disk_.start([this, url] {
        std::optional<QByteArray> stored = store_.read(url);
        QMetaObject::invokeMethod(
            this,
            [this, url, stored = std::move(stored)] {
                if (stored)
                    decode(url, *stored, true);
                else
                    fetch(url);
            },
            Qt::QueuedConnection);
    });
}

void NetworkImageCache::fetch(const QUrl& url) {
    QNetworkRequest request(url);
    if (!tls_) tls_ = tlsSource_ ? tlsSource_() : QSslConfiguration::defaultConfiguration();
    request.setSslConfiguration(*tls_);
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) return finished(url, std::nullopt);
        decode(url, reply->readAll(), false);
    });
}

void NetworkImageCache::decode(const QUrl& url, QByteArray data, bool fromDisk) {
    decoders_.start([this, url, data = std::move(data), fromDisk] {
        std::optional<QImage> image;
        // In the form the screen paints fastest, so that showing it costs no conversion there.
        if (QImage decoded; decoded.loadFromData(data))
            image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // An answer that is no picture must not be served from the disk next time either.
        if (image && !fromDisk)
            disk_.start([this, url, data] { store_.write(url, data); });
        else if (!image && fromDisk)
            disk_.start([this, url] { store_.remove(url); });
        QMetaObject::invokeMethod(
            this, [this, url, image] { finished(url, image); }, Qt::QueuedConnection);
    });
}

void NetworkImageCache::finished(const QUrl& url, const std::optional<QImage>& image) {
    // One larger than the whole memory is not kept (the cache refuses it).
    if (image) images_.insert(url, new QImage(*image), image->sizeInBytes());
    const std::vector<Waiter> waiters = waiting_.take(url);
    for (const Waiter& waiter : waiters)
        if (waiter.receiver) waiter.done(image);
}

NetworkImage::NetworkImage(NetworkImageCache& cache, const QUrl& url, QPixmap defaultImage,
                           ImageFit fit, QWidget* parent)
    : QWidget(parent), defaultImage_(std::move(defaultImage)), fit_(fit) {
    cache.load(url, this, [this](const std::optional<QImage>& image) {
        showsDefault_ = !image;
        shown_ = image ? QPixmap::fromImage(*image) : defaultImage_;
        scaled_ = {};
        update();
        Q_EMIT loaded();
    });
}

void NetworkImage::paintEvent(QPaintEvent*) {
    if (!shown_ || shown_->isNull()) return;
    QPainter painter(this);
    const QSizeF box = size();
    const QSizeF picture = shown_->size();
    QSizeF drawn = box;
    switch (fit_) {
    case ImageFit::Fill:
        break;
    case ImageFit::Cover:
        drawn = picture.scaled(box, Qt::KeepAspectRatioByExpanding);
        break;
    case ImageFit::FitWidth:
        drawn = QSizeF(box.width(), picture.height() * box.width() / picture.width());
        break;
    }
    // Scaled once per size, not at every paint: a list of covers repaints at each scroll.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (drawn * ratio).toSize();
    if (scaled_.size() != pixels) {
        scaled_ = shown_->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.setClipRect(rect());
    painter.drawPixmap(
        QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), scaled_);
}

NetworkImage* NetworkImageIO::getImage(const QString& url, const QPixmap& defaultImage,
                                       ImageFit fit, std::optional<double>, std::optional<double>) {
    return new NetworkImage(cache_, QUrl(url), defaultImage, fit);
}

std::unique_ptr<NetworkImageClient> createClient(NetworkImageCache& cache) {
    return std::make_unique<NetworkImageIO>(cache);
}

} // namespace halvoro
