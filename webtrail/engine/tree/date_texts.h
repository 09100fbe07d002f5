#pragma once
// A file time's date text, pooled, with the last time's text kept: the files
// of an installed site mostly share a few times, so most cost no formatting.

#include <ctime>
#include <string>

#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

class DateTexts {
 public:
  using Format = std::string (*)(std::time_t);
  explicit DateTexts(Format format) : format_(format) {}
  const PooledText& Of(std::time_t when) {
    if (!known_ || when != when_) {
      text_ = PooledText(format_(when));
      when_ = when;
      known_ = true;
    }
    return text_;
  }

 private:
  Format format_;
  bool known_ = false;
  std::time_t when_ = 0;
  PooledText text_;
};

}  // namespace velquin::webtrail
