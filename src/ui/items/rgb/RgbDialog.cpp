/*
 * Builds the control dialog for one RGB light or a group and sends each choice to all of them.
 * makeControls creates the widgets before the dialog object exists, because the base class needs
 * the main control and the pages in its constructor; the private constructor then takes them over,
 * asks for the state and draws. Callbacks send commands through the lights, while redraw reads the
 * master to refresh the view. The ring's colour waits in a debounce, and the slot grid reaches
 * redraw through a shared hook that lives from constructor to destructor.
 */
#include "ui/items/rgb/RgbDialog.h"

#include "core/model/items/rgb/Rgb.h"
#include "core/model/time/Time.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/common/ItemColor.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/Tappable.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/TrailingDebounce.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/CircleColorPicker.h"
#include "ui/toolkit/pickers/ColorDisc.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// Used for the ring and the disc alike.
constexpr int kRing = 260;
constexpr int kSwapIcon = 30;
constexpr int kSlot = 56;
constexpr int kSlotColumns = 4;
constexpr double kSlotRadius = 15;
// Height of a sensor colour card; its least width is three times this, 108.
constexpr int kSensorCard = 36;

using Lights = RgbDialog::Lights;

// The slots the dialog shows: the colour count, kept within the list's twelve slots (a board
// may report more, or a negative count).
int shownSlots(const Rgb& master) {
    // Clamped as a 64-bit number before the cast, so a huge count cannot wrap: 15 gives 12 and -1
    // gives 0.
    return int(std::clamp<std::int64_t>(master.colorList.count, 0, RgbColors::slotCount));
}

// Sends the light's output with `change` from every light of the dialog, in order.
void sendEach(const Lights& lights, const RgbOutputChange& change) {
    for (const auto& light : lights.all)
        light->sendOnOffCommand(change);
}

// `colour` in a single-colour mode that switches each light on.
RgbOutputChange coloured(const QColor& colour) {
    return {.color = colorOf(colour), .multiColor = false, .st = 1};
}

} // namespace

// The cards of the master's colour list, one per slot of its colour count; made anew when the
// count changes. A card's press opens the colour picker at its colour.
class RgbSlotGrid : public QWidget {
public:
    RgbSlotGrid(Lights lights, const ItemDialogContext& context, std::function<void()> redraw)
        : lights_(std::move(lights)), context_(context), redraw_(std::move(redraw)),
          grid_(new QGridLayout(this)) {
        grid_->setContentsMargins(10, 10, 10, 10);
        grid_->setSpacing(5);
        refresh();
    }

    const std::vector<ColorSwatch*>& cards() const { return cards_; }

    void refresh() {
        const int count = shownSlots(*lights_.master);
        // With an unchanged count the cards stay. Each gets its colour through a function that
        // reads the master, so a repaint is enough to show a new one.
        if (count == int(cards_.size())) {
            for (ColorSwatch* card : cards_)
                card->update();
            return;
        }
        for (ColorSwatch* card : cards_) {
            // Deletion waits for the event loop, so a card whose own event led here is not
            // destroyed in the middle of it. Hiding takes it off the screen and out of the
            // layout's reckoning until then.
            card->hide();
            card->deleteLater();
        }
        cards_.clear();
        for (int slot = 0; slot < count; ++slot) {
            const auto master = lights_.master;
            // The function reads the slot afresh instead of keeping a colour. Its index is in
            // range because slot stays below the clamped count.
            auto* card = new ColorSwatch(
                [master, slot] { return qColorOf(master->colorList.colors[std::size_t(slot)]); },
                context_.theme.textColor36, kSlotRadius);
            card->setFixedSize(kSlot, kSlot);
            onTap(card, [this, slot] { pick(slot); });
            // Fills row by row: slot 6 lands in row 1, column 2.
            grid_->addWidget(card, slot / kSlotColumns, slot % kSlotColumns);
            cards_.push_back(card);
        }
        setVisible(count > 0);
    }

private:
    void pick(int slot) {
        // The callback works on copies and not on this grid, which may be gone by the time a
        // colour is chosen.
        const Lights lights = lights_;
        const auto redraw = redraw_;
        const auto onSelect = [lights, slot, redraw](const QColor& chosen) {
            const Color color = colorOf(chosen);
            for (const auto& light : lights.all)
                light->sendColorSlot(slot, color);
            // The master's own list is written directly, so the redraw that follows shows the new
            // colour without waiting for a board to report it.
            lights.master->colorList.colors[std::size_t(slot)] = color;
            redraw();
        };
        openDialog(
            this,
            new ColorPickerDialog(qColorOf(lights_.master->colorList.colors[std::size_t(slot)]),
                                  onSelect, AppLocalizations(context_.language)),
            context_.theme);
    }

    Lights lights_;
    ItemDialogContext context_;
    std::function<void()> redraw_;
    QGridLayout* grid_;
    std::vector<ColorSwatch*> cards_;
};

// Carries what makeControls creates to the private constructor. The raw pointers own nothing: main
// and the pages are handed to the base class, the other widgets sit inside those, and ringSend
// gets the dialog as its parent.
struct RgbDialog::Controls {
    QWidget* main;
    QStackedWidget* pickers;
    CircleColorPicker* ring;
    RgbSliders* sliders;
    ColorDisc* disc;
    QAbstractButton* swap;
    std::vector<ItemRow*> statusRows;
    RgbSlotGrid* slotGrid;
    QList<ItemDialogPage*> pages;
    // The sensor and key pages' rows, handed to both page makers in turn; the "Status" page's rows
    // are kept apart in statusRows.
    std::vector<ItemRow*> rows;
    TrailingDebounce* ringSend;
    // The dialog's redraw, for the slot grid: set once the dialog exists.
    std::shared_ptr<std::function<void()>> redraw;
};

// lights is copied here, not moved: the order in which the arguments are evaluated is unspecified,
// so a move could empty it before makeControls reads it.
RgbDialog::RgbDialog(Lights lights, const ItemDialogContext& context)
    : RgbDialog(lights, context, makeControls(lights, context)) {}

RgbDialog::Controls RgbDialog::makeControls(const Lights& lights,
                                            const ItemDialogContext& context) {
    const auto master = lights.master;
    // The rows' look functions below keep a reference to this object, so it has to outlive the
    // dialog.
    const Language& language = context.language;
    Controls controls{};
    controls.redraw = std::make_shared<std::function<void()>>();

    // The ring sends only a colour that stays: the last one, even after the dialog closed.
    auto lastRingColour = std::make_shared<QColor>();
    // The ring writes the shared colour and the debounce reads it later, so both callbacks hold
    // the same object. With 250 ms of quiet, changes at 0, 100 and 200 ms lead to one send at
    // about 450 ms, carrying the third colour.
    controls.ringSend = new TrailingDebounce(
        kRingQuietMs, [lights, lastRingColour] { sendEach(lights, coloured(*lastRingColour)); });
    controls.ring = new CircleColorPicker(
        {.onChanged =
             [send = controls.ringSend, lastRingColour](const QColor& colour) {
                 *lastRingColour = colour;
                 send->restart();
             },
         .size = {kRing, kRing},
         .strokeWidth = 4,
         .thumbSize = 36,
         .initialColor = qColorOf(master->color)});
    // Fixed, here and on the slider page, so that the right-to-left direction of Persian or Arabic
    // does not carry over to the colour controls.
    controls.ring->setLayoutDirection(Qt::LeftToRight);
    auto* ringPage = new QWidget;
    auto* ringColumn = new QVBoxLayout(ringPage);
    ringColumn->addWidget(controls.ring, 0, Qt::AlignCenter);

    controls.disc = new ColorDisc([master] { return qColorOf(master->color); }, kRing);
    controls.sliders = new RgbSliders(qColorOf(master->color));
    QObject::connect(controls.sliders, &RgbSliders::moved, controls.disc,
                     [disc = controls.disc] { disc->update(); });
    // Dragging sends nothing; a command goes out on release only.
    QObject::connect(controls.sliders, &RgbSliders::released, controls.sliders,
                     [lights](RgbSliders::Channel channel, int value) {
                         // Starts from the master's present colour and replaces just the released
                         // channel. With the master at (10, 20, 30), green released at 200 sends
                         // (10, 200, 30) to every light, whatever colour the others had.
                         QColor colour = qColorOf(lights.master->color);
                         if (channel == RgbSliders::Red) colour.setRed(value);
                         if (channel == RgbSliders::Green) colour.setGreen(value);
                         if (channel == RgbSliders::Blue) colour.setBlue(value);
                         sendEach(lights, coloured(colour));
                     });
    auto* sliderPage = new QWidget;
    sliderPage->setLayoutDirection(Qt::LeftToRight);
    auto* sliderColumn = new QVBoxLayout(sliderPage);
    sliderColumn->addWidget(controls.disc, 1);
    sliderColumn->addWidget(controls.sliders);

    controls.main = new QWidget;
    controls.pickers = new QStackedWidget;
    // The order fixes the indexes: 0 is the ring and 1 the sliders. showsSliders and the swap
    // button both depend on it.
    controls.pickers->addWidget(ringPage);
    controls.pickers->addWidget(sliderPage);
    auto* mainColumn = new QVBoxLayout(controls.main);
    mainColumn->setContentsMargins(10, 10, 10, 10);
    mainColumn->addWidget(controls.pickers);
    // Made after the pickers have joined main, so it lies above them. It stays out of the layout
    // and keeps the place given by move.
    auto* swap = new QToolButton(controls.main);
    swap->setIcon(QIcon(imagePath(ImagesList::SwapArrows)));
    swap->setIconSize({kSwapIcon, kSwapIcon});
    swap->setAutoRaise(true);
    swap->move(10, 0);
    QObject::connect(swap, &QToolButton::clicked, controls.pickers, [pickers = controls.pickers] {
        // Turns 0 into 1 and 1 into 0, which works for exactly two pages.
        pickers->setCurrentIndex(1 - pickers->currentIndex());
    });
    controls.swap = swap;

    // The "Status" page.
    auto* output = new ItemRow(
        {.look =
             [master, &language] {
                 // Any state but 0 counts as on. A press sends the opposite of the master's state
                 // to every light, so a mixed group gets one common command: with the master on
                 // and another light off, both are sent 0.
                 return ItemRow::Look{master->st != 0 ? ImagesList::LampOn : ImagesList::LampOff,
                                      master->st != 0 ? textIn(language, "روشن", "on", "على")
                                                      : textIn(language, "خاموش", "off", "ايقاف"),
                                      false};
             },
         .onPressed =
             [lights](QWidget*) { sendEach(lights, {.st = lights.master->st == 0 ? 1 : 0}); }},
        context.theme);
    auto* mode = new ItemRow(
        {.look =
             [master, &language] {
                 return ItemRow::Look{
                     master->multiColor ? ImagesList::ColorCircle : ImagesList::Circle,
                     master->multiColor
                         ? textIn(language, "چند رنگ", "multiple colors", "ألوان متعددة")
                         : textIn(language, "تک رنگ", "single color", "لون واحد"),
                     false};
             },
         .onPressed =
             [lights, context](QWidget*) {
                 // Tests the raw count of the master alone, so a negative count is refused like 0.
                 // Nothing is sent then; the user only sees the warning.
                 if (lights.master->colorList.count <= 0)
                     return warn(context, "لطفا ابتدا تعداد رنگ را تعیین کنید",
                                 "Please set the color count first", "يُرجى ضبط عدد الألوان أولاً");
                 // Each light turns its own mode over.
                 sendEach(lights, {.changeMode = true});
             }},
        context.theme);
    auto* buttons = new QWidget;
    auto* buttonLine = new QHBoxLayout(buttons);
    buttonLine->setContentsMargins(0, 0, 0, 0);
    buttonLine->setSpacing(5);
    buttonLine->addWidget(output, 1);
    buttonLine->addWidget(mode, 1);
    auto* changeTime = new ItemRow(
        {.look =
             [master, &language] {
                 return ItemRow::Look{ImagesList::Clock,
                                      durationText(master->colorList.colorChangeTimeMs, language),
                                      false};
             },
         .onPressed =
             [lights, context](QWidget* from) {
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [lights](Time& picked) {
                                    // The time goes out in milliseconds, the unit in which the
                                    // master's colour list holds it.
                                    sendEach(lights,
                                             {.colorChangeTimeMs = picked.convertToMilliseconds()});
                                },
                                std::make_shared<Time>(), {.hasMilliSecond = true},
                                AppLocalizations(context.language)),
                            context.theme);
             }},
        context.theme);
    auto* count = new ItemRow(
        {.look =
             [master, &language] {
                 // Shows the count as reported, without the clamp. A reported 15 reads 15 here,
                 // while the slider, limited to the slots there are, opens at 12.
                 return ItemRow::Look{
                     ImagesList::ColorWheel,
                     textIn(language, "تعداد رنگ", "number of colors", "عدد الألوان") +
                         QString::number(master->colorList.count),
                     false};
             },
         .onPressed =
             [lights, context](QWidget* from) {
                 openDialog(
                     from,
                     new SliderPickerDialog(
                         {.onSelect =
                              [lights](int chosen) {
                                  // Only sends. The slot grid gets its new cards once the master's
                                  // count has changed and a redraw follows.
                                  sendEach(lights, {.numberOfColors = chosen});
                              },
                          .title = textIn(context.language, "تعداد رنگ رقص نور را انتخاب کنید",
                                          "Select the number of dance light colors",
                                          "اختر عدد ألوان الرقص الخفيفة"),
                          .value = shownSlots(*lights.master),
                          .min = 0,
                          .max = double(RgbColors::slotCount)},
                         AppLocalizations(context.language)),
                     context.theme);
             }},
        context.theme);
    // The order is the one statusRows() promises: output, mode, change time, colour count.
    controls.statusRows = {output, mode, changeTime, count};
    // The grid gets a wrapper that looks into the hook at each call, because the hook is still
    // empty now; a plain copy of the function would stay empty for good. After the dialog has
    // gone, a colour picker still open finds the hook empty and skips the redraw.
    controls.slotGrid = new RgbSlotGrid(lights, context, [redraw = controls.redraw] {
        if (*redraw) (*redraw)();
    });
    controls.pages << new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"),
                                         {buttons, changeTime, count, controls.slotGrid},
                                         context.theme);

    // The page makers are given the lights as OnOffItem. The cast back to Rgb in sensorOf holds
    // because the items and the master all come from this dialog's own lights.
    const LinkedOutputs outputs{.items = {lights.all.begin(), lights.all.end()},
                                .master = master,
                                .sensorOf = [](const OnOffItem& light) -> const Sensor& {
                                    return static_cast<const Rgb&>(light).sensor;
                                },
                                .linkFollowsMaster = true};
    // Makes the row for one of the sensor's two colours: onColor with presence, offColor without.
    // The row outlives this call, so its callbacks copy what they use, although the lambda itself
    // captures by reference.
    const auto colourRow = [&](ImagesList picture, bool presence) {
        const auto colour = [master, presence] {
            return qColorOf(presence ? master->sensor.onColor : master->sensor.offColor);
        };
        auto* card = new ColorSwatch(colour, context.theme.textColor36, 8);
        card->setMinimumSize(3 * kSensorCard, kSensorCard);
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return new ItemRow(
            {.look =
                 [picture] {
                     return ItemRow::Look{picture, {}, false};
                 },
             .onPressed =
                 [lights, colour, presence, context](QWidget* from) {
                     // Names just one of the two colours in the change and leaves the other at its
                     // default, so each row sets its own colour alone.
                     const auto onSelect = [lights, presence](const QColor& chosen) {
                         const Color picked = colorOf(chosen);
                         for (const auto& light : lights.all)
                             light->sendSetSensorCommand(presence
                                                             ? SensorChange{.onColor = picked}
                                                             : SensorChange{.offColor = picked});
                     };
                     // colour() is evaluated at the press, so the picker opens at the master's
                     // colour of that moment and not at the one from when the row was made.
                     openDialog(from,
                                new ColorPickerDialog(colour(), onSelect,
                                                      AppLocalizations(context.language)),
                                context.theme);
                 },
             .trailing = card},
            context.theme);
    };
    // Passed on as a function, so the rows come into being only when it is called, and none is
    // left without an owner if there is no sensor page.
    const auto colourRows = [&] {
        return QList<ItemRow*>{colourRow(ImagesList::MotionOff, false),
                               colourRow(ImagesList::MotionOn, true)};
    };
    // Either maker may return null, and its page is then left out. The sensor page goes first,
    // which also gives rows() its page order.
    if (auto* page = makeSensorPage(outputs, colourRows, context, controls.rows))
        controls.pages << page;
    if (auto* page = makeKeyPage(outputs, context, controls.rows)) controls.pages << page;
    return controls;
}

// The base class is initialised before the members, so it reads lights.master before lights_ takes
// the set over by move.
RgbDialog::RgbDialog(Lights lights, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = lights.master, .mainControl = controls.main, .pages = controls.pages},
                   context),
      lights_(std::move(lights)), pickers_(controls.pickers), ring_(controls.ring),
      sliders_(controls.sliders), disc_(controls.disc), swap_(controls.swap),
      statusRows_(std::move(controls.statusRows)), slotGrid_(controls.slotGrid),
      rows_(std::move(controls.rows)), ringSend_(controls.ringSend),
      redrawHook_(std::move(controls.redraw)) {
    // The debounce was made without a parent, as there was no dialog yet; from here on it is the
    // dialog's child.
    ringSend_->setParent(this);
    *redrawHook_ = [this] { redraw(); };
    // The master's state, asked through every light's board.
    for (const auto& light : lights_.all)
        light->requestStateOf(lights_.master->id);
    // Every light is followed, not just the master, so a change in any of the group brings a
    // redraw.
    follow(lights_.all);
    // Shows what the master already holds, without waiting for the answers to the requests above.
    redraw();
}

// The hook is emptied first because others share it: the function in it captures this dialog, and
// a call after its end would reach a dead object.
RgbDialog::~RgbDialog() {
    *redrawHook_ = nullptr;
    // Has to happen here, before the base destructor deletes the dialog's children, since
    // setParent made the debounce one of them and a pending colour would be lost with it.
    ringSend_->release();
}

bool RgbDialog::showsSliders() const {
    return pickers_->currentIndex() == 1;
}

// The pointers hold only until a redraw finds another slot count, as the grid then replaces its
// cards.
std::vector<ColorSwatch*> RgbDialog::slotCards() const {
    return slotGrid_->cards();
}

// Brings the sliders, disc, rows and slot cards in line with the master. The ring takes no part,
// so an incoming state does not move it under the user's finger.
void RgbDialog::redraw() {
    sliders_->setColor(qColorOf(lights_.master->color));
    disc_->update();
    for (ItemRow* row : statusRows_)
        row->refresh();
    slotGrid_->refresh();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
