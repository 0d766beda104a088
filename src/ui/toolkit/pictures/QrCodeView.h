#pragma once

#include <QWidget>

#include <vector>

namespace halvoro {

// The modules of a QR code (libqrencode, error correction M): `size` × `size`, row by row,
// true for a dark module; empty when the text cannot be encoded.
struct QrModules {
    int size = 0;
    std::vector<bool> dark;

    static QrModules encode(const QString& text);
    bool at(int x, int y) const { return dark[std::size_t(y) * std::size_t(size) + x]; }
};

// A QR code drawn square in its space, dark modules on white with a quiet border.
class QrCodeView : public QWidget {
    Q_OBJECT

public:
    explicit QrCodeView(const QString& text, int maxSide = 200, QWidget* parent = nullptr);

    const QrModules& modules() const { return modules_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QrModules modules_;
    int maxSide_;
};

} // namespace halvoro
