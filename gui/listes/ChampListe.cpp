/*
 * Implements the core of the list control: creation, access to rows, geometry of the stacked rows,
 * conversion between rows and values, and a set of language properties. Rows are 0-based inside
 * the class, while an index given as the list's value is 1-based. Reads go through pstGetValLigne,
 * which picks the memory array, the direct-access cache or the special user line; the text and
 * value methods build on it. GetValeurListe finds the value's row and hands it to GetValeurAtLine,
 * and SetValeurListe goes the other way through nGetNumLigneFromValeur. The access mode, the
 * browse position and the forced current line are shared state that changes what a row index
 * means, so check them before changing a reader.
 */
#include "gui/listes/ChampListe.h"

#include <algorithm>
#include <cwchar>
#include <limits>

#include <QtWidgets/QWidget>

#include "base/abi/INiveauPile.h"
#include "gui/application/Exe.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/fenetre/VueBase.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/IVueChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

// Gives null as soon as one link is absent (no view, no control face, no list face), so callers
// test the result.
IVueChampListe* CChampListe::_piVueListe() {
    CVueBase* pclVue = pclGetVue();
    IVueChamp* piVue = pclVue ? pclVue->vpiGetVueChamp() : nullptr;
    return piVue ? piVue->vpiGetVueChampListe() : nullptr;
}

CChampListe::CChampListe() = default;

CChampListe::~CChampListe() {
    // The direct access ends while the list's rows can still be freed
    TermineAccesDirect();
    // A virtual call made from a destructor reaches CChampListe's own version, the derived part
    // being gone already. A derived control whose rows hold another kind of data therefore has to
    // release them in its own destructor.
    _LibereToutElements(true, true);
    m_stElemSpecial.pData = nullptr;  // the special line's text belongs to m_sValAffSpecialUser
}

int32_t CChampListe::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampListe>(ppObjet); }

int32_t OBJ_hResCreateInstanceListe(void** ppObjet) { return CChampListe::hResCreateInstance(ppObjet); }

// A control that already has a style counts as initialised and answers 0 at once, so a second call
// is harmless. A failure of the base is turned into the one generic negative code. The row height
// is raised to 1 only when the style gives zero or less.
int CChampListe::hResInit() {
    if (pclGetStyle()) return 0;
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    if (CStyleListe* pclStyle = pclGetStyleListe()) {
        CStyleLigne& clLigne = pclStyle->clGetStyleLigne();
        if (clLigne.nGetHauteurLigne() <= 0) clLigne.SetHauteurLigne(1);
    }
    return 0;
}

int CChampListe::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    m_sCopieLibelle = pszGetLibelle();
    // Lines given before creation stay when there is no initial content.
    if (!m_bReconstruction && m_sContenuInitial.nTaille() > 0) _InitAvecContenu(m_sContenuInitial.pszGet(), 1);
    const int n = CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    // A direct-access list without rows skips the recount. bEstVide counts the special user line,
    // so a list that shows only that line is still recounted.
    if (!(bAccesDirect() && bEstVide())) UpdateListeOccurrence(0);
    return n;
}

// The former style is released before the new one takes its place, so the method can be called on
// a control that already has one.
int CChampListe::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleListe(piGetContextePolice());
    return 0;
}

QWidget* CChampListe::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

// Only the Qt kind gives a view, any other gives null. The mask is handed over here unless
// m_bVueSansMasque is set, in which case the mask change in progress builds it itself.
CVueBase* CChampListe::vpclCreateVue(int nType) {
    if (nType != CVueBase::TYPE_QT) return nullptr;
    auto* pclVue = new CVueChampListe_Win32(this);
    if (bEstListeFormate() && !m_bVueSansMasque) pclVue->SetMasque(vpclCreeMasqueAffichage());
    return pclVue;
}

// Null both when there is no style and when the style is of another class; callers have to handle
// the two alike.
CStyleListe* CChampListe::pclGetStyleListe() { return dynamic_cast<CStyleListe*>(pclGetStyle()); }

// ---------------------------------------------------------------------------
// Geometry

int CChampListe::nGetLargeurZoneClient() {
    const tagRECT rc = clGetRectClient();
    return std::max(0, static_cast<int>(rc.right - rc.left));
}

int CChampListe::nGetHauteurZoneClient() {
    const tagRECT rc = clGetRectClient();
    return std::max(0, static_cast<int>(rc.bottom - rc.top));
}

// Any width from 0 up is taken as set explicitly; a negative one makes the rows follow the client
// width as it changes.
int CChampListe::nGetLargeurElementAPI() {
    return m_nLargeurElement >= 0 ? m_nLargeurElement : nGetLargeurZoneClient();
}

int CChampListe::nHauteurDefautLigne() {
    CStyleListe* pclStyle = pclGetStyleListe();
    return pclStyle ? nConvertKVKMVersAPI(pclStyle->clGetStyleLigne().nGetHauteurLigne()) : 0;
}

// The floor of 1 matters because this height is used as a divisor in nGetNbLignesVisibles and
// nElemFromPos; a missing style gives a default height of 0.
int CChampListe::_nHauteurLigneLayout() { return std::max(1, vnHauteurDefautLigneNoCache()); }

void CChampListe::SetPosPremierVisible(long n) {
    // The last row is the furthest position: with 10 rows a request for 25 gives 9. An empty list
    // gives a maximum of 0, so the position stays 0 and never becomes -1.
    const long nMax = std::max(0L, nListeOccurrence() - 1);
    // Stored before the two synchronisations that follow, since both bring other state into line
    // with this row.
    m_nPremierVisible = std::clamp(n, 0L, nMax);
    // A list laid out scrolls its visible zone there (ChampListeGeometrie.cpp).
    bSynchroniseLayout(false);
    // A list bound to a data file reads the rows it now shows
    if (bAccesDirect() && m_clAccesDirect.bAvecFichier()) _SynchroniseCacheAccesDirect();
}

// Rounds up so that a partly shown row counts: a height of 100 with rows of 30 gives (100 + 29) /
// 30 = 4. The result is at least 1, even when the client area has no height.
long CChampListe::nGetNbLignesVisibles() {
    const int h = _nHauteurLigneLayout();
    return std::max(1L, static_cast<long>((nGetHauteurZoneClient() + h - 1) / h));
}

// Places rows by arithmetic alone, each with the default height. With row 5 first and a height of
// 20, row 7 is visited at y = 40. The last visited row gets its full rectangle, which may pass the
// bottom of the client area, and an empty range visits nothing.
void CChampListe::ParcourtLayout(const STPlageLigne& stPlage, IVisiteurLayoutListe& clVisiteur) {
    const int h = _nHauteurLigneLayout();
    const int nBas = nGetHauteurZoneClient();
    const long nDebut = std::max(stPlage.nPremier, m_nPremierVisible);
    const long nFin = std::min(stPlage.nDernier, nListeOccurrence() - 1);
    for (long i = nDebut; i <= nFin; ++i) {
        const int y = static_cast<int>(i - m_nPremierVisible) * h;
        // Rows only go downward, so once one starts at or under the bottom the following ones do
        // too.
        if (y >= nBas) break;
        clVisiteur.vVisiteLigne(i, tagRECT{0, y, nGetLargeurElementAPI(), y + h});
    }
}

tagRECT CChampListe::rcGetRectLigne(long nLigne) {
    // A list laid out: where its layout places the line (ChampListeDisposition.cpp).
    if (pclGetLayout() && pclGetScrollView()) {
        tagRECT rc;
        GetRectAffichage(nLigne, &rc, 0);
        return rc;
    }
    // An empty rectangle stands for a row above the first visible one or past the count. A row
    // below the client area still gets its computed rectangle, so a non-empty answer does not
    // prove that the row is on screen.
    if (nLigne < m_nPremierVisible || nLigne >= nListeOccurrence()) return tagRECT{0, 0, 0, 0};
    const int h = _nHauteurLigneLayout();
    const int y = static_cast<int>(nLigne - m_nPremierVisible) * h;
    return tagRECT{0, y, nGetLargeurZoneClient(), y + h};
}

// The row under a client point, or -1 to the left, above, or past the right edge. Without a layout
// the division gives the row: with row 3 first, a height of 20 and y = 45, the answer is 3 + 2 =
// 5. The blank area under the last row gives -1 through the comparison with the count.
long CChampListe::nElemFromPos(int nX, int nY) {
    if (nX < 0 || nY < 0 || nX >= nGetLargeurZoneClient()) return -1;
    // A list laid out: the line its layout places under the point.
    if (pclGetLayout() && pclGetScrollView()) {
        if (nY >= nGetHauteurZoneClient()) return -1;
        return nElemFromPosLayout(ConvertPointClientToLayout(tagPOINT{nX, nY}));
    }
    const long n = m_nPremierVisible + nY / _nHauteurLigneLayout();
    return n < nListeOccurrence() ? n : -1;
}

// ---------------------------------------------------------------------------
// Scroll bars

// The scroll bars' need: ChampListeDefilement.cpp.

bool CChampListe::bAvecLigneVideEntierementAlaFin() {
    // True when the rows from the first visible one, plus one more blank row, fit in the client
    // height. Three remaining rows of 20 need 60 + 20 = 80: a height of 100 answers true, a height
    // of 75 false.
    const long nVues = (nListeOccurrence() - m_nPremierVisible) * _nHauteurLigneLayout();
    return nVues + _nHauteurLigneLayout() <= nGetHauteurZoneClient();
}


// One step is the height of a row, signed by the direction. The limits are left to
// SetDecalageHorizontal.
void CChampListe::_SimuleOperationHScroll(int bDroite) {
    SetDecalageHorizontal(m_nDecalageH + (bDroite ? 1 : -1) * std::max(1, _nHauteurLigneLayout()));
    _vRedrawScrollbarData();
}

// ---------------------------------------------------------------------------
// Invalidation

void CChampListe::InvalidateFromElement(long nLigne) {
    // A row above the visible zone is replaced by the first visible one, because a change up there
    // can shift everything on screen. A row past the last one has an empty rectangle whose top is
    // 0, so the whole client area is then repainted.
    tagRECT rc = rcGetRectLigne(std::max(nLigne, m_nPremierVisible));
    rc.left = 0;
    rc.right = nGetLargeurZoneClient();
    // Extended to the bottom so that the area left blank by removed rows is repainted as well.
    rc.bottom = nGetHauteurZoneClient();
    if (rc.bottom > rc.top) Invalidate(&rc, 0);
}

void CChampListe::InvalidateElement(long nLigne, unsigned nFlags) {
    const tagRECT rc = rcGetRectLigne(nLigne);
    // A row that is not shown has an empty rectangle and causes no repaint.
    if (rc.bottom > rc.top) Invalidate(&rc, nFlags);
}

// ---------------------------------------------------------------------------
// Drop-down use

bool CChampListe::bEstDDCombo(CChampCombo** ppclCombo) {
    // The output is written in both cases, so it is null when the answer is false.
    if (ppclCombo) *ppclCombo = m_pclComboParent;
    return m_pclComboParent != nullptr;
}

bool CChampListe::bEstDDSaisie(CSaisie** ppclSaisie) {
    if (ppclSaisie) *ppclSaisie = m_pclSaisieParent;
    return m_pclSaisieParent != nullptr;
}

// ---------------------------------------------------------------------------
// Lines

long CChampListe::llListeOccurrence() const {
    // The special user line adds a row only in direct access; in the other modes its setting
    // leaves the count unchanged.
    return nListeOccurrence() + (bAccesDirect() && bUseValSpecialUser() ? 1 : 0);
}

const wchar_t* CChampListe::pGetLigne(long nLigne) {
    const STElemListe* pst = pstGetValLigne(nLigne);
    return pst ? pst->pszTexte() : nullptr;
}

// Gives the record behind a row index. The pointer leads into storage that the list or its cache
// owns, so it should not be kept across a change of the rows.
STElemListe* CChampListe::pstGetValLigne(long nLigne) {
    if (bAccesDirect()) {
        // While a browse is on a row of a direct-access list, the index asked for is ignored and
        // the browsed row is returned. A forced current line turns this off, and the index counts
        // again.
        if (m_llPosParcours >= 0 && !m_bForceNumLigneCourante) return m_clAccesDirect.pstGetValLigne(m_llPosParcours);
        if (bUseValSpecialUser()) {
            if (nLigne == 0) {
                // The spare record is rebuilt on each call and points straight at the text of
                // m_sValAffSpecialUser. It owns nothing: its data must not be freed, and the
                // pointer is stale once SetUseValSpecialUser replaces that text.
                m_stElemSpecial.Init();
                m_stElemSpecial.pData = const_cast<wchar_t*>(m_sValAffSpecialUser.pszGet());
                return &m_stElemSpecial;
            }
            // The special line occupies index 0, so the cache's rows start one further: list row 5
            // is cache row 4.
            --nLigne;
        }
        return nLigne < 0 ? nullptr : m_clAccesDirect.pstGetValLigne(nLigne);
    }
    // Bounded by the array itself and not by m_llNbLigne, so the access stays inside the vector
    // even if the two counts differ for a while.
    if (nLigne < 0 || static_cast<uint64_t>(nLigne) >= m_tabElem.size()) return nullptr;
    return &m_tabElem[static_cast<size_t>(nLigne)];
}

// Answers null in direct access, unlike the other overload. dwGetLigneFlags is const and uses this
// one, so it gives 0 there; SetLigneFlags uses the other and can reach a cached record.
const STElemListe* CChampListe::pstGetValLigne(long nLigne) const {
    if (bAccesDirect()) return nullptr;
    if (nLigne < 0 || static_cast<uint64_t>(nLigne) >= m_tabElem.size()) return nullptr;
    return &m_tabElem[static_cast<size_t>(nLigne)];
}

uint32_t CChampListe::dwGetLigneFlags(long nLigne) const {
    const STElemListe* pst = pstGetValLigne(nLigne);
    return pst ? pst->dwFlags : 0;
}

void CChampListe::SetLigneFlags(long nLigne, uint32_t dwFlags) {
    STElemListe* pst = pstGetValLigne(nLigne);
    if (!pst) return;
    // Whether the row's extent changes
    const bool bVisibiliteChangee = ((pst->dwFlags ^ dwFlags) & (STElemListe::MASQUEE | STElemListe::MASQUE_REPLIEE));
    // A row hidden or collapsed here makes the row flags read
    if ((pst->dwFlags ^ dwFlags) & (STElemListe::MASQUEE | STElemListe::MASQUE_REPLIEE)) ActiveFlagsLigne();
    // The whole word is replaced, not merged: a caller changing one bit has to pass the others
    // too, the selection bit among them.
    pst->dwFlags = dwFlags;
    // A row shown or hidden changes its extent: the layout forgets it and the rows after
    // (the layout only: whoever hides rows refreshes the view once done)
    if (bVisibiliteChangee && m_pclLayout.p) _UpdateLayout(4, nLigne, 0x40000);
    // The tooltip's list of hidden lines taken for a drag is taken again.
    if (bVisibiliteChangee) m_llNbLignesBulle = -1;
}

// The recount with remembered values (body in ChampListeLignes.cpp)
void CChampListe::UpdateListeOccurrence(unsigned nFlags) {
    // The old count comes from the visible-line calculator and not from m_llNbLigne, so that rows
    // added without notice still show up as a difference.
    _UpdateListeOccurrence(nFlags, static_cast<long>(m_clCalcLigneVisible.nGetListeOccurrence()), _dTailleLignes());
}

// Only stores the settings. In direct access the switch takes effect at once: the count changes by
// one and every row index shifts, so an index held across the call names another row.
void CChampListe::SetUseValSpecialUser(bool bActif, const wchar_t* pszAffiche, const wchar_t* pszMemorise) {
    m_bValSpecialUser = bActif;
    m_sValAffSpecialUser.Set(pszAffiche);
    m_sValMemSpecialUser.Set(pszMemorise);
}

void CChampListe::SetForceNumLigneCourante(long nLigne) {
    m_llForceNumLigneCourante = nLigne;
    // Forcing is off for -1 and for the row the browse is already on. The comparison is made here
    // only, so a later move of the browse does not update it.
    m_bForceNumLigneCourante = nLigne != -1 && nLigne != m_llPosParcours;
}

// ---------------------------------------------------------------------------
// Values

bool CChampListe::_sbAvecMarques(const wchar_t* psz) { return psz && std::wcschr(psz, L'\x1B') != nullptr; }

void CChampListe::_SupprimeMarques(const wchar_t* pszTexte, CTString* psSortie, unsigned nOption) {
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
        psSortie->Vide();
        SupprimePartieGraphique(pszTexte, psSortie, pclFen, nOption);
        return;
    }
    // Without a main window the markup is still removed, in 96-dpi units.
    CLibelle clLibelle(nullptr);
    CDessinInterpChaine clDessin(&clLibelle, pszTexte);
    clDessin.SupprimePartieGraphique(pszTexte, psSortie, nullptr, nOption);
}

// Both outputs are reset first, so a negative row or one without text gives an empty text and
// false.
void CChampListe::GetValeurAfficheeLigne(long nLigne, CTString* psTexte, unsigned nOptionStrip, bool* pbGraphique) {
    if (pbGraphique) *pbGraphique = false;
    psTexte->Vide();
    const wchar_t* psz = nLigne < 0 ? nullptr : pGetLigne(nLigne);
    if (!psz) return;
    // Option 0x20000 asks for the text with its markup. *pbGraphique then stays false even if
    // there is some: it tells that markup was removed, not merely that it was present.
    if (!_sbAvecMarques(psz) || (nOptionStrip & 0x20000)) {
        psTexte->Set(psz);
        return;
    }
    if (pbGraphique) *pbGraphique = true;
    _SupprimeMarques(psz, psTexte, nOptionStrip);
}

// Works out the stored value in layers: the raw text first, then the link found in it, or failing
// that the part marked for recovery, and last the removal of any markup left. A null text gives an
// empty value.
void CChampListe::_GetValeurMemLigneFromVal(const wchar_t* pszTexte, CAny* pclValeur, bool bIgnoreLien,
                                            unsigned nOptionStrip) {
    pclValeur->SetPSTRX(pszTexte ? pszTexte : L"");
    if (!pszTexte) return;
    bool bLien = false;
    if (!bIgnoreLien && m_bActivegLien) {
        CAny clLien;
        if (bChaineGraphiquegLien(pszTexte, &clLien)) {
            *pclValeur = clLien;
            bLien = true;
        }
    }
    // The link has priority: the recoverable part is looked for only when no link was found or
    // links are ignored.
    if (!bLien) {
        CTString sCache;
        if (bChaineGraphiquegARecuperer(pszTexte, &sCache)) pclValeur->SetPSTRX(sCache.pszGet());
    }
    CAny clTravail;
    int nOk = 0;
    const wchar_t* pszValeur = pszGetCSTRFromCAnyRC(*pclValeur, &clTravail, &nOk);
    // The value is rewritten as text only when it still holds markup; otherwise what was found
    // above keeps its own type.
    if (nOk && _sbAvecMarques(pszValeur)) {
        CTString sPlat;
        _SupprimeMarques(pszValeur, &sPlat, nOptionStrip);
        pclValeur->SetPSTRX(sPlat.pszGet());
    }
}

void CChampListe::_GetValeurStrMemLigneFromVal(const wchar_t* pszTexte, CTString* psValeur, bool bIgnoreLien,
                                               unsigned nOptionStrip) {
    CAny clValeur;
    _GetValeurMemLigneFromVal(pszTexte, &clValeur, bIgnoreLien, nOptionStrip);
    _sTexteDe(clValeur, psValeur);
}

void CChampListe::GetPropValeurLigne(long nLigne, CAny* pclValeur, bool bAffichee, unsigned nOptionStrip) {
    // The displayed form leaves here, so the 8-bit conversion and the NULL flag below concern the
    // stored form only.
    if (bAffichee) {
        GetValeurAnyAfficheeLigne(nLigne, pclValeur, nOptionStrip);
        return;
    }
    const wchar_t* psz = nLigne < 0 ? nullptr : pGetLigne(nLigne);
    if (!psz)
        pclValeur->SetPSTRX(L"");
    else
        _GetValeurMemLigneFromVal(psz, pclValeur, false, nOptionStrip);
    if (_bCompatAnsiListe()) __GetProp_CastA(dwGetCodePage(), pclValeur);
    // A combo box that gives NULL for an empty value.
    if (m_pclComboParent && m_pclComboParent->bNullSiVide() && bCanyEstChaineVide(*pclValeur))
        pclValeur->AjouteFlags(ANY_FLAG_NULL);
}

// For a list box in memory the answer is true even with m_bValeurEstgLien on. GetValeurAtLine and
// nGetNumLigneFromValeur test that setting themselves, whereas GetValeurEnDehors relies on this
// answer alone and gives -1 for such a list.
bool CChampListe::bLaValeurEstLIndice() const {
    if (m_eModeAcces != TAD_MEMOIRE) return m_sRubriqueMemorisee.nTaille() == 0;
    // A table counts its value as an index unless value-is-stored-value is on;
    // a list box always does in memory.
    return dwGetIdConst() == 7 || !m_bValeurEstgLien;
}

// What the list is worth without a line: the integer -1 when its value is an index, else an empty
// text. Code that compares the two has to allow for the difference of type.
void CChampListe::GetValeurEnDehors(CAny* pclValeur) const {
    if (bLaValeurEstLIndice()) {
        _SetEntier(pclValeur, -1);
        return;
    }
    pclValeur->SetPSTRX(L"");
    auto* pclMoi = const_cast<CChampListe*>(this);
    if (pclMoi->_bCompatAnsiListe()) __GetProp_CastA(pclMoi->dwGetCodePage(), pclValeur);
}


// SetValeurPosition: ChampListeDefilement.cpp.

void CChampListe::GetValeurAtLine(long nLigne, CAny* pclValeur, int nOption) {
    // With a stored item outside memory mode, the tests go from the browse position to the forced
    // line, then to the special line. Bit 1 of nOption skips the first two. The first two give
    // 1-based numbers: a browse on row 4 gives 5.
    if (m_eModeAcces != TAD_MEMOIRE && m_sRubriqueMemorisee.nTaille() > 0) {
        if (m_llPosParcours >= 0 && !(nOption & 1)) {
            _SetEntier(pclValeur, static_cast<int64_t>(m_llPosParcours) + 1);
            return;
        }
        if (m_llPosParcours < 0 && m_bForceNumLigneCourante && !(nOption & 1)) {
            _SetEntier(pclValeur, static_cast<int64_t>(m_llForceNumLigneCourante) + 1);
            return;
        }
        if (bUseValSpecialUser() && nLigne == 0) {
            pclValeur->SetPSTRX(m_sValMemSpecialUser.pszGet());
            if (_bCompatAnsiListe()) __GetProp_CastA(dwGetCodePage(), pclValeur);
            return;
        }
        // The stored item of a data file's record comes with the data
        // binding; without a data file no line holds a value.
        GetValeurEnDehors(pclValeur);
        return;
    }
    if (m_eModeAcces == TAD_MEMOIRE && m_bValeurEstgLien && dwGetIdConst() == 7) {
        GetPropValeurLigne(nLigne, pclValeur, false, 0);
        return;
    }
    // An index no line has (a permissive language index among them) holds
    // no value.
    if (nLigne < 0 || nLigne >= llListeOccurrence()) {
        GetValeurEnDehors(pclValeur);
        return;
    }
    // The value of a row is its 1-based number, so row 0 gives 1.
    _SetEntier(pclValeur, static_cast<int64_t>(nLigne) + 1);
}

void CChampListe::_sTexteDe(const CAny& clValeur, CTString* psTexte) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    psTexte->Set(nOk ? psz : L"");
}

void CChampListe::_SetEntier(CAny* pclValeur, int64_t n) {
    // Four bytes are used whenever the number fits: 2147483647 stays a 4-byte integer and
    // 2147483648 becomes an 8-byte one. SetValue is given only an address, so the type is set
    // first and the variable pointed at has the matching width.
    if (n >= INT32_MIN && n <= INT32_MAX) {
        const int n4 = static_cast<int>(n);
        pclValeur->__SetType(ANYTYPE_KLI4);
        pclValeur->SetValue(&n4);
    } else {
        pclValeur->__SetType(ANYTYPE_KLI8);
        pclValeur->SetValue(&n);
    }
}

void CChampListe::GetValeurListe(CAny* pclValeur) {
    const long n = nGetSafeValeurPosition();
    if (n == -1)
        GetValeurEnDehors(pclValeur);
    else
        GetValeurAtLine(n, pclValeur, 0);
}

void CChampListe::GetValeurAfficheeListe(CAny* pclValeur) {
    const long n = nGetSafeValeurPosition();
    if (n == -1) {
        pclValeur->SetPSTRX(L"");
    } else {
        CTString s;
        GetValeurAfficheeLigne(n, &s, 0);
        pclValeur->SetPSTRX(s.pszGet());
    }
    if (_bCompatAnsiListe()) __GetProp_CastA(dwGetCodePage(), pclValeur);
}

// The reverse of GetValeurAtLine. With 10 rows, value 10 gives row 9; value 11 gives -1 with
// *pbAuDela true; value 0 or a value that is not a number gives -1 with *pbAuDela false.
long CChampListe::nGetNumLigneFromValeur(const CAny& clValeur, bool* pbAuDela) {
    if (pbAuDela) *pbAuDela = false;
    if (m_eModeAcces == TAD_MEMOIRE || bLaValeurEstLIndice()) {
        // A memory list box that holds stored values is searched by content, exact match, from row
        // 0, instead of reading the value as an index.
        if (m_bValeurEstgLien && dwGetIdConst() == 7 && m_eModeAcces == TAD_MEMOIRE)
            return nListeCherche(clValeur, 1, 0);
        // The integer conversion serves only for its success indicator; the number itself is read
        // again in 64 bits.
        int nOk = 0;
        (void)nGetINTFromCAnyRC(clValeur, &nOk);
        if (!nOk) return -1;
        const int64_t n = nGetI8FromCAny(clValeur);
        if (n < 1) return -1;
        if (n - 1 >= llListeOccurrence()) {
            if (pbAuDela) *pbAuDela = true;
            return -1;
        }
        return static_cast<long>(n - 1);
    }
    // A data file's line of a stored value is searched in the file
    if (m_sRubriqueMemorisee.nTaille() > 0 && m_clAccesDirect.bEstInit())
        return _nGetNumLigneFromValeurRubrique(clValeur, 1);
    // Data files come with the data binding: no other line can hold it.
    return -1;
}

void CChampListe::SetValeurListe(const CAny& clValeur) {
    bool bAuDela = false;
    const long n = nGetNumLigneFromValeur(clValeur, &bAuDela);
    // A value that no row holds arrives as -1, which clears the selection.
    SetValeurPosition(n);
}

bool CChampListe::bGetValAffLigneFromValeur(const CAny& clValeur, CTString* psTexte) {
    // A list filled from a data file looks the value up in the file, through its cache
    if ((m_eModeAcces == TAD_ACCES_DIRECT || m_eModeAcces == TAD_FICHIER_MEMOIRE) && !bAccesMosa())
        return _bGetValAffLigneFromValeurCache(clValeur, psTexte);
    const long n = nGetNumLigneFromValeur(clValeur, nullptr);
    // Gives the row's text as it is held, markup included. The output is left untouched when the
    // answer is false.
    const wchar_t* psz = n < 0 ? nullptr : pGetLigne(n);
    if (!psz) return false;
    psTexte->Set(psz);
    return true;
}

int CChampListe::_vnGetTailleLigneDataPourDump(const STElemListe& stElem) {
    const wchar_t* psz = stElem.pszTexte();
    // Counted in bytes with the terminating zero: a text of 3 characters takes 4 times the size of
    // wchar_t, and a row without text takes 0.
    return psz ? static_cast<int>((std::wcslen(psz) + 1) * sizeof(wchar_t)) : 0;
}

int CChampListe::vnGetTaillePourDump(unsigned nFlags) {
    auto nTailleAny = [](const CAny& cl) {
        TAILLEANY n = 0;
        return cl.nGetSize(&n) == 0 ? static_cast<int64_t>(n) : 0;
    };
    // Bit 0 is forced on for the base, because sizeof(*this) below already covers the base part;
    // without it the object would be counted twice.
    int64_t n = CChamp::vnGetTaillePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int64_t>(sizeof(*this));
    for (const CTString* ps : {&m_sContenuInitial, &m_sValAffSpecialUser, &m_sValMemSpecialUser, &m_sFichierParcouru,
                               &m_sRubriqueParcourue, &m_sRubriqueAffichee, &m_sRubriqueMemorisee, &m_sCopieLibelle,
                               &m_sRubriqueParcourueLue})
        n += ps->nTaille();
    n += nTailleAny(m_clValMemCombo) + nTailleAny(m_clValAffCombo);
    if (m_eModeAcces == TAD_MEMOIRE || m_eModeAcces == TAD_FICHIER_MEMOIRE)
        for (const STElemListe& st : m_tabElem) n += static_cast<int64_t>(sizeof(STElemListe)) + _vnGetTailleLigneDataPourDump(st);
    // The sum is kept in 64 bits and cut to the largest int, so a huge list does not give a
    // negative size.
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------------------
// Language indices

bool CChampListe::bIndicePermissifNormalise(long* pnIndice) const {
    // True tells that the permissive mode is on, not that the index was changed. With 10 rows, -7
    // becomes -1, 10 becomes the largest long, and 3 stays 3 but still answers true.
    if (!gpclExe || !(gpclExe->nGetModeGestionErreur() & 1)) return false;
    if (*pnIndice < 0)
        *pnIndice = -1;
    else if (*pnIndice >= llListeOccurrence())
        *pnIndice = std::numeric_limits<long>::max();
    return true;
}


// ---------------------------------------------------------------------------
// Properties

void CChampListe::GetPropValeurAtLine_IPIle(long nLigne, INiveauPile* piNiveau, int nOption) {
    CAny cl;
    GetValeurAtLine(nLigne, &cl, nOption);
    piNiveau->vEmpileAny(cl);
}

void CChampListe::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny cl;
    GetValeurListe(&cl);
    piNiveau->vEmpileAny(cl);
}

void CChampListe::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    SetValeurListe(clValeur);
    // The line that holds the focus is brought into view.
    if (m_llLigneFocus >= 0 && m_llLigneFocus < m_nPremierVisible) SetPosPremierVisible(m_llLigneFocus);
}

void CChampListe::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) { GetValeurAfficheeListe(pclResultat); }

void CChampListe::xSet_PropMemoire(const CAny& clValeur, const STProp*) {
    // A boolean can express two modes: true for memory, false for direct access. The two others go
    // through xSet_PropTypeRemplissage, and xGet_PropMemoire reads them as false.
    m_eModeAcces = bGetBOOLFromCAny(clValeur) ? TAD_MEMOIRE : TAD_ACCES_DIRECT;
    UpdateListeOccurrence(0);
}

void CChampListe::xGet_PropMemoire(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_eModeAcces == TAD_MEMOIRE);
}

void CChampListe::xSet_PropTypeRemplissage(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // A value outside 0 to 3 is ignored, as is the present mode, which spares a recount. A value
    // that cannot be read as a number counts as 0, the memory mode.
    if (n < 0 || n > 3 || n == m_eModeAcces) return;
    m_eModeAcces = static_cast<ETypeAccessDonnees>(n);
    UpdateListeOccurrence(0);
}

void CChampListe::xGet_PropTypeRemplissage(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_eModeAcces);
}

void CChampListe::xGet_PropVide(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, bEstVide()); }

void CChampListe::xSet_PropContenuInitial(const CAny& clValeur, const STProp*) {
    // Only kept here: the rows are made from it by InitSurOnCreate, so setting it later does not
    // change the rows shown.
    _sTexteDe(clValeur, &m_sContenuInitial);
}

void CChampListe::xGet_PropContenuInitial(CAny* pclResultat, const STProp*) {
    // Every line break as CR LF.
    CTString s(m_sContenuInitial);
    // CR LF is first reduced to LF, then every LF is expanded. Expanding directly would turn an
    // existing CR LF into CR CR LF. The work is done on a copy, so the stored content keeps its
    // own line breaks.
    s.Remplace(L"\r\n", L"\n");
    s.Remplace(L"\n", L"\r\n");
    SetCAnyTexte(pclResultat, s.pszGet());
}

void CChampListe::xSet_PropTypeSaisie(const CAny& clValeur, const STProp*) { _SetTypeLibFormate(clValeur); }

void CChampListe::xGet_PropTypeSaisie(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_eTypeSaisie); }

void CChampListe::xSet_PropFormatMemorise(const CAny& clValeur, const STProp*) {
    // Only dates, times and durations keep a stored format.
    if (m_eTypeSaisie != 2 && m_eTypeSaisie != 3 && m_eTypeSaisie != 5) return;
    _sTexteDe(clValeur, &m_sFormatMemorise);
}

void CChampListe::xGet_PropFormatMemorise(CAny* pclResultat, const STProp*) {
    // The same three types as in the setter. For another type the answer is empty even if a format
    // is still kept from before.
    const bool bDate = m_eTypeSaisie == 2 || m_eTypeSaisie == 3 || m_eTypeSaisie == 5;
    SetCAnyTexte(pclResultat, bDate ? m_sFormatMemorise.pszGet() : L"");
}

void CChampListe::xSet_PropAutoriseMasquageActionBar(const CAny& clValeur, const STProp*) {
    m_bAutoriseMasquageActionBar = bGetBOOLFromCAny(clValeur);
}

void CChampListe::xGet_PropAutoriseMasquageActionBar(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bAutoriseMasquageActionBar != 0);
}

void CChampListe::xSet_PropOption(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropOption(clValeur, pstProp);
    // Bit 0x10 of the options is held in a member of the list; the getter adds it back to what the
    // base answers.
    m_bDeplaceDansFichierSurAscenceur = (nGetINTFromCAnyValDefaut(clValeur, 0) & 0x10) ? 1 : 0;
}

void CChampListe::xGet_PropOption(CAny* pclResultat, const STProp* pstProp) {
    CChamp::xGet_PropOption(pclResultat, pstProp);
    if (m_bDeplaceDansFichierSurAscenceur) SetCAnyEntier(pclResultat, nGetINTFromCAny(*pclResultat) | 0x10);
}

void CChampListe::xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropLibelle(clValeur, pstProp);
    // Read back after the base has handled the change, so the copy matches the caption the control
    // really holds.
    m_sCopieLibelle = pszGetLibelle();
}

namespace {
// What a list or table style tells its control: a new default row height
// (old and new, in screen units) reaches the list control's
// vonChangeHauteurLigneDefaut; any other control is not concerned.
const CStyleListe::STCrochetsListe gstCrochetsStyleListe = {
    [](CFenCommun* pcl, int nAncienne, int nNouvelle) {
        // The hook receives any control; the cast leaves out those that are not lists, and the
        // virtual call lets a derived list react in its own way.
        if (auto* pclListe = dynamic_cast<CChampListe*>(pcl)) pclListe->vonChangeHauteurLigneDefaut(nAncienne, nNouvelle);
    },
};
// Installed when the module loads, before any style is bound (the target is
// constant-initialised to null).
const bool gbCrochetsStyleListeInstalles = (CStyleListe::s_SetCrochetsListe(&gstCrochetsStyleListe), true);
}  // namespace
