/*
 * Covers FontSpec as a value, with its defaults, its limit on the face name and its comparison,
 * and then the real fonts made from it, which are measured as text.
 */
#include "framework/sys/font_spec.h"

#include <gtest/gtest.h>

namespace {

using framework::FontSpec;

TEST(FontSpec, DefaultsAndFaceLimit) {
  FontSpec spec;
  EXPECT_EQ(spec.GetFace(), u"");
  EXPECT_EQ(spec.GetHeight(), 12);
  EXPECT_EQ(spec.GetWidth(), 0);
  EXPECT_EQ(spec.GetWeight(), 400);
  EXPECT_EQ(spec.GetItalic(), 0);
  EXPECT_EQ(spec.GetUnderline(), 0);

  // The name is cut without an error after 31 characters, here exactly at the end of "longer".
  spec.SetFace(u"A face name that is much longer than thirty-one characters");
  EXPECT_EQ(spec.GetFace(), u"A face name that is much longer");
  EXPECT_EQ(spec.GetFace().size(), 31u);
}

TEST(FontSpec, EveryFieldTakesPartInEquality) {
  const FontSpec base(u"Tahoma", 14, 5, 700, 1, 0);
  // One copy for each field, and each copy then differs from the base in that field alone. A field
  // left out of Equals would make its variant compare equal.
  FontSpec variants[] = {base, base, base, base, base, base};
  variants[0].SetFace(u"Tahomb");
  variants[1].SetHeight(15);
  variants[2].SetWidth(6);
  variants[3].SetWeight(400);
  variants[4].SetItalic(0);
  variants[5].SetUnderline(1);
  for (FontSpec& variant : variants) {
    EXPECT_FALSE(variant.Equals(base));
    EXPECT_TRUE(variant.NotEquals(base));
    // Assign has to copy the changed field too, or the variant would still differ.
    variant.Assign(base);
    EXPECT_TRUE(variant.Equals(base));
    EXPECT_FALSE(variant.NotEquals(base));
  }
}

TEST(FontSpec, MakesFontsOfItsDescription) {
  // The two differ in weight only, so a wider text can come only from the bold face. A width of 0
  // sets no character width.
  FontSpec regular(u"Tahoma", 14, 0, 400, 0, 0);
  FontSpec bold(u"Tahoma", 14, 0, 700, 0, 0);
  platform::UniqueFont regularFont = regular.CreateFont();
  platform::UniqueFont boldFont = bold.CreateFont();
  ASSERT_TRUE(regularFont && boldFont);
  int regularWidth = 0, boldWidth = 0, height = 0;
  ASSERT_TRUE(platform::MeasureText(regularFont.get(), u"Poker table", regularWidth, height));
  EXPECT_EQ(height, 14);
  ASSERT_TRUE(platform::MeasureText(boldFont.get(), u"Poker table", boldWidth, height));
  EXPECT_GT(boldWidth, regularWidth);
}

}  // namespace
