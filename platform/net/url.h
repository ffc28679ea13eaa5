#pragma once
// Building addresses from outside values.
#include <string>
#include <string_view>

namespace engine {

// text with every byte outside RFC 3986's unreserved set (A-Z a-z 0-9 - . _ ~) written as
// %XX (upper-case hex, one per UTF-8 byte): safe as one query value or path segment.
std::string UrlEncode(std::string_view text);

}  // namespace engine
