#pragma once

#include "core/support/l10n/Language.h"

namespace halvoro {

class StorageManager;

// The language stored under "locale"; Persian when none is stored or the code is unknown.
Language getDefaultLocale(const StorageManager& store);

} // namespace halvoro
