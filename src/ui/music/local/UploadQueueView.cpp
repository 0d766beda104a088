/*
 * Draws the upload queue as a column of tiles and rebuilds the whole column when the controller
 * signals a change. Nothing is kept per row: redraw() empties list_, reads uploadQueue() again and
 * gives an entry either a waiting text, perhaps with a remove button, or a progress bar. Removals
 * go back to the controller by queue position.
 */
#include "ui/music/local/UploadQueueView.h"

#include "core/services/music/local/MusicDeviceController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

UploadQueueView::UploadQueueView(MusicDeviceController& device, const ThemeColors& theme,
                                 Language language, QWidget* parent)
    : QWidget(parent), device_(device), theme_(theme), language_(language), list_(new QVBoxLayout) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    list_->setSpacing(10);
    // The stretch below goes into the outer column, not into list_. Rows are pushed to the top
    // that way, and list_ holds entry rows alone.
    column->addLayout(list_);
    column->addStretch();
    connect(&device_, &MusicDeviceController::changed, this, &UploadQueueView::redraw);
    redraw();
}

QList<QWidget*> UploadQueueView::rows() const {
    QList<QWidget*> out;
    for (int i = 0; i < list_->count(); ++i)
        if (QWidget* row = list_->itemAt(i)->widget()) out.append(row);
    return out;
}

void UploadQueueView::redraw() {
    // takeAt() only detaches: the layout item and its widget have to be deleted separately. On an
    // empty layout it returns null, which ends the loop.
    while (QLayoutItem* old = list_->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    const auto& queue = device_.uploadQueue();
    for (std::size_t index = 0; index < queue.size(); ++index) {
        const UploadQueueSong& entry = queue[index];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("uploadQueueRow"));
        // A rounded tile in the menu's colour.
        row->setAttribute(Qt::WA_StyledBackground);
        // Selecting by object name keeps the background and the rounding off the labels and the
        // bar inside the row.
        row->setStyleSheet(
            QStringLiteral("#uploadQueueRow { background: %1; border-radius: 15px; }")
                .arg(theme_.flowMenuColor.name()));
        auto* line = new QHBoxLayout(row);
        auto* lines = new QVBoxLayout;
        line->addLayout(lines, 1);
        auto* name = new ElidedLabel(QString::fromStdString(entry.song.song.name));
        lines->addWidget(name);
        auto* target = new ElidedLabel(inOwnDirection(QString::fromStdString(entry.folder)));
        QPalette grey = target->palette();
        grey.setColor(QPalette::WindowText, theme_.secondaryText);
        target->setPalette(grey);
        lines->addWidget(target);
        // A negative progress marks a waiting entry; 0 already gets a bar.
        if (entry.progress < 0) {
            auto* waiting = new QLabel(textIn(language_, "در انتظار", "Waiting", "في الانتظار"));
            waiting->setPalette(grey);
            lines->addWidget(waiting);
            // The first entry is asked of the board already while the queue runs.
            if (index > 0 || !device_.uploading()) {
                // With three waiting entries, the second and third get this button while the queue
                // runs, and all three when it does not.
                auto* remove = new QToolButton;
                remove->setObjectName(QStringLiteral("removeUpload"));
                remove->setAutoRaise(true);
                remove->setIcon(toolIcon(ToolIcons::close, theme_.textColor));
                // index is the entry's position at this redraw. It fits the queue only as long as
                // a change of the queue brings a changed signal, and with it fresh rows.
                connect(remove, &QToolButton::clicked, this,
                        [this, index] { device_.removeUpload(index); });
                line->addWidget(remove, 0, Qt::AlignVCenter);
            }
        } else {
            auto* progress = new QProgressBar;
            progress->setRange(0, 100);
            progress->setValue(entry.progress);
            progress->setFormat(withUnit(QString::number(entry.progress), QStringLiteral(" %")));
            lines->addWidget(progress);
        }
        list_->addWidget(row);
    }
}

} // namespace halvoro
