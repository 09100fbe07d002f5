#pragma once
// The windows of a reference change run: the "Change Editor" showing the
// piece of the document being searched, frmCheckLink asking about each link,
// and the hourglass while the run works.

#include <QPointer>
#include <functional>
#include <memory>

#include "webtrail/engine/references/reference_change.h"

class QWidget;

namespace velquin {
class UserInteraction;
}

namespace velquin::webtrail {

class ChangeEditorWindow;

class ReferenceChangeWindows : public ReferenceChangeHost {
 public:
  // Asks about one link; tests put a scripted answer in place of the window.
  using LinkQuestion = std::function<LinkChangeAnswer(const LinkChangeQuestion&)>;

  ReferenceChangeWindows(UserInteraction& ui, QWidget* parent, LinkQuestion ask = {});
  ~ReferenceChangeWindows() override;

  void setLinkQuestion(LinkQuestion ask) { ask_ = std::move(ask); }

  LinkChangeAnswer askAboutLink(const LinkChangeQuestion& question) override;
  void showChunk(const std::string& document, const std::string& chunk) override;
  void showSelection(int64_t start, int64_t length) override;
  void documentDone() override;
  void setBusy(bool busy) override;

  // The "Change Editor" while a document is worked on, else null.
  ChangeEditorWindow* editor() const;

 private:
  UserInteraction& ui_;
  QWidget* parent_;
  LinkQuestion ask_;
  QPointer<ChangeEditorWindow> editor_;
  bool busy_ = false;
};

}  // namespace velquin::webtrail
