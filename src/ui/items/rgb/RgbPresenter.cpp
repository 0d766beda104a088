/*
 * Builds the RGB light's presenter by giving the shared light template its item, tile and dialog
 * types; the optional parts keep their defaults.
 */
#include "ui/items/rgb/RgbPresenter.h"

#include "core/model/items/rgb/Rgb.h"
#include "ui/items/common/LightPresenter.h"
#include "ui/items/rgb/RgbDialog.h"
#include "ui/items/rgb/RgbView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeRgbPresenter(const ItemDialogContext& context) {
    using Presenter = LightPresenter<Rgb, RgbView, RgbDialog>;
    return std::make_unique<Presenter>(context, Presenter::Parts{});
}

} // namespace halvoro
