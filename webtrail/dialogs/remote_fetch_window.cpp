/*
 * Makes the window's caption the carrier of a fetch's result. load() fetches by url, or by host
 * and path when url is empty, waits until the fetcher returns, and writes the number that
 * resultFromCaption() reads back. While fetching_ is set, closeEvent() ignores the request.
 */
#include "webtrail/dialogs/remote_fetch_window.h"

#include <QCloseEvent>
#include <cstdlib>

#include "platform/number_text.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"

namespace velquin::webtrail {

RemoteFetchWindow::RemoteFetchWindow(RemoteFetcher& fetcher, RemoteFetchRequest request,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), fetcher_(fetcher), request_(std::move(request)) {
  setObjectName("frmRemote");
  setWindowTitle("Form1");
  resize(TwipsSize(1830, 585));
}

void RemoteFetchWindow::load() {
  if (loaded_) return;
  loaded_ = true;
  fetching_ = true;
  const int result =
      request_.url.empty()
          ? fetcher_.GetRemoteFile(request_.host, request_.remotePath, request_.localPath, message_)
          : fetcher_.GetUrl(request_.url, request_.localPath, message_);
  fetching_ = false;
  setWindowTitle(ToQString(NumberText(result)));
}

int RemoteFetchWindow::resultFromCaption() const {
  // atoi skips the blank of " 1" and gives 0 for "Form1", the caption before load().
  const std::string caption = FromQString(windowTitle());
  return std::atoi(caption.c_str());
}

void RemoteFetchWindow::closeEvent(QCloseEvent* event) {
  if (fetching_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace velquin::webtrail
