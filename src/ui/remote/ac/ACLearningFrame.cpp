/*
 * Provides the common shell of the air-conditioner learning dialogs: a step text above replaceable
 * content, with a spinner and a done button in the title bar. A derived dialog calls
 * startLearning, then listenForCaptures, which works only after it, and calls showStep whenever
 * its step changes. The flag learning_ and the list of item connections tie these together.
 * endLearning clears both, so the close button, finish and the destructor can all call it without
 * sending the command twice. finish stores the remote and closes the dialog, but only when the
 * remote list may be changed.
 */
#include "ui/remote/ac/ACLearningFrame.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/AppLogger.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/ac/ACLCDView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace halvoro {
namespace {

constexpr int kLearningDoneSide = 25;
constexpr int kLearningTextSize = 16;
constexpr int kLearningChoiceIcon = 28;
constexpr int kLearningChoiceHeight = 48;
constexpr int kLearningChoiceTextSize = 15;

// The display panel of a learning step, without room temperature and swing.
QWidget* learningPanel(const ACPanelShown& shown) {
    return new ACLCDView(shown.fan, shown.mode, shown.temperature, {.off = shown.off});
}

QToolButton* learningDoneButton(const QColor& colour) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(ToolIcons::done, colour, kLearningDoneSide));
    button->setIconSize(QSize(kLearningDoneSide, kLearningDoneSide));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Holds the panel in the largest square it leaves, at its top and centred across: right under
// the step's text.
class LearningPanelSquare : public QWidget {
public:
    explicit LearningPanelSquare(QWidget* panel) : panel_(panel) {
        // The square becomes the panel's parent, so it owns the panel, whose geometry is then in
        // the square's coordinates. No layout is installed, so only resizeEvent places the panel.
        panel_->setParent(this);
        setMinimumSize(120, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // A room of 280 by 200 gives a side of 200 and a left edge of (280 - 200) / 2 = 40; one of
        // 280 by 500 gives a side of 280 at left edge 0, with the spare height below.
        const int side = std::min(width(), height());
        panel_->setGeometry((width() - side) / 2, 0, side, side);
    }

private:
    QWidget* panel_;
};

// `image`'s outline filled with `ink`.
QIcon learningGlyph(ImagesList image, const QColor& ink) {
    QPixmap picture =
        QIcon(imagePath(image)).pixmap(QSize(kLearningChoiceIcon, kLearningChoiceIcon));
    QPainter painter(&picture);
    // SourceIn keeps the ink only where the picture already has alpha, so the image acts as a
    // mask: its own colours vanish and its soft edges stay.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), ink);
    painter.end();
    return QIcon(picture);
}

// A choice of the mode or fan step: its picture, when it has one, before its label, the two
// centred together in the reading direction. The label is also the button's accessible name.
QPushButton* learningChoiceButton(const QString& label, const QIcon& icon,
                                  const ThemeColors& theme) {
    auto* button = new QPushButton;
    button->setAccessibleName(label);
    theme.simpleButtonStyle.applyTo(*button);
    // A push button takes its size hint from its own text and icon, both unset here, and not from
    // the layout put inside it, so the height is given by hand.
    button->setMinimumHeight(kLearningChoiceHeight);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setSpacing(8);
    row->addStretch(1);
    if (!icon.isNull()) {
        auto* picture = new QLabel;
        picture->setPixmap(icon.pixmap(QSize(kLearningChoiceIcon, kLearningChoiceIcon)));
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(picture);
    }
    auto* text = new QLabel(label);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = text->font();
    font.setPixelSize(kLearningChoiceTextSize);
    text->setFont(font);
    row->addWidget(text);
    row->addStretch(1);
    return button;
}

} // namespace

ACLearningFrame::ACLearningFrame(Parts parts, const QString& title)
    : ACLearningFrame(parts, title,
                      new CircularProgress(kSpinnerSide, parts.screens.context.theme.textColor),
                      learningDoneButton(parts.screens.context.theme.textColor)) {}

// The building is held weakly, so an open dialog does not keep it alive and finish has to lock it.
// The item and the remote are shared and live at least as long as the dialog.
ACLearningFrame::ACLearningFrame(Parts parts, const QString& title, QWidget* spinner,
                                 QAbstractButton* done)
    : BaseDialogStructure(new QWidget,
                          {.title = title,
                           .leftBar = {spinner, done},
                           // Closed by its button, the dialog hears no capture more.
                           .onClose = [this] { endLearning(); }},
                          parts.screens.context.theme),
      screens_(parts.screens), building_(parts.building), item_(std::move(parts.item)),
      remote_(std::move(parts.remote)), spinner_(spinner), done_(done),
      body_(new QVBoxLayout(content())), stepText_(new QLabel) {
    spinner_->setFixedSize(kSpinnerSide, kSpinnerSide);
    body_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    body_->setSpacing(kMargin);
    stepText_->setWordWrap(true);
    stepText_->setAlignment(Qt::AlignCenter);
    QFont font = stepText_->font();
    font.setPixelSize(kLearningTextSize);
    stepText_->setFont(font);
    // stepText_ must stay the first entry of body_: showStep sets the stretch of index 0 for it.
    body_->addWidget(stepText_);
    setWaiting(false);
    setDoneShown(false);
}

// The members still exist while this body runs, so endLearning can use item_ and remote_. If
// learning has already ended, the call sends nothing.
ACLearningFrame::~ACLearningFrame() {
    // Escape or a tap beside the dialog ends it too: the board must not stay in learn mode.
    endLearning();
}

QRect ACLearningFrame::placement(QSize area) const {
    return placed(area, QSizeF(std::min(area.width(), kWidth), std::min(area.height(), kHeight)));
}

QString ACLearningFrame::text(const char* persian, const char* english) const {
    return textIn(screens_.context.language, persian, english);
}

void ACLearningFrame::startLearning(std::function<void()> onReply) {
    // Without an item learning_ stays false, so listenForCaptures connects nothing and endLearning
    // sends nothing either.
    if (!item_) return;
    learning_ = true;
    // Connected before the command goes out, so that a reply cannot be missed, and noted in the
    // list so that endLearning can cut it.
    itemConnections_ << connect(item_.get(), &UniversalRemote::learnReplied, this,
                                [onReply = std::move(onReply)](const Json&) {
                                    if (onReply) onReply();
                                });
    item_->setLearn(*remote_, true, remote_->deepLearn);
}

void ACLearningFrame::listenForCaptures(
    std::function<ACCaptureResult(const Json&, std::vector<std::int64_t>)> take) {
    // Each call adds one more connection, so a dialog that called this twice would have a capture
    // handed over twice.
    if (!item_ || !learning_) return;
    itemConnections_ << connect(
        item_.get(), &UniversalRemote::captured, this,
        [this, take = std::move(take)](const Json& info, const std::vector<std::int64_t>& code) {
            ACCaptureResult result = ACCaptureResult::dropped;
            try {
                // `take` may already have moved the dialog to its next step when it returns. An
                // exception must not leave this slot, as Qt does not support throwing through
                // signal delivery.
                result = take(info, code);
            } catch (const std::exception& error) {
                // A capture the board garbled: the step waits for the key again.
                AppLogger::d(QStringLiteral("air-conditioner learning: capture dropped: ") +
                             QString::fromUtf8(error.what()));
                return;
            }
            if (result == ACCaptureResult::otherFormat) {
                const AppLocalizations texts(screens_.context.language);
                screens_.context.snackbar.displaySnackbar(
                    std::string(texts.warning()),
                    text("فرمت اطلاعات دکمه فشرده شده با بقیه دکمه های ریموت همخوانی ندارد",
                         "The information format of the pressed button does not match the rest "
                         "of the remote buttons")
                        .toStdString());
            }
        });
}

// Cuts the item's signals first, so that no late reply or capture reaches the dialog, and then
// sends the command once. item_ needs no null check after the flag test, because only
// startLearning sets the flag, and only when there is an item.
void ACLearningFrame::endLearning() {
    for (const auto& connection : std::as_const(itemConnections_))
        disconnect(connection);
    itemConnections_.clear();
    if (!learning_) return;
    learning_ = false;
    item_->setLearn(*remote_, false, remote_->deepLearn);
}

void ACLearningFrame::showStep(const QString& text, QWidget* content,
                               const std::optional<ACPanelShown>& panel) {
    stepText_->setText(text);
    choices_.clear();
    if (stepContent_) {
        stepContent_->hide();
        // A tap on the old content may be what leads here.
        stepContent_->deleteLater();
    }
    panel_ = panel;
    if (panel) {
        // The panel takes the room; what the step adds stands under it.
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kMargin);
        column->addWidget(new LearningPanelSquare(learningPanel(*panel)), 1);
        if (content) column->addWidget(content);
        // From here on the box counts as the step's content, so the next step removes it and the
        // inner content with it.
        content = box;
    }
    stepContent_ = content;
    if (content) {
        body_->addWidget(content, 1);
        // At once, not when the layout gets round to it: the next tap may be on it.
        content->show();
        // Only direct children are gathered, in the order they were given their parent, so a
        // choice screen has to parent its buttons to itself for them to be found.
        choices_ = content->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    }
    // The text stands at the top of the content; alone, it takes the middle.
    body_->setStretch(0, content ? 0 : 1);
}

void ACLearningFrame::setWaiting(bool waiting) {
    spinner_->setVisible(waiting);
}

void ACLearningFrame::setDoneShown(bool shown) {
    done_->setVisible(shown);
}

QWidget* ACLearningFrame::modeSelectScreen(const std::function<void(ACMode)>& chosen) {
    const ThemeColors& theme = screens_.context.theme;
    struct Choice {
        ACMode mode;
        QIcon icon;
        const char* persian;
    };
    // In the text's colour, which reads on the buttons of either theme.
    const std::array<Choice, 4> modes = {{
        {ACMode::cool, learningGlyph(ImagesList::Snowflake, theme.textColor), "سرمایش"},
        {ACMode::dry, learningGlyph(ImagesList::Humidity, theme.textColor), "خشک"},
        {ACMode::fan, symbolIcon(Symbol::Repeat, theme.textColor, kLearningChoiceIcon), "فن"},
        {ACMode::heat, learningGlyph(ImagesList::Sun, theme.textColor), "گرمایش"},
    }};
    auto* screen = new QWidget;
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    for (const Choice& choice : modes) {
        auto* button = learningChoiceButton(
            text(choice.persian, std::string(acModeName(choice.mode)).c_str()), choice.icon, theme);
        // `chosen` is copied into the connection, because the reference may be to a caller's
        // temporary that is gone by the time of a tap.
        connect(button, &QPushButton::clicked, this,
                [chosen, mode = choice.mode] { chosen(mode); });
        column->addWidget(button);
    }
    column->addStretch(1);
    return screen;
}

QWidget* ACLearningFrame::fanSelectScreen(const std::function<void(ACFan)>& chosen) {
    const ThemeColors& theme = screens_.context.theme;
    auto* screen = new QWidget;
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    // Side by side in the reading direction: Auto first, at the right in Persian and Arabic.
    auto* row = new QHBoxLayout;
    for (const ACFan fan : {ACFan::automatic, ACFan::one, ACFan::two, ACFan::three}) {
        const std::string label(acFanLabel(fan));
        auto* button = learningChoiceButton(
            fan == ACFan::automatic ? text("خودکار", label.c_str()) : uiText(label), {}, theme);
        // The row belongs to no widget yet, so it cannot give the button a parent; this does, in
        // the order the choices are shown.
        button->setParent(screen);
        connect(button, &QPushButton::clicked, this, [chosen, fan] { chosen(fan); });
        row->addWidget(button);
    }
    column->addLayout(row);
    column->addStretch(1);
    return screen;
}

void ACLearningFrame::finish(std::function<void()> saved) {
    const auto building = building_.lock();
    if (!building) return;
    // Checked before anything is ended: on refusal the board stays in learn mode and captures
    // still arrive, so the user can press done again.
    if (!mayChangeRemotes(screens_, *building)) {
        screens_.context.snackbar.displaySnackbar(
            {},
            text(
                "ریموت ذخیره نشد: فهرست ریموت‌ها هنوز با سرور "
                "هماهنگ "
                "نشده "
                "است. "
                "لطفا "
                "دوباره تلاش کنید",
                "The remote was not saved: the remote list is not in step with the server "
                "yet. Please try again")
                .toStdString());
        screens_.remoteLists.checkVersion(*building);
        return;
    }
    // Learning ends before the remote is stored, so no capture can change it through this dialog
    // any more.
    endLearning();
    screens_.remoteLists.saveRemote(*building, remote_);
    DialogRoute::closeThen(this, saved);
}

} // namespace halvoro
