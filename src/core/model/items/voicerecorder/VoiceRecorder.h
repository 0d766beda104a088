#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ItemTimer.h"
#include "core/model/items/voicerecorder/VoiceRecord.h"

#include <QByteArray>

#include <functional>

namespace halvoro {

// A board's store of voice messages, which the alarm and the smart scenarios' calls play.
class VoiceRecorder : public Item {
public:
    // How long the board has to list a written recording once its transfer ended.
    static constexpr std::int64_t kListingWaitMs = 5000;

    explicit VoiceRecorder(ItemRecord item);

    // The board folder of the recordings.
    const std::string folder = "/0:/recorders/";
    // As the board last listed them.
    std::vector<VoiceRecord> recordings;
    // The board confirmed the current upload.
    bool uploadFinished = false;

    // Takes a log message; a "files" list replaces the recordings, in the board's order, and
    // redraws. Throws json::JsonReadError for a list or an element without a text "name": the
    // list keeps its previous value.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;

    // Writes `bytes` as `fileName` in the folder. When the transfer has ended (done, refused by
    // the board, or 20 s without progress: a transfer that keeps moving is waited for), the
    // item asks for the board's list; `answer` hears true once the board lists the file, false
    // when it does not within `kListingWaitMs` or the transfer could not start. Throws
    // std::runtime_error, and never answers, for a name that is not one entry of the folder or an
    // item without a board link.
    void saveRecording(const std::string& fileName, const QByteArray& bytes,
                       std::function<void(bool saved)> answer);
    // Asks the board to delete `fileName` from the folder; the list follows its next report.
    void deleteRecording(const std::string& fileName) const;

private:
    void awaitListing(const std::string& fileName, std::function<void(bool saved)> answer);
    void finishSave(bool saved);

    std::string pendingName_;
    std::function<void(bool saved)> pendingAnswer_;
    ItemTimer listingWait_;
};

// The first voice recorder among `items` on the board `boardId`; null when there is none.
std::shared_ptr<VoiceRecorder> firstVoiceRecorder(const std::vector<std::shared_ptr<Item>>& items,
                                                  std::int64_t boardId);

} // namespace halvoro
