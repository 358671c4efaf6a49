// Geometry, state and the common properties of windows and controls: unit
// conversions, the current, initial, limit and anchoring rectangles, state
// and visibility, and the accessors every window and control answers.
//
// Positions and sizes are kept in screen units (API), which equal the
// language's and the product's units on this platform; every conversion is
// still written out, through the virtual hooks the derived classes refine.
#include <QtCore/QPoint>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/masks/Masque.h"
#include "base/platform/WinApi.h"
#include "base/text/STR.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/VueBase.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/valeurs/ValeursOBJ.h"

// Helpers of this file only; named so that they never meet those of the
// other sources of the area when they are compiled together.
namespace fencommun_geometrie {

// Stands for "no maximum". It is compared by equality and is not a length to scale: a converted
// kMAX would stop matching and turn into a real limit.
constexpr int kMAX = CFenCommun::TAILLE_MAX_AUCUNE;
// Background colours that mean "nothing to paint".
constexpr uint32_t kCOULEUR_AUCUNE = 0xFF000000u;
// With all bits set this is the second value for "no colour". Both vbClientTransparent and
// bEraseBackground test the two values, so a change here has to suit both.
constexpr uint32_t kCOULEUR_AUCUNE_2 = 0xFFFFFFFFu;
// The bit of an Etat value that asks for the object to be shown as well.
constexpr int kETAT_BIT_VISIBLE = 0x4000;

// A rectangle's far side from its position and size: held to the int range
// (positions and sizes come from stored descriptions and may be anything).
int nFin(int nDebut, int nTaille) {
    // The sum is made in 64 bits because int overflow is undefined behaviour. A start of
    // 2147483000 with a size of 1000 gives 2147484000, which is held to 2147483647 instead of
    // wrapping to a negative side.
    return static_cast<int>(std::clamp<int64_t>(int64_t{nDebut} + nTaille, INT32_MIN, INT32_MAX));
}


// The value's text (any value converted); "" when it has none.
void LitTexte(const CAny& clValeur, CTString& s) {
    // The scratch value given to the conversion has to live until the text has been copied into s,
    // so it is declared beside the pointer and not in a narrower scope.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // The destination is written in both cases: a value that cannot be converted erases the
    // earlier text instead of leaving it in place.
    s = nOk && psz ? psz : L"";
}

// The main window's own common part, or null (no main window, or windows
// not reachable yet).
CFenCommun* pclFenCommunPrincipale(CFenCommun* pclObjet) {
    // Two steps are needed, since the main window handle is not itself a CFenCommun: the
    // environment gives its object, which gives its common part. The result may be pclObjet itself
    // when the call comes from the main window, so callers that forward a question must compare it
    // with this.
    CFenPrincipale* pclFen = pclObjet->pclGetFenPrincipale();
    if (!pclFen) return nullptr;
    CObjetAPCodeOBJ* pcl = CObjetAPCodeOBJ::s_Environnement().pclGetObjetFenetre(pclFen);
    return pcl ? pcl->pclGetFenCommunBase() : nullptr;
}

// Keeps or replaces each coordinate of a reference pair by the flags: 0x20
// keeps both, 4 keeps the first, 2 keeps the second.
void AppliqueFlagsReference(int32_t& n1, int32_t& n2, int nNouveau1, int nNouveau2, unsigned nFlags) {
    // With flags 0 both coordinates are replaced. Flags 2 replace the first and keep the second,
    // flags 4 do the reverse. Bit 1 is not tested here, so 3 acts as 2 and 5 acts as 4.
    if (nFlags & 0x20) return;
    if (!(nFlags & 4)) n1 = nNouveau1;
    if (!(nFlags & 2)) n2 = nNouveau2;
}

// The right-click and double-click names: a text sets, no text clears.
void SetNomActive(CSTRStandard& cl, const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    CFenCommun::s_SetNomStandard(cl, nOk ? psz : nullptr);
}

// At run time (no main window, or one not in edit mode) a name that names
// nothing the object can reach reads as empty.
void GetNomActive(CFenCommun* pclObjet, const CSTRStandard& cl, CAny* pclResultat) {
    // An empty name is answered at once, without asking for the main window or searching for an
    // object.
    if (cl.bEstVide()) return SetCAnyTexte(pclResultat, L"");
    CFenPrincipale* pclFen = pclObjet->pclGetFenPrincipale();
    const bool bExecution = !pclFen || !CObjetAPCodeOBJ::s_Environnement().bFenModeEdition(pclFen);
    // The name is looked up at run time only. In edit mode the stored text is returned as it is,
    // even when no object bears that name yet. The stored name is not changed by a failed lookup,
    // so it reads normally again once the object can be reached.
    if (bExecution && !pclObjet->vpclGetObjetAPCodeObjParNomStandard(cl, 2)) return SetCAnyTexte(pclResultat, L"");
    SetCAnyTexte(pclResultat, cl.pszGet());
}

}  // namespace fencommun_geometrie

namespace fg = fencommun_geometrie;

// ---------------------------------------------------------------------------
// Units

int CFenCommun::nConvertAPIVersCODEKL(int nValeur, int /*nGenre*/) {
    // The inverse is derived from the forward conversion, so a class that refines
    // nConvertCODEKLVersAPI gets a matching return path. If 1000 converts to 1500, then 300 comes
    // back as 200. The kind is ignored: the ratio is taken for kind 0.
    return MulDiv(nValeur, 1000, nConvertCODEKLVersAPI(1000, 0));
}

double CFenCommun::dConvertCODEKLVersAPI(double dValeur, int nGenre) {
    // The ratio is sampled by converting 100 as an integer, then applied in floating point so that
    // the fraction of the value survives. If 100 converts to 150, 10.5 gives 15.75.
    return dValeur * nConvertCODEKLVersAPI(100, nGenre) / 100;
}

int CFenCommun::nConvertKVVersAPI(int nValeur) { return nValeur; }
int CFenCommun::nConvertAPIVersPX(int nValeur) { return nValeur; }
int CFenCommun::nConvertSysMetricVersAPI(int nValeur) { return nValeur; }
int CFenCommun::nConvertVersGrandePolice(int nValeur) { return nValeur; }
int CFenCommun::nConvertValeurEnDurVersKV(int nValeur) { return nValeur; }
int CFenCommun::nConvertValeurEnDurVersAPI(int nValeur) { return nValeur; }
tagPOINT CFenCommun::stConvertPtKVVersAPI(const tagPOINT& st) { return st; }
tagSIZE CFenCommun::stConvertSizeKVVersAPI(const tagSIZE& st) { return st; }
tagRECT CFenCommun::stConvertRectKVVersAPI(const tagRECT& rc) { return rc; }

// The ratio is written as 96 to 96, so the value comes back unchanged. The size, rectangle and
// point versions below all go through this one, which makes it the single place that sets their
// scale.
int CFenCommun::nConvertAPIVersKV(int nValeur) { return MulDiv(nValeur, 96, 96); }

tagSIZE CFenCommun::stConvertSizeAPIVersKV(const tagSIZE& st) {
    return tagSIZE{nConvertAPIVersKV(st.cx), nConvertAPIVersKV(st.cy)};
}

tagRECT CFenCommun::stConvertRectAPIVersKV(const tagRECT& rc) {
    return tagRECT{nConvertAPIVersKV(rc.left), nConvertAPIVersKV(rc.top), nConvertAPIVersKV(rc.right),
                   nConvertAPIVersKV(rc.bottom)};
}

tagPOINT CFenCommun::stConvertPointAPIVersKV(const tagPOINT& st) {
    return tagPOINT{nConvertAPIVersKV(st.x), nConvertAPIVersKV(st.y)};
}

double CFenCommun::dConvertKVVersAPI(float fValeur) { return static_cast<double>(fValeur) * 100 / 100; }
double CFenCommun::dConvertDoubleKVVersAPI(double dValeur) { return dValeur * 100 / 100; }
// The fraction is cut toward zero, unlike in dConvertKVVersAPI, which keeps it: 12.9 gives 12 and
// -12.9 gives -12.
int CFenCommun::nConvertKVFloatVersAPI(float fValeur) { return static_cast<int>(fValeur); }

// The result is strictly positive whatever happens: no painter, no surface, or a scale that is
// zero, negative or not a number all give 1.0. nConvertPXVersAPI divides by it without a test and
// relies on this.
double CFenCommun::dGetEchelleDessinPeintre() {
    // The scale of the scratch painter's surface (counted, given back).
    IPeintre* pi = CInfoDessin::s_piGetPeintreTemp();
    ISurfacePNT* piSurface = pi ? pi->piGetSurface() : nullptr;
    double d = 1.0;
    if (piSurface) {
        d = piSurface->dGetEchelleDessin();
        piSurface->Release();
    }
    // A painter without a usable scale draws at 1:1.
    return d > 0 ? d : 1.0;
}

// The division is done in floating point and then cut toward zero: 101 pixels at a scale of 2 give
// 50.5, hence 50.
int CFenCommun::nConvertPXVersAPI(int nPixels) { return static_cast<int>(nPixels / dGetEchelleDessinPeintre()); }

int CFenCommun::nConvertKVKMVersAPI(int nValeur) {
    if (vbUniteMultipletforme()) return nValeur;
    // Scales by the logical resolution over 96: at 120 dots per inch, 96 becomes 120 and 40
    // becomes 50. When vbUniteMultipletforme answers true the value is left alone.
    return MulDiv(nValeur, vnGetDeviceCapsLogPixels(1), 96);
}

// The inverse uses the image of 96 under the forward conversion as its divisor. At 120 dots per
// inch that image is 120, so 150 gives 120. With multiplatform units it is 96 and the value is
// unchanged. nConvertKVVersKVKM works the same way with the VGA factor.
int CFenCommun::nConvertAPIVersKVKM(int nValeur) { return MulDiv(nValeur, 96, nConvertKVKMVersAPI(96)); }

int CFenCommun::nConvertKVKMVersKV(int nValeur) {
    if (vbUniteMultipletforme()) return nValeur;
    return vnMulDivTaillePourModeVGA(nValeur);
}

int CFenCommun::nConvertKVVersKVKM(int nValeur) { return MulDiv(nValeur, 96, nConvertKVKMVersKV(96)); }

int CFenCommun::nGetDPIImage() { return 96; }
int CFenCommun::eGetPlateformeMobile() { return 0; }
bool CFenCommun::bEmuleMobileAvecSouris() { return false; }

// Applies a factor in percent, where 0 means "not set, ask the next level". The order is the
// control's own factor, then the window's, then 200 or 100 by the VGA mode of the main window's
// object. With both factors at 0 and VGA mode on, 30 gives 60.
int CFenCommun::vnMulDivTaillePourModeVGA(int nValeur) {
    IEnvironnementObjet& env = s_Environnement();
    int nFacteur = pclCastToChamp() ? env.nGetFacteurVgaEdChamp(this) : 0;
    if (nFacteur == 0) {
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        // Without a main window there is no further level to ask, so the value is returned
        // unscaled.
        if (!pclFen) return nValeur;
        nFacteur = env.nGetFacteurVgaFen(pclFen);
        if (nFacteur == 0) {
            CFenCommun* pclPrincipale = fg::pclFenCommunPrincipale(this);
            nFacteur = pclPrincipale && pclPrincipale->vbEnModeVGA() ? 200 : 100;
        }
    }
    return MulDiv(nValeur, nFacteur, 100);
}

bool CFenCommun::vbUniteMultipletforme() {
    // The question is forwarded to the main window. The test against this stops the recursion when
    // this base version runs on the main window itself; it then answers false, as it does when no
    // main window can be reached.
    CFenCommun* pcl = fg::pclFenCommunPrincipale(this);
    // The main window answers for itself (its class overrides this).
    return pcl && pcl != this && pcl->vbUniteMultipletforme();
}

bool CFenCommun::bGrandePoliceOuZoom() {
    CFenCommun* pcl = fg::pclFenCommunPrincipale(this);
    // Same forwarding and same guard as vbUniteMultipletforme: without the comparison with this,
    // the base version would call itself without end on the main window.
    return pcl && pcl != this && pcl->bGrandePoliceOuZoom();
}

// ---------------------------------------------------------------------------
// Property values

int CFenCommun::nGetXYLHPourPourPropAPI(const CAny& clValeur, int nGenre) {
    // A value that does not convert to an integer counts as 0, so the property setters built on
    // this one receive a number in every case.
    return nConvertCODEKLVersAPI(nGetINTFromCAnyValDefaut(clValeur, 0), nGenre);
}

int CFenCommun::nGetXYLHPourPourPropKV(const CAny& clValeur, int nGenre) {
    // Kind 2 is returned as given, without going through the language's unit conversion. Other
    // kinds pass through screen units first.
    if (nGenre == 2) return nGetINTFromCAnyValDefaut(clValeur, 0);
    return MulDiv(nGetXYLHPourPourPropAPI(clValeur, nGenre), 96, 96);
}

int CFenCommun::nGetXYLHPourPourPropKVKM(const CAny& clValeur, int nGenre) {
    return nConvertAPIVersKVKM(nGetXYLHPourPourPropAPI(clValeur, nGenre));
}

void CFenCommun::RenvoieXYLHPourPourPropAPI(int nValeur, CAny* pclResultat) {
    // The conversion back is made with kind 0, so this suits values read without tab or container
    // offsets, such as sizes. Positions are returned through vnGetProp_X and the like, which add
    // their offsets first.
    SetCAnyEntier(pclResultat, nConvertAPIVersCODEKL(nValeur, 0));
}

void CFenCommun::RenvoieXYLHPourPourPropKV(int nValeur, CAny* pclResultat, int nGenre) {
    // "No maximum" must leave unconverted, or the caller would get a scaled number that no longer
    // means it. Only kind 3 gets this treatment: the minimum properties pass 0, and there the same
    // number is converted like any other.
    if (nGenre == 3 && nValeur == fg::kMAX) return SetCAnyEntier(pclResultat, fg::kMAX);
    RenvoieXYLHPourPourPropAPI(nConvertKVVersAPI(nValeur), pclResultat);
}

void CFenCommun::RenvoieXYLHPourPourPropKVKM(int nValeur, CAny* pclResultat) {
    RenvoieXYLHPourPourPropAPI(nConvertKVKMVersAPI(nValeur), pclResultat);
}

// ---------------------------------------------------------------------------
// Plain reads

int CFenCommun::nGetPosX() { return m_nX; }
int CFenCommun::nGetPosY() { return m_nY; }
int CFenCommun::nGetLargeur() { return m_nLargeur; }
int CFenCommun::nGetHauteur() { return m_nHauteur; }
int CFenCommun::nGetLargeurInt() { return m_nLargeurClient; }
int CFenCommun::nGetHauteurInt() { return m_nHauteurClient; }
int CFenCommun::nGetPosXInitial() { return m_nXInitial; }
int CFenCommun::nGetPosYInitial() { return m_nYInitial; }
int CFenCommun::nGetPosXInitialAPI() { return m_nXInitial; }
int CFenCommun::nGetPosYInitialAPI() { return m_nYInitial; }
int CFenCommun::nGetLargeurInitiale() { return m_nLargeurInitiale; }
int CFenCommun::nGetLargeurInitialeAPI() { return m_nLargeurInitiale; }
int CFenCommun::nGetHauteurInitialeAPI() { return m_nHauteurInitiale; }
int CFenCommun::nGetHauteurInitiale() { return m_nHauteurInitiale; }
int CFenCommun::nGetLargeurMin_DirectAPI() { return m_nLargeurMin; }
int CFenCommun::nGetHauteurMin_DirectAPI() { return m_nHauteurMin; }
int CFenCommun::nGetLargeurMaxAPI() { return m_nLargeurMax; }
int CFenCommun::nGetHauteurMaxAPI() { return m_nHauteurMax; }
tagSIZE CFenCommun::stGetTailleMin() { return tagSIZE{m_nLargeurMin, m_nHauteurMin}; }
tagSIZE CFenCommun::stGetTailleMax() { return tagSIZE{m_nLargeurMax, m_nHauteurMax}; }
int CFenCommun::nGetPosXRefAncrage() { return m_nXRefAncrage; }
int CFenCommun::nGetPosYRefAncrage() { return m_nYRefAncrage; }
int CFenCommun::nGetLargeurRefAncrage() { return m_nLargeurRefAncrage; }
int CFenCommun::nGetHauteurRefAncrage() { return m_nHauteurRefAncrage; }

void CFenCommun::GetOffsetZoneClient(tagPOINT* pst) {
    if (pst) *pst = tagPOINT{m_nDecalageClientX, m_nDecalageClientY};
}

// ---------------------------------------------------------------------------
// Rectangles

void CFenCommun::GetCadreExterne(tagRECT* prc) {
    // The right and bottom sides are position plus size, thus just past the object: x 10 with a
    // width of 100 gives a right side of 110. They are held to the int range, so for extreme
    // values right minus left may be less than the stored width.
    if (prc)
        *prc = tagRECT{m_nX, m_nY, fencommun_geometrie::nFin(m_nX, m_nLargeur), fencommun_geometrie::nFin(m_nY, m_nHauteur)};
}

// Reads in the same coordinates that SetRectNcOrigClientParent writes, so a rectangle taken here
// can be handed back to it.
void CFenCommun::GetRectNcOrigClientParent(tagRECT* prc) { GetCadreExterne(prc); }

void CFenCommun::GetCadreExterneInitialEcr(tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{m_nXInitial, m_nYInitial, fencommun_geometrie::nFin(m_nXInitial, m_nLargeurInitiale),
                   fencommun_geometrie::nFin(m_nYInitial, m_nHauteurInitiale)};
}

void CFenCommun::vGetRectCreationEcran(tagRECT* prc) { GetCadreExterneInitialEcr(prc); }

void CFenCommun::GetRectNCInitialOrigineNCEcr(tagRECT* prc) {
    // The origin is the object's own corner, so only the initial size shows and the initial
    // position plays no part.
    if (prc) *prc = tagRECT{0, 0, m_nLargeurInitiale, m_nHauteurInitiale};
}

void CFenCommun::GetRectClient(tagRECT* prc) {
    if (prc) *prc = tagRECT{0, 0, m_nLargeurClient, m_nHauteurClient};
}

tagRECT CFenCommun::clGetRectClient() { return tagRECT{0, 0, m_nLargeurClient, m_nHauteurClient}; }

void CFenCommun::vGetRectPourTexteHauteur(tagRECT* prc) { GetRectClient(prc); }

void CFenCommun::GetRectClientOrigClientParent(tagRECT* prc) {
    if (!prc) return;
    // The client area starts at the object's position plus its inner offset: x 10 with an offset
    // of 4 gives 14. The size is the client size, not the outer one.
    const int x = m_nX + m_nDecalageClientX;
    const int y = m_nY + m_nDecalageClientY;
    *prc = tagRECT{x, y, x + m_nLargeurClient, y + m_nHauteurClient};
}

// ---------------------------------------------------------------------------
// Setters

void CFenCommun::SetPosition_NoWindowCall(int nX, int nY) { m_nX = nX, m_nY = nY; }
// Only the outer size is stored, with no window call and no repaint. The client size is kept apart
// and has to be set by SetDimentionInt_NoWindowCall or TraiteOnSize; the safe minimums are
// computed from the difference between the two.
void CFenCommun::SetDimention_NoWindowCall(int nLargeur, int nHauteur) { m_nLargeur = nLargeur, m_nHauteur = nHauteur; }
void CFenCommun::SetDimentionInt_NoWindowCall(int nLargeurClient, int nHauteurClient) {
    m_nLargeurClient = nLargeurClient, m_nHauteurClient = nHauteurClient;
}

// The anchoring reference follows the initial position on both axes. Callers that must spare one
// axis of the reference use SetPositionInitialeEx with flags.
void CFenCommun::SetPositionInitiale(int nX, int nY) {
    m_nXInitial = nX, m_nYInitial = nY;
    m_nXRefAncrage = nX, m_nYRefAncrage = nY;
}

void CFenCommun::SetPositionInitialeEd(int nX, int nY) { SetPositionInitiale(nX, nY); }

void CFenCommun::SetPositionInitialeEx(int nX, int nY, unsigned nFlags) {
    m_nXInitial = nX, m_nYInitial = nY;
    // The flags govern the reference only; the initial position above has been replaced on both
    // axes whatever they hold. A caller changing one axis therefore has to pass the present
    // initial value for the other, as xSet_PropXInitial does.
    fg::AppliqueFlagsReference(m_nXRefAncrage, m_nYRefAncrage, nX, nY, nFlags);
}

void CFenCommun::SetPositionInitialeAPI(int nX, int nY, unsigned nFlags) { SetPositionInitialeEx(nX, nY, nFlags); }

void CFenCommun::SetPositionRefAncrage(int nX, int nY, unsigned nFlags) {
    fg::AppliqueFlagsReference(m_nXRefAncrage, m_nYRefAncrage, nX, nY, nFlags);
}

void CFenCommun::SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) {
    fg::AppliqueFlagsReference(m_nLargeurRefAncrage, m_nHauteurRefAncrage, nLargeur, nHauteur, nFlags);
}

void CFenCommun::SetSizeInitiale(int nLargeur, int nHauteur) {
    m_nLargeurInitiale = nLargeur, m_nHauteurInitiale = nHauteur;
    // Flags 0 replace the whole reference size, so any change that anchoring had accumulated in it
    // is dropped. The Direct versions below change the initial size alone and leave the reference
    // as it is.
    SetTailleRefAncrage(nLargeur, nHauteur, 0);
}

void CFenCommun::SetSizeInitialeAPI(int nLargeur, int nHauteur) {
    SetSizeInitiale(nConvertAPIVersKV(nLargeur), nConvertAPIVersKV(nHauteur));
}

void CFenCommun::SetSizeInitialeEd(int nLargeur, int nHauteur) { SetSizeInitiale(nLargeur, nHauteur); }

void CFenCommun::SetSizeInitialeDirectAPI(int nLargeur, int nHauteur) {
    m_nLargeurInitiale = nLargeur, m_nHauteurInitiale = nHauteur;
}

void CFenCommun::SetSizeInitialeDirectKV(int nLargeur, int nHauteur) {
    m_nLargeurInitiale = nLargeur, m_nHauteurInitiale = nHauteur;
}

// Both calls also reset the anchoring reference, so afterwards the current, initial and reference
// rectangles coincide.
void CFenCommun::CopieRectCourantVersInitial() {
    SetPositionInitialeAPI(m_nX, m_nY, 0);
    SetSizeInitialeAPI(m_nLargeur, m_nHauteur);
}

void CFenCommun::SetRectNcOrigClientParent(const tagRECT& rc) {
    const int nLargeur = rc.right - rc.left;
    const int nHauteur = rc.bottom - rc.top;
    // An object that is not alive has nothing on screen to move or repaint, so the rectangle is
    // just recorded in the members.
    if (!bVivant()) {
        SetPosition_NoWindowCall(rc.left, rc.top);
        SetDimention_NoWindowCall(nLargeur, nHauteur);
        return;
    }
    // Invalidating before the move covers the place the object leaves; the call at the end covers
    // the place it now occupies. Dropping the first could leave the old image behind.
    Invalidate(nullptr, 0);
    // The update lock is held over both changes, since between SetPosition and SetSize the object
    // has its new place with its old size. It is released before the last Invalidate.
    SetLockWindowUpdate(1, 0);
    SetPosition(rc.left, rc.top);
    SetSize(nLargeur, nHauteur);
    SetLockWindowUpdate(0, 0);
    Invalidate(nullptr, 0);
}

void CFenCommun::TraiteOnSize(int nLargeurClient, int nHauteurClient) {
    // The deltas are taken before the stored client size is overwritten. Going from 200 x 100 to
    // 230 x 100 gives dx 30 and dy 0.
    const int dx = nLargeurClient - m_nLargeurClient;
    const int dy = nHauteurClient - m_nHauteurClient;
    // An unchanged size stops here, so a repeated notification does not run the geometry update
    // again.
    if (dx == 0 && dy == 0) return;
    // The new client size is stored before UpdateGeometry is called, so code reached from there
    // reads the new size and receives the change as its arguments.
    SetDimentionInt_NoWindowCall(nLargeurClient, nHauteurClient);
    UpdateGeometry(dx, dy);
}

void CFenCommun::ConvertPointEcranToClient(tagPOINT* pst) {
    QWidget* pWidget = pGetFenetre();
    // Without a widget the point keeps its screen coordinates, and the caller is not told that
    // nothing was converted.
    if (!pst || !pWidget) return;
    const QPoint pt = pWidget->mapFromGlobal(QPoint(pst->x, pst->y));
    pst->x = pt.x(), pst->y = pt.y();
}

// Takes the frame off a rectangle. The virtual hook works on a copy and the result is intersected
// with the original, so a hook can shrink the rectangle but not enlarge it: from 0..100, a hook
// answer of 2..105 gives 2..100. Labels are left untouched.
void CFenCommun::vReduitDesDimentionsDuCadre(tagRECT* prc) {
    if (!prc || vpclCastToLibelle()) return;
    CInfoDessinPourCalcTaille_Cache clDessin(this);
    tagRECT rcInterne = *prc;
    vReduitDesDimentionsDuCadreEx(clDessin, &rcInterne, 0);
    prc->left = std::max(prc->left, rcInterne.left);
    prc->top = std::max(prc->top, rcInterne.top);
    prc->right = std::min(prc->right, rcInterne.right);
    prc->bottom = std::min(prc->bottom, rcInterne.bottom);
}

// The base draws no frame of its own: nothing to take off.
void CFenCommun::vReduitDesDimentionsDuCadreEx(const CInfoDessin& /*clDessin*/, tagRECT* /*prc*/, int /*nOptions*/) {}

// ---------------------------------------------------------------------------
// Minimum and maximum

void CFenCommun::_ForceMinMaxDimention(tagRECT* prc) {
    // The left and top sides stay fixed and only the right and bottom sides move, so the object
    // grows or shrinks from its top left corner.
    if (!prc) return;
    // The minimum is applied after the maximum, so a minimum larger than
    // the maximum wins.
    if (m_nLargeurMax != fg::kMAX && prc->right - prc->left > m_nLargeurMax) prc->right = prc->left + m_nLargeurMax;
    // With a width of 100, a maximum of 50 and a minimum of 80, the line above gives 50 and this
    // one brings it to 80.
    if (prc->right - prc->left < m_nLargeurMin) prc->right = prc->left + m_nLargeurMin;
    if (m_nHauteurMax != fg::kMAX && prc->bottom - prc->top > m_nHauteurMax) prc->bottom = prc->top + m_nHauteurMax;
    if (prc->bottom - prc->top < m_nHauteurMin) prc->bottom = prc->top + m_nHauteurMin;
}

int CFenCommun::nGetSafeLargeurMinAPI() {
    // The outer size must at least hold the frame, which is the outer width less the client width.
    // With a width of 120, a client width of 110 and a minimum of 5, the answer is 10. A negative
    // stored minimum counts as 0.
    return std::max(std::max(m_nLargeurMin, 0), m_nLargeur - m_nLargeurClient);
}

int CFenCommun::nGetSafeHauteurMinAPI() {
    return std::max(std::max(m_nHauteurMin, 0), m_nHauteur - m_nHauteurClient);
}

int CFenCommun::nGetSafeLargeurMinKV() { return MulDiv(nGetSafeLargeurMinAPI(), 96, 96); }
int CFenCommun::nGetSafeHauteurMinKV() { return MulDiv(nGetSafeHauteurMinAPI(), 96, 96); }

// Only the limit is recorded: an object already smaller than the new minimum is not resized here.
void CFenCommun::vSetLargeurMinKV(int nLargeur) { m_nLargeurMin = nLargeur; }
void CFenCommun::vSetHauteurMinKV(int nHauteur) { m_nHauteurMin = nHauteur; }

// ---------------------------------------------------------------------------
// State and visibility

uint64_t CFenCommun::s_nGenerationEtats = 1;

CFenCommun::FEN_ETAT CFenCommun::eGetState() { return m_eEtat; }
// The states exclude one another, so this is not the opposite of bIsGrayed: a read-only object is
// neither enabled nor grayed. Two separate state values count as grayed.
bool CFenCommun::bIsEnabled() { return m_eEtat == FEN_ACTIF; }
bool CFenCommun::bIsReadOnly() { return m_eEtat == FEN_LECTURE_SEULE; }
bool CFenCommun::bIsGrayed() { return m_eEtat == FEN_GRISE || m_eEtat == FEN_GRISE_4; }
bool CFenCommun::bIsVisible() { return m_bVisible != 0; }

bool CFenCommun::vbIsVisibleParam(unsigned nFlags) {
    // Bit 1 requires the object to be visible now and bit 4 asks for its initial visibility; flags
    // 5 need both. With neither bit the answer is true.
    if ((nFlags & 1) && !bIsVisible()) return false;
    if (nFlags & 4) return m_bVisibleInitial != 0;
    return true;
}

void CFenCommun::SetModifie(int bModifie) {
    if (bModifie) m_byFlags |= FLAG_MODIFIE;
    else m_byFlags &= static_cast<uint8_t>(~FLAG_MODIFIE);
}

// The lock is one bit and not a counter, so locks do not nest: a single unlock clears it however
// many times it was set.
void CFenCommun::SetLockWindowUpdate(int bVerrouille, int /*nOptions*/) {
    if (bVerrouille) m_byFlags |= FLAG_VERROU_MAJ;
    else m_byFlags &= static_cast<uint8_t>(~FLAG_VERROU_MAJ);
}

bool CFenCommun::vbClientTransparent() {
    const uint32_t cl = _vclGetBackGroundColor();
    return cl == fg::kCOULEUR_AUCUNE || cl == fg::kCOULEUR_AUCUNE_2;
}

bool CFenCommun::bEraseBackground(const CInfoDessin& clDessin) {
    const uint32_t cl = _vclGetBackGroundColor();
    if (cl == fg::kCOULEUR_AUCUNE || cl == fg::kCOULEUR_AUCUNE_2) return false;
    // The views' colour fill: the client rectangle moved by the context's
    // offset, a solid brush, no pen; nothing without a painter.
    tagRECT rc = clGetRectClient();
    // The parameter is const, while the painter is fetched through a non-const reference. The
    // painter is used without being released here, unlike the surface in dGetEchelleDessinPeintre.
    CInfoDessin& clContexte = const_cast<CInfoDessin&>(clDessin);
    IPeintre* pi = clContexte.piGetPeintreNoRef(nullptr);
    if (pi) {
        clDessin.AppliqueOffset(&rc);
        const CBrosse clBrosse{CCouleur(cl)};
        pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(rc));
    }
    // The answer is true even when there was no painter: it tells that the object has a background
    // colour, not that something was drawn.
    return true;
}

void CFenCommun::_vSetChampContextuel() {
    // The window's entry is set to null, then the application records this object under its name.
    // The two steps are independent: either is skipped when the window or the application object
    // is absent.
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) s_Environnement().SetFenChampMenuContextuel(pclFen, nullptr);
    if (gpclExe) gpclExe->SetChampContextuelExe(pszGetName(), this);
}

bool CFenCommun::bEstDansFenetreOuverte() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen && gpclExe && gpclExe->bEstFenOuverte(pclFen);
}

void CFenCommun::OnModifPropModele(int nPropriete, intptr_t nParam) {
    // The view repaints what the change affects (a control view: the whole
    // control unless the property never changes the look; a window view
    // nothing). The view may be missing (the object not on screen yet).
    if (m_pclVue) m_pclVue->OnModifPropModele(nPropriete, 0, static_cast<long>(nParam));
    // Property 323 repaints the object (and, for a control container, the
    // frames of its controls, which repaint with it on this platform).
    if (nPropriete == 323 && bVivant()) Invalidate(nullptr, 0);
}

void CFenCommun::SetInfoLangueDansMasque(CMasque* pclMasque, int nFlags) {
    if (pclMasque) pclMasque->vSetInfoLangueMasque(vpiGetInfoLangue(), nFlags | 4, dwGetCodePage());
}

IPeintre* CFenCommun::vpiGetPeintreCalcTailleCache() {
    // The answer is null as long as there is no application object, so callers have to allow for
    // it.
    return gpclExe ? gpclExe->piGetPeintreCalcTailleCache() : nullptr;
}

// ---------------------------------------------------------------------------
// Common properties

bool CFenCommun::vbGetProp_Visible() { return bIsVisible(); }
int CFenCommun::vnGetProp_Etat() { return eGetState(); }
bool CFenCommun::vbGetProp_Modifie() { return (m_byFlags & FLAG_MODIFIE) != 0; }

// The value read is the stored position plus the tab and container offsets, which xSet_PropColonne
// takes off again. With m_nX at 10, a tab offset of 5 and a container offset of 20, the column
// reads as 35 before unit conversion.
int CFenCommun::vnGetProp_X() {
    return nConvertAPIVersCODEKL(m_nX + _vnGetDecalageXOnglet() + vstGetDecalageSiDansSC().cx, 1);
}

int CFenCommun::vnGetProp_Y() {
    return nConvertAPIVersCODEKL(m_nY + _vnGetDecalageYOnglet() + vstGetDecalageSiDansSC().cy, 1);
}

int CFenCommun::vnGetProp_Largeur() { return nConvertAPIVersCODEKL(m_nLargeur, 0); }
int CFenCommun::vnGetProp_Hauteur() { return nConvertAPIVersCODEKL(m_nHauteur, 0); }

void CFenCommun::xSet_PropNote(const CAny& clValeur, const STProp*) { fg::LitTexte(clValeur, m_sNote); }
void CFenCommun::xGet_PropNote(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sNote.pszGet()); }
void CFenCommun::xSet_PropTitreNote(const CAny& clValeur, const STProp*) { fg::LitTexte(clValeur, m_sTitreNote); }
void CFenCommun::xGet_PropTitreNote(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sTitreNote.pszGet());
}
void CFenCommun::xSet_PropMessage(const CAny& clValeur, const STProp*) { fg::LitTexte(clValeur, m_sMessage); }
void CFenCommun::xGet_PropMessage(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sMessage.pszGet()); }
void CFenCommun::xGet_PropMenuContextuel(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sMenuContextuel.pszGet());
}

void CFenCommun::xSet_PropClicDroit(const CAny& clValeur, const STProp*) {
    fg::SetNomActive(m_clNomClicDroit, clValeur);
}
void CFenCommun::xGet_PropClicDroit(CAny* pclResultat, const STProp*) {
    fg::GetNomActive(this, m_clNomClicDroit, pclResultat);
}
void CFenCommun::_SetPropDoubleClic(const CAny& clValeur) { fg::SetNomActive(m_clNomDoubleClic, clValeur); }
void CFenCommun::_clGetPropDoubleClic(CAny* pclResultat) { fg::GetNomActive(this, m_clNomDoubleClic, pclResultat); }

void CFenCommun::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0);
    // The bit is handled and removed first, so that validation and comparison see the bare state
    // number: 0x4001 raises the warning, shows the object, then goes on with state 1. The object
    // is shown even if the remaining number is refused below.
    if (nEtat & fg::kETAT_BIT_VISIBLE) {
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, OBJWRN_ETAT_VISIBLE);
        SetVisible(1, nullptr, nullptr);
        nEtat &= ~fg::kETAT_BIT_VISIBLE;
    }
    // The number is checked before it is cast to the enumeration. A refused one raises a warning
    // and leaves the current state as it was.
    if (!bStateValide(nEtat)) return LeveWarningExecChamp(PORTEE_WARNING_FENETRE, OBJWRN_ETAT_INVALIDE, nEtat);
    if (nEtat == eGetState()) return;
    SetState(static_cast<FEN_ETAT>(nEtat));
}

void CFenCommun::xGet_PropEtat(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_Etat()); }

void CFenCommun::xSet_PropEtatInitial(const CAny& clValeur, const STProp*) {
    const int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0);
    // An invalid state is ignored without a warning, unlike in xSet_PropEtat. The current state is
    // not affected.
    if (bStateValide(nEtat)) m_nEtatInitial = nEtat;
}

void CFenCommun::xGet_PropEtatInitial(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nEtatInitial); }

void CFenCommun::xSet_PropModifie(const CAny& clValeur, const STProp*) { SetModifie(bGetBOOLFromCAny(clValeur)); }
void CFenCommun::xGet_PropModifie(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vbGetProp_Modifie());
}

void CFenCommun::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    SetVisible(bGetBOOLFromCAny(clValeur) ? 1 : 0, nullptr, nullptr);
}
void CFenCommun::xGet_PropVisible(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vbGetProp_Visible());
}

void CFenCommun::xSet_PropVisibleInitial(const CAny& clValeur, const STProp*) {
    // Only the initial flag changes, not what is on screen; vbIsVisibleParam reads it when bit 4
    // is given.
    m_bVisibleInitial = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}
void CFenCommun::xGet_PropVisibleInitial(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bVisibleInitial != 0);
}

void CFenCommun::xSet_PropLargeur(const CAny& clValeur, const STProp*) {
    const int nLargeur = nGetXYLHPourPourPropAPI(clValeur, 0);
    if (!bVivant()) return;
    const int nAvant = m_nLargeur;
    SetSize(nLargeur, m_nHauteur);
    // The change is measured from what SetSize really left, not from the request. If the width was
    // 100, 30 is asked for and SetSize stops at 50, the delta is -50 and a reference width of 140
    // becomes 90.
    const int nDelta = m_nLargeur - nAvant;
    if (nDelta == 0) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // While the window is applying a layout the resize stands but the anchoring reference is left
    // alone, so the layout's own changes do not shift it.
    if (pclFen && s_Environnement().bFenInAppliqueAgencement(pclFen)) return;
    // Bit 2 within flags 3 keeps the reference height, so only the width follows.
    SetTailleRefAncrage(m_nLargeurRefAncrage + nDelta, m_nHauteurRefAncrage, 3);
}

void CFenCommun::xGet_PropLargeur(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropAPI(m_nLargeur, pclResultat);
}

void CFenCommun::xSet_PropHauteur(const CAny& clValeur, const STProp*) {
    const int nHauteur = nGetXYLHPourPourPropAPI(clValeur, 0);
    if (!bVivant()) return;
    const int nAvant = m_nHauteur;
    SetSize(m_nLargeur, nHauteur);
    const int nDelta = m_nHauteur - nAvant;
    if (nDelta == 0) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && s_Environnement().bFenInAppliqueAgencement(pclFen)) return;
    // Bit 4 within flags 5 keeps the reference width: this is the counterpart of the flags 3 used
    // for the width.
    SetTailleRefAncrage(m_nLargeurRefAncrage, m_nHauteurRefAncrage + nDelta, 5);
}

void CFenCommun::xGet_PropHauteur(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropAPI(m_nHauteur, pclResultat);
}

void CFenCommun::xSet_PropColonne(const CAny& clValeur, const STProp*) {
    const int nX = nGetXYLHPourPourPropAPI(clValeur, 1);
    const int nOnglet = _vnGetDecalageXOnglet();
    // Read before SetPosition changes m_nX, because the reference is shifted from the old
    // position. With no offsets, going from 10 to 25 moves a reference of 40 to 55; flags 2 leave
    // the reference Y in place.
    const int nAvant = m_nX;
    SetPosition(nX - vstGetDecalageSiDansSC().cx - nOnglet, m_nY);
    SetPositionRefAncrage(m_nXRefAncrage + (nX - nOnglet - nAvant), m_nYRefAncrage, 2);
}

void CFenCommun::xGet_PropColonne(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_X()); }

void CFenCommun::xSet_PropLigne(const CAny& clValeur, const STProp*) {
    const int nY = nGetXYLHPourPourPropAPI(clValeur, 1);
    const int nOnglet = _vnGetDecalageYOnglet();
    // As for the column, the old position has to be saved before the move. Flags 4 then keep the
    // reference X and let only the reference Y follow.
    const int nAvant = m_nY;
    SetPosition(m_nX, nY - vstGetDecalageSiDansSC().cy - nOnglet);
    SetPositionRefAncrage(m_nXRefAncrage, m_nYRefAncrage + (nY - nOnglet - nAvant), 4);
}

void CFenCommun::xGet_PropLigne(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_Y()); }

void CFenCommun::xSet_PropXInitial(const CAny& clValeur, const STProp*) {
    // Flags 2: the reference X follows, the reference Y stays.
    SetPositionInitialeAPI(nGetXYLHPourPourPropAPI(clValeur, 1) - _vnGetDecalageXOnglet(), m_nYInitial, 2);
}

void CFenCommun::xGet_PropXInitial(CAny* pclResultat, const STProp*) {
    // The tab offset that the setter took off is added back, so a value written and then read
    // agrees. The container offset is not part of the initial position, whereas vnGetProp_X
    // includes it.
    SetCAnyEntier(pclResultat, nConvertAPIVersCODEKL(m_nXInitial + _vnGetDecalageXOnglet(), 1));
}

void CFenCommun::xSet_PropYInitial(const CAny& clValeur, const STProp*) {
    SetPositionInitialeAPI(m_nXInitial, nGetXYLHPourPourPropAPI(clValeur, 1) - _vnGetDecalageYOnglet(), 4);
}

void CFenCommun::SetPositionEtInitialeParProp(int nX, int nY, int nOngletX, int nOngletY, const tagSIZE& stSC) {
    // The arguments are already in screen units, and the caller supplies the offsets. The
    // container offset is taken off the current position only: with nX 35, a tab offset of 5 and a
    // container offset of 20, the current X becomes 10 and the initial X 30.
    SetPosition(nX - stSC.cx - nOngletX, nY - stSC.cy - nOngletY);
    // Colonne and Ligne move the reference by the move, which XInitial and
    // YInitial then set to the initial position on either axis.
    SetPositionInitialeAPI(nX - nOngletX, nY - nOngletY, 0);
}

void CFenCommun::xGet_PropYInitial(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, nConvertAPIVersCODEKL(m_nYInitial + _vnGetDecalageYOnglet(), 1));
}

void CFenCommun::xSet_PropLargeurInitiale(const CAny& clValeur, const STProp*) {
    // The height is passed back unchanged, yet SetSizeInitiale resets the whole reference size, so
    // the reference height becomes the initial height as well.
    SetSizeInitiale(nGetXYLHPourPourPropAPI(clValeur, 0), m_nHauteurInitiale);
}

void CFenCommun::xGet_PropLargeurInitiale(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropAPI(nGetLargeurInitiale(), pclResultat);
}

void CFenCommun::xSet_PropHauteurInitiale(const CAny& clValeur, const STProp*) {
    SetSizeInitiale(m_nLargeurInitiale, nGetXYLHPourPourPropAPI(clValeur, 0));
}

void CFenCommun::xGet_PropHauteurInitiale(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropAPI(nGetHauteurInitiale(), pclResultat);
}

void CFenCommun::xSet_PropLargeurMin(const CAny& clValeur, const STProp*) {
    // The limit goes through the setter and not straight to the member, so a class that refines
    // vSetLargeurMinKV sees changes made by the property too.
    vSetLargeurMinKV(nGetXYLHPourPourPropKV(clValeur, 0));
}

void CFenCommun::xGet_PropLargeurMin(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropKV(m_nLargeurMin, pclResultat, 0);
}

void CFenCommun::xSet_PropHauteurMin(const CAny& clValeur, const STProp*) {
    vSetHauteurMinKV(nGetXYLHPourPourPropKV(clValeur, 0));
}

void CFenCommun::xGet_PropHauteurMin(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropKV(m_nHauteurMin, pclResultat, 0);
}

void CFenCommun::xSet_PropLargeurMax(const CAny& clValeur, const STProp*) {
    m_nLargeurMax = nGetXYLHPourPourPropAPI(clValeur, 0);
}

// "No maximum" reads as 2147483647, unconverted.
void CFenCommun::xGet_PropLargeurMax(CAny* pclResultat, const STProp*) {
    if (m_nLargeurMax == fg::kMAX) return SetCAnyEntier(pclResultat, fg::kMAX);
    RenvoieXYLHPourPourPropAPI(m_nLargeurMax, pclResultat);
}

void CFenCommun::xSet_PropHauteurMax(const CAny& clValeur, const STProp*) {
    // "No maximum" is recognised on the raw value, before conversion. Once scaled it could differ
    // from kMAX, and _ForceMinMaxDimention would then apply it as a real limit.
    if (nGetINTFromCAnyValDefaut(clValeur, 0) == fg::kMAX) m_nHauteurMax = fg::kMAX;
    else m_nHauteurMax = nGetXYLHPourPourPropAPI(clValeur, 0);
}

void CFenCommun::xGet_PropHauteurMax(CAny* pclResultat, const STProp*) {
    // Returned unconverted, so that a value read here and written back through the setter still
    // means "no maximum".
    if (m_nHauteurMax == fg::kMAX) return SetCAnyEntier(pclResultat, fg::kMAX);
    RenvoieXYLHPourPourPropAPI(m_nHauteurMax, pclResultat);
}
