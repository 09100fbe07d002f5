#pragma once
// Twips are 1/1440 inch; at the 96 dpi of a standard screen 15 twips make a pixel.

#include <cstdint>

namespace velquin {

constexpr int kTwipsPerInch = 1440;

// Worked out in 64 bits: a tall picture (a recalled snapshot of some
// 100,000 rows) passes 2^31 / 96 twips.
constexpr int TwipsToPixels(int twips, int dpi = 96) {
  const int64_t product = int64_t{twips} * dpi;
  return static_cast<int>((product + (twips >= 0 ? kTwipsPerInch / 2 : -kTwipsPerInch / 2)) /
                          kTwipsPerInch);
}

constexpr int PixelsToTwips(int pixels, int dpi = 96) {
  return static_cast<int>(int64_t{pixels} * kTwipsPerInch / dpi);
}

}  // namespace velquin
