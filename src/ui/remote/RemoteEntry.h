#pragma once

#include "core/support/Json.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace halvoro {

class Building;
class URRemote;
class UniversalRemote;
enum class RemoteType;
struct RemoteScreens;
struct URKey;

// The ways into the remote and air-conditioner screens; each opens over `from`'s window.

// The remote list of `building`: `item`'s remotes, or the first universal remote item's when
// `item` is null (the building menu's "Remotes").
void openRemoteList(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<UniversalRemote>& item, QWidget* from);

// What a remote's tile opens: the air-conditioner page for an air conditioner (device kind 9),
// the control screen for any other remote.
void openRemote(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from);
// The tile's "Edit": the air-conditioner edit dialog for an air conditioner, else the editor.
void editRemote(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from);

// --- the screens behind them

// The control screen of a remote of any kind but an air conditioner.
void openRemoteControl(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                       const std::shared_ptr<URRemote>& remote, QWidget* from);
// Puts `item`'s board in learn mode for `remote`'s kind and, once the board confirms, opens the
// key learning dialog for `key` (a key of `remote`); `onSaved` runs after a code was stored in it.
void learnKey(const RemoteScreens& screens, const std::shared_ptr<UniversalRemote>& item,
              const std::shared_ptr<URRemote>& remote, URKey& key, std::function<void()> onSaved,
              QWidget* from);
// The editor of `remote` (a new one from the add flows, or one of the list), which stores it
// with its done control. `closesOnTapOutside`: a tap beside the editor closes it.
void openRemoteEditor(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                      const std::shared_ptr<UniversalRemote>& item,
                      const std::shared_ptr<URRemote>& remote, bool closesOnTapOutside,
                      QWidget* from);
// Copies one of the building's remotes of `type` to `item` under a new name, and stores it.
void openRemoteCopy(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<UniversalRemote>& item, RemoteType type, QWidget* from);

// The air-conditioner page of an air-conditioner remote, pushed as a page.
void openAcPage(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from);
// Renames an air-conditioner remote and moves it to another region.
void openAcEdit(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from);
// Learns a new air conditioner, named and with deep learning on, step by step; stores it when
// done.
void openAcLearning(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<UniversalRemote>& item,
                    const std::shared_ptr<URRemote>& remote, QWidget* from);
// Learns the extra button `number` (1 to 8) of an air conditioner's page into `remote`'s
// learned codes, replacing a button of that number; stores the remote when done, then runs
// `onSaved` with it.
void openAcButtonLearning(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                          const std::shared_ptr<UniversalRemote>& item,
                          const std::shared_ptr<URRemote>& remote, std::int64_t number,
                          std::function<void(const std::shared_ptr<URRemote>&)> onSaved,
                          QWidget* from);

// A frame of the IR brand database that worked when tried.
struct IrFrameChoice {
    // The brand, as the server lists it ("id", "name").
    Json brand;
    // The frame ("id", "name").
    Json frame;
    // The frame's buttons ("name", "data").
    std::vector<Json> buttons;
    bool airConditioner = false;
};
// The IR brand database's brands of device kind `deviceKind`, then the chosen brand's frames
// tried on `item`; `onFound` runs with the frame that worked.
void chooseFromIrDatabase(const RemoteScreens& screens,
                          const std::shared_ptr<UniversalRemote>& item, std::int64_t deviceKind,
                          std::function<void(const IrFrameChoice&)> onFound, QWidget* from);

} // namespace halvoro
