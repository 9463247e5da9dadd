// Editing an input field: typing and pasting at the caret, moving it, and
// deleting on either side, in whole UTF-8 characters.
#include <gtest/gtest.h>

#include "platform/Ui.h"

namespace tl {
namespace {

TEST(UiInputField, EditsHappenAtTheCaret) {
  UiInputField f;
  f.Type("1278");
  f.CaretLeft();
  f.CaretLeft();
  f.Type("3456");  // a paste lands at the caret too
  EXPECT_EQ(f.text, "12345678");
  EXPECT_EQ(f.Caret(), 6u);
  f.Backspace();
  EXPECT_EQ(f.text, "1234578");
  f.Delete();
  EXPECT_EQ(f.text, "123458");
  f.CaretHome();
  f.Delete();
  f.Backspace();  // nothing before the caret
  EXPECT_EQ(f.text, "23458");
  f.CaretEnd();
  f.Delete();  // nothing after it
  EXPECT_EQ(f.text, "23458");
}

TEST(UiInputField, CharactersStayWholeAndLimitsHold) {
  UiInputField f;
  f.characterLimit = 4;
  f.Type("가나\n다라마");
  EXPECT_EQ(f.text, "가나다라");
  f.CaretLeft();
  EXPECT_EQ(f.Caret(), 9u);
  f.Backspace();
  EXPECT_EQ(f.text, "가나라");
  f.CaretRight();
  f.CaretRight();
  EXPECT_EQ(f.Caret(), f.text.size());
  // Text set from outside: the caret is clamped to a character boundary.
  f.text = "가";
  f.caret = 2;
  EXPECT_EQ(f.Caret(), 0u);
  UiInputField digits;
  digits.digitsOnly = true;
  digits.Type(" 12a3 ");
  EXPECT_EQ(digits.text, "123");
}

}  // namespace
}  // namespace tl
