#pragma once

#include "core/model/items/pixel/PixelProgram.h"
#include "core/model/items/pixel/PixelRow.h"
#include "core/model/items/pixel/PixelType.h"
#include "ui/items/common/ItemDialog.h"

#include <QFrame>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace halvoro {

class RangeSlider;
class ToggleSwitch;

// One row effect of a program in the program editor: its title line with copy and delete, and,
// open, its pixel range, timing, direction, transmission, brightness or colour and status
// change. Every change goes to the program's effect at once and then to `changed`, after which
// the editor draws itself anew; the controls a card does not show are null.
class PixelEffectCard : public QFrame {
    Q_OBJECT
public:
    struct Parts {
        std::shared_ptr<PixelProgram> program;
        // The effect's place in the program's list.
        std::size_t index = 0;
        PixelRow row;
        PixelType type = PixelType::dim;
        // Within the row, from 1.
        int number = 1;
        bool open = false;
        std::function<void()> changed{};
        std::function<void(bool open)> toggled{};
        std::function<void()> copy{};
        std::function<void()> remove{};
    };

    PixelEffectCard(Parts parts, const ItemDialogContext& context);

    PixelRowProgram& effect() const { return parts_.program->rows.at(parts_.index); }

    QPushButton* titleButton() const { return title_; }
    QToolButton* copyButton() const { return copy_; }
    QToolButton* deleteButton() const { return delete_; }
    QToolButton* rangeButton() const { return range_; }
    QLabel* minLabel() const { return minLabel_; }
    QLabel* maxLabel() const { return maxLabel_; }
    RangeSlider* slider() const { return slider_; }
    QPushButton* activeAfterButton() const { return activeAfter_; }
    QPushButton* directionButton() const { return direction_; }
    QPushButton* intervalButton() const { return interval_; }
    QPushButton* transmissionButton() const { return transmission_; }
    // The active brightness (dim strip) or colour (rgb strip).
    QPushButton* levelButton() const { return level_; }
    QPushButton* statusButton() const { return status_; }
    ToggleSwitch* statusSwitch() const { return statusSwitch_; }
    // The brightness or colour after the status change.
    QPushButton* changeLevelButton() const { return changeLevel_; }
    QPushButton* changeAfterButton() const { return changeAfter_; }
    QPushButton* repeatDelayButton() const { return repeatDelay_; }
    QPushButton* repeatButton() const { return repeat_; }

private:
    void buildBody(QWidget* body);
    void buildPixelLine(QWidget* body);
    void buildLevel(QWidget* body, bool after);
    void buildStatusChange(QWidget* body);
    QPushButton* durationButton(const QString& text, std::int64_t PixelRowProgram::*field);
    // English: `english` and the duration; Persian: "after", the duration and `persianEnd`.
    QString afterText(const char* english, const char* persianEnd, std::int64_t milliseconds) const;
    void pickTransmission();
    void typeRepetitions();
    void showRange();
    void edited();

    Parts parts_;
    ItemDialogContext context_;
    QPushButton* title_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* range_ = nullptr;
    QLabel* minLabel_ = nullptr;
    QLabel* maxLabel_ = nullptr;
    RangeSlider* slider_ = nullptr;
    QPushButton* activeAfter_ = nullptr;
    QPushButton* direction_ = nullptr;
    QPushButton* interval_ = nullptr;
    QPushButton* transmission_ = nullptr;
    QPushButton* level_ = nullptr;
    QPushButton* status_ = nullptr;
    ToggleSwitch* statusSwitch_ = nullptr;
    QPushButton* changeLevel_ = nullptr;
    QPushButton* changeAfter_ = nullptr;
    QPushButton* repeatDelay_ = nullptr;
    QPushButton* repeat_ = nullptr;
};

// The name of a transmission type in `language`: 0 "Continuous", 1 "Momentary", any other
// "Comet".
QString pixelTransmissionName(std::int64_t tr, Language language);

} // namespace halvoro
