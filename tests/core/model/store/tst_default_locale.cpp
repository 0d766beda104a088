#include "core/model/store/DefaultLocale.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvoro;

TEST(DefaultLocale, StoredCodeOrPersian) {
    QTemporaryDir dir;
    StorageManager store;
    ASSERT_TRUE(store.init(dir.path()));
    EXPECT_EQ(getDefaultLocale(store), Language::Persian); // nothing stored

    const std::pair<const char*, Language> cases[] = {
        {"fa", Language::Persian}, {"en", Language::English}, {"ar", Language::Arabic},
        {"EN", Language::Persian}, {"de", Language::Persian}, {"", Language::Persian},
    };
    for (const auto& [code, expected] : cases) {
        store.writeString(storeKeys::locale, code);
        EXPECT_EQ(getDefaultLocale(store), expected) << code;
    }
}
