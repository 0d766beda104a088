// The street map's tiles, drawn here so that the maps work with no internet: a plain town of
// streets every 128 pixels of the world and a park in some blocks, the same wherever a tile is
// asked, so that neighbouring tiles join.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "PngPicture.h"

#include <QImage>

namespace halvoro::fakeapi {
namespace {

constexpr int kTile = 256;
constexpr int kBlock = 128;
constexpr int kStreet = 6;
const QRgb kGround = qRgb(0xF2, 0xEF, 0xE9);
const QRgb kRoad = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kPark = qRgb(0xCD, 0xEB, 0xC0);

bool isPark(qint64 blockX, qint64 blockY) {
    return ((blockX * 73856093) ^ (blockY * 19349663)) % 7 == 0;
}

QByteArray tilePicture(int x, int y) {
    QImage image(kTile, kTile, QImage::Format_RGB32);
    for (int row = 0; row < kTile; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        const qint64 worldY = qint64(y) * kTile + row;
        for (int column = 0; column < kTile; ++column) {
            const qint64 worldX = qint64(x) * kTile + column;
            const bool street = worldX % kBlock < kStreet || worldY % kBlock < kStreet;
            line[column] = street                                     ? kRoad
                           : isPark(worldX / kBlock, worldY / kBlock) ? kPark
                                                                      : kGround;
        }
    }
    return pngOf(image);
}

} // namespace

void ApiRoutes::addMapTileRoutes() {
    add("/shiveh/xyz/1.0.0/Shiveh:Shiveh@EPSG:3857@png", Access::open,
        [this](const ApiRequest& request, const Caller&) {
            if (request.param("x-api-key") != data_.mapTileKey())
                return ApiReply::unauthenticated();
            const auto& parts = request.extraSegments;
            if (parts.size() != 3 || !parts[2].ends_with(".png")) return ApiReply::notFound();
            const auto z = parseInteger(parts[0]);
            const auto x = parseInteger(parts[1]);
            const auto y = parseInteger(parts[2].substr(0, parts[2].size() - 4));
            if (!z || !x || !y || *z < 0 || *z > 19) return ApiReply::notFound();
            const std::int64_t count = std::int64_t(1) << *z;
            if (*x < 0 || *x >= count || *y < 0 || *y >= count) return ApiReply::notFound();
            return ApiReply::bytes(tilePicture(int(*x), int(*y)), "image/png");
        });
}

} // namespace halvoro::fakeapi
