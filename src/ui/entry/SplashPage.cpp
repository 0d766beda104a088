#include "ui/entry/SplashPage.h"

#include "core/support/Clock.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

QLabel* centredLabel(const QString& text, int pointSize, bool bold = false) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// An endless busy indicator.
QProgressBar* busyIndicator() {
    auto* busy = new QProgressBar;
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

SplashPage::SplashPage(const AppLocalizations& texts, const ThemeColors& theme, QString version,
                       Clock& clock, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), self_(std::make_shared<SplashPage*>(this)) {
    auto* outer = new QVBoxLayout(this);
    content_ = new QWidget;
    outer->addWidget(content_, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout(content_);
    column->setSpacing(8);
    column->addWidget(centredLabel(QStringLiteral("Halvoro"), 30, true));
    const bool latin = texts.language() == Language::English;
    column->addWidget(
        centredLabel(latin ? QStringLiteral("Halvoro") : QStringLiteral("هالورو"), 25));
    column->addWidget(centredLabel(uiText(texts.version()) + QLatin1Char(' ') + version, 18));
    busy_ = busyIndicator();
    column->addWidget(busy_, 0, Qt::AlignCenter);
    retry_ = new QPushButton(uiText(texts.retry()));
    theme.simpleButtonStyle.applyTo(*retry_);
    retry_->hide();
    column->addWidget(retry_, 0, Qt::AlignCenter);
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (actions_.retry) actions_.retry();
    });
    // Invisible, not absent, so that the layout does not jump when it shows.
    auto* fade = new QGraphicsOpacityEffect(content_);
    fade->setOpacity(0);
    content_->setGraphicsEffect(fade);

    std::weak_ptr<SplashPage*> weak = self_;
    clock.singleShot(kShowAfterMs, [weak, fade] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->hidden_ = false;
        fade->setOpacity(1);
    });
    clock.singleShot(kRetryAfterMs, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->busy_->hide();
        (*self)->retry_->show();
    });
    if (actions_.startSession) actions_.startSession();
}

SplashPage::~SplashPage() = default;

bool SplashPage::retryOffered() const {
    return !retry_->isHidden();
}

GuestWaitingPage::GuestWaitingPage(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = centredColumn(*this);
    column->addWidget(centredLabel(QStringLiteral("لطفا تا تایید مدیر شکیبا باشید ..."), 18));
    column->addWidget(busyIndicator(), 0, Qt::AlignCenter);
}

GuestExpirePage::GuestExpirePage(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = centredColumn(*this);
    column->addWidget(centredLabel(QStringLiteral("حساب کاربری شما منقضی شده است."), 18));
    column->addWidget(centredLabel(QStringLiteral("لطفا کد ورود را مجددا اسکن نمایید"), 18));
}

UpdatePage::UpdatePage(const ThemeColors& theme, std::function<void()> openDownloadPage,
                       std::function<void()> openWebApplication, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = centredColumn(*this);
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
