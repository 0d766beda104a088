#pragma once

#include <QLabel>

namespace halvoro {

// The running version's text, always left to right whatever the language.
class VersionWidget : public QLabel {
    Q_OBJECT

public:
    static constexpr int kFontSize = 16;

    explicit VersionWidget(const QString& version, int fontSize = kFontSize,
                           QWidget* parent = nullptr)
        : QLabel(version, parent) {
        setLayoutDirection(Qt::LeftToRight);
        setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
        setTextFormat(Qt::PlainText);
        QFont shown = font();
        shown.setPixelSize(fontSize);
        setFont(shown);
    }
};

} // namespace halvoro
