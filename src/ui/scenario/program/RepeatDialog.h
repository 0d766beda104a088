#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QDate>

#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace halvoro {

class SmartScenario;
class WeekView;
struct ProgramDialogContext;

// A program's in-day mode: once a day, every time, after a gap since the last run (minutes and
// seconds), or periodically within the range of a time condition (up to 2 h 59 min 59 s). Every
// choice is written into the program's rule at once.
class RepeatInDayTab : public QWidget {
    Q_OBJECT
public:
    RepeatInDayTab(std::shared_ptr<SmartScenario> program, const ProgramDialogContext& context);

    // The mode's radio button, in the rule's numbers (0 to 3).
    QRadioButton* modeButton(int mode) const;
    QPushButton* timeoutButton() const { return timeout_; }
    QPushButton* intervalButton() const { return interval_; }
    // Shown while the periodic mode is not available.
    QAbstractButton* periodicInfo() const { return info_; }
    void redraw();

private:
    void pickDuration(bool interval);

    std::shared_ptr<SmartScenario> program_;
    const ProgramDialogContext& context_;
    QRadioButton* modes_[4];
    QPushButton* timeout_;
    QPushButton* interval_;
    QAbstractButton* info_;
};

// A program's day pattern: none, every n-th day from a start day, days of the week, or a list of
// days of the year. Every choice is written into the rule at once; the other patterns' values
// stay in it.
class RepeatCustomTab : public QWidget {
    Q_OBJECT
public:
    RepeatCustomTab(std::shared_ptr<SmartScenario> program, const ProgramDialogContext& context);

    QComboBox* typeBox() const { return type_; }
    QComboBox* everyBox() const { return every_; }
    QPushButton* startButton() const { return start_; }
    WeekView* week() const { return week_; }
    QPushButton* addDateButton() const { return addDate_; }
    // The date list's delete buttons, in list order.
    QList<QPushButton*> dateDeleteButtons() const;
    QWidget* section(int repeatType) const;
    void redraw();
    // Adds a day picked on the calendar, by its day of the year, unless the list holds it.
    void addDate(QDate date);
    // The first and last days the date pickers offer: the current Persian year.
    std::pair<QDate, QDate> pickable() const;
    QDate today() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<SmartScenario> program_;
    const ProgramDialogContext& context_;
    bool shown_ = false;
    QComboBox* type_;
    QWidget* sections_[3];
    QComboBox* every_;
    QPushButton* start_;
    WeekView* week_;
    QPushButton* addDate_;
    QVBoxLayout* dates_;
};

// Edits a program's repeat rule in two tabs, in-day and day pattern. The tabs write the rule as
// the user chooses; done closes the dialog, then hands the program to `onSaved`. The frame's
// close button hands nothing on; what was chosen stays in the program.
class RepeatDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    RepeatDialog(std::shared_ptr<SmartScenario> program,
                 std::function<void(const std::shared_ptr<SmartScenario>&)> onSaved,
                 const ProgramDialogContext& context);

    // min(W / 2, 400) by min(0.8 H, 800).
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    QAbstractButton* doneButton() const { return done_; }
    QTabBar* tabs() const { return tabs_; }
    RepeatInDayTab* inDayTab() const { return inDay_; }
    RepeatCustomTab* customTab() const { return custom_; }

private:
    RepeatDialog(std::shared_ptr<SmartScenario> program,
                 std::function<void(const std::shared_ptr<SmartScenario>&)> onSaved,
                 const ProgramDialogContext& context, QAbstractButton* done);

    std::shared_ptr<SmartScenario> program_;
    std::function<void(const std::shared_ptr<SmartScenario>&)> onSaved_;
    QAbstractButton* done_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    RepeatInDayTab* inDay_;
    RepeatCustomTab* custom_;
};

// A day in full on the Persian calendar: weekday, day, month and year, each after a blank.
QString persianFullDate(QDate date);

} // namespace halvoro
