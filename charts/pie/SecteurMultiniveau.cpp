// The multi-level pie: tree building, rings, portions, zoom animation, hit
// tests and tooltips. Angles are degrees measured clockwise from 3 o'clock on
// the screen (y pointing down).
#include "charts/pie/SecteurMultiniveau.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Path.h"
#include "base/gdi/Stylo.h"
#include "charts/model/Palette.h"
#include "charts/pie/OutilsSecteurMultiniveau.h"


namespace kvsmn_anneaux {
constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DE;
constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000;
constexpr uint32_t COULEUR_AUTOMATIQUE = 0xFF000001;
constexpr int WARNING_LABELS_AUTOUR = 60109;
constexpr int WARNING_LABELS_CHEVAUCHEMENT = 60110;
constexpr int WARNING_VALEUR_NEGATIVE = 60104;
constexpr int TEXTE_BULLE = 3;
constexpr int TYPE_MULTINIVEAU = 36;
// Percentage of the outer radius given to the hole when the chart's own setting is below 1: a
// radius of 200 then gets a hole of 60.
constexpr int TROU_DEFAUT = 30;
const wchar_t* const BULLE_DEFAUT = L"[%CATEGORIE%]\n[%VALEUR%]\n[%%%]";
const wchar_t* const BULLE_CATEGORIE = L"[%CATEGORIE%]";

// Replaces each occurrence of the pattern. The search resumes after the inserted text, so a
// replacement that itself contains the pattern is not expanded again and cannot loop forever.
void Remplace(std::wstring& s, const wchar_t* pszMotif, const std::wstring& sPar) {
    const size_t n = std::wcslen(pszMotif);
    for (size_t i = s.find(pszMotif); i != std::wstring::npos; i = s.find(pszMotif, i + sPar.size()))
        s.replace(i, n, sPar);
}

bool bVide(const tagRECT& rc) { return !(rc.left < rc.right && rc.top < rc.bottom); }

// The direction in degrees brought into [0, 360).
double dNormaliseDegres(double d) {
    if (!std::isfinite(d)) return 0;
    // fmod keeps the sign of its argument, hence the extra turn for negatives: -450 gives -90,
    // then 270. A direction that is not finite was already turned into 0.
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    return d;
}
}  // namespace kvsmn_anneaux

CSecteurMultiniveau::CSecteurMultiniveau() = default;
CSecteurMultiniveau::~CSecteurMultiniveau() = default;

// ---- Settings ----

int CSecteurMultiniveau::_nGetNiveauMax() const { return clGetParamDessin().nSunburstNiveauMax; }
int CSecteurMultiniveau::_eGetModePourcentage() const { return clGetParamDessin().eSunburstComplement; }
bool CSecteurMultiniveau::_bContourClair() const { return clGetParamDessin().stDivers.bCarreLegendeClair != 0; }
bool CSecteurMultiniveau::_bTexteMemeSiChevauchement() const { return kvgrf_smn::bOptionLabelsChevauchement(*this); }
uint32_t CSecteurMultiniveau::_crGetContour() const {
    const uint32_t cr = clGetParamDessin().stDivers.aclCouleurs[6].nGetValeur();
    // The automatic and undefined colours fall back to 0, black. The transparent one passes
    // through unchanged, because __DessineUnePortion recognises it and picks an empty pen.
    return cr == kvsmn_anneaux::COULEUR_AUTOMATIQUE || cr == kvsmn_anneaux::COULEUR_NON_DEFINIE ? 0 : cr;
}
int CSecteurMultiniveau::_eGetTerminaison() const { return kvgrf_smn::nTerminaisonTrait(*this); }

// Quadratic ease-out: the value rises fast, then slows down towards the last step. At step 5 of
// 10, u is 0.5 and the result is 0.75 * v; step 0 gives 0 and the last step gives v. Without
// animation steps v comes back unchanged.
double CSecteurMultiniveau::_dEase(double v) const {
    const int n = nGetNbEtapeAnim();
    if (n <= 0) return v;
    const float r = static_cast<float>(nGetEtapeAnimCourante()) / static_cast<float>(n);
    const double u = 1.0 - static_cast<double>(r);
    return v * (1.0 - u * u);
}

// ---- Chart operations ----

CTString CSecteurMultiniveau::vcszRacineSunburst() const {
    // Once a tree exists the answer comes from its current root, not from the setting. During a
    // zoom that is the shallower of the two roots involved, as Draw arranges it.
    if (m_pclRacineCourante) {
        CTString s;
        m_pclRacineCourante->GetChemin(s);
        return s;
    }
    return clGetParamDessin().sRacineSunburst;
}

// Draw compares this saved root with the present setting: when the two texts differ, the animation
// is a zoom between the two roots instead of an opening of the whole pie.
void CSecteurMultiniveau::vSauveAnciennesValeurs() {
    Graphe::vSauveAnciennesValeurs();
    m_sRacineSauvee = clGetParamDessin().sRacineSunburst;
}

// The plain category lookup goes first. A result of 0 counts as not found there, so that a label
// naming a portion of the tree can still be answered with that portion's value. The output is set
// to 0 before the tree is searched, so it is defined on failure too.
bool CSecteurMultiniveau::vbGetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double* pdValeur) {
    double d = 0;
    if (Graphe::vbGetValeurPourLibelleCategorie(pszLabel, nSerie, &d) && d != 0) {
        if (pdValeur) *pdValeur = d;
        return true;
    }
    if (pdValeur) *pdValeur = 0;
    // The tree is built on demand, so the lookup also works before the first drawing. A tree that
    // already exists is reused as it stands.
    if (!m_pclArbre && !__bConstruitArbre()) return false;
    CPortionSecteurMultiniveau* p = m_pclArbre ? m_pclArbre->pclFindPortion(pszLabel) : nullptr;
    if (p == nullptr) return false;
    if (pdValeur) *pdValeur = p->dValeur;
    return true;
}

bool CSecteurMultiniveau::vbGetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t* pcrCouleur) {
    uint32_t cr = kvsmn_anneaux::COULEUR_NON_DEFINIE;
    // Same two stages as the value lookup, with the undefined colour playing the part of 0: it
    // sends the search on to the tree and is what the caller reads on failure.
    if (Graphe::vbGetCouleurPourLibelleCategorie(pszLabel, nSerie, &cr) && cr != kvsmn_anneaux::COULEUR_NON_DEFINIE) {
        if (pcrCouleur) *pcrCouleur = cr;
        return true;
    }
    if (pcrCouleur) *pcrCouleur = kvsmn_anneaux::COULEUR_NON_DEFINIE;
    if (!m_pclArbre && !__bConstruitArbre()) return false;
    CPortionSecteurMultiniveau* p = m_pclArbre ? m_pclArbre->pclFindPortion(pszLabel) : nullptr;
    if (p == nullptr) return false;
    if (pcrCouleur) *pcrCouleur = p->crCouleur;
    return true;
}

uint32_t CSecteurMultiniveau::_vcrGetCouleurSerie(int nSerie) const {
    auto* g = const_cast<CSecteurMultiniveau*>(this);
    IPaletteCouleurGraphe* pi = g->piGetPaletteCouleur(PROVENANCE_DESSIN);
    // When another chart kind was requested, the number received is used as a category of series
    // 1, and the colour of that point wins if it is defined.
    if (m_eTypeDemande != kvsmn_anneaux::TYPE_MULTINIVEAU) {
        const uint32_t cr = crGetCouleurPoint(1, nSerie, true);
        if (cr != kvsmn_anneaux::COULEUR_NON_DEFINIE) return cr;
    }
    return clGetData().crGetCouleurSerie(pi, nSerie, nSerie);
}

void CSecteurMultiniveau::_vTraceCarreLegende(int nItem, const tagRECT* prc) {
    // Legend items count from 1 while categories start at the chart's minimum: with a minimum of
    // 5, item 1 is category 5. The sum is done in 64 bits and clamped so that it cannot overflow
    // an int.
    Graphe::_vTraceCarreLegende(static_cast<int>(std::clamp<int64_t>(
                                    static_cast<int64_t>(nItem) + nGetMinCategorie() - 1, INT32_MIN, INT32_MAX)),
                                prc);
}

bool CSecteurMultiniveau::_vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const {
    // The rings animate through the tree: a point's value is its plain value.
    return clGetData().bGetValeur(nSerie, nCategorie, pdValeur);
}

int CSecteurMultiniveau::_vnGetNbItemLegende() {
    if (nNbCategorie() < 1) return 0;
    // Both bounds are included, hence the + 1; an inverted range gives a negative count, which is
    // clamped to 0.
    const int64_t n = static_cast<int64_t>(nGetMaxCategorie()) - nGetMinCategorie() + 1;
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

const wchar_t* CSecteurMultiniveau::_vpzGetItemLegende(int nItem) {
    const int64_t c = static_cast<int64_t>(nItem) + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return L"";
    const wchar_t* psz = pszGetLabelCategorie(static_cast<int>(c));
    return psz ? psz : L"";
}

// ---- Tree ----

bool CSecteurMultiniveau::__bConstruitArbre() {
    // Every pointer into the old tree goes with it.
    m_pclRacineCourante = m_pclRacinePrecedente = m_pclRacineCible = m_pclPortionSurvolee = nullptr;
    // From here until the final move there is no tree. A failure below therefore leaves m_pclArbre
    // null, which the lookups, the hit test and the tooltip all check for.
    m_pclArbre.reset();
    if (nNbCategorie() < 1) return false;
    auto pclArbre = std::make_unique<CArbreSecteurMultiniveau>();
    const int nMin = nGetMinCategorie(), nMax = nGetMaxCategorie();
    // The counter is 64 bits wide so that the loop still ends when the last category is INT32_MAX.
    for (int64_t c64 = nMin; c64 <= nMax; ++c64) {
        const int c = static_cast<int>(c64);
        double v = 0;
        if (!bGetValeur(1, c, &v)) continue;
        // A value that is not a finite number counts as missing.
        if (!std::isfinite(v)) continue;
        // In edit mode a negative value is merely skipped. Otherwise one is enough to refuse the
        // whole tree: the warning is raised and Draw stops after the title.
        if (v < 0) {
            if (bModeEdition()) continue;
            LeveWarningExec(kvsmn_anneaux::WARNING_VALEUR_NEGATIVE, 0);
            return false;
        }
        const wchar_t* pszLabel = pszGetLabelCategorie(c);
        const uint32_t cr = crGetCouleurPoint(1, c, true);
        const int nExcentrage = vnGetExcentrage(c);
        // A point without a label still gets a portion, with an empty name. A labelled one is
        // added by its path, so its label may place it below other portions.
        if (pszLabel == nullptr || pszLabel[0] == 0)
            pclArbre->AddPortionSimple(L"", cr, c, nExcentrage, v);
        else
            pclArbre->AddPortionChemin(pszLabel, cr, c, nExcentrage, v);
    }
    pclArbre->CalculeValeurPortion();
    m_pclArbre = std::move(pclArbre);
    // The root setting is a path that may not exist in the new data; the whole tree is then shown.
    CPortionSecteurMultiniveau* p = m_pclArbre->pclFindPortion(clGetParamDessin().sRacineSunburst.pszGet());
    m_pclRacineCourante = p ? p : m_pclArbre.get();
    return true;
}

// ---- Drawing ----

void CSecteurMultiniveau::Draw() {
    // Order matters in this method: the frame and title come first, then the tree, the choice of
    // roots for the animation, the radii that depend on that root, the portions, and last the
    // texts, which need the angles stored while the portions were drawn.
    const CParamGraphe& p = clGetParamDessin();
    if (kvgrf_smn::bOptionLabelsAutour(*this)) LeveWarningExec(kvsmn_anneaux::WARNING_LABELS_AUTOUR, 0);
    if (kvgrf_smn::bOptionLabelsChevauchement(*this)) LeveWarningExec(kvsmn_anneaux::WARNING_LABELS_CHEVAUCHEMENT, 0);
    m_aclRectanglesTexte.clear();
    // These pointers refer to the tree of the previous drawing. With no current root and zero
    // radii, __nGetRayonPart answers 0 for each level, so after an early return below the hit test
    // finds nothing.
    m_pclPortionSurvolee = m_pclRacineCourante = m_pclRacinePrecedente = m_pclRacineCible = nullptr;
    m_dFacteurAnim = 1;
    m_nRayonExterieur = m_nRayonInterieur = m_nLargeurAnneau = 0;

    // A reference to the chart's free rectangle, not a copy: whatever DessineTitre takes from it
    // is seen by SetRectGrapheFinal and by the second emptiness test.
    tagRECT& rc = rcGetLibre();
    GetGrapheRect(&rc, 1);
    if (kvsmn_anneaux::bVide(rc)) return;
    const bool bApres = p.stDivers.bDispositionManuelle != 0;
    if (!bApres) DessineTitre();
    // With a manual layout the title is drawn last, over the pie. Each later exit goes through
    // Fin, so the title appears even when there is no pie to draw.
    const auto Fin = [&]() {
        if (bApres) DessineTitre();
    };
    SetRectGrapheFinal(rc);
    m_rcGraphe = rc;
    if (kvsmn_anneaux::bVide(m_rcGraphe)) return Fin();
    if (!__bConstruitArbre()) return Fin();

    double dBalayageTotal = 360;
    const int nEtapes = nGetNbEtapeAnim(), nEtape = nGetEtapeAnimCourante();
    if (nEtapes >= 1 && nEtape != -1) {
        // Step -1 stands for the still drawing, which skips this block. A step at or past the last
        // one counts as finished, with a factor of 1.
        const bool bEnCours = nEtape >= 0 && nEtape < nEtapes;
        const double f = bEnCours ? _dEase(1) : 1;
        m_dFacteurAnim = f;
        const wchar_t* pszRacine = p.sRacineSunburst.pszGet();
        const wchar_t* pszSauvee = m_sRacineSauvee.pszGet();
        const std::wstring sRacine = pszRacine ? pszRacine : L"", sSauvee = pszSauvee ? pszSauvee : L"";
        if (sRacine == sSauvee) {
            // Same root as before: the pie opens like a fan. At step 5 of 10 the total sweep is
            // 270 degrees.
            if (bEnCours) dBalayageTotal = _dEase(360);
        } else {
            CPortionSecteurMultiniveau* N = m_pclRacineCourante;
            CPortionSecteurMultiniveau* O = m_pclArbre->pclFindPortion(pszSauvee);
            if (O == nullptr) O = m_pclArbre.get();
            // The walk always starts from the shallower root, so that both roots are in the
            // picture. Zooming out, m_pclRacineCible holds the deeper root being left, which
            // shrinks back as f goes to 1. Zooming in, m_pclRacinePrecedente holds the deeper root
            // being entered, which grows with f. Two roots on the same level take the second
            // branch. Read the two fields this way in __nGetRayonPart and
            // __bAutoriseDessinPortion.
            if (N->nNiveau < O->nNiveau) {
                m_pclRacineCible = O;
                m_pclRacineCourante = N;
                O->AugmenteTaillePortion(1 - f);
            } else {
                m_pclRacinePrecedente = N;
                m_pclRacineCourante = O;
                N->AugmenteTaillePortion(f);
            }
        }
    }
    m_pclArbre->CalculeLabelsEtCouleurs(this, m_pclRacineCourante);
    // Must follow the choice of roots above, since the rings are counted from the current root,
    // and must precede the portions, which read the radii.
    __CalculeRayons(m_pclRacineCourante);
    if (m_nRayonExterieur <= 0) return Fin();
    // The chart's angle is in radians. Taking off 90 degrees moves its zero from 3 o'clock to 12
    // o'clock: an angle of 0 starts at -90.
    const double dDebut = vdGetAngle() * 180.0 / kvgrf_smn::PI_PLEIN - 90.0;
    __DessinePortionRecursif(m_pclRacineCourante, std::isfinite(dDebut) ? dDebut : -90.0, dBalayageTotal, 1);

    const double dFacteur = __dCalculeFacteurMultiplicatifPolice();
    IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, dFacteur);
    IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, dFacteur);
    // Texts belong to the still drawing alone; no animation step shows them, not even the last.
    if (nEtape == -1) {
        if (m_pclRacineCourante != m_pclArbre.get())
            __DessineTexteUnePortion(m_pclRacineCourante, piLabel, piValeur, SMN_INVERSION_AUCUNE, SMN_TEXTE_HORIZONTAL);
        __DessineTextePortionRecursif(m_pclRacineCourante, piLabel, piValeur, SMN_INVERSION_AUCUNE);
    }
    Fin();
    // The two fonts are created anew at each drawing and belong to this method, so each is
    // released once here, after its last use.
    if (piLabel) piLabel->Release();
    if (piValeur) piValeur->Release();
}

void CSecteurMultiniveau::__CalculeRayons(CPortionSecteurMultiniveau* pclRacine) {
    m_nRayonExterieur = m_nRayonInterieur = m_nLargeurAnneau = 0;
    if (pclRacine == nullptr || !m_pclArbre) return;
    int64_t l = m_rcGraphe.left, t = m_rcGraphe.top, r = m_rcGraphe.right, b = m_rcGraphe.bottom;
    // The light outline gets a margin as wide as the line of series 1 on each side.
    if (_bContourClair()) {
        const int64_t e = nGetEpaisseurTraitSerie(1);
        l += e, t += e, r -= e, b -= e;
    }
    // Exploded portions are pushed outwards, so the largest accumulated explosion is taken off the
    // radius to keep them in the frame. A 400 by 500 area with an explosion of 20 leaves 180.
    const int64_t R64 = std::min((r - l) / 2, (b - t) / 2) - __nCalculeEncombrementExcentrage(pclRacine);
    m_nCentreX = kvgrf_smn::nBornePixel64((l + r) / 2);
    m_nCentreY = kvgrf_smn::nBornePixel64((t + b) / 2);
    if (R64 < 1) return;
    const int R = kvgrf_smn::nBornePixel64(R64);
    int h = clGetParamDessin().stDivers.n184;
    if (h < 1) h = kvsmn_anneaux::TROU_DEFAUT;
    const int nTrou = kvgrf_smn::nTronquePixel(static_cast<double>(h) / 100.0 * R);
    const int nNiveaux = m_pclArbre->nGetNbNiveau() - pclRacine->nNiveau;
    const int nMax = _nGetNiveauMax();
    // A maximum below 1 means no limit. Otherwise the smaller of the levels present and the limit
    // is used, and at least 1, which protects the division below.
    const int n = (nNiveaux < nMax || nMax < 1) ? std::max(nNiveaux, 1) : nMax;
    m_nRayonExterieur = R;
    m_nRayonInterieur = nTrou;
    // With a radius of 200, a hole of 60 and 4 rings, each ring is 35 wide. The division
    // truncates: with 3 rings it gives 46 and leaves 2 pixels at the edge.
    m_nLargeurAnneau = static_cast<int>((static_cast<int64_t>(R) - nTrou) / n);
}

int CSecteurMultiniveau::__nCalculeEncombrementExcentrage(CPortionSecteurMultiniveau* pclPortion) const {
    // The largest sum of explosions along a path down from the portion.
    if (pclPortion == nullptr) return 0;
    // The current root counts for 0 because it is not drawn as an exploded portion. The explicit
    // stack keeps deep trees off the call stack, and the cap on the sums keeps them within an int.
    int64_t nMax = 0;
    std::vector<std::pair<CPortionSecteurMultiniveau*, int64_t>> pile{
        {pclPortion, pclPortion == m_pclRacineCourante ? 0 : pclPortion->nExcentrage}};
    while (!pile.empty()) {
        const auto [p, n] = pile.back();
        pile.pop_back();
        nMax = std::max(nMax, n);
        for (CPortionSecteurMultiniveau* c = p->pclPremierFils; c; c = c->pclSuivant)
            pile.emplace_back(c, std::min<int64_t>(n + c->nExcentrage, INT32_MAX / 2));
    }
    return static_cast<int>(nMax);
}

// Outer radius of a level, before explosions; the inner one is obtained by asking for the level
// above. At rest, with a hole of 60 and rings of 35, a child of the current root lies between 60
// and 95.
int CSecteurMultiniveau::__nGetRayonPart(int nNiveau) const {
    const CPortionSecteurMultiniveau* pR = m_pclRacineCourante;
    if (pR == nullptr || !m_pclArbre) return 0;
    const double d = static_cast<double>(nNiveau) - pR->nNiveau;
    const double w = m_nLargeurAnneau, ri = m_nRayonInterieur, R = m_nRayonExterieur;
    const double f = m_dFacteurAnim;
    const int nMax = _nGetNiveauMax();
    const double nNiveauxArbre = m_pclArbre->nGetNbNiveau();
    // Zooming in: the rings above the entered root shrink into the hole while its own levels
    // spread over the rest. With a hole of 60, rings of 35, a radius of 200, k = 1, f = 0.5 and s
    // = 3, base is 77.5, each ring takes 40.83, and d = 2 gives 118.
    if (m_pclRacinePrecedente) {
        const double g = 1 - f;
        const double k = static_cast<double>(m_pclRacinePrecedente->nNiveau) - pR->nNiveau;
        if (d < k) return kvgrf_smn::nTronquePixel(w * d * g + ri);
        const double base = w * k * g + ri;
        double s = nNiveauxArbre - m_pclRacinePrecedente->nNiveau;
        if (nMax > 0 && nMax <= s) s = nMax;
        // A previous root on the deepest level leaves no ring to share.
        if (s < 1) s = 1;
        return kvgrf_smn::nTronquePixel(base + (R - base) / s * (d - k));
    }
    // Zooming out: the rings above the root being left open up from the hole as f grows, and push
    // its own levels outwards.
    if (m_pclRacineCible) {
        const double k = static_cast<double>(m_pclRacineCible->nNiveau) - pR->nNiveau;
        if (d < k) return kvgrf_smn::nTronquePixel(w * d * f + ri);
        const double base = w * k * f + ri;
        double s = nNiveauxArbre - m_pclRacineCible->nNiveau;
        if (s < 1) s = 1;
        if (nMax < 1) return kvgrf_smn::nTronquePixel(base + (R - base) / s * (d - k));
        // Under a level limit the number of rings sharing the space slides down by one during the
        // zoom, to make room for the ring that appears inside: with a limit of 3 and at least 3
        // levels it goes from 3 to 2. The ring beyond the limit is squeezed at the same time.
        double dDiv = std::min(s, nMax - f);
        if (!(dDiv > 0)) dDiv = 1;
        double dPas = (R - base) / dDiv * (d - k);
        if (d > nMax) dPas *= 1 - f;
        return kvgrf_smn::nTronquePixel(base + dPas);
    }
    return kvgrf_smn::nTronquePixel(w * d + ri);
}

bool CSecteurMultiniveau::__bAutoriseDessinPortion(CPortionSecteurMultiniveau* pclPortion) const {
    const int m = _nGetNiveauMax();
    if (m <= 0 || pclPortion == nullptr) return true;
    // Depth is measured from the root being entered when zooming in, so its lower levels already
    // show during the animation. Zooming out allows one level more, for the ring that is about to
    // disappear. Portions above the reference give a negative difference and pass.
    const CPortionSecteurMultiniveau* pRef = m_pclRacinePrecedente ? m_pclRacinePrecedente : m_pclRacineCourante;
    if (pRef == nullptr) return true;
    const int64_t nLimite = static_cast<int64_t>(m) + (m_pclRacineCible ? 1 : 0);
    return static_cast<int64_t>(pclPortion->nNiveau) - pRef->nNiveau <= nLimite;
}

// One centre serves all portions: an explosion is added to the radii instead of shifting the
// centre.
CPoint2D CSecteurMultiniveau::__clCalculeCentrePortion(CPortionSecteurMultiniveau*) const {
    return CPoint2D(m_nCentreX, m_nCentreY);
}

// Draws in depth-first order, each portion before its children. The starting portion is not drawn
// itself; it only hands its sweep down.
void CSecteurMultiniveau::__DessinePortionRecursif(CPortionSecteurMultiniveau* pclPortion, double dDebut,
                                                   double dBalayage, int bRacine) {
    if (pclPortion == nullptr) return;
    struct STEtape {
        CPortionSecteurMultiniveau* p;
        double dDebut, dBalayage;
        bool bRacine;
    };
    std::vector<STEtape> pile{{pclPortion, dDebut, dBalayage, bRacine != 0}};
    std::vector<STEtape> fils;
    while (!pile.empty()) {
        STEtape e = pile.back();
        pile.pop_back();
        if (!e.bRacine) {
            // A portion the level filter refuses hides everything below it
            // too (deeper levels): the walk stops there.
            if (!__bAutoriseDessinPortion(e.p)) continue;
            __DessineUnePortion(e.p, e.dDebut, e.dBalayage);
            // The children share the angles that __DessineUnePortion has just stored, not those
            // computed by the parent, so they stay inside a portion narrowed by its explosion.
            e.dDebut = e.p->dDebut;
            e.dBalayage = e.p->dBalayage;
        }
        // Children of an empty portion are empty too: nothing to share.
        if (!(e.p->dValeur > 0)) continue;
        fils.clear();
        double a = e.dDebut;
        for (CPortionSecteurMultiniveau* c = e.p->pclPremierFils; c; c = c->pclSuivant) {
            // Share in proportion to the values: 30 out of 120 in a full turn gets 90 degrees. The
            // test above rules out a division by zero.
            const double s = c->dValeur / e.p->dValeur * e.dBalayage;
            fils.push_back({c, a, s, false});
            a += s;
        }
        // Pushed in reverse, so that the first child is the next one popped.
        pile.insert(pile.end(), fils.rbegin(), fils.rend());
    }
}

void CSecteurMultiniveau::__DessineUnePortion(CPortionSecteurMultiniveau* pclPortion, double dDebut, double dBalayage) {
    if (!__bAutoriseDessinPortion(pclPortion)) return;
    const int e = pclPortion->nExcentrage;
    if (e > 0) {
        const double r = __nGetRayonPart(pclPortion->nNiveau - 1);
        const double c = pclPortion->pclParent ? pclPortion->pclParent->nGetExcentrageCumule() : 0;
        const double dDenominateur = r + e + c;
        if (dDenominateur > 0) {
            // An exploded portion gives up half its explosion as arc length on each side,
            // converted to an angle. With e = 20, an inner radius of 95 and no explosion above,
            // that is 10 / 115 radian, about 5 degrees at each end.
            const double delta = (e / 2) / dDenominateur * 180.0 / kvgrf_smn::PI_PLEIN;
            dDebut += delta;
            dBalayage -= 2 * delta;
        }
    }
    // Stored before the path is built, because __bCalculePathPortion reads them from the portion,
    // and so do the walk over the children and later the hit test.
    pclPortion->dDebut = dDebut;
    pclPortion->dBalayage = dBalayage;
    CPath clPath;
    if (!__bCalculePathPortion(pclPortion, clPath, nullptr)) return;
    IPeintre* pi = piGetPeintre();
    if (pi == nullptr) return;
    const CParamGraphe& p = clGetParamDessin();
    const int nOpacite = nGetOpaciteSerie(nMinSerie(-1));
    CBrosseGenerique clBrosse(CCouleur(pclPortion->crCouleur), static_cast<uint8_t>(std::clamp(nOpacite, 0, 255)));
    clBrosse.nRendu = p.nRenduStylo;
    pi->RemplitPath(&clBrosse, &clPath);
    // A portion covering the full turn gets no outline: its two straight edges coincide and would
    // show as a line across the ring.
    if (!(dBalayage < 360)) return;
    CStylo clStylo;
    if (_bContourClair()) {
        clStylo = CStylo(STYLO_PLEIN, 1, CCouleur(0xFFFFFF));
    } else {
        const uint32_t cr = _crGetContour();
        clStylo = cr == kvsmn_anneaux::COULEUR_TRANSPARENTE ? CStylo(STYLO_AUCUN, 0, CCouleur(cr)) : CStylo(STYLO_PLEIN, 1, CCouleur(cr));
    }
    clStylo.nRendu = p.nRenduStylo;
    clStylo.SetTerminaisonStylo(_eGetTerminaison());
    pi->DessineContourPath(&clStylo, &clPath);
}

// Builds the outline from the angles stored in the portion: out along the first edge, along the
// outer arc, back in along the second edge, then the inner arc with a negative sweep. Returns
// false when there is nothing to draw, such as a zero value or radii crossed during a zoom. When
// pstPlace is given, it receives the room available for a text.
bool CSecteurMultiniveau::__bCalculePathPortion(CPortionSecteurMultiniveau* pclPortion, CPath& clPath,
                                                tagSIZE* pstPlace) {
    if (pclPortion == nullptr) return false;
    const int64_t c = pclPortion->nGetExcentrageCumule();
    const int rIn = kvgrf_smn::nBornePixel64(__nGetRayonPart(pclPortion->nNiveau - 1) + c);
    const int rOut = kvgrf_smn::nBornePixel64(__nGetRayonPart(pclPortion->nNiveau) + c);
    if (rIn > rOut || pclPortion->dValeur == 0) return false;
    const CPoint2D ptC = __clCalculeCentrePortion(pclPortion);
    const double dDebut = pclPortion->dDebut, dBalayage = pclPortion->dBalayage;
    if (!std::isfinite(dDebut) || !std::isfinite(dBalayage)) return false;
    const double s = dDebut * kvgrf_smn::PI_PLEIN / 180.0, e = (dDebut + dBalayage) * kvgrf_smn::PI_PLEIN / 180.0;
    const auto Point = [&](double r, double a) {
        return CPoint2D(kvgrf_smn::nTronquePixel(ptC.x + r * std::cos(a)), kvgrf_smn::nTronquePixel(ptC.y + r * std::sin(a)));
    };
    const CPoint2D a1 = Point(rIn, s), a2 = Point(rOut, s), b1 = Point(rOut, e), b2 = Point(rIn, e);
    clPath.VidePath();
    clPath.AjouteLigne(a1.x, a1.y, a2.x, a2.y);
    clPath.AjouteArc(static_cast<double>(ptC.x) - rOut, static_cast<double>(ptC.y) - rOut, 2.0 * rOut, 2.0 * rOut,
                     dDebut, dBalayage);
    clPath.AjouteLigne(b1.x, b1.y, b2.x, b2.y);
    clPath.AjouteArc(static_cast<double>(ptC.x) - rIn, static_cast<double>(ptC.y) - rIn, 2.0 * rIn, 2.0 * rIn,
                     dDebut + dBalayage, -dBalayage);
    clPath.FermePath();
    if (pstPlace) {
        // The height is the ring's thickness, or about 70 % of the radius when there is no hole.
        // The width is the chord at mid-ring: radii 60 and 95 give a middle of 77, so a quarter
        // turn offers 108 pixels. From a half turn on, it is the full diameter, 154 here.
        pstPlace->cy = rIn < 1 ? rOut - kvgrf_smn::nTronquePixel(rOut * 30.0 / 100.0) : rOut - rIn;
        const int rMilieu = rIn + (rOut - rIn) / 2;
        if (dBalayage >= 180) {
            pstPlace->cx = kvgrf_smn::nBornePixel64(2 * static_cast<int64_t>(rMilieu));
        } else {
            const double dx = rMilieu * (std::cos(e) - std::cos(s)), dy = rMilieu * (std::sin(e) - std::sin(s));
            pstPlace->cx = kvgrf_smn::nTronquePixel(std::sqrt(dx * dx + dy * dy));
        }
    }
    return true;
}

// Fonts grow with the frame but never shrink below their set size. A frame of 800 by 450 for a
// reference of 400 by 300 gives the smaller ratio, 1.5. Other chart kinds, a limit of one level or
// unusable sizes give 1.
double CSecteurMultiniveau::__dCalculeFacteurMultiplicatifPolice() {
    if (m_eTypeDemande != kvsmn_anneaux::TYPE_MULTINIVEAU || _nGetNiveauMax() == 1) return 1;
    const int nL = nGetLargeurRef(), nH = nGetHauteurRef();
    if (nL <= 0 || nH <= 0) return 1;
    tagRECT rc{};
    GetGrapheRect(&rc, 1);
    if (rc.left < 0 || rc.top < 0 || rc.right <= 0 || rc.bottom <= 0) return 1;
    const double fx = (static_cast<double>(rc.right) - rc.left) / nL;
    const double fy = (static_cast<double>(rc.bottom) - rc.top) / nH;
    return std::max(1.0, std::min(fx, fy));
}

// ---- Hit test and tooltip ----

CPortionSecteurMultiniveau* CSecteurMultiniveau::pclGetPortionFromPoint(const CPoint2D& pt,
                                                                         CPortionSecteurMultiniveau* pclPortion) {
    if (pclPortion == nullptr) return nullptr;
    const double dx = static_cast<double>(pt.x) - m_nCentreX, dy = static_cast<double>(pt.y) - m_nCentreY;
    const double dDistance2 = dx * dx + dy * dy;
    // As y points down, atan2 already turns clockwise from 3 o'clock, like the angles stored by
    // the drawing.
    const double dDirection = kvsmn_anneaux::dNormaliseDegres(std::atan2(dy, dx) * 180.0 / kvgrf_smn::PI_PLEIN);
    // Depth first, children in order; an empty portion hides its subtree,
    // and so does a portion the level filter did not draw.
    std::vector<CPortionSecteurMultiniveau*> pile{pclPortion};
    std::vector<CPortionSecteurMultiniveau*> fils;
    while (!pile.empty()) {
        CPortionSecteurMultiniveau* p = pile.back();
        pile.pop_back();
        if (p->dValeur == 0 || !__bAutoriseDessinPortion(p)) continue;
        const double c = p->nGetExcentrageCumule();
        const double rIn = __nGetRayonPart(p->nNiveau - 1) + c, rOut = __nGetRayonPart(p->nNiveau) + c;
        // Compared squared, which spares a square root. The inner edge is included and the outer
        // one is not, so a point on the border of two rings belongs to one of them.
        if (rIn * rIn <= dDistance2 && dDistance2 < rOut * rOut) {
            const double s = kvsmn_anneaux::dNormaliseDegres(p->dDebut), e = kvsmn_anneaux::dNormaliseDegres(p->dDebut + p->dBalayage);
            // A portion may cross 3 o'clock: from 350 over 40 degrees it ends at 30, so directions
            // from 350 up or up to 30 are inside. A full turn ends where it starts and accepts
            // every direction.
            const bool bDans = e <= s ? (dDirection >= s || dDirection <= e) : (s <= dDirection && dDirection <= e);
            if (bDans) return p;
        }
        fils.clear();
        for (CPortionSecteurMultiniveau* f = p->pclPremierFils; f; f = f->pclSuivant) fils.push_back(f);
        pile.insert(pile.end(), fils.rbegin(), fils.rend());
    }
    return nullptr;
}

void CSecteurMultiniveau::_vMiseAJourInfoXY(int x, int y, int) {
    CGrapheInfoXY& cl = clGetInfoXY();
    CPortionSecteurMultiniveau* pclRacine = m_pclRacineCourante ? m_pclRacineCourante : m_pclArbre.get();
    CPortionSecteurMultiniveau* p = pclGetPortionFromPoint(CPoint2D(x, y), pclRacine);
    cl.SetValeurInvalide();
    // The root of the whole tree is level 0 and counts as no portion.
    if (p == nullptr || p->nNiveau < 1) {
        cl.nSerie = -1;
        cl.nCategorie = -1;
        cl.sLabel.Vide();
        m_sCheminInfo.Vide();
    } else {
        cl.nSerie = 1;
        cl.nCategorie = p->nCategorie;
        cl.adValeurs[0] = p->dValeur;
        // The path is kept beside the category because it identifies the portion within the tree;
        // the tooltip uses it to find the portion again.
        p->GetChemin(m_sCheminInfo);
        cl.sLabel = m_sCheminInfo;
        m_pclPortionSurvolee = p;
    }
    SetInfoXY(cl.nSerie, cl.nCategorie);
    SetLabelInfo(m_sCheminInfo.pszGet());
}

bool CSecteurMultiniveau::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    const CGrapheInfoXY& cl = clGetInfoXY();
    const wchar_t* pszChemin = m_sCheminInfo.pszGet();
    const std::wstring sChemin = pszChemin ? pszChemin : L"";
    if (cl.nCategorie == -1 && sChemin.empty()) {
        m_nCategorieBulle = -1;
        m_sCheminBulle.Vide();
        return true;
    }
    const wchar_t* pszAncien = m_sCheminBulle.pszGet();
    // Still over the same portion: false reports that nothing changed. Both category and path must
    // match.
    if (cl.nCategorie == m_nCategorieBulle && sChemin == (pszAncien ? pszAncien : L"")) return false;
    double dReference = m_pclArbre ? m_pclArbre->dValeur : 1;
    const wchar_t* pszMotif = nullptr;
    const int eMode = _eGetModePourcentage();
    CPortionSecteurMultiniveau* p = m_pclArbre ? m_pclArbre->pclFindPortion(sChemin.c_str()) : nullptr;
    // The percentage is normally of the whole tree; these two modes take the parent instead. For a
    // value of 30 under a parent of 120 in a total of 240, that is 25 % rather than 12.5 %. In the
    // first mode, a first-level portion shows its name alone.
    if ((eMode == SMN_POURCENTAGE_PARENT || eMode == SMN_POURCENTAGE_PARENT2) && p) {
        if (p->pclParent) dReference = p->pclParent->dValeur;
        if (eMode == SMN_POURCENTAGE_PARENT && p->nNiveau == 1) pszMotif = kvsmn_anneaux::BULLE_CATEGORIE;
    }
    m_nCategorieBulle = cl.nCategorie;
    m_sCheminBulle.Set(sChemin.c_str());
    const double v = cl.adValeurs[0];
    // An empty reference (everything 0) gives 0 %.
    const double dPourcentage = dReference != 0 ? std::fabs(v * 100) / dReference : 0;
    CTString sTexte;
    // When the caller provides no text, a local one receives the result.
    FormateBulleSecteurMultiniveau(1, v, dPourcentage, stInfo.psTexte ? stInfo.psTexte : &sTexte, pszMotif);
    return true;
}

void CSecteurMultiniveau::FormateBulleSecteurMultiniveau(int nSerie, double dValeur, double dPourcentage,
                                                         CTString* psTexte, const wchar_t* pszMotif) {
    if (psTexte == nullptr) return;
    const wchar_t* pszNom = m_pclPortionSurvolee ? m_pclPortionSurvolee->sNom.pszGet() : nullptr;
    const std::wstring sCategorie = pszNom ? pszNom : L"";
    std::wstring s;
    // The text comes from the caller's pattern, else from the chart's own tooltip text, else from
    // the default. The series tags and the English category tag are replaced in the chart's own
    // text only.
    if (pszMotif != nullptr) {
        s = pszMotif;
    } else {
        const wchar_t* pszGraphe = clGetParamDessin().pszGetTexte(kvsmn_anneaux::TEXTE_BULLE);
        if (pszGraphe != nullptr && pszGraphe[0] != 0) {
            s = pszGraphe;
            const wchar_t* pszSerie = clGetData().pszGetLabelSerie(nSerie);
            const std::wstring sSerie = pszSerie ? pszSerie : L"";
            kvsmn_anneaux::Remplace(s, L"[%SERIE%]", sSerie);
            kvsmn_anneaux::Remplace(s, L"[%SERIES%]", sSerie);
            kvsmn_anneaux::Remplace(s, L"[%CATEGORY%]", sCategorie);
        } else {
            s = kvsmn_anneaux::BULLE_DEFAUT;
        }
    }
    // Without a name the tag goes together with its line break, so that the tooltip does not open
    // with a blank line.
    if (sCategorie.empty())
        kvsmn_anneaux::Remplace(s, L"[%CATEGORIE%]\n", L"");
    else
        kvsmn_anneaux::Remplace(s, L"[%CATEGORIE%]", sCategorie);
    CTString sValeur, sPourcentage;
    ConstruitEtFormateValeurDirect(dValeur, &sValeur, GRF_TEXTE_MASQUE_VALEURS, -1);
    ConstruitEtFormateValeurDirect(dPourcentage, &sPourcentage, 8, -1);
    const std::wstring sV = sValeur.pszGet() ? sValeur.pszGet() : L"";
    kvsmn_anneaux::Remplace(s, L"[%VALEUR%]", sV);
    kvsmn_anneaux::Remplace(s, L"[%VALUE%]", sV);
    kvsmn_anneaux::Remplace(s, L"[%%%]", sPourcentage.pszGet() ? sPourcentage.pszGet() : L"");
    psTexte->Set(s.c_str());
}
