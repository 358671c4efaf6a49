// Applying a layout to its window: the window sizing (edit or execution),
// the overrides written into the controls in two passes (containers first),
// the initial positions prepared once, the anchoring that the overrides
// would break kept out of the sizing, and the copies of a layout that hold
// the window's current values.
#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Property numbers the application treats apart.
constexpr int nAPP_PROP_XINITIAL = 30;
constexpr int nAPP_PROP_YINITIAL = 31;
constexpr int nAPP_PROP_LARGEUR_INITIALE = 32;
constexpr int nAPP_PROP_HAUTEUR_INITIALE = 33;
constexpr int nAPP_PROP_VISIBLE_INITIAL = 74;
constexpr int nAPP_PROP_LARGEUR_LIBELLE = 257;
constexpr int nAPP_PROP_AUTO_EXTENSION = 47;
constexpr int nAPP_PROP_TAUX_ANCRAGE_DROITE = 92;
constexpr int nAPP_PROP_TAUX_ANCRAGE_LARGEUR = 93;
constexpr int nAPP_PROP_TAUX_ANCRAGE_BAS = 94;
constexpr int nAPP_PROP_TAUX_ANCRAGE_HAUTEUR = 95;
constexpr int nAPP_PROP_STYLE = 284;
// Anchoring flags: the position follows the window (Y, X), the size grows
// (height, width).
constexpr unsigned nAPP_ANCRAGE_POSITION = 0x1 | 0x4;
constexpr unsigned nAPP_ANCRAGE_TAILLE = 0x2 | 0x8;
// Unit kinds of the coordinate conversions.
constexpr int nAPP_GENRE_TAILLE = 0;
constexpr int nAPP_GENRE_POSITION = 1;
// Type ids of the controls that hold controls.
constexpr uint32_t nAPP_ID_ONGLET = 16;
constexpr uint32_t nAPP_ID_ZONE_REPETEE = 30;
constexpr uint32_t nAPP_ID_SUPER_CHAMP = 40;
constexpr uint32_t nAPP_ID_MODELE_DEST = 43;
constexpr uint32_t nAPP_ID_SPLITTER = 28;

// How many controls ahead a pass asks for the memory it is about to read.
constexpr int nAPP_AVANCE = 8;

template <typename T>
void PrefetchChamp(const T& tab, size_t i, size_t n) {
    if (i + nAPP_AVANCE < n)
        if (CChamp* pcl = tab[i + nAPP_AVANCE]) pcl->PrefetchPourPasse();
}

// The same for a pass that writes the controls' geometry.
void PrefetchPlacement(const std::vector<CChamp*>& v, size_t i) {
    if (i + nAPP_AVANCE < v.size()) v[i + nAPP_AVANCE]->PrefetchPourPlacement();
}

CChamp* pclChampDe(CTabAssocChampPropVal* pclTable) {
    CObjetAPCodeOBJ* pcl = pclTable ? pclTable->pclGetChamp() : nullptr;
    return pcl ? pcl->pclCastToChamp() : nullptr;
}

bool bPositionInitiale(int nPropriete) { return nPropriete == nAPP_PROP_XINITIAL || nPropriete == nAPP_PROP_YINITIAL; }

// The layout size in the window's screen units (as it is without a window
// part, which is what the conversions do on this platform).
tagSIZE stTailleAPI(CFenCommun* pclFen, int32_t nLargeur, int32_t nHauteur) {
    const tagSIZE st{nLargeur, nHauteur};
    return pclFen ? pclFen->stConvertSizeKVVersAPI(st) : st;
}

// The controls of the window walked for the length of an application, and
// the operations they asked to run once it is done. No reference is taken on
// each: their windows are held, and keep any control its container lets go
// meanwhile until the application is over (CFenPrincipale::
// TientChampsAgencement); a control without a window is held itself. A
// window whose controls are its plain children lends the list it keeps of
// them, which saves the walk.
class CChampsEtOpsTenus {
public:
    explicit CChampsEtOpsTenus(IDestAgencement* piDest) {
        CFenCommun* pclDest = piDest ? piDest->vpclGetFenCommunIDA() : nullptr;
        CFenPrincipale* pclFenDest = pclDest ? pclDest->vpclCastToFenPrincipale() : nullptr;
        // Only the window's own list is the window's controls.
        if (pclFenDest && static_cast<IDestAgencement*>(pclFenDest) != piDest) pclFenDest = nullptr;
        if (const std::vector<CChamp*>* pv = pclFenDest ? pclFenDest->pvPrendChampsSansFils() : nullptr) {
            // Every one of them is of that window, and none is a table (the
            // only controls with an operation to run).
            m_pvChamps = pv;
            m_pclPreteuse = pclFenDest;
            if (!pv->empty()) m_vFenetres.push_back(pclFenDest);
            _TientFenetres();
            return;
        }
        m_pvChamps = &m_vChamps;
        // Grown by large steps: a window may hold thousands of controls.
        CTTableauPtr<CChamp> tab(1024);
        if (piDest) piDest->vChampGetListeTousLesChampsFilsIDA(tab);
        m_vChamps.reserve(static_cast<size_t>(tab.nGetNbElement()));
        const auto n = static_cast<size_t>(tab.nGetNbElement());
        for (size_t i = 0; i < n; ++i) {
            PrefetchChamp(tab, i, n);
            CChamp* pcl = tab[static_cast<int>(i)];
            if (!pcl) continue;
            m_vChamps.push_back(pcl);
            if (void* p = pcl->vpiGetOpAvantAgencement()) m_vOps.push_back(static_cast<IOpAvantAgencement*>(p));
            // Their windows in the same pass, in the order first met (most
            // windows' controls are all of that window).
            CFenPrincipale* pclFen = pcl->pclGetFenPrincipale();
            if (!pclFen) {
                pcl->AddRef();
                m_vTenus.push_back(pcl);
            } else if ((m_vFenetres.empty() || m_vFenetres.back() != pclFen) &&
                       std::find(m_vFenetres.begin(), m_vFenetres.end(), pclFen) == m_vFenetres.end()) {
                m_vFenetres.push_back(pclFen);
            }
        }
        _TientFenetres();
    }
    ~CChampsEtOpsTenus() {
        for (IOpAvantAgencement* pi : m_vOps) pi->vRelease();
        if (m_pclPreteuse) m_pclPreteuse->RendChampsSansFils();
        for (CChamp* pcl : m_vTenus) pcl->nRelease();
        for (CFenPrincipale* pclFen : m_vFenetres) {
            pclFen->RelacheChampsAgencement();
            pclFen->nRelease();
        }
    }
    CChampsEtOpsTenus(const CChampsEtOpsTenus&) = delete;
    CChampsEtOpsTenus& operator=(const CChampsEtOpsTenus&) = delete;

    const std::vector<CChamp*>& vChamps() const { return *m_pvChamps; }
    // The main windows of the walked controls (held by this object).
    const std::vector<CFenPrincipale*>& vFenetres() const { return m_vFenetres; }
    void ExecuteOps() {
        for (IOpAvantAgencement* pi : m_vOps) pi->vApresApplicationAgencement();
    }

private:
    void _TientFenetres() {
        for (CFenPrincipale* pclFen : m_vFenetres) {
            pclFen->AddRef();
            pclFen->TientChampsAgencement();
        }
    }
    const std::vector<CChamp*>* m_pvChamps = nullptr;
    CFenPrincipale* m_pclPreteuse = nullptr;
    std::vector<CChamp*> m_vChamps, m_vTenus;
    std::vector<IOpAvantAgencement*> m_vOps;
    std::vector<CFenPrincipale*> m_vFenetres;
};

// The overlap lists of the windows of the held controls, held while the
// application moves them: rebuilt once per container at the release
// instead of once per control moved.
class CListesSuperpositionTenues {
public:
    explicit CListesSuperpositionTenues(const std::vector<CFenPrincipale*>& vFenetres) {
        for (CFenPrincipale* pclFen : vFenetres) {
            // Held as well: a control's code may close it meanwhile.
            pclFen->AddRef();
            pclFen->TientListesSuperposition();
            m_vFenetres.push_back(pclFen);
        }
    }
    ~CListesSuperpositionTenues() {
        // Left by an exception: the lists are made all the same, and a
        // failure to make them does not replace the one under way.
        try {
            Relache();
        } catch (...) {
        }
    }
    CListesSuperpositionTenues(const CListesSuperpositionTenues&) = delete;
    CListesSuperpositionTenues& operator=(const CListesSuperpositionTenues&) = delete;
    void Relache() {
        std::vector<CFenPrincipale*> v;
        v.swap(m_vFenetres);
        // Each window released and its reference dropped, whatever the
        // others' rebuild does.
        std::exception_ptr pErreur;
        for (CFenPrincipale* pclFen : v) {
            try {
                pclFen->RelacheListesSuperposition();
            } catch (...) {
                if (!pErreur) pErreur = std::current_exception();
            }
            pclFen->nRelease();
        }
        if (pErreur) std::rethrow_exception(pErreur);
    }

private:
    std::vector<CFenPrincipale*> m_vFenetres;
};

// Every live control takes its current geometry as anchoring reference
// (and, in edit mode, as its initial position and size).
void ReferencesSurCourant(const std::vector<CChamp*>& vChamps, bool bAussiInitial) {
    for (size_t i = 0; i < vChamps.size(); ++i) {
        PrefetchPlacement(vChamps, i);
        CChamp* pcl = vChamps[i];
        if (!pcl->bVivant()) continue;
        pcl->vSetTailleEtPosResAncrageSurCourant();
        if (bAussiInitial) pcl->CopieRectCourantVersInitial();
    }
}

}  // namespace

int CAgencement::_eGetPropNonIntiale(int nPropriete) {
    switch (nPropriete) {
        case nAPP_PROP_XINITIAL: return 8;
        case nAPP_PROP_YINITIAL: return 9;
        case nAPP_PROP_LARGEUR_INITIALE: return 11;
        case nAPP_PROP_HAUTEUR_INITIALE: return 10;
        case nAPP_PROP_VISIBLE_INITIAL: return 73;
        default: return -1;
    }
}

bool CAgencement::_sbEstConteneur(CChamp* pclChamp) {
    if (!pclChamp) return false;
    if (pclChamp->pclCastToSuperChamp() || pclChamp->vpclCastToZML() || pclChamp->vpclCastToChampZR() ||
        pclChamp->vpclCastToChampOnglet() || pclChamp->vpclCastToChampAVoletBase())
        return true;
    // The classes that do not exist yet are told by their type ids.
    const uint32_t nId = pclChamp->dwGetId();
    return nId == nAPP_ID_ONGLET || nId == nAPP_ID_ZONE_REPETEE || nId == nAPP_ID_SUPER_CHAMP ||
           nId == nAPP_ID_MODELE_DEST;
}

void CAgencement::_ConvertXYLH_KV2Code(CChamp* pclChamp, int nPropriete, int* pnValeur) {
    const int nGenre = bPositionInitiale(nPropriete) ? nAPP_GENRE_POSITION : nAPP_GENRE_TAILLE;
    *pnValeur = pclChamp->nConvertAPIVersCODEKL(pclChamp->nConvertKVVersAPI(*pnValeur), nGenre);
}

namespace {
// The origin of the control's parent seen from the window's client area, to
// take off a point of that area; none inside an internal window.
tagPOINT stOrigineParent(CChamp* pclChamp) {
    tagPOINT stOrigine{0, 0};
    if (!pclChamp->bEstDansFenetreInterne(nullptr)) pclChamp->ConvertPointClientParentToClientFen(&stOrigine);
    return stOrigine;
}
}  // namespace

void CAgencement::_DecaleCoordEnRelatifFen(CChamp* pclChamp, int nPropriete, int* pnValeur) {
    _DecaleCoordEnRelatifFen(pclChamp, nPropriete, stOrigineParent(pclChamp), pnValeur);
}

void CAgencement::_DecaleCoordEnRelatifFen(CChamp* pclChamp, int nPropriete, const tagPOINT& stOrigine, int* pnValeur) {
    const bool bX = nPropriete == nAPP_PROP_XINITIAL;
    // From the window's client area to the parent's, then into the tab pane.
    const int nAPI = pclChamp->nConvertCODEKLVersAPI(*pnValeur, nAPP_GENRE_POSITION);
    const int n = bX ? nAPI - stOrigine.x + pclChamp->vnGetDecalageXOnglet()
                     : nAPI - stOrigine.y + pclChamp->vnGetDecalageYOnglet();
    *pnValeur = pclChamp->nConvertAPIVersCODEKL(n, nAPP_GENRE_POSITION);
}

void CAgencement::_AppliqueSurchargeUneValeur(CChamp* pclChamp, CAssocPropVal* pclSurcharge, int nMode) {
    _CXErrorModule<1> clErreur;
    _AppliqueSurchargeUneValeur(pclChamp, pclSurcharge, nMode, clErreur);
}

void CAgencement::_AppliqueSurchargeUneValeur(CChamp* pclChamp, CAssocPropVal* pclSurcharge, int nMode,
                                              CXError& clErreur) {
    if (!pclChamp || !pclSurcharge) return;
    CAny clValeur = pclSurcharge->m_clValeur;
    const int nPropriete = pclSurcharge->m_nPropriete;
    if (nPropriete == nAPP_PROP_STYLE) {
        // A style the control refuses leaves its style as it was.
        try {
            pclChamp->SetPropStylePourAgencement(clValeur);
        } catch (const CXError&) {
        }
        if (m_piDest) m_piDest->vAppliqueGabaritSombreChamp(pclChamp);
        return;
    }
    if (pclSurcharge->m_bPositionStockee) {
        const int nAPI = pclChamp->nConvertKVVersAPI(pclSurcharge->m_nPositionStockee);
        SetCAnyEntier(&clValeur, pclChamp->nConvertAPIVersCODEKL(nAPI, nAPP_GENRE_POSITION));
    } else if ((nPropriete >= nAPP_PROP_XINITIAL && nPropriete <= nAPP_PROP_HAUTEUR_INITIALE) ||
               nPropriete == nAPP_PROP_LARGEUR_LIBELLE) {
        int n = nGetINTFromCAny(clValeur);
        _ConvertXYLH_KV2Code(pclChamp, nPropriete, &n);
        if (bPositionInitiale(nPropriete)) _DecaleCoordEnRelatifFen(pclChamp, nPropriete, &n);
        SetCAnyEntier(&clValeur, n);
    }
    pclChamp->vSetInChangeAgencement(true);
    const int nCourante = _eGetPropNonIntiale(nPropriete);
    if (nCourante >= 0) pclChamp->bSetPropriete(nCourante, clValeur, &clErreur);
    if (nCourante < 0 || nMode == 0) pclChamp->bSetPropriete(nPropriete, clValeur, &clErreur);
    pclChamp->vSetInChangeAgencement(false);
    // The refusal is dropped: the next override starts from an empty error.
    if (clErreur.bEstErreur()) clErreur.RAZ();
    // Loopers and table columns are told of the change once they exist.
}

CAgencement::STPosition CAgencement::STPosition::sDe(const CAssocPropVal* pclSurcharge) {
    if (pclSurcharge->m_bPositionStockee) return STPosition{pclSurcharge->m_nPositionStockee, true};
    return STPosition{nGetINTFromCAny(pclSurcharge->m_clValeur), false};
}

int CAgencement::_snValeurPosition(CChamp* pclChamp, const STPosition& st, bool bX, int nOnglet, tagPOINT* pstOrigine,
                                   bool* pbOrigine) {
    // A control's language units are the screen's (CChamp's conversions):
    // the value only moves from the window's client area into the parent's
    // and its tab pane.
    const int n = pclChamp->nConvertKVVersAPI(st.n);
    if (st.bStockee) return n;
    if (!*pbOrigine) *pstOrigine = stOrigineParent(pclChamp), *pbOrigine = true;
    return n - (bX ? pstOrigine->x : pstOrigine->y) + nOnglet;
}

namespace {
// Two overrides that are an XInitial and a YInitial, in either order, given
// as X and Y.
bool bPaireXY(const CAssocPropVal* pclA, const CAssocPropVal* pclB, const CAssocPropVal** ppX,
                   const CAssocPropVal** ppY) {
    if (pclA->m_nPropriete == nAPP_PROP_YINITIAL) std::swap(pclA, pclB);
    if (pclA->m_nPropriete != nAPP_PROP_XINITIAL || pclB->m_nPropriete != nAPP_PROP_YINITIAL) return false;
    *ppX = pclA;
    *ppY = pclB;
    return true;
}
}  // namespace

bool CAgencement::_sbPlacePositionEnUnPas(CChamp* pclChamp, const CAssocPropVal* pclA, const CAssocPropVal* pclB) {
    const CAssocPropVal* pclX = nullptr;
    const CAssocPropVal* pclY = nullptr;
    if (!bPaireXY(pclA, pclB, &pclX, &pclY)) return false;
    return _sbPlacePosition(pclChamp, STPosition::sDe(pclX), STPosition::sDe(pclY));
}

bool CAgencement::_sbPlacePosition(CChamp* pclChamp, const STPosition& stPosX, const STPosition& stPosY) {
    if (!pclChamp->vbPositionParProprietesDeBase()) return false;
    // The pane's offsets are asked once for both values and the setters;
    // the parent's origin once for both (when neither position is stored,
    // not at all).
    const int nOngletX = pclChamp->vnGetDecalageXOnglet(), nOngletY = pclChamp->vnGetDecalageYOnglet();
    tagPOINT stOrigine{0, 0};
    bool bOrigine = false;
    const int nX = _snValeurPosition(pclChamp, stPosX, true, nOngletX, &stOrigine, &bOrigine);
    const int nY = _snValeurPosition(pclChamp, stPosY, false, nOngletY, &stOrigine, &bOrigine);
    const tagSIZE stSC = pclChamp->vstGetDecalageSiDansSC();
    // A control the layout leaves where it stands is not written (its
    // widget is not moved); its overlap lists are made again as a move
    // would have them, which the container's store answers without pairing
    // when no frame changed.
    if (pclChamp->bPositionEtInitialeParPropFaite(nX, nY, nOngletX, nOngletY, stSC)) {
        pclChamp->ListesSuperpositionApresPosition();
        return true;
    }
    pclChamp->vSetInChangeAgencement(true);
    pclChamp->SetPositionEtInitialeParProp(nX, nY, nOngletX, nOngletY, stSC);
    pclChamp->vSetInChangeAgencement(false);
    return true;
}

void CAgencement::_ConnaitTables() {
    if (m_stTablesConnues.nGeneration == CTabAssocChampPropVal::s_nGetGeneration()) return;
    m_stTablesConnues.vAncrage.clear();
    m_stTablesConnues.vConteneurs.clear();
    m_stTablesConnues.vAutres.clear();
    const int n = m_tabAssocChamp.nGetNbElement();
    for (int i = 0; i < n; ++i) {
        if (i + 2 * nAPP_AVANCE < n) __builtin_prefetch(m_tabAssocChamp[i + 2 * nAPP_AVANCE]);
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        if (!pclTable) continue;
        if (pclTable->bPossedeAncrage()) m_stTablesConnues.vAncrage.push_back(pclTable);
        if (!pclTable->stGetNote().bPrise) {
            CChamp* pcl = pclChampDe(pclTable);
            pclTable->SetNote(pcl, _sbEstConteneur(pcl));
        }
        CChamp* pclChamp = pclTable->stGetNote().pclChamp;
        if (!pclChamp) continue;
        if (pclTable->stGetNote().bConteneur) {
            m_stTablesConnues.vConteneurs.push_back(i);
            continue;
        }
        STPlacement st{i, false, pclChamp, {}, {}};
        if (pclTable->nGetNbAssoc() == 2) {
            const CAssocPropVal* pclX = nullptr;
            const CAssocPropVal* pclY = nullptr;
            if (bPaireXY(pclTable->pclGetAssoc(0), pclTable->pclGetAssoc(1), &pclX, &pclY)) {
                st.bPosition = true;
                st.stX = STPosition::sDe(pclX);
                st.stY = STPosition::sDe(pclY);
            }
        }
        m_stTablesConnues.vAutres.push_back(st);
    }
    m_stTablesConnues.nGeneration = CTabAssocChampPropVal::s_nGetGeneration();
}

void CAgencement::_AppliqueSurchargeProp() {
    // Each table keeps what the first application found of its control
    // (the control, container or not) until another control is bound to it.
    _CXErrorModule<1> clErreur;
    const auto Applique = [&](CChamp* pclChamp, CTabAssocChampPropVal* pclTable) {
        const int nNb = pclTable->nGetNbAssoc();
        for (int j = 0; j < nNb; ++j) {
            CAssocPropVal* pclSurcharge = pclTable->pclGetAssoc(j);
            if (j + 1 < nNb && _sbPlacePositionEnUnPas(pclChamp, pclSurcharge, pclTable->pclGetAssoc(j + 1))) {
                ++j;
                continue;
            }
            _AppliqueSurchargeUneValeur(pclChamp, pclSurcharge, 0, clErreur);
        }
    };
    // No table changed since they were looked at: the containers' tables
    // are known, and the first pass visits them alone; should a table change
    // meanwhile (a control's code may change them), the pass goes on over
    // each table from the one after the last visited, as it would have.
    _ConnaitTables();
    // The generation the known tables were read at: a change by a control's
    // code is seen after the step that made it, even the last one, and even
    // if an inner layout read the tables again.
    const auto nGeneration = CTabAssocChampPropVal::s_nGetGeneration();
    const auto bChange = [&] { return CTabAssocChampPropVal::s_nGetGeneration() != nGeneration; };
    int iDebut = INT_MAX;
    {
        const std::vector<int>& v = m_stTablesConnues.vConteneurs;
        for (size_t k = 0; k < v.size(); ++k) {
            const int i = v[k];
            CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
            Applique(pclTable->stGetNote().pclChamp, pclTable);
            if (bChange()) {
                iDebut = i + 1;
                break;
            }
        }
    }
    // The second pass the same way over the other tables, the placings of
    // the XInitial and YInitial pairs from what was read of them.
    int iDebut2 = 0;
    if (iDebut == INT_MAX) {
        const std::vector<STPlacement>& v = m_stTablesConnues.vAutres;
        iDebut2 = INT_MAX;
        for (size_t k = 0; k < v.size(); ++k) {
            if (k + 2 * nAPP_AVANCE < v.size()) v[k + 2 * nAPP_AVANCE].pclChamp->PrefetchPourPlacement();
            if (k + nAPP_AVANCE < v.size()) v[k + nAPP_AVANCE].pclChamp->PrefetchWidget();
            const STPlacement& st = v[k];
            const int nIndice = st.nIndice;
            if (!(st.bPosition && _sbPlacePosition(st.pclChamp, st.stX, st.stY)))
                Applique(st.pclChamp, m_tabAssocChamp[nIndice]);
            if (bChange()) {
                iDebut2 = nIndice + 1;
                break;
            }
        }
    }
    for (int nPasse = 1; nPasse <= 2; ++nPasse) {
        // Counted again at each step: a control's code may change the table.
        for (int i = nPasse == 1 ? iDebut : iDebut2; i < m_tabAssocChamp.nGetNbElement(); ++i) {
            const int n = m_tabAssocChamp.nGetNbElement();
            // Each table's memory asked for in three steps, each reading
            // only what the one before brought: the tables far ahead, the
            // arrays of overrides of nearer ones, then for the nearest their
            // controls and first overrides.
            if (i + 3 * nAPP_AVANCE < n) __builtin_prefetch(m_tabAssocChamp[i + 3 * nAPP_AVANCE]);
            if (i + 2 * nAPP_AVANCE < n)
                if (const CTabAssocChampPropVal* pclAvant = m_tabAssocChamp[i + 2 * nAPP_AVANCE])
                    pclAvant->PrefetchTableau();
            if (i + nAPP_AVANCE < n) {
                const CTabAssocChampPropVal* pclAvant = m_tabAssocChamp[i + nAPP_AVANCE];
                if (pclAvant && pclAvant->stGetNote().pclChamp) pclAvant->stGetNote().pclChamp->PrefetchPourPlacement();
                else if (CObjetAPCodeOBJ* p = pclAvant ? pclAvant->pclGetChamp() : nullptr) __builtin_prefetch(p);
                if (pclAvant) pclAvant->PrefetchSurcharges();
            }
            CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
            if (!pclTable) continue;
            if (!pclTable->stGetNote().bPrise) {
                CChamp* pcl = pclChampDe(pclTable);
                pclTable->SetNote(pcl, _sbEstConteneur(pcl));
            }
            CChamp* pclChamp = pclTable->stGetNote().pclChamp;
            if (!pclChamp || pclTable->stGetNote().bConteneur != (nPasse == 1)) continue;
            Applique(pclChamp, pclTable);
        }
    }
}

void CAgencement::InitXY() {
    // 1. The containers first take their initial positions as current ones.
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        CChamp* pclChamp = pclChampDe(pclTable);
        if (!pclChamp || !_sbEstConteneur(pclChamp)) continue;
        for (int j = 0; j < pclTable->nGetNbAssoc(); ++j)
            if (bPositionInitiale(pclTable->pclGetAssoc(j)->m_nPropriete))
                _AppliqueSurchargeUneValeur(pclChamp, pclTable->pclGetAssoc(j), 1);
    }
    // 2. Every initial position is kept relative to the window.
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        CChamp* pclChamp = pclChampDe(pclTable);
        if (!pclChamp) continue;
        for (int j = 0; j < pclTable->nGetNbAssoc(); ++j) {
            CAssocPropVal* pclSurcharge = pclTable->pclGetAssoc(j);
            if (!bPositionInitiale(pclSurcharge->m_nPropriete)) continue;
            int n = nGetINTFromCAny(pclSurcharge->m_clValeur);
            _ConvertXYLH_KV2Code(pclChamp, pclSurcharge->m_nPropriete, &n);
            _DecaleCoordEnRelatifFen(pclChamp, pclSurcharge->m_nPropriete, &n);
            const int nAPI = pclChamp->nConvertCODEKLVersAPI(n, nAPP_GENRE_POSITION);
            pclSurcharge->m_nPositionStockee = pclChamp->nConvertAPIVersKV(nAPI);
            pclSurcharge->m_bPositionStockee = 1;
            CTabAssocChampPropVal::s_Modifiees();
        }
    }
    // 3. The containers anchor from their initial positions.
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        CChamp* pclChamp = pclChampDe(pclTable);
        if (!pclChamp || !_sbEstConteneur(pclChamp)) continue;
        if (pclTable->bPossedeProp(nAPP_PROP_XINITIAL))
            pclChamp->SetPositionRefAncrage(pclChamp->nGetPosXInitialAPI(), pclChamp->nGetPosY(), 0);
        if (pclTable->bPossedeProp(nAPP_PROP_YINITIAL))
            pclChamp->SetPositionRefAncrage(pclChamp->nGetPosX(), pclChamp->nGetPosYInitialAPI(), 0);
    }
}

bool CAgencement::_bSurchargeAncrageSansTaillePos(CTabAssocChampPropVal* pclTable) {
    // Most controls have no anchoring override: their table alone says so,
    // without reaching the control.
    if (!pclTable->bPossedeAncrage()) return false;
    CChamp* pclChamp = pclChampDe(pclTable);
    if (!pclChamp) return false;
    // The position and the size are looked up only for a control that has
    // an anchoring override (most have none).
    int nX = -1, nLargeur = -1;
    const auto bX = [&] {
        if (nX < 0) nX = pclTable->bPossedeProp(nAPP_PROP_XINITIAL) ? 1 : 0;
        return nX != 0;
    };
    const auto bLargeur = [&] {
        if (nLargeur < 0) nLargeur = pclTable->bPossedeProp(nAPP_PROP_LARGEUR_INITIALE) ? 1 : 0;
        return nLargeur != 0;
    };
    for (int j = 0; j < pclTable->nGetNbAssoc(); ++j) {
        const CAssocPropVal* pclSurcharge = pclTable->pclGetAssoc(j);
        switch (pclSurcharge->m_nPropriete) {
            case nAPP_PROP_AUTO_EXTENSION: {
                const unsigned nFlags =
                    static_cast<unsigned>(nGetINTFromCAny(pclSurcharge->m_clValeur)) | pclChamp->wGetFlagAutoResize();
                if ((nFlags & nAPP_ANCRAGE_POSITION) && !bX()) return true;
                if ((nFlags & nAPP_ANCRAGE_TAILLE) && !bLargeur()) return true;
                break;
            }
            case nAPP_PROP_TAUX_ANCRAGE_DROITE:
            case nAPP_PROP_TAUX_ANCRAGE_BAS:
                if (!bX()) return true;
                break;
            case nAPP_PROP_TAUX_ANCRAGE_LARGEUR:
            case nAPP_PROP_TAUX_ANCRAGE_HAUTEUR:
                if (!bLargeur()) return true;
                break;
            default: break;
        }
    }
    return false;
}

void CAgencement::_GestChampAncrageIncompatibleAVecTaillePos(bool bDebut) {
    const auto Gere = [&](CTabAssocChampPropVal* pclTable) {
        if (_bSurchargeAncrageSansTaillePos(pclTable)) pclChampDe(pclTable)->SetIgnoreAncrage(bDebut);
    };
    // Only the tables with an anchoring override can answer, found again
    // if a table changed since they were.
    _ConnaitTables();
    for (CTabAssocChampPropVal* pclTable : m_stTablesConnues.vAncrage) Gere(pclTable);
}

// ---- The window sizings ----

void CAgencement::_RedimFenEdition(CFenCommun* pclFen, const tagSIZE& stTaille, const std::vector<CChamp*>& vChamps) {
    m_piDest->vSetInRedimPourAgencement(true);
    _GestChampAncrageIncompatibleAVecTaillePos(true);
    const int nCadreL = m_piDest->vnGetLargeurCadreEdIDA();
    const int nCadreH = m_piDest->vnGetHauteurCadreEdIDA();
    pclFen->MAJZoneNC();
    CFenPrincipale* pclFenPrincipale = pclFen->vpclCastToFenPrincipale();
    const bool bVerrouAvant = pclFenPrincipale && pclFenPrincipale->bGetLockWindowUpdate();
    pclFen->SetLockWindowUpdate(1, 0);
    m_piDest->vRestaureSizeBaseAncrageToCurrentIDA();
    if (pclFen->bVivant()) {
        // The client area takes the layout size: the window grows by the
        // difference.
        const int nDX = stTaille.cx - pclFen->nGetLargeurInt();
        const int nDY = stTaille.cy - pclFen->nGetHauteurInt();
        pclFen->SetSize(pclFen->nGetLargeur() + nDX, pclFen->nGetHauteur() + nDY);
        if (pclFen->vpclCastToFenetreInterne()) {
            int nGrowX = 0, nGrowY = 0;
            m_piDest->vGetGrowAncrageIDA(stTaille, &nGrowX, &nGrowY);
            m_piDest->vAppliqueAncrageIDA(nGrowX, nGrowY);
        }
    }
    pclFen->SetLockWindowUpdate(bVerrouAvant ? 1 : 0, 0);
    _GestChampAncrageIncompatibleAVecTaillePos(false);
    pclFen->SetSizeInitialeAPI(nCadreL + stTaille.cx, nCadreH + stTaille.cy);
    m_piDest->vSetSizeBaseAncrageClientIDA(stTaille);
    pclFen->SetTailleRefAncrage(stTaille.cx, stTaille.cy, 0);
    ReferencesSurCourant(vChamps, true);
    m_piDest->vSetInRedimPourAgencement(false);
}

void CAgencement::_RedimFenExecAvantSurcharge(const tagSIZE& stTaille) {
    _GestChampAncrageIncompatibleAVecTaillePos(true);
    int nGrowX = 0, nGrowY = 0;
    m_piDest->vGetGrowAncrageIDA(stTaille, &nGrowX, &nGrowY);
    m_piDest->vSetInRedimPourAgencement(true);
    m_piDest->vAppliqueAncrageIDA(nGrowX, nGrowY);
    m_piDest->vSetInRedimPourAgencement(false);
    _GestChampAncrageIncompatibleAVecTaillePos(false);
}

void CAgencement::_RedimFenExecApresSurcharge(const tagSIZE& stTaille, const tagSIZE& stTailleFen,
                                              const std::vector<CChamp*>& vChamps) {
    // The controls now stand as the layout places them in a window of the
    // layout's size; anchoring takes them to the window's size.
    m_piDest->vSetSizeBaseAncrageClientIDA(stTaille);
    m_piDest->vSetTailleClientInitialeIDA(stTaille);
    ReferencesSurCourant(vChamps, false);
    _GestChampAncrageIncompatibleAVecTaillePos(true);
    m_piDest->vSetSizeEtAppliqueAncrageIDA(stTailleFen);
    _GestChampAncrageIncompatibleAVecTaillePos(false);
}

// ---- Applying ----

void CAgencement::vAppliqueAgencementSurFen() {
    if (!m_pclTable || m_pclTable->bInAppliqueAgencement()) return;
    // Cleared on every way out, an exception included.
    struct CMarque {
        CTableAgencement* pclTable;
        explicit CMarque(CTableAgencement* p) : pclTable(p) { pclTable->SetInAppliqueAgencement(true); }
        ~CMarque() { pclTable->SetInAppliqueAgencement(false); }
        CMarque(const CMarque&) = delete;
        CMarque& operator=(const CMarque&) = delete;
    } clMarque(m_pclTable);

    CFenCommun* pclFen = _pclGetFenCommunUserConst();
    const bool bEdition = pclFen && pclFen->bModeEdition();
    m_pclTable->SetAgencementCourant(m_pclTable->nGetAgencementFromPtr(this));
    if (!m_piDest) return;
    const tagSIZE stTailleFen{pclFen ? pclFen->nGetLargeurInt() : 0, pclFen ? pclFen->nGetHauteurInt() : 0};
    const tagSIZE stTaille = stTailleAPI(pclFen, m_nLargeur, m_nHauteur);

    CChampsEtOpsTenus clChamps(m_piDest);
    CListesSuperpositionTenues clListes(clChamps.vFenetres());
    if (bEdition) _RedimFenEdition(pclFen, stTaille, clChamps.vChamps());
    else _RedimFenExecAvantSurcharge(stTaille);

    _AppliqueSurchargeProp();
    if (!bEdition) {
        // It takes the controls' geometry as anchoring reference itself:
        // nothing it does before moves a control.
        _RedimFenExecApresSurcharge(stTaille, stTailleFen, clChamps.vChamps());
    } else {
        // The sizing moved the controls as designed: the overrides again.
        _AppliqueSurchargeProp();
    }
    // Every control stands where the layout puts it: the lists are made.
    clListes.Relache();
    // The splitters rebuild their lists from the new geometry once every
    // control has been told; twice, so that each sees the lists the others
    // rebuilt (a splitter blocks another through them). Splitters are the
    // controls of type 28: the others are not cast. They are found in the
    // same pass (a type does not change).
    std::vector<ISplitterAncrage*> vSplitters;
    const std::vector<CChamp*>& vChamps = clChamps.vChamps();
    for (size_t i = 0; i < vChamps.size(); ++i) {
        // Only the start of each control (its class) is read here.
        if (i + 2 * nAPP_AVANCE < vChamps.size()) __builtin_prefetch(vChamps[i + 2 * nAPP_AVANCE]);
        CChamp* pcl = vChamps[i];
        pcl->vOnFinApplicationAgencement1Champ();
        if (pcl->dwGetId() == nAPP_ID_SPLITTER)
            if (auto* pi = dynamic_cast<ISplitterAncrage*>(pcl)) vSplitters.push_back(pi);
    }
    for (int nPasse = 0; nPasse < 2; ++nPasse)
        for (ISplitterAncrage* pi : vSplitters) pi->ReInitListeChamp(bEdition ? 8u : 0u);
    clChamps.ExecuteOps();
    m_piDest->vOnFinApplicationAgencementIDA();
}

// ---- Copies holding the current values ----

void CAgencement::_SauveValCouranteFen() {
    for (int i = 0; i < m_tabAssocChamp.nGetNbElement(); ++i) {
        CTabAssocChampPropVal* pclTable = m_tabAssocChamp[i];
        CObjetAPCodeOBJ* pclChamp = pclTable->pclGetChamp();
        if (!pclChamp) continue;
        for (int j = 0; j < pclTable->nGetNbAssoc(); ++j) {
            CAssocPropVal* pclSurcharge = pclTable->pclGetAssoc(j);
            CAny clValeur;
            _CXErrorModule<1> clErreur;
            if (pclChamp->bGetPropriete(pclSurcharge->m_nPropriete, &clValeur, &clErreur)) {
                pclSurcharge->m_clValeur = clValeur;
                CTabAssocChampPropVal::s_Modifiees();
            }
        }
    }
}

CAgencement* CAgencement::_pclCreeAgencementSauvegardeFen() {
    auto* pcl = new CAgencement(m_piDest, m_pclTable);
    try {
        pcl->_CopieFrom(*this);
    } catch (...) {
        pcl->Release();
        throw;
    }
    pcl->_SauveValCouranteFen();
    return pcl;
}

void CAgencement::_CopieFrom(CAgencement& clAutre) {
    CKVBuffer clBuffer;
    clAutre.SerialiseAgc(clBuffer);
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    DeserialiseAgc(clBuffer);
    RestaurePtrChampFromQID();
}

// ---------------------------------------------------------------------------
// The main window's layouts table, as the window (in the area below) reads,
// rebinds, queries and frees it.

CTableAgencement* FENP_pclCreeTableAgencement(IDestAgencement* piDest) { return new CTableAgencement(piDest); }
void FENP_LitTableAgencement(CTableAgencement* pclTable, CKVBuffer& clBuffer) { pclTable->DeserialiseTabAgc(clBuffer); }
void FENP_RestaurePtrChampTableAgencement(CTableAgencement* pclTable) { pclTable->RestaurePtrChampFromQID(); }
bool FENP_bInAppliqueTableAgencement(const CTableAgencement* pclTable) { return pclTable->bInAppliqueAgencement(); }
void FENP_DetruitTableAgencement(CTableAgencement* pclTable) { delete pclTable; }

// The window's choice and application of a layout (FenPrincipaleAgencement.cpp).
int FENP_nGetNbAgencementTable(CTableAgencement* pclTable) { return pclTable->vnGetNbAgencement(); }
bool FENP_bTableAgencementDesactivee(const CTableAgencement* pclTable) { return pclTable->bDesactive(); }
int FENP_nGetAgencementCourantTable(const CTableAgencement* pclTable) { return pclTable->nGetAgencementCourant(); }
int FENP_nRechercheMeilleurAgencementTable(CTableAgencement* pclTable, int nPlateforme, const tagSIZE& stTaille,
                                           unsigned nOptions) {
    STInfoRechAgencement stInfo{};
    CAgencement::sInitInfoRechAgencement(nPlateforme, stTaille, &stInfo);
    stInfo.dwOptions = nOptions;
    return pclTable->nRechercheMeilleurAgencement(stInfo);
}
bool FENP_bGetTailleAgencementTable(CTableAgencement* pclTable, int i, tagSIZE* pstTaille) {
    CAgencement* pclAgencement = pclTable->pclGetAgencement(i);
    if (!pclAgencement) return false;
    pclAgencement->vGetTailleFen(pstTaille);
    return true;
}
bool FENP_bAppliqueAgencementTable(CTableAgencement* pclTable, int i) {
    CAgencement* pclAgencement = pclTable->pclGetAgencement(i);
    if (!pclAgencement) return false;
    // Held for the application: a control's code may change the table.
    pclAgencement->AddRef();
    pclAgencement->vAppliqueAgencementSurFen();
    pclAgencement->Release();
    return true;
}
void FENP_VisiteSurchargeTable(CTableAgencement* pclTable, IVisitSurchargeAgencement* piVisiteur) {
    pclTable->VisiteToutSurchargeAgencement(piVisiteur);
}
