/*
 * Builds the low-memory question and recognizes it again from the same two constants, so a change
 * of wording reaches both.
 */
#include "webtrail/engine/traversal/questions.h"

#include "platform/number_text.h"

namespace velquin::webtrail {
namespace {

constexpr std::string_view kLowMemoryStart = "WARNING! - Low in Virtual Memory";
constexpr std::string_view kLowMemoryEnd = ". Quit Automatic Expansion Now?";

}  // namespace

std::string LowMemoryQuestion(int64_t bytesLeft) {
  return std::string(kLowMemoryStart) + " (" + BytesText(bytesLeft) + " left)" +
         std::string(kLowMemoryEnd);
}

bool IsLowMemoryQuestion(std::string_view text) {
  // Only the fixed start and end are compared, so the amount between them may be anything.
  return text.substr(0, kLowMemoryStart.size()) == kLowMemoryStart &&
         text.size() >= kLowMemoryEnd.size() &&
         text.substr(text.size() - kLowMemoryEnd.size()) == kLowMemoryEnd;
}

}  // namespace velquin::webtrail
