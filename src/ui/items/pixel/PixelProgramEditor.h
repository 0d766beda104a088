#pragma once

#include "core/model/items/pixel/PixelProgram.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace halvoro {

class ElidedLabel;
class Pixel;
class PixelEffectCard;
class SegmentedSwitch;
class ToggleSwitch;

// Composes a pixel program for one strip: its name, its repetition and end state, and, row by
// row of the strip, its effects. Every control writes the given program at once and the editor
// draws itself anew; nothing reaches the board before Save, which hands the program to the strip
// and closes the editor once the board has stored it. The controls the editor does not show are
// null.
class PixelProgramEditor : public BaseDialogStructure {
    Q_OBJECT
public:
    struct Parts {
        std::shared_ptr<Pixel> pixel;
        std::shared_ptr<PixelProgram> program;
        // After the board has stored the program.
        std::function<void()> onSaved{};
    };
    // One card per row of the strip.
    struct RowCard {
        QPushButton* title = nullptr;
        // Null while the card is closed.
        QToolButton* addEffect = nullptr;
        std::vector<PixelEffectCard*> effects{};
    };

    PixelProgramEditor(Parts parts, const ItemDialogContext& context);

    const PixelProgram& program() const { return *parts_.program; }
    QToolButton* saveButton() const { return save_; }
    QPushButton* nameButton() const { return name_; }
    ElidedLabel* nameLabel() const { return nameLabel_; }
    QToolButton* addEffectButton() const { return addEffect_; }
    QPushButton* repeatButton() const { return repeat_; }
    ToggleSwitch* repeatSwitch() const { return repeatSwitch_; }
    // "Infinity" or n repetitions.
    SegmentedSwitch* repetitionsToggle() const { return repetitions_; }
    // The end colour (rgb strip) or end brightness.
    QPushButton* endButton() const { return end_; }
    QPushButton* delayButton() const { return delay_; }
    const std::vector<RowCard>& rowCards() const { return rows_; }

private:
    PixelProgramEditor(Parts parts, const ItemDialogContext& context, QWidget* body,
                       QToolButton* saveButton);
    void redraw();
    void buildRepetition(QWidget* column);
    void buildEnd(QWidget* column);
    void buildRows(QWidget* column);
    void rename();
    void pickRow();
    void addEffect(std::size_t row);
    void copyEffect(std::size_t index);
    void removeEffect(std::size_t index);
    void typeRepetitions();
    void save();

    Parts parts_;
    ItemDialogContext context_;
    QToolButton* save_;
    QPushButton* name_ = nullptr;
    ElidedLabel* nameLabel_ = nullptr;
    QToolButton* addEffect_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* repeat_ = nullptr;
    ToggleSwitch* repeatSwitch_ = nullptr;
    SegmentedSwitch* repetitions_ = nullptr;
    QPushButton* end_ = nullptr;
    QPushButton* delay_ = nullptr;
    std::vector<RowCard> rows_;
    // What the user has opened: rows by their place in the strip, effects by their place in the
    // program.
    std::set<std::size_t> openRows_;
    std::set<std::size_t> openEffects_;
};

} // namespace halvoro
