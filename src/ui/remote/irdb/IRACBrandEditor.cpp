/*
 * Edits the infrared codes of one air-conditioner brand: a power-off code and a set of codes per
 * choice of swing, mode and fan. Edits go straight into the list shared with the caller, and
 * redraw then builds the whole screen anew from it, so the screen follows the list. A copy taken
 * at the start goes through acBrandSaveBody together with the edited list when saving. With a
 * remote given, the board is put in learn mode while the editor is open, and its captures count
 * here only for the power button and only while no learner dialog is open.
 */
#include "ui/remote/irdb/IRACBrandEditor.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/ACBrandCodes.h"
#include "core/model/remote/ACBrandEditing.h"
#include "core/model/remote/URRemote.h"
#include "core/services/remote/IrDatabase.h"
#include "core/support/AppLogger.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/irdb/IRACBrandLearner.h"
#include "ui/remote/irdb/IrDbWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace halvoro {

namespace {

constexpr ACMode kEditedModes[] = {ACMode::cool, ACMode::dry, ACMode::fan, ACMode::heat};
constexpr ACFan kEditedFans[] = {ACFan::automatic, ACFan::one, ACFan::two, ACFan::three};
const QColor kLearnedGreen(0x2E, 0x7D, 0x32);
const QColor kNotLearnedGrey(0x61, 0x61, 0x61);

// What the board is told to learn for: an air conditioner's IR codes.
URRemote learnedKind() {
    URRemote remote;
    remote.type = RemoteType::IR;
    remote.viewType = IrDatabase::kAirConditionerKind;
    remote.ac = true;
    return remote;
}

QLabel* editorLabel(const QString& text, const ThemeColors& theme) {
    auto* label = new QLabel(text);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px;").arg(cssColor(theme.textColor)));
    return label;
}

} // namespace

IRACBrandEditor::IRACBrandEditor(const RemoteScreens& screens, std::int64_t frameId,
                                 std::shared_ptr<UniversalRemote> remote,
                                 std::shared_ptr<std::vector<Json>> buttons,
                                 std::function<void()> onSaved)
    : IRACBrandEditor(screens, frameId, std::move(remote), std::move(buttons), std::move(onSaved),
                      irDbHeaderButton(textIn(screens.context.language, "ذخیره", "Save", "Save"),
                                       screens.context.theme)) {}

// `buttons` must not be null: initial_ copies the list through buttons_, which therefore has to be
// declared ahead of it. The copy keeps the state at opening for save to use.
IRACBrandEditor::IRACBrandEditor(const RemoteScreens& screens, std::int64_t frameId,
                                 std::shared_ptr<UniversalRemote> remote,
                                 std::shared_ptr<std::vector<Json>> buttons,
                                 std::function<void()> onSaved, QPushButton* saveButton)
    : BaseDialogStructure(new QWidget,
                          {.title = textIn(screens.context.language, "ویرایشگر کولر گازی",
                                           "AC Editor", "AC Editor"),
                           .leftBar = {saveButton}},
                          screens.context.theme),
      screens_(screens), frameId_(frameId), remote_(std::move(remote)),
      buttons_(std::move(buttons)), initial_(*buttons_), onSaved_(std::move(onSaved)),
      save_(saveButton), body_(BaseDialogStructure::content()) {
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(10, 0, 10, 10);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    if (remote_) {
        // Connected before learning is switched on, so that a capture cannot come unheard.
        connect(remote_.get(), &UniversalRemote::captured, this,
                [this](const Json&, const std::vector<std::int64_t>& code) { onCaptured(code); });
        // Codes are captured only while the board learns.
        switchLearning(true);
    }
    redraw();
}

IRACBrandEditor::~IRACBrandEditor() {
    if (remote_) switchLearning(false);
}

// Also called from the destructor, where an escaping exception would end the program, so errors
// are logged and go no further. The last argument, for which the learning dialogs pass the
// remote's deepLearn, is fixed to true here.
void IRACBrandEditor::switchLearning(bool on) noexcept {
    try {
        remote_->setLearn(learnedKind(), on, true);
    } catch (const std::exception& error) {
        AppLogger::e(
            QStringLiteral("IR database editor: learning not switched: %1").arg(error.what()));
    }
}

// Looks the button up by the same key that modeCards stores it under. The pointer holds only until
// the next redraw.
QPushButton* IRACBrandEditor::fanButton(bool swing, ACMode mode, ACFan fan) const {
    const auto found = fanButtons_.find(acBrandCodePrefix(swing, mode, fan));
    return found == fanButtons_.end() ? nullptr : found->second;
}

bool IRACBrandEditor::hasPower() const {
    return ACBrandCodes(*buttons_).find(ACBrandCodes::kPowerName) != nullptr;
}

void IRACBrandEditor::onCaptured(const std::vector<std::int64_t>& code) {
    // While a learner is open the board's codes are meant for it, and without a tap on the power
    // button a code has no place to go.
    if (learnerOpen_ || !capturingPower_) return;
    const std::string name(ACBrandCodes::kPowerName);
    // The old power code goes first, so capturing again replaces it and the list keeps one.
    removeACBrandCodesNamed(*buttons_, name);
    Json record = Json::object();
    record["name"] = name;
    record["frequency"] = kACBrandCaptureFrequency;
    record["data"] = acBrandCodeText(code);
    buttons_->push_back(std::move(record));
    // One capture per tap: later codes are ignored until the button is tapped again.
    capturingPower_ = false;
    redraw();
}

void IRACBrandEditor::save() {
    // The answer may come after the editor has been destroyed; the guard is null then. initial_ is
    // not touched on a failure, so another try starts from the same state.
    QPointer<IRACBrandEditor> self(this);
    screens_.irDatabase.setButtons(frameId_, acBrandSaveBody(initial_, *buttons_),
                                   [self](bool delivered) {
                                       // Not taken: the editor stays as it was, to save again.
                                       if (!self || !delivered) return;
                                       // onSaved_ is copied out, since the editor may be gone when
                                       // it is called.
                                       DialogRoute::closeThen(self, [onSaved = self->onSaved_] {
                                           if (onSaved) onSaved();
                                       });
                                   });
}

void IRACBrandEditor::takeLearned(bool swing, ACMode mode, ACFan fan,
                                  const std::vector<Json>& codes) {
    // The new codes replace the old set for this choice; they are not merged with it. An empty
    // `codes` would leave the choice without any.
    removeACBrandCodes(*buttons_, swing, mode, fan);
    buttons_->insert(buttons_->end(), codes.begin(), codes.end());
    redraw();
}

void IRACBrandEditor::openLearner(bool swing, ACMode mode, ACFan fan) {
    QPointer<IRACBrandEditor> self(this);
    auto* learner = new IRACBrandLearner(screens_, swing, mode, fan, remote_,
                                         [self, swing, mode, fan](const std::vector<Json>& codes) {
                                             if (self) self->takeLearned(swing, mode, fan, codes);
                                         });
    learnerOpen_ = true;
    // However the learner closes, the captures come back here.
    connect(learner, &QObject::destroyed, this, [this] { learnerOpen_ = false; });
    DialogRoute::open(this, learner);
}

void IRACBrandEditor::askDelete(bool swing, ACMode mode, ACFan fan) {
    const Language language = screens_.context.language;
    // The editor may be closed before the question is answered, hence the guarded pointer and the
    // choice copied by value. A yes changes the list in memory; only save sends it to the
    // database.
    QPointer<IRACBrandEditor> self(this);
    DialogRoute::open(this, new ConfirmationDialog(
                                textIn(language, "آیا از حذف اطمینان دارید؟",
                                       "Are you sure to delete?", "هل انت متأكد من الحذف؟"),
                                [self, swing, mode, fan](bool yes) {
                                    if (!self || !yes) return;
                                    removeACBrandCodes(*self->buttons_, swing, mode, fan);
                                    self->redraw();
                                },
                                AppLocalizations(language), screens_.context.theme));
}

void IRACBrandEditor::askDeletePower() {
    QPointer<IRACBrandEditor> self(this);
    // Persian in every language.
    DialogRoute::open(this,
                      new ConfirmationDialog(
                          QStringLiteral("آیا از حذف دکمه اطمینان دارید؟"),
                          [self](bool yes) {
                              if (!self || !yes) return;
                              removeACBrandCodesNamed(*self->buttons_,
                                                      std::string(ACBrandCodes::kPowerName));
                              self->redraw();
                          },
                          AppLocalizations(screens_.context.language), screens_.context.theme));
}

void IRACBrandEditor::redraw() {
    // The old screen is only hidden now and deleted later from the event loop, as redraw can run
    // inside a click on one of its buttons.
    if (shown_) {
        shown_->hide();
        shown_->deleteLater();
    }
    // These pointers lead into the old screen; deletePower_ stays null when there is no power code
    // to delete.
    fanButtons_.clear();
    deletePower_ = nullptr;
    const ThemeColors& theme = screens_.context.theme;
    const Language language = screens_.context.language;
    shown_ = new QWidget;
    auto* column = new QVBoxLayout(shown_);
    column->setContentsMargins(0, 0, 0, 0);

    power_ = irDbButton(QString(), theme);
    // The button has no text of its own and its size hint ignores the inner layout, so the height
    // is set by hand.
    power_->setMinimumHeight(44);
    power_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* powerRow = new QHBoxLayout(power_);
    powerRow->setContentsMargins(8, 2, 8, 2);
    if (hasPower()) {
        // This button sits inside power_ and takes its own clicks, so deleting does not also start
        // a capture.
        deletePower_ = new QPushButton(QStringLiteral("🗑"));
        deletePower_->setFlat(true);
        deletePower_->setFixedSize(32, 32);
        deletePower_->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; border: none;")
                                        .arg(cssColor(theme.textColor)));
        connect(deletePower_, &QPushButton::clicked, this, [this] { askDeletePower(); });
        powerRow->addWidget(deletePower_);
    } else {
        // As wide as the delete button, so the text does not shift when a code appears; the 24
        // further on matches the spinner in the same way.
        powerRow->addSpacing(32);
    }
    auto* powerText = editorLabel(
        textIn(language, "خاموش کردن ریموت", "Turn off the remote", "Turn off the remote"), theme);
    powerText->setAlignment(Qt::AlignCenter);
    powerText->setAttribute(Qt::WA_TransparentForMouseEvents);
    powerRow->addWidget(powerText, 1);
    // Capturing comes first: a power code learned earlier still exists while a new one is awaited,
    // and the spinner is shown in place of the tick.
    if (capturingPower_) {
        powerRow->addWidget(new CircularProgress(24, theme.textColor));
    } else if (hasPower()) {
        auto* tick = editorLabel(QStringLiteral("✔"), theme);
        tick->setStyleSheet(
            QStringLiteral("color: %1; font-size: 20px;").arg(cssColor(theme.textColor)));
        powerRow->addWidget(tick);
    } else {
        powerRow->addSpacing(24);
    }
    connect(power_, &QPushButton::clicked, this, [this] {
        capturingPower_ = true;
        redraw();
    });
    column->addWidget(power_);

    auto* swingRow = new QHBoxLayout;
    swingRow->addWidget(editorLabel(textIn(language, "چرخش", "Rotate", "Rotate"), theme));
    tabs_ = new QTabBar;
    tabs_->addTab(textIn(language, "خاموش", "off", "ايقاف"));
    tabs_->addTab(textIn(language, "روشن", "on", "على"));
    tabs_->setExpanding(true);
    tabs_->setCurrentIndex(tab_);
    swingRow->addWidget(tabs_, 1);
    column->addLayout(swingRow);

    auto* pages = new QStackedWidget;
    // Page order matches tab order, index 0 for swing off and 1 for on, so one index serves both.
    pages->addWidget(clearScrollArea(modeCards(false)));
    pages->addWidget(clearScrollArea(modeCards(true)));
    pages->setCurrentIndex(tab_);
    // Connected only after the tabs are filled: adding the first tab makes it current and would
    // set tab_ to 0, so a redraw would lose the chosen tab.
    connect(tabs_, &QTabBar::currentChanged, this, [this, pages](int index) {
        tab_ = index;
        pages->setCurrentIndex(index);
    });
    column->addWidget(pages, 1);
    body_->layout()->addWidget(shown_);
}

QWidget* IRACBrandEditor::modeCards(bool swing) {
    const ThemeColors& theme = screens_.context.theme;
    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 6, 0, 0);
    // Four modes with four fan speeds give 16 buttons here, and 32 in fanButtons_ once both pages
    // are built.
    for (const ACMode mode : kEditedModes) {
        auto* card = new QFrame;
        // The style names this card alone: a plain QFrame rule would reach the labels inside too,
        // since QLabel is a QFrame.
        card->setObjectName(QStringLiteral("modeCard"));
        card->setStyleSheet(
            QStringLiteral("QFrame#modeCard { background-color: %1; border-radius: 8px; }")
                .arg(cssColor(theme.fieldBackground)));
        auto* cardColumn = new QVBoxLayout(card);
        auto* title = new QHBoxLayout;
        title->addWidget(new ACModeGlyph(mode, theme.textColor, 22));
        title->addWidget(editorLabel(QString::fromUtf8(acModeName(mode)), theme));
        title->addStretch();
        cardColumn->addLayout(title);
        auto* fanRow = new QWidget;
        // Fan speeds read left to right in every language, as on the remote.
        fanRow->setLayoutDirection(Qt::LeftToRight);
        auto* fans = new QHBoxLayout(fanRow);
        fans->setContentsMargins(0, 0, 0, 0);
        for (const ACFan fan : kEditedFans) {
            const bool learned = acBrandCodeExists(*buttons_, swing, mode, fan);
            QPushButton* button = irDbButton(QString::fromUtf8(acFanLabel(fan)), theme,
                                             learned ? kLearnedGreen : kNotLearnedGrey);
            button->setProperty("learned", learned);
            onTapOrLongPress(
                *button, [this, swing, mode, fan] { openLearner(swing, mode, fan); },
                [this, swing, mode, fan] {
                    // Only learned codes can be deleted.
                    if (acBrandCodeExists(*buttons_, swing, mode, fan)) askDelete(swing, mode, fan);
                });
            fanButtons_[acBrandCodePrefix(swing, mode, fan)] = button;
            fans->addWidget(button);
        }
        cardColumn->addWidget(fanRow);
        column->addWidget(card);
    }
    column->addStretch();
    return cards;
}

// `onSaved` runs only once the changes were delivered and the editor closed. `buttons` is edited
// in place, so the caller's list shows edits before that.
void openACBrandEditor(QWidget* from, const RemoteScreens& screens, std::int64_t frameId,
                       std::shared_ptr<UniversalRemote> remote,
                       std::shared_ptr<std::vector<Json>> buttons, std::function<void()> onSaved) {
    DialogRoute::open(from, new IRACBrandEditor(screens, frameId, std::move(remote),
                                                std::move(buttons), std::move(onSaved)));
}

} // namespace halvoro
