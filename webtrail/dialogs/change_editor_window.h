#pragma once
// frmBabyEditor, "Change Editor": shows the piece of a document that a
// reference change is searching. The bytes stay in the engine's buffer; the
// window only shows them (UTF-8, or Latin-1 when they are not UTF-8). It
// keeps its place and size: every resize puts it back.

#include <QWidget>
#include <cstdint>
#include <string>

class QPlainTextEdit;

namespace velquin::webtrail {

// The window's place and size in twips, its frame included.
inline constexpr int kChangeEditorLeft = 100;
inline constexpr int kChangeEditorTop = 100;
inline constexpr int kChangeEditorWidth = 9888;
inline constexpr int kChangeEditorHeight = 8000;

class ChangeEditorWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChangeEditorWindow(QWidget* parent = nullptr);

  // The caption: the path of the document being rewritten.
  void setDocumentPath(const std::string& path);
  // Text1 shows buffer; line ends CR LF, CR and LF each start a new line.
  void showBuffer(const std::string& buffer);
  // Selects the text shown for bytes [start, start + length) of the buffer
  // and scrolls it into view.
  void selectBytes(int64_t start, int64_t length);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void snapToDesignPlace();
  // How the first bytes of the buffer are shown, decoded as the whole buffer is.
  QString shownText(size_t bytes) const;

  QPlainTextEdit* documentText_;
  std::string buffer_;
  bool latin1_ = false;
  bool snapping_ = false;
};

}  // namespace velquin::webtrail
