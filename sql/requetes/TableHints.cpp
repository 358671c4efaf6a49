#include "sql/requetes/TableHints.h"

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

bool CTableHints::bUsableKey(IItem* piCle, ITableDesc* piTableDesc) {
    if (m_tabIndex.empty()) return true;
    if (!m_bClesLues && piTableDesc) {
        for (const CIndex& cl : m_tabIndex) {
            IItem* pi = piTableDesc->piGetItem(cl.sNom.pszGet());
            const int n = pi ? pi->nGetNumeroCle() : -1;
            if (n >= 0) m_clClesUtilisables.SetBit(static_cast<uint32_t>(n));
        }
        m_bClesLues = true;
    }
    const int n = piCle ? piCle->nGetNumeroCle() : -1;
    return n >= 0 && static_cast<uint32_t>(n) < m_clClesUtilisables.nGetTaille() &&
           m_clClesUtilisables[static_cast<uint32_t>(n)];
}
