#pragma once

#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace halvoro {

class ItemPresenter;
class Stair;

// A stair light's picture: its steps lit while its output is on, dark while it is off.
ImagesList stairPicture(const Stair& stair);
// The stair light's tile picture, following its output.
using StairView = KindPicture<Stair, stairPicture>;
struct StairPresenterParts {
    ItemDialogContext context;
    // Opens the light's installation settings over `from`.
    std::function<void(const std::shared_ptr<Stair>& stair, QWidget* from)> configure{};
    std::function<void(const std::string& tag)> showHelp{};
};
// Its tile switches it on a tap; a long press asks its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeStairPresenter(StairPresenterParts parts);

} // namespace halvoro
