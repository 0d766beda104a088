/*
 * Builds the outlet's dialog in two stages: a static function creates the widgets, then a private
 * constructor passes them to the base class and keeps pointers to those it needs later. Taps and
 * row presses send commands to the outlet and leave the widgets alone. What is shown comes from
 * redraw, which reads the outlet again. The callbacks share ownership of the outlet, so it lives
 * at least as long as they do.
 */
#include "ui/items/outlet/OutletDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/model/time/Time.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/common/Tappable.h"
#include "ui/items/outlet/ItemViewSelectorDialog.h"
#include "ui/items/outlet/OutletView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QEvent>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kVoltageHeight = 40;
constexpr int kVoltageGap = 12;
constexpr int kOutletDialogPictureSide = 320;
constexpr int kBarIcon = 30;
// The longest switching delay the picker offers.
constexpr std::int64_t kMaxDelayMinutes = 4;

// The socket with its reading right under it, the two together in the middle of the room.
class SocketAndReading : public QWidget {
public:
    SocketAndReading(QWidget* picture, QWidget* reading) : picture_(picture), reading_(reading) {
        // There is no layout here: the two widgets become plain children and place sets their
        // geometry by hand.
        picture_->setParent(this);
        reading_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    // A new reading of another width asks its parent to place it again.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) place();
        return QWidget::event(event);
    }

private:
    // The picture is the largest square that fits beside the reading's height and the gap, up to
    // 320. In a room of 400 by 500 with a reading of 100 by 40, the limits are 400, 448 and 320,
    // so the side is 320, the top is (500 - 320 - 12 - 40) / 2 = 64 and the reading starts at 396.
    // The lower bound of 0 keeps the side from going negative in a very low room.
    void place() {
        const QSize reading = reading_->sizeHint();
        const int side = std::max(0, std::min({width(), height() - reading.height() - kVoltageGap,
                                               kOutletDialogPictureSide}));
        const int top = (height() - side - kVoltageGap - reading.height()) / 2;
        picture_->setGeometry((width() - side) / 2, top, side, side);
        reading_->setGeometry((width() - reading.width()) / 2, top + side + kVoltageGap,
                              reading.width(), reading.height());
    }

    QWidget* picture_;
    QWidget* reading_;
};

} // namespace

// Carries the widgets from makeControls to the private constructor. The iconStyle pointer is null
// when no button was made.
struct OutletDialog::Controls {
    QWidget* main;
    OutletView* picture;
    SevenSegmentDisplay* voltage;
    ItemDialogPage* page;
    std::vector<ItemRow*> rows;
    QToolButton* iconStyle;
};

// Delegates so that the widgets exist before the base class is constructed, since the base takes
// them as arguments. That is also why makeControls is static: there is no dialog object yet.
OutletDialog::OutletDialog(std::shared_ptr<Outlet> outlet, const ItemDialogContext& context,
                           DisplaySettingsSync& displaySettings)
    : OutletDialog(outlet, context, makeControls(outlet, context, displaySettings)) {}

OutletDialog::Controls OutletDialog::makeControls(const std::shared_ptr<Outlet>& outlet,
                                                  const ItemDialogContext& context,
                                                  DisplaySettingsSync& displaySettings) {
    const Language& language = context.language;
    auto* picture = new OutletView(*outlet);
    // The third argument switches the socket: 1 when it is off, 0 for any other state. The first
    // two, delay and protection, are left unset.
    onTap(picture, [outlet] {
        outlet->sendOnOffCommand(std::nullopt, std::nullopt, outlet->st == 0 ? 1 : 0);
    });
    auto* voltage = new SevenSegmentDisplay(kVoltageHeight, context.theme.textColor);
    auto* main = new SocketAndReading(picture, voltage);

    // The look is a function, so the row can ask again for the current icon and text. It refers to
    // the language without copying it, so the language must outlive the row.
    auto* protection = new ItemRow(
        {.look =
             [outlet, &language] {
                 const bool isProtected = outlet->isProtected == 1;
                 return ItemRow::Look{
                     isProtected ? ImagesList::Checked : ImagesList::Cancel,
                     isProtected ? textIn(language, "محافظت شده", "protected", "protected")
                                 : textIn(language, "محافظت نشده", "unprotected", "unprotected"),
                     false};
             },
         .onPressed =
             [outlet](QWidget*) {
                 // Sends the opposite of the present protection: 0 sends true and 1 sends false.
                 outlet->sendOnOffCommand(std::nullopt, outlet->isProtected == 0);
             }},
        context.theme);
    auto* delay = new ItemRow(
        {.look =
             [outlet, &language] {
                 return ItemRow::Look{ImagesList::Clock, durationText(outlet->delay, language),
                                      false};
             },
         .onPressed =
             [outlet, context](QWidget* from) {
                 // The picker offers no hours and has an upper limit of four minutes. It starts
                 // from a default time, not from the outlet's present delay.
                 PersianTimePickerDialog::Options options;
                 options.hasHour = false;
                 options.maxTime = Time(TimeParts{.m = kMaxDelayMinutes});
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [outlet](Time& picked) {
                                    // Gives the delay alone; protection and the on/off state keep
                                    // their default arguments.
                                    outlet->sendOnOffCommand(picked.convertToMilliseconds());
                                },
                                std::make_shared<Time>(), options,
                                AppLocalizations(context.language)),
                            context.theme);
             }},
        context.theme);
    auto* page = new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"),
                                    {protection, delay}, context.theme);

    QToolButton* iconStyle = nullptr;
    // Checked once while the dialog is built, so a change of rights shows when the dialog is next
    // opened. An outlet without a building gets no button.
    const Building* building = outlet->getBuilding();
    if (building && building->isAdmin) {
        iconStyle = new QToolButton;
        iconStyle->setAutoRaise(true);
        iconStyle->setIcon(toolIcon(ToolIcons::bulbOutline, context.theme.textColor, kBarIcon));
        iconStyle->setIconSize(QSize(kBarIcon, kBarIcon));
        iconStyle->setCursor(Qt::PointingHandCursor);
        // The display settings are held by reference and must outlive this button. After a style
        // is stored, updateViews lets the outlet's views pick up the new picture.
        QObject::connect(iconStyle, &QToolButton::clicked, iconStyle,
                         [outlet, iconStyle, &displaySettings, context] {
                             openDialog(iconStyle,
                                        new ItemViewSelectorDialog(
                                            outlet, displaySettings,
                                            [outlet] { outlet->updateViews(); },
                                            AppLocalizations(context.language), context.theme),
                                        context.theme);
                         });
    }
    return {main, picture, voltage, page, {protection, delay}, iconStyle};
}

// The base is initialised first and gets its own copy of the outlet pointer; the parameter is
// moved into outlet_ after that. The body must therefore use the member, as the parameter is empty
// by then.
OutletDialog::OutletDialog(std::shared_ptr<Outlet> outlet, const ItemDialogContext& context,
                           Controls controls)
    : FollowsItems(
          {.item = outlet,
           .group = nullptr,
           .mainControl = controls.main,
           .pages = {controls.page},
           .onPageChanged = {},
           .leftBar = controls.iconStyle ? QList<QWidget*>{controls.iconStyle} : QList<QWidget*>{}},
          context),
      outlet_(std::move(outlet)), picture_(controls.picture), voltage_(controls.voltage),
      rows_(std::move(controls.rows)), iconStyle_(controls.iconStyle) {
    // Following does not fill the widgets by itself here, so redraw is called once for the first
    // reading.
    follow(*outlet_);
    redraw();
}

void OutletDialog::redraw() {
    voltage_->setText(QString::number(outlet_->volt));
    picture_->update();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
