// The picture every program kind names is one of the application's own.
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(ProgramIcons, EveryKindsIconIsAPictureOfTheApplication) {
    for (const auto& kind : program_kinds::conditionKinds)
        EXPECT_TRUE(imageNamed(kind.make(nullptr)->getIcon())) << kind.record;
    for (const auto& kind : program_kinds::actionKinds)
        EXPECT_TRUE(imageNamed(kind.make(nullptr)->getIcon())) << kind.record;
}

} // namespace
} // namespace halvoro
