// The chart control's language properties (what it answers differently from
// the image control) and its sub-objects: series by number, data of a
// chart of kind 36 by text path.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <cstring>

#include "base/errors/XError.h"
#include "base/abi/INiveauPile.h"
#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/SousObjetGraphe.h"
#include "gui/objet/TabProp.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvgrapheprop {

constexpr int TEXTE_TITREGrf = 0;
// The chart kind whose sub-objects are reached by a text path.
constexpr int TYPE_GRAPHE_CHEMINGrf = 36;

// Tested after bTypeNombreGrf in _xnEntierPropriete, so a value only reaches the text parsing
// there when its code is not numeric.
bool bTypeTexteGrf(uint8_t t) {
    return t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLCARA || t == ANYTYPE_KLPSTRA || t == ANYTYPE_KLDSTRA ||
           t == ANYTYPE_KLCARW || t == 20 || t == 21 || t == 22 || t == 23 || t == 110 || t == 134;
}

// The range test relies on the type codes from ANYTYPE_KLBOOL to ANYTYPE_KLUIX following one
// another; the alias is tested separately. In pvGetSousObjetGraphe this answer also decides
// between a series number and a text path.
bool bTypeNombreGrf(uint8_t t) { return (t >= ANYTYPE_KLBOOL && t <= ANYTYPE_KLUIX) || t == ANYTYPE_KLI8_ALIAS; }

void SetCAnyReelGrf(CAny* pclResultat, double d) {
    if (!pclResultat) return;
    pclResultat->__SetType(ANYTYPE_KLR8);
    pclResultat->SetValue(&d);
}

// The value as a text (converted when needed); empty when it has none.
CTString sTexteDeGrf(const CAny& clValeur) {
    // Working room for the conversion: psz may point into it, so it has to live until s.Set has
    // read the text.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    CTString s;
    s.Set(nOk && psz ? psz : L"");
    return s;
}

// The series-information record a new series is created with: its size
// (32) and zeros.
struct STSerieInfo {
    // The record carries its own size in its first field. It is a literal, so it must be kept
    // equal to the size of the struct by hand.
    int32_t nTaille = 32;
    uint8_t tabReserve[28] = {};
};
// 4 bytes of size plus 28 reserved bytes make 32. A field added without shrinking tabReserve stops
// the build here.
static_assert(sizeof(STSerieInfo) == kvgraphe::TAILLE_MAX_INFO_SERIE);

}  // namespace kvgrapheprop
using namespace kvgrapheprop;

// Numbers are converted directly and texts are parsed strictly; whatever yields no int ends in an
// exception. Setters call this before they write a member, so a refused value leaves the property
// as it was.
int CChampGraphe::_xnEntierPropriete(const CAny& clValeur, int nPropriete) {
    const uint8_t t = clValeur.nGetTypeCode();
    int nOk = 0;
    int n = 0;
    if (bTypeNombreGrf(t)) {
        n = nGetINTFromCAnyRC(clValeur, &nOk);
    } else if (bTypeTexteGrf(t)) {
        // A text counts only when it is a whole number.
        const CTString s = sTexteDeGrf(clValeur);
        const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
        wchar_t* pszFin = nullptr;
        // wcstoll sets errno on overflow but never clears it; a leftover error from an earlier
        // call would make a good number look refused.
        errno = 0;
        const long long ll = std::wcstoll(psz, &pszFin, 10);
        while (pszFin && std::iswspace(*pszFin)) ++pszFin;
        // The whole text must be consumed, apart from trailing spaces: "12 " gives 12, while "12a"
        // is refused. The range test is still needed because long long is wider: "3000000000"
        // parses without error but does not fit an int.
        if (pszFin != psz && pszFin && *pszFin == 0 && errno == 0 && ll >= INT32_MIN && ll <= INT32_MAX) {
            n = static_cast<int>(ll);
            nOk = 1;
        }
    }
    if (nOk) return n;
    // The property number serves only to name the property in the error; callers without an STProp
    // pass -1.
    CTString sPropriete;
    s_GetNomPropLangInterne(nPropriete, sPropriete);
    throw _CXErrorModule<1>(ERREUR_TYPE_PROPRIETE, pszGetName() ? pszGetName() : L"",
                            sPropriete.pszGet() ? sPropriete.pszGet() : L"");
}

// ---------------------------------------------------------------------------
// Name, title and tooltip

void CChampGraphe::xSet_PropNom(const CAny& clValeur, const STProp* pstProp) {
    // The base goes first so that pszGetName() already gives the resulting name, which is what the
    // chart receives. vxGetPropIPile_Valeur later answers with that name.
    CChampGrapheBaseCommun::xSet_PropNom(clValeur, pstProp);
    if (m_pclGraphe) m_pclGraphe->SetNomKL(pszGetName() ? pszGetName() : L"");
}

void CChampGraphe::xSet_PropTitre(const CAny& clValeur, const STProp*) {
    // The temporary text lives until the end of the full statement, so its pointer stays valid
    // throughout bSetTexte. A value that cannot be converted arrives here as an empty title.
    bSetTexte(TEXTE_TITREGrf, sTexteDeGrf(clValeur).pszGet());
}

void CChampGraphe::xGet_PropTitre(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pcszGetTexte(TEXTE_TITREGrf));
}

void CChampGraphe::xSet_PropBulle(const CAny& clValeur, const STProp*) {
    // The text slot is asked for at each call, by the setter and the getter alike, so both address
    // the slot that _eGetTypeBulle() designates at that moment.
    bSetTexte(_eGetTypeBulle(), sTexteDeGrf(clValeur).pszGet());
}

void CChampGraphe::xGet_PropBulle(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pcszGetTexte(_eGetTypeBulle()));
}

// ---------------------------------------------------------------------------
// Axis bounds: read from the chart; nothing without one

#define KV_GRAPHE_GET_AXE(NOM, ORIGINE, bMax)                                 \
    void CChampGraphe::xGet_Prop##NOM(CAny* pclResultat, const STProp*) {     \
        if (!m_pclGraphe) return;                                             \
        double dMin = 0, dMax = 0;                                            \
        m_pclGraphe->ORIGINE(&dMin, &dMax);                                   \
        SetCAnyReelGrf(pclResultat, (bMax) ? dMax : dMin);                       \
    }
// One origin call fills both bounds and the last argument picks which is returned: AxeXMax calls
// GetOrigineX and keeps dMax. Without a chart the result is left untouched rather than set to 0.
KV_GRAPHE_GET_AXE(AxeXMin, GetOrigineX, false)
KV_GRAPHE_GET_AXE(AxeXMax, GetOrigineX, true)
KV_GRAPHE_GET_AXE(AxeYMin, GetOrigineY, false)
KV_GRAPHE_GET_AXE(AxeYMax, GetOrigineY, true)
KV_GRAPHE_GET_AXE(AxeZMin, GetOrigineZ, false)
KV_GRAPHE_GET_AXE(AxeZMax, GetOrigineZ, true)
#undef KV_GRAPHE_GET_AXE

// ---------------------------------------------------------------------------
// Animation duration and crosshair

void CChampGraphe::xSet_PropDureeAnim(const CAny& clValeur, const STProp* pstProp) {
    const int n = _xnEntierPropriete(clValeur, pstProp ? pstProp->nPropriete : -1);
    // Hundredths of a second, kept in milliseconds; the product cannot wrap.
    const int64_t nMs = static_cast<int64_t>(std::max(n, 0)) * 10;
    // 150 becomes 1500 ms and a negative duration becomes 0. 300000000 would give 3000000000 ms,
    // so it is capped at INT32_MAX.
    m_nDureeAnim = static_cast<int32_t>(std::min<int64_t>(nMs, INT32_MAX));
}

void CChampGraphe::xGet_PropDureeAnim(CAny* pclResultat, const STProp*) {
    // Back to hundredths by integer division: 1500 ms reads as 150, and a capped duration reads as
    // 214748364.
    SetCAnyEntier(pclResultat, m_nDureeAnim / 10);
}

void CChampGraphe::xSet_PropCouleurMire(const CAny& clValeur, const STProp* pstProp) {
    // The cast keeps the 32 bits, so -1 is passed on as 0xFFFFFFFF; the getter casts the other
    // way.
    m_clCouleurMire = CCouleur(static_cast<uint32_t>(_xnEntierPropriete(clValeur, pstProp ? pstProp->nPropriete : -1)));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampGraphe::xGet_PropCouleurMire(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_clCouleurMire.nGetValeur()));
}

void CChampGraphe::xSet_PropEpaisseurMire(const CAny& clValeur, const STProp* pstProp) {
    const int n = _xnEntierPropriete(clValeur, pstProp ? pstProp->nPropriete : -1);
    // The thickness is stored in converted units, with a floor of 1 applied after the conversion,
    // so 0 or a negative number still gives a thickness of 1.
    m_nEpaisseurMire = std::max(nConvertCODEKLVersAPI(n, 0), 1);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampGraphe::xGet_PropEpaisseurMire(CAny* pclResultat, const STProp*) {
    // The floor is applied again because the reverse conversion could also yield less than 1.
    SetCAnyEntier(pclResultat, std::max(nConvertAPIVersCODEKL(m_nEpaisseurMire, 0), 1));
}

void CChampGraphe::xSet_PropOpaciteMire(const CAny& clValeur, const STProp* pstProp) {
    // Stored as given, without clamping, so the getter returns the same number.
    m_nOpaciteMire = _xnEntierPropriete(clValeur, pstProp ? pstProp->nPropriete : -1);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampGraphe::xGet_PropOpaciteMire(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nOpaciteMire);
}

// A chart has no picture animation: the image control's is kept off.
void CChampGraphe::xSet_PropAnimation(const CAny&, const STProp* pstProp) {
    // The caller's value is ignored, whatever its type, and the base setter receives 0 in its
    // place; the getter answers false without consulting the base.
    CAny clZero;
    SetCAnyEntier(&clZero, 0);
    CChampGrapheBaseCommun::xSet_PropAnimation(clZero, pstProp);
}

void CChampGraphe::xGet_PropAnimation(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, false); }

void CChampGraphe::xSet_PropAnimationInitial(const CAny&, const STProp* pstProp) {
    CAny clZero;
    SetCAnyEntier(&clZero, 0);
    CChampGrapheBaseCommun::xSet_PropAnimationInitial(clZero, pstProp);
}

void CChampGraphe::xGet_PropAnimationInitial(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, false); }

// ---------------------------------------------------------------------------
// Modified flag, series count, emptiness

void CChampGraphe::xSet_PropModifie(const CAny& clValeur, const STProp* pstProp) {
    // The value is converted even when there is no chart, so a wrong type raises the same error in
    // both cases. Any number other than 0 sets the flag.
    const int n = _xnEntierPropriete(clValeur, pstProp ? pstProp->nPropriete : -1);
    if (m_pclGraphe) m_pclGraphe->SetModifieUser(n != 0);
}

bool CChampGraphe::vbGetProp_Modifie() { return m_pclGraphe && m_pclGraphe->bGetModifieUser(); }

int CChampGraphe::vnGetProp_Occurrence() {
    // Direction 1 reloads the control's list from the chart, so series added or removed there are
    // counted. It also releases the pointers held before, so an ISerie pointer must not be kept
    // across this call. Without a chart, the stored blocks are counted.
    if (m_pclGraphe) _bSynchroSeries(1);
    return m_pclGraphe ? nGetNbSeriesVivantes() : nGetNbSeriesStockees();
}

void CChampGraphe::xGet_PropVide(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vnGetProp_Occurrence() == 0);
}

// ---------------------------------------------------------------------------
// Picture, background picture and value

namespace kvgrapheprop {

// A stack level that keeps the value pushed on it.
class CNiveauPileVersAnyGrf final : public INiveauPile {
public:
    // The CAny is borrowed, not owned, and must outlive this level. It lets a getter that answers
    // by pushing on a stack fill a plain result.
    explicit CNiveauPileVersAnyGrf(CAny* pcl) : m_pcl(pcl) {}
    void vEmpileEntier(int n) override { SetCAnyEntier(m_pcl, n); }
    void vEmpileBooleen(bool b) override { SetCAnyBooleen(m_pcl, b); }
    void vEmpileAny(const CAny& clValeur) override {
        // A value pushed from the result itself is already in place and must not be duplicated
        // onto itself.
        if (&clValeur != m_pcl) clValeur.Duplique(m_pcl);
    }

private:
    CAny* m_pcl;
};

}  // namespace kvgrapheprop
using namespace kvgrapheprop;

void CChampGraphe::xSet_PropImage(const CAny& clValeur, const STProp* pstProp) {
    // In a running window the picture is the image control's current value, otherwise its initial
    // value. Naming CChampImage explicitly bypasses this class's own xSet_PropValeur.
    if (_bFenetreEnExecution()) return CChampImage::xSet_PropValeur(clValeur, pstProp);
    CChamp::xSet_PropValeurInitiale(clValeur, pstProp);
}

void CChampGraphe::xGet_PropImage(CAny* pclResultat, const STProp* pstProp) {
    if (!pclResultat) return;
    if (_bFenetreEnExecution()) {
        CNiveauPileVersAnyGrf clNiveau(pclResultat);
        // The explicit class name matters: this class's override pushes the chart's name, not the
        // picture.
        CChampImage::vxGetPropIPile_Valeur(&clNiveau);
        return;
    }
    CChamp::xGet_PropValeurInitiale(pclResultat, pstProp);
}

// Picture and background picture are one and the same setting: writing either changes what both
// return.
void CChampGraphe::xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp) { xSet_PropImage(clValeur, pstProp); }

void CChampGraphe::xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp) { xGet_PropImage(pclResultat, pstProp); }

void CChampGraphe::xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) {
    // In edit mode the cached chart is dropped before the new value is set.
    if (bModeEdition()) vInvalideCacheGraphe();
    CChampImage::xSet_PropValeur(clValeur, pstProp);
}

void CChampGraphe::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    // Reading the value gives the chart's name, not the picture that xSet_PropValeur hands to the
    // image control; without a chart or a name it is an empty text.
    const wchar_t* psz = m_pclGraphe ? m_pclGraphe->pcszGetNomKL() : nullptr;
    SetRetValAouWSelonCompat(piNiveau, psz ? psz : L"");
}

// ---------------------------------------------------------------------------
// Sub-objects

void* CChampGraphe::pvGetSousObjetGraphe(const CAny& clValeur, ISerie** ppiSerie) {
    // Cleared first so that each early return leaves it null. piGetSousObjetValeur relies on this:
    // a result with a null series is chart data.
    if (ppiSerie) *ppiSerie = nullptr;
    const uint8_t t = clValeur.nGetTypeCode();
    // Only kind 36 with a non-numeric value takes the path branch; a number on that kind still
    // selects a series.
    if (!bTypeNombreGrf(t) && m_nTypeGraphe == TYPE_GRAPHE_CHEMINGrf) {
        if (!m_pclGraphe) return nullptr;
        const CTString sChemin = sTexteDeGrf(clValeur);
        if (sChemin.nTaille() == 0) return nullptr;
        return m_pclGraphe->vpiDonneeGraphePourChemin(sChemin.pszGet());
    }
    if (!m_pclGraphe) return nullptr;
    // Read on 64 bits so that the bounds are tested before narrowing: 4294967297 cut to 32 bits
    // would pass for series 1.
    const int64_t n = nGetI8FromCAny(clValeur);
    // Series are numbered from 1; a number past the bound is refused rather
    // than having the chart module create every series up to it.
    if (n <= 0 || n > NUM_SERIE_MAX) return nullptr;
    _bSynchroSeries(1);
    const int i = static_cast<int>(n - 1);
    if (ISerie* pi = piGetSerieVivante(i)) {
        if (ppiSerie) *ppiSerie = pi;
        return pi;
    }
    // In edit mode, asking for an absent series must not add it to the chart.
    if (bModeEdition()) return nullptr;
    STSerieInfo stInfo;
    ISerie* piNouvelle = m_pclGraphe->piCreeSerie(i, &stInfo);
    if (!piNouvelle) return nullptr;
    // The reference from the creation is given back, and the series is then fetched again through
    // the reloaded list, which holds its own references.
    piNouvelle->dwReleaseGrf();
    _bSynchroSeries(1);
    ISerie* pi = piGetSerieVivante(i);
    if (ppiSerie) *ppiSerie = pi;
    return pi;
}

CObjetAPCode* CChampGraphe::piGetSousObjetValeur(const CAny& clValeur, CXError*) {
    ISerie* piSerie = nullptr;
    void* p = pvGetSousObjetGraphe(clValeur, &piSerie);
    if (!p) return nullptr;
    if (!piSerie) return _vpclObjetDeDonnee(p);
    // The series pointer is turned back into its index, since the sub-object is built from a
    // number. No synchronisation may come between the lookup and this loop, as it would replace
    // the pointers being compared.
    for (int i = 0; i < nGetNbSeriesVivantes(); ++i)
        if (piGetSerieVivante(i) == piSerie) return _vpclObjetDeSerie(i);
    return nullptr;
}

CObjetAPCode* CChampGraphe::_vpclObjetDeSerie(int nSerie) { return CSousObjetGraphe::s_pclSerie(m_pclGraphe, nSerie); }

CObjetAPCode* CChampGraphe::_vpclObjetDeDonnee(void* pDonnee) {
    CSousObjetGraphe* pcl = CSousObjetGraphe::s_pclDonnee(m_pclGraphe, pDonnee);
    // When no sub-object results, the data goes back to the chart that supplied it: the caller
    // only receives null and could not free it.
    if (!pcl && m_pclGraphe) m_pclGraphe->LibereDonnee(pDonnee);
    return pcl;
}
