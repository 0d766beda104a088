#pragma once

#include <QByteArray>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

namespace halvoro::fakeapi {

// The PNG file of a picture the server drew.
QByteArray pngOf(const QImage& image);

} // namespace halvoro::fakeapi
