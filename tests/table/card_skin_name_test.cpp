/*
 * Checks that a value and suit give a face name, as 14 and 2 give heartsace, while value 0 or 15
 * or suit 0 gives the back.
 */
#include "table/card_skin_name.h"

#include <gtest/gtest.h>

namespace {

TEST(CardSkinName, FacesAreSuitThenRankAndEverythingElseIsTheBack) {
  EXPECT_EQ(table::CardSkinName(14, 2), "heartsace");
  EXPECT_EQ(table::CardSkinName(2, 1), "spadestwo");
  EXPECT_EQ(table::CardSkinName(10, 3), "diamondsten");
  EXPECT_EQ(table::CardSkinName(12, 4), "clubsqueen");
  EXPECT_EQ(table::CardSkinName(0, 4), "cardsskin1");
  EXPECT_EQ(table::CardSkinName(15, 1), "cardsskin1");
  EXPECT_EQ(table::CardSkinName(5, 0), "cardsskin1");
}

}  // namespace
