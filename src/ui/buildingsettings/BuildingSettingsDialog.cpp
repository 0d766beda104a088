/*
 * Shows a building's settings one page at a time beside a strip of tab buttons. The constructor
 * works out which tabs apply, makes a button for each and loads the General page. A tap runs
 * loadPage, which makes the page's SettingsTab and calls redraw; redraw takes title, left-bar
 * controls and page widget from the tab and discards the previous ones. The strip changes between
 * row and column with the shape of the window. open puts the dialog into a frame and shows it, and
 * from then on redraw also writes the title into that frame's header.
 */
#include "ui/buildingsettings/BuildingSettingsDialog.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/buildingsettings/ClockTab.h"
#include "ui/buildingsettings/GeneralTab.h"
#include "ui/buildingsettings/camera/CameraTab.h"
#include "ui/buildingsettings/location/LocationTab.h"
#include "ui/buildingsettings/users/UserTab.h"
#include "ui/buildingsettings/wifi/WifiTab.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

namespace halvoro {
namespace settings {
namespace {

// The main board's product that has no Wi-Fi of its own to set.
constexpr char kSettingsMusicBoard[] = "Torvik_Music_1";
// A button of 40 + 8 and the strip's margins of 6 on both sides add up to these 60 pixels.
constexpr int kSettingsStripThickness = 60;
constexpr int kSettingsTabButton = 40;

QString settingsTabName(SettingPage page, Language language) {
    switch (page) {
    case SettingPage::General:
        return textIn(language, "جزئیات", "Details", "التفاصيل");
    case SettingPage::Users:
        return textIn(language, "کاربران", "Users", "المستخدمون");
    case SettingPage::Wifi:
        return textIn(language, "وای فای", "Wi-Fi", "واي فاي");
    case SettingPage::Camera:
        return textIn(language, "دوربین", "Camera", "الكاميرا");
    case SettingPage::Clock:
        return textIn(language, "ساعت", "Clock", "الساعة");
    case SettingPage::Location:
        return textIn(language, "موقعیت", "Location", "الموقع");
    }
    return {};
}

// The button has no parent yet; adding it to the strip's layout gives it one. Its picture is 32 x
// 32 whether it is an icon or an image widget.
QToolButton* settingsTabButton(SettingPage page, const ThemeColors& theme) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kSettingsTabButton + 8, kSettingsTabButton + 8);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    const QSize icon(kSettingsTabButton, kSettingsTabButton);
    // Asset images are widgets of their own, so they are laid out inside the button instead of
    // being set as its icon.
    const auto picture = [&](ImagesList image) {
        auto* box = new QVBoxLayout(button);
        box->setContentsMargins(4, 4, 4, 4);
        box->addWidget(new AssetImage(image, icon - QSize(8, 8)), 0, Qt::AlignCenter);
    };
    switch (page) {
    case SettingPage::General:
        picture(ImagesList::Settings);
        break;
    case SettingPage::Clock:
        picture(ImagesList::Clock);
        break;
    case SettingPage::Users:
        button->setIcon(symbolIcon(Symbol::Person, theme.textColor, kSettingsTabButton));
        break;
    case SettingPage::Wifi:
        button->setIcon(toolIcon(ToolIcons::wifi, theme.textColor, kSettingsTabButton));
        break;
    case SettingPage::Location:
    case SettingPage::Camera:
        button->setIcon(symbolIcon(Symbol::LocationPin, theme.textColor, kSettingsTabButton));
        break;
    }
    button->setIconSize(icon - QSize(8, 8));
    return button;
}

// Goes by the whole window, not the widget, whose own shape depends on the header and frame around
// it. A square window counts as portrait.
bool settingsLandscape(const QWidget& widget) {
    const QSize window = widget.window()->size();
    return window.width() > window.height();
}

} // namespace

// The order of the list is the order of the buttons. A user who is no administrator gets General
// and, outside touch panel mode, Users. An administrator outside that mode whose board has some
// other product gets General, Users, Wifi, Clock and Location.
std::vector<SettingPage> settingsTabsShown(const Building& building, bool touchPanelMode) {
    std::vector<SettingPage> pages{SettingPage::General};
    if (!touchPanelMode) pages.push_back(SettingPage::Users);
    if (building.isAdmin) {
        // The board's product is "unknown" (not empty) when the catalogue lacks its version.
        const KnxDevice* board = building.getDevice();
        // Without a board the product is empty and the Wi-Fi page is left out, while "unknown"
        // passes the test below and keeps it.
        const std::string product = board ? board->hv() : std::string();
        if (!product.empty() && product != kSettingsMusicBoard) pages.push_back(SettingPage::Wifi);
        pages.push_back(SettingPage::Clock);
        pages.push_back(SettingPage::Location);
    }
    return pages;
}

// The dialog is held by reference because it owns its tab and so outlives it.
SettingsTab::SettingsTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : building_(std::move(building)), dialog_(dialog) {}

// The scroll area must be the first entry of body_, as placeStrip finds it by index 0; loadPage,
// which adds the page behind it, therefore comes later. No frame exists yet, so loading General
// here only stores the title, which open then reads.
BuildingSettingsDialog::BuildingSettingsDialog(std::shared_ptr<Building> building,
                                               BuildingSettingsParts parts)
    : building_(std::move(building)), parts_(std::move(parts)),
      rotation_(TurningIconButton::makeTurn(this)),
      body_(new QBoxLayout(QBoxLayout::TopToBottom, this)),
      strip_(new QBoxLayout(QBoxLayout::LeftToRight)), leftBar_(new QWidget) {
    body_->setContentsMargins(8, 8, 8, 8);
    body_->setSpacing(8);
    auto* leftBarRow = new QHBoxLayout(leftBar_);
    leftBarRow->setContentsMargins(0, 0, 0, 0);
    leftBarRow->setSpacing(6);

    stripCard_ = new QWidget;
    stripCard_->setObjectName(QStringLiteral("settingsTabStrip"));
    // A plain QWidget paints a style sheet background only with this attribute.
    stripCard_->setAttribute(Qt::WA_StyledBackground);
    stripCard_->setStyleSheet(QStringLiteral("#settingsTabStrip { background: %1; border-radius: "
                                             "12px; }")
                                  .arg(parts_.theme.flowMenuColor.name(QColor::HexArgb)));
    stripCard_->setLayout(strip_);
    strip_->setContentsMargins(6, 6, 6, 6);
    strip_->setSpacing(6);
    tabs_ = settingsTabsShown(*building_, parts_.auth.touchPanelMode);
    for (const SettingPage page : tabs_) {
        QToolButton* button = settingsTabButton(page, parts_.theme);
        button->setToolTip(settingsTabName(page, parts_.language));
        // The page is captured by value, as the loop variable is gone by the time of a tap.
        connect(button, &QToolButton::clicked, this, [this, page] { loadPage(page); });
        strip_->addWidget(button, 0, Qt::AlignCenter);
        // Keeps buttons_ in step with tabs_: tabButton relies on equal indexes in both.
        buttons_.push_back(button);
    }
    // The stretch takes up the spare length, so the buttons stay together at the start of the
    // strip.
    strip_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsTabScroll"));
    scroll->setWidget(stripCard_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    body_->addWidget(scroll, 0);
    loadPage(SettingPage::General);
    placeStrip();
}

BuildingSettingsDialog::~BuildingSettingsDialog() = default;

// Null for a page that has no button in this dialog, so callers must check the result.
QAbstractButton* BuildingSettingsDialog::tabButton(SettingPage page) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i] == page) return buttons_[i];
    return nullptr;
}

QString BuildingSettingsDialog::title() const {
    return title_;
}

// Switches to a page, making its tab anew. A second tap on General does nothing while it is shown,
// but tapping another page again builds it afresh and drops whatever state its old tab held.
void BuildingSettingsDialog::loadPage(SettingPage page) {
    if (page == SettingPage::General && tab_ && shown_ == SettingPage::General) return;
    std::unique_ptr<SettingsTab> made;
    if (page == SettingPage::General) made = std::make_unique<GeneralTab>(building_, *this);
    if (page == SettingPage::Clock) made = std::make_unique<ClockTab>(building_, *this);
    if (page == SettingPage::Location) made = std::make_unique<LocationTab>(building_, *this);
    if (page == SettingPage::Camera) made = std::make_unique<CameraTab>(building_, *this);
    if (page == SettingPage::Wifi) made = std::make_unique<WifiTab>(building_, *this);
    // The users page also needs parts_.userAccess. Without it no tab is made, and the tap opens a
    // notice while the present page stays as it was.
    if (page == SettingPage::Users && parts_.userAccess)
        made = std::make_unique<UserTab>(building_, *this);
    if (!made) {
        // The users, Wi-Fi, location and camera pages are still to come.
        const AppLocalizations texts(parts_.language);
        DialogRoute::open(this, new DetailsDialog(settingsTabName(page, parts_.language),
                                                  uiText(texts.notAvailableYet()), {}, texts,
                                                  parts_.theme));
        return;
    }
    // The previous tab is destroyed here, before redraw hides its page and schedules it for
    // deletion. The new tab must be in place first because redraw reads everything from tab_.
    tab_ = std::move(made);
    shown_ = page;
    redraw();
}

// Shows the current tab again from scratch. Both leftBar() and mainPage() have to hand over new
// widgets at each call, because the ones from the call before are scheduled for deletion here.
void BuildingSettingsDialog::redraw() {
    if (!tab_) return;
    title_ = tab_->title();
    // Empty until open has set it; the title then stays in title_ alone.
    if (frame_)
        if (auto* frame = qobject_cast<BaseDialogStructure*>(frame_.data()))
            frame->header()->title()->setText(title_);
    auto* row = leftBar_->layout();
    // Taking an item out of a layout frees neither the item nor its widget, so both are dealt with
    // here. The widget is hidden at once because deleteLater leaves it alive until the event loop
    // runs, and it would show beside the new controls.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (QWidget* control : tab_->leftBar())
        row->addWidget(control);
    if (page_) {
        // A control of the old page may be running this redraw.
        page_->hide();
        page_->deleteLater();
    }
    page_ = tab_->mainPage();
    // The stretch of 1 against the strip's 0 gives the page all the space the strip leaves.
    body_->addWidget(page_, 1);
    Q_EMIT redrawn();
}

// Puts the strip beside the page as a column in a landscape window, and above it as a row
// otherwise. It may run any number of times, since it sets every value again.
void BuildingSettingsDialog::placeStrip() {
    const bool wide = settingsLandscape(*this);
    // A row is mirrored in right-to-left languages: the strip stands at the start side.
    body_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    strip_->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QWidget* scroll = body_->itemAt(0)->widget();
    // A fixed width or height sets both minimum and maximum, so the limits of the last layout are
    // lifted first. Otherwise a strip that was 72 wide in landscape would stay 72 wide as a row in
    // portrait.
    scroll->setMinimumSize(0, 0);
    scroll->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (wide)
        scroll->setFixedWidth(kSettingsStripThickness + 12);
    else
        scroll->setFixedHeight(kSettingsStripThickness + 12);
}

void BuildingSettingsDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeStrip();
}

// Builds the dialog first, as the frame needs its title and left bar. Setting frame_ afterwards
// lets later page changes reach the header. The caller gets the inner dialog, not the frame around
// it.
BuildingSettingsDialog* BuildingSettingsDialog::open(QWidget* from,
                                                     std::shared_ptr<Building> building,
                                                     BuildingSettingsParts parts) {
    const ThemeColors& theme = parts.theme;
    auto* dialog = new BuildingSettingsDialog(std::move(building), std::move(parts));
    auto* frame = new BaseDialogStructure(
        dialog, {.title = dialog->title(), .leftBar = {dialog->leftBar()}}, theme);
    dialog->frame_ = frame;
    DialogRoute::open(from, frame);
    return dialog;
}

} // namespace settings
} // namespace halvoro
