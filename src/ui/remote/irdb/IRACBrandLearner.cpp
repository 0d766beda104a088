/*
 * Walks the user through capturing the codes of one air conditioner setting, temperature by
 * temperature, and gives them to a callback on "Save". The progress lives in learning_:
 * onCaptured() feeds it the codes the item reports, and redraw() builds the screen anew from its
 * state. The path leads from an instruction with a start button, through the captures, to a
 * finished notice. Apart from the save button, the widgets behind the accessors belong to the
 * current screen, so their pointers must not be kept across a redraw.
 */
#include "ui/remote/irdb/IRACBrandLearner.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/ACState.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/ac/ACLCDView.h"
#include "ui/remote/irdb/IrDbWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/frames/DetailsDialog.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace halvoro {

namespace {

QWidget* acPanel(ACFan fan, ACMode mode, std::int64_t temperature) {
    return new ACLCDView(fan, mode, temperature);
}

// The panel as a square in the middle of the room it is given, at most 300 by 300.
class PanelBox : public QWidget {
public:
    explicit PanelBox(QWidget* panel) : panel_(panel) {
        panel_->setParent(this);
        setMinimumSize(120, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    // Centres the square again whenever the room changes: in 500 by 400 the side is 300 and the
    // corner lies at (100, 50); in 200 by 260 the side is 200 and the corner lies at (0, 30).
    void resizeEvent(QResizeEvent*) override {
        const int side = std::min({width(), height(), 300});
        panel_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    }

private:
    QWidget* panel_;
};

QLabel* learnerLine(const QString& text, const ThemeColors& theme, int pixelSize = 15) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                             .arg(cssColor(theme.textColor))
                             .arg(pixelSize));
    return label;
}

} // namespace

// The button is made before delegating because two places need the same pointer: the title bar
// built by the base class, and save_.
IRACBrandLearner::IRACBrandLearner(const RemoteScreens& screens, bool swing, ACMode mode, ACFan fan,
                                   std::shared_ptr<UniversalRemote> remote,
                                   std::function<void(const std::vector<Json>&)> onSave)
    : IRACBrandLearner(screens, swing, mode, fan, std::move(remote), std::move(onSave),
                       irDbHeaderButton(textIn(screens.context.language, "ذخیره", "Save", "Save"),
                                        screens.context.theme)) {}

// The swing goes straight into learning_ and is not kept here, while mode and fan are also stored
// because redraw() names them on the screen.
IRACBrandLearner::IRACBrandLearner(const RemoteScreens& screens, bool swing, ACMode mode, ACFan fan,
                                   std::shared_ptr<UniversalRemote> remote,
                                   std::function<void(const std::vector<Json>&)> onSave,
                                   QPushButton* save)
    : BaseDialogStructure(new QWidget,
                          {.title = textIn(screens.context.language, "لرن کردن دما",
                                           "Learn temperature", "Learn temperature"),
                           .leftBar = {save}},
                          screens.context.theme),
      screens_(screens), mode_(mode), fan_(fan), remote_(std::move(remote)),
      onSave_(std::move(onSave)), learning_(swing, mode, fan), save_(save),
      body_(BaseDialogStructure::content()) {
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(10, 0, 10, 10);
    // The codes are copied out at the click and travel in the closure together with the callback,
    // so it needs nothing from the dialog that is closing. The button is not tied to the progress:
    // pressed early, it hands over what learnedCodes() gives at that moment.
    connect(save_, &QPushButton::clicked, this, [this] {
        DialogRoute::closeThen(this, [onSave = onSave_, codes = learning_.learnedCodes()] {
            if (onSave) onSave(codes);
        });
    });
    // With `this` as the context, Qt drops the connection when the dialog is destroyed, even if
    // the shared item lives on. Without an item the screen is still drawn, but this connection is
    // not made.
    if (remote_)
        connect(remote_.get(), &UniversalRemote::captured, this,
                [this](const Json&, const std::vector<std::int64_t>& code) { onCaptured(code); });
    redraw();
}

// Leaves the judgement of a code to learning_ and redraws only after a learned one, since the
// temperature and the prompt may then have moved on.
void IRACBrandLearner::onCaptured(const std::vector<std::int64_t>& code) {
    switch (learning_.take(code)) {
    case ACBrandLearning::Take::ignored:
        return;
    case ACBrandLearning::Take::learned:
        return redraw();
    // A tap outside must not dismiss this message: its callback is where resume() is called, and
    // skipping it would leave learning_ without that call. The QPointer covers a learner destroyed
    // while the message is open.
    case ACBrandLearning::Take::tooLong: {
        const Language language = screens_.context.language;
        QPointer<IRACBrandLearner> self(this);
        DialogRoute::open(
            this,
            new DetailsDialog(
                textIn(language, "خطا در دریافت دیتا", "Error in receiving data",
                       "Error in receiving data"),
                textIn(language, "لطفا دما را 1 درجه کاهش دهید و روی متوجه شدم کلیک کنید",
                       "Please lower the temperature by 1 degree and click I understand",
                       "Please lower the temperature by 1 degree and click I understand"),
                [self] {
                    if (self) self->learning_.resume();
                },
                AppLocalizations(language), screens_.context.theme),
            {.barrierDismissible = false});
        return;
    }
    }
}

void IRACBrandLearner::redraw() {
    // The press that led here may come from a start button inside shown_, so the deletion waits
    // for the event loop. Hiding the old screen at once keeps it from taking room in the layout
    // until then.
    if (shown_) {
        shown_->hide();
        shown_->deleteLater();
    }
    // A screen has one of the two start buttons at most, and the finished label only at the end,
    // so all three begin as null. prompt_ needs no reset because both branches below set it.
    start_ = startAgain_ = nullptr;
    finished_ = nullptr;
    const ThemeColors& theme = screens_.context.theme;
    const Language language = screens_.context.language;
    const QString modeLabel = QString::fromUtf8(acModeName(mode_));
    const QString fanLabel = QString::fromUtf8(acFanLabel(fan_));
    const QString temperature = QString::number(learning_.temperature());

    shown_ = new QWidget;
    auto* column = new QVBoxLayout(shown_);
    column->setContentsMargins(0, 0, 0, 0);
    const bool persian = language == Language::Persian;
    column->addWidget(learnerLine(persian ? QString(u"مد را روی " + modeLabel + u" تنظیم کنید")
                                          : QString(u"set mode to " + modeLabel),
                                  theme));
    column->addWidget(learnerLine(persian ? QString(u"فن را روی " + fanLabel + u" تنظیم کنید")
                                          : QString(u"set fan to " + fanLabel),
                                  theme));
    // The stretch of 1 gives the panel the spare height, while the text lines and buttons keep to
    // what they need.
    column->addWidget(new PanelBox(acPanel(fan_, mode_, learning_.temperature())), 1);
    if (!learning_.started()) {
        prompt_ =
            learnerLine(persian ? QString(u"دما را روی " + temperature +
                                          u" تنظیم کنید و خاموش کنید. سپس دکمه شروع را لمس نمایید")
                                : QString(u"Set the temperature to " + temperature +
                                          u" and turn off. Then touch the start button"),
                        theme);
        column->addWidget(prompt_);
        start_ = irDbButton(textIn(language, "شروع", "Start", "Start"), theme);
        start_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(start_, &QPushButton::clicked, this, [this] {
            learning_.start();
            redraw();
        });
        column->addWidget(start_);
    } else {
        // The lowest temperature as the current one means that turning the cooler on is still to
        // be captured; at a higher one the user goes on raising it.
        prompt_ =
            learnerLine(learning_.temperature() == kACMinTemperature
                            ? textIn(language, "حال کولر را روشن کنید", "Now turn on the cooler",
                                     "Now turn on the cooler")
                            : textIn(language, "دما را به آرامی بالا ببرید تا به عدد 32 برسید",
                                     "Raise the temperature slowly until it reaches 32",
                                     "Raise the temperature slowly until it reaches 32"),
                        theme);
        column->addWidget(prompt_);
        if (learning_.finished()) {
            finished_ = learnerLine(textIn(language, "اتمام", "Finished", "Finished"), theme, 18);
            column->addWidget(finished_);
        } else {
            column->addWidget(new CircularProgress(30, theme.textColor), 0, Qt::AlignCenter);
        }
        startAgain_ =
            irDbButton(textIn(language, "شروع مجدد", "Start again", "Start again"), theme);
        startAgain_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The state changes first and the drawing follows, because redraw() chooses its branch
        // from learning_.
        connect(startAgain_, &QPushButton::clicked, this, [this] {
            learning_.restart();
            redraw();
        });
        column->addWidget(startAgain_);
    }
    // The layout makes body_ the parent of the new screen, which therefore goes with the dialog if
    // no later redraw replaces it.
    body_->layout()->addWidget(shown_);
}

} // namespace halvoro
