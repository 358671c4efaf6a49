/*
 * Stores a name only when there is one, so nameless objects allocate nothing.
 */
#include "sql/requetes/InfoObjetGrant.h"

CInfoObjetGrant::CInfoObjetGrant(const wchar_t* pszNom, const CInfoToken& clPosition)
    : m_stPosition(clPosition.stGetPosition()) {
    if (pszNom && *pszNom) m_pNom = std::make_shared<const std::wstring>(pszNom);
}
