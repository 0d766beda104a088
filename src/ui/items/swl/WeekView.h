#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

namespace halvoro {

// Seven day buttons showing and editing a day mask: the week begins on Saturday (bit 6, 0x40),
// Sunday to Friday are bits 0 to 5. Bits above 6 are neither shown nor touched. The buttons run
// right to left in every language, Saturday first.
class WeekView : public QWidget {
public:
    static constexpr int kDays = 7;

    struct Options {
        Qt::Orientation axis = Qt::Horizontal;
        bool editable = true;
        int days = 0;
        QColor color = QColor(0xFF673AB7);
        // After every tap on a day, with the mask as it then stands.
        std::function<void(int)> onChanged = {};
    };
    explicit WeekView(Options options, QWidget* parent = nullptr);

    // The mask bit of button `index` (0 = Saturday).
    static int dayBit(int index) { return index == 0 ? 0x40 : 1 << (index - 1); }
    // The Persian initial of the day on button `index`, the same in every language.
    static QString dayLabel(int index);

    int days() const { return options_.days; }
    void setDays(int days);
    const std::array<bool, kDays>& selected() const { return selected_; }
    // Refills `selected` from the mask.
    void fillDays();
    // Where button `index` is drawn.
    QRectF buttonRect(int index) const;
    void tap(int index);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF area() const;

    Options options_;
    std::array<bool, kDays> selected_{};
};

} // namespace halvoro
