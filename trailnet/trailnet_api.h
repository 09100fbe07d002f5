/* libtrailnet.so: fetches one document, or only its response header, over
 * HTTP/1.0 on port 80 into a local file, and starts the server settings
 * exporter trail32.
 *
 * Callers load the library by its file name with dlopen and bind each export
 * by name with dlsym; the names and argument orders below are fixed. Texts are
 * NUL-terminated 8-bit strings; message buffers belong to the caller and hold
 * at least TRAILNET_MESSAGE_BUFFER bytes. Results: 1 done, 0 failed.
 *
 * The transfer state (the running fetch, its byte count, the pump and the
 * time-out) belongs to the process that loaded the library: it is not shared
 * with other processes. Fetches run on the caller's thread; one at a time. */
#ifndef TRAILNET_TRAILNET_API_H
#define TRAILNET_TRAILNET_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TRAILNET_LIBRARY_NAME "libtrailnet.so"
#define TRAILNET_MESSAGE_BUFFER 35

/* Fetches lpszRemoteFile (the path part of the URL, with its leading "/")
 * from lpszHost (a host name or a dotted IPv4 address) into lpszLocalFile,
 * without the response header. On failure a message goes into
 * lpszErrorMessage, except when the local file cannot be opened. A fetch
 * stopped by TRAILGET_StopRemoteFileTransfer gives 1. */
int16_t TRAILGET_GetRemoteFile(const char* lpszHost, const char* lpszRemoteFile,
                               const char* lpszLocalFile, char* lpszErrorMessage);
typedef int16_t (*TRAILGET_GetRemoteFile_t)(const char*, const char*, const char*, char*);

/* The same with HEAD: the local file receives the status line and header
 * lines, up to (not including) the blank line that ends them. */
int16_t TRAILGET_GetRemoteFileHeader(const char* lpszHost, const char* lpszRemoteFile,
                                     const char* lpszLocalFile, char* lpszErrorMessage);
typedef int16_t (*TRAILGET_GetRemoteFileHeader_t)(const char*, const char*, const char*,
                                                  char*);

/* Asks the running fetch to stop at its next check point. Always 1. */
int16_t TRAILGET_StopRemoteFileTransfer(void);
typedef int16_t (*TRAILGET_StopRemoteFileTransfer_t)(void);

/* Bytes received so far by the running fetch, or by the last one. */
uint32_t TRAILGET_GetBytesTransferred(void);
typedef uint32_t (*TRAILGET_GetBytesTransferred_t)(void);

/* The caller's message pump, run at every check point and between the wait
 * slices (at most 50 ms each) while a fetch waits on the network. NULL: none. */
typedef void (*TRAILGET_MessagePump)(void);
void TRAILGET_SetMessagePump(TRAILGET_MessagePump pump);
typedef void (*TRAILGET_SetMessagePump_t)(TRAILGET_MessagePump);

/* Longest wait, in seconds, for a connection or for the next data; longer
 * fails the fetch. Default 60; values below 1 count as 1. */
void TRAILGET_SetTimeOut(int32_t seconds);
typedef void (*TRAILGET_SetTimeOut_t)(int32_t);

/* Starts the exporter trail32 (beside this library, else on PATH) with
 * lpszFile as its one argument, and does not wait for it. 1 when it was
 * started, 0 when it could not be. */
int16_t TRAILNET_GetRegistryInformation(const char* lpszFile);
typedef int16_t (*TRAILNET_GetRegistryInformation_t)(const char*);

#ifdef __cplusplus
}
#endif

#endif
