#pragma once

#include "core/model/scenario/program/actions/PhoneNumber.h"
#include "core/support/l10n/Language.h"

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace halvoro {

class Building;
class Item;
struct ThemeColors;

// What the call and SMS action dialogs share: who is reached and by which GSM module.

// The number field: digits only, at most kPhoneNumberDigits, with its counter beside it.
class PhoneNumberField : public QWidget {
    Q_OBJECT
public:
    explicit PhoneNumberField(const QString& text, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }
    QLabel* counter() const { return counter_; }
    QString text() const { return field_->text(); }

private:
    QLineEdit* field_;
    QLabel* counter_;
};

// The name of the building user `id`; "انتخاب کاربر" when the building has none of that id.
QString userNameText(const Building& building, std::int64_t id);
// "Unknown" when an item or user is not found.
QString unknownText(Language language);
// Opens the list of the building's users who are not guests, by title, over `from`; `onPick`
// gets the chosen user's id.
void pickUser(QWidget* from, const Building& building, Language language,
              std::function<void(std::int64_t id)> onPick, const ThemeColors& theme);
// Opens the list of the building's GSM modules, by name, over `from`; `onPick` gets the module.
void pickGsm(QWidget* from, const Building& building, Language language,
             std::function<void(const std::shared_ptr<Item>&)> onPick, const ThemeColors& theme);
// The id of the building's first GSM module; 0 when it has none.
std::int64_t firstGsmId(const Building& building);
// A bin button in the theme's red that runs `action`.
QToolButton* binButton(const ThemeColors& theme, std::function<void()> action);
// The choice of a user to reach: `button` opens the building's users over `dialog` and sets
// `userId` to the one picked; the bin it returns sets it to 0. Each then runs `changed`.
QToolButton* userChoice(QWidget* dialog, QPushButton* button, const Building& building,
                        Language language, std::int64_t& userId, const ThemeColors& theme,
                        std::function<void()> changed);

} // namespace halvoro
