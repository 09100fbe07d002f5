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

__attribute__((visibility("default"))) int16_t TRAILGET_GetRemoteFile(const char* host,
                                                                      const char* remotePath,
                                                                      const char* localFile,
                                                                      char* message) {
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
  return TheTransferState().ExportedByteCount();
}

__attribute__((visibility("default"))) void TRAILGET_SetMessagePump(TRAILGET_MessagePump pump) {
  TheTransferState().pump = pump;
}

__attribute__((visibility("default"))) void TRAILGET_SetTimeOut(int32_t seconds) {
  TheTransferState().timeOutSeconds = seconds < 1 ? 1 : seconds;
}

__attribute__((visibility("default"))) void TRAILGET_SetTransferLimit(int32_t seconds) {
  TheTransferState().transferLimitSeconds = seconds < 0 ? 0 : seconds;
}

}  // extern "C"
