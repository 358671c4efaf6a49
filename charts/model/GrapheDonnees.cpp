// What the chart forwards to its series set: removals and emptying by drawn
// item, per-point settings, category labels, and the categories found by
// label. Refusals of the series set become the chart's pending 60004.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/series/SerieCategories.h"

STInfoMasqueLangueGRF Graphe::stGetInfoMasques() const {
    STInfoMasqueLangueGRF st;
    st.pszMasqueDateHeure = m_clParamDemande.pszGetTexte(15);
    return st;
}

void Graphe::SupprimeSerie(int n) {
    const int nPas = vnGetPasSerie(n) > 0 ? vnGetPasSerie(n) : 1;
    const int64_t llPremier = (static_cast<int64_t>(n) - 1) * nPas + 1;
    for (int k = nPas - 1; k >= 0; --k) {
        const int64_t ll = llPremier + k;
        if (ll >= 1 && ll <= INT32_MAX) m_clData.SupprimeSerie(static_cast<int>(ll));
    }
}

void Graphe::VideSerie(int n) {
    const int nPas = vnGetPasSerie(n) > 0 ? vnGetPasSerie(n) : 1;
    const int64_t llPremier = (static_cast<int64_t>(n) - 1) * nPas + 1;
    IPaletteCouleurGraphe* piPalette = piGetPaletteCouleur(PROVENANCE_SERIE);
    for (int k = nPas - 1; k >= 0; --k) {
        const int64_t ll = llPremier + k;
        if (ll >= 1 && ll <= INT32_MAX) m_clData.bVideSerie(piPalette, static_cast<int>(ll));
    }
}

void Graphe::SupprimeDonnees() {
    m_clData.Vide();
    if (CSerieCategories* pclCategories = m_clData.pclGetCategories()) pclCategories->vVide(0);
}

void Graphe::VideDonnees() {
    IPaletteCouleurGraphe* piPalette = piGetPaletteCouleur(PROVENANCE_SERIE);
    const int nNb = m_clData.nGetNbSlots();
    for (int n = 1; n <= nNb; ++n)
        if (m_clData.bExisteSerie(n)) m_clData.bVideSerie(piPalette, n);
}

void Graphe::ChangeTypeSeries(int eType, int eMode) {
    IPaletteCouleurGraphe* piPalette = piGetPaletteCouleur(PROVENANCE_SERIE);
    const int nNb = m_clData.nGetNbSlots();
    for (int n = 1; n <= nNb; ++n) {
        if (!m_clData.bExisteSerie(n) || m_clData.bSerieExterne(n)) continue;
        if (eMode != 1 && m_clData.eGetTypeSerie(n) != -1) continue;
        if (!m_clData.bSetTypeSerie(piPalette, n, eType, eType)) SetErreur(GRF_CODE_SERIES);
    }
}

void Graphe::SetTaillePt(int nSerie, int nCategorie, int nTaille) {
    if (!m_clData.bSetTaillePoint(nSerie, nCategorie, nTaille)) SetErreur(GRF_CODE_SERIES);
}

void Graphe::SetLabelCategorie(int nCategorie, const CAny& clValeur) {
    if (!m_clData.bSetLabelCategorie(nCategorie, clValeur, stGetInfoMasques())) SetErreur(GRF_CODE_SERIES);
}

const wchar_t* Graphe::pszGetLabelCategorie(int nCategorie) const {
    const CSerieCategories* pclCategories = m_clData.pclGetCategories();
    return pclCategories ? pclCategories->pcszGetEtiquetteCategorie(nCategorie) : L"";
}

int Graphe::nGetOrCreateCategorieTemps(const CAny& clValeur) {
    return m_clData.nGetOrCreateCategorieTemps(clValeur, stGetInfoMasques());
}

int Graphe::nGetEpaisseurTraitSerie(int nSerie) const {
    // In drawing units: scaled by the horizontal zoom factor of a
    // high-resolution support (1 otherwise), floor(v + 0.5) within 32 bits.
    const double d = std::floor(m_clData.nGetEpaisseurTraitSerie(nSerie) * m_clParamDessin.dFacteurZoomX + 0.5);
    if (!(d > INT32_MIN)) return d < 0 ? INT32_MIN : 0;
    return d >= INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

uint32_t Graphe::crGetCouleurPoint(int nSerie, int nCategorie, bool bSansRepli) const {
    // The default palettes are made on first use and kept: logically const.
    IPaletteCouleurGraphe* piPalette = const_cast<Graphe*>(this)->piGetPaletteCouleur(PROVENANCE_DESSIN);
    return m_clData.crGetCouleurPoint(piPalette, nSerie, nCategorie, bSansRepli, nSerie);
}

namespace {
CAny clTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz ? psz : L"");
    return cl;
}
}  // namespace

void Graphe::SetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double dValeur) {
    IPaletteCouleurGraphe* piPalette = piGetPaletteCouleur(PROVENANCE_SERIE);
    const int c = m_clData.nGetIndiceCategorie(pszLabel);
    if (c != -1) {
        if (!m_clData.bSetValeur(piPalette, nSerie, c, dValeur, eGetTypeGraphe())) SetErreur(GRF_CODE_SERIES);
        return;
    }
    if (!m_clData.bAddValeur(piPalette, nSerie, dValeur, eGetTypeGraphe())) {
        SetErreur(GRF_CODE_SERIES);
        return;
    }
    // The value went to the series' new last category, which takes the label.
    const int cNouvelle = m_clData.nGetMaxCategorieSerie(nSerie);
    if (!m_clData.bSetLabelCategorie(cNouvelle, clTexte(pszLabel), stGetInfoMasques())) SetErreur(GRF_CODE_SERIES);
}

void Graphe::SetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t crCouleur) {
    (void)nSerie;  // the colour is the category's, whatever the series
    int c = m_clData.nGetIndiceCategorie(pszLabel);
    if (c == -1) {
        IPaletteCouleurGraphe* piPalette = piGetPaletteCouleur(PROVENANCE_SERIE);
        if (!m_clData.bAddValeur(piPalette, 1, 0, eGetTypeGraphe())) {
            SetErreur(GRF_CODE_SERIES);
            return;
        }
        c = m_clData.nGetMaxCategorieSerie(1);
        if (!m_clData.bSetLabelCategorie(c, clTexte(pszLabel), stGetInfoMasques())) {
            SetErreur(GRF_CODE_SERIES);
            return;
        }
    }
    if (!m_clData.bSetCouleurCategorie(c, crCouleur)) SetErreur(GRF_CODE_SERIES);
}

// The value and the point colour of series 1 at the category of a label,
// whatever series is passed: the lookups by label are made for series 1
// (a DonneeGraphe bound by label, the multi-level pie functions); the kinds
// that draw from labels override them.
bool Graphe::vbGetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double* pdValeur) {
    (void)nSerie;
    if (pdValeur) *pdValeur = 0;
    const int c = m_clData.nGetIndiceCategorie(pszLabel);
    if (c == -1) return false;
    double d = 0;
    if (m_clData.bGetValeur(1, c, &d) && pdValeur) *pdValeur = d;
    return true;
}

bool Graphe::vbGetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t* pcrCouleur) {
    (void)nSerie;
    if (pcrCouleur) *pcrCouleur = COULEUR_INDEFINIE;
    const int c = m_clData.nGetIndiceCategorie(pszLabel);
    if (c == -1) return false;
    if (pcrCouleur) *pcrCouleur = crGetCouleurPoint(1, c, false);
    return true;
}
