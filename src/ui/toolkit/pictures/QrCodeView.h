#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace halvoro {

// The modules of a QR code (libqrencode, error correction M unless `lowCorrection` asks for L):
// `size` × `size`, row by row, true for a dark module; empty when the text cannot be encoded.
struct QrModules {
    int size = 0;
    std::vector<bool> dark;

    static QrModules encode(const QString& text, bool lowCorrection = false);
    bool at(int x, int y) const { return dark[std::size_t(y) * std::size_t(size) + x]; }
};

// A QR code drawn square in its space, dark modules on white with a quiet border unless a look
// says otherwise.
class QrCodeView : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QColor modules = Qt::black;
        // Under the code and its quiet border; transparent lets the parent show through.
        QColor ground = Qt::white;
        bool lowCorrection = false;
    };

    explicit QrCodeView(const QString& text, int maxSide = 200, QWidget* parent = nullptr);
    QrCodeView(const QString& text, Look look, int maxSide, QWidget* parent = nullptr);

    const QrModules& modules() const { return modules_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QrModules modules_;
    int maxSide_;
};

} // namespace halvoro
