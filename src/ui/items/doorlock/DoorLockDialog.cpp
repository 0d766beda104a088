#include "ui/items/doorlock/DoorLockDialog.h"

#include "core/model/items/doorlock/DoorLock.h"
#include "core/support/Clock.h"
#include "ui/items/doorlock/DoorLockView.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/SlideToConfirm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kHeaderIcon = 30;
constexpr int kMargin = 10;
constexpr int kSlideSideMargin = 30;
} // namespace

struct DoorLockDialog::Parts {
    QWidget* body;
    DoorLockView* picture;
    SlideToConfirm* slide;
    QToolButton* log;
};

DoorLockDialog::DoorLockDialog(const std::shared_ptr<DoorLock>& lock,
                               const ItemDialogContext& context)
    : DoorLockDialog(lock, context, [&] {
          auto* body = new QWidget;
          auto* column = new QVBoxLayout(body);
          column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
          auto* picture = new DoorLockView(*lock);
          picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
          column->addWidget(picture, 1);
          // The same words in every language.
          auto* slide = new SlideToConfirm(QString::fromUtf8("برای باز کردن بکشید"), context.theme);
          auto* slideRow = new QVBoxLayout;
          slideRow->setContentsMargins(kSlideSideMargin, 0, kSlideSideMargin, 0);
          slideRow->addWidget(slide);
          column->addLayout(slideRow);
          auto* log = symbolButton(Symbol::Assignment, context.theme.textColor, kHeaderIcon, {});
          return Parts{body, picture, slide, log};
      }()) {
    connect(log_, &QAbstractButton::clicked, this, [this, context] {
        DialogRoute::open(this, new LogDialog(lock_, context.theme, context.language));
    });
}

DoorLockDialog::DoorLockDialog(const std::shared_ptr<DoorLock>& lock,
                               const ItemDialogContext& context, Parts parts)
    : FollowsItems(parts.body, titledFrame(QString::fromStdString(lock->title()), {parts.log}),
                   context.theme),
      lock_(lock), picture_(parts.picture), slide_(parts.slide), log_(parts.log) {
    // The picture follows the lock, its timed relock included, for as long as the dialog shows.
    follow(*lock_);
    connect(slide_, &SlideToConfirm::confirmed, this, [this] {
        lock_->sendOnOffCommand();
        // On the session's clock, as the lock's own relock is. A lock outside a session sent
        // nothing to wait for.
        Clock* clock = lock_->sessionClock();
        if (!clock) return slide_->finish();
        clock->singleShot(kWaitMs, [slide = QPointer<SlideToConfirm>(slide_)] {
            if (slide) slide->finish();
        });
    });
}

void DoorLockDialog::redraw() {
    picture_->update();
}

QSizeF DoorLockDialog::dialogSize(QSizeF window) {
    return QSizeF(std::min(0.9 * window.width(), 400.0), std::min(0.8 * window.height(), 500.0));
}

QRect DoorLockDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

} // namespace halvoro
