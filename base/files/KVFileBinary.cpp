#include "base/files/KVFileBinary.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

uint8_t CKVFileBinary::ms_byCodeProduitCourant = 0;

CKVFileBinary::CKVFileBinary(uint32_t dwIdFichier) : m_dwIdFichier(dwIdFichier) {}
CKVFileBinary::CKVFileBinary(IXStream* piStream, uint32_t dwIdFichier) : CXFile(piStream), m_dwIdFichier(dwIdFichier) {}
CKVFileBinary::~CKVFileBinary() = default;

// ===========================================================================
// Errors
// ===========================================================================

const wchar_t* CKVFileBinary::_pszNomFichier() {
    const wchar_t* psz = pszGetName();
    return psz ? psz : L"";
}

CXError* CKVFileBinary::_pclDebutErreur(int eNiveau) {
    CXError* pclErreur = pclGetXError();
    if (pclErreur == nullptr) return nullptr;
    pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    pclErreur->InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    pclErreur->SetErrorLevel(static_cast<eERRORLEVEL>(eNiveau));
    return pclErreur;
}

void CKVFileBinary::_FinErreur(CXError* pclErreur) {
    if (pclErreur) pclErreur->AddInfo(EIT_SRCFILE, _pszNomFichier());
}

void CKVFileBinary::_vSetHeaderSigError(uint32_t dwSignature, CXError* pclErreur) {
    if (pclErreur == nullptr) return;
    pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    pclErreur->InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->SetSystemErrorParam(0);
    pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28555, L"25.0", _pszNomFichier(), L"");
    pclErreur->AddDebugMessagePrintf(L"##(CKVFile)-Signature geree=<%u>, signature lue=<%u>##",
                                     mg_dwSignatureFichierKorvan, dwSignature);
}

void CKVFileBinary::_vSetHeaderTypeError(CXError* pclErreur) {
    if (pclErreur == nullptr) return;
    pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    pclErreur->InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->SetSystemErrorParam(0);
    pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28259, _pszNomFichier());
}

// ===========================================================================
// Hooks
// ===========================================================================

bool CKVFileBinary::_vbAutoriseIdFichier(uint32_t dwIdFichier) { return dwIdFichier == m_dwIdFichier; }
bool CKVFileBinary::_vbGardeIDFichierDeserialise() { return false; }
uint32_t CKVFileBinary::_vdwGetIDFichierPourSauvegarde() { return m_dwIdFichier; }

// Window kinds common to all editions, and their mobile forms.
static bool s_bFenetreToutProduit(uint32_t dw) {
    return dw == 2 || dw == 8 || dw == 18 || dw == 20 || (dw >= 258 && dw <= 261);
}

// ===========================================================================
// Header
// ===========================================================================

void CKVFileBinary::_PrendEntete(const _stENTETE_FICHIER_KORVAN& st) {
    m_byCodeProduit = st.byCodeProduit;
    m_byVersionMajeure = st.byVersionMajeure;
    m_wVersionMineure = st.wVersionMineure;
    m_dwTailleEntete = st.dwTailleEntete;
    m_wFormat = st.wFormat;
    m_wReserve = st.wReserve;
}

bool CKVFileBinary::bReadHeader(int64_t nPosition) {
    _stENTETE_FICHIER_KORVAN st{};
    uint32_t nLu = 0;
    if (!CXFile::bRead(nPosition, &st, sizeof(st), &nLu) || nLu != sizeof(st)) return false;

    if (st.dwSignature != mg_dwSignatureFichierKorvan) {
        CXError* pclErreur = pclGetXError();
        _vSetHeaderSigError(st.dwSignature, pclErreur);
        _FinErreur(pclErreur);
        return false;
    }
    _PrendEntete(st);

    if (m_dwIdFichier == 0) {
        m_dwIdFichier = st.dwIdFichier;
    } else if (m_dwIdFichier == nID_FENETRE_TOUT_PRODUIT && s_bFenetreToutProduit(st.dwIdFichier)) {
        m_dwIdFichier = st.dwIdFichier;
    } else if (_vbAutoriseIdFichier(st.dwIdFichier)) {
        if (_vbGardeIDFichierDeserialise()) m_dwIdFichier = st.dwIdFichier;
    } else {
        CXError* pclErreur = pclGetXError();
        _vSetHeaderTypeError(pclErreur);
        if (pclErreur)
            pclErreur->AddDebugMessagePrintf(L"##(CKVFile)-Type demande=<%u>, type lu=<%u>##", m_dwIdFichier,
                                             st.dwIdFichier);
        _FinErreur(pclErreur);
        return false;
    }

    if (st.dwTailleEntete < nTAILLE_ENTETE) {
        CXError* pclErreur = _pclDebutErreur(ERRORLEVEL_FATALE);
        if (pclErreur) {
            pclErreur->SetSystemErrorParam(0);
            pclErreur->AddDebugMessagePrintf(L"##(CKVFile)-Taille entete attendue=<%u>, Taille entete lue=<%u>##",
                                             nTAILLE_ENTETE, st.dwTailleEntete);
            pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28011, _pszNomFichier());
        }
        _FinErreur(pclErreur);
        return false;
    }
    return bSeek(nPosition + st.dwTailleEntete, IXStream::eSEEK_BEGIN);
}

void CKVFileBinary::_RemplitEntete(_stENTETE_FICHIER_KORVAN* pst) {
    uint32_t dwId = _vdwGetIDFichierPourSauvegarde();
    if (dwId == nID_FENETRE_TOUT_PRODUIT) dwId = 2;
    pst->dwSignature = mg_dwSignatureFichierKorvan;
    pst->dwTailleEntete = nTAILLE_ENTETE;
    pst->dwIdFichier = dwId;
    pst->wVersionMineure = 0;
    pst->byVersionMajeure = nVERSION_MAJEURE;
    pst->byCodeProduit = ms_byCodeProduitCourant;
    pst->wFormat = m_wFormat;
    pst->wReserve = 0;
    m_dwIdFichier = dwId;
    m_byCodeProduit = pst->byCodeProduit;
    m_byVersionMajeure = pst->byVersionMajeure;
    m_wVersionMineure = 0;
    m_dwTailleEntete = nTAILLE_ENTETE;
    m_wReserve = 0;
}

bool CKVFileBinary::bWriteHeader(int64_t nPosition) {
    _stENTETE_FICHIER_KORVAN st{};
    return bWriteHeaderEx(nPosition, &st);
}

bool CKVFileBinary::bWriteHeaderEx(int64_t nPosition, _stENTETE_FICHIER_KORVAN* pst) {
    _RemplitEntete(pst);
    if (!bSeek(nPosition, IXStream::eSEEK_BEGIN)) return false;
    uint32_t nEcrit = 0;
    if (!CXFile::bWrite(pst, sizeof(*pst), &nEcrit)) return false;
    if (nEcrit != sizeof(*pst)) {
        CXError* pclErreur = _pclDebutErreur(ERRORLEVEL_FATALE);
        if (pclErreur) {
            pclErreur->SetSystemErrorParam(0);
            pclErreur->AddDebugMessagePrintf(L"##(IXStream)-A ecrire=<%u>, ecrit=<%u>##", nTAILLE_ENTETE, nEcrit);
            pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28009, _pszNomFichier());
        }
        _FinErreur(pclErreur);
        return false;
    }
    return true;
}

// ===========================================================================
// Opening
// ===========================================================================

bool CKVFileBinary::__bEtapeEntete(IXStream::eCREATE eCreate, int nCree, bool bForce, uint16_t wFormat) {
    bool bOk;
    if (eCreate == IXStream::eCREATE_CREATE || (eCreate == IXStream::eCREATE_OPEN_ALWAYS && nCree) || bForce) {
        m_wFormat = wFormat;
        bOk = bWriteHeader(0);
    } else {
        bOk = bReadHeader(0);
    }
    if (!bOk) Close();
    return bOk;
}

bool CKVFileBinary::bOpen(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess,
                          IXStream::eSHARE eShare, IXStream::eCREATE eCreate, IXStream::eFLAG eFlag) {
    return bOpenEx(pszChemin, wFormat, eAccess, eShare, eCreate, eFlag, false);
}

bool CKVFileBinary::bOpenEx(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess,
                            IXStream::eSHARE eShare, IXStream::eCREATE eCreate, IXStream::eFLAG eFlag,
                            bool bForceEntete) {
    int nCree = 0;
    if (!CXFile::bOpen(pszChemin, eAccess, eShare, eCreate, eFlag, &nCree)) return false;
    return __bEtapeEntete(eCreate, nCree, bForceEntete, wFormat);
}

bool CKVFileBinary::bReopen(uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
                            IXStream::eCREATE eCreate, IXStream::eFLAG eFlag) {
    // bReopen gives no "created" answer: a creation value 0x40 is taken as
    // opening an existing file.
    if (!CXFile::bReopen(eAccess, eShare, eCreate, eFlag)) return false;
    return __bEtapeEntete(eCreate, 0, false, wFormat);
}

bool CKVFileBinary::bTryOpen(const wchar_t* pszChemin, int nMode, IXStream::eSHARE eShare) {
    if (!CXFile::bOpen(pszChemin, IXStream::eACCESS_READ, eShare, IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE,
                       nullptr))
        return false;
    _stENTETE_FICHIER_KORVAN st{};
    uint32_t nLu = 0;
    if (!CXFile::bRead(&st, sizeof(st), &nLu)) return false;
    if (nLu == sizeof(st) && st.dwSignature == mg_dwSignatureFichierKorvan && st.dwTailleEntete >= nTAILLE_ENTETE) {
        m_dwIdFichier = st.dwIdFichier;
        _PrendEntete(st);
        return nMode != 0 || bSeek(0, IXStream::eSEEK_BEGIN);
    }
    m_dwIdFichier = 0;
    return bSeek(0, IXStream::eSEEK_BEGIN);
}

// ===========================================================================
// Static probes
// ===========================================================================

static bool s_bExtensionFtx(const wchar_t* pszChemin) {
    if (pszChemin == nullptr) return false;
    const size_t n = wcslen(pszChemin);
    if (n < 4 || pszChemin[n - 4] != L'.') return false;
    return std::towlower(pszChemin[n - 3]) == L'f' && std::towlower(pszChemin[n - 2]) == L't' &&
           std::towlower(pszChemin[n - 1]) == L'x';
}

int CKVFileBinary::s_eGetEnteteFichierInconnu(_stENTETE_FICHIER_KORVAN* pst, IXStream* piStream,
                                              const wchar_t* pszChemin) {
    _stENTETE_FICHIER_KORVAN st{};
    uint32_t nLu = 0;
    bool bLu;
    if (piStream && piStream->bIsOpen()) {
        bLu = piStream->bRead(int64_t(0), &st, sizeof(st), &nLu);
        if (pszChemin == nullptr) pszChemin = piStream->pszGetName();
    } else {
        CXFile clFichier;
        if (pszChemin == nullptr || !clFichier.bOpen(pszChemin, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                                                     IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr))
            return 0;
        bLu = clFichier.bRead(&st, sizeof(st), &nLu);
    }
    if (!bLu || nLu != sizeof(st) || st.dwSignature != mg_dwSignatureFichierKorvan) return 1;
    if (st.dwIdFichier == 0x70002 && s_bExtensionFtx(pszChemin)) st.dwIdFichier = 0x70006;
    if (pst) *pst = st;
    return 2;
}

int CKVFileBinary::s_xeGetEnteteFichierInconnu(_stENTETE_FICHIER_KORVAN* pst, IXStream* piStream,
                                               const wchar_t* pszChemin) {
    _stENTETE_FICHIER_KORVAN st;
    std::memset(&st, 0xCD, sizeof(st));
    uint32_t nLu = 0;
    if (piStream && piStream->bIsOpen()) {
        piStream->xRead(int64_t(0), &st, sizeof(st), &nLu);
        if (pszChemin == nullptr) pszChemin = piStream->pszGetName();
    } else {
        CXFile clFichier;
        clFichier.xOpen(pszChemin ? pszChemin : L"", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                        IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr);
        clFichier.xRead(&st, sizeof(st), &nLu);
    }
    if (nLu != sizeof(st) || st.dwSignature != mg_dwSignatureFichierKorvan) return 1;
    if (st.dwIdFichier == 0x70002 && s_bExtensionFtx(pszChemin)) st.dwIdFichier = 0x70006;
    if (pst) *pst = st;
    return 2;
}

int CKVFileBinary::s_eGetEnteteFichierInconnu(const wchar_t* pszChemin, _stENTETE_FICHIER_KORVAN* pst) {
    return s_eGetEnteteFichierInconnu(pst, nullptr, pszChemin);
}

uint8_t CKVFileBinary::byGetCodeProduit(const wchar_t* pszChemin) {
    CXFile clFichier;
    if (pszChemin == nullptr || !clFichier.bOpen(pszChemin, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                                                 IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr))
        return 0;
    uint8_t aby[20];
    uint32_t nLu = 0;
    if (!clFichier.bRead(aby, sizeof(aby), &nLu) || nLu != sizeof(aby)) return 0;
    return aby[15];
}
