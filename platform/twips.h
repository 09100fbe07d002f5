#pragma once
// Twips are 1/1440 inch; at the 96 dpi of a standard screen 15 twips make a pixel.

namespace velquin {

constexpr int kTwipsPerInch = 1440;

constexpr int TwipsToPixels(int twips, int dpi = 96) {
  return (twips * dpi + (twips >= 0 ? kTwipsPerInch / 2 : -kTwipsPerInch / 2)) / kTwipsPerInch;
}

constexpr int PixelsToTwips(int pixels, int dpi = 96) { return pixels * kTwipsPerInch / dpi; }

}  // namespace velquin
