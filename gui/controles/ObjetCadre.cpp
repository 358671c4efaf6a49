/*
 * Holds a frame as four line objects and four corner objects made by the virtual machine, beside
 * whole-frame values of its own. Getters and setters first ask whether all four objects of the
 * kind are there: if so they work through them, if not the stored fields answer alone. Reading
 * reduces four values to one, or to a not-set value when they differ; writing stores the field,
 * then spreads the value over the four. The small functions on one line or corner accept null and
 * serve as the readers and writers of that mechanism.
 */
#include "gui/controles/ObjetCadre.h"

#include <mutex>

#include "base/abi/CtxInfo.h"
#include "base/abi/IMosaTrait.h"
#include "base/abi/VMServices.h"
#include "base/gdi/Couleur.h"
#include "base/runtime/DLLExecution.h"

ITypeDescription* CObjetCadre::ms_piType = nullptr;

namespace {

// The painter's type by its reference text, looked up until found, then kept.
void* piTypePeintre(const wchar_t* pszReference, void*& pCache) {
    // One lock covers both the line and the corner cache, so threads creating frames at the same
    // time do not race on them. A failed lookup leaves the cache null and is tried again for the
    // next frame.
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!pCache && CInformationDLL::ms_piGlobalFactory)
        pCache = CInformationDLL::ms_piGlobalFactory->piGetTypeParReference(pszReference, nullptr);
    return pCache;
}

}  // namespace

// ---- One line or corner ----

IMosaCouleur* piGetCouleur(IMosaTrait* pi) { return pi ? pi->vpiGetCouleur() : nullptr; }
uint32_t nGetCouleurTrait(IMosaTrait* pi) {
    IMosaCouleur* p = piGetCouleur(pi);
    // A missing line and a line without a colour object both end here, with the same value that
    // GetCouleur uses for lines that differ.
    return p ? p->vnGetCouleur() : COULEUR_INDEFINIE;
}
void SetCouleurTrait(IMosaTrait* pi, uint32_t n) {
    if (IMosaCouleur* p = piGetCouleur(pi)) p->vSetCouleur(n);
}
double dGetEpaisseurTrait(IMosaTrait* pi) { return pi ? pi->vdGetEpaisseur() : -1; }
void SetEpaisseurTrait(IMosaTrait* pi, double d) {
    if (pi) pi->vSetEpaisseur(d);
}
int32_t eGetTypeTrait(IMosaTrait* pi) { return pi ? pi->veGetTypeTrait() : -1; }
void SetTypTrait(IMosaTrait* pi, int32_t e) {
    if (pi) pi->vSetTypeTrait(e);
}
double dGetArrondiLargeurCoin(IMosaCoin* pi) { return pi ? pi->vdGetArrondiLargeur() : -1; }
void SetArrondiLargeurCoin(IMosaCoin* pi, double d) {
    if (pi) pi->vSetArrondiLargeur(d);
}
double dGetArrondiHauteurCoin(IMosaCoin* pi) { return pi ? pi->vdGetArrondiHauteur() : -1; }
void SetArrondiHauteurCoin(IMosaCoin* pi, double d) {
    if (pi) pi->vSetArrondiHauteur(d);
}

// ---- The frame ----

CObjetCadre::CObjetCadre(CCtxInfo* pclCtx, CXError* pclErreur) : CObjetComposante(1) {
    // The field initialisers have already set the defaults, so the frame is usable with its own
    // values even when this creates nothing.
    _InitTraitEtCoin(pclCtx, pclErreur);
}

CObjetCadre::CObjetCadre(ESansTraitNiCoin) : CObjetComposante(1) {}

CObjetCadre* CObjetCadre::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    return new CObjetCadre(pclCtx, pclErreur);
}

// Every object made is released, whether or not all four of its kind came.
CObjetCadre::~CObjetCadre() {
    // The object pointers are used only while the two markers hold their expected values;
    // otherwise nothing is released.
    if (!_bMarqueursOk()) return;
    for (IMosaTrait*& pi : m_apiTraits)
        if (pi) pi->vReleaseTrait(), pi = nullptr;
    for (IMosaCoin*& pi : m_apiCoins)
        if (pi) pi->vReleaseCoin(), pi = nullptr;
}

void CObjetCadre::_Defauts() {
    // The same values as the field initialisers of the class: change both together, or a reset
    // frame will differ from a new one.
    m_nCouleur = 0, m_dEpaisseur = 0.0, m_eTypeTrait = 1, m_nDrapeaux = 15;
    m_dArrondiLargeur = 0.0, m_dArrondiHauteur = 0.0;
}

void CObjetCadre::_InitTraitEtCoin(CCtxInfo* pclCtx, CXError* pclErreur) {
    IVM* piVM = pclCtx ? pclCtx->piGetVM() : nullptr;
    if (!piVM) return;
    static void* s_piTypeTrait = nullptr;
    static void* s_piTypeCoin = nullptr;
    // A missing type stops the creation there: no corners without the line type.
    void* piType = piTypePeintre(TYPE_TRAIT, s_piTypeTrait);
    if (!piType) return;
    for (IMosaTrait*& pi : m_apiTraits) {
        pi = static_cast<IMosaTrait*>(piVM->piCreeObjet(piType, pclErreur));
        // Leaves a partial set. If the third creation fails, slots 0 and 1 are filled and 2 and 3
        // stay null: bAvecTraits then answers false and the stored values stand, yet the
        // destructor still releases the two. The corners are tried all the same.
        if (!pi) break;
        pi->vSetCadreProprietaire(this);
    }
    piType = piTypePeintre(TYPE_COIN, s_piTypeCoin);
    if (!piType) return;
    for (IMosaCoin*& pi : m_apiCoins) {
        pi = static_cast<IMosaCoin*>(piVM->piCreeObjet(piType, pclErreur));
        if (!pi) break;
        pi->vSetCadreProprietaire(this);
    }
}

bool CObjetCadre::bAvecTraits() const {
    // All or nothing: three lines out of four count as none, which lets the callers walk the array
    // without testing each pointer.
    if (!_bMarqueursOk()) return false;
    for (IMosaTrait* pi : m_apiTraits)
        if (!pi) return false;
    return true;
}

bool CObjetCadre::bAvecCoins() const {
    if (!_bMarqueursOk()) return false;
    for (IMosaCoin* pi : m_apiCoins)
        if (!pi) return false;
    return true;
}

IProprieteMosa* CObjetCadre::__piGetProprieteMosa(IMosaTrait* pi) const {
    IProprieteMosa* p = pi && _bMarqueursOk() ? pi->vpiGetPropriete() : nullptr;
    // The added reference belongs to the caller, who has to release it.
    if (p) p->vAddRef();
    return p;
}

IProprieteMosa* CObjetCadre::__piGetProprieteMosa(IMosaCoin* pi) const {
    IProprieteMosa* p = pi && _bMarqueursOk() ? pi->vpiGetPropriete() : nullptr;
    if (p) p->vAddRef();
    return p;
}

// The lines' (corners') common value by a reader, or the not-set value.
namespace {
// Thicknesses 1, 1, 2, 1 stop at the third and give tDiffere; the comparison is exact, also for
// doubles. T is deduced from tDiffere alone, so that argument needs the value's own type: with -1
// in place of -1.0, T would be int, and a first thickness of 1.5 would be kept as 1 and differ
// from the next 1.5.
template <class I, class T, class F>
T tCommun(I* const (&api)[4], F fLit, T tDiffere) {
    const T t = fLit(api[0]);
    for (int i = 1; i < 4; ++i)
        if (fLit(api[i]) != t) return tDiffere;
    return t;
}
// Gives the value to all four unless it is the not-set value.
template <class I, class T, class F>
void Applique(I* const (&api)[4], bool bAvec, T t, T tNonDefini, F fEcrit) {
    // Writing back what was read from a mixed frame must not flatten it: lines of 1 and 2 read as
    // -1, and setting -1 leaves them at 1 and 2.
    if (t == tNonDefini || !bAvec) return;
    for (I* pi : api) fEcrit(pi, t);
}
}  // namespace

uint32_t CObjetCadre::GetCouleur() const {
    return bAvecTraits() ? tCommun(m_apiTraits, nGetCouleurTrait, COULEUR_INDEFINIE) : m_nCouleur;
}
void CObjetCadre::SetCouleur(uint32_t n) {
    m_nCouleur = n;
    Applique(m_apiTraits, bAvecTraits(), n, COULEUR_INDEFINIE, SetCouleurTrait);
    // Comes last so that a derived frame's hook can already read the new value from the field and
    // the lines. It is called even when the value did not change.
    vNotifieModification();
}

double CObjetCadre::GetEpaisseur() const {
    return bAvecTraits() ? tCommun(m_apiTraits, dGetEpaisseurTrait, -1.0) : m_dEpaisseur;
}
void CObjetCadre::SetEpaisseur(double d) {
    m_dEpaisseur = d;
    Applique(m_apiTraits, bAvecTraits(), d, -1.0, SetEpaisseurTrait);
    vNotifieModification();
}

int32_t CObjetCadre::GetTypeTrait() const {
    return bAvecTraits() ? tCommun(m_apiTraits, eGetTypeTrait, int32_t(-1)) : m_eTypeTrait;
}
void CObjetCadre::SetTypeTrait(int32_t e) {
    m_eTypeTrait = e;
    Applique(m_apiTraits, bAvecTraits(), e, int32_t(-1), SetTypTrait);
    vNotifieModification();
}

double CObjetCadre::GetArrondiLargeur() const {
    return bAvecCoins() ? tCommun(m_apiCoins, dGetArrondiLargeurCoin, -1.0) : m_dArrondiLargeur;
}
void CObjetCadre::SetArrondiLargeur(double d) {
    m_dArrondiLargeur = d;
    Applique(m_apiCoins, bAvecCoins(), d, -1.0, SetArrondiLargeurCoin);
}
double CObjetCadre::GetArrondiHauteur() const {
    return bAvecCoins() ? tCommun(m_apiCoins, dGetArrondiHauteurCoin, -1.0) : m_dArrondiHauteur;
}
void CObjetCadre::SetArrondiHauteur(double d) {
    m_dArrondiHauteur = d;
    Applique(m_apiCoins, bAvecCoins(), d, -1.0, SetArrondiHauteurCoin);
}

double CObjetCadre::GetArrondi() const {
    if (!bAvecCoins()) return m_dArrondiLargeur;
    const double w = GetArrondiLargeur(), h = GetArrondiHauteur();
    // Widths of 4 with heights of 6 give -1. When both are mixed, w and h are each -1, so the
    // equal branch gives -1 as well.
    return w == h ? w : -1.0;
}
void CObjetCadre::SetArrondi(double d) {
    SetArrondiLargeur(d);
    SetArrondiHauteur(d);
    // The two setters above stay silent, so the pair is notified once.
    vNotifieModification();
}

void CObjetCadre::RAZObjet(CCtxInfo*, CXError*) {
    // The fields are reset even when line objects exist, since they answer whenever a set is
    // incomplete. The objects themselves are kept and only their contents reset.
    _Defauts();
    if (bAvecTraits())
        for (IMosaTrait* pi : m_apiTraits) pi->vRazTrait();
    if (bAvecCoins())
        for (IMosaCoin* pi : m_apiCoins) pi->vRazCoin();
}

CObjetCadre& CObjetCadre::operator=(const CObjetCadre& o) {
    if (this == &o) return *this;
    // Object to object copying needs a full set on both sides, decided separately for lines and
    // corners.
    const bool bTraits = bAvecTraits() && o.bAvecTraits(), bCoins = bAvecCoins() && o.bAvecCoins();
    if (bTraits || bCoins) {
        // The fields are copied directly here, not through the setters, which would spread one
        // value over lines that are about to receive their own.
        m_nCouleur = o.m_nCouleur, m_dEpaisseur = o.m_dEpaisseur, m_eTypeTrait = o.m_eTypeTrait;
        m_nDrapeaux = o.m_nDrapeaux, m_dArrondiLargeur = o.m_dArrondiLargeur, m_dArrondiHauteur = o.m_dArrondiHauteur;
    } else {
        // The getters bridge a frame with objects and one without: four source lines of thickness
        // 2 arrive as the stored value 2, and a source without lines has its stored value spread
        // over the lines here. Source lines that differ arrive as not-set, which leaves existing
        // lines alone.
        SetCouleur(o.GetCouleur());
        SetEpaisseur(o.GetEpaisseur());
        SetTypeTrait(o.GetTypeTrait());
        m_nDrapeaux = o.m_nDrapeaux;
        vNotifieModification();
        SetArrondiLargeur(o.GetArrondiLargeur());
        SetArrondiHauteur(o.GetArrondiHauteur());
    }
    // The painter module answers the property objects: a line or corner
    // without one, on either side, is left as it is.
    auto Copie = [](auto* piCible, auto* piSource) {
        // Borrowed for the length of the copy, so no reference is added, unlike in
        // __piGetProprieteMosa.
        IProprieteMosa* pCible = piCible ? piCible->vpiGetPropriete() : nullptr;
        IProprieteMosa* pSource = piSource ? piSource->vpiGetPropriete() : nullptr;
        if (pCible && pSource) pCible->vCopieProprieteMosa(pSource);
    };
    if (bTraits)
        for (int i = 0; i < 4; ++i) Copie(m_apiTraits[i], o.m_apiTraits[i]);
    if (bCoins)
        for (int i = 0; i < 4; ++i) Copie(m_apiCoins[i], o.m_apiCoins[i]);
    return *this;
}

void CObjetCadre::CopieObjet(CCtxInfo*, CXError*, const CObjetCadre* pclSource) {
    if (pclSource) *this = *pclSource;
}

void CObjetCadre::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    // The cast also gives null for a null source, so that case copies nothing either.
    if (auto* p = dynamic_cast<CObjetCadre*>(piSource)) CopieObjet(pclCtx, pclErreur, p);
}
