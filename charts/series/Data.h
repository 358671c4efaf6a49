// The data of one chart: the table of its series (numbered from 1; a slot
// may be a hole), the one series of category labels, and the running bounds
// (first and last category, smallest and largest value, per axis) that the
// axes and the drawers read. Owned by the chart object, which forwards to it
// every call that reads or writes values, series settings and per-point
// settings.
//
// Nothing here throws or raises: operations answer false (or the defaults
// listed with the getters) for a series number below 1, an absent series
// that is not created, or a value the series refuses. A series number whose
// slot would pass the slot bound (BornesGraphe.h) is refused without growing
// the table, and so is a category whose slot passes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/abi/Param9Images.h"
#include "charts/series/InfoMasqueLangue.h"

class CAny;
class CSerie;
class INQContextExtended;
class INQValeurRubrique;
class CCouleurAltitude;
class CParamGraphe;
class CSerieCategories;
class CSerieParcours;
class CSerieValeurs;
class Graphe;
class IPaletteCouleurGraphe;
struct stSERIESOURCEINFO;
struct STValeurEtiquetteCategorie;

class CData {
public:
    static constexpr uint32_t COULEUR_AUCUNE = 0xFBADC0DE;

    CData();
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;
    ~CData();

    // Releases every series and resets the bounds; the categories stay.
    void Vide();
    void __InitBornes();
    void __CalculeBornes();

    // ---- Series ----
    // Series n (from 1); the table is first extended with holes up to n
    // slots, even for a read. A new series (bCree) takes the palette's colour
    // for index n - 1, the default thickness, point type -2, the primary
    // axis and the kind.
    CSerieValeurs* __pclGetOrCreateSerie(IPaletteCouleurGraphe* piPalette, int n, int eType, bool bCree);
    CSerieValeurs* __pclGetSerie(int n) const;
    // By 0-based index; stamps the series' number with i.
    CSerieValeurs* pclGetSerie(int i);
    int nGetNbSlots() const { return m_tabSeries.nGetNbElement(); }
    bool bExisteSerie(int n) const;
    // Puts the series at index i (null: a hole), releasing the one there.
    bool bAjouteSerie(IPaletteCouleurGraphe* piPalette, int i, CSerieValeurs* pclSerie);
    // n = -1: the categories' source. *pnResultat the walker's code.
    bool bSetSerieSource(IPaletteCouleurGraphe* piPalette, int n, const stSERIESOURCEINFO* pstSource, int eType,
                         int* pnResultat);
    void SupprimeSerie(int n);
    int nGetIndiceMinSerie(int eType) const;
    int nGetIndiceMaxSerie(int eType) const;

    // ---- Values ----
    bool bSetValeur(IPaletteCouleurGraphe* piPalette, int n, int c, double dValeur, int eType);
    bool bAddValeur(IPaletteCouleurGraphe* piPalette, int n, double dValeur, int eType);
    bool bIncValeur(IPaletteCouleurGraphe* piPalette, int n, int c, double dDelta, int eType);
    bool bGetValeur(int n, int c, double* pdValeur) const;
    bool bGetAncienneValeur(int n, int c, double* pdValeur) const;
    bool bExisteValeur(int n, int c) const;
    double dGetMinValeur(int n) const;
    double dGetMaxValeur(int n) const;
    int nGetMaxCategorieSerie(int n) const;
    bool bSerieExterne(int n) const;
    bool bVideSerie(IPaletteCouleurGraphe* piPalette, int n);
    void SauveAnciennesValeurs();
    void SetDonneeModifiees(bool b);
    bool bGetDonneeModifiees() const { return m_bDonneeModifiee != 0; }

    // ---- Per-series settings (setters create the series) ----
    // Without a palette the unset marker; else the series' colour unless -1,
    // else the palette's colour for nIndice - 1.
    uint32_t crGetCouleurSerie(IPaletteCouleurGraphe* piPalette, int n, int nIndice) const;
    bool bSetCouleurSerie(IPaletteCouleurGraphe* piPalette, int n, uint32_t crCouleur, int eType);
    bool bSetTypePointSerie(IPaletteCouleurGraphe* piPalette, int n, int eTypePoint, int eType);
    // The per-point type unless unset, else the series' own; -1 without series.
    int eGetTypePoint(int n, int c) const;
    bool bSetAxeSecondaireSerie(IPaletteCouleurGraphe* piPalette, int n, bool b, int eType);
    bool bGetAxeSecondaireSerie(int n) const;
    bool bSetTypeSerie(IPaletteCouleurGraphe* piPalette, int n, int eTypeSerie, int eType);
    int eGetTypeSerie(int n) const;
    bool bSetOpaciteSerie(IPaletteCouleurGraphe* piPalette, int n, int nOpacite, int eType);
    int nGetOpaciteSerie(int n) const;
    bool bSetLissageSerie(IPaletteCouleurGraphe* piPalette, int n, int eLissage, int eType);
    int eGetLissageSerie(int n) const;
    bool bSetTaillePointSerie(IPaletteCouleurGraphe* piPalette, int n, int nTaille, int eType);
    int nGetTaillePointSerie(int n) const;
    // The per-point size unless -1, else the series'.
    int nGetTaillePoint(int n, int c) const;
    bool bSetDessinValeursNullesSerie(IPaletteCouleurGraphe* piPalette, int n, int eDessin, int eType);
    int eGetDessinValeursNullesSerie(int n) const;
    bool bSetTypeTraitSerie(IPaletteCouleurGraphe* piPalette, int n, int eTrait, int eType);
    int eGetTypeTraitSerie(int n) const;
    bool bSetComplementSerie(IPaletteCouleurGraphe* piPalette, int n, int eComplement, int eMode, int eType);
    int eGetComplementSerie(int n, int eComplement) const;
    bool bSetReliePointSerie(IPaletteCouleurGraphe* piPalette, int n, int eRelie, int eType);
    int eGetReliePointSerie(int n) const;
    CCouleurAltitude* pclGetCouleurAltitudeSerieModif(IPaletteCouleurGraphe* piPalette, int n, int eType);
    const CCouleurAltitude* pclGetCouleurAltitudeSerie(int n) const;
    bool bSetTypeProjectionXYSerie(IPaletteCouleurGraphe* piPalette, int n, int eTrait, int eType);
    bool bSetTypeProjectionXZSerie(IPaletteCouleurGraphe* piPalette, int n, int eTrait, int eType);
    bool bSetTypeProjectionYZSerie(IPaletteCouleurGraphe* piPalette, int n, int eTrait, int eType);
    int eGetTypeProjectionXYSerie(int n) const;
    int eGetTypeProjectionXZSerie(int n) const;
    int eGetTypeProjectionYZSerie(int n) const;
    bool bSetNomImageSerie(IPaletteCouleurGraphe* piPalette, int n, const wchar_t* pszNom, int eType);
    const wchar_t* pszGetNomImageSerie(int n) const;
    bool bSetParam9ImagesSerie(IPaletteCouleurGraphe* piPalette, int n, const STParam9Images& st, int eType);
    STParam9Images stGetParam9ImagesSerie(int n) const;
    bool bSetLabelSerie(IPaletteCouleurGraphe* piPalette, int n, const wchar_t* pszLabel, int eType);
    const wchar_t* pszGetLabelSerie(int n) const;
    // n = 0: the default thickness, then every slot 1..size (created).
    bool bSetEpaisseurTraitSerie(IPaletteCouleurGraphe* piPalette, int n, int nEpaisseur, int eType);
    int nGetEpaisseurTraitSerie(int n) const;
    int nGetEpaisseurDefaut() const { return m_nEpaisseurDefaut; }
    // n = -1 the categories' source; n = 0 every existing series.
    bool bSetRecalculAuto(IPaletteCouleurGraphe* piPalette, int n, bool b, int eType);
    bool bGetRecalculAuto(int n) const;

    // ---- Per-point and per-category settings (the categories series) ----
    bool bSetTypePoint(int n, int c, int eType);
    bool bSetTaillePoint(int n, int c, int nTaille);
    bool bSetBulle(int n, int c, const wchar_t* pszBulle);
    const wchar_t* pszGetBulle(int n, int c) const;
    bool bSetCouleurCategorie(int c, uint32_t crCouleur);
    bool bSetCouleurPoint(int n, int c, uint32_t crCouleur);
    bool bSetCouleurBordurePoint(int n, int c, uint32_t crCouleur);
    uint32_t crGetCouleurBordurePoint(int n, int c) const;
    bool bSetTypeCategorieWaterfall(int c, int eType);
    int nGetIndiceCategorie(const wchar_t* pszLabel) const;
    // The per-point colour; unset and not bSansRepli: the series' colour.
    uint32_t crGetCouleurPoint(IPaletteCouleurGraphe* piPalette, int n, int c, bool bSansRepli, int nIndice) const;
    // Both clear the to-refresh mark of the categories' source first.
    bool bSetLabelCategorie(int c, const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques);
    int nGetOrCreateCategorieTemps(const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques);
    CSerieCategories* pclGetCategories() const { return m_pclCategories; }
    // Takes a reference on the given categories series (null is refused:
    // the set always keeps one).
    void SetSerieEtiquettesCategories(CSerieCategories* pclCategories);

    // ---- Refresh, copy and external data ----
    bool bMAJDessin(Graphe* pclGraphe);
    // A refresh since the mark was last cleared (each bMAJDessin clears it
    // first) stopped a series' walk at the slot bound, keeping the values
    // read: the chart functions that refresh report the series' refusal.
    bool bBorneAtteinte() const { return m_bBorneAtteinte != 0; }
    void RAZBorneAtteinte() { m_bBorneAtteinte = 0; }
    bool bMAJDessinSerie(Graphe* pclGraphe, int n);
    bool bMAJDonneesLabel(Graphe* pclGraphe);
    void CopieData(IPaletteCouleurGraphe* piPalette, CData& clSource, bool bClone);
    void AppendExternalData(const CData& clSource, int eType, const CParamGraphe& clParam);
    void ClearExternalData();
    void TrieSelonTemps();
    // The parallel walk over data files: every series read from a data-file
    // item without a browse key (and the categories when they are such a
    // source) filled in one pass per file, whatever its to-refresh mark,
    // which is then cleared. False without a database context, or when a
    // file could not be walked whole; and its hooks for arrays and tables.
    bool bParcoursParallele(Graphe* pclGraphe) { return __bParcoursParalleleFichier(pclGraphe); }
    bool __bParcoursParalleleTableau(Graphe*) { return true; }
    bool __bParcoursParalleleTable(Graphe*) { return true; }
    // Prepares a value read from a data-file item for the series: a time
    // item (11) becomes a date-time holding that time (kind 25), a date item
    // (14) read as "YYYYMMDD" a date-time of that date at time 0 (kind 24),
    // a date-time item (34) kind 26, a duration item (35) kind 27; other
    // types are left unchanged. False when the text of a date item is
    // shorter than eight characters or not all digits there: the value then
    // holds no date and is appended as no value.
    static bool s_ConvertDateTimeDataIfNeeded(int eTypeRubrique, CAny& clValeur, unsigned short& wType);

    // ---- Bounds ----
    int nGetMinCategorie() const { return m_nMinCategorie; }
    int nGetMaxCategorie() const { return m_nMaxCategorie; }
    double dGetMinValeur() const { return m_dMinValeur; }
    double dGetMaxValeur() const { return m_dMaxValeur; }
    double dGetMinValeurPrincipal() const { return m_dMinPrincipal; }
    double dGetMaxValeurPrincipal() const { return m_dMaxPrincipal; }
    double dGetMinValeurSecondaire() const { return m_dMinSecondaire; }
    double dGetMaxValeurSecondaire() const { return m_dMaxSecondaire; }
    bool bToutEntier() const { return m_bToutEntier != 0; }
    bool bAxeSecondaireUtilise() const { return m_bAxeSecondaire != 0; }

private:
    // Widens the bounds by a series' own bounds.
    void __ElargitBornes(const CSerieValeurs& clSerie);
    // Widens them by one value of a series at c.
    void __ElargitBornes(const CSerieValeurs& clSerie, int c, double dValeur);
    bool __MajSerieValeur(Graphe* pclGraphe, CSerieValeurs* pclSerie, int i);
    bool __bMajParcours(CSerieParcours* pclParcours, Graphe* pclGraphe, int nSerie);
    // The parallel walk's parts: an item access of the engine and the series
    // it fills; the series and their files (a file once, ignoring case);
    // the pairs of one file (the series naming it, ignoring case, up to the
    // first without item access), the pass that fills them, their release;
    // one file's walk, and the whole walk.
    struct stRubriqueSerie {
        INQValeurRubrique* piRubrique = nullptr;
        CSerie* pclSerie = nullptr;
    };
    int __nListeFichierSerie(std::vector<std::wstring>& tabFichiers, std::vector<CSerie*>& tabSeries) const;
    static bool __bContruitRubriqueFichier(const std::wstring& sFichier, const std::vector<CSerie*>& tabSeries,
                                           INQContextExtended* piContexte, std::vector<stRubriqueSerie>& tabPaires);
    static bool __bRemplitSeries(INQContextExtended* piContexte, const std::vector<stRubriqueSerie>& tabPaires,
                                 const STInfoMasqueLangueGRF& stMasques);
    static bool __bDetruitRubriqueFichier(std::vector<stRubriqueSerie>& tabPaires);
    // *pbBorne is set when the walk stopped at the slot bound.
    static bool __bParcoursFichierSeries(const std::wstring& sFichier, const std::vector<CSerie*>& tabSeries,
                                         INQContextExtended* piContexte, const STInfoMasqueLangueGRF& stMasques,
                                         bool* pbBorne);
    bool __bParcoursParalleleFichier(Graphe* pclGraphe);
    // Whether the table may hold n slots (n within the slot bound).
    static bool __bNombreAdmis(int n);
    // Exchanges the categories at two sort positions, and every value.
    void __EchangePositions(int p, int q, int nPremiere);

    CTTableau<CSerieValeurs*> m_tabSeries{100, 30};
    CSerieCategories* m_pclCategories = nullptr;
    int m_nMinCategorie = 2147483647;
    int m_nMaxCategorie = -2147483647 - 1;
    double m_dMinValeur = 0;
    double m_dMaxValeur = 0;
    double m_dMinPrincipal = 0;
    double m_dMaxPrincipal = 0;
    double m_dMinSecondaire = 0;
    double m_dMaxSecondaire = 0;
    int m_nEpaisseurDefaut = 0;
    int m_bToutEntier = 1;
    int m_bAxeSecondaire = 0;
    int m_bDonneeModifiee = 0;
    int m_bBorneAtteinte = 0;
};
