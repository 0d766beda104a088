#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/StripLightParts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QSlider;

namespace halvoro {

class ItemRow;
class Pixel;
struct PixelProgram;
class PixelProgramList;
class SegmentedSwitch;

// The control of a pixel strip. Its face: the strip's picture (a tap switches it), then in
// default control a brightness slider for a dim strip or red, green and blue sliders for an RGB
// one, and in program control a note. Its "Status" page: default or program control, the
// sensor-driven settings, the effect and the programs the strip plays; its "Programs" page: the
// programs stored on the strip's board, each played, opened, copied or deleted, a new one added,
// and all stopped. Every setting goes to the board; what shows is what the board last reported.
class PixelDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    // Opens `program` of `pixel` in the program editor over `from`; `onSaved` runs when the
    // editor saved it.
    using EditProgram = std::function<void(const std::shared_ptr<Pixel>& pixel,
                                           std::shared_ptr<PixelProgram> program, QWidget* from,
                                           std::function<void()> onSaved)>;
    struct Parts {
        std::shared_ptr<Pixel> pixel;
        std::function<void(const std::string& tag)> showHelp{};
        EditProgram editProgram{};
    };

    PixelDialog(Parts parts, const ItemDialogContext& context);

    StripLightFace* face() const { return face_; }
    QLabel* programNote() const { return note_; }
    SegmentedSwitch* modeSwitch() const { return mode_; }
    // The "Status" page's rows after the mode switch, in page order, shown or not.
    const std::vector<ItemRow*>& rows() const { return rows_; }
    // Null without help.
    QAbstractButton* helpButton() const { return help_; }
    QAbstractButton* addButton() const;
    QAbstractButton* stopButton() const;
    // One per program of the strip's list, in its order.
    std::vector<QAbstractButton*> programButtons() const;
    std::vector<QAbstractButton*> playButtons() const;
    std::vector<QAbstractButton*> copyButtons() const;
    std::vector<QAbstractButton*> deleteButtons() const;

private:
    struct Controls;
    static Controls makeControls(const Parts& parts, const ItemDialogContext& context);
    PixelDialog(Parts parts, const ItemDialogContext& context, Controls controls);
    void itemChanged() override;
    void redraw() override;

    std::shared_ptr<Pixel> pixel_;
    StripLightFace* face_;
    QLabel* note_;
    SegmentedSwitch* mode_;
    std::vector<ItemRow*> rows_;
    // Rows shown in one mode only, and the presence rows, which show in default control.
    std::vector<ItemRow*> programRows_;
    std::vector<ItemRow*> defaultRows_;
    ItemRow* effect_;
    PixelProgramList* programs_;
    QAbstractButton* help_;
};

} // namespace halvoro
