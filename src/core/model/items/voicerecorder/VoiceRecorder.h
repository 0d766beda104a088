#pragma once

#include "core/model/item/Item.h"
#include "core/model/items/voicerecorder/VoiceRecord.h"

namespace halvoro {

// A board's store of voice messages, which the alarm and the smart scenarios' calls play.
class VoiceRecorder : public Item {
public:
    explicit VoiceRecorder(const Item& item);

    // The board folder of the recordings.
    const std::string folder = "/0:/recorders/";
    // As the board last listed them.
    std::vector<VoiceRecord> recordings;
    // The board confirmed the current upload.
    bool uploadFinished = false;
};

} // namespace halvoro
