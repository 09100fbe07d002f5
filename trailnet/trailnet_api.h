/* libtrailnet.so: fetches one document, or only its response header, into a
 * local file, over HTTP/1.0 from a host and path (TRAILGET_GetRemoteFile) or
 * over http or https from a whole URL (TRAILGET_GetUrl); and starts the
 * server settings exporter trail32.
 *
 * Version 1.3 (SONAME libtrailnet.so.1) adds the port in a host text, the URL
 * fetches and their final URL and status, the certificate file, the
 * document size cap and the remote link check (TRAILCHECK_) to the exports
 * of 1.2, which keep their behaviour.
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

/* The exported names are fixed by their callers. */
/* NOLINTBEGIN(readability-identifier-naming) */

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
 * stored without its chunk framing; a chunk extension or a trailer longer
 * than 64 KiB fails the fetch ("chunk extension over 64 KiB", "chunked
 * trailer over 64 KiB"). Of a body with a Content-Length only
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
 * Compressed bodies (gzip, deflate, br, zstd) are stored decoded. libcurl
 * reads the chunk framing of these fetches itself, with no hook for the
 * library: it reads a chunk extension without a bound of its own (the
 * transfer limit ends such a fetch) and gives up on a trailer of about
 * 1 MB. The pump,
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

/* A PEM file of certificate authorities for the URL fetches (a private
 * authority), trusted besides the system's store: it takes the place of the
 * store's bundle file, and the store's folder of authorities (/etc/ssl/certs)
 * still counts. NULL or empty: SSL_CERT_FILE when set, else the system's
 * store alone. */
void TRAILGET_SetCertificateFile(const char* path);
typedef void (*TRAILGET_SetCertificateFile_t)(const char*);

/* The remote link check: many http and https URLs checked at once, on the
 * caller's thread, for the window's Check Remote Links and the headless
 * check's --remote.
 *
 *   TRAILCHECK_Check* check = TRAILCHECK_Create();
 *   TRAILCHECK_SetHostConcurrency(check, 4);         (any setters, each optional)
 *   TRAILCHECK_AddUrl(check, "https://www.site.test/page.html");   (index 0, 1, ...)
 *   TRAILCHECK_Run(check, OnResult, OnProgress, context);
 *   TRAILCHECK_Destroy(check);
 *
 * Each URL is asked with HEAD first, and with GET where HEAD is answered
 * with a status that is not accepted or fails in a way that GET may not (no
 * answer, a reset, a bad response); its redirects are followed (a loop or
 * more than 10 is broken). 429 and 503 answers are asked again after the
 * server's Retry-After (up to 60 s; a longer one is not waited for) or
 * else after 1 s, 2 s, 4 s ...; while one waits, its whole host waits. A
 * target still refused after the retries is unchecked, not broken.
 * Connections are kept and reused (HTTP/1.1 keep-alive, or one HTTP/2
 * connection for a host's requests): at most one per host and concurrency
 * slot. TLS is verified as for TRAILGET_GetUrl, proxies come from the
 * environment as there (but see TRAILCHECK_SetAddressPolicy), and the
 * library's pump and TRAILGET_StopRemoteFileTransfer are not used: the
 * progress callback plays the pump, TRAILCHECK_Stop the stop. A check and
 * a fetch may run at the same time. */
typedef struct TRAILCHECK_Check TRAILCHECK_Check;

/* A new check with the defaults; NULL without memory. */
TRAILCHECK_Check* TRAILCHECK_Create(void);
typedef TRAILCHECK_Check* (*TRAILCHECK_Create_t)(void);
/* Frees the check; not while it runs. NULL does nothing. */
void TRAILCHECK_Destroy(TRAILCHECK_Check* check);
typedef void (*TRAILCHECK_Destroy_t)(TRAILCHECK_Check*);

/* Adds a target; its index (0, 1, ... in the order added), or -1 for a URL
 * whose scheme is not http or https (mailto: and the like are not
 * checked) and while the check runs. A malformed http URL is added and
 * comes out broken ("bad URL"). The same URL added twice is asked twice:
 * callers give each distinct target once. */
int32_t TRAILCHECK_AddUrl(TRAILCHECK_Check* check, const char* url);
typedef int32_t (*TRAILCHECK_AddUrl_t)(TRAILCHECK_Check*, const char*);

/* Requests at a time in all (default 32) and to one host name and port
 * (default 4); 1 to 1024, values below 1 restore the default. */
void TRAILCHECK_SetMaxConcurrency(TRAILCHECK_Check* check, int32_t requests);
typedef void (*TRAILCHECK_SetMaxConcurrency_t)(TRAILCHECK_Check*, int32_t);
void TRAILCHECK_SetHostConcurrency(TRAILCHECK_Check* check, int32_t requests);
typedef void (*TRAILCHECK_SetHostConcurrency_t)(TRAILCHECK_Check*, int32_t);
/* Milliseconds from the start of one request to a host to the start of the
 * next one there (default 0). */
void TRAILCHECK_SetHostInterval(TRAILCHECK_Check* check, int32_t milliseconds);
typedef void (*TRAILCHECK_SetHostInterval_t)(TRAILCHECK_Check*, int32_t);
/* Longest request, in seconds, from the name lookup to the answer (default
 * 20; values below 1 restore it): longer is broken, "timed out after 20 s". */
void TRAILCHECK_SetTimeOut(TRAILCHECK_Check* check, int32_t seconds);
typedef void (*TRAILCHECK_SetTimeOut_t)(TRAILCHECK_Check*, int32_t);
/* How often a 429 or 503 answer is asked again (default 2, 0 to 10). */
void TRAILCHECK_SetRetries(TRAILCHECK_Check* check, int32_t retries);
typedef void (*TRAILCHECK_SetRetries_t)(TRAILCHECK_Check*, int32_t);
/* The statuses that are good: codes and ranges apart by commas, such as
 * "200-299,403" (the default is "200-299"). 1 taken; 0 for a text that is
 * no such list, which leaves the list as it was. */
int16_t TRAILCHECK_SetAccept(TRAILCHECK_Check* check, const char* statuses);
typedef int16_t (*TRAILCHECK_SetAccept_t)(TRAILCHECK_Check*, const char*);
/* The User-Agent line of every request; NULL or empty sends none. A text
 * with a control byte (CR, LF, tab, DEL, ...), which would end the line and
 * begin another, is not taken: the User-Agent stays as it was. */
void TRAILCHECK_SetUserAgent(TRAILCHECK_Check* check, const char* userAgent);
typedef void (*TRAILCHECK_SetUserAgent_t)(TRAILCHECK_Check*, const char*);
/* A PEM file of certificate authorities, trusted besides the system's store
 * as for TRAILGET_SetCertificateFile; NULL or empty: SSL_CERT_FILE when set,
 * else the system's store alone. */
void TRAILCHECK_SetCertificateFile(TRAILCHECK_Check* check, const char* path);
typedef void (*TRAILCHECK_SetCertificateFile_t)(TRAILCHECK_Check*, const char*);

/* Which addresses requests may go to, judged on each address a host name
 * resolves to (redirect targets included), before the connection is made:
 * TRAILCHECK_ANY_ADDRESS (the default); TRAILCHECK_PUBLIC_ONLY, for
 * --exclude-private: no loopback, private (10/8, 172.16/12, 192.168/16,
 * fc00::/7), shared (100.64/10), link-local (169.254/16, fe80::/10),
 * unspecified, multicast or reserved address; or
 * TRAILCHECK_PUBLIC_AND_LOOPBACK, the same with loopback allowed, so that
 * tests run it against servers on the loopback. A target refused so is
 * unchecked ("private address, not requested"). With a policy other than
 * any, no proxy is used: the address judged is the one connected to.
 * 1 taken, 0 for another value. */
#define TRAILCHECK_ANY_ADDRESS 0
#define TRAILCHECK_PUBLIC_ONLY 1
#define TRAILCHECK_PUBLIC_AND_LOOPBACK 2
int16_t TRAILCHECK_SetAddressPolicy(TRAILCHECK_Check* check, int16_t policy);
typedef int16_t (*TRAILCHECK_SetAddressPolicy_t)(TRAILCHECK_Check*, int16_t);

/* One target's result: its index, the outcome, the HTTP status of the final
 * response (0 when none came), the final URL after the redirects (empty for
 * a bad URL) and a short reason: "200 OK", "404 Not Found", "redirected to
 * https://...", "404 Not Found (redirected to https://...)", "host not
 * found", "certificate has expired", "timed out after 20 s", "redirect
 * loop", "429 Too Many Requests", "stopped" and the like. The texts live
 * until the callback returns. */
#define TRAILCHECK_UNCHECKED 0
#define TRAILCHECK_GOOD 1
#define TRAILCHECK_BROKEN 2
typedef void (*TRAILCHECK_ResultCallback)(void* context, int32_t index, int16_t outcome,
                                          int32_t status, const char* finalUrl, const char* reason);
/* Targets done of all; run at least every 50 ms while the check works and
 * after each result: the window runs its message pump here. */
typedef void (*TRAILCHECK_ProgressCallback)(void* context, int32_t done, int32_t total);

/* Checks every target added, each once, and calls onResult once for each,
 * in the order they end (either callback may be NULL). 1 when every target
 * was checked; 0 when TRAILCHECK_Stop ended the run (each target not done
 * then comes out unchecked, "stopped") or when the check already runs.
 * Run again, it checks them all again. */
int16_t TRAILCHECK_Run(TRAILCHECK_Check* check, TRAILCHECK_ResultCallback onResult,
                       TRAILCHECK_ProgressCallback progress, void* context);
typedef int16_t (*TRAILCHECK_Run_t)(TRAILCHECK_Check*, TRAILCHECK_ResultCallback,
                                    TRAILCHECK_ProgressCallback, void*);
/* Ends the running check within a moment; from its callbacks, another thread
 * or a signal handler's thread. Always 1. */
int16_t TRAILCHECK_Stop(TRAILCHECK_Check* check);
typedef int16_t (*TRAILCHECK_Stop_t)(TRAILCHECK_Check*);

/* Targets added, targets done so far (for polling from another thread),
 * and of the last run the requests sent (HEAD, GET and retries, a redirect
 * chain counting once) and the connections opened. */
int32_t TRAILCHECK_GetUrlCount(TRAILCHECK_Check* check);
typedef int32_t (*TRAILCHECK_GetUrlCount_t)(TRAILCHECK_Check*);
int32_t TRAILCHECK_GetDoneCount(TRAILCHECK_Check* check);
typedef int32_t (*TRAILCHECK_GetDoneCount_t)(TRAILCHECK_Check*);
int32_t TRAILCHECK_GetRequestCount(TRAILCHECK_Check* check);
typedef int32_t (*TRAILCHECK_GetRequestCount_t)(TRAILCHECK_Check*);
int32_t TRAILCHECK_GetConnectionCount(TRAILCHECK_Check* check);
typedef int32_t (*TRAILCHECK_GetConnectionCount_t)(TRAILCHECK_Check*);

/* Starts the exporter trail32 (beside this library, else on PATH) with file
 * as its one argument, and does not wait for it. 1 when it was started, 0
 * when it could not be. */
int16_t TRAILNET_GetRegistryInformation(const char* file);
typedef int16_t (*TRAILNET_GetRegistryInformation_t)(const char*);

/* NOLINTEND(readability-identifier-naming) */

#ifdef __cplusplus
}
#endif

#endif
