/*
 * Builds the settings telegram for a touch key from its options.
 */
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_OPTIONS.h"

namespace halvoro {

// The set of values sent does not depend on `config`: with 4 the colours and lock timeout still go
// along, so `options` must hold their current values too.
TOUCH_KEY_UPDATE_OPTIONS::TOUCH_KEY_UPDATE_OPTIONS(std::int64_t itemId, std::int64_t config,
                                                   const TouchKeyOptions& options, bool all)
    : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_SETTINGS,
                      {{"config", config},
                       {"lockTimeout", options.lockTimeout},
                       {"onColor", options.onColor.rgbJson()},
                       {"offColor", options.offColor.rgbJson()},
                       {"logoColor", options.logoColor.rgbJson()},
                       {"keyBrightness", options.keyBrightness},
                       {"logoBrightness", options.logoBrightness},
                       {"all", all}}) {}

} // namespace halvoro
