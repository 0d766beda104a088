/*
 * Builds the stair light's control dialog and keeps it in step with the item. makeControls creates
 * the face, rows, pages and header buttons first, because the base class takes them in its
 * constructor. Settings leave through one send function that calls sendConfigOutputCommand on the
 * stair. Changes come back through itemChanged, which redraws the face and refreshes the rows.
 */
#include "ui/items/stair/StairDialog.h"

#include "core/model/items/stair/Stair.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/StripLightParts.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/stair/StairView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QToolButton>

namespace halvoro {
namespace {

bool stairHasBrightness(StairType type) {
    return type == StairType::dim || type == StairType::single;
}

} // namespace

struct StairDialog::Controls {
    StripLightFace* face;
    std::vector<ItemRow*> rows;
    QList<ItemDialogPage*> pages;
    QToolButton* settings;
    QList<QWidget*> leftBar;
};

// parts is copied, not moved: the order in which the arguments are evaluated is unspecified, so a
// move could empty it before makeControls reads it.
StairDialog::StairDialog(Parts parts, const ItemDialogContext& context)
    : StairDialog(parts, context, makeControls(parts, context)) {}

StairDialog::Controls StairDialog::makeControls(const Parts& parts,
                                                const ItemDialogContext& context) {
    const auto stair = parts.stair;
    Controls controls{};
    const StripLightFace::Sliders sliders =
        stairHasBrightness(stair->type) ? StripLightFace::Sliders::brightness
        : stair->type == StairType::rgb ? StripLightFace::Sliders::colour
                                        : StripLightFace::Sliders::none;
    controls.face = new StripLightFace(
        {.light = stair, .picture = new StairView(*stair), .sliders = sliders}, context);

    const Language& language = context.language;
    // Captures the shared pointer by value, so the stair stays alive as long as a row keeps this
    // function.
    const SendStripConfig send = [stair](const StripConfigChange& change) {
        stair->sendConfigOutputCommand(change);
    };
    controls.rows.push_back(smartControlRow(stair, send, context));
    // The row count depends on the light: a relay without effects gets four rows, an RGB light
    // with effects seven. A fixed index into rows() therefore means different settings on
    // different lights.
    if (stair->effectsCount > 0) controls.rows.push_back(effectRow(stair, send, context));
    controls.rows.push_back(stepDelayRow(stair, send, context));
    controls.rows.push_back(timeoutRow(stair, send, context));
    controls.rows.push_back(deactivationRow(stair, send, context));
    if (stair->type != StairType::relay) {
        const bool inPercent = stairHasBrightness(stair->type);
        controls.rows.push_back(presenceRow(stair, false, inPercent, send, context));
        controls.rows.push_back(presenceRow(stair, true, inPercent, send, context));
    }
    controls.pages << new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"),
                                         {controls.rows.begin(), controls.rows.end()},
                                         context.theme);

    controls.settings = stripHeaderButton(toolIcon(ToolIcons::settings, context.theme.textColor));
    QObject::connect(controls.settings, &QToolButton::clicked, controls.settings,
                     [stair, configure = parts.configure, button = controls.settings] {
                         // The button is always there, so an empty configure is checked at the
                         // click; help differs, its button being made only when showHelp is set.
                         if (configure) configure(stair, button);
                     });
    controls.leftBar << controls.settings;
    if (parts.showHelp) {
        auto* help = stripHeaderButton(toolIcon(ToolIcons::help, context.theme.textColor));
        QObject::connect(help, &QToolButton::clicked, help,
                         [show = parts.showHelp] { show("pixel"); });
        controls.leftBar << help;
    }
    return controls;
}

StairDialog::StairDialog(Parts parts, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = parts.stair,
                    .mainControl = controls.face,
                    .pages = controls.pages,
                    .leftBar = controls.leftBar},
                   context),
      stair_(std::move(parts.stair)), face_(controls.face), rows_(std::move(controls.rows)),
      settings_(controls.settings) {
    // Uses stair_ because parts.stair has been moved from by now. The redraw that follows fills
    // the controls from the item's present values without waiting for a change.
    follow(*stair_);
    redraw();
}

QWidget* StairDialog::picture() const {
    return face_->picture();
}

void StairDialog::itemChanged() {
    // Runs before the redraw and only when the item changes; redraw() by itself does not take the
    // colour.
    face_->takeColour();
    redraw();
}

void StairDialog::redraw() {
    face_->redraw();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
