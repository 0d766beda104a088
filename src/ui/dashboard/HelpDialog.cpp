/*
 * Turns the JSON list of help topics into a column of buttons inside a scroll area, or into one
 * centred line when there is nothing to list. The list is read once, during construction;
 * afterwards each button works from its own copy of the uuid and the shared tag_ and openTopic_.
 * open() wraps the widget in the common dialog frame.
 */
#include "ui/dashboard/HelpDialog.h"

#include "core/support/JsonRead.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

// Gives an empty string for a topic that is no object, a missing key or a value that is no string,
// since get() would throw on a wrong type.
std::string textOf(const Json& topic, const char* key) {
    const Json* value = topic.is_object() ? json::find(topic, key) : nullptr;
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

} // namespace

HelpDialog::HelpDialog(std::string tag, const Json& topics, OpenTopic openTopic,
                       const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), tag_(std::move(tag)), openTopic_(std::move(openTopic)) {
    fillLst(topics, theme);
}

void HelpDialog::fillLst(const Json& topics, const ThemeColors& theme) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 10);
    // Anything but an array, such as a JSON null, counts as an empty list.
    if (!topics.is_array() || topics.empty()) {
        empty_ = new QLabel(QStringLiteral("اطلاعاتی جهت نمایش وجود ندارد"));
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setWordWrap(true);
        outer->addWidget(empty_);
        return;
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const Json& topic : topics) {
        auto* button = new QPushButton(QString::fromStdString(textOf(topic, "title")));
        theme.simpleButtonStyle.applyTo(*button);
        const std::string uuid = textOf(topic, "uuid");
        connect(button, &QPushButton::clicked, this, [this, uuid] {
            // A topic without a uuid still shows its button, but pressing it does nothing.
            if (openTopic_ && !uuid.empty()) openTopic_(uuid, tag_);
        });
        column->addWidget(button);
        buttons_.append(button);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    column->addStretch(1);
    outer->addWidget(clearScrollArea(list));
}

DialogRoute* HelpDialog::open(QWidget* from, std::string tag, const Json& topics,
                              OpenTopic openTopic, const ThemeColors& theme) {
    const QSizeF size(kWidth, kHeight);
    auto* frame =
        new BaseDialogStructure(new HelpDialog(std::move(tag), topics, std::move(openTopic), theme),
                                {.title = QStringLiteral("از لیست زیر انتخاب کنید"),
                                 .portraitSize = size,
                                 .landscapeSize = size},
                                theme);
    return DialogRoute::open(from, frame);
}

} // namespace halvoro
