/*
 * Checks the lobby's stake filter, a number whose decimal digits are the chosen types, both as
 * ToggleStakeFilter changes it and as StakeFilterRequest words it for the club.
 */
#include <gtest/gtest.h>

#include "online/lobby_screen.h"

namespace online {
namespace {

TEST(LobbyFilter, EachStakeBoxTakesItsTypeInOrOutOfTheSet) {
  // filter before, then the filter after tapping 5/10, 25/NL and 25/PL.
  const int table[][4] = {
      {0, 1, 2, 3},      {1, 0, 12, 13},   {2, 12, 0, 23},   {3, 13, 23, 0},
      {12, 2, 1, 123},   {13, 3, 123, 1},  {23, 123, 3, 2},  {123, 23, 13, 12},
  };
  for (const auto& row : table) {
    // The column is the type tapped: from 13, type 1 leaves 3 and type 2 gives 123, with the
    // digits kept in rising order.
    for (int type = 1; type <= 3; ++type) {
      EXPECT_EQ(ToggleStakeFilter(row[0], type), row[type]) << row[0] << " and " << type;
    }
  }
}

TEST(LobbyFilter, TheRequestNamesTheTypesOfTheSetOrAllOfThem) {
  // An empty set and a full one ask for the same thing.
  const std::pair<int, const char*> cases[] = {
      {0, "1|2|3"}, {123, "1|2|3"}, {1, "1"}, {2, "2"}, {3, "3"},
      {12, "1|2"},  {13, "1|3"},    {23, "2|3"},
  };
  for (const auto& [filter, request] : cases) EXPECT_EQ(StakeFilterRequest(filter), request);
}

}  // namespace
}  // namespace online
