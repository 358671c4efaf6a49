#include "sql/definition/RequeteDrop.h"

#include "base/abi/INQContext.h"
#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/text/STRLocale.h"
#include "sql/definition/detail/NomsDefinition.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/ModuleSQL.h"

using definition_detail::psz;

// ---- CRequeteDrop ----

CRequeteDrop::CRequeteDrop(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
    : CCommandeSql(bLitU, cl, eV, bPhys) {
    m_eType = eREQUETE_DROP;
}

void CRequeteDrop::AjouteTable(const wchar_t* pszNom, const CInfoToken& clPosition) {
    m_tabPositions.reserve(m_tabPositions.size() + 1);
    m_tabNoms.emplace_back(pszNom ? pszNom : L"");
    m_tabPositions.push_back(clPosition.stGetPosition());
}

int CRequeteDrop::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = L"";
    if (m_clTexte.pszGetTexte()) psSQL->nConcat(m_clTexte.pszGetTexte());
    return 1;
}

const wchar_t* CRequeteDrop::vpszGetDropObjectName(tagRECT& st, int i) {
    if (i < 0 || i >= nGetNbNom()) return nullptr;
    st = m_tabPositions[static_cast<size_t>(i)];
    return psz(m_tabNoms[static_cast<size_t>(i)]);
}

bool CRequeteDrop::bVerification(CCorrecteurSql* pclCorrecteur) {
    // Views and IF EXISTS are left to the execution.
    if (m_eDrop != eDROP_TABLE || m_bSiExiste || !pclCorrecteur) return true;
    for (size_t i = 0; i < m_tabNoms.size(); ++i)
        if (pclCorrecteur->eExisteTable(psz(m_tabNoms[i]), nullptr, m_tabPositions[i]) != CCorrecteurSql::eTROUVE)
            return false;
    return true;
}

void CRequeteDrop::vNormalizeFrom(CXYString<wchar_t>* psTexte, ITableManager* piGestionnaire) {
    if (!psTexte || !piGestionnaire) return;
    // From the last name back, so that the offsets of the earlier names hold.
    for (size_t k = m_tabNoms.size(); k-- > 0;) {
        const wchar_t* pszNom = psz(m_tabNoms[k]);
        const wchar_t* pszNormal = piGestionnaire->vpszGetPhysicalName(pszNom);
        if (!pszNormal || STR_nCompareW(pszNormal, pszNom, 3) == 0) continue;
        const int nDebut = m_tabPositions[k].left;
        const int nFin = m_tabPositions[k].right;
        const int nLongueur = psTexte->nGetLength();
        if (nDebut < 0 || nFin < nDebut || nFin >= nLongueur) continue;
        CXYString<wchar_t> s;
        s.nConcat(psTexte->pszGet(), nDebut);
        s.nConcat(pszNormal);
        s.nConcat(psTexte->pszGet() + nFin + 1);
        *psTexte = s;
    }
}

void CRequeteDrop::xExecute() {
    if (!m_piGestionnaire) xThrowErrorSQL(16, 7, SQLERR_OPERATION_FICHIER, L"");
    INQContextExtended* piContexte = m_eDrop == eDROP_TABLE ? m_piGestionnaire->vpiGetContexte() : nullptr;
    for (const CXYString<wchar_t>& sNom : m_tabNoms) {
        switch (m_eDrop) {
            case eDROP_TABLE: {
                if (!piContexte) xThrowErrorSQL(16, 7, SQLERR_OPERATION_FICHIER, psz(sNom));
                if (!piContexte->vbSupprimeFichier(0, psz(sNom)) && !m_bSiExiste) {
                    CXError* pclErreur = piContexte->vpclGetLastError();
                    if (pclErreur) xThrowErrorSQL(pclErreur, 1);
                    xThrowErrorSQL(16, 8, SQLERR_OPERATION_FICHIER, psz(sNom));
                }
                piContexte->vLibereDeclaration(psz(sNom));
                break;
            }
            case eDROP_VUE:
            case eDROP_VUE_MATERIALISEE: {
                CXError clErreur(&gstMyModuleInfo28);
                if (!m_piGestionnaire->vbSupprimeVue(psz(sNom), m_bSiExiste, m_eDrop == eDROP_VUE_MATERIALISEE ? 1 : 0,
                                                     m_eOption == eOPTION_CASCADE ? 1 : 0, &clErreur))
                    xThrowErrorSQL(&clErreur, 1);
                break;
            }
            default: break;
        }
    }
}

// ---- CRequeteDropIndex ----

CRequeteDropIndex::CRequeteDropIndex(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
    : CCommandeSql(bLitU, cl, eV, bPhys) {
    m_eType = eREQUETE_DROP_INDEX;
}

CRequeteDropIndex::~CRequeteDropIndex() {
    if (m_piModifiee) m_piModifiee->vRelease();
}

void CRequeteDropIndex::SetParam(int bSiExiste, const wchar_t* pszIndex, const CInfoToken& clPositionIndex,
                                 const wchar_t* pszTable, const CInfoToken& clPositionTable) {
    m_bSiExiste = bSiExiste;
    m_sIndex = pszIndex ? pszIndex : L"";
    m_clPositionIndex = clPositionIndex;
    m_sTable = pszTable ? pszTable : L"";
    m_clPositionTable = clPositionTable;
}

int CRequeteDropIndex::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = L"";
    psSQL->nConcat(L"DROP INDEX ");
    if (m_bSiExiste) psSQL->nConcat(L"IF EXISTS ");
    psSQL->nConcat(pszGetIndex());
    psSQL->nConcat(L" ON ");
    psSQL->nConcat(pszGetTable());
    return 1;
}

const wchar_t* CRequeteDropIndex::vpszGetDropObjectName(tagRECT& st, int i) {
    if (i != 0) return nullptr;
    st = m_clPositionTable.stGetPosition();
    return pszGetTable();
}

bool CRequeteDropIndex::bVerification(CCorrecteurSql* pclCorrecteur) {
    if (pclCorrecteur &&
        pclCorrecteur->eExisteTable(pszGetTable(), nullptr, m_clPositionTable.stGetPosition()) != CCorrecteurSql::eTROUVE)
        return false;
    if (!m_piGestionnaire) return true;
    CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr;
    auto refus = [&](CXError* pclErreur, const CInfoToken& cl) {
        if (pclErreurs) pclErreurs->bLeveErreur(pclErreur, cl.stGetPosition());
        return false;
    };
    CXError clErreur(&gstMyModuleInfo28);
    ITableDesc* piDescription = m_piGestionnaire->vpiGetDescription(pszGetTable(), &clErreur);
    if (!piDescription) return refus(&clErreur, m_clPositionTable);
    INQTableDescription* piCopie = piDescription->vpiCopieModifiable(0);
    piDescription->vRelease();
    if (m_piModifiee) m_piModifiee->vRelease();
    m_piModifiee = piCopie;
    if (!piCopie) return refus(&clErreur, m_clPositionTable);
    if (!piCopie->vbSupprimeIndex(pszGetIndex(), m_bSiExiste, &clErreur)) return refus(&clErreur, m_clPositionIndex);
    return true;
}

void CRequeteDropIndex::xExecute() {
    if (!m_piGestionnaire || !m_piModifiee) xThrowErrorSQL(16, 9, SQLERR_OPERATION_FICHIER, pszGetTable());
    CXError clErreur(&gstMyModuleInfo28);
    if (!m_piGestionnaire->vbAppliqueDescription(pszGetTable(), m_piModifiee, 66, &clErreur))
        xThrowErrorSQL(&clErreur, 1);
}
