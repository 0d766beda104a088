#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace halvoro::fakeapi {

// A cover: a PNG of a colour taken from `seed` with the first letter of `title` on it; a wide
// one (2:1) for the featured covers.
QByteArray drawMusicCover(std::uint32_t seed, const QString& title, bool wide);

} // namespace halvoro::fakeapi
