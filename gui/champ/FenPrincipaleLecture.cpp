// The window record and its reader: the framing (object kind, format word),
// the window part in every version from 7001 to 7350, the controls through
// the container's reader, the main and context menus, and the sizes once
// everything is read.
//
// Every count the record gives is bounded by the bytes left before it
// drives a read or a creation, and submenu nesting is the menu reader's
// to bound: a damaged or forged record raises an error with the reader at a
// known place, never reads past the buffer and never hands out a half-built
// window (the caller releases the window on an error).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/compress/Compresseur.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/champ/BarreMessage.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/composante/PullToRefresh.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

// The layouts table lies in the layouts area, above this one: it gives
// these functions (a program linked without it skips the table's bytes).
__attribute__((weak)) CTableAgencement* FENP_pclCreeTableAgencement(IDestAgencement* piDest);
__attribute__((weak)) void FENP_LitTableAgencement(CTableAgencement* pclTable, CKVBuffer& clBuffer);
__attribute__((weak)) void FENP_RestaurePtrChampTableAgencement(CTableAgencement* pclTable);

namespace {

constexpr unsigned nERR_DESCRIPTION = 10013;
constexpr int32_t nTYPE_OBJET_FENETRE = 2;
constexpr uint32_t nFORMAT_HAUT = 6;
constexpr uint32_t nFORMAT_BAS_MIN = 6;
constexpr uint32_t nFORMAT_BAS_MAX = 7;
// The least a stored string takes (an empty one: one zero byte).
constexpr uint64_t nTAILLE_MIN_CHAINE = 1;

int32_t nxLit(CKVBuffer& clBuffer) {
    int32_t n = 0;
    clBuffer >> n;
    return n;
}

void xSaute(CKVBuffer& clBuffer, size_t n) {
    if (n > clBuffer.nGetRemaining()) {
        const size_t nReste = clBuffer.nGetRemaining();
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nReste), static_cast<unsigned>(n));
    }
    clBuffer.SeekNoResize(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
}

// A count of entries of at least nTailleMin bytes each: refused (10011, the
// reader at the end) when the bytes left cannot hold that many.
void xVerifieCompte(CKVBuffer& clBuffer, int32_t nCompte, uint64_t nTailleMin) {
    const uint64_t nReste = clBuffer.nGetRemaining();
    if (nCompte < 0 || uint64_t(nCompte) * nTailleMin > nReste) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        const uint64_t nBesoin = nCompte < 0 ? 0xFFFFFFFFu : uint64_t(nCompte) * nTailleMin;
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nReste),
                                static_cast<unsigned>(nBesoin > 0xFFFFFFFFu ? 0xFFFFFFFFu : nBesoin));
    }
}

CTString sxLitChaine(CKVBuffer& clBuffer) {
    CTString s;
    clBuffer >> s;
    return s;
}

// A block that begins with its size word (counted from that word): the
// rest read by the caller, then the block checked against its size.
void xVerifieBloc(CKVBuffer& clBuffer, size_t nDebut, int32_t nTaille) {
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), static_cast<unsigned>(nTaille));
}

// The rest of the buffer from the current position is a packed block:
// unpacked in place. The size the block's header announces is checked
// first, so that a forged header cannot make the reader allocate.
void xDepacke(CKVBuffer& clBuffer, int32_t nDrapeau) {
    const size_t nDebut = clBuffer.nGetOffset();
    const uint8_t* pby = clBuffer.pbyGetPosition();
    const size_t nReste = clBuffer.nGetRemaining();
    uint32_t nAnnonce = 0;
    if (pby && nReste >= sizeof(STEnteteCopie) && pby[0] == KVCOMPRESSION_COPIE) {
        std::memcpy(&nAnnonce, pby + 1, 4);
    } else if (pby && nReste >= sizeof(STEnteteZLW) &&
               (pby[0] == KVCOMPRESSION_ZLW || pby[0] == KVCOMPRESSION_ZLW_ANCIEN)) {
        std::memcpy(&nAnnonce, pby + 5, 4);
    } else {
        throw _CXErrorModule<1>(nERR_DESCRIPTION, nDrapeau);
    }
    if (nAnnonce > CFenPrincipale::TAILLE_DEPACKEE_MAX) throw _CXErrorModule<1>(nERR_DESCRIPTION, nDrapeau);
    clBuffer.ChangePackMethod(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, true);
    clBuffer.DefineFirstCodedByte(nDebut);
    bool bDepacke = false;
    try {
        bDepacke = clBuffer.SetPackMethod(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE);
    } catch (const CXError&) {
        bDepacke = false;
    }
    if (!bDepacke) throw _CXErrorModule<1>(nERR_DESCRIPTION, nDrapeau);
    clBuffer.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// Items present from a version within [nDebut, 7199] or above nBorne.
bool bQueuePresente(unsigned nVersion, unsigned nDebut, unsigned nBorne) {
    return (nVersion >= nDebut && nVersion <= 7199) || nVersion > nBorne;
}

}  // namespace

// ---------------------------------------------------------------------------
// Framing

void CFenPrincipale::xCree(CSimpleBuffer& clBloc) {
    if (clBloc.nGetSize() == 0) throw _CXErrorModule<1>(nERR_DESCRIPTION, 0);
    CKVBuffer clBuffer;
    clBuffer.SetAll(clBloc.pGetBuffer(), static_cast<size_t>(clBloc.nGetSize()));
    xCree(clBuffer);
}

void CFenPrincipale::xCree(CKVBuffer& clBuffer) {
    if (clBuffer.nGetSize() == 0) throw _CXErrorModule<1>(nERR_DESCRIPTION, 0);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionsDeserializeObj clOptions;
    _vDeserialize(clBuffer, clOptions);
}

bool CFenPrincipale::_vDeserializeFen(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    struct CEnLecture {
        int32_t& b;
        explicit CEnLecture(int32_t& r) : b(r) { b = 1; }
        ~CEnLecture() { b = 0; }
        CEnLecture(const CEnLecture&) = delete;
        CEnLecture& operator=(const CEnLecture&) = delete;
    } clEnLecture(m_bEnLecture);

    const int32_t nType = nxLit(clBuffer);
    if (nType != nTYPE_OBJET_FENETRE) throw _CXErrorModule<1>(nERR_DESCRIPTION, nType);
    uint32_t dwFormat = 0;
    clBuffer >> dwFormat;
    const uint32_t nHaut = dwFormat >> 16, nBas = dwFormat & 0xFFFFu;
    if (nHaut != nFORMAT_HAUT || nBas < nFORMAT_BAS_MIN) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (nBas > nFORMAT_BAS_MAX) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");

    int ePlateforme = 0;
    _xDeserialiseFen(&clBuffer, clOptions, nullptr, &ePlateforme);
    m_ePlateforme = ePlateforme;

    // The controls, retried once from the start of their list with the
    // second form; the container empties itself before each reading.
    m_tabDeclares.clear();
    if (clOptions.nMode != 1) {
        COptionsDeserializeConteneur clOptConteneur;
        clOptConteneur.nMode = clOptions.nMode;
        const size_t nDebut = clBuffer.nGetOffset();
        try {
            xDeserialiseConteneur(clBuffer, 1, clOptConteneur);
        } catch (const CXError&) {
            m_tabDeclares.clear();
            clBuffer.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
            xDeserialiseConteneur(clBuffer, 0, clOptConteneur);
        }
        if (m_pclTableAgencement && FENP_RestaurePtrChampTableAgencement)
            FENP_RestaurePtrChampTableAgencement(m_pclTableAgencement);
    }
    m_bLu = 1;
    if (!m_bPourTraduction) m_ePlateforme = 0;
    return m_bPourTraduction != 0;
}

// ---------------------------------------------------------------------------
// The window part

void CFenPrincipale::_xDeserialiseFen(CKVBuffer* pclBuffer, const COptionsDeserializeObj& clOptions, int* pnVersion,
                                      int* peePlateforme) {
    if (peePlateforme) *peePlateforme = 0;
    if (!pclBuffer) return;
    _LitFenetre(*pclBuffer, clOptions, pnVersion, peePlateforme);
}

void CFenPrincipale::_LitFenetre(CKVBuffer& b, const COptionsDeserializeObj& clOptions, int* pnVersion,
                                 int* peePlateforme) {
    const unsigned v = xdwGetCheckVersion(b, VERSION_FEN_MIN, VERSION_FEN_MAX);
    if (pnVersion) *pnVersion = static_cast<int>(v);
    // 2. Packing.
    if (v == VERSION_FEN_MIN) {
        xDepacke(b, 1);
    } else {
        const int32_t nPacke = nxLit(b);
        if (nPacke != 0) xDepacke(b, nPacke);
    }
    // 3-5. Multiplatform units, the common part, the style.
    m_bUniteMultiplateforme = v >= 7251 ? nxLit(b) : 0;
    CFenCommun::_vDeserialize(b, clOptions);
    if (!m_pclStyle) hResCreateStyle();
    pclGetStyleFen()->DeSerialize(b);
    // 6. The record size S, from the first byte of its word.
    const size_t nDebutTaille = b.nGetOffset();
    const int32_t nTailleS = v >= 7006 ? nxLit(b) : 0;
    auto nConsomme = [&]() { return b.nGetOffset() - nDebutTaille; };
    // 7-10.
    m_eModeOuverture = nxLit(b);
    CTString sTitre;
    bDeserialiseStrCurrentCP(b, sTitre);
    SetTitre(sTitre.pszGet());
    m_sImageFond = sxLitChaine(b);
    m_sIcone = sxLitChaine(b);
    // 11-14.
    m_bBarreMessage = nxLit(b);
    m_bBarreDeTitre = nxLit(b);
    m_bMenuSysteme = nxLit(b);
    m_bIconeReduction = nxLit(b);
    m_bIconeAgrandissement = nxLit(b);
    m_bAscenceurAuto = nxLit(b);
    nxLit(b);
    sxLitChaine(b);
    xSaute(b, 16);
    // 15-19.
    m_bCreateNewNQContext = nxLit(b);
    m_sDescriptionGroupes = sxLitChaine(b);
    m_bRedimentionnable = nxLit(b);
    m_eTypeCadre = nxLit(b);
    m_eGestionGrandePolice = nxLit(b);
    // 20. The nine-image background.
    m_bUseDecorFond9image = nxLit(b) != 0 ? 1 : 0;
    if (m_bUseDecorFond9image) {
        CDecor9Images* pclDecor = new CDecor9Images();
        try {
            b >> *pclDecor;
        } catch (...) {
            pclDecor->nRelease();
            throw;
        }
        if (m_pclDecorFond) m_pclDecorFond->nRelease();
        m_pclDecorFond = pclDecor;
    }
    // 21-23.
    nxLit(b);
    m_bDeplaceParZoneClient = nxLit(b);
    m_bContextHelpBtn = nxLit(b);
    if (m_bContextHelpBtn) m_sFichierAide = sxLitChaine(b);
    nxLit(b);
    m_bAjouteLibFermeAuto = nxLit(b);
    // 24. The initial client size.
    if (v >= 7006) {
        const int32_t nL = nxLit(b);
        const int32_t nH = nxLit(b);
        SetTailleClientInitiale(nL, nH);
    } else {
        SetTailleClientInitiale(0, 0);
    }
    // 25-28.
    if (v >= 7007) m_nDelaisFermetureAuto = nxLit(b);
    if (v >= 7008) m_sBoutonFermetureAuto = sxLitChaine(b);
    m_bSauvePositionFenetre = v >= 7009 ? nxLit(b) : 0;
    if (v >= 7010) {
        m_sGroupesVisibleSiActif = sxLitChaine(b);
        if (nTailleS > 0 && uint64_t(nTailleS) > nConsomme()) sxLitChaine(b);
    }
    // 29. The status bar.
    if (v >= 7012 && nxLit(b) != 0) b >> *m_pclBarreMessage;
    // 30. Eight-byte entries, ignored.
    if (nxLit(b) != 0) {
        const int32_t nN = nxLit(b);
        xVerifieCompte(b, nN, 8);
        xSaute(b, size_t(nN) * 8);
    }
    nxLit(b);
    // 31. Named empty window streams, ignored.
    if (v >= 7015) {
        const int32_t nM = nxLit(b);
        xVerifieCompte(b, nM, nTAILLE_MIN_CHAINE + 8);
        for (int32_t i = 0; i < nM; ++i) {
            sxLitChaine(b);
            xDeserialiseAVideFluxFenetre(&b);
        }
    }
    if (v != 7015) {
        // 32-35.
        if (v >= 7016) {
            m_eTypeCE = nxLit(b);
            m_bBtnOKBarreDeTitreCE = nxLit(b);
        }
        if (v >= 7017) nxLit(b);
        if (v >= 7018) nxLit(b);
        if (v >= 7019) xSaute(b, 16);
        if (v >= 7020) m_bAdapterTaille = nxLit(b);
        if (v >= 7022) nxLit(b);
        if (v >= 7023) m_sNomPhysique = sxLitChaine(b);
        if (v >= 7024) {
            m_sFichierParcouru = sxLitChaine(b);
            m_sRubriqueParcourue = sxLitChaine(b);
        }
        if (v >= 7025) xSaute(b, 8);
        if (v >= 7026) m_bDeplaceSourisSurBtnDefaut = nxLit(b);
        if (v >= 7027) nxLit(b);
        if (v >= 7028) xSaute(b, 16);
        if (v >= 7029) m_sListeModele = sxLitChaine(b);
        if (v >= 7030) m_bCadreSystemeSousVista = nxLit(b);
        if (v >= 7031) {
            m_bFondDegrade = nxLit(b);
            if (m_bFondDegrade) b >> m_clFondDegrade;
        }
        if (v >= 7032) {
            m_rcUtileGabarit.left = nxLit(b);
            m_rcUtileGabarit.top = nxLit(b);
            m_rcUtileGabarit.right = nxLit(b);
            m_rcUtileGabarit.bottom = nxLit(b);
        }
        if (v >= 7033) nxLit(b);
        if (v >= 7034) m_clOptionFaa.DeSerialize64Low(b);
        if (v >= 7035) nxLit(b);
        // 36. The action bar.
        if (v >= 7112) xSaute(b, 8);
        if (v >= 7113) nxLit(b);
        if (v >= 7114) {
            const int32_t bBarreAction = nxLit(b);
            if (bBarreAction && v >= 7115) DeserialiseActionBarDansLeVide(&b);
        }
        // 37-38.
        if (v >= 7117) m_bPopover = nxLit(b);
        if (v >= 7118) {
            const int32_t e = nxLit(b);
            m_ePlateforme = e;
            if (peePlateforme) *peePlateforme = e;
        }
        if (v >= 7120) m_bWidgetAndroid = nxLit(b);
        if (v >= 7121) {
            m_nFrequenceRefreshWidget = nxLit(b);
            m_sImagePreviewWidget = sxLitChaine(b);
        }
        if (v >= 7122) m_nFacteurVga = nxLit(b);
        if (v >= 7123) xDeserialiseSlidingMenu(b);
        if (v >= 7124) xDeserialiseTabAgencement(b);
        if (v >= 7125) m_eBarreSysIos = nxLit(b);
        if (v >= 7126) m_sChaineConservee = sxLitChaine(b);
        if (v >= 7127) m_nEntierConserve = nxLit(b);
        if (v >= 7128) m_clOptionFaa.DeserializeAll(b);
        if (v >= 7152) b >> m_clCouleurTexteAuto;
        // 39. The tail items.
        _LitQueue(b, v);
    }
    // 40. The record size.
    if (nTailleS != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nDebutTaille), static_cast<unsigned>(nTailleS));
    // 41-42. The menus.
    if (clOptions.nMode != 1) _LitMenus(b);
    if (v == 7116) m_bPopover = nxLit(b);
    // 43-44.
    _TaillesApresLecture();
    if (m_eTypeCE == 0) m_eTypeCE = (m_eModeOuverture == 2 || m_eModeOuverture == 3 || m_eModeOuverture == 6) ? 5 : 4;
}

void CFenPrincipale::_LitQueue(CKVBuffer& b, unsigned v) {
    if (bQueuePresente(v, 7153, 7252)) b >> m_clCouleurBarreSysteme;
    if (bQueuePresente(v, 7154, 7253)) m_eModeChangeGabarit = nxLit(b);
    if (bQueuePresente(v, 7155, 7254)) m_eModeClavierVirtuel = nxLit(b);
    if (bQueuePresente(v, 7156, 7255) && nxLit(b) != 0) CPullToRefresh::sDeserialiseAVide(b);
    if (bQueuePresente(v, 7157, 7256)) m_pclPlans->deserialise(b);
    if (bQueuePresente(v, 7158, 7257)) m_bOffsetBarreSysteme = nxLit(b);
    if (bQueuePresente(v, 7159, 7258)) {
        CPaletteDonneCouleur* pclPalette = CPaletteDonneCouleur::sxclDerialise(b);
        if (m_pclPalette) m_pclPalette->Release();
        m_pclPalette = pclPalette;
    }
    if (bQueuePresente(v, 7161, 7260)) m_bIgnoreThemeSombre = nxLit(b);
    if (bQueuePresente(v, 7162, 7261)) m_bCopieEcranAutorisee = nxLit(b);
    if (bQueuePresente(v, 7163, 7262)) m_bModePageSheet = nxLit(b);
}

void CFenPrincipale::_LitMenus(CKVBuffer& b) {
    COptionsDeserializeObj clDefaut;
    CMenu* pclPrincipal = m_clMenus.pclPrincipal;
    if (!pclPrincipal) {
        pclPrincipal = new CMenu(nullptr, L"", 0);
        SetMenuPrincipal(pclPrincipal);
    }
    pclPrincipal->vSetFenPrincipale(this, 1);
    pclPrincipal->_vDeserialize(b, clDefaut);
    pclPrincipal->vSetFenPrincipale(this, 1);
    const int32_t nK = nxLit(b);
    xVerifieCompte(b, nK, 4);
    for (int32_t i = 0; i < nK; ++i) {
        CMenu* pclMenu = new CMenu(nullptr, L"", 1);
        pclMenu->vSetFenPrincipale(this, 1);
        try {
            pclMenu->_vDeserialize(b, clDefaut);
        } catch (...) {
            pclMenu->vSetFenPrincipale(nullptr, 0);
            pclMenu->vRelease();
            throw;
        }
        AjouteMenuContextuel(pclMenu);
        // Read with the window: attached as such (AjouteMenuContextuel
        // attaches without a mode).
        pclMenu->vSetFenPrincipale(this, 1);
    }
}

// ---------------------------------------------------------------------------
// Blocks of the window part

// xDeserialiseSlidingMenu: FenPrincipaleMenus.cpp.

void CFenPrincipale::xDeserialiseTabAgencement(CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    const int32_t nTaille = nxLit(b);
    const int32_t bTable = nxLit(b);
    if (bTable) {
        if (FENP_pclCreeTableAgencement && FENP_LitTableAgencement) {
            if (!m_pclTableAgencement) m_pclTableAgencement = FENP_pclCreeTableAgencement(this);
            FENP_LitTableAgencement(m_pclTableAgencement, b);
        } else if (nTaille == 0) {
            // Without the layouts nothing can step over a table of unknown size.
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(b.nGetOffset() - nDebut), 0u);
        } else {
            const size_t nFin = nDebut + static_cast<uint32_t>(nTaille);
            if (nFin < b.nGetOffset()) {
                throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(b.nGetOffset() - nDebut),
                                        static_cast<unsigned>(nTaille));
            }
            xSaute(b, nFin - b.nGetOffset());
        }
    }
    xVerifieBloc(b, nDebut, nTaille);
}

// ---------------------------------------------------------------------------
// Sizes once read

void CFenPrincipale::_TaillesApresLecture() {
    SetLargeurMinFenKV(m_nLargeurMin);
    SetHauteurMinFenKV(m_nHauteurMin);
    if (m_nLargeurClientInitiale != 0) {
        // The total size follows the client size (the same on this
        // platform); the minimum and maximum heights keep their distance
        // to the height. The heights are the record's, unchecked: the
        // distances are taken in 64 bits and the heights they give kept
        // within what a window can measure.
        const auto nBorne = [](int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, 0, TAILLE_MAX_FEN)); };
        const int64_t nEcartMin = int64_t{m_nHauteurInitiale} - m_nHauteurMin;
        const int64_t nEcartMax = int64_t{m_nHauteurMax} - m_nHauteurInitiale;
        SetSizeInitialeDirectKV(m_nLargeurClientInitiale, m_nHauteurClientInitiale);
        m_nHauteurMin = nBorne(m_nHauteurInitiale - nEcartMin);
        SetHauteurMinFenKV(m_nHauteurMin);
        if (m_nHauteurMax != TAILLE_MAX_FEN) m_nHauteurMax = nBorne(m_nHauteurInitiale + nEcartMax);
    } else {
        _MAJTailleClientInitiale();
    }
}
