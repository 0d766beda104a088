/*
 * Holds what the alarm panel's screens share: lookups in the account, common messages, and the
 * builders of cards, lists, icons and buttons. The lookups start from an id each time and return
 * what the account holds at that moment, so callers should not keep the result across a
 * synchronisation. The builders return new widgets without a parent, which the caller must place
 * in a layout or another widget.
 */
#include "ui/items/security/SecurityScreens.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/items/security/Security.h"
#include "core/model/session/Auth.h"
#include "core/support/Snackbar.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/IconTextButton.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>

namespace halvoro {

SecurityScreens securityScreensOf(const ItemScreenParts& parts) {
    // The values follow the order of the fields in SecurityScreens. The two callbacks at the end
    // have the same type there, so swapping them would still compile. The other session objects
    // are bound by reference and must outlive the result.
    const ItemSession& session = parts.session;
    return SecurityScreens{parts.context,         session.auth,      session.flows,
                           session.server,        session.buildings, session.remotes,
                           session.boardSessions, parts.replaceAll,  parts.showHelp};
}
namespace {

// The rounded card behind a tab's head.
class HeadCard : public QWidget {
public:
    explicit HeadCard(QColor fill) : fill_(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        // Drawn one pixel inside the widget so that the smoothed edge is not cut off: a 100 by 56
        // card paints 98 by 54.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }

private:
    QColor fill_;
};

} // namespace

// Both the session and the controller keep a selected id, and both are set before the route
// changes so that the new page finds them. Without a route callback only the selection changes.
// The method can be const because it writes through references.
void SecurityScreens::reopenBuilding(std::int64_t buildingId) const {
    auth.selectedBuildingId = buildingId;
    buildings.selectedBuildingId = buildingId;
    if (replaceAll) replaceAll("/building");
}

std::shared_ptr<Building> SecurityScreens::building(std::int64_t buildingId) const {
    return auth.findBuilding(buildingId);
}

std::shared_ptr<Security> SecurityScreens::panel(std::int64_t buildingId,
                                                 std::int64_t panelId) const {
    const auto home = building(buildingId);
    // The checked cast also gives null when the id belongs to an item that is not an alarm panel.
    return home ? std::dynamic_pointer_cast<Security>(home->findItem(panelId)) : nullptr;
}

void SecurityScreens::refused() const {
    const Language language = dialogs.language;
    dialogs.snackbar.displaySnackbar(std::string(texts().error()),
                                     textIn(language, "درخواست انجام نشد؛ چیزی تغییر نکرد",
                                            "The request was not accepted; nothing changed",
                                            "لم يتم قبول الطلب؛ لم يتغير شيء")
                                         .toStdString());
}

void SecurityScreens::panelNotReported() const {
    dialogs.snackbar.displaySnackbar(std::string(texts().error()),
                                     std::string(texts().alarmPanelNotReported()));
}

QWidget* securityTabHeader(const QString& title, QWidget* leading, QWidget* trailing,
                           const ThemeColors& theme) {
    auto* card = new HeadCard(theme.dialogBackground);
    card->setMinimumHeight(56);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 6, 10, 6);
    // Both ends take the same room, so the title stays in the middle.
    auto* start = new QWidget;
    auto* startRow = new QHBoxLayout(start);
    startRow->setContentsMargins(0, 0, 0, 0);
    if (leading) startRow->addWidget(leading);
    startRow->addStretch(1);
    auto* end = new QWidget;
    auto* endRow = new QHBoxLayout(end);
    endRow->setContentsMargins(0, 0, 0, 0);
    endRow->addStretch(1);
    if (trailing) endRow->addWidget(trailing);
    row->addWidget(start, 1);
    auto* caption = new FittedLabel(title, 18, theme.textColor);
    // The object name lets the label be found inside the card with findChild(), since only a plain
    // QWidget is returned.
    caption->setObjectName(QStringLiteral("title"));
    row->addWidget(caption, 2);
    row->addWidget(end, 1);
    return card;
}

QWidget* securityCard(QWidget* leading, const QString& title, const QString& subtitle,
                      QWidget* trailing, const ThemeColors& theme) {
    auto* card = new HeadCard(theme.dialogBackground);
    card->setMinimumHeight(64);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 6, 10, 6);
    if (leading) row->addWidget(leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* caption = new FittedLabel(title, 16, theme.textColor);
    caption->setObjectName(QStringLiteral("title"));
    // The second label is made even for an empty subtitle, so it can be looked up by name. Once
    // hidden it takes no room in the layout.
    auto* under = new FittedLabel(subtitle, 16, theme.textColor);
    under->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(caption);
    texts->addWidget(under);
    // A card without a second line centres its title beside the buttons.
    if (subtitle.isEmpty()) under->hide();
    row->addLayout(texts, 1);
    if (trailing) row->addWidget(trailing);
    return card;
}

QWidget* callSwitch(QWidget* toggle, const ThemeColors& theme) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Adding the switch to the layout makes the box its parent, so it is destroyed with the box.
    column->addWidget(toggle, 0, Qt::AlignHCenter);
    auto* label = new QLabel(QStringLiteral(" تماس"));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    column->addWidget(label, 0, Qt::AlignHCenter);
    return box;
}

QWidget* scrolledList(QWidget* list) {
    // The stretch takes the spare height below the rows. Call this once the rows are in: a row
    // appended later would land under the stretch.
    if (auto* column = qobject_cast<QBoxLayout*>(list->layout())) column->addStretch(1);
    auto* scroll = new QScrollArea;
    // Lets the list grow to the height of the view, which gives the stretch its room when the rows
    // are few.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    return scroll;
}

QIcon assetIcon(ImagesList image, int side) {
    // Drawn at twice the side and marked with a pixel ratio of 2, so it stays sharp on dense
    // screens: a side of 24 gives 48 by 48 pixels shown as 24 by 24.
    QPixmap picture(side * 2, side * 2);
    // A new pixmap has undefined contents, so it is cleared before the picture is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer(imagePath(image)).render(&painter);
    // The painter must finish before the pixmap is changed and copied into the icon.
    painter.end();
    picture.setDevicePixelRatio(2);
    return QIcon(picture);
}

QPushButton* securityHeadButton(const QIcon& icon, const QString& text, const ThemeColors& theme) {
    auto* button = new IconTextButton(icon, text);
    theme.simpleButtonStyle.applyTo(*button);
    // The size is fixed here, so an icon made larger than 22 is drawn scaled down.
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace halvoro
