#pragma once

#include "ui/toolkit/pictures/ImageAssets.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QToolButton;

namespace halvoro {

class FittedLabel;
class ItemPictureView;
struct ThemeColors;

// A row of an item dialog's page that follows its item: its picture, its text and whether its
// end button shows are read anew by `refresh`, which the dialog calls when the item changes.
class ItemRow : public QWidget {
    Q_OBJECT
public:
    struct Look {
        ImagesList picture = ImagesList::Device;
        QString text{};
        bool removable = false;
    };
    struct Parts {
        std::function<Look()> look;
        // Given the row, for the dialogs the press opens.
        std::function<void(QWidget* row)> onPressed{};
        // The delete button at the row's end, shown while the look is removable.
        std::function<void()> onRemove{};
        // Shown after the text (a colour swatch); it draws from its item itself.
        QWidget* trailing = nullptr;
    };

    ItemRow(Parts parts, const ThemeColors& theme, QWidget* parent = nullptr);

    void refresh();
    QString text() const;
    ImagesList picture() const;
    QPushButton* button() const { return button_; }
    // Null without a remove action.
    QToolButton* removeButton() const { return remove_; }

private:
    std::function<Look()> look_;
    QPushButton* button_ = nullptr;
    ItemPictureView* picture_;
    FittedLabel* text_;
    QToolButton* remove_ = nullptr;
    QWidget* trailing_ = nullptr;
};

} // namespace halvoro
