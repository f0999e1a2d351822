#include <gtest/gtest.h>

#include "core/layout/DpiScale.h"

using namespace qelvane;

TEST(DpiScale, LengthsRoundToNearestAndComeBackExactly) {
  struct Case {
    int32_t Logical, Dpi, Device;
  } cases[] = {
      {562, 96, 562},  {371, 96, 371},   {562, 144, 843}, {371, 144, 557}, // 556.5 rounds up
      {371, 120, 464}, {562, 192, 1124}, {1, 120, 1},     {2, 120, 3},     // 1.25 and 2.5
      {-3, 144, -5},   {-1, 120, -1},    {0, 144, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleToDpi(c.Logical, c.Dpi), c.Device) << c.Logical << " at " << c.Dpi;
    EXPECT_EQ(ScaleFromDpi(c.Device, c.Dpi), c.Logical) << c.Device << " at " << c.Dpi;
  }
  // Every logical value comes back from its device value at the usual scales.
  for (int32_t dpi : {96, 120, 144, 168, 192, 240})
    for (int32_t v = -50; v <= 2000; ++v)
      ASSERT_EQ(ScaleFromDpi(ScaleToDpi(v, dpi), dpi), v) << v << " at " << dpi;
}

TEST(DpiScale, NeighboursStayAdjacentAndTopLevelSizesIgnoreThePosition) {
  // Two controls touching at x = 37: their scaled edges still touch, whatever
  // the fraction the edge lands on.
  for (int32_t dpi : {120, 144, 168}) {
    const TRect a = ScaleEdgesToDpi({3, 5, 37, 21}, dpi), b = ScaleEdgesToDpi({37, 5, 90, 21}, dpi);
    EXPECT_EQ(a.Right, b.Left) << dpi;
    EXPECT_EQ(ScaleEdgesFromDpi(a, dpi), (TRect{3, 5, 37, 21})) << dpi;
  }
  // A form's window: the screen position stays, the size scales the same
  // wherever the window is.
  for (int32_t top : {0, 1, 7}) {
    const TRect r = ScaleSizeToDpi({100, top, 662, top + 371}, 144);
    EXPECT_EQ(r, (TRect{100, top, 943, top + 557}));
    EXPECT_EQ(ScaleSizeFromDpi(r, 144), (TRect{100, top, 662, top + 371}));
  }
}
