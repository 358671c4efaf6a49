#include "sql/types/MapTypeRubrique.h"

#include <cwchar>
#include <new>

#include "base/containers/Tableau.h"
#include "base/resources/accesdllres.h"
#include "sql/module/ErreurSQL.h"
#include "sql/types/TablesTypes.h"

CMapTypeRubrique* gpclMapType = nullptr;

namespace {

constexpr wchar_t SIGNE_FORMAT = L'\u00B1';
constexpr int FORMAT_CHIFFRES_MAX = 255;

const unsigned TAB_PREMIERS[] = {17, 53, 97, 193, 389, 769, 1543, 3079, 6151, 12289, 24593, 49157};

// The first prime whose half holds n elements.
unsigned nPremierPour(unsigned n) {
    for (unsigned p : TAB_PREMIERS)
        if (p / 2 >= n) return p;
    return TAB_PREMIERS[sizeof TAB_PREMIERS / sizeof TAB_PREMIERS[0] - 1];
}

bool bGenreIdAuto(uint16_t nGenreFichier) {
    return nGenreFichier == 0 || nGenreFichier == 1 || nGenreFichier == 7 || nGenreFichier == 8;
}

}  // namespace

const STLigneTypeNQ* pstGetLigneTypeNQ(int nType) {
    for (const STLigneTypeNQ& st : gtabLignesTypeNQ)
        if (st.eType == nType) return &st;
    return nullptr;
}

// ---- CInfoType ----

CTString CInfoType::clGetFormat() const {
    return s_clGetFormat(m_nPartieEntiere, m_nPartieDecimale, (m_dwFlags & FLAG_NON_SIGNE) == 0);
}

uint16_t CInfoType::eGetKLTypeBase(uint16_t nGenreFichier, uint16_t nCodeAcces) const {
    if ((m_dwFlags & FLAG_IDAUTO) != 0 &&
        (nGenreFichier == 0 || nGenreFichier == 3 || nGenreFichier == 7 || nGenreFichier == 8 || nCodeAcces == 102))
        return (m_dwFlags & FLAG_UUID) != 0 ? 154 : 8;
    return m_wTypeKL;
}

uint32_t CInfoType::nGetIDResTailleVariable(unsigned nTaille) const {
    if (m_eType != NQTYPE_HEURE) return m_nRessourceNom;
    switch (nTaille) {
        case 2: return 25459;
        case 6: return 25460;
        case 8: return 25461;
        case 9: return 25462;
        default: return 28049;
    }
}

CTString CInfoType::s_clGetFormat(int nChiffres, int nDecimales, int bSigne) {
    CTString s;
    if (bSigne) {
        const wchar_t sz[2] = {SIGNE_FORMAT, 0};
        s.Add(sz);
    }
    for (int n = nChiffres; n >= 1; --n) {
        s.Add(L"9");
        if (n % 3 == 1 && n > 3) s.Add(L" ");
    }
    if (nDecimales > 0) {
        s.Add(L",");
        for (int i = 0; i < nDecimales; ++i) s.Add(L"9");
    }
    return s;
}

bool CInfoType::s_bAnalyseFormat(const wchar_t* psz, int* pnChiffres, int* pnDecimales, int* pbSigne) {
    *pnChiffres = 0;
    *pnDecimales = 0;
    *pbSigne = 0;
    bool bDecimales = false;
    for (const wchar_t* p = psz ? psz : L""; *p; ++p) {
        const wchar_t c = *p;
        if (c >= L'0' && c <= L'9') {
            ++(bDecimales ? *pnDecimales : *pnChiffres);
            continue;
        }
        if (!bDecimales) {
            if (c == L' ') continue;
            if (c == L',') {
                bDecimales = true;
                continue;
            }
        }
        if (c == SIGNE_FORMAT || c == L'+' || c == L'-') *pbSigne = 1;
    }
    if (*pnDecimales != 0) *pbSigne = 1;
    return *pnChiffres + *pnDecimales > 0;
}

CTString CInfoType::s_clCompressFormat(const wchar_t* psz) {
    int nChiffres, nDecimales, bSigne;
    s_bAnalyseFormat(psz, &nChiffres, &nDecimales, &bSigne);
    wchar_t sz[48];
    swprintf(sz, 48, bSigne ? L"#\u00B1%d,%d" : L"#%d,%d", nChiffres, nDecimales);
    return CTString(sz);
}

CTString CInfoType::s_clDecompressFormat(const wchar_t* psz) {
    if (!psz || !*psz) return CTString();
    if (psz[0] != L'#') return CTString(psz);
    const wchar_t* p = psz + 1;
    int bSigne = 0;
    if (*p == SIGNE_FORMAT || *p == L'+' || *p == L'-') {
        bSigne = 1;
        ++p;
    }
    // Decimal numbers read digit by digit. A count is held in 8 bits by the
    // catalogue's entries: a damaged text asking for more gets 255, so that
    // it cannot make an enormous format.
    auto nLit = [](const wchar_t*& q) {
        int n = 0;
        while (*q >= L'0' && *q <= L'9') {
            n = n * 10 + (*q - L'0');
            if (n > FORMAT_CHIFFRES_MAX) n = FORMAT_CHIFFRES_MAX;
            ++q;
        }
        return n;
    };
    const int nChiffres = nLit(p);
    while (*p && *p != L',') ++p;
    int nDecimales = 0;
    if (*p == L',') {
        ++p;
        nDecimales = nLit(p);
    }
    return s_clGetFormat(nChiffres, nDecimales, bSigne);
}

// ---- CMapTypeRubrique ----

CMapTypeRubrique::CMapTypeRubrique() {}

CMapTypeRubrique::~CMapTypeRubrique() {
    for (unsigned i = 0; i < m_nNbAlveole; ++i) {
        STElement* p = m_ppAlveoles[i];
        while (p) {
            STElement* pSuivant = p->pSuivant;
            delete p->pclValeur;
            delete p;
            p = pSuivant;
        }
    }
    delete[] m_ppAlveoles;
}

void CMapTypeRubrique::_xRedimensionne(unsigned nNbAlveole) {
    STElement** ppNouveau = new STElement*[nNbAlveole]();
    STElement** ppAncien = m_ppAlveoles;
    const unsigned nAncien = m_nNbAlveole;
    m_ppAlveoles = ppNouveau;
    m_nNbAlveole = nNbAlveole;
    // The old buckets are chained into the first new one, then spread.
    for (unsigned i = 0; i < nAncien; ++i) {
        STElement* p = ppAncien[i];
        while (p) {
            STElement* pSuivant = p->pSuivant;
            p->pSuivant = m_ppAlveoles[0];
            m_ppAlveoles[0] = p;
            p = pSuivant;
        }
    }
    delete[] ppAncien;
    _RehashElement();
}

void CMapTypeRubrique::_RehashElement() {
    STElement* pTous = nullptr;
    for (unsigned i = 0; i < m_nNbAlveole; ++i) {
        STElement* p = m_ppAlveoles[i];
        m_ppAlveoles[i] = nullptr;
        while (p) {
            STElement* pSuivant = p->pSuivant;
            p->pSuivant = pTous;
            pTous = p;
            p = pSuivant;
        }
    }
    while (pTous) {
        STElement* pSuivant = pTous->pSuivant;
        const unsigned n = static_cast<uint32_t>(pTous->eCle) % m_nNbAlveole;
        pTous->pSuivant = m_ppAlveoles[n];
        m_ppAlveoles[n] = pTous;
        pTous = pSuivant;
    }
}

void CMapTypeRubrique::_xAjoute(eNQTYPES eCle, CInfoType* pclValeur) {
    if (m_nNbAlveole == 0 || m_nNbElement + 1 > m_nNbAlveole / 2) _xRedimensionne(nPremierPour(m_nNbElement + 1));
    STElement* p = new STElement{eCle, pclValeur, nullptr};
    const unsigned n = static_cast<uint32_t>(eCle) % m_nNbAlveole;
    p->pSuivant = m_ppAlveoles[n];
    m_ppAlveoles[n] = p;
    ++m_nNbElement;
}

void CMapTypeRubrique::Init() {
    if (m_bInit) return;
    m_bInit = 1;
    for (const STLigneTypeNQ& st : gtabLignesTypeNQ) {
        CInfoType* pcl = new CInfoType;
        pcl->m_nTaille = st.nTaille;
        pcl->m_nPartieEntiere = st.nPartieEntiere;
        pcl->m_nPartieDecimale = st.nPartieDecimale;
        pcl->m_nRessourceNom = st.nRessourceNom;
        pcl->m_dwFlags = st.dwFlags;
        pcl->m_wTypeKL = st.wTypeKL;
        pcl->m_eType = st.eType;
        try {
            _xAjoute(st.eType, pcl);
        } catch (...) {
            delete pcl;
            throw;
        }
    }
}

const CInfoType* CMapTypeRubrique::pclGetType(eNQTYPES eType) const {
    if (m_nNbAlveole == 0) return nullptr;
    for (const STElement* p = m_ppAlveoles[static_cast<uint32_t>(eType) % m_nNbAlveole]; p; p = p->pSuivant)
        if (p->eCle == eType) return p->pclValeur;
    return nullptr;
}

bool CMapTypeRubrique::s_bFichierAccepteIdAuto(uint16_t nGenreFichier) { return bGenreIdAuto(nGenreFichier); }

eNQTYPES CMapTypeRubrique::s_eTypeCleEtrangereIDAuto(uint16_t nGenreFichier, eNQTYPES eType) {
    if (!bGenreIdAuto(nGenreFichier)) return NQTYPE_AUCUN;
    switch (eType) {
        case NQTYPE_IDAUTO8: return NQTYPE_I8;
        case NQTYPE_IDAUTO4: return NQTYPE_I4;
        case NQTYPE_UUID_AUTO: return NQTYPE_UUID;
        case NQTYPE_UUID256_AUTO: return NQTYPE_UUID256;
        default: return NQTYPE_AUCUN;
    }
}

void CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(uint16_t nGenreFichier, eNQTYPES eType,
                                                              CTTableau<eNQTYPES>* ptabTypes) {
    if (bGenreIdAuto(nGenreFichier)) {
        switch (eType) {
            case NQTYPE_IDAUTO8:
                ptabTypes->xAjoute(NQTYPE_UI8);
                ptabTypes->xAjoute(NQTYPE_I8);
                return;
            case NQTYPE_IDAUTO4:
                ptabTypes->xAjoute(NQTYPE_UI4);
                ptabTypes->xAjoute(NQTYPE_I4);
                return;
            case NQTYPE_UUID_AUTO: ptabTypes->xAjoute(NQTYPE_UUID); return;
            case NQTYPE_UUID256_AUTO: ptabTypes->xAjoute(NQTYPE_UUID256); return;
            default: break;
        }
    }
    ptabTypes->xAjoute(NQTYPE_AUCUN);
}

bool CMapTypeRubrique::s_bConnexionCompatible(uint16_t nGenreFichier, eCNXTYPE eConnexion, uint16_t nCodeAcces) {
    const int nCnx = eConnexion;
    switch (nGenreFichier) {
        case 1:
            if ((nCodeAcces == 103) != (nCnx == 11)) return false;
            if (nCodeAcces == 100 && nCnx != 16) return false;
            return nCodeAcces != 102;
        case 7: return !(nCnx == 11 && nCodeAcces != 103);
        case 0:
            if (((nCodeAcces >= 1 && nCodeAcces <= 5) || nCodeAcces == 209) && nCnx != 5) return false;
            return !(nCnx == 11 && nCodeAcces != 103);
        default: return false;
    }
}

bool CMapTypeRubrique::s_bFichierConnexionObligatoire(uint16_t nGenreFichier, uint16_t nCodeAcces) {
    if (nGenreFichier == 1) return nCodeAcces == 103;
    if (nGenreFichier == 0 || nGenreFichier == 7)
        return !((nCodeAcces >= 1 && nCodeAcces <= 5) || nCodeAcces == 209 || nCodeAcces == 304);
    return false;
}

int CMapTypeRubrique::s_eConnectionToType(eCNXTYPE eConnexion, uint16_t* pnCodeAcces) {
    *pnCodeAcces = 0;
    const int nCnx = eConnexion;
    switch (nCnx) {
        case 11: *pnCodeAcces = 103; return 1;
        case 12: *pnCodeAcces = 304; return 0;
        case 16: *pnCodeAcces = 100; return 1;
        default: return (nCnx >= 1 && nCnx <= 19) ? 0 : -1;
    }
}

bool CMapTypeRubrique::s_bConnexionNatif(eCNXTYPE eConnexion) {
    const int nCnx = eConnexion;
    return !(nCnx == 0 || nCnx == 1 || nCnx == 11 || nCnx == 16 || nCnx == 17);
}

bool CMapTypeRubrique::s_bFichierAccepteTableau(uint16_t nGenreFichier, eCNXTYPE eConnexion) {
    if (nGenreFichier == 1) return true;
    if (nGenreFichier == 0) return eConnexion == 4;
    return false;
}

// ---- Module-wide entry points ----

void TYPERUB_Init() {
    if (gpclMapType) return;
    CMapTypeRubrique* pcl = new CMapTypeRubrique();
    try {
        pcl->Init();
    } catch (...) {
        delete pcl;
        throw;
    }
    gpclMapType = pcl;
}

void TYPERUB_Term() {
    if (gpclMapType && gpclMapType->bEstInit()) {
        delete gpclMapType;
        gpclMapType = nullptr;
    }
}

bool TYPERUB_bEstInit() { return gpclMapType && gpclMapType->bEstInit(); }

bool TYPERUB_bGetType(eNQTYPES eType, CInfoType& clInfo) {
    if (!gpclMapType || gpclMapType->nGetNbElement() == 0) return false;
    const CInfoType* pcl = gpclMapType->pclGetType(eType);
    if (!pcl) return false;
    clInfo = *pcl;
    return true;
}

bool TYPERUB_bGetType(eNQTYPES eType, const CInfoType** ppclInfo) {
    if (!gpclMapType) return false;
    *ppclInfo = nullptr;
    if (gpclMapType->nGetNbElement() == 0) return false;
    *ppclInfo = gpclMapType->pclGetType(eType);
    return *ppclInfo != nullptr;
}

CTString TYPERUB_csGetNomTypeFromNQType(eNQTYPES eType) {
    CTString s;
    const CInfoType* pcl = nullptr;
    if (TYPERUB_bGetType(eType, &pcl)) DLLRES_bLoadString(&gstMyModuleInfo28, pcl->m_nRessourceNom, &s, 0);
    return s;
}

eNQTYPES eGetAggregatedType(eNQTYPES a, eNQTYPES b) {
    // Callers pass codes of the table; anything else has no common type.
    if (a < 0 || a > NQTYPE_MAX || b < 0 || b > NQTYPE_MAX) return NQTYPE_AUCUN;
    return static_cast<eNQTYPES>(gtabTypeAgrege[a][b]);
}

eNQTYPES eConvertHITEMTYPE2NQTYPES(_eHITEMTYPE eType) {
    const int n = eType;
    if (n < 0 || n > 38) return NQTYPE_AUCUN;
    return static_cast<eNQTYPES>(gtabHItemVersNQ[n]);
}
