#include "ui/items/door/DoorDialog.h"

#include "core/model/items/door/Door.h"
#include "core/protocol/telegram/DOOR_UPDATE_OUTPUT.h"
#include "ui/items/common/CommandRow.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/door/DoorView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QGridLayout>

namespace halvoro {

struct DoorDialog::Controls {
    QWidget* centre;
    TappableView* picture;
    QList<QWidget*> buttons;
    ItemDialogPage* page;
};

DoorDialog::DoorDialog(const std::shared_ptr<Door>& door, const ItemDialogContext& context)
    : DoorDialog(door, context, [&] {
          const ThemeColors& theme = context.theme;
          const Language language = context.language;
          const auto send = [door](std::int64_t state) {
              return [door, state] { door->sendOnOffCommand(state); };
          };
          QList<QWidget*> buttons{
              commandRow(Symbol::ArrowUp, Qt::white, textIn(language, "باز کردن", "open", "open"),
                         send(DOOR_UPDATE_OUTPUT::kOpen), theme),
              commandRow(Symbol::ArrowDown, Qt::white, textIn(language, "بستن", "close", "close"),
                         send(DOOR_UPDATE_OUTPUT::kClose), theme),
              commandRow(Symbol::Pause, Qt::white, textIn(language, "توقف", "stop", "stop"),
                         send(DOOR_UPDATE_OUTPUT::kStop), theme),
          };
          auto* picture = new TappableView(new DoorView(*door));
          picture->setFixedSize(kPictureSide, kPictureSide);
          auto* centre = new QWidget;
          auto* grid = new QGridLayout(centre);
          grid->setContentsMargins(0, 0, 0, 0);
          grid->addWidget(picture, 0, 0, Qt::AlignCenter);
          auto* page =
              new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"), buttons, theme);
          return Controls{centre, picture, buttons, page};
      }()) {}

DoorDialog::DoorDialog(const std::shared_ptr<Door>& door, const ItemDialogContext& context,
                       Controls controls)
    : FollowsItems({.item = door,
                    .group = nullptr,
                    .mainControl = controls.centre,
                    .pages = {controls.page},
                    .onPageChanged = {},
                    .leftBar = {}},
                   context),
      picture_(controls.picture), buttons_(std::move(controls.buttons)) {
    follow(*door);
    // As a tap on the tile: the board is asked again and another dialog opens over this one.
    connect(picture_, &QAbstractButton::clicked, this, [this, door, context] {
        door->fullStateRequest();
        DialogRoute::open(this, new DoorDialog(door, context));
    });
}

void DoorDialog::redraw() {
    picture_->view()->update();
}

} // namespace halvoro
