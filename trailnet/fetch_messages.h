/*
 * Holds the message texts of a fetch as printf formats, together with the buffer size they are
 * measured against. Whoever changes a text or a size has to count again: the fixed characters, the
 * widest number and the NUL must stay within kMessageBufferBytes.
 */
#pragma once
// The texts a fetch writes into the caller's message buffer. Each fits the
// buffer with its NUL, the numbers included.

#include <cstddef>

namespace velquin::trailnet {

// Set by the longest fixed text: kAlreadyInProgress has 34 characters, and the NUL makes 35.
inline constexpr size_t kMessageBufferBytes = 35;

inline constexpr const char* kAlreadyInProgress = "File Transfer already in progress.";
inline constexpr const char* kLookupTimedOut = "lookup timed out (%d s)";
inline constexpr const char* kSocketFailed = "socket() failed: %i";
inline constexpr const char* kConnectFailed = "connect() failed: %d\n";
// With the largest int, ten digits, this comes to 24 + 10 characters and the NUL, exactly 35; the
// text has no room to grow.
inline constexpr const char* kConnectTimedOut = "connect() timed out (%d s)";
inline constexpr const char* kSendFailed = "send() failed: %d\n";
inline constexpr const char* kSendTimedOut = "send() timed out (%d s)";
inline constexpr const char* kRecvFailed = "recv() failed: %d";
inline constexpr const char* kRecvTimedOut = "recv() timed out (%d s)";
inline constexpr const char* kTransferTimedOut = "transfer timed out (%d s)";
inline constexpr const char* kWriteFailed = "write() failed: %d";
inline constexpr const char* kNoResponse = "no HTTP response";
inline constexpr const char* kBadResponse = "bad HTTP response";
inline constexpr const char* kHeaderCutOff = "HTTP header cut off";
inline constexpr const char* kHeaderTooLong = "HTTP header too long";
inline constexpr const char* kBadStatus = "HTTP status %d";
inline constexpr const char* kBodyCutOff = "cut off after %llu bytes";
inline constexpr const char* kBadChunks = "bad chunked framing";
inline constexpr const char* kChunkExtensionTooLong = "chunk extension over 64 KiB";
inline constexpr const char* kChunkTrailerTooLong = "chunked trailer over 64 KiB";
// The cap is at most kLargestDocumentCap, so that the number fits.
inline constexpr const char* kDocumentTooLong = "document over %lld bytes";
// Thirteen digits, so kDocumentTooLong needs at most 20 + 13 characters and the NUL, 34 bytes.
inline constexpr long long kLargestDocumentCap = 1000LL * 1000 * 1000 * 1000;

}  // namespace velquin::trailnet
