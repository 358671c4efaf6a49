// The window's persistence: the path its values are kept under, the
// checksum of its design, saving the placement and the controls' values
// when it closes (once), and restoring the placement before the first show.
// Stored texts come from a file the user may have edited: a missing, empty
// or non-numeric field restores nothing and reports nothing.
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwctype>
#include <vector>

#include "base/abi/IVM.h"
#include "base/dates/DateTimeBase.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/menu/Menu.h"

namespace {

// The block value the store is given while the closing save runs.
constexpr uint32_t PERS_BLOC_SAUVEGARDE = 0x30004;
// Stored sizes outside this range cancel the whole placement.
constexpr int PERS_TAILLE_MIN = 1;
constexpr int PERS_TAILLE_MAX = 8000;

const wchar_t* const PERS_CHECKSUM = L"Checksum";
const wchar_t* const PERS_TIMESTAMP = L"TimeStamp";
const wchar_t* const PERS_MAXIMISEE = L"MaximiseeOuverture";
const wchar_t* const PERS_POSITION = L"PositionOuverture";
const wchar_t* const PERS_TAILLE = L"TailleOuverture";
const wchar_t* const PERS_DELTA = L"DeltaLayout";

// Whether field nIndice of the text is present and not empty.
bool bChampNonVide(const CTString& s, int nIndice) {
    const wchar_t* p = nullptr;
    long n = 0;
    return s.bExtraitChainePos(static_cast<long>(nIndice), L",", &p, &n) && p && n > 0;
}

// The height of one line of a menu bar, as Qt's style draws it.
int nHauteur1LigneMenu() {
    if (!qApp) return 0;
    QMenuBar clBarre;
    clBarre.addAction(QStringLiteral("X"));
    return clBarre.sizeHint().height();
}

}  // namespace

// ---------------------------------------------------------------------------
// Path and checksum

bool CFenPrincipale::_bAliasEstFormeSurLAdresse(const wchar_t* pszAlias, const wchar_t* pszNom) {
    if (!pszAlias || !pszNom) return false;
    const size_t nNom = std::wcslen(pszNom);
    if (std::wcslen(pszAlias) < nNom + 8) return false;
    for (size_t i = 0; i < nNom; ++i)
        if (std::towupper(pszAlias[i]) != std::towupper(pszNom[i])) return false;
    if (pszAlias[nNom] != L'_') return false;
    for (size_t i = nNom + 1; i < nNom + 8; ++i)
        if (!std::iswxdigit(pszAlias[i]) || pszAlias[i] > 0x7F) return false;
    return true;
}

const wchar_t* CFenPrincipale::vpszGetPathRegData() {
    const wchar_t* pszAlias = m_clAlias.pszGet();
    const wchar_t* pszNom = pszGetName() ? pszGetName() : L"";
    if (pszAlias && *pszAlias && std::wcsncmp(pszAlias, L"ALIAS_", 6) != 0 &&
        !_bAliasEstFormeSurLAdresse(pszAlias, pszNom))
        return pszAlias;
    return pszNom;
}

void CFenPrincipale::__CalcCheckSumConfiguration(CTString* psCheckSum, int nForme) {
    if (!psCheckSum) return;
    const uint64_t qwID = qwGetID();
    // Wrapping 32-bit arithmetic: the sizes of a large window overflow.
    uint32_t n = static_cast<uint32_t>(qwID) + static_cast<uint32_t>(qwID >> 32) + 9u;
    const int nLargeur = nForme == 0 ? m_nLargeurClientInitiale : m_nLargeurInitiale;
    const int nHauteur = nForme == 0 ? m_nHauteurClientInitiale : m_nHauteurInitiale;
    n += 1000u * static_cast<uint32_t>(nLargeur);
    n += 10000u * static_cast<uint32_t>(nHauteur);
    psCheckSum->printf(L"%d", static_cast<int32_t>(n));
}

void CFenPrincipale::GetCheminCleConfiguration(CTString& sChemin) { sChemin = vpszGetPathRegData(); }

void CFenPrincipale::GetCheckSumConfiguration(CTString& sCheckSum) { _vCalcCheckSumConfiguration(&sCheckSum); }

// ---------------------------------------------------------------------------
// Parsing the stored texts

bool CFenPrincipale::_bExtraitIntFromStrSauveOuverture(const CTString& sTexte, int nIndice, int* pn) {
    const wchar_t* p = nullptr;
    long nLong = 0;
    if (nIndice < 0 || !sTexte.bExtraitChainePos(static_cast<long>(nIndice), L",", &p, &nLong) || !p || nLong <= 0)
        return false;
    const wchar_t* const pFin = p + nLong;
    while (p < pFin && (*p == L' ' || *p == L'\t')) ++p;
    bool bNegatif = false;
    if (p < pFin && (*p == L'-' || *p == L'+')) bNegatif = *p++ == L'-';
    if (p >= pFin || *p < L'0' || *p > L'9') return false;
    // Bounded: a value beyond 32 bits is not a coordinate.
    int64_t n = 0;
    for (; p < pFin && *p >= L'0' && *p <= L'9'; ++p) {
        n = n * 10 + (*p - L'0');
        if (n > static_cast<int64_t>(INT_MAX) + 1) return false;
    }
    if (bNegatif) n = -n;
    if (n > INT_MAX || n < INT_MIN) return false;
    if (pn) *pn = static_cast<int>(n);
    return true;
}

bool CFenPrincipale::_bRead2PersistantINT(const wchar_t* pszNom, int* pn1, int* pn2) {
    CTString s;
    if (!bReadPersistantUserValue(vpszGetPathRegData(), pszNom, &s)) return false;
    int n1 = 0, n2 = 0;
    if (!_bExtraitIntFromStrSauveOuverture(s, 0, &n1) || !_bExtraitIntFromStrSauveOuverture(s, 1, &n2)) return false;
    if (pn1) *pn1 = n1;
    if (pn2) *pn2 = n2;
    return true;
}

// ---------------------------------------------------------------------------
// Restoring the placement

int CFenPrincipale::s_nAppliquePlacement(const STTextesPlacement& t, const STCadrePlacement& c, tagRECT* prc,
                                         int* pbMaximise) {
    if (!prc) return 0;
    // 2. A stored checksum is valid when it is form 0 or form 1.
    bool bChecksumValide = true;
    if (c.sCheckSum0.nTaille() > 0 && !(t.bChecksum && t.sChecksum.bEstEgal(c.sCheckSum0.pszGet())))
        bChecksumValide = t.bChecksum && t.sChecksum.bEstEgal(c.sCheckSum1.pszGet());
    // 3.
    int bMaximise = 0;
    if (t.bMaximise && !_bExtraitIntFromStrSauveOuverture(t.sMaximise, 0, &bMaximise)) bMaximise = 0;
    // 4. A record of the current form (a third field) needs a valid checksum.
    int x = 0, y = 0;
    if (!t.bPosition || !_bExtraitIntFromStrSauveOuverture(t.sPosition, 0, &x) ||
        !_bExtraitIntFromStrSauveOuverture(t.sPosition, 1, &y))
        return 0;
    if (bChampNonVide(t.sPosition, 2) && !bChecksumValide) return 0;
    // 5.
    int w = prc->right - prc->left, h = prc->bottom - prc->top;
    if (c.bRedimensionnable) {
        int nL = 0, nH = 0;
        if (!t.bTaille || !_bExtraitIntFromStrSauveOuverture(t.sTaille, 0, &nL) ||
            !_bExtraitIntFromStrSauveOuverture(t.sTaille, 1, &nH))
            return 0;
        const auto bHorsBornes = [](int n) { return n < PERS_TAILLE_MIN || n > PERS_TAILLE_MAX; };
        if (bHorsBornes(nL) || bHorsBornes(nH)) return 0;
        int dL = 0, dH = 0;
        if (t.bDelta && _bExtraitIntFromStrSauveOuverture(t.sDelta, 0, &dL) &&
            _bExtraitIntFromStrSauveOuverture(t.sDelta, 1, &dH)) {
            // Both in 1..8000 and any 32-bit delta: 64 bits before the clamp.
            nL = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(nL) - dL, INT_MIN, INT_MAX));
            nH = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(nH) - dH, INT_MIN, INT_MAX));
        }
        w = std::min(std::max(nL, c.nLargeurMin), std::max(c.nLargeurMin, c.nLargeurMax));
        h = std::min(std::max(nH, c.nHauteurMin), std::max(c.nHauteurMin, c.nHauteurMax));
    }
    // 6. Far positions stay inside 32 bits.
    const auto nFin = [](int a, int b) {
        return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT_MIN, INT_MAX));
    };
    *prc = tagRECT{x, y, nFin(x, w), nFin(y, h)};
    if (pbMaximise) *pbMaximise = bMaximise;
    return 1;
}

bool CFenPrincipale::s_bRencontreEcrans(const tagRECT& rc, const std::vector<tagRECT>& tabEcrans) {
    for (const tagRECT& e : tabEcrans)
        if (rc.left < e.right && e.left < rc.right && rc.top < e.bottom && e.top < rc.bottom) return true;
    return false;
}

int CFenPrincipale::_bGetRectSauveOuverture(tagRECT* prc, int* pbMaximise, QWidget*, int) {
    if (!prc) return 0;
    // 1. Nothing for a window that does not keep its placement, a special
    // load, the editor or the system message box.
    if (!bGetSauvePositionFenetre() || bChargementSpecial() || bModeEdition()) return 0;
    if (pszGetName() && std::wcscmp(pszGetName(), L"KORVANMESSAGEBOX") == 0) return 0;
    const wchar_t* pszChemin = vpszGetPathRegData();
    if (!pszChemin || !*pszChemin) return 0;
    STTextesPlacement t;
    const STEtatOuverture& st = m_stOuverture;
    if (st.bPlacementSauve) {
        // A placement handed by the program replaces the store's (two-field
        // records: applied whatever the checksum).
        t.bPosition = t.bTaille = t.bMaximise = true;
        t.sPosition.printf(L"%d,%d", st.rcPlacementSauve.left, st.rcPlacementSauve.top);
        t.sTaille.printf(L"%d,%d", st.rcPlacementSauve.right, st.rcPlacementSauve.bottom);
        t.sMaximise.printf(L"%d", st.bPlacementMaximise);
    } else {
        t.bChecksum = bReadPersistantUserValue(pszChemin, PERS_CHECKSUM, &t.sChecksum);
        t.bMaximise = bReadPersistantUserValue(pszChemin, PERS_MAXIMISEE, &t.sMaximise);
        t.bPosition = bReadPersistantUserValue(pszChemin, PERS_POSITION, &t.sPosition);
        if (!t.bPosition) return 0;
        t.bTaille = bReadPersistantUserValue(pszChemin, PERS_TAILLE, &t.sTaille);
        t.bDelta = bReadPersistantUserValue(pszChemin, PERS_DELTA, &t.sDelta);
    }
    STCadrePlacement c;
    __CalcCheckSumConfiguration(&c.sCheckSum0, 0);
    __CalcCheckSumConfiguration(&c.sCheckSum1, 1);
    c.bRedimensionnable = bGetRedimentionnable();
    c.nLargeurMin = nGetSafeLargeurMinAPI();
    c.nHauteurMin = nGetSafeHauteurMinAPI();
    if (c.bRedimensionnable) {
        tagSIZE stAgencement{0, 0};
        if (bGetTailleMeilleurAgencement(1, &stAgencement)) {
            c.nLargeurMin = std::min(c.nLargeurMin, static_cast<int>(stAgencement.cx));
            c.nHauteurMin = std::min(c.nHauteurMin, static_cast<int>(stAgencement.cy));
        }
    }
    c.nLargeurMax = nGetLargeurMaxAPI();
    c.nHauteurMax = nGetHauteurMaxAPI();
    const tagRECT rcMode = *prc;
    tagRECT rc = rcMode;
    int bMaximise = 0;
    if (!s_nAppliquePlacement(t, c, &rc, &bMaximise)) return 0;
    // A placement saved on a screen that is gone would open the window out
    // of reach: it keeps its size and takes the position of its mode (its
    // initial position when the mode parks it off screen).
    std::vector<tagRECT> tabEcrans;
    if (qApp)
        for (QScreen* pEcran : QGuiApplication::screens()) {
            const QRect r = pEcran->availableGeometry();
            tabEcrans.push_back(tagRECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()});
        }
    if (!tabEcrans.empty() && !s_bRencontreEcrans(rc, tabEcrans)) {
        tagPOINT pt{rcMode.left, rcMode.top};
        if (!s_bRencontreEcrans(rcMode, tabEcrans)) {
            tagRECT rcInitial{0, 0, 0, 0};
            GetCadreExterneInitialEcr(&rcInitial);
            pt = tagPOINT{rcInitial.left, rcInitial.top};
        }
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        rc = tagRECT{pt.x, pt.y, pt.x + w, pt.y + h};
    }
    *prc = rc;
    if (pbMaximise) *pbMaximise = bMaximise;
    return 1;
}

bool CFenPrincipale::_bTailleUtilisateurARestaurer() {
    if (!bGetSauvePositionFenetre() || bChargementSpecial() || bModeEdition()) return false;
    if (m_stOuverture.bPlacementSauve) return true;
    const wchar_t* pszChemin = vpszGetPathRegData();
    if (!pszChemin || !*pszChemin) return false;
    CTString s;
    return bReadPersistantUserValue(pszChemin, PERS_TAILLE, &s);
}

// ---------------------------------------------------------------------------
// Saving

void CFenPrincipale::SauveParamEnFermeture() {
    if (m_stPersistance.bSauves) return;
    IStockPersistanceVM* piStock = m_piVMFenetre ? m_piVMFenetre->piGetStockPersistance() : nullptr;
    if (piStock) piStock->OuvreBloc(pszGetName() ? pszGetName() : L"", PERS_BLOC_SAUVEGARDE, vpszGetPathRegData());
    // The flag is set and the blocks are ended also when saving throws.
    struct CFin {
        CFenPrincipale* pclFen;
        IStockPersistanceVM* piStock;
        ~CFin() {
            if (gpclExe) gpclExe->PersistFinOperationEnBloc();
            pclFen->m_stPersistance.bSauves = 1;
            if (piStock) piStock->FermeBloc();
        }
    };
    if (gpclExe) gpclExe->PersistDebutOperationEnBloc();
    CFin clFin{this, piStock};
    SauveParametres(0);
}

void CFenPrincipale::SauveParametres(int bSansValeurs) {
    // 1. A window that failed to open never restored its values: what is
    // stored stays.
    if (bChargementSpecial() || !bValeursPersistantesRestaurees() || bModeEdition()) return;
    // 2. and 3.
    const unsigned nOptions = m_stPersistance.nOptions;
    const bool bSansValeursChamps = bSansValeurs != 0 || (nOptions & 2u) != 0;
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) {
            pcl->vSauveConfigurationEnFermeture();
            if (!bSansValeursChamps) pcl->vSauveValeurPersistante();
        }
    // 4.
    QWidget* pFenetre = pGetFenetre();
    if ((nOptions & 1u) != 0 || !bGetSauvePositionFenetre() || !pFenetre || pFenetre->isMinimized()) return;
    // 5.
    const wchar_t* pszChemin = vpszGetPathRegData();
    if (!pszChemin || !*pszChemin) return;
    const bool bMaximise = pFenetre->isMaximized();
    const int x = pFenetre->x(), y = pFenetre->y();
    const QRect rcGeometrie = pFenetre->geometry();
    int h = rcGeometrie.height();
    if (!bMaximise) {
        // A main menu that takes no room is counted out of the height.
        if (CMenu* pclMenu = pclGetMenuPrincipal();
            pclMenu && ((pclMenu->nGetNbOption() > 0 && pclMenu->bAucuneOptionVisible()) || !pclMenu->nGetVisible()))
            h -= nHauteur1LigneMenu();
    }
    const int nResolution = m_stInterface.nResolutionPolice;
    CTString sCheckSum, sTemps, sMax, sPos, sTaille, sDelta;
    _vCalcCheckSumConfiguration(&sCheckSum);
    CDateTimeBase clMaintenant;
    clMaintenant.InitDateCourante();
    clMaintenant.VersChaine(&sTemps);
    sMax.printf(L"%d", bMaximise ? 1 : 0);
    sPos.printf(L"%d,%d,%d", x, y, 0);
    sTaille.printf(L"%d,%d,%d", rcGeometrie.width(), h, nResolution);
    sDelta.printf(L"%d,%d,%d", static_cast<int>(m_stDeltaDimLayout.cx), static_cast<int>(m_stDeltaDimLayout.cy),
                  nResolution);
    if (gpclExe) gpclExe->PersistDebutOperationEnBloc();
    SavePersistantUserValue(pszChemin, PERS_CHECKSUM, sCheckSum.pszGet());
    SavePersistantUserValue(pszChemin, PERS_TIMESTAMP, sTemps.pszGet());
    SavePersistantUserValue(pszChemin, PERS_MAXIMISEE, sMax.pszGet());
    SavePersistantUserValue(pszChemin, PERS_POSITION, sPos.pszGet());
    SavePersistantUserValue(pszChemin, PERS_TAILLE, sTaille.pszGet());
    SavePersistantUserValue(pszChemin, PERS_DELTA, sDelta.pszGet());
    if (gpclExe) gpclExe->PersistFinOperationEnBloc();
}

void CFenPrincipale::SauveValeursPersistantes() {
    const unsigned nOptions = m_stPersistance.nOptions;
    if (bChargementSpecial() || (nOptions & 2u) != 0) return;
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) {
            pcl->vSauveConfigurationEnFermeture();
            pcl->vSauveValeurPersistante();
        }
}
