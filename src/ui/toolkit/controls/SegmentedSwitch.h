#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;

namespace halvoro {

// Two labelled segments side by side, one of them selected (filled with the accent colour); a
// press on the other selects it and tells. The first segment leads in the reading direction.
class SegmentedSwitch : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::array<QString, 2> labels{};
        // 0 the first segment, 1 the second.
        int position = 0;
        QColor accent = QColor(0x21, 0x96, 0xF3);
        QColor text = Qt::white;
        // After a press that changed the position, with the new one.
        std::function<void(int)> onChanged = {};
    };
    explicit SegmentedSwitch(Options options, QWidget* parent = nullptr);

    int position() const { return position_; }
    // Selects without telling.
    void setPosition(int position);
    QPushButton* segment(int position) const { return segments_.at(std::size_t(position)); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    Options options_;
    int position_;
    std::array<QPushButton*, 2> segments_{};
};

} // namespace halvoro
