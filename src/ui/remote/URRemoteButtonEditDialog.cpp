/*
 * Teaches one key its code from a physical remote. learnKey asks the item for learn mode and
 * leaves a small object waiting for the confirming reply, which opens the dialog. Inside,
 * learning_ chooses between two panes, waiting and key state; takeCapture and learnAgain change
 * it, and redraw brings the widgets in line with it, the key and the remote. The destructor takes
 * the board out of learn mode. The dialog reaches the item through a weak pointer, so what needs
 * the item does nothing once it is gone.
 */
#include "ui/remote/URRemoteButtonEditDialog.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/ACLearning.h"
#include "core/model/remote/URRemote.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/RoundedPanel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr qreal kKeyLearningMaxWidth = 300;
constexpr qreal kKeyLearningMaxHeight = 400;
constexpr int kKeyLearningProgressSide = 40;
// The name of the item's child that waits for the board to confirm learn mode for a key.
constexpr char kLearnOpenerName[] = "keyLearningOpener";

// Only a boolean true under "enable" confirms. A reply without it, with false, or with the number
// 1 counts as no confirmation, so neither the dialog nor the waiting starts on it.
bool confirmsLearning(const Json& learnReply) {
    const Json* enable = json::find(learnReply, "enable");
    return enable && enable->is_boolean() && enable->get<bool>();
}

QLabel* keyLearningText(const ThemeColors& theme) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.textColor);
    label->setPalette(palette);
    return label;
}

QPushButton* keyLearningButton(const ButtonStyle& style) {
    auto* button = new QPushButton;
    style.applyTo(*button);
    return button;
}

} // namespace

// A key without a code opens waiting for a capture, as learnKey opens the dialog when the board
// already listens. A key that has one opens on its state, and captures are ignored until "Learn
// again" is confirmed.
URRemoteButtonEditDialog::URRemoteButtonEditDialog(const RemoteScreens& screens,
                                                   const std::shared_ptr<UniversalRemote>& item,
                                                   std::shared_ptr<URRemote> remote, URKey& key,
                                                   std::function<void()> onClosed, QWidget* parent)
    : DialogForm(parent), screens_(screens), item_(item), remote_(std::move(remote)), key_(key),
      onClosed_(std::move(onClosed)), learning_(key.data.empty()), waiting_(new QWidget),
      prompt_(keyLearningText(screens.context.theme)),
      cancel_(keyLearningButton(screens.context.theme.simpleButtonStyle)), keyState_(new QWidget),
      status_(keyLearningText(screens.context.theme)),
      frequencies_(roundedPanel(screens.context.theme.fieldBackground, 10)),
      at433_(new QRadioButton(QString::fromUtf8("فرکانس 433"))),
      at43392_(new QRadioButton(QString::fromUtf8("فرکانس 433.92"))),
      test_(keyLearningButton(screens.context.theme.simpleButtonStyle)),
      learn_(keyLearningButton(screens.context.theme.simpleButtonStyle)),
      delete_(keyLearningButton(screens.context.theme.accentButtonStyle)) {
    const ThemeColors& theme = screens.context.theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(waiting_);
    column->addWidget(keyState_);

    auto* waitingColumn = new QVBoxLayout(waiting_);
    waitingColumn->setContentsMargins(0, 0, 0, 0);
    waitingColumn->setSpacing(10);
    waitingColumn->addWidget(prompt_);
    waitingColumn->addStretch(1);
    waitingColumn->addWidget(new CircularProgress(kKeyLearningProgressSide, theme.textColor), 0,
                             Qt::AlignHCenter);
    waitingColumn->addStretch(1);
    waitingColumn->addWidget(cancel_);

    auto* choices = new QButtonGroup(frequencies_);
    auto* frequencyColumn = new QVBoxLayout(frequencies_);
    // A ring in the text's colour, filled with the accent when chosen: the window's own look
    // draws the empty one dark on the dark card.
    const QString radioLook =
        QStringLiteral("QRadioButton { color: %1; spacing: 8px; }"
                       "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
                       " border: 2px solid %1; }"
                       "QRadioButton::indicator:checked { background: %2; border-color: %2; }")
            .arg(theme.textColor.name(), theme.accent.name());
    for (QRadioButton* choice : {at433_, at43392_}) {
        choice->setStyleSheet(radioLook);
        choices->addButton(choice);
        // As wide as its mark and text, so that a press anywhere on it chooses.
        frequencyColumn->addWidget(choice, 0, Qt::AlignLeading);
    }
    auto* stateColumn = new QVBoxLayout(keyState_);
    stateColumn->setContentsMargins(0, 0, 0, 0);
    stateColumn->setSpacing(10);
    stateColumn->addWidget(status_);
    stateColumn->addStretch(1);
    stateColumn->addWidget(frequencies_);
    stateColumn->addWidget(test_);
    stateColumn->addWidget(learn_);
    stateColumn->addWidget(delete_);

    // Cancel stops waiting here only: the board stays in learn mode until the dialog goes.
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        learning_ = false;
        redraw();
    });
    // The choice goes to the whole remote, not to this key: opt 0 stands for 433 and 1 for 433.92.
    // clicked comes from a press and not from setChecked, so the redraw here does not set it off
    // again.
    for (const auto& choice : {std::pair{at433_, 0}, std::pair{at43392_, 1}})
        connect(choice.first, &QAbstractButton::clicked, this, [this, opt = choice.second] {
            remote_->opt = opt;
            redraw();
        });
    connect(test_, &QAbstractButton::clicked, this, [this] {
        const auto learning = item_.lock();
        if (!learning) return;
        SendCodeOptions test;
        test.test = true;
        learning->sendCode(*remote_, key_.data, remote_->isRaw, std::move(test));
    });
    connect(learn_, &QAbstractButton::clicked, this, &URRemoteButtonEditDialog::learnAgain);
    connect(delete_, &QAbstractButton::clicked, this, [this] {
        key_.data.clear();
        redraw();
    });
    // The one receiver of the item's captures while the dialog is open.
    if (item)
        connect(item.get(), &UniversalRemote::captured, this,
                &URRemoteButtonEditDialog::takeCapture);
    redraw();
}

URRemoteButtonEditDialog::~URRemoteButtonEditDialog() {
    // The board is released before onClosed_ runs, and onClosed_ runs even when the item has gone.
    // The remote is held by a shared pointer, so it is still there to be named in the call.
    if (const auto item = item_.lock()) item->setLearn(*remote_, false, remote_->deepLearn);
    if (onClosed_) onClosed_();
}

QString URRemoteButtonEditDialog::title() const {
    return textIn(screens_.context.language, "ویرایش دستور کلید", "Edit Button Command",
                  "Edit Button Command");
}

QSizeF URRemoteButtonEditDialog::dialogSize(const QSizeF& window) const {
    return {std::min(window.width(), kKeyLearningMaxWidth),
            std::min(window.height(), kKeyLearningMaxHeight)};
}

void URRemoteButtonEditDialog::learnAgain() {
    const auto item = item_.lock();
    if (!item) return;
    // Waiting starts only once the board says it listens; a press it does not confirm changes
    // nothing here.
    if (!hearsLearnReplies_) {
        // Connected once however often the button is pressed: without the flag a third press would
        // leave three handlers, each redrawing on one reply. The connection is made before
        // setLearn below, so that no reply can come before it is heard.
        hearsLearnReplies_ = true;
        connect(item.get(), &UniversalRemote::learnReplied, this, [this](const Json& reply) {
            if (!confirmsLearning(reply)) return;
            learning_ = true;
            redraw();
        });
    }
    item->setLearn(*remote_, true, remote_->deepLearn);
}

void URRemoteButtonEditDialog::takeCapture(const Json& info,
                                           const std::vector<std::int64_t>& code) {
    // Captures can still arrive after Cancel or after a code was taken; without this check one of
    // them would overwrite the key.
    if (!learning_) return;
    std::int64_t frequency = kDefaultFrequency;
    bool formatTaken = false;
    // The capture is read before the first write, so one that does not read leaves the key, the
    // remote and the waiting as they were.
    try {
        frequency = json::integer(info, "freq", kDefaultFrequency);
        // Fixes the remote's format, or refuses the capture; throws before changing anything.
        formatTaken = takeCaptureFormat(*remote_, info);
    } catch (const std::exception& error) {
        AppLogger::d(
            QStringLiteral("a capture that does not read is dropped: %1").arg(error.what()));
        return;
    }
    remote_->freq = frequency;
    if (frequency == kRfFrequency) showFrequencyChoice_ = true;
    // On a refusal learning_ stays true, so the user can press another button at once without
    // starting to learn again.
    if (!formatTaken) {
        const Language language = screens_.context.language;
        screens_.context.snackbar.displaySnackbar(
            std::string(AppLocalizations(language).warning()),
            textIn(language, "فرمت اطلاعات دکمه فشرده شده با بقیه دکمه های ریموت همخوانی ندارد",
                   "The information format of the pressed button does not match with the rest of "
                   "the remote buttons",
                   "The information format of the pressed button does not match with the rest of "
                   "the remote buttons")
                .toStdString());
        redraw();
        return;
    }
    // The capture replaces the whole code and does not add to it: a key with version 3 that takes
    // one has version 4. Ending the waiting here makes this the last capture taken until
    // learnAgain is confirmed.
    key_.data = code;
    ++key_.v;
    learning_ = false;
    redraw();
}

// Sets everything that depends on state, so it can be called after any one value changes without
// knowing what that value touches. The panes are opposites: exactly one of them is set visible.
void URRemoteButtonEditDialog::redraw() {
    const Language language = screens_.context.language;
    const bool hasCode = !key_.data.empty();
    waiting_->setVisible(learning_);
    keyState_->setVisible(!learning_);
    prompt_->setText(
        textIn(language, "دکمه ریموت را فشار دهید", "press remote key", "press remote key"));
    cancel_->setText(uiText(AppLocalizations(language).cancel()));
    status_->setText(
        hasCode
            ? textIn(language, "کد دستوری تعریف شده است", "Code defined", "Code defined")
            : textIn(language, "کد دستوری تعریف نشده است", "Code not defined", "Code not defined"));
    frequencies_->setVisible(showFrequencyChoice_);
    // In an exclusive group the checked button cannot be unchecked by itself. Going from opt 0 to
    // 1, this line has no effect and the next one checks 433.92, which unchecks 433.
    at433_->setChecked(remote_->opt == 0);
    at43392_->setChecked(remote_->opt == 1);
    test_->setText(textIn(language, "تست کد دستوری", "Test code", "Test code"));
    test_->setVisible(hasCode);
    learn_->setText(hasCode ? textIn(language, "لرن کردن مجدد", "Learn again", "Learn again")
                            : textIn(language, "لرن کردن", "Learn", "Learn"));
    delete_->setText(textIn(language, "حذف کد", "Delete code", "Delete code"));
    delete_->setVisible(hasCode);
}

// Returns without a dialog; that comes later, from the reply. The opener is the context object of
// the connection, so deleting it ends the wait: a later press does so, the end of the item does,
// as the opener is its child, and so does the end of `from`.
void learnKey(const RemoteScreens& screens, const std::shared_ptr<UniversalRemote>& item,
              const std::shared_ptr<URRemote>& remote, URKey& key, std::function<void()> onSaved,
              QWidget* from) {
    if (!item || !remote || !from) return;
    // One key waits per item, as the board is in one learn mode: a later press replaces an
    // earlier one the board has not confirmed yet, so one confirmation opens one dialog.
    delete item->findChild<QObject*>(QLatin1String(kLearnOpenerName), Qt::FindDirectChildrenOnly);
    auto* opener = new QObject(item.get());
    opener->setObjectName(QLatin1String(kLearnOpenerName));
    QObject::connect(from, &QObject::destroyed, opener, &QObject::deleteLater);
    QObject::connect(
        item.get(), &UniversalRemote::learnReplied, opener,
        [opener, screens, held = std::weak_ptr<UniversalRemote>(item), remote, &key,
         onClosed = std::move(onSaved), over = QPointer<QWidget>(from)](const Json& reply) {
            // The connection belongs to the item, so a shared pointer held in it would keep the
            // item alive for as long as the wait lasts; the weak one does not.
            const auto learning = held.lock();
            // A reply that does not confirm leaves the opener in place for the next one.
            if (!learning || !confirmsLearning(reply)) return;
            // The first confirmation opens the dialog; later replies are for it.
            QObject::disconnect(learning.get(), nullptr, opener, nullptr);
            // Deferred, because this code runs as the opener's own handler.
            opener->deleteLater();
            // The opener's deletion waits for the event loop, so a reply can still arrive after
            // `from` has gone.
            if (!over) return;
            openDialog(over, new URRemoteButtonEditDialog(screens, learning, remote, key, onClosed),
                       screens.context.theme);
        });
    // Deep learning whatever the remote's own setting.
    item->setLearn(*remote, true, true);
}

} // namespace halvoro
