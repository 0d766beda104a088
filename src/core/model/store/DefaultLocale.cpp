/*
 * Looks up the stored locale code and gives kFallbackLanguage when languageForCode finds no
 * language for it.
 */
#include "core/model/store/DefaultLocale.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"

namespace halvoro {

Language getDefaultLocale(const StorageManager& store) {
    return languageForCode(store.readString(storeKeys::locale)).value_or(kFallbackLanguage);
}

} // namespace halvoro
