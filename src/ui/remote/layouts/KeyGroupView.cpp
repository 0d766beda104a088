#include "ui/remote/layouts/KeyGroupView.h"

#include "core/model/remote/URLayout.h"
#include "ui/toolkit/controls/LongPress.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace halvoro {

QWidget* keyGroupView(const URLayout& group, const ThemeColors&, Language, KeyGroupPress onKey,
                      QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* line = new QHBoxLayout(view);
    line->setContentsMargins(0, 0, 0, 0);
    for (std::size_t position = 0; position < group.keys.size(); ++position) {
        const std::string_view name = urKeyTypeName(group.keys[position].tag);
        auto* button = new QPushButton(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), view);
        button->setProperty("keyPosition", static_cast<int>(position));
        if (onKey) {
            auto* hold = new LongPress(*button, [onKey, position] { onKey(position, true); });
            // The release that ends a long press is no tap.
            QObject::connect(button, &QPushButton::clicked, view, [onKey, position, hold] {
                if (!hold->wasLong()) onKey(position, false);
            });
        } else {
            button->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        line->addWidget(button);
    }
    return view;
}

} // namespace halvoro
