/*
 * Builds a frameless scroll area whose viewport and content leave their backgrounds unpainted.
 */
#include "ui/toolkit/controls/ClearScrollArea.h"

#include <QScrollArea>

namespace halvoro {

QScrollArea* clearScrollArea(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setClearContent(*scroll, content);
    return scroll;
}

// `setWidget` takes ownership of `content` and deletes the widget held before, so pointers to the
// old content end here.
void setClearContent(QScrollArea& scroll, QWidget* content) {
    scroll.viewport()->setAutoFillBackground(false);
    // Setting the content makes it fill its background.
    scroll.setWidget(content);
    content->setAutoFillBackground(false);
}

} // namespace halvoro
