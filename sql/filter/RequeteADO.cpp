/*
 * Holds one SQL statement bound for another database and records where its clauses lie in the
 * text. When xInit is given a parsed statement, it keeps a reference on it, marks it as
 * pass-through, normalizes WHERE and HAVING and stores the clause positions. Otherwise it only
 * scans the raw text for KVMemoBinaire forms and registers each described one as a parameter. The
 * expression getters read the statement kept by xInit, so before a parsed xInit they answer null.
 */
#include "sql/filter/RequeteADO.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <memory>

#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "sql/analyse/TypeRequete.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/KVMemoScan.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/InfoSelect.h"

namespace {
// The statement kinds that carry no WHERE condition to describe.
bool bSansWhere(int eType) {
    // Tested both before xInit normalizes the condition and before pclGetExpressionFiltre exposes
    // it, so a kind added here loses both.
    return eType == eREQUETE_INSERT || eType == eREQUETE_CREATE_TABLE || eType == eREQUETE_DROP ||
           eType == eREQUETE_ALTER_TABLE || eType == eREQUETE_GRANT || eType == eREQUETE_CREATE_VIEW;
}

// The last character of a clause's items (-1: none).
int nFinFrom(CCommandeSqlRub* pcl) {
    int n = -1;
    CTableauFrom& tab = pcl->clGetTableauFrom();
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        const CInfoFrom* pclFrom = tab.pclGet(i);
        // Name and alias both count, over every item, so the order of the items does not matter:
        // ends 14 and 16, then 22 and -1, give 22.
        n = std::max({n, pclFrom->clGetPositionNom().m_nColonneFin, pclFrom->clGetPositionAlias().m_nColonneFin});
    }
    return n;
}

int nFinSelect(CCommandeSqlRub* pcl) {
    int n = -1;
    CTableauSelect& tab = pcl->clGetTableauSelect();
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CInfoSelect* pclSelect = tab.pclGet(i);
        // The cast gives the three values one type, which std::max needs to deduce its initializer
        // list.
        n = std::max({n, static_cast<int>(pclSelect->stGetPosition().right), pclSelect->clGetPositionAlias().m_nColonneFin});
    }
    return n;
}
}  // namespace

// Gives back the reference taken in xInit; the pointer is null when no parsed statement was ever
// supplied.
CRequeteADO::~CRequeteADO() {
    if (m_pclRequete) m_pclRequete->dwRelease();
}

void CRequeteADO::xInit(const CXYString<wchar_t>& sTexte, CCommandeSql* pclRequete, int bParsed,
                        ITableManager* piTableManager) {
    m_piGestionnaire = piTableManager;
    // The caller may pass m_sTexte itself, in which case there is nothing to copy.
    if (&sTexte != &m_sTexte) m_sTexte = sTexte;
    if (!bParsed || !pclRequete) {
        _bAnalyseKVMemoBinaire(m_sTexte.pszGet());
        return;
    }
    // The new reference is taken before the old one is released, so passing the statement already
    // held cannot destroy it in between.
    pclRequete->AddRef();
    if (m_pclRequete) m_pclRequete->dwRelease();
    m_pclRequete = pclRequete;
    CQuiExecute& clPlace = pclRequete->clGetQuiExecute();
    clPlace.m_bLocal = clPlace.m_bServeur = clPlace.m_bServeurRequete = clPlace.m_bPassThroughRequete = 0;
    clPlace.m_bPassThrough = 1;
    m_piEnum = pclRequete->piGetEnumInfoRubrique();
    const int eType = pclRequete->eGetType();
    auto* pclWhere = pclComme<CCommandeSqlWhere>(pclRequete);
    if (!bSansWhere(eType) && pclWhere && pclWhere->pclGetWhere()) {
        pclWhere->pclGetWhere()->vxNormalize(&m_sCondition, &m_clTabValParser);
        m_nWhereDebut = pclWhere->nGetWhereClauseStart();
        m_nWhereFin = pclWhere->nGetWhereClauseStop();
    }
    auto* pclSelect = pclComme<CRequeteSelect>(pclRequete);
    if (eType == eREQUETE_SELECT && pclSelect) {
        if (pclSelect->pclGetHaving()) pclSelect->pclGetHaving()->vxNormalize(&m_sHaving, &m_clTabHaving);
        // First position after the last FROM item: an end at 24 gives 25, and no item (-1) gives
        // 0.
        m_nNouveauWhere = nFinFrom(pclSelect) + 1;
        m_nNouveauSelect = nFinSelect(pclSelect) + 1;
        m_nOrderDebut = pclSelect->nGetOrderByStart();
        m_nOrderFin = pclSelect->nGetOrderByStop();
        m_nGroupDebut = pclSelect->nGetGroupByStart();
        m_nGroupFin = pclSelect->nGetGroupByStop();
        m_nHavingDebut = pclSelect->nGetHavingClauseStart();
        m_nHavingFin = pclSelect->nGetHavingClauseStop();
    }
}

int CRequeteADO::_bAnalyseKVMemoBinaire(const wchar_t* pszTexte) {
    if (!pszTexte) pszTexte = L"";
    CXYString<wchar_t> sMajuscule(pszTexte);
    std::wstring s(sMajuscule.pszGet());
    // Only this copy is uppercased, for a cheap case-insensitive test; the scan below reads the
    // original text, so the positions it reports refer to that.
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    if (s.find(L"KVMEMOBINAIRE") == std::wstring::npos) return 0;
    void* pCtx = KVMS_Alloc();
    if (!pCtx) return 0;
    // Frees the scan context on every exit, including the throw below.
    const std::unique_ptr<void, void (*)(void*)> clCtx(pCtx, KVMS_Free);
    const int nNombre = KVMS_Scan(pCtx, pszTexte);
    // A form left unbound would reach the other database as text.
    if (KVMS_nGetNbIgnore(pCtx) > 0) xThrowErrorSQL(5, 1, SQLERR_REQUETE, L"", L"{KVMemoBinaire(...)}: 256 forms at most");
    for (int i = 0; i < nNombre; ++i) {
        wchar_t szNom[260];
        int nType = 0, nDebut = 0, nLongueur = 0;
        if (!KVMS_GetMemoInfo(pCtx, i, szNom, 260, &nType, &nDebut, &nLongueur)) continue;
        CAny clNom;
        clNom.SetPSTRX(szNom);
        // Both text kinds, from a file or a column, share one code; any kind not named here is
        // handled as a file.
        const int nCode = nType == KVMS_CHAMP                                       ? CODE_MEMO_CHAMP
                          : (nType == KVMS_FICHIER_TEXTE || nType == KVMS_CHAMP_TEXTE) ? CODE_MEMO_TEXTE
                                                                                       : CODE_MEMO_FICHIER;
        m_clTabParametres.xAjoute(clNom, nDebut, nLongueur, nCode);
    }
    // 1 tells that the keyword occurs in the text, even when the scan found no form to register.
    return 1;
}

IExpOpExpression* CRequeteADO::pclGetExpressionFiltre() {
    if (!m_pclRequete || bSansWhere(m_pclRequete->eGetType())) return nullptr;
    auto* pclWhere = pclComme<CCommandeSqlWhere>(m_pclRequete);
    COpExpression* pcl = pclWhere ? pclWhere->pclGetWhere() : nullptr;
    // Null also when no view function has been installed in ms_pfnVue, so a null answer does not
    // prove that the statement lacks a WHERE.
    return pcl && ms_pfnVue ? ms_pfnVue(pcl) : nullptr;
}

IExpOpExpression* CRequeteADO::pclGetExpressionHaving() {
    auto* pclSelect = pclComme<CRequeteSelect>(m_pclRequete);
    if (!pclSelect || pclSelect->eGetType() != eREQUETE_SELECT || !pclSelect->pclGetHaving()) return nullptr;
    return ms_pfnVue ? ms_pfnVue(pclSelect->pclGetHaving()) : nullptr;
}

int CRequeteADO::eGetType() { return m_pclRequete ? m_pclRequete->eGetType() : 0; }
