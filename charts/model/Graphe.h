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
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/IterateurCategorie.h"
// ---- The down-sampler the chart owns and reads itself through ----
#include "charts/axes/EchantilloneurGraphe.h"

// ---- Layout, drawing and destinations ----
#include "charts/draw/DessinGraphe.h"
class CBrosse;
struct CStylo;
struct CPoint2D;
class ILibShop;
class IMainPnt;
class IImagePNT;
class IPeintre;
class IPolice;
class IGrapheListener;
class ISupportDessinGraphe;
class CTauxDeChange;
class CGrfData;
class INQContextExtended;
class CDescPolice;
class CGraphe2DAvecAxe;
class IPaletteCouleurGraphe;
class IGraphe;
class IVM;
class IObjet3D;
class IPersistance;
template <typename T>
class CXYString;
// ---- Tooltip and mask types ----
class CAny;
class CMasqueNumerique;
class CXError;
class IInfoLangue;
struct STInfoBulleGraphe;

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

// ---- The chart is the down-sampler's source ----
class Graphe : public ISourceEchantillon {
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
    void SetInterface(IGraphe* piInterface) {
        m_piInterface = piInterface;
        m_bInterfaceModule = false;
    }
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
    // The series' refusal (60004) left pending when the last refresh stopped
    // a series' walk at the slot bound (an error already pending is kept):
    // the chart functions that refresh report it through their protocol.
    void SignaleArretBorne() {
        if (m_nErreur == GRF_CODE_AUCUN && m_clData.bBorneAtteinte()) m_nErreur = GRF_CODE_SERIES;
    }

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
    // ---- Animation step ----
    // Stores the step; the last step (the animation's step count) ends the
    // animation: the step becomes -1 and the values become the previous ones.
    void SetEtapeAnimCourante(int nEtape);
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
    // With categories: at least one whole drawn item of series (the series
    // count over vnGetPasSerie(1)); without: only an empty chart at edit
    // time (its sample data).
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
    uint32_t crGetCouleurPoint(int nSerie, int nCategorie, bool bSansRepli) const;
    // Categories by label: see the series set; refusals record 60004.
    void SetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double dValeur);
    void SetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t crCouleur);
    // The value (0 and false when no category has the label) and the point
    // colour (0xFBADC0DE and false) of series 1 at the labelled category.
    virtual bool vbGetValeurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, double* pdValeur);
    virtual bool vbGetCouleurPourLibelleCategorie(const wchar_t* pszLabel, int nSerie, uint32_t* pcrCouleur);
    // The virtual machine the chart's sources run application code on.
    void DupliqueVM(IVM* piVM) { m_piVM = piVM; }
    IVM* piGetVM() const { return m_piVM; }
    // The database engine's data-file context the data-file sources read:
    // the chart holds one reference on it (the previous one released, the
    // last one with the chart). Without one given, the context is asked
    // from the chart's virtual machine the first time it is needed.
    void SetContexteNQ(INQContextExtended* piContexte);
    INQContextExtended* piGetContexteNQ() const;
    // The engine's message of the last source it refused (a query the SQL
    // module refused), which the language layer adds to the chart's error;
    // empty when the last refusal came with none.
    void SetMessageMoteur(const wchar_t* psz) { m_sMessageMoteur.Set(psz ? psz : L""); }
    const wchar_t* pszGetMessageMoteur() const { return m_sMessageMoteur.pszGet(); }

    // ---- Per-series readings with chart-wide fallbacks (GrapheSeries.cpp) ----
    // What the drawers read of series n. A series without a setting of its
    // own (or absent) answers the chart-wide setting of the drawing
    // parameters; series -1 reads the chart-wide setting itself.
    // The kind series n is drawn with: its own kind, else the chart's drawn
    // kind; the drawn kind for every sample series of an empty chart at edit
    // time.
    int eGetTypeSerie(int nSerie) const;
    // The marker of series n at category c (c = -1: the series' own type);
    // -2 gives 0 when the series or the chart is of kind 5 or 38.
    int eGetTypePoint(int nSerie, int nCategorie) const;
    // 0..255; a negative series value gives the chart's default opacity.
    int nGetOpaciteSerie(int nSerie) const;
    // How a missing value is drawn (0 break, 1 skip, 2 as 0); -1 the chart's.
    int eGetDessinValeurNulle(int nSerie) const;
    // Smoothing: -1 the chart's, 1 yes, anything else no.
    bool bGetSpline(int nSerie) const;
    // Never for the execution product codes 6 and 30; else yes for a series
    // with a line type other than solid, or the chart's advanced-smoothing
    // setting.
    bool bGetAdvancedSpline(int nSerie) const;
    // Points joined: 0 the chart's, 1 yes, anything else no.
    bool bGetReliePoints(int nSerie) const;
    // The marker size of series n at c (c = -1: the series' own size; (-1,
    // -1) the chart's): 0 or less gives the chart's point size; multiplied
    // by the horizontal zoom factor and truncated.
    int nGetTaillePt(int nSerie, int nCategorie) const;
    // The series' line type and pen style (ETypeStylo: 0 solid, 1 dashed,
    // 2 dotted, 6 no line), solid for an absent series.
    int eGetTypeTraitSerie(int nSerie) const;
    int eGetStyleStylo(int nSerie) const;
    // Line types of the projections of 3D points (6: none).
    int eGetTypeProjectionXYSerie(int nSerie) const;
    int eGetTypeProjectionXZSerie(int nSerie) const;
    int eGetTypeProjectionYZSerie(int nSerie) const;
    // Complement 0..3 shown: a series value 0 no, 1 yes, otherwise the
    // chart-wide switch. Another complement: false.
    bool bGetComplement(int nSerie, int eComplement) const;
    // The series' own altitude bands when it uses them, else the chart's.
    const CCouleurAltitude& clGetCouleurAltitude(int nSerie) const;
    // The colour of series n: its own, else the palette's; with a custom
    // palette the series takes the palette colour of its position among the
    // drawn series.
    virtual uint32_t _vcrGetCouleurSerie(int nSerie) const;
    // Setters forwarded to the series set (refused: 60004).
    void SetReliePoints(int nSerie, int eRelie);
    void SetTypeProjectionXYSerie(int nSerie, int eTrait);
    void SetTypeProjectionXZSerie(int nSerie, int eTrait);
    void SetTypeProjectionYZSerie(int nSerie, int eTrait);
    // The altitude bands of series n for change (created), null on refusal
    // (60004).
    CCouleurAltitude* pclGetCouleurAltitudeSeriePourModif(int nSerie);
    // Series counts. First and last series of a kind (-1: every kind) in
    // the series set; 4 series for an empty chart at edit time.
    int nMinSerie(int eType) const;
    int nMaxSerie(int eType) const;
    // For a mixed chart and a kind other than -1 the number of series of
    // that kind; otherwise nMaxSerie - nMinSerie + 1.
    int nNbSerie(int eType) const;
    // The series the set holds (holes not counted).
    int nNbReelSerie() const;
    // The position (from 1) of series n among the drawn series (the series
    // the set holds, in order), 0 when n is not one; and the series drawn
    // at position n, -1 when none.
    int nGetNumSerieVirtuel(int nSerie) const;
    int nGetNumSerieReel(int nPosition) const;
    // A mixed chart whose series (kind -1 not counting) have two kinds.
    bool bEstComposite() const;
    // 0 unless the drawn kind is 1, 2, 24, 27, 40 or a mixed chart and a
    // series is on the secondary axis: then kind 40 its stored mode when
    // not 0, all others 1.
    int eGetAxeSecondaire() const;
    // The value saved before the last animated change; false when none.
    bool bGetAncienneValeur(int nSerie, int nCategorie, double* pdValeur) const;
    // Category labels of dates, times or date-times (label kinds 24, 25,
    // 26, 128, 129), of durations (27).
    bool bLabelDateHeure() const;
    bool bLabelDuree() const;
    // Levels of the time scale: 1 when the module's active version is below
    // 23, else the drawing parameters' number of levels.
    int nGetNbNiveauEchelleTemporelle() const;

    // ---- Virtual operations that every kind may override ----
    virtual bool vbGetPositionEcran() const { return false; }
    // The down-sampler's source: no screen point here (the kinds
    // with axes answer theirs), the value of the series set.
    bool vbGetPositionEcran(int, int, CPoint2D&) const override { return false; }
    bool vbGetValeur(int nSerie, int nCategorie, double& dValeur) const override {
        return vbGetValeur(nSerie, nCategorie, &dValeur);
    }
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
    // The 3D object whose transform a 3D view fits into its rectangle
    // (CVisuGraphe3D::InitUnivers); null for the kinds drawn without a view.
    virtual IObjet3D* vpiGetObjetVisuGraphe3D() const { return nullptr; }

    // ---- Parameter XML and persistence (GrapheParametresXML.cpp, charts/module/PersistanceGraphe.cpp) ----
    // The document "Korvan_Graphe" of the drawing parameters' main settings,
    // written through the XML manager of the shop into psSortie (emptied
    // first). False without the manager (error level 2) or when the manager
    // could not build or write the document.
    bool bSerialiseParametres(ILibShop* piBoutique, CXYString<char>* psSortie, CXError* pclErreur);
    // Applies to the requested parameters the elements of such a document
    // that are present and valid (an invalid one records 60003 and leaves
    // its setting alone). False without the manager, or when the text gives
    // no document or no root element.
    bool bDeserialiseParametres(ILibShop* piBoutique, const char* pszTexte, CXError* pclErreur);
    // Releases the service held; stores the flag in the requested
    // parameters; on (and not at edit time) asks for the persistence
    // service, whose absence turns the flag off again.
    void SetPersistance(int bActif);
    IPersistance* piGetPersistance() const { return m_piPersistance; }
    // Before a drawing: the stored document applied when its checksum is the
    // chart's (nothing with product code 30, no service or no support).
    void AutoRestaureParametre();
    // The document of the drawing parameters stored with the checksum of the
    // last restore (the same conditions).
    void AutoSauveParametre();
    // "<support's root>\KVGRF\<name>"; empty without a drawing support.
    void _ConstruitCheminPersistance(CTString* psChemin) const;
    // Requested kind x 100 + the sum of the requested title's character codes.
    uint32_t _dwCalcCheckSumParametres() const;
    uint32_t dwGetCheckSumParametres() const { return m_dwCheckSumParametres; }

    // ---- Value formatting, automatic masks and tooltips (charts/format) ----
    // The automatic mask of a text kind (charts/format/MasqueAutoGraphe.h).
    class CGrapheMasqueAuto;
    // The value through the mask when there is one, else FormateDouble.
    void ConstruitEtFormateValeur(double dValeur, CTString* psSortie, const CMasqueNumerique* pclMasque,
                                  int nDecimales) const;
    // The same with the automatic mask of the text kind eTexte.
    void ConstruitEtFormateValeurDirect(double dValeur, CTString* psSortie, int eTexte, int nDecimales) const;
    // The tooltip text of a point (bModeCategorie: of a whole category).
    void FormateBulle(bool bModeCategorie, int nSerie, int nCategorie, double dValeur, CTString* psSortie) const;
    // The date-time layout of tooltips on a time scale, for the language.
    CTString cszGetFormatBulleDateHeure(IInfoLangue* piLangue) const;
    // The tooltip record of the point (x, y) of the last drawing; false when
    // tooltips are off or nothing is under the point. nFiltreSerie other
    // than -1 forces the series.
    bool bGetInfoTooltip(int x, int y, STInfoBulleGraphe& stInfo, int nFiltreSerie);
    // A value or bound of a series (eInfo 0 vertical, 1 horizontal; series
    // -10001 / -10002 the axes' bounds; category -20001 / -20002 the
    // series' smallest / largest value). Errors 60029, 60030 into pclErreur.
    bool bGetInfoPointSerie(int eInfo, int eProvenance, int nSerie, int nCategorie, CAny* pclSortie,
                            CXError* pclErreur);
    // What the kinds answer for the tooltip and point queries: the item
    // under a point (the hit-test result), the values and bounds of a
    // point, the series' colour, whether the kind draws one series, the
    // kind's tooltip text. Neutral here; the kinds override them.
    virtual void _vMiseAJourInfoXY(int, int, int) {}
    virtual bool _vbGetInfoPointSerieX(int, int, CAny*) { return false; }
    virtual bool _vbGetInfoPointSerieY(int, int, CAny*, int) { return false; }
    virtual bool _vbGetBorneXAxe(int, int, CAny*) { return false; }
    virtual bool _vbGetBorneYAxe(int, int, CAny*) { return false; }
    virtual bool _vbGetMinYSerie(int, CAny*) { return false; }
    virtual bool _vbGetMaxYSerie(int, CAny*) { return false; }
    virtual bool vbGrapheAUneSerie() const { return false; }
    virtual bool _vbUpdateToolTip(STInfoBulleGraphe&) { return false; }
    // The series and category the last hit test found (-1: none).
    int nGetSerieInfo() const { return m_nSerieInfo; }
    int nGetCategorieInfo() const { return m_nCategorieInfo; }
    void SetInfoXY(int nSerie, int nCategorie) {
        m_nSerieInfo = nSerie;
        m_nCategorieInfo = nCategorie;
    }
    const wchar_t* pszGetLabelInfo() const { return m_sLabelInfo.pszGet(); }
    void SetLabelInfo(const wchar_t* psz) { m_sLabelInfo.Set(psz); }

    // ---- Layout, title and legend, text primitives, drawing entry and destinations (charts/draw) ----
    // Layout (MiseEnPage.cpp). Rectangles are left, top, right, bottom in
    // drawing units.
    // The chart rectangle on its destination; with nAjuste the margins or
    // the inner margin are taken off (warning 60100 when neither applies).
    void GetGrapheRect(tagRECT* prc, int nAjuste);
    void __AjusteGrapheRect(tagRECT* prc);
    // The chart rectangle without margins (the size of a bitmap file).
    tagSIZE GetTailleDestination();
    // Moves and resizes a manual rectangle for the chart's size against its
    // reference size (bLegende: the legend's, whose zone may come from its
    // manual rectangle).
    void __AppliqueAncrage(tagRECT* prc, int bLegende);
    // 0..8: the third of the reference area (columns left to right, rows top
    // to bottom) the rectangle's centre lies in; 0 outside.
    static int __eGetZoneAncrage(const tagRECT& rc, int nLargeur, int nHauteur);
    // Inclusive on all four sides.
    static bool __bDansRectangle(int x, int y, const tagRECT& rc);
    void __GetRectTitreAuto(tagRECT* prcTitre, int nHauteurTexte);
    void _GetRectTitreManuel(tagRECT* prcTitre);
    // The title rectangle for a text height, automatic or manual.
    void GetRectTitre(tagRECT* prcTitre, int nHauteurTexte);
    // The legend's rectangle and grid (stored as the chart's legend).
    void _GetRectLegende(stLEGENDE_DESC& stDesc, tagRECT* prcLibre, bool bReduit, bool bValeurs);
    void __GetRectLegendeAuto(stLEGENDE_DESC& stDesc, tagRECT* prcLibre, bool bReduit, bool bValeurs);
    void __GetRectLegendeManuel(stLEGENDE_DESC& stDesc, const tagRECT& rcLibre, bool bValeurs);
    // The legend's inner size: cell, grid and totals (returned as cx, cy).
    tagSIZE __GetDimInterneLegende(stLEGENDE_DESC& stDesc, const tagRECT& rcDispo, bool bValeurs);
    // Measures the item texts into stDesc.tabTailles; the cell (widest by
    // tallest, at least the square high).
    tagSIZE __GetDimInterneLegendeElements(stLEGENDE_DESC& stDesc);
    tagSIZE __GetDimInterneLegendeTotale(stLEGENDE_DESC& stDesc, tagSIZE stDepart, tagSIZE stCellule, bool bValeurs);
    static bool __bGetDimInterneLegendeValide(const tagSIZE& stTotal, const tagRECT& rcDispo);
    tagSIZE __GetDimInterneLegendeDispositionV(stLEGENDE_DESC& stDesc, tagSIZE stDepart, tagSIZE stCellule,
                                               const tagRECT& rcDispo, bool bValeurs);
    tagSIZE __GetDimInterneLegendeDispositionH(stLEGENDE_DESC& stDesc, tagSIZE stDepart, tagSIZE stCellule,
                                               const tagRECT& rcDispo, bool bValeurs);
    // Rectangles of the last drawing.
    const tagRECT& GetRectLegende() const { return m_rcLegende; }
    const tagRECT& GetRectTitreCourant() const { return m_rcTitre; }
    const tagRECT& GetRectGrapheFinal() const { return m_rcGrapheFinal; }
    void SetRectGrapheFinal(const tagRECT& rc) { m_rcGrapheFinal = rc; }
    tagRECT& rcGetLibre() { return m_rcLibre; }
    const tagRECT& GetRectZone(int nZone) const;
    void SetRectZone(int nZone, const tagRECT& rc);
    const tagRECT& GetRectTextes() const { return m_rcTextes; }
    // ---- The automatic mask of a text kind for a drawing (charts/format/MasqueAutoDessin.cpp) ----
    // A new owner of the mask (never null; its mask may be null), freed with
    // s_LibereMasqueAuto. pszRepli: the mask text when the chart's text is empty.
    CGrapheMasqueAuto* pclNouveauMasqueAuto(int eTexte, const wchar_t* pszRepli = nullptr) const;
    static void s_LibereMasqueAuto(CGrapheMasqueAuto* pclMasque);
    static const CMasqueNumerique* s_pclGetMasque(const CGrapheMasqueAuto* pclMasque);
    // ---- The text bounding rectangle the label fitting starts from ----
    void SetRectTextes(const tagRECT& rc) { m_rcTextes = rc; }
    int nGetEspaceRangeSliderHorizontal() const;
    int nGetEspaceRangeSliderVertical() const;
    bool __bTypeAvecZoomRangeSliders();
    // Run-time warning nCode (nOrigine 0: from a drawing, silent once the
    // run-time warnings are off), raised through the virtual machine when it
    // wants it.
    void LeveWarningExec(int nCode, int nOrigine);
    void _CheckWarningExec();

    // Title, legend and primitives (DessinLegende.cpp), through the
    // chart's painter.
    void DessineTitre();
    // The frame of a chart kind without axes: the chart rectangle and, unless
    // the after-data option is on, the title and the legend, which take their
    // room from it; what is left becomes the final plot rectangle. False
    // when the rectangle is empty before the legend (nothing more to draw).
    bool _bDebuteCadreSansAxe(tagRECT& rc);
    // With the after-data option: the title, then the legend, over the chart.
    void _TermineCadreSansAxe(tagRECT& rc);
    void _RenderLegende(tagRECT* prcLibre);
    void TraceCarreLegendeCouleur(int nItem, const tagRECT* prc, uint32_t crCouleur);
    // Draws (or with a non-zero kind only measures) a text; its height.
    int DessineTexteGrapheEx(const STDessinTexteGraphe& st, ETypeDessinTexteGraphe eType, tagSIZE* pstTaille);
    int DessineTexteGraphe(IPolice* piPolice, const CCouleur& clCouleur, const wchar_t* pszTexte, int x, int y,
                           int bDemiHauteur, int nAlignement, int bHorizontal, tagSIZE* pstTaille = nullptr);
    void DegradeRect(int nGauche, int nDroite, int nHaut, int nBas, const CCouleur& clDe, const CCouleur& clA,
                     bool bVertical, uint8_t nOpacite);
    // A four-point polygon.
    void Rectangle(const CStylo& clStylo, const CBrosse& clBrosse, int nGauche, int nHaut, int nDroite, int nBas);
    // The ordered corners of a Rectangle with a solid one-pixel pen of a
    // plain RGB colour leave no pixel inside the outline (at most two columns
    // or two rows, not a single point): the pen paints every pixel of the
    // corners' span, whatever the brush or a gradient painted first.
    static bool bToutEnContour(int nGauche, int nHaut, int nDroite, int nBas, const CCouleur& clStylo);
    // Those pixels as one aligned fill of the pen's colour, the raster
    // painter's cheapest primitive (the picture Rectangle gives, pixel for
    // pixel).
    void RemplitToutEnContour(int nGauche, int nHaut, int nDroite, int nBas, const CCouleur& clStylo);
    void DessineLigneRelief(int x1, int y1, int x2, int y2, const CCouleur& clRemplissage, const CCouleur& clStylo,
                            uint8_t nOpacite);
    static void s_DessinePoint(IPeintre* piPeintre, int eType, const CBrosse& clBrosse, const CStylo& clStylo,
                               const CPoint2D& ptCentre, int nRayon);
    void DessinePoint(int nSerie, int nCategorie, const CStylo& clStylo, const CBrosse& clBrosse, int x, int y,
                      double dValeur, bool bAfficheValeur, int nRayon);
    // Legend items, numbered by the kind.
    virtual int _vnGetNbItemLegende();
    virtual int _vnGetItemLegendeSuivant(int nItem);
    virtual const wchar_t* _vpzGetItemLegende(int nItem);
    virtual void _vTraceCarreLegende(int nItem, const tagRECT* prc);
    virtual bool _vbLegendevaleur() { return false; }
    // The text of a legend item; at edit time an empty one is replaced by
    // message 6103 with the item number.
    CTString _sTexteItemLegende(int nItem);

    // Drawing entry (DessinEntree.cpp). May replace the chart: the caller's
    // reference then points at the new object.
    static void s_Dessine(Graphe*& rpclGraphe, int bAttacheSeul, int bRafraichit);
    void Dessine(int bAttacheSeul, int bRafraichit);
    bool bDessineChamp(int bAttacheSeul, int bRafraichit);
    bool bAttacheChamp(int bForce);
    void DetacheChamp();
    bool bEstAttacheChamp() const { return m_bAttacheChamp; }
    void EffaceDessin(int nMode);
    void LibereInterface();
    void SetSupportDessin(ISupportDessinGraphe* piSupport);
    // The support of the drawing parameters, else the requested one.
    ISupportDessinGraphe* piGetSupportDessin() const;
    void SetDestinationNULL(CParamGraphe* pclParam);
    void SetDestinationFichier(int eDestination, const wchar_t* pszChemin);
    bool bDestinationValide() const;
    // The support's main window when the destination is the control, else none.
    void* hGetFenPrincipale() const;
    bool bEnregistreBMP(const wchar_t* pszChemin);
    // A new image of the chart (counted), or null (60001).
    IImagePNT* piEnregistreImage(tagSIZE stTaille);
    IMainPnt* piGetMainPnt();
    // The painter module object, when the caller already has it (not counted).
    void SetMainPnt(IMainPnt* piMainPnt) { m_piMainPnt = piMainPnt; }
    // The painter of the drawing in progress (not counted), or null.
    IPeintre* piGetPeintre() const { return m_piPeintre; }
    void SetDestinationPeintre(IPeintre* piPeintre);
    // A font of the painter (counted), its height scaled by the support's
    // factor for it and the zoom; null without painter.
    IPolice* piCreePoliceGraphe(const tagLOGFONTW* pstLogFont, double dZoom);
    static void GetTextSize(IPeintre* piPeintre, IPolice* piPolice, const wchar_t* pszTexte, tagSIZE* pstTaille);
    // Takes the currency-rate table of the rate library (component 1 of the
    // library shop), kept for the currency masks; none without the library.
    void InitTauxChange();
    const CTauxDeChange* pclGetTauxChange() const { return m_pclTauxChange; }
    // The library shop the painter module is asked from (set with the
    // module data), and the registry charts are replaced in.
    void SetBoutique(ILibShop* piBoutique) { m_piBoutique = piBoutique; }
    ILibShop* piGetBoutique() const { return m_piBoutique; }
    static void s_SetRegistre(IRegistreGraphes* piRegistre) { s_piRegistre = piRegistre; }
    static IRegistreGraphes* s_piGetRegistre() { return s_piRegistre; }
    // Keeps its values as the previous ones (animations).
    virtual void vSauveAnciennesValeurs();
    // The interface object moves from the old object of a replaced chart
    // to the new one with the chart's own reference on it; the hook (set by
    // the chart interface) re-points the interface at its new chart.
    void _PrendInterface(Graphe& clAncien);
    static void (*s_pfnRepointeInterface)(IGraphe* piInterface, Graphe* pclNouveau);
    bool bPossedeInterface() const { return m_bPossedeInterface; }
    void SetPossedeInterface(bool b) { m_bPossedeInterface = b; }
    // Makes the interface object when there is none (set by the chart
    // interface; the chart then holds its reference).
    static IGraphe* (*s_pfnCreeInterface)(Graphe* pclGraphe);
    // Releases the chart's own reference on its interface (set by the chart
    // interface).
    static void (*s_pfnLibereInterface)(IGraphe* piInterface);
    // Whether the kind the chart was first asked for was recorded.
    bool bCategorieHorizontaleInitiale() const { return m_bCategorieHorizontaleInitiale; }
    // What the destruction of a chart leaves of its drawing: the control it
    // is attached to, the painter.
    void _LibereDessin();
    void SetListener(IGrapheListener* piListener) { m_piListener = piListener; }
    IGrapheListener* piGetListener() const { return m_piListener; }

    // ---- Module data and what the chart interface keeps in the chart ----
    // Stores the module data (its shop becomes the chart's); the emulated
    // compact mode picks the compact metrics (with bSetup the requested axes
    // word 160 becomes 0). Defined with the module data (charts/module).
    void SetGrfData(CGrfData* pclDonnees, int bSetup);
    CGrfData* pclGetGrfData() const { return m_pclGrfData; }
    // Set by every setter of the chart interface.
    bool bGetParamModifies() const { return m_bParamModifies; }
    void SetParamModifies(bool b) { m_bParamModifies = b; }
    bool bGetModifieUser() const { return m_bModifieUser; }
    void SetModifieUser(bool b) { m_bModifieUser = b; }
    int bGetDroiteAGauche() const { return m_bDroiteAGauche; }
    void SetDroiteAGauche(int b) { m_bDroiteAGauche = b; }
    void SetNbEtapeAnim(int n) { m_nNbEtapeAnim = n; }
    // The interface is this module's own (charts/module/InterfaceGRF.h): its
    // chart pointer is cut when the chart goes. Another object set with
    // SetInterface is not called back.
    void SetInterfaceModule(IGraphe* piInterface) {
        m_piInterface = piInterface;
        m_bInterfaceModule = piInterface != nullptr;
    }

    // ---- Hit test, category walk, animation values ----
    // The hit-test result of the chart (what lies under the last point asked).
    CGrapheInfoXY& clGetInfoXY() { return m_clInfoXY; }
    const CGrapheInfoXY& clGetInfoXY() const { return m_clInfoXY; }
    // A counted walk over categories first to last (the caller releases
    // it). With limit > 0, a range of at least limit categories and the
    // drawing parameters' down-sampling allowed, the down-sampler's walk
    // over limit triangle samples of the series; otherwise the simple walk.
    IIterateurCategorie* DemarreParcoursCategorie(int nSerie, int nPremiere, int nDerniere, int nLimite) const;
    // ---- The down-sampler ----
    // With limit > 0, last - first >= limit and down-sampling allowed by the
    // drawing parameters, the sampler's triangle samples of the series
    // (limit buckets); otherwise the simple walk. The form with an
    // aggregation kind other than 0 gives the sampler's groups of categories
    // closer than nDistance pixels (the simple walk for kind 0). Both cache
    // the series' samples until the cache is cleared (before each drawing).
    IIterateurCategorie* DemarreParcoursCategorie(EAlgoAgregationEchantillon eAlgo, int nSerie, int nPremiere,
                                                  int nDerniere, int nDistance) const;
    IEchantilloneurGraphe* vpiGetEchantilloneur() { return &m_clEchantilloneur; }
    const CEchantilloneurGraphe& clGetEchantilloneur() const { return m_clEchantilloneur; }
    void ViderCacheEchantillons() { m_clEchantilloneur.vClearCache(); }
    const ISourceEchantillon* vpiAsSourceEchantillon() const { return this; }
    // The value of (series, category) at the current animation step:
    // s / n x (v - old) + old (old 0 when none); unchanged outside an
    // animation or on a real-time interval of a time scale. False when the
    // chart has no value there.
    virtual bool _vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const;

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
    mutable INQContextExtended* m_piContexteNQ = nullptr;
    CTString m_sMessageMoteur;
    // The persistence service (one reference) and the checksum of the last restore.
    IPersistance* m_piPersistance = nullptr;
    uint32_t m_dwCheckSumParametres = 0;
    // ---- Layout results, painter and links of the drawing ----
    tagRECT m_rcLibre{};
    tagRECT m_rcGrapheFinal{};
    tagRECT m_rcTitre{};
    tagRECT m_rcLegende{};
    tagRECT m_arcZones[GRF_NB_ZONES]{};
    tagRECT m_rcTextes{};
    IPeintre* m_piPeintre = nullptr;
    IMainPnt* m_piMainPnt = nullptr;
    ILibShop* m_piBoutique = nullptr;
    IGrapheListener* m_piListener = nullptr;
    bool m_bAttacheChamp = false;
    bool m_bPossedeInterface = false;
    bool m_bPremierDessin = true;
    bool m_bCategorieHorizontaleInitiale = false;
    int m_eTypeDessine = -1;  // the kind the drawing entry settled on
    const CTauxDeChange* m_pclTauxChange = nullptr;  // owned by the rate library
    static IRegistreGraphes* s_piRegistre;
    // ---- Module data and interface flags ----
    CGrfData* m_pclGrfData = nullptr;
    bool m_bParamModifies = false;
    bool m_bModifieUser = false;
    int m_bDroiteAGauche = 0;
    bool m_bInterfaceModule = false;
    // ---- The last hit test's answer (tooltips) ----
    CGrapheInfoXY m_clInfoXY{this};
    // ---- The down-sampler and its cache ----
    CEchantilloneurGraphe m_clEchantilloneur;
    int m_nSerieInfo = -1;
    int m_nCategorieInfo = -1;
    CTString m_sLabelInfo;
};
