#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/Monkey.h"
#include "support/Stress.h"

namespace Velloran::Fizzlark {
namespace {

/// tools/stress chooses the seeds and the length of the long form, and adds up what each reached.
class MonkeyTest : public testing::TestWithParam<int> {};

TEST_P(MonkeyTest, BreaksNothing) {
    constexpr int ShortForm = 6000;
    Monkey monkey(Stress::Setting("MONKEY_SEED", GetParam()));
    try {
        monkey.Play(Stress::Setting("MONKEY_FRAMES", ShortForm));
    } catch (const std::exception& fault) {
        FAIL() << monkey.Story() << "And then: " << fault.what() << '\n' << monkey.Inspection().DescribeLevel();
    }
    for (const auto& [what, count] : monkey.Inspection().reached) fmt::print("reached\t{}\t{}\n", what, count);
}

INSTANTIATE_TEST_SUITE_P(Seed, MonkeyTest, testing::Range(0, 5));

} // namespace
} // namespace Velloran::Fizzlark
