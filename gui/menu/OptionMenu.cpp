#include "gui/menu/OptionMenu.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/menu/BackendMenu.h"
#include "gui/menu/LectureMenu.h"
#include "gui/menu/Menu.h"
#include "gui/style/Style.h"
#include "gui/style/StyleMenu.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvmenu {

[[noreturn]] void ThrowTaille(CKVBuffer& clBuffer, size_t nDebut, size_t nManque) {
    kvstyle::ThrowCourt(clBuffer, nDebut, nManque);
}

uint32_t nLitMot(CKVBuffer& clBuffer, size_t nDebut) { return kvstyle::nLitMot(clBuffer, nDebut); }

namespace {
// A marked string whose announced length runs past the data: the buffer
// would take the stub for an 8-bit string and go on inside the record.
bool bChaineMarqueeCoupee(CKVBuffer& clBuffer) {
    const size_t nReste = clBuffer.nGetRemaining();
    if (nReste < 4) return false;
    uint32_t nMarque = 0, nLongueur = 0;
    std::memcpy(&nMarque, clBuffer.pbyGetPosition(), 4);
    if (nMarque != nMARK_START_TSTRINGUTF8) return false;
    if (nReste < 8) return true;
    std::memcpy(&nLongueur, clBuffer.pbyGetPosition() + 4, 4);
    return nLongueur > nReste;
}
}  // namespace

void LitTexte(CKVBuffer& clBuffer, size_t nDebut, CObjetAPCodeOBJ* pclObjet, CTString& s) {
    if (clBuffer.nGetRemaining() == 0 || bChaineMarqueeCoupee(clBuffer)) ThrowTaille(clBuffer, nDebut, 1);
    bool bLu = false;
    try {
        bLu = pclObjet ? pclObjet->bDeserialiseStrCurrentCP(clBuffer, s)
                       : clBuffer.bReadString(s, clBuffer.eGetModeDeserialTString(), 1252);
    } catch (const CXError&) {
        bLu = false;
    }
    if (!bLu) ThrowTaille(clBuffer, nDebut, 1);
}

void LitNom(CKVBuffer& clBuffer, size_t nDebut, CSTRStandard& clNom) {
    if (clBuffer.nGetRemaining() == 0 || bChaineMarqueeCoupee(clBuffer)) ThrowTaille(clBuffer, nDebut, 1);
    bool bLu = false;
    try {
        bLu = clBuffer.bReadString(clNom, clBuffer.eGetModeDeserialTString(), 1252);
    } catch (const CXError&) {
        bLu = false;
    }
    if (!bLu) ThrowTaille(clBuffer, nDebut, 1);
}

unsigned nLitVersion(CKVBuffer& clBuffer, size_t nDebut, unsigned nMin, unsigned nMax) {
    if (clBuffer.nGetRemaining() < 4) ThrowTaille(clBuffer, nDebut, 4);
    return xdwGetCheckVersion(clBuffer, nMin, nMax);
}

void VerifTaille(CKVBuffer& clBuffer, size_t nDebutTaille, uint32_t nTaille) {
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}

bool bMemeLettre(wchar_t a, wchar_t b) { return cMajuscule(a) == cMajuscule(b); }

wchar_t cMajuscule(wchar_t c) {
    // Upper case of the 8-bit range (codes -128 to 255); others as they are.
    const long n = static_cast<long>(c);
    if (n < -128 || n > 255) return c;
    if (n >= 'a' && n <= 'z') return static_cast<wchar_t>(n - 32);
    if (n >= 0xE0 && n <= 0xFE && n != 0xF7) return static_cast<wchar_t>(n - 32);
    return c;
}

}  // namespace kvmenu

namespace {

// Restores the buffer's string mode when the record is done (or refused).
class CGardeModeTexte {
public:
    explicit CGardeModeTexte(CKVBuffer& clBuffer) : m_clBuffer(clBuffer), m_eMode(clBuffer.eGetModeDeserialTString()) {}
    ~CGardeModeTexte() { m_clBuffer.SetModeDeserialTString(m_eMode); }
    CGardeModeTexte(const CGardeModeTexte&) = delete;
    CGardeModeTexte& operator=(const CGardeModeTexte&) = delete;

private:
    CKVBuffer& m_clBuffer;
    CKVBuffer::EModeTString m_eMode;
};

}  // namespace

COptionMenu::COptionMenu(CMenu* pclParent, const wchar_t* pszLibelle, IContextePolice* piContexte)
    : m_sLibelle(pszLibelle ? pszLibelle : L""),
      m_pclStyle(new CStyleMenu(this, piContexte)),
      m_pclMoi(this),
      m_pclParent(pclParent),
      m_piContextePolice(piContexte) {}

COptionMenu::~COptionMenu() {
    m_pclMoi = nullptr;
    if (m_pclStyle) m_pclStyle->nRelease();
    if (m_piImage) m_piImage->Release();
    if (m_pclFenInterneSource) m_pclFenInterneSource->vRelease();
}

CObjetAPCodeOBJ* COptionMenu::vpclGetParentKL() { return m_pclParent; }

bool COptionMenu::bDansMenuPrincipal() const { return m_pclParent && !m_pclParent->bEstPopup(); }

// ---------------------------------------------------------------------------
// The record

void COptionMenu::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    if (clOptions.nMode != 1) {
        clBuffer << clGetNomStandard();
        clBuffer << qwGetID();
    }
    clBuffer << uint32_t{nVERSION};
    clBuffer << m_sLibelle << m_sNomImage;
    clBuffer << m_nEtat << m_nVisibleInitial;
    clBuffer << m_sMessage;
    clBuffer << m_wID << m_bSeparateur << m_bCoche << m_nLettreAcces;
    clBuffer << *m_pclStyle;
    clBuffer << m_sGroupes;
    // The tail: its size (from the size word), then two reserved words.
    clBuffer << uint32_t{12} << uint32_t{0} << uint32_t{0xFFFFFFFFu};
}

void COptionMenu::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    const size_t nDebut = clBuffer.nGetOffset();
    CSTRStandard clNom;
    uint64_t qwID = 0;
    const bool bAvecNom = clOptions.nMode != 1;
    if (bAvecNom) {
        kvmenu::LitNom(clBuffer, nDebut, clNom);
        if (clBuffer.nGetRemaining() < 8) kvmenu::ThrowTaille(clBuffer, nDebut, 8);
        clBuffer >> qwID;
    }
    const unsigned nVersion = kvmenu::nLitVersion(clBuffer, nDebut, nVERSION_MIN, nVERSION_MAX);
    CGardeModeTexte clGarde(clBuffer);
    if (nVersion >= 705) clBuffer.SetModeDeserialTString(CKVBuffer::EMTS_UTF8_MARQUE);

    // Everything is read before the option changes: a record refused
    // half-way leaves the option as it was.
    CTString sLibelle, sNomImage, sMessage, sGroupes;
    kvmenu::LitTexte(clBuffer, nDebut, this, sLibelle);
    kvmenu::LitTexte(clBuffer, nDebut, nullptr, sNomImage);
    int32_t nEtat = static_cast<int32_t>(kvmenu::nLitMot(clBuffer, nDebut));
    int32_t nVisibleInitial = m_nVisibleInitial;
    if (nVersion >= 702) {
        nVisibleInitial = static_cast<int32_t>(kvmenu::nLitMot(clBuffer, nDebut));
    } else if (nEtat == ETAT_INVISIBLE_ANCIEN) {
        // The oldest records stored "invisible" as a state.
        nEtat = ETAT_ACTIF;
        nVisibleInitial = 0;
    }
    kvmenu::LitTexte(clBuffer, nDebut, this, sMessage);
    if (clBuffer.nGetRemaining() < 2) kvmenu::ThrowTaille(clBuffer, nDebut, 2);
    uint16_t wID = 0;
    clBuffer >> wID;
    const int32_t bSeparateur = static_cast<int32_t>(kvmenu::nLitMot(clBuffer, nDebut));
    const int32_t bCoche = static_cast<int32_t>(kvmenu::nLitMot(clBuffer, nDebut));
    const uint32_t nLettre = kvmenu::nLitMot(clBuffer, nDebut);
    CStyleMenu* pclStyle = new CStyleMenu(this, m_piContextePolice);
    try {
        clBuffer >> *pclStyle;
        if (nVersion >= 703) kvmenu::LitTexte(clBuffer, nDebut, nullptr, sGroupes);
        if (nVersion >= 704) {
            if (nVersion == 706) kvmenu::nLitMot(clBuffer, nDebut);
            const size_t nDebutTaille = clBuffer.nGetOffset();
            const uint32_t nTaille = kvmenu::nLitMot(clBuffer, nDebut);
            if (nVersion == 707) kvmenu::nLitMot(clBuffer, nDebut);
            if (nVersion >= 708) {
                kvmenu::nLitMot(clBuffer, nDebut);
                kvmenu::nLitMot(clBuffer, nDebut);
            }
            kvmenu::VerifTaille(clBuffer, nDebutTaille, nTaille);
        }
    } catch (...) {
        pclStyle->nRelease();
        throw;
    }

    if (bAvecNom) {
        SetName(clNom.pszGetNom());
        SetQWID(qwID);
    }
    m_sLibelle.Transfert(sLibelle);
    m_sNomImage.Transfert(sNomImage);
    m_nEtat = nEtat;
    m_nVisibleInitial = nVisibleInitial;
    m_bVisible = nVisibleInitial;
    m_sMessage.Transfert(sMessage);
    m_wID = wID;
    m_bSeparateur = bSeparateur;
    m_bCoche = bCoche;
    m_nLettreAcces = nLettre;
    *m_pclStyle = *pclStyle;
    pclStyle->nRelease();
    m_sGroupes.Transfert(sGroupes);
}

void COptionMenu::SerialiseOption(CSimpleBuffer& clSimple) {
    CKVBuffer b;
    COptionMenu::_vSerialize(b, COptionsSerializeObj{});
    clSimple.TransfertCodedBufferFromKVBuffer(b);
}

void COptionMenu::DeserialiseOption(CSimpleBuffer& clSimple) {
    CKVBuffer b;
    const size_t n = static_cast<size_t>(clSimple.nGetSize());
    b.SetCodedSize(n);
    if (n) std::memcpy(b.pbyGetData(), clSimple.pGetBuffer(), n);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionMenu::_vDeserialize(b, COptionsDeserializeObj{});
}

void COptionMenu::CopieMenuTo(COptionMenu* pclCible, int nFlags) {
    if (!pclCible || pclCible == this) return;
    const int32_t bVisible = m_bVisible;
    try {
        CKVBuffer b;
        if (nFlags & 1) {
            _vSerialize(b, COptionsSerializeObj{});
            b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            pclCible->_vDeserialize(b, COptionsDeserializeObj{});
        } else {
            COptionMenu::_vSerialize(b, COptionsSerializeObj{});
            b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            pclCible->COptionMenu::_vDeserialize(b, COptionsDeserializeObj{});
        }
    } catch (...) {
        // The copy keeps what was read.
    }
    pclCible->m_bVisible = bVisible;
    CMenu* pclMenuSource = vpclGetMenu();
    CMenu* pclMenuCible = pclCible->vpclGetMenu();
    if ((nFlags & 3) == 3 && pclMenuSource && pclMenuCible) {
        const int n = std::min(pclMenuSource->nGetNbOption(), pclMenuCible->nGetNbOption());
        for (int i = 0; i < n; ++i) pclMenuSource->pclGetOption(i)->vCopieVisibleToR(pclMenuCible->pclGetOption(i));
    }
}

// ---------------------------------------------------------------------------
// Access letter

wchar_t COptionMenu::cGetAccesKey() const {
    const wchar_t* psz = m_sLibelle.pszGet();
    if (const wchar_t* p = std::wcschr(psz, L'&')) return p[1];
    return static_cast<wchar_t>(m_nLettreAcces & nMASQUE_LETTRE);
}

bool COptionMenu::bEstShortcut(wchar_t c) const {
    const wchar_t cMoi = cGetAccesKey();
    return cMoi != 0 && kvmenu::bMemeLettre(cMoi, c);
}

// ---------------------------------------------------------------------------
// State, visibility, look

bool COptionMenu::vbEstGrise() {
    if (m_nEtat == ETAT_GRISE) return true;
    if (!bDansMenuPrincipal() || !m_pclFenetre) return false;
    const CMenu::STCrochetsFenetre* pst = CMenu::s_pstGetCrochetsFenetre();
    return pst && pst->pfnEstGrise && pst->pfnEstGrise(m_pclFenetre);
}

int COptionMenu::nGetPositionVisible() { return m_pclParent ? m_pclParent->nGetMenuPosition(m_wID) : -1; }

void COptionMenu::UpdateSystemStatus(int nAnciennePosition) {
    if (!m_pclParent || !m_pclParent->bBackendVivant()) return;
    IBackendMenu* pi = m_pclParent->piGetBackend();
    if (nAnciennePosition >= 0) pi->vSupprimeOption(this, nAnciennePosition);
    if (m_bVisible) pi->vAjouteOption(this, m_pclParent->nGetIndexWIN32OptionFromPointer(this));
}

void COptionMenu::xGet_PropType(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, nTYPE_OPTION); }

void COptionMenu::xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) {
    const int n = nGetINTFromCAny(clValeur);
    if (n == m_bVisible) return;
    const int nAncienne = nGetPositionVisible();
    m_bVisible = n == 1 ? 1 : 0;
    UpdateSystemStatus(nAncienne);
    if (m_pclMiroir && m_pclMiroir != this) m_pclMiroir->xSet_PropVisible(clValeur, pstProp);
}

void COptionMenu::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    int n = nGetINTFromCAny(clValeur);
    const int nAncienne = nGetPositionVisible();
    if (n == ETAT_INVISIBLE_ANCIEN) {
        m_bVisible = 0;
        UpdateSystemStatus(nAncienne);
        return;
    }
    if (n & 0x4000) {
        n &= ~0x4000;
        m_bVisible = 1;
        if (n > ETAT_GRISE) return;
    } else if (n == m_nEtat || n > ETAT_GRISE) {
        return;
    }
    m_nEtat = n;
    UpdateSystemStatus(nAncienne);
}

void COptionMenu::xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) {
    const CCouleur cl(static_cast<uint32_t>(nGetINTFromCAny(clValeur)));
    m_pclStyle->clGetLibNormalPrincipal().SetCouleurFond(cl);
    m_pclStyle->clGetLibNormalOption().SetCouleurFond(cl);
    UpdateSystemStatus(nGetPositionVisible());
    if (m_pclMiroir && m_pclMiroir != this) m_pclMiroir->xSet_PropCouleurFond(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// Tree operations of a single option

void COptionMenu::vSetFenPrincipale(CFenPrincipale* pclFenetre, int nMode) {
    m_pclFenetre = pclFenetre;
    m_nMode = nMode;
}

void COptionMenu::vAjouteOptionsDuGroupe(const wchar_t* pszGroupe, std::vector<COptionMenu*>& tabListe) {
    if (_bEstDansGroupe(pszGroupe, m_sGroupes.pszGet())) tabListe.push_back(this);
}

void COptionMenu::ChangeStyleRecursif(const CStyleMenu& clStyle) {
    if (&clStyle == m_pclStyle) return;
    // The options 29800 to 29809 keep the background of their unselected
    // caption across a change of style.
    const bool bGardeFond = m_wID >= 29800 && m_wID <= 29809;
    const CCouleur clFond = bDansMenuPrincipal() ? m_pclStyle->clGetLibNormalPrincipal().clGetCouleurFond()
                                                 : m_pclStyle->clGetLibNormalOption().clGetCouleurFond();
    *m_pclStyle = clStyle;
    if (bGardeFond) {
        CAny clValeur;
        SetCAnyEntier(&clValeur, static_cast<int32_t>(clFond.nGetValeur()));
        xSet_PropCouleurFond(clValeur, nullptr);
    }
}

void COptionMenu::vDiscardFontCache(IContextePolice* piContexte) { m_pclStyle->DiscardFontCache(piContexte); }

void COptionMenu::ChangeIDOptionRecursif(uint16_t& wCompteur) { m_wID = wCompteur++; }

void COptionMenu::vSetFenInterneSource(CObjetAPCodeOBJ* pclFenInterne) {
    if (pclFenInterne == m_pclFenInterneSource) return;
    if (pclFenInterne) pclFenInterne->vAddRef();
    if (m_pclFenInterneSource) m_pclFenInterneSource->vRelease();
    m_pclFenInterneSource = pclFenInterne;
}

namespace kvmenu {
void Chemin(const CTString* psCheminParent, int nIndex, CTString& sChemin) {
    if ((*psCheminParent->pszGet() == 0))
        sChemin.printf(L"%d", nIndex);
    else
        sChemin.printf(L"%s.%d", psCheminParent->pszGet(), nIndex);
}
}  // namespace kvmenu

void COptionMenu::vGetDescrptionOptionR(const CTString* psCheminParent, int nIndex, CTString& sOut) {
    if (!psCheminParent) return;
    CTString sChemin;
    kvmenu::Chemin(psCheminParent, nIndex, sChemin);
    if (*sOut.pszGet()) sOut.Add(L"\r\n");
    if (bEstSeparateur()) {
        sOut.Add(L"----------");
    } else {
        for (const wchar_t* p = m_sLibelle.pszGet(); *p; ++p) {
            if (*p == L'\t')
                sOut.Add(L"    ");
            else
                sOut.Add(*p);
        }
    }
    sOut.AddPrintf(L"\t%d\t%s", static_cast<int>(m_wID), sChemin.pszGet());
}

// ---------------------------------------------------------------------------
// Lookup by name

namespace kvmenu {
bool bNomVide(const CNomStandard& clNom) { return !clNom.pszGetNom() || !*clNom.pszGetNomStandard(); }
}  // namespace kvmenu

CObjetAPCodeOBJ* COptionMenu::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    if (nFlags == 0 || nFlags == 4 || kvmenu::bNomVide(clNom)) return nullptr;
    if (vbIsNamedStandard(clNom)) return this;
    if (nFlags != 2) return nullptr;
    if (m_pclParent)
        if (CObjetAPCodeOBJ* p = m_pclParent->vpclGetObjetAPCodeObjParNomStandard(clNom, 0)) return p;
    const CMenu::STCrochetsFenetre* pst = CMenu::s_pstGetCrochetsFenetre();
    if (m_pclFenetre && pst && pst->pfnCherche) return pst->pfnCherche(m_pclFenetre, clNom, 2);
    return nullptr;
}
