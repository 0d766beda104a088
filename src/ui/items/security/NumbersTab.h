#pragma once

#include "ui/items/security/ServerChangesTab.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace halvoro {

class ToggleSwitch;

// The phone numbers the panel calls besides its users, kept by the server: each with its calls
// switch and a delete button, and "Add" for a new one.
class NumbersTab : public ServerChangesTab {
    Q_OBJECT
public:
    NumbersTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
               std::function<void(bool)> onChanged);

    // Null while busy.
    QPushButton* addButton() const { return add_; }
    // Per number: its calls switch and its delete button.
    const QList<ToggleSwitch*>& callSwitches() const { return switches_; }
    const QList<QWidget*>& deleteButtons() const { return deletes_; }

protected:
    QWidget* makePage() override;

private:
    void save(const std::string& name, const std::string& mobile, bool call,
              std::optional<std::int64_t> numberId);

    QPointer<QPushButton> add_;
    QList<ToggleSwitch*> switches_;
    QList<QWidget*> deletes_;
};

// A new phone number: a name of up to 50 characters, a number of 11 digits and whether it
// receives calls. "افزودن" is enabled only with 11 digits, and hands on the trimmed number,
// name and switch when neither is blank.
class AddNumberDialog : public AutoHeightDialog {
    Q_OBJECT
public:
    using Result = std::function<void(const QString& mobile, const QString& name, bool call)>;
    AddNumberDialog(Result onResult, const ThemeColors& theme);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* numberField() const { return number_; }
    ToggleSwitch* callSwitch() const { return call_; }
    QPushButton* addButton() const { return add_; }

private:
    AddNumberDialog(Result onResult, const ThemeColors& theme, QWidget* body);

    QLineEdit* name_;
    QLineEdit* number_;
    ToggleSwitch* call_;
    QPushButton* add_;
};

} // namespace halvoro
