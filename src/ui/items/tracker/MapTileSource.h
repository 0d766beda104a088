#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace halvoro {

class Clock;
class MyHttpOverrides;

// One 256-pixel square of the street map in the XYZ scheme.
struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TileKey&, const TileKey&) = default;
};
size_t qHash(const TileKey& key, size_t seed = 0);

// Where the map's tiles come from: the service's address, the key it asks of every request and
// the name the application gives itself.
struct MapTileAddress {
    QString server;
    QString apiKey;
    QByteArray userAgent;
};

// The street map's tiles, fetched over HTTPS on the application's network and decoded on a
// worker thread, so that a map being panned never waits for a picture. Decoded tiles are kept
// for the run up to a memory budget, the least recently drawn going first; a tile that failed
// is asked again only after a pause.
class MapTileSource : public QObject {
    Q_OBJECT
public:
    MapTileSource(MyHttpOverrides& http, const Clock& clock, MapTileAddress address,
                  QObject* parent = nullptr);
    ~MapTileSource() override;

    // The tile when it is at hand; otherwise its fetch starts (once) and `tileReady` follows.
    const QImage* tile(const TileKey& key);
    // The tile when it is at hand, fetching nothing.
    const QImage* cached(const TileKey& key);
    // Fetches of tiles outside `wanted` stop: a map panned on needs other tiles first.
    void abandonAllBut(const QSet<TileKey>& wanted);
    QUrl urlOf(const TileKey& key) const;
    int fetching() const { return int(replies_.size()); }

Q_SIGNALS:
    void tileReady(const TileKey& key);

private:
    void fetch(const TileKey& key);
    void finished(const TileKey& key, QNetworkReply* reply);

    MyHttpOverrides& http_;
    const Clock& clock_;
    MapTileAddress address_;
    // Cost in kilobytes.
    QCache<TileKey, QImage> images_;
    QHash<TileKey, QNetworkReply*> replies_;
    QSet<TileKey> decoding_;
    // When each failed tile failed, in the clock's milliseconds.
    QHash<TileKey, qint64> failedAt_;
};

} // namespace halvoro
