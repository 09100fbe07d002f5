#pragma once
// The fields of a post of type application/x-www-form-urlencoded, as a
// browser encodes a form: "name=value" pairs joined by "&", "+" for a blank
// and "%HH" for any byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquin::formsmith::gateway {

struct PostedField {
  std::string name;
  std::string value;
};

// The fields in the order posted (a pair without "=" is a name with an
// empty value; empty pairs are skipped); nullopt when a "%" is not followed
// by two hexadecimal digits.
std::optional<std::vector<PostedField>> ParseUrlEncodedForm(std::string_view body);

// True for "application/x-www-form-urlencoded", in any letter case and with
// or without parameters ("; charset=UTF-8").
bool IsUrlEncodedFormType(std::string_view contentType);

}  // namespace velquin::formsmith::gateway
