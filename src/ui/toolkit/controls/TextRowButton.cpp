#include "ui/toolkit/controls/TextRowButton.h"

#include "ui/toolkit/controls/FittedLabel.h"

#include <QHBoxLayout>

namespace halvoro {

TextRowButton::TextRowButton(const QString& text, int pixelSize, int verticalPadding,
                             const QColor& ink, QWidget* parent)
    : QPushButton(parent), label_(new FittedLabel(text, pixelSize, ink, this)) {
    // The button's own text stays empty so that the label alone draws it; it is kept as the
    // accessible name.
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, verticalPadding, 10, verticalPadding);
    row->addWidget(label_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(label_->sizeHint().height() + 2 * verticalPadding);
}

} // namespace halvoro
