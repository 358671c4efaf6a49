// How CreateProcess cuts a Windows-style command line into an argument
// vector (no shell is involved).
#pragma once
#include <string>
#include <vector>

namespace kvsys {

// Words are ended by white space outside a quoted stretch. A double quote not
// preceded by a backslash (or first in its word) opens a stretch when none is
// open and otherwise closes it; when the word ends after a closed stretch,
// its first opening quote and its last closing quote are removed (quotes in
// between and backslashes stay). An unclosed stretch runs to the end of the
// line and keeps its quote. Trailing spaces of each word are cut and empty
// words dropped. Results are in UTF-8.
std::vector<std::string> DecoupeLigneCommande(const wchar_t* pszLigne);

// Resolves a program name as execvp does: a name holding "/" is kept; a bare
// name is looked up in the directories of PATH (the default search path when
// PATH is unset) and the first executable regular file wins. Empty when none.
std::string sChercheProgramme(const std::string& sNom);

}  // namespace kvsys
