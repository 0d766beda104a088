#pragma once

#include "core/support/l10n/Language.h"

#include <QWidget>

class QVBoxLayout;

namespace halvoro {

class MusicDeviceController;
struct ThemeColors;

// The songs waiting to be copied to the player's SD card, in queue order: each song's name, the
// folder it goes to and how far it is, or that it waits. It follows the queue as it changes.
class UploadQueueView : public QWidget {
    Q_OBJECT
public:
    UploadQueueView(MusicDeviceController& device, const ThemeColors& theme, Language language,
                    QWidget* parent = nullptr);

    // The entry rows, in queue order.
    QList<QWidget*> rows() const;

private:
    void redraw();

    MusicDeviceController& device_;
    const ThemeColors& theme_;
    const Language language_;
    QVBoxLayout* list_;
};

} // namespace halvoro
