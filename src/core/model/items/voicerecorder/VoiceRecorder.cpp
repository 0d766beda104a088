#include "core/model/items/voicerecorder/VoiceRecorder.h"

namespace halvoro {

VoiceRecorder::VoiceRecorder(const Item& item) : Item(item) {}

} // namespace halvoro
