#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace halvoro {

// The platform's choice of a folder of this computer.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // The folder picked, or none when the user cancelled.
    virtual std::optional<QString> pickFolder(QWidget* parent) = 0;
};

// The folder dialog of the platform, through Qt.
class QtFolderPicker final : public FolderPicker {
public:
    std::optional<QString> pickFolder(QWidget* parent) override;
};

} // namespace halvoro
