/* libtrailnet.so: fetches one document, or only its response header, over
 * HTTP/1.0 on port 80 into a local file, and starts the server settings
 * exporter trail32.
 *
 * Callers load the library by its file name with dlopen and bind each export
 * by name with dlsym; the names and argument orders below are fixed. Texts are
 * NUL-terminated 8-bit strings; message buffers belong to the caller and hold
 * at least TRAILNET_MESSAGE_BUFFER bytes. Results: 1 done, 0 failed.
 *
 * The transfer state (the running fetch, its byte count, the pump, the
 * time-out and the transfer limit) belongs to the process that loaded the
 * library: it is not shared with other processes. Fetches run on the
 * caller's thread, one at a time; only the host name lookup runs on a thread
 * of its own, so that the pump, a stop and the time-outs reach it too. Once
 * loaded, the library stays in the process (a lookup that was given up may
 * still be finishing), so dlclose does not unload it. */
#ifndef TRAILNET_TRAILNET_API_H
#define TRAILNET_TRAILNET_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TRAILNET_LIBRARY_NAME "libtrailnet.so"
#define TRAILNET_MESSAGE_BUFFER 35

/* Fetches remotePath (the path part of the URL) from host (a host name or a
 * dotted IPv4 address) into localFile, without the response header. A NULL
 * or empty path asks for "/", a path without its leading "/" gets one, and a
 * fragment ("#...") is not sent. On failure a message goes into message,
 * except when the local file cannot be opened. A response header longer than
 * 64 KiB fails the fetch ("HTTP header too long"). A fetch stopped by
 * TRAILGET_StopRemoteFileTransfer gives 1. */
int16_t TRAILGET_GetRemoteFile(const char* host, const char* remotePath, const char* localFile,
                               char* message);
typedef int16_t (*TRAILGET_GetRemoteFile_t)(const char*, const char*, const char*, char*);

/* The same with HEAD: the local file receives the status line and header
 * lines, up to (not including) the blank line that ends them; a header
 * longer than 64 KiB leaves what had arrived and fails the fetch. */
int16_t TRAILGET_GetRemoteFileHeader(const char* host, const char* remotePath,
                                     const char* localFile, char* message);
typedef int16_t (*TRAILGET_GetRemoteFileHeader_t)(const char*, const char*, const char*, char*);

/* Asks the running fetch to stop at its next check point: between the pump's
 * runs, in every wait (name lookup, connect, send, receive) and between
 * blocks. May be called from inside the pump. Always 1. */
int16_t TRAILGET_StopRemoteFileTransfer(void);
typedef int16_t (*TRAILGET_StopRemoteFileTransfer_t)(void);

/* Bytes received so far by the running fetch, or by the last one, modulo
 * 2^32 (the count wraps after 4 GiB). */
uint32_t TRAILGET_GetBytesTransferred(void);
typedef uint32_t (*TRAILGET_GetBytesTransferred_t)(void);

/* The caller's message pump, run at every check point and between the wait
 * slices (at most 50 ms each) while a fetch waits on the network. NULL: none. */
typedef void (*TRAILGET_MessagePump)(void);
void TRAILGET_SetMessagePump(TRAILGET_MessagePump pump);
typedef void (*TRAILGET_SetMessagePump_t)(TRAILGET_MessagePump);

/* Longest wait, in seconds, for the name lookup, a connection or the next
 * data; longer fails the fetch. Default 60; values below 1 count as 1. */
void TRAILGET_SetTimeOut(int32_t seconds);
typedef void (*TRAILGET_SetTimeOut_t)(int32_t);

/* Longest whole fetch, in seconds, from its call to its end, so that a
 * server that sends a byte now and then cannot hold it open; longer fails
 * the fetch ("transfer timed out (N s)") and leaves what had arrived.
 * 0, the default, means no limit; negative values count as 0. */
void TRAILGET_SetTransferLimit(int32_t seconds);
typedef void (*TRAILGET_SetTransferLimit_t)(int32_t);

/* Starts the exporter trail32 (beside this library, else on PATH) with file
 * as its one argument, and does not wait for it. 1 when it was started, 0
 * when it could not be. */
int16_t TRAILNET_GetRegistryInformation(const char* file);
typedef int16_t (*TRAILNET_GetRegistryInformation_t)(const char*);

#ifdef __cplusplus
}
#endif

#endif
