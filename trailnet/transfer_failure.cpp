/*
 * Turns a failed libcurl transfer into a few words for the user. What the watch found during the
 * transfer is asked first, then the result code, and some codes need a further value from the easy
 * handle: the system's errno, the verify result or the byte count. The handle must therefore still
 * be alive, holding the failed transfer's info, when the text is made.
 */
#include "trailnet/transfer_failure.h"

#include <cerrno>

namespace velquin::trailnet {
namespace {

// OpenSSL's verify results, as libcurl reports them.
constexpr long kVerifyOk = 0;
constexpr long kVerifyUnspecified = 1;
constexpr long kCertificateNotYetValid = 9;
constexpr long kCertificateHasExpired = 10;
constexpr long kSelfSigned = 18;
constexpr long kSelfSignedInChain = 19;
constexpr long kIssuerUnknown = 20;
constexpr long kLeafUnverifiable = 21;
constexpr long kCertificateRevoked = 23;
constexpr long kHostNameMismatch = 62;

// Takes infos of libcurl's long kind: curl_easy_getinfo writes through an untyped pointer, so an
// info of another type would not fit value. If the call fails, value stays 0, which as an errno
// selects the general text.
long InfoLong(CURL* easy, CURLINFO info) {
  long value = 0;
  curl_easy_getinfo(easy, info, &value);
  return value;
}

std::string ConnectFailureText(long error) {
  switch (error) {
    case ECONNREFUSED: return "connection refused";
    case ENETUNREACH: return "network unreachable";
    case EHOSTUNREACH: return "host unreachable";
    default: return "cannot connect";
  }
}

}  // namespace

std::string CertificateProblemText(long verifyResult) {
  switch (verifyResult) {
    case kCertificateNotYetValid: return "certificate is not yet valid";
    case kCertificateHasExpired: return "certificate has expired";
    case kSelfSigned:
    case kSelfSignedInChain:
    case kIssuerUnknown:
    case kLeafUnverifiable: return "certificate is not trusted";
    case kCertificateRevoked: return "certificate has been revoked";
    case kHostNameMismatch: return "certificate is for another host";
    default: return {};
  }
}

std::string TransferFailureText(CURLcode code, CURL* easy, const TransferWatch& watch,
                                long timeOutSeconds) {
  // The watch's findings come before the code, so they decide the text whatever code libcurl ended
  // with.
  if (watch.LoopFound()) return "redirect loop";
  if (watch.AddressRefused()) return "private address, not requested";
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return "host not found";
    case CURLE_COULDNT_RESOLVE_PROXY: return "proxy not found";
    // With ECONNREFUSED as the saved errno this gives "connection refused"; with 0, or an errno
    // not listed, "cannot connect".
    case CURLE_COULDNT_CONNECT: return ConnectFailureText(InfoLong(easy, CURLINFO_OS_ERRNO));
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out after " + std::to_string(timeOutSeconds) + " s";
    case CURLE_PEER_FAILED_VERIFICATION: {
      long verify = InfoLong(easy, CURLINFO_SSL_VERIFYRESULT);
      // libcurl checks the host name itself once the chain has passed, and
      // then reports no verify result of the TLS library's.
      if (verify == kVerifyOk || verify == kVerifyUnspecified)
        return "certificate is for another host";
      std::string text = CertificateProblemText(verify);
      // A verify result of 10 gives "certificate has expired"; one that the switch does not list
      // comes back empty and gets the general words.
      return text.empty() ? "certificate refused" : text;
    }
    case CURLE_SSL_CONNECT_ERROR: return "TLS handshake failed";
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return "certificate file cannot be read";
    case CURLE_TOO_MANY_REDIRECTS:
      return "more than " + std::to_string(kMaxRedirects) + " redirects";
    case CURLE_UNSUPPORTED_PROTOCOL: return "not an http or https URL";
    case CURLE_URL_MALFORMAT: return "bad URL";
    case CURLE_GOT_NOTHING: return "no HTTP response";
    case CURLE_WEIRD_SERVER_REPLY: return "bad HTTP response";
    case CURLE_PARTIAL_FILE: {
      // A _T info is written as a curl_off_t, so a plain long here could be too small on some
      // platforms.
      curl_off_t got = 0;
      curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &got);
      return "cut off after " + std::to_string(got) + " bytes";
    }
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return InfoLong(easy, CURLINFO_OS_ERRNO) == ECONNRESET ? "connection reset"
                                                             : "connection broken";
    case CURLE_BAD_CONTENT_ENCODING: return "bad compressed body";
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return "HTTP/2 error";
    default: return curl_easy_strerror(code);
  }
}

}  // namespace velquin::trailnet
