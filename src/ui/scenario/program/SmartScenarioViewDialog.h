#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QSvgRenderer;
class QToolButton;
class QVBoxLayout;

namespace halvoro {

class Building;
enum class ImagesList;
class SmartScenario;
class SmartScenarioCondition;
class Then;
struct ProgramDialogContext;

// One program: its state, repeat rule, triggers ("If"), conditions and actions ("Then"). It opens
// showing them, with the enable switch; in edit mode the user renames the program, adds, edits
// and removes entries, sets each action's delay (up to 2 h) and the repeat rule, then saves the
// program to the main board (the editor closes once the board has it) or discards the changes
// (the board's file is read again). The program is the list's own object, edited in place.
// Changes made are never dropped silently: closing the editor with unsaved changes asks first,
// and closing without saving reads the board's file back into the program.
class SmartScenarioViewDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // The longest delay an action may be given.
    static constexpr std::int64_t kMaxDelayMs = 2 * 60 * 60 * 1000;

    SmartScenarioViewDialog(std::shared_ptr<SmartScenario> program,
                            std::shared_ptr<Building> building,
                            const ProgramDialogContext& context);
    ~SmartScenarioViewDialog() override;

    // min(W, 450) by min(H, 800).
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    // One entry's row and the buttons it has in the mode shown (null where it has none).
    struct EntryRow {
        QWidget* row = nullptr;
        QLabel* text = nullptr;
        // Opens the entry's dialog: edit mode, and a kind that has one.
        QPushButton* open = nullptr;
        QToolButton* remove = nullptr;
        QToolButton* timer = nullptr;
        QToolButton* timerOff = nullptr;
    };
    const std::vector<EntryRow>& triggerRows() const { return triggerRows_; }
    const std::vector<EntryRow>& conditionRows() const { return conditionRows_; }
    const std::vector<EntryRow>& thenRows() const { return thenRows_; }

    bool editMode() const { return editMode_; }
    // Whether the program differs from what the board last gave or was given.
    bool edited() const;
    QAbstractButton* stateSwitch() const { return stateSwitch_; }
    QToolButton* editButton() const { return edit_; }
    QPushButton* renameButton() const { return rename_; }
    QToolButton* discardButton() const { return discard_; }
    QToolButton* saveButton() const { return save_; }
    QToolButton* closeButton() const { return close_; }
    QPushButton* repeatButton() const { return repeat_; }
    // The add buttons of "If", "Conditions" and "Then"; null outside edit mode.
    QPushButton* addTriggerButton() const { return addTrigger_; }
    QPushButton* addConditionButton() const { return addCondition_; }
    QPushButton* addThenButton() const { return addThen_; }
    QLabel* statusLabel() const { return status_; }
    const std::shared_ptr<SmartScenario>& program() const { return program_; }

    void redraw();
    // Closes the editor, asking first when there are unsaved changes.
    void requestClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Header;
    SmartScenarioViewDialog(std::shared_ptr<SmartScenario> program,
                            std::shared_ptr<Building> building, const ProgramDialogContext& context,
                            Header header);
    void setEditMode(bool on);
    void keepAsBoards();
    void discard();
    void save();
    void addCondition(bool trigger);
    void addThen();
    void openCondition(SmartScenarioCondition& condition, bool trigger);
    void openThen(Then& then);
    void pickDelay(Then& then);
    void confirmRemoval(std::function<void()> remove);
    QWidget* section(const QString& caption, const QColor& colour, QWidget* panel);
    QWidget* conditionsPanel(bool trigger);
    QWidget* thenPanel();
    QWidget* repeatPanel();
    EntryRow entryRow(std::string_view icon, const QString& text, bool editable);
    QWidget* entryIcon(std::string_view name);
    QPushButton* addButton(const QString& label);

    std::shared_ptr<SmartScenario> program_;
    std::shared_ptr<Building> building_;
    const ProgramDialogContext& context_;
    bool editMode_ = false;
    // The program's file as the board last gave it or was given it.
    QByteArray boards_;
    QAbstractButton* stateSwitch_;
    QToolButton* edit_;
    QPushButton* rename_;
    QToolButton* discard_;
    QToolButton* save_;
    QToolButton* close_;
    QScrollArea* scroll_;
    QLabel* status_ = nullptr;
    QPushButton* repeat_ = nullptr;
    QPushButton* addTrigger_ = nullptr;
    QPushButton* addCondition_ = nullptr;
    QPushButton* addThen_ = nullptr;
    std::vector<EntryRow> triggerRows_;
    std::vector<EntryRow> conditionRows_;
    std::vector<EntryRow> thenRows_;
    bool asking_ = false;
    // Each entry kind's picture, read once for all its rows and every redraw.
    std::map<ImagesList, std::shared_ptr<QSvgRenderer>> entryPictures_;
};

} // namespace halvoro
