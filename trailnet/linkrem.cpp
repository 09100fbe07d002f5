// The fetch exports.
#include "trailnet/remote_fetch.h"
#include "trailnet/trailnet_api.h"
#include "trailnet/transfer_state.h"

namespace velquin::trailnet {

TransferState& TheTransferState() {
  static TransferState state;
  return state;
}

}  // namespace velquin::trailnet

using velquin::trailnet::FetchKind;
using velquin::trailnet::RunFetch;
using velquin::trailnet::TheTransferState;

extern "C" {

__attribute__((visibility("default"))) int16_t TRAILGET_GetRemoteFile(
    const char* lpszHost, const char* lpszRemoteFile, const char* lpszLocalFile,
    char* lpszErrorMessage) {
  return RunFetch(TheTransferState(), FetchKind::kDocument, lpszHost, lpszRemoteFile,
                  lpszLocalFile, lpszErrorMessage);
}

__attribute__((visibility("default"))) int16_t TRAILGET_GetRemoteFileHeader(
    const char* lpszHost, const char* lpszRemoteFile, const char* lpszLocalFile,
    char* lpszErrorMessage) {
  return RunFetch(TheTransferState(), FetchKind::kHeader, lpszHost, lpszRemoteFile,
                  lpszLocalFile, lpszErrorMessage);
}

__attribute__((visibility("default"))) int16_t TRAILGET_StopRemoteFileTransfer(void) {
  TheTransferState().bRemoteTransferOK = 0;
  return 1;
}

__attribute__((visibility("default"))) uint32_t TRAILGET_GetBytesTransferred(void) {
  return TheTransferState().ulBytesTransferred.load();
}

__attribute__((visibility("default"))) void TRAILGET_SetMessagePump(TRAILGET_MessagePump pump) {
  TheTransferState().pump = pump;
}

__attribute__((visibility("default"))) void TRAILGET_SetTimeOut(int32_t seconds) {
  TheTransferState().timeOutSeconds = seconds < 1 ? 1 : seconds;
}

}  // extern "C"
