/*
 * Shows the upload queue in a dialog and provides the button that opens it. The button listens to
 * the controller's changed signal and takes its icon and enabled state from uploading(). A click
 * builds a new dialog around an UploadQueueView, which follows the same controller by itself, so
 * the dialog adds only the frame and the stop button.
 */
#include "ui/music/local/MusicUploadingDialog.h"

#include "core/services/music/local/MusicDeviceController.h"
#include "ui/music/local/UploadQueueView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QScrollArea>
#include <QTransform>

namespace halvoro {
namespace {

constexpr int kUploadingIcon = 35;

// Both texts have a Persian wording only.
const char* const kUploadListTitle = "لیست آپلود";
const char* const kStopAll = "توقف همه";

// The scroll area takes ownership of content. Being resizable, it fits the content to the
// viewport's width, while a long queue scrolls downwards.
QWidget* scrolled(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// The base class needs the finished content and bar button before any member of this class exists.
// Creating them as arguments of the private constructor lets the same two pointers go to the base
// and then into queue_ and stopAll_.
MusicUploadingDialog::MusicUploadingDialog(MusicDeviceController& device, const ThemeColors& theme,
                                           Language language)
    : MusicUploadingDialog(device, theme, language, new UploadQueueView(device, theme, language),
                           new QToolButton) {}

MusicUploadingDialog::MusicUploadingDialog(MusicDeviceController& device, const ThemeColors& theme,
                                           Language, UploadQueueView* queue, QToolButton* stopAll)
    : BaseDialogStructure(scrolled(queue),
                          {.title = QString::fromUtf8(kUploadListTitle),
                           .leftBar = {stopAll},
                           .portraitSize = kSize,
                           .landscapeSize = kSize},
                          theme),
      queue_(queue), stopAll_(stopAll) {
    stopAll_->setText(QString::fromUtf8(kStopAll));
    stopAll_->setAutoRaise(true);
    stopAll_->setCursor(Qt::PointingHandCursor);
    connect(stopAll_, &QToolButton::clicked, &device, &MusicDeviceController::stopUploads);
}

MusicUploadingIndicator::MusicUploadingIndicator(MusicDeviceController& device,
                                                 const ThemeColors& theme, Language language,
                                                 QWidget* parent)
    : QToolButton(parent), device_(device),
      // Upwards: the songs go to the player.
      uploadingIcon_(symbolIcon(Symbol::Download, theme.textColor, kUploadingIcon)
                         .pixmap(kUploadingIcon)
                         .transformed(QTransform().rotate(180))) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(kUploadingIcon, kUploadingIcon));
    setFixedSize(kUploadingIcon + 10, kUploadingIcon + 10);
    // theme is captured by reference and must outlive the indicator; language is copied.
    connect(this, &QToolButton::clicked, this, [this, &theme, language] {
        DialogRoute::open(this, new MusicUploadingDialog(device_, theme, language));
    });
    connect(&device_, &MusicDeviceController::changed, this, &MusicUploadingIndicator::follow);
    // The signal reports later changes only, so the present state is read once here.
    follow();
}

void MusicUploadingIndicator::follow() {
    // An empty space of the same width while nothing is copied, so the bar does not shift.
    setEnabled(device_.uploading());
    setIcon(device_.uploading() ? uploadingIcon_ : QIcon());
}

} // namespace halvoro
