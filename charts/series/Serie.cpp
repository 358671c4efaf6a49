/*
 * Keeps the values of a chart series in a growing array indexed by slot, together with the walker
 * that describes their source. Appending goes through bAddValeur to bSetValeur, which grows the
 * array, widens the category range and updates the running minimum, maximum and whole-number flag.
 * Installing a source swaps the walker in bChangeType and then empties the series through the
 * virtual vVide, so values have to be loaded after the source is chosen. Lifetime follows a
 * reference count that starts at 0, and serialisation reads the settings through virtual getters.
 */
#include "charts/series/Serie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/abi/IKLVariable.h"
#include "base/format/ztaStrtod.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/Palette.h"
#include "charts/series/SerieCalculee.h"
#include "charts/series/SerieCallback.h"
#include "charts/series/SeriePerso.h"
#include "charts/series/SerieListe.h"
#include "charts/series/SerieNQRubrique.h"
#include "charts/series/SerieTableau.h"

namespace {
constexpr uint64_t BITS_ABSENT = 0xFFF8000000000000ull;
}

double dValeurAbsente() {
    double d;
    std::memcpy(&d, &BITS_ABSENT, sizeof d);
    return d;
}

// Compares bits because a NaN is unequal to itself under ==. A NaN with other bits counts as a
// stored value.
bool bValeurAbsente(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b == BITS_ABSENT;
}

// ---- CSerie ----

CSerie::CSerie() : m_pclParcours(new CSerieParcoursSimple(this)) {}

CSerie::~CSerie() { delete m_pclParcours; }

// The count starts at 0, so an owner must call AddRefGrf before releasing: a release at 0 would
// wrap around and delete nothing. The result is kept in a local because the object may be gone by
// the return.
uint32_t CSerie::dwReleaseGrf() {
    const uint32_t n = m_nRef.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
}

// Leaves the range crossed (first above last), so the next _ElargitCategories sets both ends to
// its category.
void CSerie::vVide(int) {
    m_nMinCategorie = 2147483647;
    m_nMaxCategorie = -2147483647 - 1;
}

// One static object serves every series that does not override this. clGetCouleurAltitude has a
// separate one, so what is written here does not show there.
CCouleurAltitude& CSerie::clGetCouleurAltitudeModif() {
    static CCouleurAltitude s_cl;
    return s_cl;
}

const CCouleurAltitude& CSerie::clGetCouleurAltitude() {
    static CCouleurAltitude s_cl;
    return s_cl;
}

// clValeur is left untouched when vbGetValeur answers false. For a series of values that call
// answers true even for an empty slot, so the no-value marker can arrive here as a real.
bool CSerie::bGetValeur(int c, CAny& clValeur) {
    double d = 0;
    if (!vbGetValeur(c, &d, nullptr)) return false;
    clValeur.__SetType(ANYTYPE_KLR8);
    clValeur.SetValue(&d);
    return true;
}

bool CSerie::bChangeType(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    int nResultat = GRF_PAS_D_ERREUR;
    // Init gets a place for its result even when the caller passes none.
    int* pn = pnResultat ? pnResultat : &nResultat;
    const int eSource = pstSource ? pstSource->eSource : 0;
    if (eSource < 0 || eSource > 7) {
        *pn = GRFERR_PARAMETRE;
        return false;
    }
    CSerieParcours* pclNouveau;
    if (eSource == 0)
        pclNouveau = new CSerieParcoursSimple(this);
    else if (eSource == 1)
        pclNouveau = new CSerieCallback(this);
    else if (eSource == 2)
        pclNouveau = new CSerieNQRubrique(this);
    else if (eSource == 3)
        pclNouveau = new CSerieTableau(this);
    else if (eSource == 4 || eSource == 5)
        pclNouveau = new CSerieListe(this, eSource);
    else if (eSource == 6)
        pclNouveau = new CSeriePerso(this);
    else
        pclNouveau = new CSerieCalculee(this);
    CSerieParcours* pclAncien = m_pclParcours;
    m_pclParcours = pclNouveau;
    m_eSource = eSource;
    // Init receives the old walker to inherit from, so the delete has to come after it. The old
    // walker is null when called from bChangeTypeInitial. A failing Init is not rolled back: the
    // new walker stays and the values are emptied all the same.
    const bool b = pclNouveau->Init(pclAncien, pstSource, pn);
    // The old walker goes, and the values it gave with it.
    delete pclAncien;
    vVide(0);
    return b;
}

bool CSerie::bChangeTypeInitial(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    const int eSource = pstSource ? pstSource->eSource : 0;
    // Only a kind that bChangeType accepts may lose its walker here: for a refused one
    // m_pclParcours would stay null, and the getters dereference it unchecked.
    if (eSource >= 0 && eSource <= 7) {
        // No walker to inherit from: bChangeType installs the new one.
        delete m_pclParcours;
        m_pclParcours = nullptr;
    }
    return bChangeType(pstSource, pnResultat);
}

void CSerie::SetSource(const wchar_t* p1, const wchar_t* p2, const wchar_t* p3) {
    stSERIESOURCEINFO st{};
    st.eSource = m_eSource;
    st.pszParam1 = p1;
    st.pszParam2 = p2;
    st.pszParam3 = p3;
    st.bModeEdition = 1;
    // The custom interface comes from SetInterfaceParcoursPerso, which therefore has to be called
    // before this method.
    st.piParcoursPerso = m_piParcoursPerso;
    int n = 0;
    bChangeType(&st, &n);
}

void CSerie::SetSourceCalculee(int eType, double dParam) {
    stSERIESOURCEINFO st{};
    // The kind stays the current one: this call changes the calculation's type and parameter, not
    // the kind of source.
    st.eSource = m_eSource;
    st.bModeEdition = 1;
    st.eTypeCalcul = eType;
    st.dParamCalcul = dParam;
    int n = 0;
    bChangeType(&st, &n);
}

const wchar_t* CSerie::pcszGetSourceParam1() const {
    // The walker's text counts only while its own kind agrees with m_eSource; otherwise, or for
    // null, the answer is an empty text.
    const wchar_t* p = m_pclParcours->eGetSource() == m_eSource ? m_pclParcours->vpcszGetParam1() : nullptr;
    return p ? p : L"";
}
const wchar_t* CSerie::pcszGetSourceParam2() const {
    const wchar_t* p = m_pclParcours->eGetSource() == m_eSource ? m_pclParcours->vpcszGetParam2() : nullptr;
    return p ? p : L"";
}
const wchar_t* CSerie::pcszGetSourceParam3() const {
    const wchar_t* p = m_pclParcours->eGetSource() == m_eSource ? m_pclParcours->vpcszGetParam3() : nullptr;
    return p ? p : L"";
}

void CSerie::_CopieDepuis(const CSerie& s, bool bExterne) {
    m_nMinCategorie = s.m_nMinCategorie;
    m_nMaxCategorie = s.m_nMaxCategorie;
    m_bExterne = bExterne ? 1 : s.m_bExterne;
    m_eSource = s.m_eSource;
    m_piParcoursPerso = s.m_piParcoursPerso;
    // The copy is made before the delete, so an exception while cloning leaves the present walker
    // in place.
    CSerieParcours* p = s.m_pclParcours->vpclClone(this, &s);
    delete m_pclParcours;
    m_pclParcours = p;
}

// Answers the number of bytes, or 0 with a null block on failure; exceptions are caught and end
// the same way. The order of the writes is the record's layout. Settings pass through the getters,
// so a stored thickness of 0 is written as 1.
int32_t CSerie::nSerialise(uint8_t** ppbyBloc) {
    if (!ppbyBloc) return 0;
    *ppbyBloc = nullptr;
    try {
        CKVBuffer b;
        auto texte = [&b](const wchar_t* psz) { b.SaveStringNewUtf8Mark(psz ? psz : L"", true, 1252); };
        b << int32_t{7} << int32_t{m_pclParcours->eGetSource()};
        texte(pcszGetSerieLabel());
        b << uint32_t{crGetColor()} << int32_t{nGetEpaisseur()};
        texte(m_pclParcours->vpcszGetParam1());
        texte(m_pclParcours->vpcszGetParam2());
        texte(m_pclParcours->vpcszGetParam3());
        b << int32_t{m_pclParcours->bGetMajAuto() ? 1 : 0} << int32_t{eGetTypePoint()} << int32_t{bGetAxeSecondaire()};
        texte(pcszGetNomImage());
        const STParam9Images st = stGetParam9Images();
        // The structure is written as 17 integers, 68 bytes: it must stay plain data of at least
        // that size, and a field added beyond them would not be saved.
        int32_t an[17];
        std::memcpy(an, &st, sizeof an);
        for (int32_t n : an) b << n;
        b << int32_t{eGetTypeSerie()} << int32_t{m_pclParcours->veTypeSerieCalculee()}
          << double{m_pclParcours->vdParamSerieCalculee()} << int32_t{nGetOpaciteSerie()} << int32_t{eGetLissage()}
          << static_cast<uint32_t>(nGetTaillePoint()) << static_cast<uint32_t>(eGetDessinValeursNulles())
          << int32_t{eGetTypeTrait()};
        const size_t n = b.nGetSize();
        auto* p = static_cast<uint8_t*>(std::malloc(n));
        if (!p) return 0;
        std::memcpy(p, b.pbyGetData(), n);
        *ppbyBloc = p;
        return static_cast<int32_t>(n);
    } catch (...) {
        return 0;
    }
}

// Pairs with the malloc in nSerialise, so the block is freed by the module that allocated it.
void CSerie::LibereBufferSerialise(uint8_t* pbyBloc) { std::free(pbyBloc); }

// ---- CSerieValeurs ----

CSerieValeurs::CSerieValeurs(uint32_t crCouleur, int nEpaisseur, int eTypePoint, int bAxeSecondaire, int eType)
    : m_crCouleur(crCouleur),
      m_nEpaisseur(nEpaisseur),
      m_eTypePoint(eTypePoint),
      m_bAxeSecondaire(bAxeSecondaire ? 1 : 0),
      m_eTypeSerie(eType) {}

CSerieValeurs::CSerieValeurs(uint32_t crCouleur, int nEpaisseur, int eTypePoint, int bAxeSecondaire, int eType,
                             const stSERIESOURCEINFO* pstSource, int* pnResultat)
    : CSerieValeurs(crCouleur, nEpaisseur, eTypePoint, bAxeSecondaire, eType) {
    if (pstSource && pstSource->pclGraphe) {
        // The reference taken here is given back by the destructor.
        m_piPalette = pstSource->pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN);
        if (m_piPalette) m_piPalette->vAddRef();
    }
    bChangeTypeInitial(pstSource, pnResultat);
}

CSerieValeurs::~CSerieValeurs() {
    if (m_piPalette) m_piPalette->vRelease();
}

bool CSerieValeurs::bSetValeur(int c, double x) {
    const int64_t s = nIndice(c);
    // Checked on the 64-bit slot, before the casts to int below: category 2147483647 would need
    // slot 4294967294.
    if (!bIndiceDansBorne(s)) return false;
    const int64_t n = m_tabValeurs.nGetNbElement();
    int64_t g = m_tabValeurs.nGetPas();
    // A far category stretches the step to reach it: with no slots and a step of 10, category 20
    // has slot 40, so g becomes 40 and the capacity asked for is 41.
    if (s > n + g) g = s - n;
    if (s >= n) {
        m_tabValeurs.SetPas(static_cast<int>(std::min<int64_t>(g, kvgrf::nBorneSlots())));
        // The room is made here, never past the slot bound.
        const int64_t nCapacite = std::min(std::max(s + 1, n + g), kvgrf::nBorneSlots());
        if (nCapacite > m_tabValeurs.nGetNbAlloue() && !m_tabValeurs.AlloueMemoire(static_cast<int>(nCapacite)))
            return false;
        const double dAbsent = dValeurAbsente();
        if (!m_tabValeurs.Etend(static_cast<int>(s), &dAbsent, &dAbsent)) return false;
    }
    double& v = m_tabValeurs[static_cast<int>(s)];
    // The range widens on the slot's first use even when x is the marker. That is how a null value
    // takes a category: appending 5, null, 7 fills categories 1, 2 and 3.
    if (bValeurAbsente(v)) _ElargitCategories(c);
    v = x;
    if (!bValeurAbsente(x)) {
        // These bounds only widen: replacing the largest value by a smaller one leaves m_dMax as
        // it was until vVide.
        m_dMin = std::min(m_dMin, x);
        m_dMax = std::max(m_dMax, x);
        const double e = std::floor(x) - x;
        // 3.0000001 still counts as whole, 2.5 does not. The negated test also clears the flag for
        // NaN and infinities, whose difference is NaN.
        if (!(e > -1e-6 && e < 1e-6)) m_bEntier = 0;
    }
    m_bModifiees = 1;
    // The step grows to a quarter of the slots in use, 100 for 400 slots, so long series
    // reallocate less often.
    m_tabValeurs.SetPas(static_cast<int>(std::max<int64_t>(m_tabValeurs.nGetPas(), m_tabValeurs.nGetNbElement() / 4)));
    return true;
}

bool CSerieValeurs::bAddValeur(double x) {
    if (m_tabValeurs.nGetNbElement() == 0 || m_nMaxCategorie < m_nMinCategorie) return bSetValeur(1, x);
    // Adding 1 to the largest int would overflow.
    if (m_nMaxCategorie == 2147483647) return false;
    return bSetValeur(m_nMaxCategorie + 1, x);
}

namespace {
// Tells two failures apart: *pbVide is 0 beyond the array and 1 for an empty slot. On success
// *pbVide is not written, and on failure *px is not, so callers initialise both.
bool bLit(const CTTableau<double>& t, int c, double* px, int* pbVide) {
    const int64_t s = nIndice(c);
    if (s >= t.nGetNbElement()) {
        if (pbVide) *pbVide = 0;
        return false;
    }
    const double v = t[static_cast<int>(s)];
    if (bValeurAbsente(v)) {
        if (pbVide) *pbVide = 1;
        return false;
    }
    if (px) *px = v;
    return true;
}
}  // namespace

bool CSerieValeurs::bGetValeur(int c, double* px, int* pbVide) const { return bLit(m_tabValeurs, c, px, pbVide); }
bool CSerieValeurs::bGetAncienneValeur(int c, double* px, int* pbVide) const {
    return bLit(m_tabAnciennes, c, px, pbVide);
}

bool CSerieValeurs::vbGetValeur(int c, double* px, CXError*) {
    int bVide = 0;
    double v = 0;
    if (!bGetValeur(c, &v, &bVide)) v = bVide ? dValeurAbsente() : 0;
    if (px) *px = v;
    return true;
}

bool CSerieValeurs::vbExisteValeur(int c) { return bGetValeur(c, nullptr, nullptr); }

bool CSerieValeurs::vbAddValeur(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return true;
    wchar_t* pFin = nullptr;
    const double d = zta::wcstod(pszTexte, &pFin);
    // The whole text must be a finite number: "12abc" is refused. Unlike a null value, a refused
    // or empty text takes no category.
    if (pFin == pszTexte || (pFin && *pFin) || !std::isfinite(d)) return false;
    return bAddValeur(d);
}

bool CSerieValeurs::vbAddValeur(CAny* pclValeur, int bNull, unsigned short, const STInfoMasqueLangueGRF&) {
    double d = 0;
    bool bValeur = !bNull && pclValeur && !pclValeur->bIsNull();
    if (bValeur) {
        // The conversion works on a copy, so the caller's value keeps its type.
        CAny c(*pclValeur);
        bValeur = c.__nCastTo(ANYTYPE_KLR8, nullptr, 0) < 100 && c.nGetREAL(&d) == 0;
    }
    if (bValeur) return bAddValeur(d);
    // No value: the next category is still taken (a slot without value), so
    // the values after it keep their categories. The answer says no value
    // was appended.
    bAddValeur(dValeurAbsente());
    return false;
}

bool CSerieValeurs::vbAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur,
                                unsigned short wType, const STInfoMasqueLangueGRF& stMasques) {
    CAny clValeur;
    // An element that cannot be read takes its category without a value.
    if (!piVariable || !pstAcces || !piVariable->bLitElement(pstAcces, &clValeur, pclErreur))
        return vbAddValeur(nullptr, 1, wType, stMasques);
    return vbAddValeur(&clValeur, clValeur.bIsNull() ? 1 : 0, wType, stMasques);
}

void CSerieValeurs::vPreAjouteValeur(int n) {
    if (n <= 0) return;
    // Two slots per value, because categories from 0 up use the even slots only: 100 values on an
    // empty series reserve 200. A failed reservation is ignored, as bSetValeur allocates for
    // itself.
    const int64_t nVoulu = std::min<int64_t>(static_cast<int64_t>(m_tabValeurs.nGetNbElement()) + 2 * int64_t{n},
                                             kvgrf::nBorneSlots());
    if (m_tabValeurs.nGetNbAlloue() < nVoulu) m_tabValeurs.AlloueMemoire(static_cast<int>(nVoulu));
}

// The snapshot in m_tabAnciennes and the modified flag survive the emptying.
void CSerieValeurs::vVide(int eMode) {
    CSerie::vVide(eMode);
    m_tabValeurs.SupprimeToutEtLibere();
    m_tabValeurs.SetPas(10);
    m_dMin = 1.7976931348623157e308;
    m_dMax = -1.7976931348623157e308;
    m_bEntier = 1;
}

void CSerieValeurs::vEchangeCategorie(int a, int b) {
    if (a == b) return;
    const double dAbsent = dValeurAbsente();
    double va = dAbsent, vb = dAbsent;
    bGetValeur(a, &va, nullptr);
    bGetValeur(b, &vb, nullptr);
    // An absent value is written only where the slot already exists, so swapping does not grow the
    // array just to store a marker. With 5 in category 1 and category 3 beyond the end, category 1
    // becomes empty and category 3 is created with 5.
    if (!bValeurAbsente(vb) || nIndice(a) < m_tabValeurs.nGetNbElement()) bSetValeur(a, vb);
    if (!bValeurAbsente(va) || nIndice(b) < m_tabValeurs.nGetNbElement()) bSetValeur(b, va);
}

void CSerieValeurs::SauveAnciennesValeurs() {
    m_tabAnciennes._Duplique(m_tabValeurs);
    m_tabAnciennes.SetPas(10);
}

// The clone starts with a count of 0, so the caller has to take the first reference. The snapshot
// of old values and the palette are not carried over.
CSerieValeurs* CSerieValeurs::pclClone(bool bExterne) const {
    auto* p = new CSerieValeurs(m_crCouleur, m_nEpaisseur, m_eTypePoint, m_bAxeSecondaire, m_eTypeSerie);
    p->_CopieDepuis(*this, bExterne);
    p->m_sNom = m_sNom;
    p->m_tabValeurs._Duplique(m_tabValeurs);
    p->m_tabValeurs.SetPas(m_tabValeurs.nGetPas());
    p->m_dMin = m_dMin;
    p->m_dMax = m_dMax;
    p->m_bEntier = m_bEntier;
    p->m_bModifiees = m_bModifiees;
    p->m_sImage = m_sImage;
    p->m_st9Images = m_st9Images;
    p->m_nNumSerie = m_nNumSerie;
    p->m_nOpacite = m_nOpacite;
    p->m_eLissage = m_eLissage;
    p->m_nTaillePoint = m_nTaillePoint;
    p->m_eDessinNul = m_eDessinNul;
    p->m_eTypeTrait = m_eTypeTrait;
    p->m_eRelie = m_eRelie;
    p->m_clAltitudes = m_clAltitudes;
    std::memcpy(p->m_aeProjections, m_aeProjections, sizeof m_aeProjections);
    std::memcpy(p->m_aeComplements, m_aeComplements, 4 * sizeof(int32_t));
    return p;
}
