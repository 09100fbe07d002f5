#pragma once
// The gateway's answer as a CGI response: the status line, headers that
// keep the page from being cached or run as anything but HTML, and a page
// in UTF-8 whose every text is escaped. A byte that is not part of valid
// UTF-8, or a control character, is shown as "\xHH" in a marked box, so
// that what the database holds is shown exactly and opens nothing.

#include <string>
#include <string_view>

#include "formsmith/gateway/gateway_answer.h"

namespace velquin::formsmith::gateway {

// Text as it may stand between tags or in an attribute value.
std::string HtmlText(std::string_view text);

// "200 OK", "404 Not Found", ...
std::string StatusLine(int status);

// The whole response: "Status: ...", the headers, a blank line, the page.
std::string CgiResponse(const GatewayAnswer& answer);

}  // namespace velquin::formsmith::gateway
