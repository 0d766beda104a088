#pragma once

#include "ui/scenario/program/ThenDialog.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;

namespace halvoro {

class ThenVirtualSim;

// The recipients of a virtual-SIM notice and the program's triggers, conditions and actions it
// quotes. Every tick writes into the record at once, and a tick of an entry composes the message
// anew; opening composes it too, from the program as it is now. Done shows while there is a
// recipient and a message. Without a program only a notice shows and nothing can be confirmed.
// Persian in every language but the sections' names.
class VirtualSimThenDialog : public ThenDialog {
    Q_OBJECT
public:
    // A tick row: its box and its text.
    struct Row {
        std::int64_t key = 0;
        QCheckBox* box = nullptr;
        QLabel* text = nullptr;
    };

    VirtualSimThenDialog(ThenVirtualSim& then, const Parts& parts);
    // min(0.9 W, 450) by min(0.9 H, 800).
    QSizeF dialogSize(QSizeF window) const override;

    // One per user who is not a guest, in the building's order, keyed by user id.
    const std::vector<Row>& users() const { return users_; }
    // The triggers and then the conditions, keyed by their place among them.
    const std::vector<Row>& conditions() const { return conditions_; }
    // The actions a notice may quote, keyed by their place in the program's actions.
    const std::vector<Row>& actions() const { return actions_; }
    QLabel* notice() const { return notice_; }

protected:
    bool doneShown() const override;
    bool confirming() override;

private:
    Row row(std::int64_t key, bool ticked, std::string_view icon, const QString& text,
            std::function<void(bool)> onTick);
    void updateMessage();

    ThenVirtualSim& record_;
    std::vector<Row> users_;
    std::vector<Row> conditions_;
    std::vector<Row> actions_;
    QLabel* notice_ = nullptr;
};

} // namespace halvoro
