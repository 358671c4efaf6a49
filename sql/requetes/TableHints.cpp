/*
 * Keeps the indexes a FROM table is forced to use and serves them at three stages: bVerifie checks
 * them against the table's keys, bGetSQL writes them back as text, and bUsableKey filters the
 * planner's keys. Hints must all be added before bUsableKey first gets a description, because its
 * list of usable names is then frozen.
 */
#include "sql/requetes/TableHints.h"

#include <cwchar>

#include "base/abi/ITableDesc.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/InfoFrom.h"

void CTableHints::AjouteForceIndex(const wchar_t* pszNom, const CInfoToken& clPosition) {
    CIndex cl;
    cl.sNom.SetString(pszNom ? pszNom : L"");
    cl.clPosition = clPosition;
    m_tabIndex.push_back(std::move(cl));
}

bool CTableHints::bVerifie(CCorrecteurSql* pclCorrecteur, CInfoFrom* pclFrom) {
    for (const CIndex& cl : m_tabIndex) {
        if (pclCorrecteur->wGetKeyType(pclFrom->pszNom(), cl.sNom.pszGet()) > 4095) continue;
        pclCorrecteur->pclGetErreur()->bLeveErreur(86, cl.clPosition.stGetPosition(), cl.sNom.pszGet(),
                                                   pclFrom->pszNom());
        return false;
    }
    return true;
}

bool CTableHints::bGetSQL(CXYString<wchar_t>* ps) const {
    if (m_tabIndex.empty()) return true;
    ps->nConcat(L"FORCE INDEX (");
    for (size_t i = 0; i < m_tabIndex.size(); ++i) {
        if (i) ps->nConcat(L", ");
        ps->nConcat(m_tabIndex[i].sNom.pszGet());
    }
    ps->nConcat(L") ");
    return true;
}

bool CTableHints::bUsableKey(IItem* piCle, ITableDesc* piDescription) {
    if (m_tabIndex.empty()) return true;
    if (!piCle) return false;
    // Without a description nothing is marked as computed: the key is refused for now, and a later
    // call that brings a description can still fill the list.
    if (!m_bClesCalculees && piDescription) {
        for (const CIndex& cl : m_tabIndex) {
            IItem* piItem = piDescription->piGetItem(cl.sNom.pszGet());
            if (piItem && piItem->pszGetNom()) m_tabClesUtilisables.emplace_back(piItem->pszGetNom());
        }
        m_bClesCalculees = true;
    }
    const wchar_t* pszCle = piCle->pszGetNom();
    for (const CXYString<wchar_t>& s : m_tabClesUtilisables)
        if (pszCle && ::wcscasecmp(s.pszGet(), pszCle) == 0) return true;
    return false;
}
