/* libtrailnet.so: fetches one document, or only its response header, into a
 * local file, over HTTP/1.0 from a host and path (TRAILGET_GetRemoteFile) or
 * over http or https from a whole URL (TRAILGET_GetUrl); and starts the
 * server settings exporter trail32.
 *
 * Version 1.3 (SONAME libtrailnet.so.1) adds the port in a host text, the URL
 * fetches and their final URL and status, the certificate file and the
 * document size cap to the exports of 1.2, which keep their behaviour.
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

/* Fetches remotePath (the path part of the URL) from host into localFile,
 * without the response header. host is a host name, a dotted IPv4 address or
 * an IPv6 address, with a port or not: "www.site.test", "127.0.0.1:8765",
 * "[::1]:8080" (port 80 when none; the Host line names it as given). A NULL
 * or empty path asks for "/", a path without its leading "/" gets one, and a
 * fragment ("#...") is not sent. On failure a message goes into message,
 * except when the local file cannot be opened. A response header longer than
 * 64 KiB fails the fetch ("HTTP header too long"). A body sent in chunks is
 * stored without its chunk framing; of a body with a Content-Length only
 * that many bytes are kept; a document longer than the cap of
 * TRAILGET_SetMaxDocumentSize fails the fetch ("document over N bytes") and
 * leaves its first N bytes. A fetch stopped by TRAILGET_StopRemoteFileTransfer
 * gives 1. */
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

/* The most bytes of a document that a fetch (of any export above or below)
 * keeps; a longer document fails the fetch. Default 64 MiB (67108864);
 * values below 1 restore the default, values above 10^12 count as 10^12. */
#define TRAILNET_DEFAULT_MAX_DOCUMENT_SIZE 67108864
void TRAILGET_SetMaxDocumentSize(int64_t bytes);
typedef void (*TRAILGET_SetMaxDocumentSize_t)(int64_t);

/* The URL fetches. url is a whole http or https URL, any port, a host name,
 * IPv4 or IPv6 address ("https://www.site.test/docs/", "http://[::1]:8080/");
 * its fragment is not sent, and blanks and control bytes in it are
 * percent-encoded. Redirects are followed, at most 10; one that leads back
 * to a URL of the same fetch ends it ("redirect loop"). https is verified
 * against the system's certificate store, or against the file given to
 * TRAILGET_SetCertificateFile, else the file that the environment variable
 * SSL_CERT_FILE names. Proxies come from the environment as libcurl reads
 * it: http_proxy, https_proxy (or HTTPS_PROXY), all_proxy and no_proxy.
 * Compressed bodies (gzip, deflate, br, zstd) are stored decoded. The pump,
 * TRAILGET_StopRemoteFileTransfer, the time-out (each wait: the name lookup
 * with the connection and TLS handshake, and any stretch without data), the
 * transfer limit, the byte count and the document size cap work as for
 * TRAILGET_GetRemoteFile, and only one fetch of any kind runs at a time.
 *
 * The document of the final response goes into localFile. Result 1 done or
 * stopped; 0 failed, with the reason in message (messageBytes bytes with
 * the NUL; a longer reason is cut): "404 Not Found" (the error page is still
 * stored), "host not found", "connection refused", "certificate has
 * expired", "certificate is for another host", "certificate is not
 * trusted", "timed out after N s", "transfer timed out (N s)", "redirect
 * loop", "more than 10 redirects", "document over N bytes", "bad URL", "not
 * an http or https URL", "File Transfer already in progress." and others of
 * that kind. TRAILNET_REASON_BUFFER bytes hold every reason. */
#define TRAILNET_REASON_BUFFER 256
int16_t TRAILGET_GetUrl(const char* url, const char* localFile, char* message,
                        int32_t messageBytes);
typedef int16_t (*TRAILGET_GetUrl_t)(const char*, const char*, char*, int32_t);

/* The same with HEAD: localFile receives the final response's status line
 * and header lines, each ending with CR LF but the last, without the blank
 * line that ends them (HTTP/2 responses in libcurl's "HTTP/2 200" form). */
int16_t TRAILGET_GetUrlHeader(const char* url, const char* localFile, char* message,
                              int32_t messageBytes);
typedef int16_t (*TRAILGET_GetUrlHeader_t)(const char*, const char*, char*, int32_t);

/* After a URL fetch: the HTTP status of its final response (0 when none
 * came), and its final URL after the redirects (the URL as sent when none
 * was followed; empty when the URL was refused). TRAILGET_GetFinalUrl copies
 * the URL into buffer (bufferBytes bytes with the NUL, cut to fit) and
 * returns its whole length, so a caller can tell that it was cut. */
int32_t TRAILGET_GetFinalStatus(void);
typedef int32_t (*TRAILGET_GetFinalStatus_t)(void);
int32_t TRAILGET_GetFinalUrl(char* buffer, int32_t bufferBytes);
typedef int32_t (*TRAILGET_GetFinalUrl_t)(char*, int32_t);

/* A PEM file of certificate authorities for the URL fetches, in place of the
 * system's store (a private authority). NULL or empty: the system's store
 * (or SSL_CERT_FILE). */
void TRAILGET_SetCertificateFile(const char* path);
typedef void (*TRAILGET_SetCertificateFile_t)(const char*);

/* Starts the exporter trail32 (beside this library, else on PATH) with file
 * as its one argument, and does not wait for it. 1 when it was started, 0
 * when it could not be. */
int16_t TRAILNET_GetRegistryInformation(const char* file);
typedef int16_t (*TRAILNET_GetRegistryInformation_t)(const char*);

#ifdef __cplusplus
}
#endif

#endif
