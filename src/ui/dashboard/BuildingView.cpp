/*
 * Draws a building as a card that is itself a button, with a header and details that fold out.
 * setBuilding fills the labels made in the constructor and replaces the connection icon when the
 * board differs. A click on the arrow runs toggleDetails, which shows or hides the rows and turns
 * the arrow; a click on the card runs openBuilding, which checks the account, then selects the
 * building and changes the route. toggleDetails and paintEvent share expanded_, which decides
 * whether the card is painted as one surface or two.
 */
#include "ui/dashboard/BuildingView.h"

#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AppRoutes.h"
#include "ui/dashboard/DashboardIcons.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kSectionRadius = 10;
constexpr int kArrowSide = 24;

// A details row's rounded surface.
class SectionCard : public QWidget {
public:
    explicit SectionCard(QColor fill) : fill_(std::move(fill)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kSectionRadius, kSectionRadius);
        painter.fillPath(shape, fill_);
    }

private:
    QColor fill_;
};

} // namespace

// The details arrow: it turns with the card's animation, 0 pointing down, 0.5 up.
class BuildingView::Arrow : public QAbstractButton {
public:
    explicit Arrow(QWidget* parent = nullptr) : QAbstractButton(parent) {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        picture_ = dashboardPixmap(DashboardIcon::expand, Qt::white, kArrowSide);
    }
    // Counted in whole turns: 0.5 is drawn as 0.5 * 360 = 180 degrees. Setting it repaints
    // nothing, so the animation calls update after each change.
    qreal turn = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (isDown() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, isDown() ? 60 : 30));
            painter.drawEllipse(rect());
        }
        // The origin moves to the middle first, so the rotation turns the picture about its own
        // centre; the 24-pixel picture is then drawn from -12.
        painter.translate(rect().center() + QPointF(0.5, 0.5));
        painter.rotate(turn * 360);
        painter.drawPixmap(QPointF(-kArrowSide / 2.0, -kArrowSide / 2.0), picture_);
    }

private:
    QPixmap picture_;
};

BuildingView::BuildingView(const DashboardParts& parts, QWidget* parent)
    : QAbstractButton(parent), parts_(parts) {
    setCursor(Qt::PointingHandCursor);
    // Repaints the card when the pointer enters or leaves, which the hover shade in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new QWidget;
    header_->setFixedHeight(kHeaderHeight);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(12, 0, 6, 0);
    row->setSpacing(4);
    name_ = new FittedLabel({}, 18, Qt::white);
    name_->setBold(true);
    row->addWidget(name_, 1);
    ticket_ = new QLabel;
    ticket_->setPixmap(dashboardPixmap(DashboardIcon::headset, Qt::white, 22));
    ticket_->hide();
    row->addWidget(ticket_);
    // A button of its own, so a press on it does not also click the card and open the building.
    arrow_ = new Arrow;
    row->addWidget(arrow_);
    column->addWidget(header_);

    details_ = new QWidget;
    auto* rows = new QVBoxLayout(details_);
    rows->setContentsMargins(10, 0, 10, 10);
    rows->setSpacing(6);
    // The captions double as keys: detail compares against the same three texts, so a caption
    // changed here has to change there too.
    rows->addWidget(buildingSection(QStringLiteral("شناسه"), &idValue_));
    rows->addWidget(buildingSection(QStringLiteral("مدیر"), &adminValue_));
    rows->addWidget(buildingSection(QStringLiteral("سریال"), &serialValue_));
    details_->hide();
    column->addWidget(details_);

    turn_ = new QVariantAnimation(this);
    turn_->setDuration(kTurnMs);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        arrow_->turn = value.toReal();
        arrow_->update();
    });
    connect(arrow_, &QAbstractButton::clicked, this, &BuildingView::toggleDetails);
    connect(this, &QAbstractButton::clicked, this, &BuildingView::openBuilding);
}

BuildingView::~BuildingView() = default;

// Returns the row and, through `value`, the label that setBuilding fills later. The stretch of 1
// gives the spare width to the value, which is aligned to the far end.
QWidget* BuildingView::buildingSection(const QString& label, FittedLabel** value) {
    const ThemeColors& theme = parts_.theme;
    auto* section = new SectionCard(theme.flowMenuColor);
    section->setMinimumHeight(38);
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(20);
    auto* name = new FittedLabel(label, 15, theme.textColor);
    name->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(name);
    *value = new FittedLabel({}, 15, theme.textColor);
    (*value)->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    row->addWidget(*value, 1);
    return section;
}

// The first user marked as administrator counts, and null entries are skipped. Without one the row
// shows a word for "unknown" instead of staying empty.
QString BuildingView::administratorOf(const Building& building) {
    const auto admin = std::find_if(building.users.begin(), building.users.end(),
                                    [](const auto& user) { return user && user->isAdmin; });
    if (admin == building.users.end()) return QStringLiteral("نامشخص");
    return QString::fromStdString((*admin)->name);
}

// Members are matched by id and not by object, so an account held apart from the building's user
// list is still found. An employee may enter without being on that list.
bool BuildingView::mayEnter(const Building& building, const User& account) {
    const bool member =
        std::any_of(building.users.begin(), building.users.end(),
                    [&account](const auto& user) { return user && user->id == account.id; });
    return member || building.isEmployee(&account);
}

void BuildingView::setBuilding(std::shared_ptr<Building> building, int position) {
    building_ = std::move(building);
    position_ = position;
    if (!building_) return;
    name_->setText(QString::fromStdString(building_->name));
    ticket_->setVisible(building_->ticketBadge);
    const KnxDevice* board = building_->getDevice();
    showConnection(board);
    idValue_->setText(QString::number(building_->id));
    adminValue_->setText(administratorOf(*building_));
    // Without a board the serial stays empty, and showConnection leaves the header without an
    // icon.
    serialValue_->setText(board ? QString::fromStdString(board->uid) : QString());
}

void BuildingView::showConnection(const KnxDevice* board) {
    // Keeps the present icon when the board is the same and an icon exists exactly if a board
    // does, so filling the card again with the same board does not rebuild it.
    if (board == shownBoard_ && (connection_ != nullptr) == (board != nullptr)) return;
    delete connection_;
    connection_ = nullptr;
    shownBoard_ = board;
    if (!board) return;
    // The card holds its building, and the building its boards: the board outlives the icon.
    connection_ =
        new ConnectionStatus(parts_.boardSessions.of(*board), Qt::white, QColor(255, 255, 255, 90));
    // Lets a press on the icon through to what lies below it, so the icon does not become a dead
    // spot on the card.
    connection_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast holds because the constructor gives header_ a QHBoxLayout. Index 0 puts the icon
    // before the name; the old icon left the layout when it was deleted.
    static_cast<QHBoxLayout*>(header_->layout())->insertWidget(0, connection_);
}

void BuildingView::toggleDetails() {
    // Stopped first, so the new start and end values are not set on a turn that is still running.
    turn_->stop();
    if (expanded_) {
        turn_->setStartValue(0.5);
        turn_->setEndValue(0.0);
    } else {
        turn_->setStartValue(0.0);
        turn_->setEndValue(0.5);
    }
    expanded_ = !expanded_;
    // The rows appear or vanish at once; only the arrow is animated.
    details_->setVisible(expanded_);
    turn_->start();
    update();
}

QAbstractButton* BuildingView::arrowButton() const {
    return arrow_;
}

qreal BuildingView::arrowTurn() const {
    return arrow_->turn;
}

QString BuildingView::detail(const QString& label) const {
    if (label == QStringLiteral("شناسه")) return idValue_->text();
    if (label == QStringLiteral("مدیر")) return adminValue_->text();
    if (label == QStringLiteral("سریال")) return serialValue_->text();
    return {};
}

void BuildingView::openBuilding() {
    const auto& account = parts_.auth.user;
    // Without a building or an account the click is ignored, with no notice.
    if (!building_ || !account) return;
    if (!mayEnter(*building_, *account)) {
        auto* notice = new DetailsDialog(
            QStringLiteral("اخطار"),
            QStringLiteral("شما اجازه دسترسی به ساختمان را ندارید. لطفا با پشتیبانی تماس بگیرید"),
            {}, parts_.locale.texts(), parts_.theme);
        DialogRoute::open(this, notice);
        return;
    }
    // Selected before the route changes, so whatever the route opens can already read the id. If
    // /building is current, only the selection changes.
    parts_.auth.selectedBuildingId = building_->id;
    if (parts_.routes.current() != "/building") parts_.routes.push("/building");
}

void BuildingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel inward on each side keeps the 1-pixel outline drawn below inside the widget and
    // on whole pixels.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    QColor fill = expanded_ ? parts_.theme.dialogBackground : kIndigo;
    // Pressed is tested before hover, since the pointer is usually over the card in both cases.
    if (isDown())
        fill = fill.lighter(125);
    else if (underMouse())
        fill = fill.lighter(112);
    painter.fillPath(shape, fill);
    if (expanded_) {
        // The header keeps the card's indigo; the details sit on the darker surface below it.
        painter.save();
        // The clip keeps the square header strip out of the rounded top corners. It is lifted
        // again before the outline is drawn, as it would cut off the outer half of the line.
        painter.setClipPath(shape);
        painter.fillRect(QRectF(0, 0, width(), kHeaderHeight),
                         isDown() ? kIndigo.lighter(125) : kIndigo);
        painter.restore();
        painter.setPen(QPen(kIndigo, 1));
        painter.drawPath(shape);
    }
}

} // namespace halvoro
