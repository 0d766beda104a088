// A wrapping label that keeps its heights per width is as tall as a plain one at every width, and
// after each change of what its lines depend on.
#include "ui/toolkit/controls/WrappedLabel.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

const QString kSentence = QStringLiteral(
    "If the kitchen light is on and does not change within 1 Minute and 30 Second, then after "
    "5 Second the hall light is off");

// A plain wrapping label shaped as `label` is.
int plainHeight(const WrappedLabel& label, int width) {
    QLabel plain(label.text());
    plain.setWordWrap(label.wordWrap());
    plain.setFont(label.font());
    plain.setContentsMargins(label.contentsMargins());
    plain.setMargin(label.margin());
    plain.setIndent(label.indent());
    plain.setAlignment(label.alignment());
    return plain.heightForWidth(width);
}

} // namespace

TEST(WrappedLabel, IsAsTallAsAPlainLabelAfterEachChange) {
    const struct {
        const char* change;
        std::function<void(WrappedLabel&)> make;
    } changes[] = {
        {"none", [](WrappedLabel&) {}},
        {"text",
         [](WrappedLabel& label) { label.setText(kSentence + QLatin1Char(' ') + kSentence); }},
        {"font",
         [](WrappedLabel& label) {
             QFont larger = label.font();
             larger.setPointSize(larger.pointSize() * 2);
             label.setFont(larger);
         }},
        {"contents margins", [](WrappedLabel& label) { label.setContentsMargins(30, 20, 30, 20); }},
        {"margin", [](WrappedLabel& label) { label.setMargin(25); }},
        {"indent", [](WrappedLabel& label) { label.setIndent(60); }},
        {"no wrap", [](WrappedLabel& label) { label.setWordWrap(false); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        WrappedLabel label(kSentence);
        ASSERT_TRUE(label.wordWrap());
        // Asked at more widths than it keeps, then at the first again.
        for (const int width : {120, 200, 300, 400, 500, 600, 700, 120, 200})
            ASSERT_EQ(label.heightForWidth(width), plainHeight(label, width)) << width;
        change.make(label);
        for (const int width : {120, 200, 300})
            EXPECT_EQ(label.heightForWidth(width), plainHeight(label, width)) << width;
    }
}
