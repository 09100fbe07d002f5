/*
 * Tests TextLineReader, which splits a file into lines at CR LF, LF or a lone CR while taking it
 * in by pieces. Many inputs are read both as copies with ReadLine and as views with ReadLineView,
 * and the two must agree on lines, line numbers and errors. Long inputs are laid around 65536
 * bytes, where a line or its ending falls into two pieces. A reading stopped by a limit returns
 * false just like one that reached the end, so only Error tells them apart.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

// The lines as ReadLine gives them; ReadLineView must give the same, with
// the same line numbers.
std::vector<std::string> LinesOf(const std::string& bytes) {
  testing::TempDir dir;
  const std::string path = dir.Write("f.txt", bytes);
  // Two readers go through the same file in step, so each view is compared with its copy before
  // the viewer moves on.
  TextLineReader reader, viewer;
  EXPECT_EQ(0, reader.Open(path));
  EXPECT_EQ(0, viewer.Open(path));
  std::vector<std::string> lines;
  std::string line;
  std::string_view view;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
    EXPECT_TRUE(viewer.ReadLineView(view)) << "line " << lines.size();
    EXPECT_EQ(line, view) << "line " << lines.size();
    EXPECT_EQ(reader.LineNumber(), viewer.LineNumber());
  }
  // The viewer must run out at the same call as the reader; a surplus line would show here.
  EXPECT_FALSE(viewer.ReadLineView(view));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(viewer.AtEnd());
  EXPECT_EQ(0, reader.Error());
  EXPECT_EQ(0, viewer.Error());
  return lines;
}

TEST(TextLineReader, EndsLinesAtCrLfLfOrALoneCr) {
  using Lines = std::vector<std::string>;
  // The two CRs after c are two endings and give the empty line before d, while CR LF is one. The
  // d counts as a line although nothing ends it.
  EXPECT_EQ((Lines{"a", "b", "c", "", "d"}), LinesOf("a\r\nb\nc\r\rd"));
  EXPECT_EQ((Lines{"last"}), LinesOf("last"));
  EXPECT_EQ((Lines{"", ""}), LinesOf("\r\n\n"));
  EXPECT_EQ(Lines{}, LinesOf(""));
  // The lengths carry the text past its NUL: 14 bytes, or 15 with the LF. Neither the NUL nor the
  // byte above 127 ends a line or is altered.
  EXPECT_EQ((Lines{std::string("tab\tnul\0byte \xe9", 14)}),
            LinesOf(std::string("tab\tnul\0byte \xe9\n", 15)));
}

TEST(TextLineReader, LinesAcrossReadPieces) {
  // A CR as the last byte of one piece and its LF as the first of the next.
  std::string longLine(65535, 'x');
  std::vector<std::string> lines =
      LinesOf(longLine + "\r\n" + "next\r\n" + std::string(200000, 'y') + "\n");
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(longLine, lines[0]);
  EXPECT_EQ("next", lines[1]);
  EXPECT_EQ(std::string(200000, 'y'), lines[2]);
}

TEST(TextLineReader, EachEndingAtEachPlaceAroundTheEndOfAPiece) {
  constexpr size_t kPiece = 65536;
  for (const std::string ending : {"\r\n", "\n", "\r"}) {
    // The lengths 65533 to 65537 carry the ending across the edge. CR LF lies wholly before it at
    // 65533, is split at 65535 and lies wholly behind it from 65536 on. A split pair taken for two
    // endings would add an empty line and break the count of 3.
    for (size_t length = kPiece - 3; length <= kPiece + 1; ++length) {
      SCOPED_TRACE(::testing::Message() << "ending " << ending.size() << " after " << length);
      std::vector<std::string> lines =
          LinesOf(std::string(length, 'x') + ending + "after" + ending + "last");
      ASSERT_EQ(3u, lines.size());
      EXPECT_EQ(length, lines[0].size());
      EXPECT_EQ("after", lines[1]);
      EXPECT_EQ("last", lines[2]);
    }
  }
  // Many short lines ended by lone CRs run through several pieces.
  std::string crs;
  // This makes 388,890 bytes, nearly six pieces. A CR at the end of a piece can be judged only
  // after a look at the next byte, which here is never an LF.
  for (int i = 0; i < 40000; ++i) crs += "line" + std::to_string(i) + "\r";
  std::vector<std::string> lines = LinesOf(crs);
  ASSERT_EQ(40000u, lines.size());
  EXPECT_EQ("line39999", lines.back());
}

TEST(TextLineReader, LinesWithTheirEndingsGiveBackTheBytes) {
  // Lone CRs, CR LF split between read pieces, and a last line without ending.
  const std::string bytes =
      "a\r\nb\nc\r\rd" + std::string(65525, 'x') + "\r\n" + std::string(70000, 'y') + "\r" + "end";
  testing::TempDir dir;
  TextLineReader reader;
  ASSERT_EQ(0, reader.Open(dir.Write("f.txt", bytes)));
  std::string text;
  int lines = 0;
  while (reader.AppendLineWithEnding(text)) ++lines;
  // The seven are a, b, c, the empty line between the two CRs, the line beginning with d, the y's
  // and the unended last one. Each call adds to the same string, so it must end up as the whole
  // file.
  EXPECT_EQ(7, lines);
  EXPECT_EQ(bytes, text);
}

TEST(TextLineReader, ALineLongerThanTheMostEndsTheReadingWithItsNumber) {
  testing::TempDir dir;
  // Lines of 10 bytes, one of 11 as the third; the long ones cross pieces.
  struct Case {
    std::string bytes;
    size_t most;
    int64_t failingLine;  // 0: every line is read
  };
  const std::string piece(1 << 16, 'p');
  for (const Case& c : {
           Case{"0123456789\r\n0123456789\n01234567890\nnext\n", 10, 3},
           Case{"0123456789\r\n0123456789\n01234567890\nnext\n", 11, 0},
           Case{"short\n" + piece + piece + "\nnext", 1 << 16, 2},
           Case{"short\n" + piece + "\r\n" + piece + "\n", 1 << 16, 0},
           Case{std::string(1 << 20, '\0'), 1 << 16, 1},
       }) {
    const std::string path = dir.Write("f.txt", c.bytes);
    for (bool view : {false, true}) {
      SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes, most " + std::to_string(c.most) +
                   (view ? ", views" : ", copies"));
      TextLineReader reader;
      reader.SetLongestLine(c.most);
      ASSERT_EQ(0, reader.Open(path));
      std::string line;
      std::string_view shown;
      int64_t lines = 0;
      while (view ? reader.ReadLineView(shown) : reader.ReadLine(line)) {
        ++lines;
        EXPECT_LE((view ? shown.size() : line.size()), c.most);
      }
      EXPECT_TRUE(reader.AtEnd());
      if (c.failingLine == 0) {
        EXPECT_EQ(0, reader.Error());
      } else {
        EXPECT_EQ(kErrLineTooLong, reader.Error());
        EXPECT_EQ(c.failingLine, reader.LineNumber());
        EXPECT_EQ(c.failingLine - 1, lines);
      }
    }
  }
}

TEST(TextLineReader, ANeverEndingFileWithoutLinesEndsAtTheMost) {
  TextLineReader reader;
  // The device gives NULs without end and no line ending, so this limit alone can make the call
  // return.
  reader.SetLongestLine(1 << 20);
  ASSERT_EQ(0, reader.Open("/dev/zero"));
  std::string line;
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(kErrLineTooLong, reader.Error());
  EXPECT_EQ(1, reader.LineNumber());
}

TEST(TextLineReader, AFileLongerThanTheMostBytesEndsTheReadingWhereItPassesThem) {
  testing::TempDir dir;
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    size_t most;
    Lines read;           // the lines that lie whole within the most
    int64_t failingLine;  // 0: the file is read to its end
  };
  const std::string piece(1 << 16, 'p');
  for (const Case& c : {
           Case{"a\nb\nc\n", 6, {"a", "b", "c"}, 0},
           Case{"a\nb\nc\n", 5, {"a", "b"}, 3},
           Case{"a\nb\nc\n", 3, {"a"}, 2},
           Case{"a\nb", 3, {"a", "b"}, 0},
           Case{"a\r\nb\n", 2, {}, 1},
           // The most passed in the second and third read piece.
           Case{piece + "\n" + piece + "\nlast\n", (1 << 17) + 2, {piece, piece}, 3},
           Case{piece + "\n" + piece + "\nlast\n", (1 << 17) + 1, {piece}, 2},
       }) {
    const std::string path = dir.Write("f.txt", c.bytes);
    for (bool view : {false, true}) {
      SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes, most " + std::to_string(c.most) +
                   (view ? ", views" : ", copies"));
      TextLineReader reader;
      reader.SetMostBytes(c.most);
      ASSERT_EQ(0, reader.Open(path));
      Lines lines;
      std::string line;
      std::string_view shown;
      while (view ? reader.ReadLineView(shown) : reader.ReadLine(line)) {
        // A view owns no text, so it is copied to be kept beyond the next read.
        lines.emplace_back(view ? std::string(shown) : line);
      }
      EXPECT_EQ(c.read, lines);
      EXPECT_TRUE(reader.AtEnd());
      if (c.failingLine == 0) {
        EXPECT_EQ(0, reader.Error());
      } else {
        EXPECT_EQ(kErrFileTooLarge, reader.Error());
        EXPECT_EQ(c.failingLine, reader.LineNumber());
      }
    }
  }
}

TEST(TextLineReader, AnEndlessFileOfShortLinesEndsAtTheMostBytes) {
  TextLineReader reader;
  // In random bytes a CR or LF turns up about once in 128, so lines stay far below this limit and
  // the total of 1048576 bytes is what ends the reading.
  reader.SetLongestLine(1 << 16);
  reader.SetMostBytes(1 << 20);
  ASSERT_EQ(0, reader.Open("/dev/urandom"));
  std::string line;
  int64_t lines = 0;
  while (reader.ReadLine(line)) ++lines;
  EXPECT_EQ(kErrFileTooLarge, reader.Error());
  EXPECT_GT(lines, 0);
}

TEST(TextLineReader, OpenReportsTheErrorCode) {
  testing::TempDir dir;
  TextLineReader reader;
  // One reader goes through all four failures: 53 for a missing name in a directory that exists,
  // 76 when the way there is missing or leads through a plain file, and 75 for a directory.
  EXPECT_EQ(53, reader.Open(dir.Path() + "missing.txt"));
  EXPECT_EQ(76, reader.Open(dir.Path() + "gone/missing.txt"));
  EXPECT_EQ(76, reader.Open(dir.Write("file", "x") + "/below.txt"));
  EXPECT_EQ(75, reader.Open(dir.Path())) << "a directory is refused";
  EXPECT_FALSE(reader.IsOpen());
  // After a failed Open the reader counts as at its end, so a loop that asks AtEnd first does not
  // start.
  EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace velquin
