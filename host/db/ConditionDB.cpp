/*
 * Splits a condition text at its first equals sign into an item name and a value, trims both,
 * strips one matching pair of quotes, and fills the caller's structure once every check has
 * passed.
 */
#include "host/db/ConditionDB.h"

namespace kvdb {

namespace {
bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t'; }
std::wstring sRogne(const std::wstring& s) {
    size_t i = 0, j = s.size();
    while (i < j && bBlanc(s[i])) ++i;
    while (j > i && bBlanc(s[j - 1])) --j;
    return s.substr(i, j - i);
}
}  // namespace

bool bLitConditionEgalite(const std::wstring& s, SConditionEgalite* pst) {
    const size_t nEgal = s.find(L'=');
    if (nEgal == std::wstring::npos || !pst) return false;
    SConditionEgalite st;
    st.sRubrique = sRogne(s.substr(0, nEgal));
    st.sValeur = sRogne(s.substr(nEgal + 1));
    const std::wstring& v = st.sValeur;
    // The size test keeps a lone quote from counting as its own pair; it then stays in the value
    // and is refused below.
    if (v.size() >= 2 && (v.front() == L'\'' || v.front() == L'"') && v.back() == v.front()) {
        st.sValeur = v.substr(1, v.size() - 2);
        st.bCite = true;
    }
    if (st.sRubrique.empty() || st.sRubrique.find_first_of(L" \t'\"") != std::wstring::npos) return false;
    if (!st.bCite && st.sValeur.empty()) return false;
    if (st.sValeur.find_first_of(L"'\"=") != std::wstring::npos) return false;
    *pst = std::move(st);
    return true;
}

}  // namespace kvdb
