// The image cache over the local API server's TLS: a cover loads only where the cache trusts the
// CA that signed the server's certificate, as the app's HTTP client does.
#include "testca/TestCertificates.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QSslCertificate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

QPixmap imagesHttpsFallback() {
    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    return blue;
}

TEST(NetworkImagesOverHttps, ACoverLoadsOnlyWhenTheCacheTrustsTheServersCa) {
    test::FakeApi api;
    QTemporaryDir other;
    const QString unrelatedCa = testca::writeUnrelatedCa(other.path());
    struct Case {
        const char* name;
        QString caFile; // empty: the system's roots only
        bool loads;
    };
    const Case cases[] = {{"the server's CA", api.caFile(), true},
                          {"another CA", unrelatedCa, false},
                          {"the system's roots", QString(), false}};
    const QString url =
        QStringLiteral("https://localhost:%1/music/playlists/favorite.jpg").arg(api.port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        std::function<QSslConfiguration()> tls;
        if (!c.caFile.isEmpty())
            tls = [file = c.caFile] {
                QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
                trusted.addCaCertificates(QSslCertificate::fromPath(file, QSsl::Pem));
                return trusted;
            };
        NetworkImageCache cache(folder.path(), nullptr, NetworkImageCache::kDefaultMemoryBytes,
                                tls);
        NetworkImageIO client(cache);
        std::unique_ptr<NetworkImage> image(client.getImage(url, imagesHttpsFallback()));
        ASSERT_TRUE(test::waitUntil([&] { return image->shown().has_value(); }));
        EXPECT_EQ(image->showsDefault(), !c.loads);
        if (c.loads) {
            EXPECT_GT(image->shown()->width(), 4);
        }
    }
}

} // namespace
} // namespace halvoro
