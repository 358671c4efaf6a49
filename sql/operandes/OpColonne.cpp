#include "sql/operandes/OpColonne.h"

#include <cwctype>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/expressions/TabValParser.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/types/GetType.h"
#include "sql/expressions/CopieContexte.h"

namespace {

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    }
    return *a == *b;
}

// The type a result of an item type takes.
eNQTYPES eTypeResultat(int n) {
    switch (n) {
        case 8: return NQTYPE_UI2;
        case 10: case 15: case 16: case 23: case 29: return NQTYPE_TEXTE;
        case 13: return NQTYPE_R8;
        case 18: return NQTYPE_MEMO_BINAIRE;
        case 24: return NQTYPE_I8;
        case 33: case 38: return NQTYPE_I4;
        case 40: return NQTYPE_TEXTE_UNICODE;
        default: return static_cast<eNQTYPES>(n);
    }
}

// Sets the parse position from the column: the table and column parts
// merged when a table was written, the column part otherwise.
CInfoToken clPosition(const CColonne& cl) {
    const CInfoToken& t = cl.clGetPositionTable();
    const CInfoToken& c = cl.clGetPositionColonne();
    const bool bTableVide = t.m_nLigneDebut == 0 && t.m_nLigneFin == 0 && t.m_nColonneDebut == 0 &&
                            t.m_nColonneFin == 0;
    if (!cl.bTableEcrite() || bTableVide) return c;
    CInfoToken r;
    r.Merge(t, c);
    return r;
}

}  // namespace

COpColonne::COpColonne(const CColonne& clColonne, ICommandeForOp* piRequete)
    : COpExpression(OPCOL, nullptr, nullptr, piRequete), m_pclColonne(new CColonne(clColonne)) {
    SetPosition(clPosition(*m_pclColonne));
}

COpColonne::COpColonne(CColonne* pclColonne, ICommandeForOp* piRequete)
    : COpExpression(OPCOL, nullptr, nullptr, piRequete), m_pclColonne(pclColonne) {
    SetPosition(clPosition(*m_pclColonne));
}

COpColonne::COpColonne() : m_pclColonne(new CColonne(L"")) { SetOp(OPCOL); }

COpColonne::~COpColonne() { delete m_pclColonne; }

int COpColonne::nGetIndiceLecture() const {
    const int n = m_pclColonne->nGetIndice();
    return n == -1 ? -1 : n - 1;
}

// ---- Binding ----

IDataAccess* COpColonne::xpiInitItemData(IDataAccess* piAcces) {
    if (!piAcces) return piAcces;
    m_piItemData = m_pclColonne->piGetItemData(piAcces);
    if (m_piItemData) {
        if (IDataAccess* pi = m_piItemData->piGetDataAccess()) pi->xSetAliasNameInQuery(m_pclColonne->pszGetAlias());
    }
    return piAcces;
}

void COpColonne::vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple*) {
    if (pclEvaluable) vxLieAcces(pclEvaluable->piGetDataAccess(), pclEvaluable->nGetMode());
}

void COpColonne::vxLieAcces(IDataAccessSqlOp* piAcces, int bModeRequete) {
    if (m_piItemData || !piAcces) return;
    const auto eNiveau = [](int n) { return static_cast<IDataAccessE::eITEMSEARCHLEVEL>(n); };
    if (bModeRequete) {
        m_piItemData = piAcces->vpiQuery_GetItemData(m_pclColonne->pszGetAlias(), m_pclColonne->pszGetNom(),
                                                     eNiveau(2));
    } else if (m_pclColonne->bTableEcrite()) {
        m_piItemData = piAcces->vpiQuery_GetItemData(m_pclColonne->pszGetAlias(), m_pclColonne->pszGetNom(),
                                                     eNiveau(0));
        if (!m_piItemData) m_piItemData = piAcces->vpiQuery_GetItemData(nullptr, m_pclColonne->pszGetNom(), eNiveau(0));
    } else {
        m_piItemData = piAcces->piGetItemData(m_pclColonne->pszGetNom());
    }
}

// ---- Values ----

CAny* COpColonne::pclGetValeur() {
    if (!m_piItemData) return nullptr;
    if (!m_pclValeur) m_pclValeur = new CAny;
    IDataAccess* piAcces = m_piItemData->piGetDataAccess();
    if (piAcces && piAcces->bGetHEnDehors()) {
        // No current record (the optional side of an outer join).
        m_pclValeur->SetNull();
    } else {
        const int n = nGetIndiceLecture();
        m_piItemData->bGetValeur(m_pclValeur, n, 0);
        m_piItemData->vnApresLecture(n);
    }
    return m_pclValeur;
}

void COpColonne::Evalue(CAny* pclSortie) {
    if (!m_piItemData) return;
    const int n = nGetIndiceLecture();
    m_piItemData->bGetValeur(pclSortie, n, (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) ? 0x20u : 0u);
    m_piItemData->vnApresLecture(n);
}

CAny* COpColonne::pclGetValeurFormat() {
    CAny* pcl = pclGetValeur();
    if (pcl) {
        CAny clForme;
        m_piItemData->vxConvertitCle(&clForme, pcl, 0);
        *pcl = clForme;
    }
    return pcl;
}

// ---- Types ----

eNQTYPES COpColonne::eGetTypeNQ() const {
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    if (m_piItemData && m_piItemData->piGetItem()) return eTypeResultat(m_piItemData->piGetItem()->nGetTypeRubrique());
    return NQTYPE_AUCUN;
}

eNQTYPES COpColonne::eCalculeTypeNQ() {
    m_eTypeNQ = eGetTypeNQ();
    return m_eTypeNQ;
}

uint16_t COpColonne::vwGetKLType() const {
    if (m_piItemData && m_piItemData->piGetItem()) return static_cast<uint16_t>(m_piItemData->piGetItem()->nGetTypeKL());
    const uint16_t w = CGetType::wGetKLTypeFromNQType(eGetTypeNQ());
    return w ? w : static_cast<uint16_t>(ANYTYPE_KLCONVOYEUR);
}

CAny COpColonne::clGetValeurDefaut(CCorrecteurSql* pclCorrecteur) {
    if (!m_piItemData) return COpExpression::clGetValeurDefaut(pclCorrecteur);
    CAny cl;
    m_piItemData->vGetValeurDefaut(&cl);
    return cl;
}

ILocale* COpColonne::xpiGetCollator() const {
    const eNQTYPES e = eGetTypeNQ();
    if (!m_piItemData || (e != NQTYPE_TEXTE_UNICODE && e != NQTYPE_MEMO_UNICODE)) return nullptr;
    return m_piItemData->piGetCollateur();
}

int COpColonne::wGetTypeCle() const { return m_piItemData ? m_piItemData->nGetTypeCle() : 0; }

// ---- Text ----

bool COpColonne::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags) {
    if (piCible && m_piItemData && m_piItemData->piGetDataAccess() != piCible) {
        // A column of an outer query seen from a sub-query: its current value.
        CAny cl;
        Evalue(&cl);
        COpLitteral::LiteralVersSQL(0, &cl, ps, nullptr, nullptr, 0);
        return true;
    }
    ps->nConcat(L" ");
    return m_pclColonne->bGetSQL(ps);
}

void COpColonne::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    const int nPosition = ps->nGetLength();
    CXYString<wchar_t> sNom;
    m_pclColonne->GetNomCompletNormalise(&sNom);
    ps->nConcat(sNom);
    if (m_pclColonne->bFlag(CColonne::FLAG_JOINTURE_EXTERNE)) ps->nConcat(L"(+) ");
    if (pclValeurs) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLPSTRW);
        cl.SetValueFromUNICODE(sNom.pszGet());
        // Columns go to the container's column list: its first list holds
        // the literals only, which the pass-through filters hand out.
        pclValeurs->xAjouteColonne(cl, nPosition, sNom.nGetLength());
    }
}

// ---- Equality, duplication, planner ----

bool COpColonne::operator==(const COpExpression& cl) const {
    if (cl.eGetOp() != OPCOL) return false;
    const auto* pcl = dynamic_cast<const COpColonne*>(&cl);
    return pcl && m_pclColonne->bMemeNomComplet(*pcl->m_pclColonne) &&
           m_pclColonne->nGetIndice() == pcl->m_pclColonne->nGetIndice();
}

COpExpression* COpColonne::Duplique(int, int b) const {
    auto* pcl = new COpColonne(*m_pclColonne, pclGetRequete());
    DuplicationVers(pcl);
    if (b == 0) pcl->m_piItemData = m_piItemData;
    pcl->m_nParamInterne = m_nParamInterne;
    return pcl;
}

const wchar_t* COpColonne::pszGetFileName() const {
    const wchar_t* psz = m_pclColonne->pszGetAlias();
    return (psz && *psz) ? psz : nullptr;
}

bool COpColonne::vbUseOnlyTable(const CFixedBitSet<64u>& clTables, COpColonne** ppclColonne) {
    const wchar_t* pszTable = pszGetFileName();
    ICommandeForOp* piRequete = pclGetRequete();
    if (!pszTable || !piRequete) return true;
    const int nTable = piRequete->vnNumTable(pszTable);
    if (nTable < 0 || clTables[nTable]) return true;
    if (ppclColonne) *ppclColonne = this;
    return false;
}

bool COpColonne::vbJointureMultiFichier(const wchar_t** ppszFichier) {
    const wchar_t* psz = pszGetFileName();
    if (!psz) return false;
    if (*ppszFichier) return !bEgalSansCasse(psz, *ppszFichier);
    *ppszFichier = psz;
    return false;
}

COpColonne* COpColonne::pclGetBestColonne(IDataAccess* piAcces) {
    if (!piAcces) return nullptr;
    const wchar_t* psz = m_pclColonne->pszGetAlias();
    return (bEgalSansCasse(psz, piAcces->pszGetAliasNameInQuery()) || bEgalSansCasse(psz, piAcces->pszGetName()))
               ? this
               : nullptr;
}

// ---- Context copy ----

void COpColonne::vxCopyContext(CContext* pclContexte, COpColonne* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_nParamInterne = pclSource->m_nParamInterne;
    void* pCopie = nullptr;
    if (pclTable->bGetElement(pclSource->m_pclColonne, &pCopie, nullptr)) {
        *m_pclColonne = *static_cast<CColonne*>(pCopie);
    } else {
        *m_pclColonne = *pclSource->m_pclColonne;
    }
    if (IItemData* piSource = pclSource->m_piItemData) {
        pCopie = nullptr;
        m_piItemData = pclTable->bGetElement(piSource, &pCopie, nullptr)
                           ? static_cast<IItemData*>(pCopie)
                           : piSource->vxpiCopyContext(pclTable, piInfo, nOptions);
    }
}

COpExpression* COpColonne::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                            ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpColonne(), pclContexte, this, pclTable, piInfo, nOptions);
}
