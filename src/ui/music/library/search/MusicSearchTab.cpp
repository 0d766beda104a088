/*
 * Draws the search page over an MSearchController, which keeps the text, the kind and the result
 * lists while tabs come and go. Input goes one way: the search and kind buttons call the
 * controller, and its `changed` signal brings back the state that redraw() turns into visible,
 * enabled and current widgets. The result stack is borrowed: the constructor puts it in `area_`,
 * and the destructor must take it out before Qt deletes the tab's children.
 */
#include "ui/music/library/search/MusicSearchTab.h"

#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/search/MSearchController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

QString searchKindStyle(bool current, const ThemeColors& theme) {
    if (current)
        return QStringLiteral("QPushButton { background: rgb(48, 94, 168); color: white; "
                              "border: 1px solid rgb(65, 134, 255); border-radius: 8px; "
                              "padding: 0 16px; }");
    // One arg() call fills both places: %1 is the text colour, %2 the border. The current kind
    // above keeps fixed colours whatever the theme.
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid "
                          "%2; border-radius: 8px; padding: 0 16px; }")
        .arg(cssColor(theme.textColor), cssColor(theme.outline));
}

} // namespace

MusicSearchTab::MusicSearchTab(MSearchController& controller, const MusicLibraryParts& parts,
                               QWidget* parent)
    : QWidget(parent), controller_(controller), owner_(&controller),
      field_(new QLineEdit(controller.text())),
      searchButton_(symbolButton(Symbol::Search, parts.theme.textColor, 28,
                                 [this] {
                                     // Typing alone does not reach the controller: the text is
                                     // handed over here, before newSearch(), which searches the
                                     // stored text.
                                     controller_.setText(field_->text());
                                     controller_.newSearch();
                                 })),
      kindRow_(new QWidget), kindProgress_(new CircularProgress(32, parts.theme.accent)),
      area_(new QStackedWidget), searching_(new CircularProgress(40, parts.theme.accent)) {
    const Language language = parts.language;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 45, 0, 0);
    column->setSpacing(8);

    auto* bar = new QWidget;
    bar->setFixedWidth(600);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->addWidget(searchButton_);
    field_->setMaxLength(kMaxText);
    field_->setPlaceholderText(textIn(language, "جستجو", "Search", "بحث"));
    field_->setMinimumHeight(40);
    barRow->addWidget(field_, 1);
    connect(field_, &QLineEdit::returnPressed, searchButton_, &QToolButton::click);
    column->addWidget(bar, 0, Qt::AlignHCenter);

    auto* kindsRow = new QHBoxLayout(kindRow_);
    kindsRow->setContentsMargins(0, 0, 0, 0);
    // In the order of MSearchController::Kind, since a position is both what sortChanged() gets
    // and what is compared with int(kind()): 2 is albums in each place.
    const std::array<QString, 4> names = {
        textIn(language, "آهنگ ها", "Songs", "الأغاني"),
        textIn(language, "خواننده ها", "Artists", "الفنانون"),
        textIn(language, "آلبوم ها", "Albums", "الألبومات"),
        textIn(language, "پلی لیست ها", "Playlists", "قوائم التشغيل")};
    for (int position = 0; position < MSearchController::kKinds; ++position) {
        auto* button = new QPushButton(names.at(std::size_t(position)));
        button->setFixedHeight(40);
        connect(button, &QPushButton::clicked, this,
                [this, position] { controller_.sortChanged(position); });
        kinds_.at(std::size_t(position)) = button;
        kindsRow->addWidget(button);
    }
    column->addWidget(kindRow_, 0, Qt::AlignHCenter);
    column->addWidget(kindProgress_, 0, Qt::AlignHCenter);

    area_->addWidget(searching_);
    area_->addWidget(controller_.results());
    column->addWidget(area_, 1);

    const ThemeColors& theme = parts.theme;
    connect(&controller_, &MSearchController::changed, this, [this, &theme] {
        for (int position = 0; position < MSearchController::kKinds; ++position)
            kinds_.at(std::size_t(position))
                ->setStyleSheet(searchKindStyle(position == int(controller_.kind()), theme));
        redraw();
    });
    for (int position = 0; position < MSearchController::kKinds; ++position)
        kinds_.at(std::size_t(position))
            ->setStyleSheet(searchKindStyle(position == int(controller_.kind()), theme));
    // The controller may already hold an earlier tab's search, so its state is drawn once without
    // waiting for `changed`. The row and the ring are in the layout by now; shown without a parent
    // they would open as windows.
    redraw();
}

// `owner_` is asked because the reference `controller_` cannot tell whether its object still
// exists; the guarded pointer turns null when the controller is deleted.
MusicSearchTab::~MusicSearchTab() {
    // The results are the controller's: they wait for the next tab.
    if (owner_) owner_->results()->setParent(nullptr);
}

void MusicSearchTab::search(const QString& text) {
    // A text of 80 characters is cut to 70. The click then runs the same handler as Return does.
    field_->setText(text.left(kMaxText));
    searchButton_->click();
}

bool MusicSearchTab::showsResults() const {
    return area_->currentWidget() == controller_.results();
}

void MusicSearchTab::redraw() {
    const bool searched = controller_.hasSearched();
    // While hasSearched() is false both kind widgets stay hidden; after that exactly one shows,
    // the ring during a change of kind and the row otherwise.
    kindRow_->setVisible(searched && !controller_.isChangingKind());
    kindProgress_->setVisible(searched && controller_.isChangingKind());
    for (QPushButton* button : kinds_)
        button->setEnabled(!controller_.isSearching());
    area_->setCurrentWidget(controller_.isSearching() ? static_cast<QWidget*>(searching_)
                                                      : controller_.results());
}

} // namespace halvoro
