#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>
#include <vector>

class QAbstractButton;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

namespace halvoro {

class Building;
class SmartScenario;
struct ProgramDialogContext;

// "Programs": a building's programs as its main board lists them, by id, each with its name,
// state, enable switch and delete button; a row opens the program in the editor once its file
// has been read. The header offers the backups, help, a refresh and a new program, composed
// step by step (name, trigger, action, repeat rule) and saved to the board at the end.
class SmartScenarioDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 1500;
    // After a delete, the list is asked again this much later.
    static constexpr int kRelistMs = 3000;

    // Asks the main board for its program list.
    SmartScenarioDialog(std::shared_ptr<Building> building, const ProgramDialogContext& context);
    ~SmartScenarioDialog() override;

    static SmartScenarioDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                     const ProgramDialogContext& context);

    struct Row {
        std::shared_ptr<SmartScenario> program;
        QPushButton* open = nullptr;
        QAbstractButton* enable = nullptr;
        QToolButton* remove = nullptr;
    };
    const std::vector<Row>& rows() const { return rows_; }
    QToolButton* refreshButton() const { return refresh_; }
    QToolButton* addButton() const { return add_; }
    QToolButton* helpButton() const { return help_; }
    QToolButton* backupButton() const { return backup_; }
    // The program the new-program sequence composes; null outside it.
    const std::shared_ptr<SmartScenario>& adding() const { return adding_; }

    void redraw();

private:
    struct Header;
    SmartScenarioDialog(std::shared_ptr<Building> building, const ProgramDialogContext& context,
                        Header header);
    void openProgram(const std::shared_ptr<SmartScenario>& program);
    void startNewProgram();

    std::shared_ptr<Building> building_;
    const ProgramDialogContext& context_;
    QVBoxLayout* list_;
    QToolButton* backup_;
    QToolButton* help_;
    QToolButton* refresh_;
    QToolButton* add_;
    QVariantAnimation* turn_;
    std::vector<Row> rows_;
    std::shared_ptr<SmartScenario> adding_;
    // The programs whose file is being read to open them, so a second tap opens nothing more.
    std::vector<std::shared_ptr<SmartScenario>> opening_;
};

} // namespace halvoro
