// The chart: one object per chart, whatever its kind. It owns two parameter
// sets (the requested ones that setters change, the drawing ones copied at
// the start of each drawing), the palettes, and the pending error code that
// the language functions raise after each call.
// Each kind is a class derived from Graphe, built by s_pclNewGraphe; the
// kinds implement Draw.
//
// Setters never throw: an argument out of range leaves the parameters as
// they were and records 60003 as the pending code.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/ParamGraphe.h"
#include "charts/series/Data.h"

class CDescPolice;
class CGraphe2DAvecAxe;
class IPaletteCouleurGraphe;
class IGraphe;
class IVM;

// The codes a chart records as its pending error, from the module's table.
enum : int {
    GRF_CODE_AUCUN = GRF_PAS_D_ERREUR,           // 60000: nothing pending
    GRF_CODE_DESSIN = GRFERR_DESTINATION,        // 60001: the drawing failed
    GRF_CODE_PARAMETRE = GRFERR_PARAMETRE,       // 60003: an argument out of range, nothing changed
    GRF_CODE_SERIES = GRFERR_REFUS_SERIES,       // 60004: the series set refused the change
    GRF_CODE_PAS_DE_PEINTRE = GRFERR_PEINTRE,    // 60031: the painter module is missing
};

// Chart kinds (eTypeGraphique), 0 to 40; the ones the model itself tests.
enum eTypeGraphique : int {
    GRF_SECTEUR = 0,
    GRF_TYPE_DEFAUT = 2,  // the kind of new parameters
    GRF_RADAR = 25,
    GRF_BULLE = 32,
    GRF_ENTONNOIR = 33,
    GRF_SURFACE = 34,
    GRF_MULTINIVEAU = 36,
    GRF_HEATMAP = 37,
    GRF_NUAGE_3D = 38,
    GRF_PYRAMIDE = 39,
    GRF_TYPE_MAX = 40,
};

// The origin of a palette request: 0 drawing and series creation, 1 the
// change of a single series setting.
enum EProvenanceAppel : int { PROVENANCE_DESSIN = 0, PROVENANCE_SERIE = 1 };

class Graphe {
public:
    // The class a kind needs, holding that kind as requested kind and kind of
    // its drawing parameters. A kind above 40 builds a curve chart with axes,
    // records the kind in the drawing parameters only and leaves 60003. A
    // negative kind is refused the same way. Never null (out of memory
    // throws std::bad_alloc).
    static Graphe* s_pclNewGraphe(int eType);
    // The 2D kind that a 3D kind is drawn with; any other kind unchanged.
    static int eGetMode2DFrom3DS(int eType);
    // Kinds whose axes can be zoomed.
    static bool bTypeZoomable(int eType);
    // Default element colours, ended by 0xFBADC0DE.
    static const unsigned int ms_tabCouleursDefaut[9];
    // Drawing metrics: normal and compact.
    static const int32_t ms_tabMetriquesNormal[8];
    static const int32_t ms_tabMetriquesCompact[8];

    Graphe();
    Graphe(const Graphe&) = delete;
    Graphe& operator=(const Graphe&) = delete;
    virtual ~Graphe();

    // ---- Identity ----
    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    void SetNom(const wchar_t* pszNom) { m_sNom.Set(pszNom); }
    // The chart interface of the chart control that drives this chart, or
    // null. The chart does not own it.
    IGraphe* piGetInterface() const { return m_piInterface; }
    void SetInterface(IGraphe* piInterface) { m_piInterface = piInterface; }
    // Edit-time mode (the chart previewed in the development environment):
    // an empty chart then shows sample data.
    bool bModeEdition() const { return m_bModeEdition; }
    void SetModeEdition(bool b) { m_bModeEdition = b; }
    // Emulated compact mode: compact drawing metrics; with bSetup the
    // vertical wall of the 3D frame (requested axes word 160) becomes 0.
    void SetModeCompact(bool bCompact, bool bSetup);
    const int32_t* pnGetMetriques() const { return m_pnMetriques; }

    // ---- Pending error ----
    int nGetErreur() const { return m_nErreur; }
    void SetErreur(int nCode) { m_nErreur = nCode; }
    void RAZErreur() { m_nErreur = GRF_CODE_AUCUN; }

    // ---- Parameters ----
    CParamGraphe& clGetParamDemande() { return m_clParamDemande; }
    const CParamGraphe& clGetParamDemande() const { return m_clParamDemande; }
    CParamGraphe& clGetParamDessin() { return m_clParamDessin; }
    const CParamGraphe& clGetParamDessin() const { return m_clParamDessin; }
    // Copies the requested parameters into the drawing ones (start of a drawing).
    void CopieParamPourDessin() { m_clParamDessin = m_clParamDemande; }

    // ---- Kind ----
    // The kind of this object's class (the kind it was built for).
    int eGetTypeObjet() const { return m_eTypeObjet; }
    int eGetTypeGraphe() const { return m_clParamDemande.stDivers.eType; }
    // Kinds above 40 (or negative) only set 60003; otherwise the requested
    // kind changes and the pie 3D flag is cleared for kinds 29 to 31.
    void SetTypeGraphe(int eType);

    // ---- Requested settings ----
    // Also puts the title at the top when its position was 0 and the text is
    // not empty.
    void SetTitre(const wchar_t* pszTitre);
    const wchar_t* pszGetTitre() const { return m_clParamDemande.pszGetTexte(GRF_TEXTE_TITRE); }
    // Clamped to 0..20.
    void SetTaillePt(int nTaille);
    // 0 none, 1 right, 2 left, 3 top, 4 bottom; above 4 (or negative): 60003.
    void SetPosLegende(int nPosition);
    // 0, 3 or 4; others: 60003.
    void SetPosTitre(int nPosition);
    // The start of the horizontal axis (axes block offsets 32 and 40); a
    // value that is not a finite number: 60003.
    void SetOrigine(double dOrigine);
    // min above max or an axis other than 0..3: 60003.
    void SetOrigine(double dMin, double dMax, int eAxe);
    void ResetOrigine(int eAxe);
    // Axis 0 or 1; horizontal 1 (right) or 2 (left), vertical 3 (up) or 4
    // (down); else 60003.
    void SetOrientation(int eAxe, int eHorizontal, int eVertical);
    // -2000000000 means automatic; any other value is stored as its
    // absolute value with automatic off.
    void SetPasX(double dPas);
    void SetPasY(double dPas);
    void SetPasZ(double dPas);
    void SetPasYSecondaire(double dPas);
    // Automatic-step flag of an axis; false when the stored step is -1.
    bool bGetPasOptimiseX() const;
    bool bGetPasOptimiseY() const;
    bool bGetPasOptimiseZ() const;
    // Complement 0..3 on or off; another complement: 60003.
    void SetComplement(int eComplement, int nValeur);
    // The element's colour of the drawing parameters; then, unless the colour
    // is 0xFBADC0DE (a read), the requested colour takes it: -3 gives the
    // element's default colour, -1 is taken for element 5 (background) only
    // and ignored by the others. For element 6 the legend-square outline
    // word (miscellaneous offset 188) becomes 1 when the colour is automatic
    // (0xFF000001) and 0 otherwise, also on a read. An element outside 0..7:
    // 60003, nothing changed, -1 returned.
    unsigned int SetCouleurElement(int eElement, unsigned int nCouleur);
    // Ignores 0xFBADC0DE and kinds outside 0..4.
    void SetCouleurTypeCategorieWaterfall(int eType, unsigned int nCouleur);
    // Font i (0..4) of the requested parameters; another font: 60003.
    void SetPolice(const CDescPolice* pclPolice, int ePolice);
    void SetPolice(const tagLOGFONTW* pstLogFont, int ePolice);
    // Slice explosion: see CParamGraphe::SetExcentrage; 60003 (nothing
    // changed) beyond the slot bound or when no memory is left for it.
    void SetExcentrage(int nSecteur, int nValeur);
    void SetFils(const wchar_t* pszNom) { m_clParamDemande.sFils.Set(pszNom); }
    void SetEtapeAnimCourante(int nEtape) { m_nEtapeAnimCourante = nEtape; }
    int nGetEtapeAnimCourante() const { return m_nEtapeAnimCourante; }
    // Number of animation steps (0: no animation).
    int nGetNbEtapeAnim() const { return m_nNbEtapeAnim; }
    // Run-time warnings (on at construction, off after the first drawing).
    bool bGetWarningExec() const { return m_bWarningExec; }
    void SetWarningExec(bool b) { m_bWarningExec = b; }

    // ---- Copy ----
    // Copies into this chart what a chart carries besides its class: name,
    // own-lifetime flag (set when the source has it or bClone is set), both
    // parameter sets, user-origin flag, edit-time mode, drawing metrics,
    // animation settings and the custom palette (one more reference), the
    // series set (its series shared, or cloned with bClone) and the virtual
    // machine; a copy that lives on its own refreshes its series at once.
    // The control link is not copied.
    void CopieGraphe(const Graphe& clSource, bool bClone);
    // The chart is a clone or an unregistered copy: it lives on its own.
    bool bDureeViePropre() const { return m_bDureeViePropre; }
    // The control set an origin.
    bool bOrigineUtilisateur() const { return m_bOrigineUtilisateur; }
    void SetOrigineUtilisateur(bool b) { m_bOrigineUtilisateur = b; }

    // ---- Sizes in drawing units (drawing parameters) ----
    // Widths are multiplied by the horizontal zoom factor of the drawing
    // support, heights by the vertical one (both 1 unless the support is a
    // high-resolution one); results are floor(v + 0.5).
    int nGetEspacement() const;
    // The 3D depth, by the mean of both factors; unscaled for the funnel.
    int nGetProfondeur() const;
    int nGetLargeurRef() const;
    int nGetHauteurRef() const;
    // The margin around labels (sixth metric) and the size of a legend
    // colour square (third metric).
    int nGetMargeLabel() const;
    int nGetTailleCarreLegende() const;

    // ---- Kind tests (drawing parameters) ----
    bool bLogarithmique() const { return m_clParamDessin.stDivers.bLogarithmique != 0; }
    bool bEchelleTemporelle() const { return m_clParamDessin.stDivers.bEchelleTemporelle != 0; }
    // Levels 0 to 6 of the time scale give texts 16 to 22; others the
    // date-time mask (15).
    static int s_ePropTextePourNiveauEchelleTemporelle(int nNiveau);

    // ---- Palettes ----
    // The custom palette when set; otherwise a default palette made once and
    // kept: for drawing the kind named by the requested palette word, for a
    // single series setting kind 0. Not counted for the caller.
    IPaletteCouleurGraphe* piGetPaletteCouleur(EProvenanceAppel eProvenance);
    // Keeps a reference on the new palette and releases the old one.
    void SetPaletteCouleur(IPaletteCouleurGraphe* piPalette);

    // ---- Categories and values (series land with the series set) ----
    int nNbCategorie() const;
    int nGetMinCategorie() const;
    int nGetMaxCategorie() const;
    double dGetMinValeur() const;
    double dGetMaxValeur() const;
    // The value of series nSerie at a category; false when there is none.
    bool bGetValeur(int nSerie, int nCategorie, double* pdValeur) const;
    bool bIsThereData() const;

    // ---- The series set and what the language functions reach through it (GrapheDonnees.cpp) ----
    CData& clGetData() { return m_clData; }
    const CData& clGetData() const { return m_clData; }
    // The language information and the chart's masks handed to every label.
    STInfoMasqueLangueGRF stGetInfoMasques() const;
    // The series of drawn item n (vnGetPasSerie(n) of them), last first.
    void SupprimeSerie(int n);
    void VideSerie(int n);
    // Every series and every category go.
    void SupprimeDonnees();
    // Every series keeps its settings and loses its values.
    void VideDonnees();
    // The series not bound to external data take the kind: all of them in
    // mode 1, in mode 0 only those whose kind is -1; a refusal records 60004.
    void ChangeTypeSeries(int eType, int eMode);
    // Per-point size of series n at category c.
    void SetTaillePt(int nSerie, int nCategorie, int nTaille);
    // A refused label records 60004.
    void SetLabelCategorie(int nCategorie, const CAny& clValeur);
    // The label of category c, empty when none.
    const wchar_t* pszGetLabelCategorie(int nCategorie) const;
    // The category of a date, time or duration value, made when missing; -1
    // when the value gives no label.
    int nGetOrCreateCategorieTemps(const CAny& clValeur);
    int nGetEpaisseurTraitSerie(int nSerie) const;
    // The point colour of series n at c; with bSansRepli the unset colour
    // when the point has none, else the series' colour.
    uint32_t crGetCouleurPoint(int nSerie, int nCategorie, bool bSansRepli);
    // Categories by label: see the series set; refusals record 60004.
    void SetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double dValeur);
    void SetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t crCouleur);
    virtual bool vbGetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double* pdValeur);
    virtual bool vbGetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t* pcrCouleur);
    // The virtual machine the chart's sources run application code on.
    void DupliqueVM(IVM* piVM) { m_piVM = piVM; }
    IVM* piGetVM() const { return m_piVM; }

    // ---- Virtual operations that every kind may override ----
    virtual bool vbGetPositionEcran() const { return false; }
    virtual bool vbGetValeur(int nSerie, int nCategorie, double* pdValeur) const {
        return bGetValeur(nSerie, nCategorie, pdValeur);
    }
    virtual void vSauveBornesZoom() {}
    virtual void vResetBornesZoom() {}
    // A copy of the drawing parameters' sunburst root, empty when none.
    virtual CTString vcszRacineSunburst() const { return m_clParamDessin.sRacineSunburst; }
    virtual double vdGetMinValeurX() const { return 0; }
    virtual double vdGetMaxValeurX() const { return 0; }
    virtual double vdGetMinValeurY() const { return 0; }
    virtual double vdGetMaxValeurY() const { return 0; }
    virtual double vdGetPasXReel() const { return 0; }
    virtual bool vbEnMode3DS() const { return false; }
    // Real origins and zoom bounds of the axes: the kinds with axes fill
    // them; the others leave the outputs as they are.
    virtual void GetOrigineXReelle(double*, double*) const {}
    virtual void GetOrigineYReelle(double*, double*) const {}
    virtual void GetOrigineZReelle(double*, double*) const {}
    virtual void vGetBorneZoomX(double*, double*) const {}
    virtual void vGetBorneZoomY(double*, double*) const {}
    virtual void vSetTypeOrigine(int) {}
    virtual void vOnEveryMessage() {}
    virtual bool vbCoordEcranVersGraphe(int, int, double*, double*) const { return false; }
    // The 2D chart with axes this chart is, or null.
    virtual CGraphe2DAvecAxe* vpclCastToGraphe2DAvecAxe() { return nullptr; }
    virtual const CGraphe2DAvecAxe* vpclCastToGraphe2DAvecAxe() const { return nullptr; }
    virtual double vdGetAngle() const { return m_clParamDessin.stDivers.dAngle; }
    virtual int vnGetExcentrage(int nSecteur) const { return m_clParamDemande.nGetExcentrage(nSecteur); }
    virtual double vdScreenToX(int) const { return -1; }
    virtual double vdScreenToY(int) const { return -1; }
    virtual int vnXToScreen(double) const { return -1; }
    virtual int vnYToScreen(double) const { return -1; }
    virtual int vnGetPasSerie(int) const { return 1; }
    virtual bool vbValeursXY() const { return false; }
    virtual bool vbEstMultiType() const { return false; }
    virtual void Draw() = 0;
    virtual bool vbIsTracking() const { return false; }
    virtual int vnGetCategorieFromScreen(int, int) const { return -1; }
    virtual unsigned int vcrGetCouleurCategorieWaterfall(int) const { return COULEUR_INDEFINIE; }
    virtual unsigned int vcrGetCouleurDonneeHeatMap(double) const { return COULEUR_INDEFINIE; }
    virtual Graphe* vpclGetFils() const { return nullptr; }
    virtual double vdGetValeurGlobaleCategorie(int) const { return 0; }
    virtual const wchar_t* vcszGetFormatBulleCategorieDefaut() const { return nullptr; }

protected:
    // The kind of the class being built (set by the factory).
    void _SetTypeObjet(int eType) { m_eTypeObjet = eType; }

private:
    void _SetPas(int eAxe, double dPas);

    CTString m_sNom;
    const int32_t* m_pnMetriques = ms_tabMetriquesNormal;
    CParamGraphe m_clParamDessin;
    CParamGraphe m_clParamDemande;
    int m_nErreur = GRF_CODE_AUCUN;
    int m_eTypeObjet = GRF_TYPE_DEFAUT;
    bool m_bModeEdition = false;
    IGraphe* m_piInterface = nullptr;
    IPaletteCouleurGraphe* m_piPalettePerso = nullptr;
    IPaletteCouleurGraphe* m_piPaletteDessin = nullptr;
    IPaletteCouleurGraphe* m_piPaletteSerie = nullptr;
    int m_nNbEtapeAnim = 0;
    int m_nEtapeAnimCourante = -1;
    bool m_bWarningExec = true;
    bool m_bDureeViePropre = false;
    bool m_bOrigineUtilisateur = false;
    CData m_clData;
    IVM* m_piVM = nullptr;
};
