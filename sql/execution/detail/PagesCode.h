// Internal to the query manager (RequeteManagerConversion.cpp, SqlSauve.cpp):
// the code page of the ANSI texts it converts, reads and saves.
#pragma once

namespace execution_detail {

// Windows code page 1252.
inline constexpr unsigned CP_1252 = 1252;

}  // namespace execution_detail
