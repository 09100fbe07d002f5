// The fetch exports.
#include <algorithm>
#include <cstring>
#include <string>

#include "trailnet/remote_fetch.h"
#include "trailnet/trailnet_api.h"
#include "trailnet/transfer_state.h"
#include "trailnet/url_fetch.h"

namespace velquin::trailnet {

// Offers fetches by host and path or by URL, which all work on one TransferState shared by the
// whole process. The setters store limits there, a fetch runs on the calling thread, and the
// getters read back byte count, final status and final URL. RunFetch claims the state first, so a
// second fetch begun meanwhile fails with a message. It reads the limits once at its start, so a
// setter called later affects the next fetch.
TransferState& TheTransferState() {
  // Built on the first call, and just once even when several threads make it together.
  static TransferState state;
  return state;
}

}  // namespace velquin::trailnet

using velquin::trailnet::FetchKind;
using velquin::trailnet::kDefaultMaxDocumentBytes;
using velquin::trailnet::RunFetch;
using velquin::trailnet::RunUrlFetch;
using velquin::trailnet::TheTransferState;

extern "C" {

__attribute__((visibility("default"))) int16_t TRAILGET_GetRemoteFile(const char* host,
                                                                      const char* remotePath,
                                                                      const char* localFile,
                                                                      char* message) {
  // No buffer size is passed, so message must be null or hold kMessageBufferBytes. The result is 1
  // on success and also after a stop.
  return RunFetch(TheTransferState(), FetchKind::Document, host, remotePath, localFile, message);
}

__attribute__((visibility("default"))) int16_t TRAILGET_GetRemoteFileHeader(const char* host,
                                                                            const char* remotePath,
                                                                            const char* localFile,
                                                                            char* message) {
  return RunFetch(TheTransferState(), FetchKind::Header, host, remotePath, localFile, message);
}

__attribute__((visibility("default"))) int16_t TRAILGET_StopRemoteFileTransfer(void) {
  TheTransferState().mayGoOn = false;
  return 1;
}

__attribute__((visibility("default"))) uint32_t TRAILGET_GetBytesTransferred(void) {
  // Header bytes count too, as RunFetch adds whole blocks as received.
  return TheTransferState().ExportedByteCount();
}

__attribute__((visibility("default"))) void TRAILGET_SetMessagePump(TRAILGET_MessagePump pump) {
  TheTransferState().pump = pump;
}

__attribute__((visibility("default"))) void TRAILGET_SetTimeOut(int32_t seconds) {
  // Each wait of RunFetch starts this time anew, so a slow but steady server does not exceed it; 0
  // and below become 1.
  TheTransferState().timeOutSeconds = seconds < 1 ? 1 : seconds;
}

__attribute__((visibility("default"))) void TRAILGET_SetTransferLimit(int32_t seconds) {
  // Covers the whole transfer, name lookup included; 0 sets no limit.
  TheTransferState().transferLimitSeconds = seconds < 0 ? 0 : seconds;
}

__attribute__((visibility("default"))) void TRAILGET_SetMaxDocumentSize(int64_t bytes) {
  TheTransferState().maxDocumentBytes = bytes < 1 ? kDefaultMaxDocumentBytes : bytes;
}

__attribute__((visibility("default"))) int16_t TRAILGET_GetUrl(const char* url,
                                                               const char* localFile, char* message,
                                                               int32_t messageBytes) {
  // A negative size cast to size_t would be huge, so -1 is passed on as 0.
  return RunUrlFetch(TheTransferState(), FetchKind::Document, url, localFile, message,
                     messageBytes > 0 ? static_cast<size_t>(messageBytes) : 0);
}

__attribute__((visibility("default"))) int16_t TRAILGET_GetUrlHeader(const char* url,
                                                                     const char* localFile,
                                                                     char* message,
                                                                     int32_t messageBytes) {
  return RunUrlFetch(TheTransferState(), FetchKind::Header, url, localFile, message,
                     messageBytes > 0 ? static_cast<size_t>(messageBytes) : 0);
}

__attribute__((visibility("default"))) int32_t TRAILGET_GetFinalStatus(void) {
  return TheTransferState().finalStatus;
}

__attribute__((visibility("default"))) int32_t TRAILGET_GetFinalUrl(char* buffer,
                                                                    int32_t bufferBytes) {
  // A local string, so the copied bytes and the returned length belong to the same text.
  const std::string url = TheTransferState().FinalUrl();
  if (buffer && bufferBytes > 0) {
    // One byte is kept for the terminator: a 30-byte URL and a buffer of 10 copy 9 bytes.
    const size_t copied = std::min(url.size(), static_cast<size_t>(bufferBytes) - 1);
    std::memcpy(buffer, url.data(), copied);
    buffer[copied] = '\0';
  }
  // The full length without the terminator, even when the copy was cut, so a caller can ask with a
  // null buffer first and then allocate one byte more.
  return static_cast<int32_t>(url.size());
}

__attribute__((visibility("default"))) void TRAILGET_SetCertificateFile(const char* path) {
  TheTransferState().SetCertificateFile(path ? path : "");
}

}  // extern "C"
