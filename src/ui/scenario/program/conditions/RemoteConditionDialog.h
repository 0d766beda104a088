#pragma once

#include "core/model/remote/URRemote.h"
#include "ui/scenario/program/ConditionDialog.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace halvoro {

class RemoteCondition;
class UniversalRemote;

// Learns the remote key a trigger waits for: while the record has no code, every universal
// remote of the building listens for IR and RF codes alike, and the first complete capture of
// one becomes the record's code and stops that one listening. "Remove code" empties the code
// and listens again. Done always shows and hands the record back with or without a code. However
// the dialog goes, every remote stops listening, and captures after that leave the record alone.
class RemoteConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    RemoteConditionDialog(RemoteCondition& condition, const Parts& parts);
    ~RemoteConditionDialog() override;
    // min(W / 2, 400) by min(0.8 H, 300).
    QSizeF dialogSize(QSizeF window) const override;

    bool waiting() const { return waiting_; }
    QLabel* prompt() const { return prompt_; }
    QWidget* progress() const { return progress_; }
    QPushButton* removeButton() const { return remove_; }

private:
    void listen();
    void stopListening(UniversalRemote& remote, std::int64_t code);
    void redraw();

    RemoteCondition& record_;
    // Asks the boards for codes of both kinds.
    URRemote urRemote_;
    std::vector<std::weak_ptr<UniversalRemote>> remotes_;
    bool waiting_;
    QLabel* prompt_;
    QWidget* progress_;
    QPushButton* remove_;
};

} // namespace halvoro
