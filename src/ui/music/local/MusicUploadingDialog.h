#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QToolButton>

namespace halvoro {

class MusicDeviceController;
class UploadQueueView;
struct ThemeColors;

// The songs of this computer being copied to the player's SD card, live: each waiting one can
// be taken out of the queue, and "stop all" takes out every one that waits.
class MusicUploadingDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr QSizeF kSize{400, 800};

    MusicUploadingDialog(MusicDeviceController& device, const ThemeColors& theme,
                         Language language);

    QAbstractButton* stopAllButton() const { return stopAll_; }
    UploadQueueView* queue() const { return queue_; }

private:
    MusicUploadingDialog(MusicDeviceController& device, const ThemeColors& theme, Language language,
                         UploadQueueView* queue, QToolButton* stopAll);

    UploadQueueView* queue_;
    QToolButton* stopAll_;
};

// The music page's app-bar sign that songs are being copied to the SD card: shown while the
// queue runs, it opens the uploading dialog.
class MusicUploadingIndicator : public QToolButton {
    Q_OBJECT
public:
    MusicUploadingIndicator(MusicDeviceController& device, const ThemeColors& theme,
                            Language language, QWidget* parent = nullptr);

private:
    void follow();

    MusicDeviceController& device_;
    QIcon uploadingIcon_;
};

} // namespace halvoro
