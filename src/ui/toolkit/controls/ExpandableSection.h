#pragma once

#include <QWidget>

class QVariantAnimation;

namespace halvoro {

// A block of a form that opens and closes by animating its height over 500 ms on the standard
// ease curve when its flag changes. The child's lower edge stays in place, so it slides in from
// the top. A section made open animates open from nothing; one made closed stays closed.
class ExpandableSection : public QWidget {
public:
    ExpandableSection(QWidget* child, bool expand, QWidget* parent = nullptr);

    bool expand() const { return expand_; }
    // The parent's new flag; the same flag again changes nothing.
    void setExpand(bool expand);
    // Ends a change at once where it would end: a list drawn anew keeps its open sections open
    // without opening them again.
    void settle();
    // 0 closed, 1 fully open.
    double sizeFactor() const { return factor_; }
    const QVariantAnimation& animation() const { return *animation_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void runExpandCheck();
    void place();

    QWidget* child_;
    bool expand_;
    double factor_ = 0;
    QVariantAnimation* animation_;
};

} // namespace halvoro
