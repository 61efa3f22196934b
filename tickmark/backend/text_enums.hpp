#pragma once
// The three text enumerations held by Style. 0 means unset in all three.

namespace tickmark {

// Horizontal placement of each line inside a box. Values other than Center and Right start each
// line at the box's left edge.
enum class TextHorizontalAlign : int {
  Unset = 0,
  Left = 1,
  Center = 2,
  Right = 3,
};
// Short names of the values.
inline constexpr TextHorizontalAlign TextHorizontalAlignUnset = TextHorizontalAlign::Unset;
inline constexpr TextHorizontalAlign TextHorizontalAlignLeft = TextHorizontalAlign::Left;
inline constexpr TextHorizontalAlign TextHorizontalAlignCenter = TextHorizontalAlign::Center;
inline constexpr TextHorizontalAlign TextHorizontalAlignRight = TextHorizontalAlign::Right;

// Vertical placement of a block of lines inside a box.
//   Top (5), unset and unknown values: the block starts at the box's top edge.
//   Baseline (1) and Bottom (2): the block ends at the box's top edge (it sits above the box).
//   Middle (3): the block is centred vertically in the box (any odd pixel goes below).
//   BoxBottom (4): the block ends at the box's bottom edge.
enum class TextVerticalAlign : int {
  Unset = 0,
  Baseline = 1,
  Bottom = 2,
  Middle = 3,
  BoxBottom = 4,
  Top = 5,
};
// Short names of the values.
inline constexpr TextVerticalAlign TextVerticalAlignUnset = TextVerticalAlign::Unset;
inline constexpr TextVerticalAlign TextVerticalAlignBaseline = TextVerticalAlign::Baseline;
inline constexpr TextVerticalAlign TextVerticalAlignBottom = TextVerticalAlign::Bottom;
inline constexpr TextVerticalAlign TextVerticalAlignMiddle = TextVerticalAlign::Middle;
inline constexpr TextVerticalAlign TextVerticalAlignBoxBottom = TextVerticalAlign::BoxBottom;
inline constexpr TextVerticalAlign TextVerticalAlignTop = TextVerticalAlign::Top;

// Wrapping of text to a box's width. Values other than Word and Rune do not wrap.
enum class TextWrap : int {
  Unset = 0,
  None = 1,
  Word = 2,
  Rune = 3,
};
// Short names of the values.
inline constexpr TextWrap TextWrapUnset = TextWrap::Unset;
inline constexpr TextWrap TextWrapNone = TextWrap::None;
inline constexpr TextWrap TextWrapWord = TextWrap::Word;
inline constexpr TextWrap TextWrapRune = TextWrap::Rune;

}  // namespace tickmark
