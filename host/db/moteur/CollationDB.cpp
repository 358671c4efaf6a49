/*
 * Compares wide texts, given with a length or zero-terminated, through one collator, and supplies
 * the factory that creates such comparers.
 */
#include "host/db/moteur/CollationDB.h"

#include <string>

namespace kvdb {

namespace {

// The text a collator is given: n characters, or up to the zero for -1.
bool bTexteCollationDB(std::wstring* ps, const wchar_t* psz, int n) {
    if (!psz) {
        ps->clear();
        return n <= 0;
    }
    // The copy supplies the terminating zero that a text given by length may lack.
    if (n < 0) ps->assign(psz);
    else ps->assign(psz, static_cast<size_t>(n));
    return true;
}

}  // namespace

int CCollateurGlobalDB::vnCompare(const wchar_t* psz1, int n1, const wchar_t* psz2, int n2) {
    std::wstring s1, s2;
    if (!bTexteCollationDB(&s1, psz1, n1) || !bTexteCollationDB(&s2, psz2, n2)) return 2;
    // Only pointers are passed on, so a zero inside a text ends it here.
    return m_collateur.nCompareTexte(s1.c_str(), s2.c_str());
}

ICollator* CFabriqueCollationDB::vpiCreeCollator(const wchar_t* pszLocale, int, int, int) {
    if (!pszLocale) return nullptr;
    return new CCollateurGlobalDB;
}

ICollationFactory* piFabriqueCollationDB() {
    static CFabriqueCollationDB s_fabrique;
    return &s_fabrique;
}

}  // namespace kvdb
