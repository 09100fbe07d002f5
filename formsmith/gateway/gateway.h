#pragma once
// The gateway's road from a posted form to its answer: the post is read,
// its FORMNAME found in the form descriptions, its fields checked against
// the description, the stored connection opened and the action done on the
// table. Nothing in the database changes unless every check passed.

#include <string>

#include "formsmith/gateway/cgi_request.h"
#include "formsmith/gateway/gateway_answer.h"

namespace velquin::formsmith::gateway {

GatewayAnswer RunGateway(const CgiRequest& request, int bodyFd, const std::string& descriptionPath);

}  // namespace velquin::formsmith::gateway
