#pragma once

// The ui folders of the item kinds. Each folder registers its kinds' presenters in one function
// of its own, `register<Folder>Ui(table, parts)`, declared here; `makeItemPresenters` calls them
// all. A kind's folder is added by one line here.
// clang-format off
#define HALVORO_ITEM_UIS(UI) \
    UI(Ats)                  \
    UI(AudioPower)           \
    UI(Curtain)              \
    UI(Dimmer)               \
    UI(Door)                 \
    UI(DoorLock)             \
    UI(Fan)                  \
    UI(FanCoil)              \
    UI(Gas)                  \
    UI(Gsm)                  \
    UI(HubSwitch)            \
    UI(Key)                  \
    UI(LevelMeter)           \
    UI(LuxMeter)             \
    UI(MultiMeter)           \
    UI(MusicPlayer)          \
    UI(NewLight)             \
    UI(Outlet)               \
    UI(Pixel)                \
    UI(RangeMeter)           \
    UI(Remote)               \
    UI(Rgb)                  \
    UI(Security)             \
    UI(Sensors)              \
    UI(Stair)                \
    UI(Swl)                  \
    UI(THControl)            \
    UI(Thermostat)           \
    UI(TouchKey)             \
    UI(TouchPanel)           \
    UI(Tracker)              \
    UI(Wac)
// clang-format on

namespace halvoro {

class ItemPresenterTable;
struct ItemScreenParts;

#define HALVORO_ITEM_UI_DECLARE(Folder)                                                            \
    void register##Folder##Ui(ItemPresenterTable& table, const ItemScreenParts& parts);
HALVORO_ITEM_UIS(HALVORO_ITEM_UI_DECLARE)
#undef HALVORO_ITEM_UI_DECLARE

} // namespace halvoro
