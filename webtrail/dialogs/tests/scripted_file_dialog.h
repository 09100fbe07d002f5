#pragma once
// A file dialog for tests: answers each request with the next scripted path
// ("" cancels) and keeps the requests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/file_dialog.h"

namespace velquin::webtrail {

struct ScriptedFileDialog {
  std::vector<std::string> answers;
  std::vector<FileDialogRequest> requests;
  FileDialogPrompt Prompt() {
    return [this](QWidget*, const FileDialogRequest& request) {
      requests.push_back(request);
      if (answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog " << request.title;
        return std::string();
      }
      std::string answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
  }
};

}  // namespace velquin::webtrail
