/*
 * Runs pdftotext on a PDF and replaces the ligatures in its output with plain letters, so that
 * tests can search for words as they were written.
 */
#include "platform/testing/pdf_text.h"

#include <iterator>

namespace velquin::testing {
namespace {

// U+FB00 to U+FB06 in UTF-8: EF AC 80 to EF AC 86.
constexpr const char* kLigatureLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};

}  // namespace

std::string WithoutLigatures(std::string text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    // The third byte picks the letters: EF AC 83 gives index 3, "ffi". EF AC 87 lies past the
    // table and is copied byte by byte.
    if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xAC && byte(i + 2) >= 0x80 &&
        byte(i + 2) < 0x80 + std::size(kLigatureLetters)) {
      plain += kLigatureLetters[byte(i + 2) - 0x80];
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

ProgramRun ReadPdfText(const std::string& pdf, const std::vector<std::string>& options) {
  std::vector<std::string> argv = {"/usr/bin/pdftotext"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(pdf);
  // As the output name, "-" sends the text to standard output, which ends up in run.out.
  argv.push_back("-");
  ProgramRun run = RunProgram(argv);
  run.out = WithoutLigatures(std::move(run.out));
  return run;
}

}  // namespace velquin::testing
