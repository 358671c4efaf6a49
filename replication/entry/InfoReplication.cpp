#include "replication/entry/InfoReplication.h"

#include "base/abi/IVM.h"
#include "base/text/STRLocale.h"

bool RPL_bMemeNom(const wchar_t* pszA, const wchar_t* pszB, bool bSouple) {
    return STR_nCompareW(pszA ? pszA : L"", pszB ? pszB : L"", bSouple ? 6u : 3u) == 0;
}

CInfoReplicationRubrique* CInfoReplicationFichier::pclRubrique(const wchar_t* pszNom, bool bCree) {
    for (auto& p : tabRubriques)
        if (RPL_bMemeNom(p->sNom.pszGet(), pszNom)) return p.get();
    if (!bCree) return nullptr;
    auto p = std::make_unique<CInfoReplicationRubrique>();
    p->sNom.Set(pszNom);
    tabRubriques.push_back(std::move(p));
    return tabRubriques.back().get();
}

CInfoReplicationFichier* CInfoReplication::pclFichier(const wchar_t* pszNom, bool bCree) {
    for (auto& p : m_tabFichiers)
        if (RPL_bMemeNom(p->sNom.pszGet(), pszNom)) return p.get();
    if (!bCree) return nullptr;
    auto p = std::make_unique<CInfoReplicationFichier>();
    p->sNom.Set(pszNom);
    m_tabFichiers.push_back(std::move(p));
    return m_tabFichiers.back().get();
}

const CInfoReplicationFichier* CInfoReplication::pclFichier(const wchar_t* pszNom) const {
    for (const auto& p : m_tabFichiers)
        if (RPL_bMemeNom(p->sNom.pszGet(), pszNom)) return p.get();
    return nullptr;
}

void CTableProcedureFiltre::Ajoute(const wchar_t* pszFichier, IAppelMethode* piProcedure) {
    if (piProcedure) piProcedure->nAddRef();
    m_tabEntrees.emplace_back(CTString(pszFichier), piProcedure);
}

void CTableProcedureFiltre::RAZ() {
    for (auto& e : m_tabEntrees)
        if (e.second) e.second->nRelease();
    m_tabEntrees.clear();
}

bool CTableProcedureFiltre::_bMemeNom(const CTString& s, const wchar_t* psz) { return RPL_bMemeNom(s.pszGet(), psz); }
