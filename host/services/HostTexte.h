// UTF-8 <-> wide conversions of the host's own, for texts from the command
// line and names read from modules' names blocks.
#pragma once
#include <string>

namespace kvhost {

// Invalid or truncated sequences give '?'.
std::wstring sVersLarge(const std::string& s);
std::string sVersUTF8(const std::wstring& s);

}  // namespace kvhost
