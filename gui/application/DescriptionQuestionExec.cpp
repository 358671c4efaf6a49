#include "gui/application/DescriptionQuestionExec.h"

#include <cwchar>

#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBufferMark.h"
#include "gui/composante/ErreursOBJ.h"

namespace {
// Reader levels and lowest versions read of the three sections.
constexpr uint32_t kNIVEAU_DESCRIPTION = 1;
constexpr uint32_t kNIVEAU_BOUTON = 0;
constexpr uint32_t kNIVEAU_LISTE = 0;
// The smallest section: its length and a header.
constexpr uint32_t kSECTION_MIN = 4 + sizeof(STKVBufferEntete);
// The smallest stored button: a section with two empty texts and the value.
constexpr uint32_t kBOUTON_MIN = kSECTION_MIN + 1 + 1 + 4;
// 8-bit stored strings of older writers are in the Western code page.
constexpr unsigned kPAGE_CODE_STOCKAGE = 1252;

void Erreur(CXError* pclErreur, unsigned nCode) {
    if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nCode);
}

// A stored string; a missing one is a damaged record.
void xLitTexte(CKVBufferMark& clBuffer, CTString& s) {
    if (!clBuffer.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, kPAGE_CODE_STOCKAGE))
        throw CXErrorModule(L"stored string missing", KVERR_ENREGISTREMENT_ENDOMMAGE);
}

// Opens a section: its length (at least a header's worth) and its header.
// *pnFin receives the section's end, at most the data's end. False with the
// error set when the section is damaged or its header refused.
bool bOuvreSection(CKVBufferMark& clBuffer, uint32_t nNiveau, uint32_t* pnVersion, size_t* pnFin,
                   CXError* pclErreur) {
    uint32_t nLongueur = 0;
    size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &nLongueur);
    if (nFin > clBuffer.nGetSize()) nFin = clBuffer.nGetSize();
    *pnFin = nFin;
    if (nLongueur < kSECTION_MIN) {
        Erreur(pclErreur, KVERR_ENREGISTREMENT_ENDOMMAGE);
        return false;
    }
    const int n = CKVBufferMark::s_nReadEntete(clBuffer, nNiveau, 0, pnVersion, nullptr);
    if (n == CKVBufferMark::nENTETE_OK) return true;
    Erreur(pclErreur, static_cast<unsigned>(CKVBufferMark::s_nMessageEntete(n)));
    return false;
}

size_t nResteSection(const CKVBufferMark& clBuffer, size_t nFin) {
    return nFin > clBuffer.nGetOffset() ? nFin - clBuffer.nGetOffset() : 0;
}

// A count or size read from the data, refused (10201, the reader at the
// section's end) when the section cannot hold nUnite bytes for each.
void xVerifieDansSection(CKVBufferMark& clBuffer, size_t nFin, uint32_t n, uint32_t nUnite) {
    if (uint64_t{n} * nUnite <= nResteSection(clBuffer, nFin)) return;
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    throw CXErrorModule(L"count or size past the end of its section", KVERR_ENREGISTREMENT_ENDOMMAGE);
}
}  // namespace

// ---- CQuestionBoutonExec ----

bool CQuestionBoutonExec::bDeserialize(CKVBufferMark& clBuffer, CXError* pclErreur) {
    uint32_t nVersion = 0;
    size_t nFin = clBuffer.nGetOffset();
    try {
        if (!bOuvreSection(clBuffer, kNIVEAU_BOUTON, &nVersion, &nFin, pclErreur)) return false;
        xLitTexte(clBuffer, m_sLibelle);
        xLitTexte(clBuffer, m_sTexte2);
        clBuffer.xGetValeur(m_nValeurRetour);
    } catch (const CXError&) {
        Erreur(pclErreur, KVERR_ENREGISTREMENT_ENDOMMAGE);
        CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        return false;
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

// ---- CDescriptionQuestionExec ----

CDescriptionQuestionExec::CDescriptionQuestionExec(const CDescriptionQuestionExec& cl)
    : m_nIdentifiant(cl.m_nIdentifiant),
      m_sMessage(cl.m_sMessage),
      m_nType(cl.m_nType),
      m_sImage(cl.m_sImage),
      m_nBoutonDefaut(cl.m_nBoutonDefaut),
      m_nBoutonAnnulation(cl.m_nBoutonAnnulation),
      m_sTitre(cl.m_sTitre),
      m_nTypeChampSaisie(cl.m_nTypeChampSaisie),
      m_clDescriptionChampSaisie(&cl.m_clDescriptionChampSaisie) {
    try {
        for (int i = 0; i < cl.nGetNbBouton(); ++i) {
            auto* p = new CQuestionBoutonExec(*cl.m_tabBouton[i]);
            try {
                m_tabBouton.xAjoute(p);
            } catch (...) {
                delete p;
                throw;
            }
        }
    } catch (...) {
        _SupprimeBoutons();
        throw;
    }
}

CDescriptionQuestionExec::~CDescriptionQuestionExec() { _SupprimeBoutons(); }

void CDescriptionQuestionExec::_SupprimeBoutons() {
    for (int i = 0; i < m_tabBouton.nGetNbElement(); ++i) delete m_tabBouton[i];
    m_tabBouton.SupprimeToutEtLibere();
}

void CDescriptionQuestionExec::AjouteBouton(const wchar_t* pszLibelle) {
    auto* p = new CQuestionBoutonExec(nGetNbBouton() + 1);
    try {
        p->m_sLibelle = pszLibelle;
        m_tabBouton.xAjoute(p);
    } catch (...) {
        delete p;
        throw;
    }
}

void CDescriptionQuestionExec::AjouteBoutonFromIDRes(unsigned nId) {
    CTString s;
    DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), nId, &s, 0);
    AjouteBouton(s.pszGet());
}

bool CDescriptionQuestionExec::bDeserialize(CKVBufferMark& clBuffer, CXError* pclErreur) {
    uint32_t nVersion = 0;
    size_t nFin = clBuffer.nGetOffset();
    try {
        if (!bOuvreSection(clBuffer, kNIVEAU_DESCRIPTION, &nVersion, &nFin, pclErreur)) return false;
        clBuffer.xGetValeur(m_nIdentifiant);
        xLitTexte(clBuffer, m_sMessage);
        clBuffer.xGetValeur(m_nType);
        xLitTexte(clBuffer, m_sImage);
        // The cancel button is stored before the default button.
        clBuffer.xGetValeur(m_nBoutonAnnulation);
        clBuffer.xGetValeur(m_nBoutonDefaut);
        uint32_t nBouton = 0;
        clBuffer.xGetValeur(nBouton);
        xVerifieDansSection(clBuffer, nFin, nBouton, kBOUTON_MIN);
        for (uint32_t i = 0; i < nBouton; ++i) {
            auto* p = new CQuestionBoutonExec;
            try {
                m_tabBouton.xAjoute(p);
            } catch (...) {
                delete p;
                throw;
            }
            if (!p->bDeserialize(clBuffer, pclErreur)) {
                CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
                return false;
            }
        }
        if (nVersion >= 1) {
            clBuffer.xGetValeur(m_nTypeChampSaisie);
            if (m_nTypeChampSaisie != 0) {
                uint32_t nTaille = 0;
                clBuffer.xGetValeur(nTaille);
                xVerifieDansSection(clBuffer, nFin, nTaille, 1);
                m_clDescriptionChampSaisie.SetSize(nTaille);
                if (nTaille && !clBuffer.Get(m_clDescriptionChampSaisie.pGetBuffer(), nTaille))
                    throw CXErrorModule(L"input control description truncated", KVERR_ENREGISTREMENT_ENDOMMAGE);
            }
        }
        if (nVersion >= 2) {
            int32_t nReserve = 0;
            clBuffer.xGetValeur(nReserve);
        }
    } catch (const CXError&) {
        Erreur(pclErreur, KVERR_ENREGISTREMENT_ENDOMMAGE);
        CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        return false;
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

// ---- CListeDescriptionQuestionExec ----

namespace {
// Keys are the descriptions' own identifiers (pointers to 64-bit values).
int nCompareIdentifiant(const void* a, const void* b) {
    const uint64_t x = *static_cast<const uint64_t*>(a), y = *static_cast<const uint64_t*>(b);
    return x == y ? 0 : (x < y ? -1 : 1);
}
uint32_t dwHashIdentifiant(const void* p) {
    const uint64_t n = *static_cast<const uint64_t*>(p);
    return static_cast<uint32_t>(n ^ (n >> 32));
}
}  // namespace

CListeDescriptionQuestionExec::CListeDescriptionQuestionExec() {
    SetCmp(nCompareIdentifiant);
    SetHashVal(dwHashIdentifiant);
}

CListeDescriptionQuestionExec::~CListeDescriptionQuestionExec() {
    uint32_t nPosition = 0;
    void* pValeur = nullptr;
    const void* pCle = nullptr;
    while (bParseTable(&nPosition, false, &pValeur, &pCle)) delete static_cast<CDescriptionQuestionExec*>(pValeur);
}

bool CListeDescriptionQuestionExec::bDeserialize(CKVBufferMark& clBuffer, CXError* pclErreur) {
    uint32_t nVersion = 0;
    size_t nFin = clBuffer.nGetOffset();
    uint32_t nNombre = 0;
    try {
        if (!bOuvreSection(clBuffer, kNIVEAU_LISTE, &nVersion, &nFin, pclErreur)) return false;
        clBuffer.xGetValeur(nNombre);
    } catch (const CXError&) {
        // Truncated, or packed data that does not unpack.
        Erreur(pclErreur, KVERR_ENREGISTREMENT_ENDOMMAGE);
        CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        return false;
    }
    // Each description read moves the reader past its own section (at
    // least a header's worth), so a count larger than the data ends at the
    // first description missing.
    for (uint32_t i = 0; i < nNombre; ++i) {
        auto* p = new CDescriptionQuestionExec;
        if (!p->bDeserialize(clBuffer, pclErreur)) {
            delete p;
            CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
            return false;
        }
        if (bGetElement(&p->m_nIdentifiant, nullptr, nullptr)) {
            delete p;  // the first one read stays
            continue;
        }
        try {
            xAddElement(&p->m_nIdentifiant, p);
        } catch (...) {
            delete p;
            throw;
        }
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

CDescriptionQuestionExec* CListeDescriptionQuestionExec::pclGetQuestion(uint64_t nIdentifiant,
                                                                        CXError* pclErreur) const {
    void* pValeur = nullptr;
    if (bGetElement(&nIdentifiant, &pValeur, nullptr)) return static_cast<CDescriptionQuestionExec*>(pValeur);
    if (pclErreur) {
        wchar_t sz[32];
        std::swprintf(sz, 32, L"%llu", static_cast<unsigned long long>(nIdentifiant));
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_QUESTION_ABSENTE, sz);
    }
    return nullptr;
}
