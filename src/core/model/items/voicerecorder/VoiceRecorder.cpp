/*
 * Keeps the board's list of voice recordings and saves or deletes files in its folder. A save runs
 * in stages: the upload ends, the item asks for the board's state, and the next "files" list or a
 * timeout settles the answer. One save at a time can wait for its listing, held in the pending
 * name and callback.
 */
#include "core/model/items/voicerecorder/VoiceRecorder.h"

#include "core/model/item/ItemKind.h"
#include "core/model/item/ItemPort.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/file/BoardPath.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/support/JsonRead.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace halvoro {

HALVORO_ITEM_KIND(voiceRecorder, VoiceRecorder);

VoiceRecorder::VoiceRecorder(ItemRecord item) : Item(std::move(item)) {}

void VoiceRecorder::onUpdateItem(const Json& json, const Command*) {
    onUpdateLog(json);
    const Json* files = json::optionalList(json, "files");
    if (!files) return;
    // Reading a name may throw midway, so the list is filled aside and moved in only when
    // complete.
    std::vector<VoiceRecord> listed;
    listed.reserve(files->size());
    for (const Json& file : *files)
        listed.push_back({json::requiredText(file, "name")});
    recordings = std::move(listed);
    updateViews();
    // The first list to arrive while a save waits settles it: false at once when the name is not
    // in it, without using up the wait.
    if (pendingAnswer_)
        finishSave(std::ranges::any_of(
            recordings, [this](const VoiceRecord& record) { return record.name == pendingName_; }));
}

std::span<const std::string_view> VoiceRecorder::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "files"};
    return keys;
}

void VoiceRecorder::saveRecording(const std::string& fileName, const QByteArray& bytes,
                                  std::function<void(bool saved)> answer) {
    // The name is typed by the user: it must stay a file of the recorders' folder.
    const std::optional<std::string> path = BoardPath::join(folder, fileName);
    if (!path) throw std::runtime_error("not a file name: " + fileName);
    ItemPort* port = context ? context->items : nullptr;
    if (!port || !getDevice()) throw std::runtime_error("the voice recorder has no board");
    // Cleared before the transfer starts, so an earlier save's success is not taken for this
    // one's.
    uploadFinished = false;
    // The item may be destroyed during the transfer. The pointer is then null, and the callback
    // ends without calling `answer`.
    QPointer<VoiceRecorder> self(this);
    const bool started = port->upload(*this, *path, bytes, [self, fileName, answer](bool) {
        if (self) self->awaitListing(fileName, answer);
    });
    if (!started) answer(false);
}

void VoiceRecorder::deleteRecording(const std::string& fileName) const {
    sendCommand(COMM_FTP_DELETE_FILES(folder, {fileName}));
}

void VoiceRecorder::awaitListing(const std::string& fileName,
                                 std::function<void(bool saved)> answer) {
    // A transfer's end does not say how it ended: the board's own list does.
    if (pendingAnswer_) finishSave(false);
    // Name and callback are set before the state request, so the list it brings finds them. Any
    // earlier waiting save has already heard false.
    pendingName_ = fileName;
    pendingAnswer_ = std::move(answer);
    listingWait_.restart(*this, kListingWaitMs, [this] { finishSave(false); });
    fullStateRequest();
}

void VoiceRecorder::finishSave(bool saved) {
    listingWait_.stop();
    uploadFinished = saved;
    // The callback is emptied before it is called: it hears one result, and it may itself start
    // another save without having that one's state wiped afterwards.
    if (const auto answer = std::exchange(pendingAnswer_, {})) answer(saved);
}

std::shared_ptr<VoiceRecorder> firstVoiceRecorder(const std::vector<std::shared_ptr<Item>>& items,
                                                  std::int64_t boardId) {
    // The cast gives null for other kinds of item, which skips them. With several recorders on the
    // board, the order of `items` decides.
    for (const auto& item : items)
        if (auto recorder = std::dynamic_pointer_cast<VoiceRecorder>(item);
            recorder && recorder->deviceId == boardId)
            return recorder;
    return nullptr;
}

} // namespace halvoro
