#pragma once
// One fetch of a remote document or of its response header into a local
// file, step by step: refuse while another runs, resolve the host, open and
// connect the socket, send the request, receive into the file, close.

#include <cstdint>

#include "trailnet/transfer_state.h"

namespace velquin::trailnet {

enum class FetchKind { Document, Header };

// Messages go into message (35 bytes with the NUL) unless it is null. A null
// text counts as empty. Returns 1 done (or stopped), 0 failed.
int16_t RunFetch(TransferState& state, FetchKind kind, const char* host, const char* remotePath,
                 const char* localFile, char* message);

}  // namespace velquin::trailnet
