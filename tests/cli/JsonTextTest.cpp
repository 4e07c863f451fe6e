#include "cli/JsonText.hpp"

#include <gtest/gtest.h>

#include "support/Text.hpp"

namespace tessara {
namespace {

using test::Bytes;

struct Escape {
  std::string win1251;
  const char* json;
  friend void PrintTo(const Escape& e, std::ostream* os) { *os << e.json; }
};

class JsonStrings : public testing::TestWithParam<Escape> {};

TEST_P(JsonStrings, FollowTheEscapeRule) {
  EXPECT_EQ(cli::JsonString(GetParam().win1251), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonStrings,
    testing::Values(Escape{"", "\"\""}, Escape{"abc", "\"abc\""},
                    Escape{Bytes({0x98}), "\"\\u0098\""},  // undefined in Windows-1251
                    Escape{Bytes({0x00, 0x0A, 0x1F}), "\"\\u0000\\u000a\\u001f\""},
                    Escape{Bytes({0x7F}), "\"\\u007f\""}, Escape{"\"\\", "\"\\\"\\\\\""},
                    Escape{Bytes({0xC0, 0xFF, 0xA8}), "\"АяЁ\""},
                    Escape{Bytes({0x88, 0x99, 0xA0}), "\"€™\xC2\xA0\""}, Escape{"/", "\"/\""}));

}  // namespace
}  // namespace tessara
