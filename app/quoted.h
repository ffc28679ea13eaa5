#pragma once
// Text from a file or the command line, quoted for a message on the terminal.
#include <string>
#include <string_view>

namespace app {

// text in double quotes, with control bytes (C0, DEL, C1) and bytes that are not UTF-8 written as
// \xNN, so a terminal shows them instead of obeying them.
std::string Quoted(std::string_view text);

}  // namespace app
