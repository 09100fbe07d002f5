// The "Change Editor" window: the bytes it shows and its fixed place.
#include "webtrail/dialogs/change_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "platform/testing/find_control.h"
#include "platform/twips.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;

// Looks the box up by its object name, so the tests need no accessor on the window.
QPlainTextEdit* TextBox(const ChangeEditorWindow& window) {
  return Control<QPlainTextEdit>(window, "Text1");
}

TEST(ChangeEditorWindow, CaptionAndTheTextBox) {
  ChangeEditorWindow window;
  EXPECT_EQ("frmBabyEditor", window.objectName());
  EXPECT_EQ("Change Editor", window.windowTitle());
  const QPlainTextEdit* textBox = TextBox(window);
  ASSERT_NE(nullptr, textBox);
  EXPECT_TRUE(textBox->isReadOnly()) << "the buffer is the engine's";
  EXPECT_EQ(QPlainTextEdit::NoWrap, textBox->lineWrapMode());

  window.setDocumentPath("/srv/www/caf\xc3\xa9/index.htm");
  EXPECT_EQ(QString::fromUtf8("/srv/www/caf\xc3\xa9/index.htm"), window.windowTitle());
  // The byte e9 followed by "/" is not valid UTF-8, so this path is read as Latin-1, where the one
  // before was read as UTF-8.
  window.setDocumentPath("/srv/www/caf\xe9/index.htm");
  EXPECT_EQ(QString::fromLatin1("/srv/www/caf\xe9/index.htm"), window.windowTitle());
}

TEST(ChangeEditorWindow, ShowsTheBufferAsText) {
  struct Case {
    const char* name;
    std::string bytes;
    QString shown;
  };
  // The literals are split before the "e" because a hex escape takes every hex digit that follows:
  // "\x9fe" would be read as one number. All three kinds of line end come out as one "\n".
  const Case cases[] = {
      {"lines ended by CR LF", "<HTML>\r\n<A HREF=\"a.htm\">\r\n", "<HTML>\n<A HREF=\"a.htm\">\n"},
      {"LF and a lone CR", "one\ntwo\rthree", "one\ntwo\nthree"},
      {"UTF-8",
       "Gr\xc3\xbc\xc3\x9f"
       "e\r\n",
       QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                         "e\n")},
      {"Latin-1 when not UTF-8",
       "Gr\xfc\xdf"
       "e\r\n",
       QString::fromLatin1("Gr\xfc\xdf"
                           "e\n")},
      {"empty", "", ""},
  };
  ChangeEditorWindow window;
  for (const Case& c : cases) {
    window.showBuffer(c.bytes);
    EXPECT_EQ(c.shown, TextBox(window)->toPlainText()) << c.name;
  }
}

// selectBytes counts bytes of the buffer while the text box counts characters. In the first case
// the tag starts at byte 16, but each CR LF is one character in the box, so the selection has to
// start at 14. A two-byte UTF-8 letter shifts the place in the same way. Qt gives a line end
// inside a selection as a paragraph separator, which the last case expects.
TEST(ChangeEditorWindow, SelectsTheBytesOfTheLinkAskedAbout) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string tag;  // selected: its first occurrence in bytes
    QString shown;
  };
  const Case cases[] = {
      {"after CR LF lines", "<HTML>\r\n<BODY>\r\n<A HREF=\"a.htm\">x</A>", "<A HREF=\"a.htm\">",
       "<A HREF=\"a.htm\">"},
      {"after UTF-8",
       "Gr\xc3\xbc\xc3\x9f"
       "e\r\n<a href=b.htm>",
       "<a href=b.htm>", "<a href=b.htm>"},
      {"after Latin-1",
       "Gr\xfc\xdf"
       "e\r\n<a href=\"\xe9.htm\">",
       "<a href=\"\xe9.htm\">", QString::fromLatin1("<a href=\"\xe9.htm\">")},
      {"over a line end", "x\n<a\r\nhref=c.htm>", "<a\r\nhref=c.htm>",
       QString("<a") + QChar::ParagraphSeparator + "href=c.htm>"},
  };
  ChangeEditorWindow window;
  for (const Case& c : cases) {
    window.showBuffer(c.bytes);
    window.selectBytes(static_cast<int64_t>(c.bytes.find(c.tag)),
                       static_cast<int64_t>(c.tag.size()));
    EXPECT_EQ(c.shown, TextBox(window)->textCursor().selectedText()) << c.name;
  }
  // Outside the buffer nothing is selected anew.
  window.showBuffer("<a href=x.htm>");
  // The buffer is 14 bytes long, so this selects all of it. The next call would end at 43, past
  // the end, and must leave this selection as it is.
  window.selectBytes(0, 14);
  window.selectBytes(3, 40);
  EXPECT_EQ("<a href=x.htm>", TextBox(window)->textCursor().selectedText());
}

TEST(ChangeEditorWindow, EveryResizePutsItBack) {
  ChangeEditorWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // At 15 twips to the pixel the width of 9888 is 659, so the size 659 by 100 below changes the
  // height alone.
  const QRect design(TwipsToPixels(100), TwipsToPixels(100), TwipsToPixels(9888),
                     TwipsToPixels(8000));
  EXPECT_EQ(design, window.frameGeometry());
  for (QSize asked : {QSize(300, 200), QSize(1200, 900), QSize(659, 100)}) {
    window.resize(asked);
    // Lets pending resize events run, so that the window has had its chance to go back before it
    // is measured.
    QApplication::processEvents();
    EXPECT_EQ(design, window.frameGeometry()) << asked.width() << "x" << asked.height();
    EXPECT_EQ(window.rect(), TextBox(window)->geometry()) << "Text1 fills the inner area";
  }
}

}  // namespace
}  // namespace velquin::webtrail
