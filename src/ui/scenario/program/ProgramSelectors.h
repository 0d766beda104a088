#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QGridLayout;
class QPushButton;

namespace halvoro {

class Building;
class SmartScenarioCondition;
class Then;
struct ProgramDialogContext;

// A kind a picker offers: its record class as the kinds' tables name it, the code a new record
// of it takes, and its label in the three languages (Persian alone where it has no other).
struct ProgramTile {
    std::string_view record;
    std::int64_t code;
    const char* persian;
    const char* english;
    const char* arabic;
};

// The condition tiles `building` brings, in their order: "Time" always, each other when the
// building holds an item it watches; "Remote key press" only for a trigger (`trigger`).
std::vector<ProgramTile> conditionTiles(const Building& building, bool trigger);
// The action tiles `building` brings, in their order.
std::vector<ProgramTile> thenTiles(const Building& building);
// A new record of the tile's kind with its defaults and the tile's code.
std::unique_ptr<SmartScenarioCondition> newCondition(const ProgramTile& tile);
std::unique_ptr<Then> newThen(const ProgramTile& tile);

// The picker of a new entry's kind: a tile a kind that the building brings and that has a
// dialog. A tap closes the picker, then hands a new record of the kind on; the frame's close
// button hands nothing on.
class ProgramSelectorDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // min(0.9 W, 400) by min(0.9 H, 800); three columns from 400 wide, two below.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    // The tiles shown, in order, with what each says.
    QList<QPushButton*> tiles() const;
    QPushButton* tileOf(std::string_view record) const;

protected:
    ProgramSelectorDialog(const QString& title, std::vector<ProgramTile> tiles,
                          std::function<void(const ProgramTile&)> chosen,
                          const ProgramDialogContext& context);
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::vector<ProgramTile> shown_;
    QList<QPushButton*> buttons_;
    QGridLayout* grid_;
    int columns_ = 0;
};

class ConditionSelectorDialog : public ProgramSelectorDialog {
    Q_OBJECT
public:
    ConditionSelectorDialog(const Building& building, bool trigger,
                            std::function<void(std::unique_ptr<SmartScenarioCondition>)> onSelected,
                            const ProgramDialogContext& context);
};

class ThenSelectorDialog : public ProgramSelectorDialog {
    Q_OBJECT
public:
    ThenSelectorDialog(const Building& building,
                       std::function<void(std::unique_ptr<Then>)> onSelected,
                       const ProgramDialogContext& context);
};

} // namespace halvoro
