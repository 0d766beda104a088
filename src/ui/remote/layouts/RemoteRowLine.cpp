#include "ui/remote/layouts/RemoteRowLine.h"

#include "core/model/remote/URRowLayout.h"

#include <QHBoxLayout>
#include <QSizePolicy>

#include <algorithm>
#include <climits>

namespace halvoro {

QWidget* remoteRowLine(const URRow& row, const RemoteGroupView& groupView, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* cells = new QHBoxLayout(line);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    for (const URRowCell& cell : urRowCells(row)) {
        QWidget* view = cell.layout ? groupView(row.layouts[*cell.layout]) : new QWidget(line);
        // The share alone decides the width, whatever the view would like.
        QSizePolicy policy = view->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        view->setSizePolicy(policy);
        // A stored flex is only read here; a negative one takes no width.
        cells->addWidget(view, static_cast<int>(std::clamp<std::int64_t>(cell.flex, 0, INT_MAX)));
    }
    return line;
}

} // namespace halvoro
