#pragma once

#include "core/model/items/stair/StairConfig.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>
#include <vector>

class QPushButton;

namespace halvoro {

class Building;
class CircularProgress;
class Item;
class Stair;

// A stair light's installation: its two sensors, its output type, its first output and its
// number of steps. The choices stay here until Save sends them to the server; the board gets
// them only through the database built from the options.
class StairConfigDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // Sends `config` for the light to the server; `done` hears whether it was taken and the
    // account synchronised.
    using Save = std::function<void(const std::shared_ptr<Stair>& stair, const StairConfig& config,
                                    std::function<void(bool saved)> done)>;

    StairConfigDialog(std::shared_ptr<Stair> stair, const ItemDialogContext& context, Save save);

    const StairConfig& config() const { return config_; }
    // Start sensor, end sensor, type, first output, number of steps.
    const std::vector<QPushButton*>& rows() const { return rows_; }
    // Hidden while the choices cannot be saved.
    QPushButton* saveButton() const { return save_; }
    bool saving() const { return saving_; }

private:
    StairConfigDialog(std::shared_ptr<Stair> stair, const ItemDialogContext& context, Save save,
                      QWidget* body, QPushButton* saveButton, CircularProgress* progress);
    void redraw();
    void pickSensor(bool start);
    void pickType();
    void typeNumber(bool first);
    void startSaving();

    std::shared_ptr<Stair> stair_;
    ItemDialogContext context_;
    Save saveAction_;
    std::vector<std::shared_ptr<Item>> sensors_;
    StairConfig config_;
    bool saving_ = false;
    std::vector<QPushButton*> rows_;
    QPushButton* save_;
    CircularProgress* progress_;
};

} // namespace halvoro
