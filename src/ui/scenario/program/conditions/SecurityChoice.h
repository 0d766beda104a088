#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace halvoro {

class Building;
class EntryDialog;
class Security;
struct ProgramDialogContext;

// The choice of an alarm panel and of one of three modes, shared by the security condition and
// action dialogs. It writes nothing into a record: the dialog writes the choice once the panel's
// code was accepted.
class SecurityChoice : public QWidget {
    Q_OBJECT
public:
    // Opens on the panel of `panelId` (the building's first one when it has none of that id) and
    // on `mode` (1 to 3; any other value is shown as the siren, as the record's sentence reads
    // it). `modes` are the three rows' texts.
    SecurityChoice(const std::shared_ptr<Building>& building, std::int64_t panelId,
                   std::int64_t mode, const QStringList& modes, const ProgramDialogContext& context,
                   QWidget* parent = nullptr);

    const std::shared_ptr<Security>& selected() const { return selected_; }
    // The chosen mode, 1 to 3.
    std::int64_t mode() const;
    // Shown only when the building has more than one panel.
    QPushButton* panelButton() const { return panelButton_; }
    QLabel* panelLine() const { return panelLine_; }
    QRadioButton* modeButton(int position) const;

    // What done does in `dialog`: asks the selected panel's code of the signed-in user and
    // answers false; a right code, once the pad has closed, runs `write` and presses done again,
    // which then answers true. A wrong code keeps the pad open, with no limit on attempts.
    bool confirmed(EntryDialog& dialog, std::function<void()> write);

private:
    std::shared_ptr<Building> building_;
    const ProgramDialogContext& context_;
    std::shared_ptr<Security> selected_;
    QLabel* panelLine_ = nullptr;
    QPushButton* panelButton_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    bool accepted_ = false;
};

} // namespace halvoro
