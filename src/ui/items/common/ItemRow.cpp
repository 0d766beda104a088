/*
 * Builds a pressable dialog row from a picture, a text and optional end widgets, all following one
 * look function. The constructor lays the parts out and ends with `refresh`, which fills the label
 * that was made empty. A caller has to call `refresh` again for a later change of the text or the
 * delete button to show.
 */
#include "ui/items/common/ItemRow.h"

#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace halvoro {
namespace {
constexpr int kPicture = 35;
constexpr int kRemoveIcon = 32;
} // namespace

ItemRow::ItemRow(Parts parts, const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), look_(std::move(parts.look)),
      picture_(new ItemPictureView([this] { return look_().picture; })),
      text_(new FittedLabel({}, 16, theme.textColor)) {
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    picture_->setFixedSize(kPicture, kPicture);
    // Mouse events pass through the picture, the text and the trailing widget to what lies
    // beneath, while the delete button keeps its own.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture_);
    line->addWidget(text_, 1);
    if (parts.trailing) {
        parts.trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(parts.trailing);
        trailing_ = parts.trailing;
    }
    if (parts.onRemove) {
        remove_ =
            symbolButton(Symbol::Delete, theme.textColor, kRemoveIcon, std::move(parts.onRemove));
        line->addWidget(remove_);
    }
    // Stays empty without a press action: a lambda wrapped round an empty `onPressed` would throw
    // when called.
    std::function<void()> press;
    if (parts.onPressed)
        press = [this, onPressed = std::move(parts.onPressed)] { onPressed(this); };
    auto* row = new ItemDialogButton({.child = content, .onPressed = std::move(press)}, theme);
    button_ = row->button();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
    refresh();
}

void ItemRow::refresh() {
    const Look look = look_();
    text_->setText(look.text);
    if (remove_) remove_->setVisible(look.removable);
    // The picture view calls the look function itself while painting, so asking for a repaint is
    // enough.
    picture_->update();
    if (trailing_) trailing_->update();
}

QString ItemRow::text() const {
    return text_->text();
}

ImagesList ItemRow::picture() const {
    return picture_->picture();
}

} // namespace halvoro
