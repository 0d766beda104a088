// The pickers an item dialog opens for a value or an item: each in the dialog frame, over the
// item's dialog, titled, with its close button; closing it sends nothing.
#include "ItemDialogWorld.h"
#include "ShownWidget.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/fan/Fan.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/swl/Swl.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/dimmer/DimmerDialog.h"
#include "ui/items/fan/FanDialog.h"
#include "ui/items/rgb/RgbDialog.h"
#include "ui/items/swl/SwlDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/ItemSelectorDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The id both of the region added below and of the input's region_id: the two must agree for the
// input to be found in the kitchen.
constexpr std::int64_t kPickersKitchen = 12;

// A second region, the kitchen, holds the input: a choice region by region has two regions.
void inputInTheKitchen(Json& account) {
    // The record is changed in place, before the account is built from it. `building` is a
    // reference, so the new region and the item's move both land in `account`.
    Json& building = account["buildings"][0];
    building["regions"].push_back(
        Json{{"id", kPickersKitchen}, {"name", "Kitchen"}, {"x", 0}, {"y", 0}});
    for (Json& item : building["items"])
        if (item["id"] == test::itemIdOf(ItemTypes::input)) item["region_id"] = kPickersKitchen;
}

// Hands the base a record of every item kind and the change that adds the kitchen, so each case
// below finds its light, fan, sensor or key in the account.
struct PickerWorld : test::ItemDialogWorld {
    PickerWorld() : ItemDialogWorld(test::itemRecordsOfEveryKind(), inputInTheKitchen) {
        // One colour in the RGB light's list, for a slot to pick.
        items.item<Rgb>(ItemTypes::rgbLight)->onUpdateItem(Json{{"cn", 1}});
    }
    template <typename Kind> std::shared_ptr<Kind> light(ItemTypes kind) {
        return items.item<Kind>(kind);
    }
};

// A picker of an item dialog, its title and its form.
struct PickerCase {
    // Used in traces, in the names of the pictures and to look a case up, so it has to be unique.
    const char* name;
    // Opens the item's dialog over `window`; what is then pressed to open the picker.
    std::function<QWidget*(PickerWorld& world, QWidget* window)> press;
    // The titles are compared letter for letter, including the space two of the Persian ones begin
    // with.
    const char* persian;
    const char* english;
    const char* arabic;
    std::function<bool(QWidget* form)> isForm;
};

template <typename Form> std::function<bool(QWidget*)> formOf() {
    // A dynamic_cast tells the form by its real type, so a derived form passes too, and a null
    // pointer gives false.
    return [](QWidget* form) { return dynamic_cast<Form*>(form) != nullptr; };
}

// Opens `dialog` over `window` and gives the button of its row `row`.
template <typename Dialog> QWidget* rowOf(Dialog* dialog, QWidget* window, int row) {
    // The dialog is opened first, so that the button returned is on the screen and can be clicked.
    // The press itself is left to openPicker(). Rows count from 0 and the index is not checked, so
    // the numbers in the cases must follow the dialogs' rows.
    DialogRoute::open(window, dialog);
    return dialog->rows()[std::size_t(row)]->button();
}

const std::vector<PickerCase>& pickerCases() {
    // Built once and shared by the tests. It can be, because a case holds functions that make the
    // dialog and not a dialog, and the world comes in as an argument. The order matters in one
    // place: a test below takes the colour slot as the case at index 2.
    static const std::vector<PickerCase> cases{
        {"dimmer-absence-level",
         [](PickerWorld& world, QWidget* window) {
             return rowOf(new DimmerDialog(DimmerDialog::Lights::ofLight(
                                               world.light<Dimmer>(ItemTypes::dimLight)),
                                           world.context),
                          window, 3);
         },
         " شدت روشنایی در زمان عدم حضور", "light intensity at the time of absence",
         "شدة السطوع أثناء الغياب", formOf<SliderPickerDialog>()},
        {"dimmer-presence-level",
         [](PickerWorld& world, QWidget* window) {
             return rowOf(new DimmerDialog(DimmerDialog::Lights::ofLight(
                                               world.light<Dimmer>(ItemTypes::dimLight)),
                                           world.context),
                          window, 4);
         },
         " شدت روشنایی در زمان حضور", "light intensity at the time of presence",
         "شدة السطوع في وقت الحضور", formOf<SliderPickerDialog>()},
        {"rgb-slot-colour",
         [](PickerWorld& world, QWidget* window) -> QWidget* {
             auto* dialog = new RgbDialog(
                 RgbDialog::Lights::ofLight(world.light<Rgb>(ItemTypes::rgbLight)), world.context);
             DialogRoute::open(window, dialog);
             return dialog->slotCards().front();
         },
         "رنگ مورد نظر را انتخاب کنید", "Select the desired color", "اختر اللون المطلوب",
         formOf<ColorPickerDialog>()},
        {"rgb-colour-count",
         [](PickerWorld& world, QWidget* window) {
             auto* dialog = new RgbDialog(
                 RgbDialog::Lights::ofLight(world.light<Rgb>(ItemTypes::rgbLight)), world.context);
             DialogRoute::open(window, dialog);
             return dialog->statusRows()[3]->button();
         },
         "تعداد رنگ رقص نور را انتخاب کنید", "Select the number of dance light colors",
         "اختر عدد ألوان الرقص الخفيفة", formOf<SliderPickerDialog>()},
        {"swl-sensor",
         [](PickerWorld& world, QWidget* window) {
             return rowOf(
                 new SwlDialog(SwlDialog::Lights::ofLight(world.light<Swl>(ItemTypes::swLight)),
                               world.context),
                 window, 1);
         },
         "انتخاب سنسور", "Select sensor", "اختيار المستشعر", formOf<ItemSelectorDialog>()},
        {"swl-key",
         [](PickerWorld& world, QWidget* window) {
             return rowOf(
                 new SwlDialog(SwlDialog::Lights::ofLight(world.light<Swl>(ItemTypes::swLight)),
                               world.context),
                 window, 3);
         },
         "انتخاب کلید", "Select Key", "اختر المفتاح", formOf<ItemSelectorDialog>()},
        {"fan-key",
         [](PickerWorld& world, QWidget* window) {
             // The fan's key is picked from a plain PickerList, unlike the switched light's key,
             // which has the same title but is chosen region by region.
             return rowOf(new FanDialog(world.light<Fan>(ItemTypes::fan), world.context), window,
                          3);
         },
         "انتخاب کلید", "Select Key", "اختر المفتاح", formOf<PickerList>()},
    };
    return cases;
}

QString pickerTitle(const PickerCase& c, Language language) {
    return textIn(language, c.persian, c.english, c.arabic);
}

// Opens the case's item dialog over `window` and then its picker; the picker's route, over the
// item dialog's, or null when none opened.
DialogRoute* openPicker(const PickerCase& c, PickerWorld& world, QWidget* window) {
    // This opens the item's dialog, so it must come before the topmost route is asked for; the
    // route found then is the one the picker has to cover.
    QWidget* press = c.press(world, window);
    DialogRoute* itemRoute = DialogRoute::topmostOver(window);
    if (!press || !itemRoute) return nullptr;
    QTest::mouseClick(press, Qt::LeftButton);
    DialogRoute* route = nullptr;
    // The picker may open a little later than the click. Until it does, the topmost route is still
    // the item dialog's, so the wait is for a different one.
    test::waitUntil([&] {
        route = DialogRoute::topmostOver(window);
        return route && route != itemRoute;
    });
    // After a timeout `route` is still the item dialog's own, and returning it would pass that off
    // as a picker. It becomes null, and the callers' assertion fails.
    return route != itemRoute ? route : nullptr;
}

TEST(ItemDialogPickers, EachOpensInTheFrameTitledWithItsCloseButton) {
    for (const PickerCase& c : pickerCases()) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no dialog or changed item is carried over from the
        // one before.
        PickerWorld world;
        DialogRoute* route = openPicker(c, world, &world.over.window);
        ASSERT_TRUE(route);
        // A picker opened straight over the window would have no route as its parent and fail
        // here.
        const DialogRoute* below = qobject_cast<DialogRoute*>(route->parentWidget());
        ASSERT_TRUE(below) << "over the item's dialog";
        auto* frame = qobject_cast<BaseDialogStructure*>(route->content());
        ASSERT_TRUE(frame) << "a bare " << route->content()->metaObject()->className();
        EXPECT_EQ(frame->header()->title()->text(), pickerTitle(c, Language::English));
        // The frame is the route's content and the form is the frame's, one level further in.
        EXPECT_TRUE(c.isForm(frame->content()));
        QAbstractButton* close = frame->header()->closeButton();
        ASSERT_TRUE(close && close->isVisible());
        // The result is dropped: the call takes away what opening the dialogs may have sent, so
        // that the check after closing sees only what closing sends.
        world.packets();
        QTest::mouseClick(close, Qt::LeftButton);
        // Only the picker may go. The topmost route has to be the item's dialog again, not null as
        // when both closed.
        EXPECT_TRUE(
            test::waitUntil([&] { return DialogRoute::topmostOver(&world.over.window) == below; }));
        EXPECT_TRUE(world.packets().empty()) << "closing picks nothing";
    }
}

TEST(ItemDialogPickers, SensorAndKeyOfASwitchedLightAreChosenRegionByRegion) {
    for (const char* name : {"swl-sensor", "swl-key"}) {
        SCOPED_TRACE(name);
        PickerWorld world;
        // Looked up by name, so the order of the cases does not matter here. The string_view
        // compares the letters, where two plain pointers would compare addresses. The result is
        // used without a check, so both names must stay in the list.
        const auto& c = *std::find_if(
            pickerCases().begin(), pickerCases().end(),
            [name](const PickerCase& each) { return std::string_view(each.name) == name; });
        DialogRoute* route = openPicker(c, world, &world.over.window);
        ASSERT_TRUE(route);
        auto* selector = test::shownWidget<ItemSelectorDialog>();
        ASSERT_TRUE(selector);
        ASSERT_TRUE(selector->regionSelector());
        EXPECT_EQ(selector->regionSelector()->count(), 2) << "the hall and the kitchen";
        ASSERT_FALSE(selector->rows().empty());
        // Empties the list of sent packets, so that the wait below cannot end on an old one.
        world.packets();
        // A press on a row is the whole choice: no confirming follows, and exactly one packet must
        // go out.
        QTest::mouseClick(selector->rows().front(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
        const auto sent = world.packets();
        ASSERT_EQ(sent.size(), 1u);
        // The two pickers look alike, so the command number shows that each choice went to its own
        // setting: 5 for the key, 13 for the sensor.
        EXPECT_EQ(sent[0]["com"], std::string_view(c.name) == "swl-key" ? 5 : 13);
    }
}

// Each colour slider's track shows its own channel, at 0 as well: a slot of black leaves no part
// before the thumbs, and grey tracks would not tell red, green and blue apart.
void expectChannelTracks(QWidget* shown) {
    auto* sliders = shown->findChild<RgbSliders*>();
    ASSERT_TRUE(sliders);
    for (const auto channel : {RgbSliders::Red, RgbSliders::Green, RgbSliders::Blue}) {
        QSlider* slider = sliders->slider(channel);
        // All three at 0, so the thumb stands at the start and the track beyond it is all there is
        // to see.
        EXPECT_EQ(slider->value(), 0);
        const QImage track = slider->grab().toImage();
        // Twelve pixels from the right edge and halfway down, a point on the track far from a
        // thumb at the left end.
        const QColor beyond = track.pixelColor(track.width() - 12, track.height() / 2);
        // Indexed by the channel itself, so Red, Green and Blue must be 0, 1 and 2 in this order.
        const int own[] = {beyond.red(), beyond.green(), beyond.blue()};
        const int mine = own[channel];
        for (int other = 0; other < 3; ++other) {
            if (other == int(channel)) continue;
            // A red track of (90, 40, 40) passes, as 90 is more than 60. A grey of (60, 60, 60)
            // fails, as 60 is not more than 80.
            EXPECT_GT(mine, own[other] + 20)
                << "channel " << channel << " shows " << beyond.name().toStdString();
        }
    }
}

TEST(ItemDialogPickers, ASlotsColourSlidersShowTheirChannelsAtZero) {
    PickerWorld world;
    // Taken by its place in the list; the assertion after it stops the test if the cases are ever
    // reordered.
    const auto& slot = pickerCases()[2];
    ASSERT_EQ(std::string(slot.name), "rgb-slot-colour");
    ASSERT_TRUE(openPicker(slot, world, &world.over.window));
    expectChannelTracks(test::shownWidget<ColorPickerDialog>());
}

TEST(ItemDialogPickers, Screenshots) {
    for (const PickerCase& c : pickerCases()) {
        // The world must outlive shootDialog(), whose functions hold it by reference and open the
        // picker anew for each language.
        PickerWorld world;
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("item-picker-%1").arg(QLatin1String(c.name)), {1280, 800},
            [&world, &c](const AppLocalizations& texts, QWidget* window) {
                // Set before openPicker(), as the dialogs take their language from the world when
                // they are made.
                world.language = texts.language();
                openPicker(c, world, window);
            },
            [&c](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts, pickerTitle(c, texts.language()));
                auto* frame = qobject_cast<BaseDialogStructure*>(shown);
                ASSERT_TRUE(frame);
                EXPECT_TRUE(c.isForm(frame->content()));
                // Only the colour picker has channel sliders; in the other pickers the search for
                // them would fail.
                if (dynamic_cast<ColorPickerDialog*>(frame->content())) expectChannelTracks(shown);
            });
    }
}

} // namespace
} // namespace halvoro
