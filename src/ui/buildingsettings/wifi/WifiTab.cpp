/*
 * Shows a building's Wi-Fi state and lets the user join, leave or preset a network. WifiTab asks
 * the service for the state; replies are folded into state_, and a redraw follows when the fold
 * reports true. mainPage() passes that state to boardWifiPage(), which builds the cards and one
 * WifiItemView per network without knowing the tab. A tapped row sends its join straight to the
 * service, while the default network is edited through ManualConnectionDialog. Prompts outlive the
 * call that opens them, so their callbacks hold guarded pointers.
 */
#include "ui/buildingsettings/wifi/WifiTab.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace settings {
namespace {

// The bottom of the signal scale in dBm; the constructor clamps to it and bands() measures from
// it.
constexpr int kWifiLowestSignal = -100;

QToolButton* wifiBarButton(ToolIcons icon, const QColor& ink, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(toolIcon(icon, ink, 30));
    button->setIconSize(QSize(30, 30));
    return button;
}

// QColor::name() yields #rrggbb, so an ink's transparency is dropped here; wifiCard() asks for
// HexArgb to keep it.
QLabel* wifiLabel(const QString& text, const QColor& ink, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    return label;
}

// The style is tied to the object name so that labels and buttons inside the card don't take on
// its background and corners. WA_StyledBackground makes the plain widget paint that background.
QWidget* wifiCard(const ThemeColors& theme) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("wifiCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#wifiCard { background: %1; border-radius: 12px; }")
                            .arg(theme.flowMenuColor.name(QColor::HexArgb)));
    return card;
}

} // namespace

// Raises weaker readings to the scale's floor, so -120 is stored as -100 and lights no band. The
// network's name is set as the button's text, which paintEvent() draws.
WifiItemView::WifiItemView(WifiItem network, KnxDevice& board, const ManualConnectionParts& parts)
    : network_(std::move(network)), board_(board), parts_(parts) {
    network_.signal = std::max<std::int64_t>(network_.signal, kWifiLowestSignal);
    setObjectName(QStringLiteral("wifiItem"));
    setText(QString::fromStdString(network_.ssid));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &WifiItemView::tapped);
}

int WifiItemView::bands() const {
    // Four equal bands over -100..0 dBm; anything above -100 lights the first.
    const auto above = network_.signal - kWifiLowestSignal;
    // Adding 24 before dividing by 25 rounds up: -99 gives (1 + 24) / 25 = 1, -75 still gives 1,
    // -74 gives (26 + 24) / 25 = 2 and -24 gives 4. The cap covers readings above 0, as 10 would
    // give 134 / 25 = 5.
    return above <= 0 ? 0 : std::min<int>(4, static_cast<int>((above + 24) / 25));
}

QSize WifiItemView::sizeHint() const {
    return {240, 48};
}

// Draws the whole row itself: fan at the leading edge, name in the middle, padlock at the far end,
// mirrored for right-to-left layouts. Sizes follow the height; at the hinted 48 the fan's side is
// 36.
void WifiItemView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = parts_.theme.textColor;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int side = height() - 12;
    const QRect fan(rtl ? width() - side - 8 : 8, 6, side, side);
    // The signal: four nested sectors of a fan, lit from the inside out.
    for (int band = 4; band >= 1; --band) {
        // With a side of 36 the radii are 36, 27, 18 and 9. At two lit bands the outer two are
        // faint and the inner two are drawn in full ink over them.
        const int radius = side * band / 4;
        QPainterPath sector;
        const QPointF apex(fan.center().x(), fan.bottom());
        sector.moveTo(apex);
        // The arc starts at 45 degrees and sweeps 90 counter-clockwise, so the sector opens
        // upwards from the apex at the bottom.
        sector.arcTo(QRectF(apex.x() - radius, apex.y() - radius, 2.0 * radius, 2.0 * radius), 45,
                     90);
        sector.closeSubpath();
        QColor fill = ink;
        fill.setAlphaF(band <= bands() ? 1.0 : 0.2);
        painter.fillPath(sector, fill);
    }
    painter.setPen(ink);
    const int textStart = side + 20;
    // Keeps the name clear of both pictures: in a 240 wide left-to-right row it runs from 56 to
    // 200, and the padlock starts at 212. The 40 at the far end stays reserved for open networks
    // too, so names line up.
    QRect line = rect().adjusted(rtl ? 40 : textStart, 0, rtl ? -textStart : -40, 0);
    painter.drawText(line, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), text());
    if (network_.isSecure) {
        // A padlock at the far end.
        paintWifiPadlock(painter, QRect(rtl ? 12 : width() - 28, height() / 2 - 2, 16, 12), ink);
    }
}

// Secured networks ask for a password and open ones for a plain yes; both end in `join`, which
// sends the request to this row's board.
void WifiItemView::tapped() {
    QPointer<WifiItemView> alive(this);
    // Shared by both prompts. The row may be destroyed while a prompt is open, so the board, the
    // service and the name are reached through the guarded pointer when the answer comes. The
    // security mode is left to AUTO, since the row goes by nothing finer than isSecure.
    const auto join = [alive](const QString& password) {
        if (!alive) return;
        alive->parts_.wifi.connectBoard(alive->board_,
                                        {.ssid = alive->network_.ssid,
                                         .password = password.toStdString(),
                                         .security = WifiSecurity::WIFI_AUTH_AUTO,
                                         .useMainSettings = false},
                                        nullptr);
    };
    if (network_.isSecure) {
        RenameDialog::Options options;
        options.title = textIn(parts_.language, "رمز مودم را وارد کنید", "Enter the modem password",
                               "أدخل كلمة مرور المودم");
        // WPA pass phrases have at least 8 characters, so shorter ones needn't be sent.
        options.minLength = 8;
        options.textDirection = Qt::LeftToRight;
        options.onSubmit = join;
        DialogRoute::open(this, new RenameDialog(options, parts_.snackbar, parts_.theme));
        return;
    }
    const QString ssid = QString::fromStdString(network_.ssid);
    DialogRoute::open(this, new ConfirmationDialog(
                                QStringLiteral("آیا از اتصال به شبکه ") + ssid +
                                    QStringLiteral(" اطمینان دارید؟"),
                                [join](bool ok) {
                                    // An open network joins with an empty password.
                                    if (ok) join({});
                                },
                                AppLocalizations(parts_.language), parts_.theme));
}

// The parameter is moved into the base class, so the body has to use building_; `building` is
// already empty here.
WifiTab::WifiTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : SettingsTab(std::move(building), dialog) {
    BoardWifiService& wifi = dialog_.parts().service.wifi();
    wifi.askState(*building_);
    // Subscribes for the life of the tab. The main board is looked up again for each reply rather
    // than remembered, and replies are dropped while the building has none. `from` and the main
    // board's id let the fold tell whose reply it is.
    wifi.onWifiInfo(this, [this](const COMM_SYS_WIFI_INFO& reply, KnxDevice& from) {
        const KnxDevice* main = building_->getDevice();
        if (main && takeWifiReply(state_, reply, from, main->id)) dialog_.redraw();
    });
}

// Bundles references to the settings dialog's own services for the rows and the manual dialog. The
// bundle may be a temporary, but what it refers to must outlive its users.
ManualConnectionParts WifiTab::manualParts() const {
    const BuildingSettingsParts& parts = dialog_.parts();
    return {parts.service.wifi(), parts.snackbar, parts.clock, parts.theme, parts.language};
}

QString WifiTab::title() const {
    return textIn(dialog_.parts().language, "وای فای", "Wifi", "واي فاي");
}

// Builds new buttons on each call from the state at that moment, so the disconnect button comes or
// goes when the bar is built again.
QList<QWidget*> WifiTab::leftBar() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const QColor ink = parts.theme.textColor;
    auto* help = wifiBarButton(ToolIcons::help, ink, QStringLiteral("help"));
    connect(help, &QToolButton::clicked, this, [this] {
        // The help callback is optional; without one the button does nothing.
        if (dialog_.parts().showHelp) dialog_.parts().showHelp("wifiTab");
    });
    auto* refreshButton = settingsRefreshButton(dialog_.rotation(), ink, QStringLiteral("refresh"));
    connect(refreshButton, &QToolButton::clicked, this, &WifiTab::refresh);
    QList<QWidget*> bar{help, refreshButton};
    const KnxDevice* main = building_->getDevice();
    const BoardSession* session = main ? parts.sessions.find(*main) : nullptr;
    // Disconnecting is offered just while the board is on Wi-Fi and this app reaches it over a
    // local session. A missing main board or session counts as not local.
    if (state_.connected && session && session->connectionMode() == ConnectionMode::Local) {
        auto* off = wifiBarButton(ToolIcons::cancel, ink, QStringLiteral("disconnect"));
        connect(off, &QToolButton::clicked, this, &WifiTab::disconnectBoard);
        bar << off;
    }
    return bar;
}

// Sends the question and returns; the answer arrives through the handler registered in the
// constructor, which updates the page.
void WifiTab::refresh() {
    dialog_.parts().service.wifi().askState(*building_);
}

// Runs `disconnect` on a yes and drops it on a no. The call returns at once, so the callback must
// check for itself that what it uses still exists.
void confirmWifiDisconnect(QWidget* over, Language language, const ThemeColors& theme,
                           std::function<void()> disconnect) {
    DialogRoute::open(over, new ConfirmationDialog(
                                textIn(language, "آیا از قطع اتصال وای فای اطمینان دارید؟",
                                       "Are you sure you're disconnecting from Wi-Fi?",
                                       "هل أنت متأكد من قطع الاتصال بشبكة واي فاي؟"),
                                [disconnect = std::move(disconnect)](bool ok) {
                                    if (ok) disconnect();
                                },
                                AppLocalizations(language), theme));
}

void WifiTab::disconnectBoard() {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<WifiTab> alive(this);
    // Opened over the settings dialog rather than the tab. The guard covers the tab being
    // destroyed before the answer; the building is read through it afterwards.
    confirmWifiDisconnect(&dialog_, parts.language, parts.theme, [alive] {
        if (alive) alive->dialog_.parts().service.wifi().disconnect(*alive->building_);
    });
}

void WifiTab::editDefaultNetwork() {
    // Passes no second board because the target is the main board itself, so the manual dialog
    // leaves out its "use main device settings" box. A known default password arrives hidden there
    // and must be cleared before the eye works. Without a main board the edit button has no
    // effect.
    if (KnxDevice* main = building_->getDevice())
        ManualConnectionDialog::open(&dialog_, QString::fromStdString(state_.defaultSsid),
                                     QString::fromStdString(state_.defaultPassword), *main, nullptr,
                                     manualParts());
}

// Builds the page from top to bottom: default network, current link, list of networks. `page` may
// be a temporary, as it is in mainPage(), so the click handlers must not capture it or `parts` by
// reference.
QWidget* boardWifiPage(const BoardWifiPage& page) {
    const ManualConnectionParts& parts = page.manual;
    const Language language = parts.language;
    const QColor ink = parts.theme.textColor;
    const BoardWifiState& state = page.state;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);

    QWidget* defaults = wifiCard(parts.theme);
    auto* defaultsRow = new QHBoxLayout(defaults);
    auto* info = wifiBarButton(ToolIcons::help, ink, QStringLiteral("defaultInfo"));
    const QString defaultTitle =
        textIn(language, "شبکه پیش فرض", "Default network", "الشبكة الافتراضية");
    QPointer<QWidget> over(page.over);
    const ThemeColors& theme = parts.theme;
    // `theme` is itself a reference, so capturing it by reference reaches the theme object and not
    // a local of this function; that object has to outlive the page. `over` is guarded because the
    // window may close first. Using the button as context ends the connection with it.
    QObject::connect(info, &QToolButton::clicked, info, [over, defaultTitle, language, &theme] {
        if (!over) return;
        const AppLocalizations texts(language);
        DialogRoute::open(
            over,
            new DetailsDialog(defaultTitle,
                              textIn(language,
                                     "اطلاعات شبکه پیش فرض برای اتصال خودکار دستگاه به شبکه "
                                     "مورد نظر ذخیره می شود و قابل ویرایش است",
                                     "Default network information is saved in order to "
                                     "automatically connect the device to the desired network "
                                     "and can be edited",
                                     "يتم حفظ معلومات الشبكة الافتراضية لتوصيل الجهاز تلقائيًا "
                                     "بالشبكة المطلوبة ويمكن تعديلها"),
                              {}, texts, theme));
    });
    defaultsRow->addWidget(info);
    defaultsRow->addWidget(wifiLabel(defaultTitle, ink, QStringLiteral("defaultTitle")));
    defaultsRow->addStretch(1);
    auto* wifiIcon = new QLabel;
    wifiIcon->setPixmap(toolPixmap(ToolIcons::wifi, ink, 24));
    defaultsRow->addWidget(wifiIcon);
    defaultsRow->addWidget(
        wifiLabel(QString::fromStdString(state.defaultSsid), ink, QStringLiteral("defaultSsid")));
    auto* edit = wifiBarButton(ToolIcons::edit, ink, QStringLiteral("editDefault"));
    // connect() keeps its own copy of the callback, so it survives `page`. Whatever the callback
    // captures must last as long as the button.
    QObject::connect(edit, &QToolButton::clicked, edit, page.editDefault);
    defaultsRow->addWidget(edit);
    column->addWidget(defaults);

    QWidget* link = wifiCard(parts.theme);
    auto* linkRow = new QHBoxLayout(link);
    auto* hotspot = new QLabel(QStringLiteral("\u25C9"));
    hotspot->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(ink.name()));
    linkRow->addWidget(hotspot);
    // Until a reply has brought the board's address, the caller's placeholder stands in its place.
    linkRow->addWidget(
        wifiLabel(state.mac ? QString::fromStdString(*state.mac) : page.boardPlaceholder, ink,
                  QStringLiteral("boardText")));
    linkRow->addStretch(1);
    auto* linkIcon = new QLabel;
    // The icon follows `connected` while the text beside it follows connectedSsid, so the two are
    // decided independently. The object name carries the state as well, which lets other code tell
    // the cases apart without comparing pictures.
    linkIcon->setObjectName(state.connected ? QStringLiteral("wifiOn") : QStringLiteral("wifiOff"));
    linkIcon->setPixmap(toolPixmap(state.connected ? ToolIcons::wifi : ToolIcons::cancel, ink, 24));
    linkRow->addWidget(linkIcon);
    linkRow->addWidget(wifiLabel(state.connectedSsid
                                     ? QString::fromStdString(*state.connectedSsid)
                                     : textIn(language, "متصل نیست", "Not connected", "غير متصل"),
                                 ink, QStringLiteral("connectedText")));
    column->addWidget(link);

    auto* heading = wifiLabel(textIn(language, "لیست شبکه ها", "Networks List", "قائمة الشبكات"),
                              ink, QStringLiteral("networksHeading"));
    // setStyleSheet() replaces the whole sheet, so the weight is appended to the colour that
    // wifiLabel() has set.
    heading->setStyleSheet(heading->styleSheet() + QStringLiteral(" font-weight: bold;"));
    column->addWidget(heading);
    // A row needs a board to send its join to, so without one the heading stays and the list is
    // left empty.
    if (page.board)
        for (const WifiItem& network : state.networks)
            column->addWidget(new WifiItemView(network, *page.board, parts));
    column->addStretch(1);

    QScrollArea* scroll = clearScrollArea(content);
    scroll->setObjectName(QStringLiteral("wifiPage"));
    return scroll;
}

// Returns a new page built from state_ as it stands. The edit callback captures the tab, so the
// page must not be clicked after the tab is gone.
QWidget* WifiTab::mainPage() {
    return boardWifiPage({.state = state_,
                          .board = building_->getDevice(),
                          .manual = manualParts(),
                          .over = &dialog_,
                          .boardPlaceholder = textIn(dialog_.parts().language, "نام وای فای",
                                                     "Wifi name", "اسم واي فاي"),
                          .editDefault = [this] { editDefaultNetwork(); }});
}

} // namespace settings
} // namespace halvoro
