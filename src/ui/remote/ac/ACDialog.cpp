/*
 * Builds the air conditioner page and carries state both ways between its buttons and the remote's
 * item. A press changes `state_` or `off_`, looks up the matching code in the remote, and hands it
 * with a filled `SendCodeOptions` to the item's `sendCode`. Replies arrive through
 * `acStateReported`, overwrite the same fields and redraw the panel. `multiMode_`, set once in the
 * constructor, decides which controls are built and whether a press goes through `sendLearned`
 * with its sending state and timer, or through `sendState` without them. The page also works
 * without an item: presses then send nothing.
 */
#include "ui/remote/ac/ACDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/ACBrandCodes.h"
#include "core/model/remote/ACState.h"
#include "core/model/remote/URRemote.h"
#include "core/support/AppLogger.h"
#include "core/support/ClockTimer.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonRead.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/URProgressView.h"
#include "ui/remote/ac/ACLCDView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>
#include <stdexcept>

namespace halvoro {
namespace {

constexpr int kAcAppBarHeight = 56;
constexpr int kAcAppBarIconSide = 26;
constexpr int kAcControlsMargin = 10;
constexpr int kAcBarHeight = 64;
const QColor kAcPowerRed(0xD3, 0x2F, 0x2F);
// The room temperature an item shows until its board reports one.
constexpr std::int64_t kAcUnreportedRoom = 18;

// The round buttons of the page: a sign, a number or the power symbol on a disc, or a word on
// a rounded bar; dimmed while disabled.
class ACPageButton final : public QAbstractButton {
public:
    enum class Shape { disc, powerDisc, bar };

    // The power disc carries no text, so it gets a spoken name of its own; the other shapes are
    // announced by their text.
    ACPageButton(Shape shape, const QString& text, const QColor& fill, const QColor& ink)
        : shape_(shape), fill_(fill), ink_(ink) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName(shape == Shape::powerDisc ? QStringLiteral("power") : text);
        // A word's bar keeps the height of a button in a tall row.
        if (shape == Shape::bar) setMaximumHeight(kAcBarHeight);
    }

    QSize sizeHint() const override { return shape_ == Shape::bar ? QSize(90, 56) : QSize(52, 52); }
    QSize minimumSizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Opacity is set before anything is drawn, so fill and sign fade together: 0.4 disabled,
        // 0.75 while pressed, else full.
        painter.setOpacity(isEnabled() ? (isDown() ? 0.75 : 1.0) : 0.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        QRectF box(rect());
        if (shape_ == Shape::bar) {
            box.adjust(2, 2, -2, -2);
            painter.drawRoundedRect(box, 10, 10);
        } else {
            // The disc takes the shorter side less 4 pixels and is centred, so it stays round in a
            // stretched cell: a 90 by 52 button gets a disc of 48.
            const qreal side = std::min(box.width(), box.height()) - 4;
            box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
            painter.drawEllipse(box);
        }
        if (shape_ == Shape::powerDisc) return paintPower(painter, box);
        QFont font = this->font();
        font.setBold(true);
        // Text grows with the shape up to 22 pixels: a disc of 48 gives 21.6, cut to 21, while a
        // bar 60 high would give 27 and is held at 22.
        font.setPixelSize(int(std::min(box.height() * 0.45, 22.0)));
        painter.setFont(font);
        painter.setPen(ink_);
        painter.drawText(box, Qt::AlignCenter, text());
    }

private:
    // Everything is scaled from the disc's width, so the symbol keeps its proportions. Qt counts
    // arc angles in sixteenths of a degree, counter-clockwise from three o'clock: starting at 120°
    // and running 300° ends at 60°, which leaves a gap of 60° centred on the top.
    void paintPower(QPainter& painter, const QRectF& disc) {
        const qreal side = disc.width() * 0.46;
        const QRectF ring(disc.center().x() - side / 2, disc.center().y() - side / 2, side, side);
        painter.setPen(QPen(ink_, std::max(2.0, side * 0.13), Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // The ring open at the top, and the bar through the opening.
        painter.drawArc(ring, 120 * 16, 300 * 16);
        // The bar starts a little above the ring and ends at its centre; its thickness never falls
        // below 2 pixels, as it shares the ring's pen.
        painter.drawLine(QPointF(ring.center().x(), ring.top() - side * 0.12),
                         QPointF(ring.center().x(), ring.center().y()));
    }

    Shape shape_;
    QColor fill_;
    QColor ink_;
};

// The label is made without a parent; it gets one when the layout it is added to belongs to a
// widget.
QLabel* acPageText(const QString& text, const QColor& ink, int pixelSize) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ink)));
    return label;
}

// The fill of the numbered buttons and the word bars.
QColor acSecondaryFill(const ThemeColors& theme) {
    return theme.dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0);
}

// Each control has the same stretch, so the controls share the row's width evenly as the page is
// resized.
QHBoxLayout* acControlRow(const std::vector<QWidget*>& controls) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (QWidget* control : controls)
        row->addWidget(control, 1);
    return row;
}

// The value of `Enum` (of `count` values) at `index`; none outside them.
template <typename Enum, std::size_t count> std::optional<Enum> acEnumAt(std::int64_t index) {
    // With a count of 5, indexes 0 to 4 pass and 5 or -1 give none. The check must come before the
    // cast, which would accept a number that names no enumerator.
    if (index < 0 || index >= std::int64_t(count)) return std::nullopt;
    return static_cast<Enum>(index);
}

// The same, or a throw naming `what` for an index outside them.
template <typename Enum, std::size_t count>
Enum acEnumOfIndex(std::int64_t index, const char* what) {
    if (const auto value = acEnumAt<Enum, count>(index)) return *value;
    throw std::out_of_range(std::string("no ") + what + " of index " + std::to_string(index));
}

// A flag of the state reply: a boolean, else the reply is mistyped.
bool acReportedFlag(const Json& ac, const char* key) {
    return json::requiredBoolean(ac, key);
}

} // namespace

// `multiMode_` is initialised from the member `remote_`, not from the parameter, which has been
// moved from by then. This relies on `remote_` being declared before `multiMode_` in the class.
// `remote` must not be null, and `screens` is kept by reference, so it has to outlive the page.
ACDialog::ACDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                   std::shared_ptr<UniversalRemote> item, std::shared_ptr<URRemote> remote,
                   QWidget* parent)
    : FollowsItems<QWidget>(parent), screens_(screens), building_(std::move(building)),
      item_(std::move(item)), remote_(std::move(remote)), multiMode_(!remote_->acButtons.empty()) {
    const ThemeColors& theme = screens_.context.theme;
    // A QWidget subclass paints a style sheet background only with this attribute. The selector
    // below names the page by its object name, so the colour is not passed on to child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("acPage"));
    setStyleSheet(QStringLiteral("#acPage { background: %1; }").arg(cssColor(theme.window)));

    if (multiMode_) {
        const auto opening = ACBrandCodes(remote_->acButtons).openingState();
        // Without an opening state the page counts as wrongly formatted and `state_` keeps its
        // defaults; the layout below then shows the text in place of the panel and controls.
        wellFormed_ = opening.has_value();
        if (opening) state_ = *opening;
    } else {
        // A stored air conditioner without learned codes has the defaults' mode and fan.
        // A stored mode or fan the panel cannot show is shown as auto.
        const ACCode code = remote_->code.value_or(ACCode());
        state_.mode = acEnumAt<ACMode, kACModeCount>(code.mode).value_or(ACMode::automatic);
        state_.fan = acEnumAt<ACFan, kACFanCount>(code.fan).value_or(ACFan::automatic);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeAppBar());
    // On this branch `body_`, `panel_` and the control buttons stay null, which is why `redraw`
    // and `resizeEvent` test them before use.
    if (multiMode_ && !wellFormed_) {
        wrongFormat_ = acPageText(QString::fromUtf8(kWrongFormat), theme.textColor, 18);
        wrongFormat_->setWordWrap(true);
        column->addWidget(wrongFormat_, 1);
    } else {
        body_ = new QBoxLayout(QBoxLayout::LeftToRight);
        body_->setContentsMargins(0, 0, 0, 0);
        body_->setSpacing(0);
        // Both halves get stretch 1, so they split the page equally in either direction, while the
        // panel keeps its fixed side and is centred in its half.
        auto* panelHalf = new QWidget;
        auto* panelBox = new QVBoxLayout(panelHalf);
        panel_ = new ACLCDView(state_.fan, state_.mode, state_.temperature);
        panel_->setFixedSize(kPanelSide, kPanelSide);
        panelBox->addWidget(panel_, 0, Qt::AlignCenter);
        body_->addWidget(panelHalf, 1);
        body_->addWidget(makeControls(), 1);
        column->addLayout(body_, 1);
    }

    if (item_) {
        follow(*item_);
        // The connection is made before the state is requested, so a reply cannot come before the
        // page listens. With the page as context object, Qt drops the connection when the page is
        // destroyed.
        connect(item_.get(), &UniversalRemote::acStateReported, this,
                [this](const Json& ac) { takeReportedState(ac); });
        item_->sendURRemoteStateRequest(remoteNumber());
    }
    redraw();
}

// Defined here, where `ClockTimer` is a complete type; the header only declares it, and the
// `unique_ptr` holding the timer needs the full type to delete it.
ACDialog::~ACDialog() = default;

QWidget* ACDialog::makeAppBar() {
    const ThemeColors& theme = screens_.context.theme;
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("acAppBar"));
    appBar->setAttribute(Qt::WA_StyledBackground);
    appBar->setStyleSheet(
        QStringLiteral("#acAppBar { background: %1; }").arg(cssColor(theme.appBarColor)));
    appBar->setFixedHeight(kAcAppBarHeight);
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(6, 4, 14, 4);
    // The `back` function is tested at each press, so an empty one makes the button do nothing.
    back_ = new LineIconButton(LineGlyph::back, theme.textColor, kAcAppBarIconSide, [this] {
        if (screens_.back) screens_.back();
    });
    bar->addWidget(back_);
    title_ = new QLabel(QString::fromStdString(remote_->name));
    QFont font = title_->font();
    font.setPixelSize(18);
    title_->setFont(font);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    bar->addWidget(title_, 1);
    status_ = new URProgressView(item_, theme);
    bar->addWidget(status_);
    return appBar;
}

QWidget* ACDialog::makeControls() {
    const ThemeColors& theme = screens_.context.theme;
    auto* controls = new QWidget;
    auto* rows = new QVBoxLayout(controls);
    rows->setContentsMargins(kAcControlsMargin, kAcControlsMargin, kAcControlsMargin,
                             kAcControlsMargin);
    minus_ = new ACPageButton(ACPageButton::Shape::disc, QStringLiteral("-"), kIndigo, Qt::white);
    plus_ = new ACPageButton(ACPageButton::Shape::disc, QStringLiteral("+"), kIndigo, Qt::white);
    power_ = new ACPageButton(ACPageButton::Shape::powerDisc, {}, kAcPowerRed, Qt::white);
    // One pair of buttons serves both modes: the lambda picks the handler by `multiMode_`, which
    // does not change after construction.
    connect(minus_, &QAbstractButton::clicked, this,
            [this] { multiMode_ ? decrease() : tempDecrease(); });
    connect(plus_, &QAbstractButton::clicked, this,
            [this] { multiMode_ ? increase() : tempIncrease(); });
    connect(power_, &QAbstractButton::clicked, this,
            [this] { multiMode_ ? multiPower() : powerSwitch(); });
    rows->addLayout(acControlRow({minus_, acPageText(QStringLiteral("Temp"), theme.textColor, 18),
                                  plus_, power_}),
                    1);
    if (!multiMode_) {
        // Each row counts down from `first`, so the upper row reads 4, 3, 2, 1 and the lower 8, 7,
        // 6, 5. Returning after them leaves the mode, swing and fan buttons null in single-mode.
        for (const int first : {4, 8}) {
            std::vector<QWidget*> row;
            for (int n = first; n > first - 4; --n)
                row.push_back(makeNumberButton(n));
            rows->addLayout(acControlRow(row), 1);
        }
        return controls;
    }
    // The outer lambda captures by reference because it runs only inside this method; the click
    // handler outlives the method, so it copies `this` and the member pointer.
    const auto bar = [&](const char* word, void (ACDialog::*change)()) {
        auto* button = new ACPageButton(ACPageButton::Shape::bar, QString::fromLatin1(word),
                                        acSecondaryFill(theme), theme.textColor);
        connect(button, &QAbstractButton::clicked, this, [this, change] { (this->*change)(); });
        return button;
    };
    mode_ = bar("Mode", &ACDialog::modeChange);
    swing_ = bar("Swing", &ACDialog::swingChange);
    fan_ = bar("Fan", &ACDialog::fanChange);
    rows->addLayout(acControlRow({mode_, swing_, fan_}), 1);
    return controls;
}

QAbstractButton* ACDialog::makeNumberButton(int n) {
    const ThemeColors& theme = screens_.context.theme;
    auto* button = new ACPageButton(ACPageButton::Shape::disc, QString::number(n),
                                    acSecondaryFill(theme), theme.textColor);
    // Holding the button learns its code anew, even when one is stored, but not while another code
    // is being sent.
    auto* hold = new LongPress(*button, [this, n] {
        if (!sending_) learnButton(n);
    });
    // Releasing after a long hold can still produce a click; `wasLong` filters it out, so that
    // holding to learn does not also send the old code.
    connect(button, &QAbstractButton::clicked, this, [this, hold, n] {
        if (!hold->wasLong()) numbersPress(n);
    });
    numbers_[std::size_t(n - 1)] = button;
    return button;
}

// Buttons count from 1 but are stored from 0, so button 8 is at index 7. Null is returned outside
// 1 to 8, and for each number in multi-mode, where none are built.
QAbstractButton* ACDialog::numberButton(int n) const {
    if (n < 1 || n > kNumberedButtons) return nullptr;
    return numbers_[std::size_t(n - 1)];
}

void ACDialog::resizeEvent(QResizeEvent* event) {
    FollowsItems<QWidget>::resizeEvent(event);
    // Side by side in a wide window, one above the other in a tall one.
    if (body_)
        body_->setDirection(width() > height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Pushes the page's fields to the widgets; methods that change them call this afterwards, except
// the multi-mode ones, which wait for the reply.
void ACDialog::redraw() {
    if (panel_)
        panel_->present(state_.fan, state_.mode, state_.temperature,
                        {.off = off_,
                         .realTemp = item_ ? item_->temperature : kAcUnreportedRoom,
                         .swing = multiMode_ && state_.swing});
    // Only single-mode locks its controls, since `sending_` is set nowhere but in `sendLearned`.
    // Power stays usable while the air conditioner is off, as it is the way back on; plus and
    // minus do not.
    if (!multiMode_ && power_) {
        power_->setEnabled(!sending_);
        minus_->setEnabled(!sending_ && !off_);
        plus_->setEnabled(!sending_ && !off_);
    }
    setProperty("sending", sending_);
}

// An id that does not parse as a decimal number is sent as 0.
std::int64_t ACDialog::remoteNumber() const {
    return parseDecimal(remote_->id).value_or(0);
}

// --- the state the board reports

void ACDialog::takeReportedState(const Json& ac) {
    // A reply whose `valid` is missing or anything but true is dropped whole, before any field is
    // touched.
    const Json* valid = json::find(ac, "valid");
    if (!valid || *valid != Json(true)) return;
    try {
        takeReportedStateOrThrow(ac);
    } catch (const std::exception& error) {
        // What was taken before the fault stays.
        AppLogger::e(QStringLiteral("error remote %1").arg(error.what()));
    }
    redraw();
}

// Fields are taken in order and written at once: if the fan index is out of range, temperature and
// mode are already the new ones, while fan, swing and `off_` keep their old values.
void ACDialog::takeReportedStateOrThrow(const Json& ac) {
    state_.temperature = json::requiredInteger(ac, "temp");
    state_.mode = acEnumOfIndex<ACMode, kACModeCount>(json::requiredInteger(ac, "mode"), "mode");
    state_.fan = acEnumOfIndex<ACFan, kACFanCount>(json::requiredInteger(ac, "fan"), "fan");
    // `st` and `on` are optional, and without both `off_` stays as it was. Swing is read only
    // beside `st`, and only in multi-mode. With `st` true and `on` false the page ends up off.
    if (json::find(ac, "st")) {
        off_ = !acReportedFlag(ac, "st");
        if (multiMode_ && json::find(ac, "swing")) state_.swing = acReportedFlag(ac, "swing");
    }
    // "on" wins over "st".
    if (json::find(ac, "on")) off_ = !acReportedFlag(ac, "on");
}

// --- single-mode

void ACDialog::powerSwitch() {
    // The state is flipped first, so `off_` already names the wanted state when the code is
    // chosen: from on, it becomes true and the off code is sent.
    if (sending_) return;
    off_ = !off_;
    redraw();
    const ACCode code = remote_->code.value_or(ACCode());
    sendLearned(off_ ? code.offCode() : code.onCode(), {});
}

void ACDialog::tempIncrease() {
    if (sending_ || off_) return;
    if (state_.temperature < kACMaxTemperature) ++state_.temperature;
    redraw();
    // The learned codes are copied into a local that lives until the send returns, so a pointer
    // into them stays valid during the call. At the highest temperature the value stays put, and
    // its code is sent again.
    const ACCode code = remote_->code.value_or(ACCode());
    sendLearned(code.tempCode(state_.temperature), {});
}

void ACDialog::tempDecrease() {
    if (sending_ || off_) return;
    // Stops at the lowest temperature in the same way, with that temperature's code sent once
    // more.
    if (state_.temperature > kACMinTemperature) --state_.temperature;
    redraw();
    const ACCode code = remote_->code.value_or(ACCode());
    sendLearned(code.tempCode(state_.temperature), {});
}

void ACDialog::numbersPress(int n) {
    // A button without a learned code opens learning instead of sending. Otherwise the button's
    // own fan, mode and temperature go out, marked as on even if the page shows off; `state_` and
    // `off_` are left alone.
    const ACButton* button = remote_->code ? remote_->code->button(n) : nullptr;
    if (!button) return learnButton(n);
    // A test code travels with its data: the board keeps no copy of an extra button's.
    sendLearned(&button->data, {.fan = button->fan,
                                .isOff = false,
                                .mode = button->mode,
                                .temperature = button->temp,
                                .test = true});
}

void ACDialog::learnButton(int n) {
    // Learning may finish after the page has closed, so the callback holds a QPointer, which turns
    // null with the page. A saved remote replaces `remote_`, and the next press uses its codes; a
    // null one changes nothing.
    openAcButtonLearning(
        screens_, building_, item_, remote_, n,
        [page = QPointer<ACDialog>(this)](const std::shared_ptr<URRemote>& saved) {
            if (page && saved) page->remote_ = saved;
        },
        this);
}

void ACDialog::sendLearned(const std::vector<std::int64_t>* code, SendOptions options) {
    // Leaving before `sending_` is set matters: with nothing to send, no callback would come and
    // the controls would be locked until the timer ran out.
    if (!code || !item_) return;
    sending_ = true;
    redraw();
    if (!sendingTimer_) sendingTimer_ = std::make_unique<ClockTimer>(screens_.clock);
    // Stopping first gives each send the full time: a numbered button pressed 3 s after another
    // send moves the latest unlock from 4 s to 7 s after the first.
    sendingTimer_->stop();
    sendingTimer_->start(kSendingMs, [this] { stopSending(); });
    const ACCode learned = remote_->code.value_or(ACCode());
    SendCodeOptions press;
    press.ac = true;
    press.test = options.test;
    press.remoteId = remoteNumber();
    // Options that are set win, the rest fall back: a temperature press sends the learned mode and
    // fan with the page's temperature. `st` is 1 for on and 0 for off, the reverse of `off_`.
    press.mode = options.mode.value_or(learned.mode);
    press.fan = options.fan.value_or(learned.fan);
    press.temp = options.temperature.value_or(state_.temperature);
    press.st = options.isOff.value_or(off_) ? 0 : 1;
    // A file transfer may end after the page has gone.
    press.callback = [page = QPointer<ACDialog>(this)] {
        if (page) page->stopSending();
    };
    item_->sendCode(*remote_, *code, remote_->isRaw, std::move(press));
}

// Reached from the timer or from the send's callback, whichever is first. It stops the timer in
// either case, so a callback that came early leaves no timeout behind to end a later send.
void ACDialog::stopSending() {
    if (sendingTimer_) sendingTimer_->stop();
    sending_ = false;
    redraw();
}

// --- multi-mode: what changes shows with the item's next reply

void ACDialog::multiPower() {
    // `off_` is changed before the lookup, so `sendState` searches for the code of the new power
    // state.
    off_ = !off_;
    sendState(off_);
}

void ACDialog::increase() {
    // Steps to the temperature that `ACBrandCodes` gives for the current state, not simply one
    // degree up. When it gives none, nothing changes and nothing is sent. The empty first argument
    // keeps the page's on or off state.
    if (const auto t = ACBrandCodes(remote_->acButtons).temperatureAbove(state_)) {
        state_.temperature = *t;
        sendState({}, *t);
    }
}

void ACDialog::decrease() {
    if (const auto t = ACBrandCodes(remote_->acButtons).temperatureBelow(state_)) {
        state_.temperature = *t;
        sendState({}, *t);
    }
}

void ACDialog::modeChange() {
    // `nextMode` is given the whole state, not just the mode, and an empty answer leaves the page
    // as it is.
    if (const auto mode = ACBrandCodes(remote_->acButtons).nextMode(state_)) {
        state_.mode = *mode;
        sendState();
    }
}

void ACDialog::fanChange() {
    if (const auto fan = ACBrandCodes(remote_->acButtons).nextFan(state_)) {
        state_.fan = *fan;
        sendState();
    }
}

void ACDialog::swingChange() {
    if (const auto swung = ACBrandCodes(remote_->acButtons).swingChanged(state_)) {
        // The returned state is taken over whole, so other fields may change along with swing.
        state_ = *swung;
        sendState();
    }
}

// Works on a copy of `state_`, so the lookup and the options describe the same state. If the page
// is off at 24 and the temperature is raised to 25, the code is looked up for 25 with off true,
// and `st` goes out as 0.
void ACDialog::sendState(std::optional<bool> isOff, std::optional<std::int64_t> temperature) {
    const bool off = isOff.value_or(off_);
    ACState sent = state_;
    sent.temperature = temperature.value_or(state_.temperature);
    const auto code = ACBrandCodes(remote_->acButtons).codeFor(sent, off);
    // Without a record for this state, or without an item, nothing is sent; a change the caller
    // made to `state_` or `off_` stays.
    if (!code || !item_) return;
    SendCodeOptions press;
    press.ac = true;
    press.remoteId = remoteNumber();
    press.mode = std::int64_t(sent.mode);
    press.fan = std::int64_t(sent.fan);
    press.swing = sent.swing;
    press.temp = sent.temperature;
    press.st = off ? 0 : 1;
    item_->sendCode(*remote_, *code, remote_->isRaw, std::move(press));
}

// --- the way in

void openAcPage(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget*) {
    // Does nothing without a page opener, a building or a remote, so the constructor can rely on a
    // remote being there.
    if (!screens.openPage || !building || !remote) return;
    // The factory shares ownership of the building and remote but holds `screens` by reference, so
    // `screens` must still exist when the page is built. The item is looked up at that moment, not
    // when this function is called.
    screens.openPage(QStringLiteral("/acRemote"), [&screens, building, remote]() -> QWidget* {
        return new ACDialog(screens, building, findUniversalRemote(*building, remote->itemId),
                            remote);
    });
}

} // namespace halvoro
