#pragma once

#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/pixel/PixelDialog.h"

#include <memory>
#include <string>

namespace halvoro {

class ItemPresenter;
class Pixel;

// A pixel strip's base picture: dark while off, else lit dim or in colours by its type.
ImagesList pixelPicture(const Pixel& strip);

// The strip's tile picture, following its output; an RGB strip that is on shows its colour in
// its centre.
class PixelView : public KindPicture<Pixel, pixelPicture> {
public:
    explicit PixelView(const Pixel& strip, QWidget* parent = nullptr);

    // Whether the centre in the strip's colour shows over the picture.
    bool showsCentre() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Pixel& strip_;
    QSvgRenderer* centre_;
};

struct PixelPresenterParts {
    ItemDialogContext context;
    std::function<void(const std::string& tag)> showHelp{};
    PixelDialog::EditProgram editProgram{};
};
// Its tile switches the strip on a tap; a long press asks for its programs and its state and
// opens its dialog. What the board says of its programs (one saved, one run) shows as a message
// whether the dialog is open or not.
std::unique_ptr<ItemPresenter> makePixelPresenter(PixelPresenterParts parts);

// "Program <name> run Successfully" in `language`; Arabic reads the English.
QString pixelProgramRanText(Language language, const std::string& name);

} // namespace halvoro
