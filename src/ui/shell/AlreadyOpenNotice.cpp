/*
 * Lays out a fixed-size dark dialog in its constructor, one centred column of icon, title, advice
 * and button, where pressing the button accepts the dialog.
 */
#include "ui/shell/AlreadyOpenNotice.h"

#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kAlreadyOpenNoticeIconSide = 64;
constexpr int kAlreadyOpenNoticeWidth = 420;
// White at 54 %: the notice's secondary ink, on its own dark background.
const QColor kSecondary(255, 255, 255, 138);

} // namespace

AlreadyOpenNotice::AlreadyOpenNotice(const AppLocalizations& texts, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Halvoro"));
    setObjectName(QStringLiteral("alreadyOpenNotice"));
    // The background rule names the object set above, so it colours the dialog alone and does not
    // spill onto the button; the two names must match.
    setStyleSheet(QStringLiteral("#alreadyOpenNotice { background: #1F1F1F; }"
                                 "QLabel { color: white; }"));
    setFixedWidth(kAlreadyOpenNoticeWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 24);
    column->setSpacing(0);
    column->addWidget(new SymbolView(Symbol::OpenInNew, kSecondary, kAlreadyOpenNoticeIconSide), 0,
                      Qt::AlignHCenter);
    column->addSpacing(24);
    title_ = new QLabel(uiText(texts.alreadyOpenTitle()));
    title_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    auto* line = new QLabel(uiText(texts.alreadyOpenUseThatWindow()));
    line->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 138); font-size: 14px;"));
    // The width is fixed, so long translations have to wrap: 420 less the two margins of 32 leaves
    // 356 pixels for text.
    for (QLabel* label : {title_, line}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    column->addWidget(title_);
    column->addSpacing(12);
    column->addWidget(line);
    column->addSpacing(24);
    closeButton_ = new QPushButton(uiText(texts.close()));
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(closeButton_, 0, Qt::AlignCenter);
    // Has to stay last: the size hint counts only the rows already in the column, so one added
    // later would be squeezed.
    setFixedHeight(sizeHint().height());
}

} // namespace halvoro
