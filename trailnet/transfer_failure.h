#pragma once
// Why a libcurl transfer failed, in the short words a user reads ("host not
// found", "certificate has expired", "timed out after 20 s").

#include <curl/curl.h>

#include <string>

#include "trailnet/curl_transfer.h"

namespace velquin::trailnet {

// The reason for code, which is not CURLE_OK. timeOutSeconds is the wait
// that a time-out exceeded.
std::string TransferFailureText(CURLcode code, CURL* easy, const TransferWatch& watch,
                                long timeOutSeconds);

// The reason for a refused certificate, from the TLS library's verify
// result; empty for one that is not about the certificate.
std::string CertificateProblemText(long verifyResult);

}  // namespace velquin::trailnet
