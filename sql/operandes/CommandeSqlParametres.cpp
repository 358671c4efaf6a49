// The statement's parameter list: its elements are parameter nodes, which
// this area defines.
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"

// Appends parameter nodes to the statement's list and reads them back by position. A node is
// listed before its reference is taken, so a failed insertion deletes it directly, and the
// own-parameter count follows the list's size. The enumeration moves its cursor only past a named
// parameter; a null name ends it.
void CCommandeSqlRub::AjouteParametre(unsigned nNumero, const wchar_t* pszNom, ePARAMTYPE eType,
                                      CInfoToken* pclPosition) {
    auto* pcl = new COpParametre(nNumero, pszNom, eType, pclPosition);
    try {
        m_tabParametres.xAjoute(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
    pcl->AddRef();
    m_nNbParamPropre = m_tabParametres.nGetNbElement();
}

COpParametre* CCommandeSqlRub::pclGetParam(int i) const {
    COpExpression** p = m_tabParametres.pGet(i);
    return p ? static_cast<COpParametre*>(*p) : nullptr;
}

const wchar_t* CCommandeSqlRub::pszGetNomParam(int i) const {
    COpParametre* pcl = pclGetParam(i);
    return pcl ? pcl->pszGetNom() : nullptr;
}

const wchar_t* CCommandeSqlRub::pszEnumNomParametre(unsigned& n) {
    const wchar_t* psz = pszGetNomParam(static_cast<int>(n));
    if (psz) ++n;
    return psz;
}
