#include "sql/operandes/OpParametre.h"

#include "base/text/STRLocale.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"

// ---- Values of one execution ----

struct CParameterValueSet::STNomValeur {
    CXYString<wchar_t> sNom;
    CAny* pclValeur;
};

CParameterValueSet::CParameterValueSet() = default;
CParameterValueSet::~CParameterValueSet() = default;

void CParameterValueSet::AjouteValeurNom(const wchar_t* pszNom, CAny* pclValeur) {
    if (!m_pvNom) m_pvNom = std::make_unique<std::vector<STNomValeur>>();
    m_pvNom->push_back(STNomValeur{CXYString<wchar_t>(pszNom), pclValeur});
}

void CParameterValueSet::AjouteValeurPosition(CAny* pclValeur) {
    if (!m_pvPosition) m_pvPosition = std::make_unique<std::vector<CAny*>>();
    m_pvPosition->push_back(pclValeur);
}

CAny* CParameterValueSet::pclGetValueByOrdinal(unsigned n) {
    m_bUtilise = 1;
    if (!m_pvPosition || n == 0 || n > m_pvPosition->size()) return nullptr;
    return (*m_pvPosition)[n - 1];
}

CAny* CParameterValueSet::pclGetValueByName(const wchar_t* pszNom) {
    m_bUtilise = 1;
    if (!m_pvNom) return m_piSource ? m_piSource->pclGetValeur(pszNom) : nullptr;
    for (const STNomValeur& st : *m_pvNom) {
        if (STR_nCompareW(st.sNom.pszGet(), pszNom, 3) == 0) return st.pclValeur;
    }
    return nullptr;
}

// ---- The parameter node ----

COpParametre::COpParametre(unsigned nNumero, const wchar_t* pszNom, ePARAMTYPE eType, const CInfoToken* pclPosition)
    : COpExpression(OPPARAM, nullptr, nullptr, nullptr), m_eType(eType), m_sNom(pszNom ? pszNom : L""),
      m_nNumero(nNumero) {
    if (pclPosition) SetTokenExpression(*pclPosition);
}

CXYString<wchar_t> COpParametre::sGetNomSansAccolade() const {
    CXYString<wchar_t> s;
    for (const wchar_t* p = m_sNom.pszGet(); *p; ++p) {
        if (*p != L'{' && *p != L'}') s.nConcat(p, 1);
    }
    return s;
}

void COpParametre::vxNormalize(CXYString<wchar_t>* ps, CTabValParser*) const {
    switch (m_eType) {
        case ePARAM_NOMME: ps->nAddPrintf(L"%ls ", m_sNom.pszGet()); break;
        case ePARAM_COMMENCE: ps->nAddPrintf(L"%ls%% ", m_sNom.pszGet()); break;
        case ePARAM_CONTIENT: ps->nAddPrintf(L"%%%ls%% ", m_sNom.pszGet()); break;
        case ePARAM_TERMINE: ps->nAddPrintf(L"%%%ls ", m_sNom.pszGet()); break;
        case ePARAM_ODBC: ps->nConcat(L"?"); break;
    }
}

bool COpParametre::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess*, CGetSqlFlags) {
    vxNormalize(ps, nullptr);
    return true;
}

COpExpression* COpParametre::Duplique(int, int) const {
    auto* pcl = new COpParametre(m_nNumero, m_sNom.pszGet(), m_eType, &clGetTokenExpression());
    if (pclGetRequete()) pcl->SetRequete(pclGetRequete());
    // The copy of a checked statement takes its values as the statement
    // would: to the type its check found, written or compared.
    pcl->m_eTypeNQ = m_eTypeNQ;
    pcl->m_bEcrite = m_bEcrite;
    return pcl;
}

COpExpression* COpParametre::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                              ICopyContextInfo* piInfo, unsigned nOptions) {
    auto* pcl = new COpParametre(m_nNumero, m_sNom.pszGet(), m_eType, nullptr);
    try {
        pcl->COpExpression::vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
        pcl->m_bEcrite = m_bEcrite;
    } catch (...) {
        delete pcl;
        return nullptr;
    }
    return pcl;
}

bool COpParametre::bVerifie(CCorrecteurSql* pclCorrecteur, int) {
    m_bEcrite = pclCorrecteur->bFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE);
    return bVerifie(static_cast<eNQTYPES>(pclCorrecteur->eGetTypeDerniereColonne()));
}

bool COpParametre::bVerifie(eNQTYPES eTypeAttendu) {
    if (eTypeAttendu != NQTYPE_AUCUN) m_eTypeNQ = eTypeAttendu;
    return true;
}

CAny* COpParametre::pclGetValueParam(CParameterValueSet& clValeurs) const {
    if (clValeurs.bParPosition()) return clValeurs.pclGetValueByOrdinal(m_nNumero);
    return clValeurs.pclGetValueByName(sGetNomSansAccolade().pszGet());
}

void COpParametre::_TransformeNQTypeKLType(CAny& clValeur, int bExecuteADO) const {
    // Dates and times as wide text become 8-bit text first; a value without
    // a type of its own then keeps that date or time type (not 8-bit text).
    if (clValeur.nGetTypeCode() == ANYTYPE_KLDATEW) clValeur.__nCastTo(ANYTYPE_KLDATEA, nullptr, 1);
    else if (clValeur.nGetTypeCode() == ANYTYPE_KLTIMEW) clValeur.__nCastTo(ANYTYPE_KLTIMEA, nullptr, 1);
    const uint16_t t = clValeur.nGetTypeCode();
    uint16_t W;
    if (m_eTypeNQ != NQTYPE_AUCUN) {
        W = CGetType::wGetKLTypeFromNQType(m_eTypeNQ);
    } else {
        W = ((t >= 1 && t <= 23) || t == 28 || t == 81 || t == 110 || t == 134 || t == 128 || t == 129)
                ? t
                : static_cast<uint16_t>(ANYTYPE_KLPSTRA);
    }
    if (bExecuteADO) {
        if (t != W && W != 128 && W != 129 && W != 26) clValeur.__nCastTo(W, nullptr, 1);
    } else if (t != W && W != 128 && W != 129) {
        // Compared, a number the item's integer type cannot hold keeps its
        // value and type: cast, it would equal one of the item's values and
        // give a key bound on it.
        if (!m_bEcrite && m_eTypeNQ != NQTYPE_AUCUN && bCastNombrePerd(clValeur, W)) return;
        nSQLCastAny(clValeur, W);
    }
}

COpExpression* COpParametre::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur,
                                                  int bObligatoire) {
    CAny* pclValeur = pclGetValueParam(clValeurs);
    // A database NULL (not the language's NULL, which means "no value") is
    // the SQL NULL: a NULL literal takes the parameter's place, so that a
    // driver's NULL parameter is written or compared as NULL instead of
    // taking away the column or the condition that holds it.
    if (pclValeur && pclValeur->bIsNullBD() && !pclValeur->bIsNull()) {
        return COpLitteral::s_pclNull(*this);
    }
    const bool bSansValeur = !pclValeur || pclValeur->nGetTypeCode() == ANYTYPE_VIDE;
    if (bObligatoire && (bSansValeur || pclValeur->bIsNull())) {
        if (pclErreur) {
            const CXYString<wchar_t> sNom = sGetNomSansAccolade();
            pclErreur->bLeveErreur(42, clGetPosition().stGetPosition(), sNom.pszGet());
        }
        return nullptr;
    }
    if (bSansValeur || pclValeur->bIsNull()) return nullptr;
    CAny clCopie(*pclValeur);
    _TransformeNQTypeKLType(clCopie);
    auto* pcl = new COpLitteral(clCopie, 0, 0, nullptr);
    pcl->SetTokenExpression(clGetTokenExpression());
    return pcl;
}
