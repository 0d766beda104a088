#pragma once

#include "ui/toolkit/pickers/WheelView.h"

#include <QStringList>

#include <functional>

namespace halvoro {

// An endless wheel over a list of labels: past the last comes the first again.
class LabelRoller : public WheelView {
public:
    struct Options {
        QStringList labels{};
        int index = 0;
        // With the index of the label now in the middle.
        std::function<void(int)> onChanged = {};
    };
    explicit LabelRoller(Options options, QWidget* parent = nullptr);

    QString current() const { return label(index()); }
    // The labels shown above, at and below the middle.
    std::array<QString, 3> shown() const;

protected:
    QString label(int index) const override;
    void indexChanged() override;

private:
    Options options_;
};

} // namespace halvoro
