// What the driver does to an application's SQL text before the SQL engine
// sees it: the analysis-name qualifiers that client programs put before
// table names are removed, the "?" markers counted, the product variable
// SQL.IdAuto replaced. Only names and markers outside the literals of the
// text are touched: a quote, a "?" or the catalogue's name inside a string
// stays data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Removes the catalogue qualifiers of sTexte for the catalogue pszCatalogue
// (N): in this order, the forms ~"N, P (N split at each "." and rejoined
// with "." with every part but the last in double quotes), ~"N", "N", N,
// "M"~ and M (M the first 64 characters of N), each with case. An
// occurrence is removed, with the "~" or "." that follows it, only when it
// is a qualifier: outside single-quoted literals and double-quoted names of
// its own, not inside a longer name, and followed by "~" or "." (or ending
// with "~"); a leading "~" of a form stays, and an occurrence that would
// take away an unmatched double quote stays. Nothing is done for an empty
// catalogue name, nor for one holding anything but letters, digits, "_"
// and ".".
void g_ExtractAnaName(std::wstring& sTexte, const wchar_t* pszCatalogue);

// The positions of the "?" markers outside single-quoted literals and
// double-quoted names, in order, and their number.
std::vector<size_t> tabMarqueurs(const std::wstring& sTexte);
size_t nCompteMarqueurs(const wchar_t* pszTexte);

// Replaces each occurrence of pszNom outside literals (compared with case,
// not inside a longer name) by the decimal text of llValeur; the number of
// occurrences replaced.
size_t nReplaceNQVariable(std::wstring& sTexte, const wchar_t* pszNom, int64_t llValeur);
