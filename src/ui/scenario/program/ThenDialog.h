#pragma once

#include "ui/scenario/program/EntryDialog.h"

#include <functional>
#include <memory>

namespace halvoro {

class SmartScenario;
class Then;

// The base of every action kind's dialog: it edits `then` itself, not a copy, and on done hands
// that same record to `onChanged` after it has closed (EntryDialog). `program` is the program
// being edited, which a kind quoting the program's entries reads; the record outlives the dialog:
// the caller keeps it (a new one in `onChanged`'s capture).
class ThenDialog : public EntryDialog {
    Q_OBJECT
public:
    struct Parts {
        const ProgramDialogContext& context;
        std::shared_ptr<Building> building;
        std::shared_ptr<SmartScenario> program{};
        std::function<void(Then& then)> onChanged{};
    };

    Then& then() const { return then_; }
    const std::shared_ptr<SmartScenario>& program() const { return program_; }

protected:
    ThenDialog(Then& then, Parts parts, QWidget* body, Options options);

private:
    std::function<void()> handBack() override;

    Then& then_;
    std::shared_ptr<SmartScenario> program_;
    std::function<void(Then&)> onChanged_;
};

} // namespace halvoro
