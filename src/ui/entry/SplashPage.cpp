/*
 * Shows the start-up page and three plain notice pages: waiting for approval, expired access and
 * an unsupported version. The start-up page lays its elements out invisible; timers on the given
 * clock then fade them in, start the session if no paint has done so, and swap the busy bar for a
 * retry button. Painting and timer both lead to startSession, which acts on the first call alone.
 * The notice pages share the label and column builders, and two of them let a ScreenSizedImage
 * refit their picture at every page resize.
 */
#include "ui/entry/SplashPage.h"

#include "core/support/Clock.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/VersionWidget.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace halvoro {

namespace {

QLabel* centredLabel(const QString& text, int pointSize, bool bold = false) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    // The size is applied in pixels, so the text does not grow or shrink with the screen's DPI as
    // a size in points would.
    font.setPixelSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// An endless busy indicator.
QProgressBar* busyIndicator() {
    auto* busy = new QProgressBar;
    // A range whose two ends are both 0 puts a Qt progress bar into its busy mode, so no value is
    // ever set.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(120, 6);
    return busy;
}

// A column centred in `page` with a gap of 50 above it.
QVBoxLayout* centredColumn(QWidget& page) {
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(10, 50, 10, 10);
    column->setSpacing(30);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return column;
}

} // namespace

// The texts, the theme and the clock are used during construction and not kept, so the page does
// not follow a later change of language or theme.
SplashPage::SplashPage(const AppLocalizations& texts, const ThemeColors& theme, QString version,
                       Clock& clock, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), self_(std::make_shared<SplashPage*>(this)) {
    auto* outer = new QVBoxLayout(this);
    auto* content = new QWidget;
    outer->addWidget(content, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(8);
    // Each element fades in over its own time once the page shows.
    const auto fading = [this, column](QWidget* element, int fadeMs) {
        auto* fade = new QGraphicsOpacityEffect(element);
        // Invisible, not absent, so that the layout does not jump when it shows.
        fade->setOpacity(0);
        element->setGraphicsEffect(fade);
        // The element owns its effect from here on, so the list holds bare pointers that are good
        // for as long as the elements, which belong to the page.
        fades_.push_back({fade, fadeMs});
        column->addWidget(element, 0, Qt::AlignHCenter);
    };
    fading(new AssetImage(ImagesList::Logo, {200, 200}), 200);
    fading(centredLabel(QStringLiteral("Halvoro"), 30, true), 500);
    const bool latin = texts.language() == Language::English;
    fading(centredLabel(latin ? QStringLiteral("Halvoro") : QStringLiteral("هالورو"), 25), 750);
    auto* versionRow = new QWidget;
    auto* versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    versionLayout->setSpacing(0);
    versionLayout->addWidget(centredLabel(uiText(texts.version()) + QLatin1Char(' '), 18));
    versionLayout->addWidget(new VersionWidget(version));
    fading(versionRow, 950);
    auto* waiting = new QWidget;
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->setContentsMargins(10, 10, 10, 10);
    busy_ = busyIndicator();
    waitingLayout->addWidget(busy_, 0, Qt::AlignCenter);
    retry_ = new QPushButton(uiText(texts.retry()));
    theme.simpleButtonStyle.applyTo(*retry_);
    // Hidden explicitly, because showing the page would otherwise show the button with its other
    // children. It still belongs to the layout and appears when the retry timer calls show.
    retry_->hide();
    waitingLayout->addWidget(retry_, 0, Qt::AlignCenter);
    // The bar and the button sit in one faded group, so the button needs no fade of its own when
    // it takes the bar's place.
    fading(waiting, 950);
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (actions_.retry) actions_.retry();
    });

    // The timers hold a weak copy instead of `this`. The page's own member is the lasting strong
    // reference, so once the page is destroyed lock gives null and the callback does nothing.
    std::weak_ptr<SplashPage*> weak = self_;
    clock.singleShot(kShowAfterMs, [weak] {
        if (const auto self = weak.lock()) (*self)->fadeIn();
    });
    // The callback does not ask whether an answer came; it relies on the answer having removed the
    // page by then.
    clock.singleShot(kRetryAfterMs, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->busy_->hide();
        (*self)->retry_->show();
    });
    // A page that is never drawn (a window started minimised) still starts the session.
    clock.singleShot(kStartUnpaintedAfterMs, [weak] {
        if (const auto self = weak.lock()) (*self)->startSession();
    });
}

SplashPage::~SplashPage() = default;

// Several paints can come before the zero timer fires and queue more than one call; startSession
// ignores the later ones. The timer is bound to the page, so it is dropped if the page goes first.
void SplashPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (sessionStarted_) return;
    // Once this first frame is on screen: restoring a large stored account takes a while.
    QTimer::singleShot(0, this, &SplashPage::startSession);
}

void SplashPage::startSession() {
    if (sessionStarted_) return;
    // Set before the action runs, so a call that arrives while it is still running does not start
    // the session twice.
    sessionStarted_ = true;
    if (actions_.startSession) actions_.startSession();
}

void SplashPage::fadeIn() {
    hidden_ = false;
    for (const auto& [effect, fadeMs] : fades_) {
        // No start value is given, so each animation begins at the present opacity, 0. They all
        // start together and differ in length: the logo is fully there after 200 ms, the version
        // row after 950 ms.
        auto* animation = new QPropertyAnimation(effect, "opacity", this);
        animation->setDuration(fadeMs);
        animation->setEndValue(1.0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

bool SplashPage::retryOffered() const {
    // isHidden reads the button's own state; isVisible would also be false whenever the page
    // itself is not on screen.
    return !retry_->isHidden();
}

GuestWaitingPage::GuestWaitingPage(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = centredColumn(*this);
    column->addWidget(centredLabel(QStringLiteral("لطفا تا تایید مدیر شکیبا باشید ..."), 18));
    column->addWidget(busyIndicator(), 0, Qt::AlignCenter);
}

// The view starts at 1 by 1 and gets its real size from the page's first resize. It has no parent
// yet: the page has to put it into its layout, which takes it over.
ScreenSizedImage::ScreenSizedImage(ImagesList image, int largest, QWidget& page)
    : view_(new AssetImage(image, {1, 1})), largest_(largest) {
    page.installEventFilter(this);
}

bool ScreenSizedImage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const QSize page = static_cast<QWidget*>(watched)->size();
        // Each side is worked out alone: with a limit of 400, a page of 1000 by 300 gives a view
        // of 400 by 150.
        view_->setFixedSize(std::min(page.width() / 2, largest_),
                            std::min(page.height() / 2, largest_));
    }
    // The page must still get its resize event, or its layout would not follow the new size.
    return false;
}

// The QWidget base is complete before image_ is built, so the page can already take the event
// filter and no resize is missed.
GuestExpirePage::GuestExpirePage(QWidget* parent)
    : QWidget(parent), image_(ImagesList::Blocked, 400, *this) {
    QVBoxLayout* column = centredColumn(*this);
    column->addWidget(image_.view(), 0, Qt::AlignHCenter);
    column->addWidget(centredLabel(QStringLiteral("حساب کاربری شما منقضی شده است."), 18));
    column->addWidget(centredLabel(QStringLiteral("لطفا کد ورود را مجددا اسکن نمایید"), 18));
}

UpdatePage::UpdatePage(const ThemeColors& theme, std::function<void()> openDownloadPage,
                       std::function<void()> openWebApplication, QWidget* parent)
    : QWidget(parent), image_(ImagesList::Upgrade, 200, *this) {
    QVBoxLayout* column = centredColumn(*this);
    column->addWidget(image_.view(), 0, Qt::AlignHCenter);
    column->addWidget(centredLabel(
        QStringLiteral("این نسخه از نرم افزار توسط Halvoro پشتیبانی نمی شود. لطفا نسبت به "
                       "بروزرسانی نرم افزار اقدام نمایید"),
        18));
    column->addStretch(1);
    // The buttons at the bottom, each followed by a gap of 10.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 0, 0, 10);
    column->addLayout(buttons);
    // Capturing by reference is fine because this helper runs only inside the constructor; the
    // click handler outlives it and so owns its action.
    const auto button = [&](const QString& text, std::function<void()> action) {
        auto* pressed = new QPushButton(text);
        theme.simpleButtonStyle.applyTo(*pressed);
        connect(pressed, &QPushButton::clicked, this, [action = std::move(action)] {
            if (action) action();
        });
        buttons->addWidget(pressed, 0, Qt::AlignHCenter);
    };
    button(QStringLiteral("انتقال به صفحه دانلود"), std::move(openDownloadPage));
    button(QStringLiteral("استفاده از وب اپلیکیشن"), std::move(openWebApplication));
}

} // namespace halvoro
