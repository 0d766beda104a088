#include "ui/music/local/UploadQueueView.h"

#include "core/services/music/local/MusicDeviceController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ElidedLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace halvoro {

UploadQueueView::UploadQueueView(MusicDeviceController& device, const ThemeColors& theme,
                                 Language language, QWidget* parent)
    : QWidget(parent), device_(device), theme_(theme), language_(language), list_(new QVBoxLayout) {
    auto* column = new QVBoxLayout(this);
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
    while (QLayoutItem* old = list_->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    for (const UploadQueueSong& entry : device_.uploadQueue()) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("uploadQueueRow"));
        auto* lines = new QVBoxLayout(row);
        auto* name = new ElidedLabel(QString::fromStdString(entry.song.song.name));
        lines->addWidget(name);
        auto* target = new ElidedLabel(inOwnDirection(QString::fromStdString(entry.folder)));
        QPalette grey = target->palette();
        grey.setColor(QPalette::WindowText, theme_.secondaryText);
        target->setPalette(grey);
        lines->addWidget(target);
        if (entry.progress < 0) {
            auto* waiting = new QLabel(textIn(language_, "در انتظار", "Waiting", "في الانتظار"));
            waiting->setPalette(grey);
            lines->addWidget(waiting);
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
