#pragma once
// frmRemote: a window that is never shown. Loading it performs one remote
// fetch through the fetcher it is given (the library binding) and puts the
// result into its caption as number text: " 1" done, " 0" failed.

#include <QWidget>
#include <string>

#include "webtrail/engine/remote/remote_fetch.h"

namespace velquin::webtrail {

struct RemoteFetchRequest {
  std::string host;
  std::string remotePath;
  std::string localPath;
  std::string url;  // a whole URL (https) in place of host and path
};

class RemoteFetchWindow : public QWidget {
  Q_OBJECT
 public:
  RemoteFetchWindow(RemoteFetcher& fetcher, RemoteFetchRequest request, QWidget* parent = nullptr);

  // Performs the fetch; the pump of the fetcher runs meanwhile. Once only.
  void load();
  bool isFetching() const { return fetching_; }
  // The fetch's result read back from the caption, as the caller does; 0
  // before the fetch and for a caption that is no number.
  int resultFromCaption() const;
  // The library's message of a failed fetch (not shown anywhere).
  const std::string& message() const { return message_; }

 protected:
  // A close request while the fetch runs is refused: the window goes only
  // after its fetch has returned.
  void closeEvent(QCloseEvent* event) override;

 private:
  RemoteFetcher& fetcher_;
  RemoteFetchRequest request_;
  std::string message_;
  bool fetching_ = false;
  bool loaded_ = false;
};

}  // namespace velquin::webtrail
