/*
 * Creates the chart object suited to a kind number, holds its settings and answers what the
 * drawing code asks about categories, values and sizes. Parameter setters write the requested
 * block m_clParamDemande, while the readers of sizes, steps and sample data look at the drawing
 * block m_clParamDessin, so a setter's effect is not seen there until the requested block has been
 * carried over. Bad arguments are mostly reported through m_nErreur, with the stored value left
 * alone, not by an exception. Palettes, persistence service and context are reference counted, and
 * the chart holds its own reference on each. An empty chart in edit mode answers computed sample
 * data in place of its series set.
 */
#include "charts/model/Graphe.h"

#include "base/abi/INQContext.h"
#include "base/abi/IVM.h"

#include <cmath>
#include <cstring>
#include <new>

#include "base/abi/IPersistance.h"
#include "base/gdi/DescPolice.h"
#include "base/text/STRLocale.h"
#include "charts/model/GrapheTypes.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/Palette.h"
#include "charts/drawing/DessinHistogramme.h"

namespace {
constexpr unsigned int COULEUR_DEFAUT = 0xFFFFFFFDu;       // -3
constexpr unsigned int COULEUR_TRANSPARENTE = 0xFFFFFFFFu;  // -1
constexpr unsigned int COULEUR_AUTOMATIQUE = 0xFF000001u;
constexpr int ELEMENT_FOND = 5;
constexpr int ELEMENT_BORDURES = 6;
// Compared for exact equality in _SetPas, before the sign is dropped, so this one negative value
// means automatic and is never stored as a step.
constexpr double PAS_AUTOMATIQUE = -2000000000.0;
constexpr int TAILLE_PT_MAX = 20;
}  // namespace

// Indexed by the element number given to SetCouleurElement, so the entries must stay in element
// order.
const unsigned int Graphe::ms_tabCouleursDefaut[9] = {0x000000,   0xFFF0F0, 0xC8C8C8, 0xFFFFFF,  0xC0C0C0,
                                                      0xFF000000, 0x000000, 0xFFFFFF, 0xFBADC0DE};
// Both metric tables share one layout because m_pnMetriques points at either of them: index 2 is
// the legend square and index 5 the label margin. An entry moved in one must move in the other.
const int32_t Graphe::ms_tabMetriquesNormal[8] = {10, 10, 10, 10, 5, 2, 10, 5};
const int32_t Graphe::ms_tabMetriquesCompact[8] = {4, 4, 4, 4, 3, 2, 4, 3};

// Kinds without a flat counterpart, 31 among them, come back unchanged, as do kinds that are
// already flat or out of range.
int Graphe::eGetMode2DFrom3DS(int eType) {
    switch (eType) {
    case 11:
    case 13:
    case 14:
    case 15: return 1;
    case 12:
    case 16: return 9;
    case 17: return 0;
    case 18:
    case 19: return 24;
    case 20: return 2;
    case 21: return 8;
    case 22: return 5;
    case 29: return 23;
    case 30: return 26;
    default: return eType;
    }
}

// The test is on the kind exactly as given: 13 answers false although its flat kind, 1, answers
// true. A caller that wants the answer for the flat kind must convert first with
// eGetMode2DFrom3DS.
bool Graphe::bTypeZoomable(int eType) {
    switch (eType) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 24:
    case 27:
    case 28:
    case 32:
    case 35:
    case 40: return true;
    default: return false;
    }
}

// The caller receives a new object and owns it. Example: kind 15 becomes 1, gets the composite
// drawer and is recorded as 1 in both parameter blocks, so the 15 is not kept.
Graphe* Graphe::s_pclNewGraphe(int eType) {
    const bool bTypeValide = eType >= 0 && eType <= GRF_TYPE_MAX;
    int eObjet = eType;
    // Limited to 11..22 on purpose: eGetMode2DFrom3DS also maps 29 and 30, but those two have
    // their own CSecteur3D classes below and must reach the switch unconverted.
    if (eObjet >= 11 && eObjet <= 22) eObjet = eGetMode2DFrom3DS(eObjet);
    Graphe* pcl = nullptr;
    // An unknown kind still yields a usable curve chart, so the result is not null for a bad
    // number.
    if (!bTypeValide) {
        pcl = new CGraphe2DAvecAxe(DESSIN_COURBE);
        eObjet = 1;  // the kind a curve chart with axes draws
    } else {
        switch (eObjet) {
        case 0:
        case 3:
        case 10: pcl = new CSecteur(0, 0); break;
        case 4:
        // The bar chart's own drawer.
        case 27: pcl = new CGraphe2DAvecAxe(pclNouveauDessinGrapheAvecAxe(eObjet), DESSIN_HISTOGRAMME); break;
        case 23: pcl = new CSecteur(30, 0); break;
        case 25: pcl = new CRadar(); break;
        case 26: pcl = new CSecteur(0, 1); break;
        case 28:
        case 40: pcl = new CGraphe2DAvecAxe(pclNouveauDessinGrapheAvecAxe(eObjet), DESSIN_HISTO_EMPILE); break;
        case 29: pcl = new CSecteur3D(30, 0); break;
        case 30: pcl = new CSecteur3D(-1, 1); break;
        case 31: pcl = new CSecteur3D(-1, 0); break;
        // The bubble drawer.
        case 32: pcl = new CGraphe2DAvecAxe(pclNouveauDessinGrapheAvecAxe(eObjet), DESSIN_BULLE); break;
        case 33: pcl = new CEntonnoir(); break;
        case 34:
        case 38: pcl = new CGraphe3DAvecAxe(new CDessinGrapheComposite3D()); break;
        case 36: pcl = new CSecteurMultiniveau(); break;
        // The heat-map drawer.
        case 37: pcl = new CGraphe2DAvecAxe(pclNouveauDessinGrapheAvecAxe(eObjet), DESSIN_HEATMAP); break;
        case 39: pcl = new CGraphePyramide(); break;
        // The composite drawer (1, 2, 5-9, 24, 35).
        default: pcl = new CGraphe2DAvecAxe(pclNouveauDessinGrapheAvecAxe(eObjet), DESSIN_COMPOSITE); break;
        }
    }
    pcl->_SetTypeObjet(eObjet);
    // The kind asked for (the 2D kind of a 3D kind): requested kind, and kind
    // of the drawing parameters; a kind out of range is only recorded there.
    const int eEnregistre = bTypeValide ? eObjet : eType;
    // For a kind out of range this call refuses the number and sets m_nErreur on the new chart,
    // leaving the requested kind as it was. The next line then writes the bad number straight into
    // the drawing block.
    pcl->SetTypeGraphe(eEnregistre);
    pcl->m_clParamDessin.stDivers.eType = eEnregistre;
    return pcl;
}

Graphe::Graphe() = default;

void Graphe::SetContexteNQ(INQContextExtended* piContexte) {
    if (piContexte == m_piContexteNQ) return;
    // The new reference is taken before the old one is released, and the member is switched in
    // between, so code run by the release already sees the new context.
    if (piContexte) piContexte->vdwAddRef();
    INQContextExtended* piAncien = m_piContexteNQ;
    m_piContexteNQ = piContexte;
    if (piAncien) piAncien->vdwRelease();
}

// Fetched from the virtual machine on first need and then kept, with a reference that the
// destructor or the next SetContexteNQ gives back. The caller gets a borrowed pointer, which is
// null when there is neither a context nor a virtual machine to supply one.
INQContextExtended* Graphe::piGetContexteNQ() const {
    if (!m_piContexteNQ && m_piVM) {
        if (INQContextExtended* pi = m_piVM->piGetContexteBase(nullptr)) {
            pi->vdwAddRef();
            m_piContexteNQ = pi;
        }
    }
    return m_piContexteNQ;
}

Graphe::~Graphe() {
    // The drawing is freed first, while the interface, context and palettes are still held.
    _LibereDessin();
    // The interface object loses its chart.
    // Its chart pointer becomes null (every operation then answers its value
    // for a missing chart), and the chart's own reference on it goes.
    if (IGraphe* pi = m_piInterface) {
        // Cleared before the callbacks run, so anything they trigger that reads the member finds
        // no interface. Repointing must precede the release, since the release may destroy the
        // interface object.
        m_piInterface = nullptr;
        if (m_bInterfaceModule && s_pfnRepointeInterface) s_pfnRepointeInterface(pi, nullptr);
        if (m_bPossedeInterface) {
            m_bPossedeInterface = false;
            if (s_pfnLibereInterface) s_pfnLibereInterface(pi);
        }
    }
    SetContexteNQ(nullptr);
    if (m_piPalettePerso) m_piPalettePerso->vRelease();
    if (m_piPaletteDessin) m_piPaletteDessin->vRelease();
    if (m_piPaletteSerie) m_piPaletteSerie->vRelease();
    if (m_piPersistance) m_piPersistance->nRelease();
}

// bSetup counts only when switching to compact, where it also hides the Y graduations in the
// requested block. Going back to normal swaps the metric table and leaves that setting as it is.
void Graphe::SetModeCompact(bool bCompact, bool bSetup) {
    if (bCompact) {
        m_pnMetriques = ms_tabMetriquesCompact;
        if (bSetup) m_clParamDemande.stAxes.bGraduationsYVisibles = 0;
    } else {
        m_pnMetriques = ms_tabMetriquesNormal;
    }
}

void Graphe::SetTypeGraphe(int eType) {
    if (eType < 0 || eType > GRF_TYPE_MAX) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    m_clParamDemande.stDivers.eType = eType;
    if (eType >= 29 && eType <= 31) m_clParamDemande.stDivers.bSecteur3D = 0;
    // The series follow the chart's kind.
    ChangeTypeSeries(eType, 1);
}

void Graphe::SetTitre(const wchar_t* pszTitre) {
    m_clParamDemande.bSetTexte(GRF_TEXTE_TITRE, pszTitre);
    // A non-empty title given while the position is 0 moves the position to 3. A position of 3 or
    // 4 already chosen is kept, and emptying the title later does not put 0 back.
    if (pszTitre && *pszTitre && m_clParamDemande.stDivers.ePosTitre == 0) m_clParamDemande.stDivers.ePosTitre = 3;
}

// Out of range sizes are clamped to 0..20 without raising an error: 35 becomes 20 and -4 becomes
// 0.
void Graphe::SetTaillePt(int nTaille) {
    m_clParamDemande.stDivers.nTaillePt = nTaille < 0 ? 0 : (nTaille > TAILLE_PT_MAX ? TAILLE_PT_MAX : nTaille);
}

void Graphe::SetPosLegende(int nPosition) {
    if (nPosition < 0 || nPosition > 4) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    m_clParamDemande.stDivers.ePosLegende = nPosition;
}

void Graphe::SetPosTitre(int nPosition) {
    if (nPosition != 0 && nPosition != 3 && nPosition != 4) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    m_clParamDemande.stDivers.ePosTitre = nPosition;
}

// Fixes only the lower bound of the X axis; the upper bound and its flag are not touched.
void Graphe::SetOrigine(double dOrigine) {
    if (!std::isfinite(dOrigine)) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    m_clParamDemande.stAxes.bMinXDefini = 1;
    m_clParamDemande.stAxes.dMinX = dOrigine;
}

// eAxe is 0 for Y, 1 for X, 2 for the secondary Y and 3 for Z. Equal bounds are accepted. X has
// one flag per bound, unlike the others, because the one-argument overload can fix the minimum
// alone.
void Graphe::SetOrigine(double dMin, double dMax, int eAxe) {
    // Bounds that are not finite numbers are refused like reversed ones: no
    // axis can be laid out over them.
    if (eAxe < 0 || eAxe > 3 || !std::isfinite(dMin) || !std::isfinite(dMax) || dMin > dMax) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    CParamGraphe& p = m_clParamDemande;
    switch (eAxe) {
    case 0:
        p.stAxes.bBornesYDefinies = 1;
        p.stAxes.dMinY = dMin;
        p.stAxes.dMaxY = dMax;
        break;
    case 1:
        p.stAxes.bMinXDefini = 1;
        p.stAxes.dMinX = dMin;
        p.stAxes.bMaxXDefini = 1;
        p.stAxes.dMaxX = dMax;
        break;
    case 2:
        p.stAxesSecondaire.bBornesYDefinies = 1;
        p.stAxesSecondaire.dMinY = dMin;
        p.stAxesSecondaire.dMaxY = dMax;
        break;
    default:
        p.stAxes.bBornesZDefinies = 1;
        p.stAxes.dMinZ = dMin;
        p.stAxes.dMaxZ = dMax;
        break;
    }
}

// Only the flags are cleared; the bound values stay stored but no longer count as defined.
void Graphe::ResetOrigine(int eAxe) {
    CParamGraphe& p = m_clParamDemande;
    switch (eAxe) {
    case 0: p.stAxes.bBornesYDefinies = 0; break;
    case 1: p.stAxes.bMinXDefini = p.stAxes.bMaxXDefini = 0; break;
    case 2: p.stAxesSecondaire.bBornesYDefinies = 0; break;
    case 3: p.stAxes.bBornesZDefinies = 0; break;
    default: m_nErreur = GRF_CODE_PARAMETRE; break;
    }
}

void Graphe::SetOrientation(int eAxe, int eHorizontal, int eVertical) {
    // All three codes are checked before anything is written, so a refused call cannot leave the
    // orientation half changed. Horizontal takes 1 or 2, vertical 3 or 4.
    if ((eAxe != 0 && eAxe != 1) || (eHorizontal != 1 && eHorizontal != 2) || (eVertical != 3 && eVertical != 4)) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    STGrapheInfoDivers& d = m_clParamDemande.stDivers;
    d.bHorizontalCategorie = eAxe == 1 ? 1 : 0;
    d.bHorizontalVersDroite = eHorizontal == 1 ? 1 : 0;
    d.bVerticalVersHaut = eVertical == 3 ? 1 : 0;
}

void Graphe::_SetPas(int eAxe, double dPas) {
    // A step that is not a finite number could never be laid out: refused.
    if (!std::isfinite(dPas)) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    // An automatic request only raises the flag and keeps the last explicit step in place. Any
    // other value is stored without its sign, so -5 gives a step of 5 and a step of 0 is accepted
    // as is.
    const bool bAuto = dPas == PAS_AUTOMATIQUE;
    const double dValeur = std::fabs(dPas);
    STGrapheInfoAxes& a = m_clParamDemande.stAxes;
    switch (eAxe) {
    case 1:
        a.bPasXAuto = bAuto;
        if (!bAuto) a.dPasX = dValeur;
        break;
    case 0:
        a.bPasYAuto = bAuto;
        if (!bAuto) a.dPasY = dValeur;
        break;
    case 2:
        m_clParamDemande.stAxesSecondaire.bPasYAuto = bAuto;
        if (!bAuto) m_clParamDemande.stAxesSecondaire.dPasY = dValeur;
        break;
    default:
        a.bPasZAuto = bAuto;
        if (!bAuto) a.dPasZ = dValeur;
        break;
    }
}

void Graphe::SetPasX(double dPas) { _SetPas(1, dPas); }
void Graphe::SetPasY(double dPas) { _SetPas(0, dPas); }
void Graphe::SetPasZ(double dPas) { _SetPas(3, dPas); }
void Graphe::SetPasYSecondaire(double dPas) { _SetPas(2, dPas); }

// Reads the drawing block, not the requested one. Since _SetPas stores absolute values, a step of
// -1 cannot come from the setters: SetPasX(-1) stores 1.
bool Graphe::bGetPasOptimiseX() const {
    const STGrapheInfoAxes& a = m_clParamDessin.stAxes;
    return a.bPasXAuto != 0 && a.dPasX != -1;
}
bool Graphe::bGetPasOptimiseY() const {
    const STGrapheInfoAxes& a = m_clParamDessin.stAxes;
    return a.bPasYAuto != 0 && a.dPasY != -1;
}
bool Graphe::bGetPasOptimiseZ() const {
    const STGrapheInfoAxes& a = m_clParamDessin.stAxes;
    return a.bPasZAuto != 0 && a.dPasZ != -1;
}

void Graphe::SetComplement(int eComplement, int nValeur) {
    if (eComplement < 0 || eComplement >= GRF_NB_COMPLEMENTS) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    m_clParamDemande.anComplements[eComplement] = nValeur;
}

unsigned int Graphe::SetCouleurElement(int eElement, unsigned int nCouleur) {
    if (eElement < 0 || eElement >= GRF_NB_COULEURS_ELEMENT) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return COULEUR_TRANSPARENTE;
    }
    // The colour returned is the one in the drawing block, while the new one goes to the requested
    // block. Two calls in a row therefore return the same colour if the drawing block was not
    // refreshed between them.
    const unsigned int nAvant = m_clParamDessin.stDivers.aclCouleurs[eElement].nGetValeur();
    // Runs before the early returns below, so any call for the borders rewrites this flag, even
    // when the colour itself is then ignored.
    if (eElement == ELEMENT_BORDURES) m_clParamDemande.stDivers.bCarreLegendeClair = nCouleur == COULEUR_AUTOMATIQUE;
    // The undefined colour makes the call a plain read of the current colour.
    if (nCouleur == COULEUR_INDEFINIE) return nAvant;
    // Transparency is accepted for the background alone; for another element the request is
    // dropped without an error.
    if (nCouleur == COULEUR_TRANSPARENTE && eElement != ELEMENT_FOND) return nAvant;
    if (nCouleur == COULEUR_DEFAUT) nCouleur = ms_tabCouleursDefaut[eElement];
    m_clParamDemande.stDivers.aclCouleurs[eElement] = CCouleur(nCouleur);
    return nAvant;
}

void Graphe::SetCouleurTypeCategorieWaterfall(int eType, unsigned int nCouleur) {
    // Unlike the other setters, a bad type is ignored silently and m_nErreur is not set.
    if (nCouleur == COULEUR_INDEFINIE || eType < 0 || eType >= GRF_NB_COULEURS_WATERFALL) return;
    m_clParamDemande.stDivers.aclWaterfall[eType] = CCouleur(nCouleur);
}

void Graphe::SetPolice(const CDescPolice* pclPolice, int ePolice) {
    if (!pclPolice || ePolice < 0 || ePolice >= GRF_NB_POLICES) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    tagLOGFONTW& lf = m_clParamDemande.astPolices[ePolice].stLogFont;
    GetLogFont(pclPolice, &lf);
    // Must follow GetLogFont, which fills the structure: the character set is replaced by the
    // current one. The overload taking a LOGFONT copies the caller's character set unchanged.
    lf.lfCharSet = static_cast<uint8_t>(STR_nGetCurrentChangeCharset());
}

void Graphe::SetPolice(const tagLOGFONTW* pstLogFont, int ePolice) {
    if (!pstLogFont || ePolice < 0 || ePolice >= GRF_NB_POLICES) {
        m_nErreur = GRF_CODE_PARAMETRE;
        return;
    }
    std::memcpy(&m_clParamDemande.astPolices[ePolice].stLogFont, pstLogFont, sizeof(tagLOGFONTW));
}

void Graphe::SetExcentrage(int nSecteur, int nValeur) {
    // A setter does not throw: no memory left for the array is refused like
    // an index beyond the bound (the array stays as it was).
    bool bFait = false;
    try {
        bFait = m_clParamDemande.SetExcentrage(nSecteur, nValeur);
    } catch (const std::bad_alloc&) {
        bFait = false;
    }
    if (!bFait) m_nErreur = GRF_CODE_PARAMETRE;
}

// A custom palette wins for either origin. Otherwise drawing and series each have their own
// default palette, created on first request and released by the destructor. The pointer returned
// is borrowed: no reference is added for the caller.
IPaletteCouleurGraphe* Graphe::piGetPaletteCouleur(EProvenanceAppel eProvenance) {
    if (m_piPalettePerso) return m_piPalettePerso;
    if (eProvenance == PROVENANCE_DESSIN) {
        // The requested palette number is read only when the member is null; while the object
        // exists, a changed number has no effect here.
        if (!m_piPaletteDessin) m_piPaletteDessin = new CPaletteCouleurGrapheLegacy(m_clParamDemande.stDivers.ePalette);
        return m_piPaletteDessin;
    }
    if (!m_piPaletteSerie) m_piPaletteSerie = new CPaletteCouleurGrapheLegacy(PALETTE_GRF_CLASSIQUE);
    return m_piPaletteSerie;
}

void Graphe::SetPaletteCouleur(IPaletteCouleurGraphe* piPalette) {
    if (piPalette == m_piPalettePerso) return;
    // Adding the reference before releasing the old palette matters if the old one holds the last
    // reference on the new one. Passing null brings back the default palettes.
    if (piPalette) piPalette->vAddRef();
    if (m_piPalettePerso) m_piPalettePerso->vRelease();
    m_piPalettePerso = piPalette;
}

// ---- Categories and values ----
// Until series land, a chart has no category; an empty chart at edit time
// shows the sample data.

namespace {
// These kinds lay their sample data on a 10 by 10 grid, hence 100 sample categories where the
// others have 11.
bool bTypeGrille(int eType) { return eType == GRF_SURFACE || eType == GRF_HEATMAP || eType == GRF_NUAGE_3D; }
}  // namespace

// ---- The readers answer the series set, but for an empty chart at edit time (its sample data) ----
namespace {
// An empty set is recognised by a minimum above its maximum.
bool bCategories(const CData& clData) { return clData.nGetMinCategorie() <= clData.nGetMaxCategorie(); }
}  // namespace

int Graphe::nNbCategorie() const {
    if (!m_bModeEdition || bCategories(m_clData)) {
        // Needed because both bounds answer 0 for an empty chart outside edit mode, and the plain
        // formula would then count 0 - 0 + 1 = 1 category.
        if (!bCategories(m_clData)) return 0;
        // Computed in 64 bits, since the distance between two int bounds can exceed an int; the
        // count is then capped at INT32_MAX.
        const int64_t ll = static_cast<int64_t>(m_clData.nGetMaxCategorie()) - m_clData.nGetMinCategorie() + 1;
        return ll > INT32_MAX ? INT32_MAX : static_cast<int>(ll);
    }
    // Reached only by an empty chart in edit mode, where the bounds are the sample ones: 11 - 1 +
    // 1 = 11, or 100 for the grid kinds.
    return nGetMaxCategorie() - nGetMinCategorie() + 1;
}

int Graphe::nGetMinCategorie() const {
    if (bCategories(m_clData)) return m_clData.nGetMinCategorie();
    return m_bModeEdition ? 1 : 0;
}

int Graphe::nGetMaxCategorie() const {
    if (bCategories(m_clData)) return m_clData.nGetMaxCategorie();
    if (!m_bModeEdition) return 0;
    return bTypeGrille(m_clParamDessin.stDivers.eType) ? 100 : 11;
}

double Graphe::dGetMinValeur() const { return bCategories(m_clData) ? m_clData.dGetMinValeur() : 0; }

double Graphe::dGetMaxValeur() const {
    if (bCategories(m_clData)) return m_clData.dGetMaxValeur();
    if (!m_bModeEdition) return 0;
    return m_clParamDessin.stDivers.eType == 2 ? 100 : 10;
}

// ---- The data a chart draws counts whole drawn items ----
bool Graphe::bIsThereData() const {
    if (!bCategories(m_clData)) return m_bModeEdition;
    // Series drawn in groups (vnGetPasSerie) need a whole group.
    const int nPas = vnGetPasSerie(1) > 0 ? vnGetPasSerie(1) : 1;
    // The integer division drops an incomplete group: with a step of 3, two series give 0 and no
    // data, while seven give 2. A step of 0 or less was replaced by 1 above, which also avoids
    // dividing by zero.
    return nNbSerie(-1) / nPas > 0;
}

bool Graphe::bGetValeur(int nSerie, int nCategorie, double* pdValeur) const {
    if (!pdValeur) return false;
    // Values come from the series set unless an empty chart shows its sample data.
    if (!m_bModeEdition || bCategories(m_clData)) return m_clData.bGetValeur(nSerie, nCategorie, pdValeur);
    const int eType = m_clParamDessin.stDivers.eType;  // also the kind of every sample series
    // Series 0 is treated as series 1, which also keeps the division by s * s below away from
    // zero.
    const double s = nSerie == 0 ? 1 : nSerie;
    const double c = nCategorie;
    double v = 0;
    if (eType != GRF_SURFACE && eType != GRF_HEATMAP && eType != 2 && eType != GRF_NUAGE_3D) {
        v = std::fabs(s - 4 * c / (s * s));
        // For series 1, category 1 gives |1 - 4| = 3, while category 3 gives 11, over the limit,
        // and so becomes 10 - 3 = 7.
        if (v > 10) v = 10 - c;
        // The replacement above can go negative: category 11 of series 1 gives 10 - 11 = -1, which
        // kind 9 turns into 1.
        if (eType == 9) v = std::fabs(v);
    } else if (eType == 2) {
        // A parabola centred on category 6: series 1 falls from 25 at category 1 to 0, then climbs
        // back to 25 at category 11.
        v = s * (c - 6) * (c - 6);
    } else {
        // A 10 by 10 grid centred on 0: a and b from -5 to 5, zero left out.
        int64_t nIndiceCellule = int64_t{nCategorie} - 1;
        int64_t a = nIndiceCellule / 10 - 5;
        int64_t b = nIndiceCellule % 10 - 5;
        if (a > 0) ++a;
        if (b > 0) ++b;
        double da = static_cast<double>(a);
        double db = static_cast<double>(b);
        const int n = nSerie == 0 ? 1 : nSerie;
        if (eType == GRF_HEATMAP) {
            // Series 1 and 2 carry the cell's coordinates and series 3 its value; further series
            // are 0. Category 1 is cell (-5, -5), so its value is 25 + 25 = 50.
            v = n == 1 ? da : n == 2 ? db : n == 3 ? da * da + db * db : 0;
        } else {
            // Scaling brings the coordinates into -2..2, where the exponential still shows relief.
            // Category 1 becomes (-2, -2) and its height -2 * exp(-8), almost flat.
            da *= 0.4;
            db *= 0.4;
            const double e = std::exp(-da * da - db * db);
            v = n == 1 ? da : n == 2 ? db : n == 3 ? da * e : 0;
        }
    }
    *pdValeur = v;
    return true;
}

// ---- Copy ----

void Graphe::CopieGraphe(const Graphe& cl, bool bClone) {
    // Copying a chart onto itself must do nothing, as the series copy below would read and write
    // the same set.
    if (&cl == this) return;
    // A clone lives on its own in every case; a plain copy does so only when its source does.
    m_bDureeViePropre = cl.m_bDureeViePropre || bClone;
    m_pclGrfData = cl.m_pclGrfData;
    m_sNom = cl.m_sNom;
    m_clParamDessin = cl.m_clParamDessin;
    m_clParamDemande = cl.m_clParamDemande;
    m_bOrigineUtilisateur = cl.m_bOrigineUtilisateur;
    m_bModeEdition = cl.m_bModeEdition;
    m_pnMetriques = cl.m_pnMetriques;
    m_nNbEtapeAnim = cl.m_nNbEtapeAnim;
    m_nEtapeAnimCourante = cl.m_nEtapeAnimCourante;
    SetPaletteCouleur(cl.m_piPalettePerso);
    // The persistence service is shared, one more reference for the copy.
    m_dwCheckSumParametres = cl.m_dwCheckSumParametres;
    // The source's reference is added before the old one is dropped, so a service already shared
    // by both charts is not destroyed in between.
    if (cl.m_piPersistance) cl.m_piPersistance->nAddRef();
    if (m_piPersistance) m_piPersistance->nRelease();
    m_piPersistance = cl.m_piPersistance;
    // The series set (shared series, or their clones) and the virtual machine.
    Graphe& clSource = const_cast<Graphe&>(cl);
    // Asking the source for its drawing palette may create it, which is why the const is cast
    // away: a copy can add a palette to its source.
    m_clData.CopieData(clSource.piGetPaletteCouleur(PROVENANCE_DESSIN), clSource.m_clData, bClone);
    m_piVM = cl.m_piVM;
    SetContexteNQ(cl.m_piContexteNQ);
    // A copy that lives on its own is ready to draw at once; a walk stopped
    // at the slot bound leaves the series' refusal pending on it.
    if (m_bDureeViePropre) {
        // The order matters: clear the bound mark, update the drawing data, then report, so that
        // the report concerns this update.
        m_clData.RAZBorneAtteinte();
        m_clData.bMAJDessin(this);
        SignaleArretBorne();
    }
}

// ---- Sizes ----

namespace {
int nArrondiPixel(double v) {
    // floor(v + 0.5), kept within the 32-bit range (a zoom factor may be anything).
    double d = std::floor(v + 0.5);
    // The negated test also catches a value that is not a number, which gives 0; very low values
    // give INT32_MIN. In the normal range halves go up: 2.5 becomes 3 and -2.5 becomes -2.
    if (!(d > INT32_MIN)) return d < 0 ? INT32_MIN : 0;
    return d >= INT32_MAX ? INT32_MAX : static_cast<int>(d);
}
}  // namespace

int Graphe::nGetEspacement() const {
    return nArrondiPixel(m_clParamDessin.stDivers.nEspacement * m_clParamDessin.dFacteurZoomX);
}

int Graphe::nGetProfondeur() const {
    const CParamGraphe& p = m_clParamDessin;
    // The funnel keeps its depth in unzoomed units; the other kinds scale it by the mean of both
    // zooms. A depth of 20 with zooms 1.5 and 2 gives 20 * 3.5 / 2 = 35.
    if (p.stDivers.eType == GRF_ENTONNOIR) return p.stDivers.nProfondeur3D;
    return nArrondiPixel(p.stDivers.nProfondeur3D * (p.dFacteurZoomX + p.dFacteurZoomY) / 2);
}

int Graphe::nGetLargeurRef() const {
    return nArrondiPixel(m_clParamDessin.stDivers.nLargeurRef * m_clParamDessin.dFacteurZoomX);
}

int Graphe::nGetHauteurRef() const {
    return nArrondiPixel(m_clParamDessin.stDivers.nHauteurRef * m_clParamDessin.dFacteurZoomY);
}

int Graphe::nGetMargeLabel() const { return nArrondiPixel(m_pnMetriques[5] * m_clParamDessin.dFacteurZoomX); }

// With a zoom of 1.25 the square is 12.5, rounded to 13, in normal mode and 4 * 1.25 = 5 in
// compact mode.
int Graphe::nGetTailleCarreLegende() const {
    return nArrondiPixel(m_pnMetriques[2] * m_clParamDessin.dFacteurZoomX);
}

// Relies on the seven level texts having consecutive identifiers in level order. A level outside
// 0..6 falls back to the general date and time mask.
int Graphe::s_ePropTextePourNiveauEchelleTemporelle(int nNiveau) {
    return nNiveau >= 0 && nNiveau <= 6 ? GRF_TEXTE_NIVEAU_TEMPS_PREMIER + nNiveau : GRF_TEXTE_MASQUE_DATEHEURE;
}

// ---- The frame of the kinds without axes ----

bool Graphe::_bDebuteCadreSansAxe(tagRECT& rc) {
    const auto bVide = [&]() { return rc.right <= rc.left || rc.bottom <= rc.top; };
    GetGrapheRect(&rc, 1);
    if (bVide()) return false;
    // In automatic layout the title and legend come first, so the space they take is known before
    // the final rectangle is recorded. In manual layout they are left to _TermineCadreSansAxe and
    // the full rectangle is recorded.
    if (!m_clParamDessin.stDivers.bDispositionManuelle) {
        DessineTitre();
        if (bVide()) return false;
        _RenderLegende(&rc);
    }
    SetRectGrapheFinal(rc);
    return true;
}

void Graphe::_TermineCadreSansAxe(tagRECT& rc) {
    // Automatic layout has already drawn the title and legend in _bDebuteCadreSansAxe; without
    // this test they would be drawn twice.
    if (!m_clParamDessin.stDivers.bDispositionManuelle) return;
    DessineTitre();
    _RenderLegende(&rc);
}
