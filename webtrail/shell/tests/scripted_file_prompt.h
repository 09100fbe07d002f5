#pragma once
// The open and save dialogs answered from a script: each request is recorded
// and takes the next answer ("" as Cancel); a request without one fails.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/qt/file_dialog.h"

namespace velquin::webtrail::testing {

struct ScriptedFilePrompt {
  std::deque<std::string> answers;
  std::vector<FileDialogRequest> requests;

  FileDialogPrompt Prompt() {
    return [this](QWidget*, const FileDialogRequest& request) {
      requests.push_back(request);
      EXPECT_FALSE(answers.empty()) << "unscripted dialog " << request.title;
      if (answers.empty()) return std::string();
      std::string answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
};

}  // namespace velquin::webtrail::testing
