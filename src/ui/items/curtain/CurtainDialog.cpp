#include "ui/items/curtain/CurtainDialog.h"

#include "core/model/items/curtain/Curtain.h"
#include "ui/items/common/CommandRow.h"
#include "ui/items/curtain/CurtainView.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

namespace halvoro {
namespace {

bool runsSideways(CurtainAxis axis) {
    return axis == CurtainAxis::horizontal_curtain || axis == CurtainAxis::horizontal_door;
}

bool rightToLeft(Language language) {
    return LocaleController::layoutDirection(language) == Qt::RightToLeft;
}

} // namespace

struct CurtainDialog::Controls {
    CurtainView* picture;
    QList<QWidget*> buttons;
    ItemDialogPage* page;
};

CurtainDialog::CurtainDialog(const std::shared_ptr<Curtain>& curtain,
                             const ItemDialogContext& context)
    : CurtainDialog(curtain, context, [&] {
          const ThemeColors& theme = context.theme;
          const Language language = context.language;
          // Sideways, opening points to where a line starts and closing to where it ends.
          const bool sideways = runsSideways(curtain->axis);
          const Symbol start = rightToLeft(language) ? Symbol::ArrowRight : Symbol::ArrowLeft;
          const Symbol end = rightToLeft(language) ? Symbol::ArrowLeft : Symbol::ArrowRight;
          const auto send = [curtain](std::int64_t motor) {
              return [curtain, motor] { curtain->sendOnOffCommand(motor); };
          };
          QList<QWidget*> buttons{
              commandRow(sideways ? start : Symbol::ArrowUp, theme.textColor,
                         textIn(language, "باز کردن", "open", "open"), send(Curtain::kOpening),
                         theme),
              commandRow(Symbol::Pause, theme.textColor, textIn(language, "توقف", "stop", "stop"),
                         send(Curtain::kStopped), theme),
              commandRow(sideways ? end : Symbol::ArrowDown, theme.textColor,
                         textIn(language, "بستن", "close", "close"), send(Curtain::kClosing),
                         theme),
          };
          auto* page = new ItemDialogPage(
              textIn(language, "کنترل کرکره", "Shutter control", "Shutter control"), buttons,
              theme);
          return Controls{new CurtainView(*curtain), buttons, page};
      }()) {}

CurtainDialog::CurtainDialog(const std::shared_ptr<Curtain>& curtain,
                             const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = curtain,
                    .group = nullptr,
                    .mainControl = controls.picture,
                    .pages = {controls.page},
                    .onPageChanged = {},
                    .leftBar = {}},
                   context),
      picture_(controls.picture), buttons_(std::move(controls.buttons)) {
    // Every step of the run and every report redraws the picture.
    follow(*curtain);
}

void CurtainDialog::redraw() {
    picture_->update();
}

} // namespace halvoro
