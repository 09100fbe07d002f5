#pragma once
// The text of a printed PDF file, read back with pdftotext for tests.

#include <string>
#include <vector>

#include "platform/testing/program_run.h"

namespace velquin::testing {

// pdftotext's text of pdf, with options before the file's name ("-layout",
// "-bbox", "-f", "2"); its status and messages as it ended. Letters that the
// font drew as one glyph come back as those letters: pdftotext writes such a
// glyph as a ligature (U+FB00 for "ff"), so that the "ff" of a temporary
// folder's random name would not be found in the text.
ProgramRun ReadPdfText(const std::string& pdf, const std::vector<std::string>& options = {});

// text with the ligatures U+FB00 to U+FB06 written as their letters.
std::string WithoutLigatures(std::string text);

}  // namespace velquin::testing
