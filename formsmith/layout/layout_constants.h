#pragma once
// Sizes and places of the layout board, in twips.

namespace velquin::formsmith {

constexpr int kBoardWidth = 45000;
constexpr int kBoardHeight = 15000;
constexpr int kViewportWidth = 7965;
constexpr int kViewportHeight = 4425;

constexpr int kHeadingTop = 750;
constexpr int kHeadingGap = 50;  // between heading and sub-heading
constexpr int kRowStep = 450;    // between rows, above instructions and button
constexpr int kFieldLeft = 2160;
constexpr int kTwipsPerCharacter = 120;  // field box width per character of its length
constexpr int kTwipsPerInstructionLine = 200;
constexpr int kDefaultInputCharacters = 20;  // box width for a length of 0
constexpr int kFieldBoxHeight = 315;
constexpr int kInstructionsWidth = 8130;
constexpr int kBoardMargin = 450;  // below the submit button
constexpr int kSubmitButtonWidth = 1215;
constexpr int kSubmitButtonHeight = 375;

}  // namespace velquin::formsmith
