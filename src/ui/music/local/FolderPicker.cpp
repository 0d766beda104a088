/*
 * Shows Qt's folder dialog and turns the empty string of a cancel into no value.
 */
#include "ui/music/local/FolderPicker.h"

#include <QFileDialog>

namespace halvoro {

std::optional<QString> QtFolderPicker::pickFolder(QWidget* parent) {
    const QString folder = QFileDialog::getExistingDirectory(parent);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

} // namespace halvoro
