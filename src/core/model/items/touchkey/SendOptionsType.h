#pragma once

namespace halvoro {

// Which touch-key setting a TOUCH_KEY_UPDATE_OPTIONS carries; its index is the "config" sent.
enum class SendOptionsType { All, OnColor, OffColor, LogoColor, KeyBrightness, LogoBrightness };

} // namespace halvoro
