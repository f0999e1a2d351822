/*
 * Checks the helpers for scaled picture variants: ImageVariantName puts an "@<scale>x" tag before
 * the extension of the last path part, and NearestImageScale picks the index of the listed scale
 * nearest a drawing scale.
 */
#include <gtest/gtest.h>

#include "core/gfx/ImageVariants.h"

using namespace qelvane;

TEST(ImageVariantsTest, VariantNamesGoBeforeTheExtension) {
  const struct {
    std::u16string_view Name;
    float Scale;
    std::u16string_view Expected;
  } cases[] = {
      {u"Normal.png", 2.0f, u"Normal@2x.png"},
      {u"Normal.png", 1.5f, u"Normal@1.5x.png"},
      {u"Active", 2.0f, u"Active@2x"},
      {u"ControlStyle\\Button\\0\\Normal.png", 1.5f, u"ControlStyle\\Button\\0\\Normal@1.5x.png"},
      {u"Skin.v2\\Active", 2.0f, u"Skin.v2\\Active@2x"}, // a dot in a folder is no extension
      {u"a.b.png", 2.0f, u"a.b@2x.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImageVariantName(c.Name, c.Scale), c.Expected);
}

// A draw scale of 1.25 lies as near 1.0 as 1.5 and gives index 1; an empty list still gives index
// 0.
TEST(ImageVariantsTest, NearestScalePrefersTheLargerOnATie) {
  const float scales[] = {1.0f, 1.5f, 2.0f};
  const struct {
    float Draw;
    size_t Expected;
  } cases[] = {{0.5f, 0}, {1.0f, 0}, {1.2f, 0}, {1.25f, 1}, {1.5f, 1}, {1.75f, 2}, {2.0f, 2}, {3.0f, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(NearestImageScale(c.Draw, scales), c.Expected) << c.Draw;
  EXPECT_EQ(NearestImageScale(2.0f, std::span<const float>()), 0u);
  const float only1x[] = {1.0f};
  EXPECT_EQ(NearestImageScale(2.0f, only1x), 0u);
}
