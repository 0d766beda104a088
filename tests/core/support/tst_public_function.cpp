/*
 * Checks small helpers that mostly take a value and return one: timer text, random strings, list
 * operations, number parsing, asset paths and paging. Several tests walk a table of inputs with
 * expected results and stream the input, so a failure names the row that broke. The list and
 * paging tests instead keep one object through several calls, so their later expectations depend
 * on the earlier steps and the order must stay.
 */
#include "core/support/ImageFiles.h"
#include "core/support/MobileNumber.h"
#include "core/support/PaginateModel.h"
#include "core/support/PublicFunction.h"
#include "core/support/Snackbar.h"

#include <gtest/gtest.h>

#include <set>

using namespace halvoro;

TEST(PublicFunction, SecondToTimerString) {
    // Minutes are not carried into hours and the field widens past two digits: 6061 s is 101
    // minutes (6060 s) and 1 s, so "101:01". A negative count shows as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"},   {9, "00:09"},   {59, "00:59"},    {60, "01:00"},    {65, "01:05"},
        {599, "09:59"}, {600, "10:00"}, {6000, "100:00"}, {6061, "101:01"}, {-5, "00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(PublicFunction::secondToTimerString(seconds), text) << seconds;
}

TEST(PublicFunction, RandomStringDrawsFourOfTheSixtyTwoCharacters) {
    // The fixed seed gives the same draws on each run, so the check for the full character set
    // cannot fail by chance. 2000 strings of 4 give 8000 draws, about 129 for each of the 62
    // characters.
    QRandomGenerator random(42);
    std::set<char> drawn;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = PublicFunction::getRandomString(random);
        ASSERT_EQ(text.size(), 4u);
        drawn.insert(text.begin(), text.end());
    }
    const std::string_view all = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890";
    // Equality of the sets works both ways: a character that is never drawn fails it, and so does
    // one from outside the list.
    EXPECT_EQ(drawn, std::set<char>(all.begin(), all.end()));
}

TEST(PublicFunction, UniqueKeepsTheFirstOfEachKey) {
    EXPECT_EQ(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(unique(std::vector<int>{}), std::vector<int>{});
    const std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry"};
    // The key is the first letter, so "avocado" falls to "apple" and "blueberry" to "banana"; the
    // survivors keep their input order.
    EXPECT_EQ(unique(words, [](const std::string& w) { return w.front(); }),
              (std::vector<std::string>{"apple", "banana", "cherry"}));
}

TEST(PublicFunction, DecimalPointsKeepsTheSign) {
    // The whole part is cut toward zero, not floored: -1.25 gives -0.25, where flooring would give
    // 0.75.
    const std::pair<double, double> cases[] = {
        {1.25, 0.25}, {-1.25, -0.25}, {3.0, 0.0}, {0.5, 0.5}, {-0.75, -0.75},
    };
    for (const auto& [x, fraction] : cases)
        EXPECT_DOUBLE_EQ(decimalPoints(x), fraction) << x;
}

TEST(PublicFunction, CopyListCopiesARangeAndRefusesOneOutside) {
    std::vector<int> target{0, 0, 0, 0, 0};
    // Arguments are source, first source index, target, first target index and count: items 1 to 3
    // (2, 3, 4) land at indexes 2 to 4.
    PublicFunction::copyList(std::vector<int>{1, 2, 3, 4}, 1, target, 2, 3);
    EXPECT_EQ(target, (std::vector<int>{0, 0, 2, 3, 4}));

    std::vector<int> shifted{1, 2, 3, 4, 5};
    // A plain front-to-back copy would read items it had just overwritten and end as 1, 1, 1, 1,
    // 1.
    PublicFunction::copyList(shifted, 0, shifted, 1, 4); // overlapping ranges of one list
    EXPECT_EQ(shifted, (std::vector<int>{1, 1, 2, 3, 4}));

    EXPECT_THROW(PublicFunction::copyList(std::vector<int>{1, 2}, 1, target, 0, 2),
                 std::out_of_range);
    // Here the target is too short: index 4 plus 2 items needs 6 places and it has 5. The call
    // before fails on the source side.
    EXPECT_THROW(PublicFunction::copyList(std::vector<int>{1, 2}, 0, target, 4, 2),
                 std::out_of_range);
    // A refused copy leaves the target as it was, with no part of the range written.
    EXPECT_EQ(target, (std::vector<int>{0, 0, 2, 3, 4}));
}

TEST(Snackbar, TextJoinsTitleAndMessage) {
    EXPECT_EQ(Snackbar::text("", "Saved"), "Saved");
    EXPECT_EQ(Snackbar::text("Error", "x"), "Error: x");
}

TEST(MobileRegex, MatchesZeroNineAndUpToNineDigitsFromTheStart) {
    const std::pair<const char*, const char*> cases[] = {
        // input, the text it accepts ("" for none)
        {"09", "09"},
        {"0912", "0912"},
        {"09123456789", "09123456789"},
        {"0912345678901", "09123456789"}, // not anchored at the end
        {"0912a", "0912"},
        {"0", ""},
        {"08123", ""},
        {"9123", ""},
        {" 0912", ""},
        {"", ""},
    };
    for (const auto& [input, accepted] : cases) {
        const auto match = mobileRegex().match(QString::fromLatin1(input));
        EXPECT_EQ(match.hasMatch() ? match.captured(0) : QString(), QString::fromLatin1(accepted))
            << input;
    }
}

TEST(ImageFile, PathOfAnAsset) {
    EXPECT_EQ(imagePath(ImageFile::NoPlan), "assets/images/NoPlan.png");
    EXPECT_EQ(imagePath(ImageFile::CoolerPumpOn), "assets/images/CoolerPumpOn.png");
    EXPECT_EQ(imagePath(ImageFile::Rightel), "assets/images/Rightel.png");
}

TEST(PaginateModel, PagesUntilAnEmptyPage) {
    PaginateModel<int, std::string> paging;
    const auto build = [](const int& n) { return "view " + std::to_string(n); };

    paging.addMoreModels({1, 2}, build);
    paging.addMoreModels({3}, build);
    EXPECT_EQ(paging.models, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(paging.views, (std::vector<std::string>{"view 1", "view 2", "view 3"}));
    // Paging starts at page 1 and each non-empty batch moves it on by one, whatever the batch
    // size: two batches give 3.
    EXPECT_EQ(paging.page, 3);
    EXPECT_FALSE(paging.noMore);

    // An empty batch marks the end and leaves the page number and the loaded models alone.
    paging.addMoreModels({}, build);
    EXPECT_TRUE(paging.noMore);
    EXPECT_EQ(paging.page, 3);
    EXPECT_EQ(paging.models.size(), 3u);

    paging.reset();
    EXPECT_TRUE(paging.models.empty() && paging.views.empty());
    EXPECT_EQ(paging.page, 1);
    EXPECT_FALSE(paging.noMore);
}
