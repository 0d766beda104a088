/*
 * Shows brand records as a grid of tiles and hands the tapped one to a callback. A load drives the
 * display: getBrands marks the dialog as loading, asks the database and stores the reply, and
 * redraw rebuilds the body from that state, first as a progress indicator, then as tiles. Adding
 * or renaming a brand goes through askName, which reloads the list after a delivered change
 * instead of patching it. Database replies can arrive after the dialog has gone, so their
 * callbacks hold it through a QPointer and check that first.
 */
#include "ui/remote/irdb/IRRemoteBrandSelectorDialog.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/services/remote/IrDatabase.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/irdb/IrDbWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace halvoro {

namespace {
QString brandSelectorTitle(Language language) {
    return textIn(language, "انتخاب برند", "Select brand", "Select brand");
}
} // namespace

// Delegates so that the button exists before the base class is built, which takes it into the
// header bar, while add_ keeps the same pointer. Without a signed-in administrator it is null, and
// admin() reads just that.
IRRemoteBrandSelectorDialog::IRRemoteBrandSelectorDialog(
    const RemoteScreens& screens, std::int64_t deviceId,
    std::function<void(const Json& brand)> onSelect)
    : IRRemoteBrandSelectorDialog(
          screens, deviceId, std::move(onSelect),
          screens.auth.user && screens.auth.user->isAdminRole()
              ? irDbHeaderButton(
                    textIn(screens.context.language, "افزودن برند", "Add brand", "Add brand"),
                    screens.context.theme)
              : nullptr) {}

IRRemoteBrandSelectorDialog::IRRemoteBrandSelectorDialog(
    const RemoteScreens& screens, std::int64_t deviceId,
    std::function<void(const Json& brand)> onSelect, QPushButton* add)
    : BaseDialogStructure(new QWidget,
                          {.title = brandSelectorTitle(screens.context.language),
                           .leftBar = add ? QList<QWidget*>{add} : QList<QWidget*>{}},
                          screens.context.theme),
      screens_(screens), deviceId_(deviceId), onSelect_(std::move(onSelect)), add_(add),
      body_(BaseDialogStructure::content()) {
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(8, 0, 8, 8);
    if (add_)
        connect(add_, &QPushButton::clicked, this, [this] { askName(std::nullopt, QString()); });
    // Comes last because redraw adds to the column layout of body_, which has to exist by then.
    getBrands();
}

// A 500 by 700 window gives 450 by 630; from about 556 wide on, the width stays at 500.
QSizeF IRRemoteBrandSelectorDialog::dialogSize(QSizeF window) {
    return {std::min(window.width() * 0.9, 500.0), std::min(window.height() * 0.9, 800.0)};
}

QRect IRRemoteBrandSelectorDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

bool IRRemoteBrandSelectorDialog::admin() const {
    return add_ != nullptr;
}

int IRRemoteBrandSelectorDialog::columns() const {
    return window() && window()->width() >= 500 ? 3 : 2;
}

void IRRemoteBrandSelectorDialog::getBrands() {
    loading_ = true;
    // With loading_ already set, this draws the progress indicator; on a reload it also clears the
    // old tiles away.
    redraw();
    QPointer<IRRemoteBrandSelectorDialog> self(this);
    screens_.irDatabase.getBrands(deviceId_,
                                  [self](IrDatabase::Outcome outcome, std::vector<Json> brands) {
                                      // Without a list the progress indicator stays: there is
                                      // nothing else to show.
                                      if (!self || outcome != IrDatabase::Outcome::ok) return;
                                      self->brands_ = std::move(brands);
                                      self->loading_ = false;
                                      self->redraw();
                                  });
}

void IRRemoteBrandSelectorDialog::resizeEvent(QResizeEvent* event) {
    BaseDialogStructure::resizeEvent(event);
    // Rebuilds when the column count changes, say from 3 to 2 as the window shrinks from 600 to
    // 480. During a load drawnColumns_ is 0 and would differ at each resize, hence the first test.
    if (!loading_ && drawnColumns_ != columns()) redraw();
}

void IRRemoteBrandSelectorDialog::redraw() {
    const ThemeColors& theme = screens_.context.theme;
    // The press that asked for the redraw may come from a button of what goes.
    if (shown_) {
        // Hidden at once because deleteLater waits for the event loop, and the old content would
        // show beside the new until then.
        shown_->hide();
        shown_->deleteLater();
    }
    tiles_.clear();
    drawnColumns_ = 0;
    if (loading_) {
        shown_ = irDbProgress(theme);
    } else {
        auto* grid = new QWidget;
        auto* layout = new QGridLayout(grid);
        layout->setSpacing(8);
        drawnColumns_ = columns();
        for (std::size_t index = 0; index < brands_.size(); ++index) {
            // The tile's handlers capture this copy, so they don't depend on brands_, which the
            // next load replaces.
            const Json brand = brands_[index];
            auto* tile = new WideTileButton(irRecordName(brand));
            tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            tile->setStyleSheet(
                QStringLiteral("QPushButton { background-color: %1; color: %2; border-radius: 8px;"
                               " font-size: 16px; }")
                    .arg(cssColor(theme.fieldBackground), cssColor(theme.textColor)));
            // Without the administrator role the long-press handler is an empty function, so a
            // long hold counts as a tap.
            onTapOrLongPress(
                *tile, [this, brand] { select(brand); },
                admin() ? std::function<void()>([this, brand] {
                    // A brand without an id cannot be named on the server.
                    if (const auto id = irRecordId(brand)) askName(*id, irRecordName(brand));
                })
                        : std::function<void()>());
            const int at = static_cast<int>(index);
            // Fills row by row: with 3 columns, index 7 lands in row 2, column 1, counted from 0.
            layout->addWidget(tile, at / drawnColumns_, at % drawnColumns_);
            tiles_.push_back(tile);
        }
        // The empty row after the last one takes the spare height, which keeps the tiles together
        // at the top.
        layout->setRowStretch(layout->rowCount(), 1);
        shown_ = clearScrollArea(grid);
    }
    body_->layout()->addWidget(shown_);
}

// The continuation owns copies of the callback and the brand and doesn't capture the dialog, so it
// can run once the dialog is gone.
void IRRemoteBrandSelectorDialog::select(const Json& brand) {
    DialogRoute::closeThen(this, [onSelect = onSelect_, brand] {
        if (onSelect) onSelect(brand);
    });
}

// Adding and renaming share one path: the id, or its absence, goes through to setBrand unchanged.
// An undelivered change leaves the list as it was.
void IRRemoteBrandSelectorDialog::askName(std::optional<std::int64_t> brandId,
                                          const QString& name) {
    QPointer<IRRemoteBrandSelectorDialog> self(this);
    const auto submit = [self, brandId](const QString& text) {
        if (!self) return;
        self->screens_.irDatabase.setBrand(brandId, text.toStdString(), [self](bool delivered) {
            if (self && delivered) self->getBrands();
        });
    };
    DialogRoute::open(
        this, new RenameDialog({.text = name,
                                .title = textIn(screens_.context.language, "نام برند را وارد کنید",
                                                "Enter brand name", "Enter brand name"),
                                .minLength = 0,
                                .onSubmit = submit},
                               screens_.context.snackbar, screens_.context.theme));
}

} // namespace halvoro
