#pragma once
// One fetch of a whole http or https URL, or of its response header, into a
// local file, on libcurl: redirects followed, TLS verified, compressed
// bodies decoded, the caller's pump run and a stop heard every 50 ms.

#include <cstddef>
#include <cstdint>

#include "trailnet/remote_fetch.h"
#include "trailnet/transfer_state.h"

namespace velquin::trailnet {

// Messages go into message (messageBytes with the NUL, cut to fit) unless
// it is null. Returns 1 done (or stopped), 0 failed; the final URL and
// status are left in state.
int16_t RunUrlFetch(TransferState& state, FetchKind kind, const char* url, const char* localFile,
                    char* message, size_t messageBytes);

}  // namespace velquin::trailnet
