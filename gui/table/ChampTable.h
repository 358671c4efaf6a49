// The table (control type 9): a list whose rows are cut into columns, with
// optional breaks (groups of rows under a header and above a footer) and an
// optional rotated display. This holds what its Qt view, its controller and
// the looper's support windows work with; the columns and the cell edit
// come with the rest of the table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/values/Any.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/TableSaisie.h"

class CAllOperationColonne;
class CAttributBase;
class CBlocRuptureZR;
class CColonneDeTable;
class CConteneurChamp;
class CInfoDessin;
class CMenu;
class CPlanDuChamp;
class CRuptureZR;
class CVueChampTable;
class QWidget;
// ---- Data-file tables ----
class INQDataSourceDescription;
class INQItemDescription;
// ---- Saved user configuration ----
namespace config_table {
struct STConfigTable;
}

// ---- Added for the table's controller (the header and border zones) ----
// A zone of the header or border outside the client area (0: none).
using ENCZone = int32_t;
// The column and row of a zone, and a third value of the zone.
struct STPosLoupe {
    int32_t nColonne = -1;
    long nLigne = -1;
    int32_t nValeur = 0;
};
// ---- end of the controller's block ----

// What the controls of a row reach through the table or looper that owns
// the row's values (attributes and cells ask it their value, their
// attribute and the row's state).
class IBaseAttribut {
public:
    virtual bool vbAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete) = 0;
    virtual CAttributBase* vpclGetAttributAssocieChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) = 0;
    virtual CAttributBase* vpclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) = 0;
    virtual bool vbChampLieAuFichieParcouru(CChamp* pclChamp) = 0;
    virtual CConteneurChamp* vpclGetConteneur() = 0;
    virtual const wchar_t* vpszGetNom() = 0;
    virtual int64_t vnAjouteLigneVidePourSaisieAuto() = 0;
    virtual bool vbLigneSaisieAuto(long nLigne) = 0;
    virtual bool vbEstChampPrincipal() = 0;
    virtual void vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) = 0;
    virtual const CAny* vpclGetCellValueConst(int nCol, int64_t nLigne) = 0;
    virtual void vGetPropXChampAncreSurLigne(CChamp* pclChamp, int64_t nLigne, CAny* pclValeur) = 0;
    virtual CChampTable& vrclGetChampTable() = 0;

protected:
    ~IBaseAttribut() = default;
};

// A host that finds the control under a point of its rows; its questions
// come with the looper's row controls.
class IPourChampFromPos {
protected:
    ~IPourChampFromPos() = default;
};

// The host of row controls (a table, a looper, a break block, a container
// column) as those controls see it: the attribute side, then the drawing
// and notification questions of the row being drawn or edited.
class IZROuColConteneur : public virtual IBaseAttribut, public virtual IPourChampFromPos {
public:
    virtual IZROuColConteneur* vpiGetIZROuConteneur() = 0;
    virtual bool vbDessinLigneEnCoursDeSurvol() = 0;
    virtual bool vbDessinChampEnCoursDeSurvol(CChamp* pclChamp) = 0;
    virtual bool vbDessinLigneEnCoursEstGrise() = 0;
    virtual bool vbDessinLigneEnCoursDeSaisie() = 0;
    virtual uint32_t vclGetCouleurDessinTexteEnCours() = 0;
    virtual uint32_t vclGetCouleurDessinTexteSaisie() = 0;
    virtual uint32_t vclGetCouleurDessinTexteSaisieAt(int64_t nLigne) = 0;
    virtual void vGetGrowAncrageCellCourante(CChamp* pclChamp, int* pnDx, int* pnDy) = 0;
    // Whether the host is in input.
    virtual bool vbEnSaisie() = 0;
    virtual bool vbPassageEnSaisieIZR(CChamp* pclChamp, int nCause) = 0;
    virtual bool vbInDeplaceChampSurElement() = 0;
    virtual uint32_t vclGetCouleurFondGraphe() = 0;
    virtual bool vbDessinFondGraphe() = 0;
    virtual void vDessinJaugeChangementImage() = 0;
    virtual void vonModifChampZRByUser(CChamp* pclChamp) = 0;
    virtual void vonModifChampZR(CChamp* pclChamp) = 0;
    virtual void vonModifChampOnChangeAgencement(CChamp* pclChamp) = 0;
    virtual void vonModifSaisieByUser(CChamp* pclChamp) = 0;
    virtual bool vonInvalidateChamp(CChamp* pclChamp, const tagRECT* prc, unsigned nFlags) = 0;
    virtual void* vonContextMenuChampZR() = 0;
    virtual void vOnExplorerAccepte() = 0;
    virtual void vCopieLienNQOuMosaChampVersAttibut(CChamp* pclChamp, CAttributBase* pclAttribut) = 0;
    virtual void vSetFocusChampZR(CChamp* pclChamp, int nCause) = 0;
    virtual void vInvalidateAllOnModiChamp(CChamp* pclChamp) = 0;
    virtual void vInvalidateRectChampTouteLigne(CChamp* pclChamp) = 0;
    virtual void vInvalidateChampAtLigneCourante(CChamp* pclChamp) = 0;
    virtual CChamp* vpclGetChampFocusZR() = 0;
    virtual void vAttributEtAncrageLigneEnCoursVersPropChamp() = 0;
    virtual bool vbScrollWindowEnCours() = 0;
    virtual bool vbInAttributVersPropChamp() = 0;
    virtual void* vpGetParentInstanceParLigne() = 0;
    virtual bool vbCreeToutInstanceLigneVisible() = 0;
    // The row holding the value, -1 when none or past the rows.
    virtual int64_t vnGetSafeValeurPosition() = 0;
    virtual void vGetRectMaxDeplE3OrigClientFen(tagRECT* prc) = 0;
    virtual void vSetForceValeurPosition(int64_t nLigne) = 0;
    virtual bool vbSelectionLigneSurClicChamp(CChamp* pclChamp) = 0;
    virtual bool vbEstFilsDirect(CChamp* pclChamp) = 0;
    // The host's plane membership, which its row controls share.
    virtual CPlanDuChamp& vclGetPlanZR() = 0;
    virtual tagPOINT vstGetPosLigne(int64_t nLigne) = 0;

protected:
    ~IZROuColConteneur() = default;
};

// A control that can be exported or printed (its operations come with the
// table's export and printing).
class IExportOuImpression {
protected:
    ~IExportOuImpression() = default;
};

// Reads past a grouped-header block (a word, then a size counted from its
// own first byte): the desktop shows no grouped header.
void DeseriaaliseCEnteteColMultiDansLeVide(CKVBuffer& clBuffer);

class CRelaisSaisieTable final : public ITableSaisie {
public:
    CRelaisSaisieTable() = default;
    // A copied table's relay answers for its own table once linked.
    CRelaisSaisieTable(const CRelaisSaisieTable&) {}
    CRelaisSaisieTable& operator=(const CRelaisSaisieTable&) { return *this; }
    void SetTable(CChampTable* pcl) { m_pclTable = pcl; }
    bool vbEnSaisie() override;
    bool bModeCompat55() override;
    int eActionUser() override;
    bool _vbAscenceurHReallyNeeded() override;
    void _SimuleOperationHScroll(int bDroite) override;
    bool bDerniereLigne(long nLigne) override;
    long nGetElementCourant() override;
    bool SaisieVaGauche() override;
    bool SaisieVaDroite(int nOption) override;
    bool SaisieVaLignePrec() override;
    bool SaisieVaLigneSuiv() override;
    bool SaisieVaPremier() override;
    bool SaisieVaDernier() override;
    bool SaisieVaPageUp(int nOption) override;
    bool SaisieVaPageDown(int nOption) override;
    bool __ValideSaisieEtVaDroite(int bControl, int nColonne) override;
    bool __ValideSaisieEtSort(CChamp* pclSaisie, int nOption) override;
    void _vOnAnnuleSaisie() override;
    int nGetNumColFromChamp(CChamp* pclSaisie) override;
    void onModifSaisieByUser(CChamp* pclChamp) override;

private:
    CChampTable* m_pclTable = nullptr;
};

// A hash table from (row, level, header flag) to the trigger answer, 43
// buckets at creation, one allocated record per entry.
class CCacheRupture {
public:
    static constexpr size_t NB_SEAUX = 43;
    CCacheRupture() : m_tabSeau(NB_SEAUX, nullptr) {}
    ~CCacheRupture() { VideCache(); }
    CCacheRupture(const CCacheRupture&) = delete;
    CCacheRupture& operator=(const CCacheRupture&) = delete;
    // (level * 77777 + low 32 bits of the row) times 1 for a header and
    // 100000 for a footer, in 32-bit arithmetic.
    static uint32_t sdwHash(int64_t nLigne, int nRupture, bool bHaut);
    bool bCherche(int64_t nLigne, int nRupture, bool bHaut, int32_t* pnValeur) const;
    void Ajoute(int64_t nLigne, int nRupture, bool bHaut, int32_t nValeur);
    void VideCache();
    size_t nGetNbEntree() const { return m_nNb; }

private:
    struct STEntree {
        int64_t nLigne;
        int32_t nRupture;
        int32_t bHaut;
        int32_t nValeur;
        STEntree* pSuivant;
    };
    std::vector<STEntree*> m_tabSeau;
    size_t m_nNb = 0;
};

class CChampTable : public CChampListe, public virtual IZROuColConteneur, public virtual IExportOuImpression {
public:
    CChampTable();
    ~CChampTable() override;

    uint32_t dwGetId() override { return 9; }
    int nGetIDObjet() override { return 9; }
    int hResCreateStyle() override;
    // The table view for kind 3.
    CVueBase* vpclCreateVue(int nType) override;
    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;

    // Whether the table has breaks, and the total height (screen units) of
    // the visible break headers above a row (0 without breaks).
    // A table read with breaks has them; SetAvecRupture forces the answer
    // for a table whose break blocks are not built.
    bool vbAvecRupture() override { return m_bAvecRupture != 0 || _bAvecRuptureBloc(); }
    void SetAvecRupture(bool b) { m_bAvecRupture = b; }
    virtual int _nGetHauteurRuptureHaut(long nLigne);
    void SetHauteurRuptureHaut(int n) { m_nHauteurRuptureHaut = n; }
    // Shown turned by 90 degrees (rows run left to right).
    bool vbModeRotation90() override { return m_bRotation90 != 0; }
    void SetModeRotation90(bool b) { m_bRotation90 = b; }

    // The table's view while it has one, else null.
    CVueChampTable* pclGetVueTable();
    CVueChampTable* pclGetVueChampTable() { return pclGetVueTable(); }

    // ---- Added for the table's controller: what it hands over; the
    // defaults do nothing until the table's logic lands ----
    // The columns' creation step, the totals, the header height.
    virtual void InitEnCreationAvantLe1erMessage();
    virtual ENCZone veGetZoneFromPosNCExt(int x, int y, STPosLoupe* pstPos);
    virtual bool vbOnDebutClicZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt, const CInfoEveSouris& clInfo);
    virtual bool bOnDeplacementSourisZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt, unsigned long nBoutons, long nReserve);
    virtual bool vbOnFinClicDroitZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt);
    virtual void OnDebutClicTable(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme);
    // Sets *pbTraite when the table handled the release.
    virtual void OnFinClicTable(const CInfoEveSouris& clInfo, int* pbTraite);
    virtual void OnLButtonUpScrollDoigt(const CInfoEveSouris& clInfo);
    // The effective action state (EActionUser: 0 no selection ... 5 input
    // without selection), from the configured one and the control state.
    virtual int eActionUser();
    // The mouse interaction state (0 none, 2 a header action under way).
    int nGetEtatAction() const { return m_nEtatAction; }
    virtual void ChangeEtatAction(int eEtat);
    // The width of the row headers (screen units).
    virtual int nGetLargeurEnteteLigne() { return 0; }
    // The timer of a table filled by a query (-1 none) and its tick.
    virtual int nGetIdTimerLectureSql() { return -1; }
    virtual void _OnReadEnregSqlTable();  // ChampTableFichier.cpp
    virtual void __Rot90_onVScroll(unsigned long nCode, long nPosition);
    virtual bool bModeRecherche() { return m_bModeRecherche != 0; }
    virtual void _DesactiveModeRecherche();
    virtual bool GereKeyDownAvantAncetre(const CInfoEveClavier& clInfo);
    // The columns the user sees (without the automatic attributes).
    virtual int nGetNbColonne() { return _nGetNbColonneSansAttAuto(); }
    virtual void OnResizeColTableFromUser(int nPos, int nCol);
    virtual void OnTrieColTableFromUser(int nCol, int nSens);
    // The client height the table lays its rows in.
    int nGetHauteurClientTable() const { return m_nHauteurClient; }
    void SetHauteurClientTable(int n) { m_nHauteurClient = n; }
    // ---- end of the controller's block ----

    // ==== Creation, identity, record and lifecycle (ChampTable.cpp,
    // ChampTableEnregistrement.cpp) ====
    // The object factory's creation (type 9).
    static int32_t hResCreateInstance(void** ppObjet);
    // The list's, then word wrapping off on the header caption; 0x80004005
    // when the list part fails.
    int hResInit() override;
    // The event codes a table handles, each list ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    bool bStateValide(int nEtat) override { return nEtat >= 0 && nEtat <= 5; }

    // ---- Record ----
    // Written at 647, read from 605 to 712.
    static constexpr int32_t VERSION_TABLE = 647;
    static constexpr unsigned VERSION_TABLE_MIN = 605;
    static constexpr unsigned VERSION_TABLE_MAX = 712;
    // The breaks section's version written.
    static constexpr int32_t VERSION_RUPTURES = 1012;
    // The fewest bytes one column (its type id) and one break block (at
    // least its size, its two flags and a part's version) take in a
    // record: counts are bounded by the bytes left with these.
    static constexpr size_t TAILLE_MIN_COLONNE = 4;
    static constexpr size_t TAILLE_MIN_RUPTURE = 16;
    // The extra style record of the editor: its tag range.
    static constexpr int32_t STYLE_EDITION_MIN = 7551;
    static constexpr int32_t STYLE_EDITION_MAX = 7571;
    using CChampListe::_vDeserialize;
    using CChampListe::_vSerialize;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    // The list's record and the table's own items (what follows the
    // control-common record).
    void SerialiseTable(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    void xDeserialiseTable(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    // The table's own items alone (after the list's record).
    void _SerialiseItemsTable(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    void _xDeserialiseItemsTable(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    void _DerialiseColonnes(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    void sSerialiseColonne(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions, int nNombre,
                           const std::vector<CColonneDeTable*>& tabColonnes);
    virtual bool bSupporteColonneConteneur() { return false; }
    void _SerialiseRupture(CKVBuffer& clBuffer, int nVersion, const COptionsSerializeObj& clOptions) const;
    void _DeserialiseRupture(CKVBuffer& clBuffer, int nVersion, const COptionsDeserializeObj& clOptions);
    // Skips a grouped-header block.
    static void _DeserialiseEnteteMulti(CKVBuffer& clBuffer, int nVersion);
    void _vStyleToBufferEdition(CKVBuffer& clBuffer) override;
    void _StyleFromBufferEdition(CKVBuffer& clBuffer) override;
    // The version of the table record last read (0 none).
    int32_t nGetVersionTableLue() const { return m_nVersionTableLue; }

    // ---- Lifecycle ----
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // Bit 0 of the flags: the breaks' initialisation code first.
    void vExecutePCodeInit(unsigned nFlags) override;
    void InitApresPCodeInit() override;
    void vInitApresPCodeFinInitFen() override;
    void vPreDestroy() override;
    void _FreeNQObject();
    // Where the column edit controls wait between entries.
    static constexpr int POSITION_HORS_VUE = -2000;
    static constexpr int TAILLE_IMAGE_PLUS_MOINS = 16;
    // Each shown break gets the column or attribute its rows group by.
    void _CreeAttributPourToutesRuptures();
    // The configured action state applied again, the selection kept.
    void _ReappliqueActionPossible();
    // Some visible column can be edited.
    bool _bColonneSaisissableExiste() const;
    // The control's step, then the row count brought up to date when the
    // state changed on a live control.
    void SetState(FEN_ETAT eEtat) override;
    // The window and the container are handed to each column's control.
    void SetFenetrePrincipale(CFenPrincipale* pclFen) override;
    void SetConteneur(CConteneurChamp* pclConteneur) override;
    // The control's step, then the header height recomputed.
    void vDiscardFontCache() override;
    void vOnUniteMultiplateformeChange() override;
    // Bit 1 on a file-bound table: nothing reset; else the list's, and with
    // bit 0 the totals recomputed when they are on.
    bool vbResetValue(int nCause) override;
    // The scroll bars resized, the plus and minus images reloaded, the
    // style copied to the columns, a redraw, then the list's step.
    void onModifStyle() override;
    // The control's texts, the ten total captions while totals are on
    // (accessor 20003), then each column's texts.
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;
    static constexpr int ID_LIBELLE_TOTAL_TRADUCTION = 20003;
    // The control's step; the total captions from the second table when
    // totals are on in all three; each column's title, message and input
    // mask from the other language unless the program changed them.
    void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) override;
    // The list's footprint without its own size, the table's texts, and the
    // table's own size unless bit 0 is set.
    int vnGetTaillePourDump(unsigned nFlags) override;
    // The control's; in the editor a changed default row height of a table
    // with breaks is handed to the breaks.
    void xStyleFromBuffer(CSimpleBuffer* pclEntree) override;
    // The other table's style record copied into this one's.
    void CopieStyleFrom(CChampTable& clAutre);
    // Rows stacked downward (side by side in rotation mode once the
    // rotated layout lands).
    CLayoutManager_Base* _vpclCreeLayout() override;
    void RechargeImage() override;
    // The plus and minus images of hierarchical tables, from the two image
    // names of the style record.
    void __ChargeImageDefaut();
    void _RazStyleColSaisie(CColonneDeTable*) {}
    // The plus and minus images: the image (its name, its style, loaded on
    // first use through the table) and its size (screen units, 16 by 16
    // product units).
    struct STImagePlusMoins {
        CImagePourProp clImage;
        int nLargeur = TAILLE_IMAGE_PLUS_MOINS;
        int nHauteur = TAILLE_IMAGE_PLUS_MOINS;
    };
    const STImagePlusMoins& stGetImagePlus() const { return m_stImagePlus; }
    const STImagePlusMoins& stGetImageMoins() const { return m_stImageMoins; }
    // At the header's left, centred in its height, the break picture's
    // size: where the view draws it and a click finds it.
    void GetRectBtnEnrouleAutoRupture(const tagRECT& rcPartie, tagRECT* prc) const {
        if (!prc) return;
        const int dy = (rcPartie.bottom - rcPartie.top - m_stImagePlus.nHauteur) / 2;
        *prc = tagRECT{rcPartie.left, rcPartie.top + dy, rcPartie.left + m_stImagePlus.nLargeur,
                       rcPartie.top + dy + m_stImagePlus.nHauteur};
    }

    // ---- Action state ----
    // The language's 0, 1, 2 become 5, 3, 4; others pass unchanged.
    static void __EtatUserVersInternal(int32_t& eEtat);
    void SetActionPossible(int32_t eEtat);
    void __SetActionPossible(int32_t eEtat);
    int32_t _eGetActionUserIgnoreEtat() const { return m_bIgnoreEtat ? 0 : m_eActionUserIgnoreEtat; }
    int32_t eGetActionUserConfigure() const { return m_eActionUserConf; }
    bool bMultiSelection() override;
    // Effective automatic edit: on, not a gallery, editing allowed.
    virtual bool vbSaisieAuto() { return _vbSaisieAuto(); }
    bool _vbSaisieAuto() override { return m_bSaisieAuto != 0 && vbSaisieAutorisee(); }
    void SetSaisieAuto(bool b) { m_bSaisieAuto = b; }

    // ---- Accessors of the state ----
    int nGetMargeGaucheColonne() const { return m_anMargeColonne[0]; }
    int nGetMargeHautColonne() const { return m_anMargeColonne[1]; }
    int nGetMargeDroiteColonne() const { return m_anMargeColonne[2]; }
    int nGetMargeBasColonne() const { return m_anMargeColonne[3]; }
    void SetMargeColonne(int g, int h, int d, int b) { m_anMargeColonne[0] = g, m_anMargeColonne[1] = h, m_anMargeColonne[2] = d, m_anMargeColonne[3] = b; }
    int nGetHauteurLigneDefautKV() const { return m_nHauteurLigneDefaut; }
    bool bSelectionParColonneActive() const { return m_bSelectionParColonne != 0; }
    bool bSelectionParCelluleActive() const { return m_bSelectionParCellule != 0; }
    void SetSelectionParColonne(bool b) { m_bSelectionParColonne = b; }
    void SetSelectionParCellule(bool b) { m_bSelectionParCellule = b; }
    bool bGetOperationAutomatique() const { return m_bOperationAuto != 0; }
    void SetOperationAutomatique(bool b);
    bool bGetPosOperationAutomatiqueSousTable() const { return m_nPosOperationAuto != 0; }
    void SetPosOperationAutomatiqueSousTable(bool b) { m_nPosOperationAuto = b; }
    CAllOperationColonne& clGetTotaux() { return *m_pclTotaux; }
    bool bGetMenuCtxAuto() const { return m_bMenuCtxAuto != 0; }
    void SetMenuCtxAuto(bool b) { m_bMenuCtxAuto = b; }
    bool bTableDeSaisie() const { return m_bTableSaisie != 0; }
    int nGetModeSauvegardeConfig() const { return m_nModeSauveConfig; }
    int nGetHauteurLigneMax() const { return m_nHauteurLigneMax; }
    bool bEnteteMulti() const { return false; }
    void* piGetEnteteMulti() const { return nullptr; }
    void SetEnteteMulti(bool b) { m_bEnteteMulti = b; }
    void SetActiveAjoutElemSuppl(bool b) { m_bAjoutElemSuppl = b; }
    void SetNbMaxAjoutElemSuppl(int64_t n) { m_llNbMaxAjoutElemSuppl = n; }
    // ---- The loading-state display switched on (ChampTableFichier.cpp) ----
    void SetAvancementVisibleKL(bool bAffiche);
    void SetAfficheFIDetailLigneSurvol(bool b) { m_nValeurConservee2 = b; }
    int vnGetActionAutoriseeSource() override { return m_nActionSourceMosa; }
    bool bFaaEnrouleAutoRuptureActif() const { return m_bFaaEnrouleRupture != 0; }
    // The multi-line title flag of the style record.
    bool bGetTitreMultilignes() const;
    void SetTitreMultilignes(bool b);
    // Breaks: the blocks in level order.
    int nGetNbRupture() const { return vbModeRotation90Const() ? 0 : static_cast<int>(m_tabRupture.size()); }
    CBlocRuptureZR* pclGetRupture(int i) const { return m_tabRupture[static_cast<size_t>(i)]; }
    int nGetNumRuptureFromPtr(const CBlocRuptureZR* pcl) const;
    void _SupprimeTouteLesRuptures(int bFermeture);
    // Breaks can be shown: not rotated, and a looper or not browsing the
    // data file page by page; blocks exist and can be shown.
    bool bRuptureSupportOk() const;
    bool _bAvecRuptureBloc() const { return !m_tabRupture.empty() && bRuptureSupportOk(); }
    bool vbAvecRuptureRepliee() override { return _bAvecRuptureBloc() && m_bAvecLigneInvisibleOuRepliee != 0; }
    bool vbAvecLigneInvisibleOuRepliee() override { return m_bAvecLigneInvisibleOuRepliee != 0; }
    // The block of a level, null for a bad level or a rotated table.
    CBlocRuptureZR* pclGetBlocRupture(int nRupture) const;
    // The level whose header or footer part is the object / whose block it is, else -1.
    int nGetIndiceRuptureFromPtr(const void* pclObjet) const;
    // Trigger tests: the break of that level starts (header) or ends
    // (footer) at the row.
    bool bRuptureDeclanchee(int64_t nLigne, int nRupture, bool bHaut) { return _bRuptureDeclanchee_OBJ(nLigne, nRupture, bHaut); }
    bool bHautDeRuptureDeclanche(int64_t nLigne);
    bool _bRuptureDeclanchee_OBJ(int64_t nLigne, int nRupture, bool bHaut);
    bool _bRuptureDeclanchee_OBJ_SansCache(int64_t nLigne, int nRupture, bool bHaut);
    // The driving value of a row read in place (false: missing).
    bool _bGetValRupture(int nRupture, int64_t nLigne, const CAny** ppclValeur);
    bool __bValRuptureLigneEgales(int nRupture, int64_t nLigneA, int64_t nLigneB);
    void _InvalideCacheRupture() { m_pclCacheRupture.reset(); }
    CCacheRupture* pclGetCacheRupture() const { return m_pclCacheRupture.get(); }
    // The part shown at the row (options bit 0 header, bit 1 presence ignored).
    bool _bRuptureVisible(int64_t nLigne, int nRupture, unsigned nOptions);
    // Group bounds: the row where the group of the row starts (header) or
    // ends (footer), -1 when the row does not exist; the cell of nCol of
    // that row copied to *pclValeur when asked.
    int64_t __nGetIndiceRuptureVisible(int nRupture, int64_t nLigne, bool bHaut, int nCol = -1, CAny* pclValeur = nullptr);
    // Options bit 0 forces header, bit 1 forces footer.
    int64_t nIndiceRuptureVisible(const CRuptureZR* pclPartie, int64_t nLigne, unsigned nOptions);
    // ---- Heights (display units) ----
    int _nGetHauteurRupture(int nRupture, bool bHaut);
    int nGetSigmaHauteurHautDeRupture(int n);
    int _nGetSigamHauteurBasDeRupture(int n);
    int nGetSigmaHauteurHautDeRuptureEd(int n, int nOption);
    int _nGetSigmaHauteurRupture();
    int nGetSigmaHauteurBasRuptureEdAvant(int n);
    // Option 0 all shown headers, 1 without the pinned ones, 2 only those.
    int nGetSigmaHauteurHautDeRuptureVisibleAt(int64_t nLigne, int n, int nOption = 0);
    int nGetSigmaHauteurBasDeRuptureVisibleAt(int64_t nLigne, int n);
    int nGetSigmaHauteurHautDeRuptureInvisibleAt(int64_t nLigne, int n);
    int nGetNbHautRuptureInvisible(int64_t nLigne);
    // Bit 1 headers, bit 0 footers.
    int _nHauteurRuptureSurLigne(int64_t nLigne, unsigned nQuoi);
    int vnGetHauteurLigneRepliee(long nLigne) override;
    bool _vbLigneEstInvisibleOuRepliee(long nLigne, const STElemListe& stElem) override;
    bool vbGetTailleRuptureLayout(long nLigne, int* pnHaut, int* pnBas) override;
    bool vbAvecBasDeRuptureLayout() override { return _bAvecRuptureBloc(); }
    // The offset of a part from the top of the row's block.
    void _GetPosRuptureSelonHauteurLigne(int64_t nLigne, const CRuptureZR* pclPartie, tagPOINT* ppt, int nHauteurLigne);
    void GetPosRupture(const CRuptureZR* pclPartie, tagPOINT* ppt);
    // ---- Pinned headers ----
    struct STHautToujoursVisible {
        int64_t nLigne;
        int nRupture;
        tagRECT rc;
    };
    // The pinned headers over the first displayed row, each with its row
    // and rectangle (option 2: not pushed by the next group's header).
    std::vector<STHautToujoursVisible> _tabVisiteHautRuptureToujourVisible(int nOption);
    bool _bGetRectHautRuptureToujourVisible(tagRECT* prc);
    int64_t _nGetNumLigneRupture_HTV_FromPos(tagPOINT pt, int* pnRupture, tagRECT* prc);
    // ---- Collapse and expand ----
    bool bGetEnrouleAtLine(int64_t nLigne, int nRupture);
    // -1 when the row is collapsed without a style.
    int bRuptEstReplie(int64_t nLigne, int nRupture);
    int nGetIndiceMinRuptureRepliee(int64_t nLigne);
    int nGetNbRuptReplie(int64_t nLigne);
    // Options bit 1: the visible elements are not updated.
    void EnrouleDerouleLignePourRuptureFromI(int64_t nLigne, int nRupture, bool bEnroule, unsigned nOptions, int* pnResultat);
    void EnrouleDerouleSurUneRupture(int64_t nLigne, int nRupture, bool bEnroule, unsigned nOptions);
    void _EnrouleOuDerouleLesRupturesAtLigne(int64_t nLigne, bool bEnroule, unsigned nOptions);
    void _EnrouleOuDerouleTout(bool bEnroule, int nErreur);
    void EnrouleDerouleTouteLignePourTouteRupture(bool bEnroule);
    // Event 250 of the level's header: false cancels the toggle.
    bool _bExecutePCodeEnrouleDerouleRupture(int64_t nLigne, int nRupture);
    // After a sort: the cache dropped, the outside-breaks marks cleared,
    // the collapsed groups' flags rebuilt.
    void _MajRupturesApresTri();
    void _RestaureFlagRuptureEnroule();
    void _RestaureFlagRuptureEnroulePlage(int64_t nPremiere, int64_t nDerniere, int nRupture);
    void SupprimeFlagSansRupture();
    // ---- Saved collapse state ("EtatRupture") ----
    bool bGetMemoriseEtatRupture() const { return m_bMemoriseEtatRupture != 0; }
    void SetMemoriseEtatRupture(bool b) { m_bMemoriseEtatRupture = b; }
    bool _bSauveOuRestaureEtatEnrouleDeroule();
    // The line of a row: "row;mask;value;value;...;" (empty mask: no line).
    void _SauveEtatRuptureAtLigne(int64_t nLigne, CTString& sLigne);
    // The whole text, lines separated by CR LF.
    void _GetEtatEnrouleDerouleRupture(CTString& sTexte);
    void _SauveEtatEnrouleDerouleRupture();
    // The position and selection saved at closing (when the table keeps
    // them), as the text of CSauvePositionEtSelection.
    void _SauveConfigPosEtSelEnFermeture();
    void _RestaureEtatEnrouleDerouleRupture();
    // Every group expanded, then each line of the text applied; a line that
    // does not parse, names a row outside the table, has mask bits at or
    // above the break count, or whose row now holds other values is skipped.
    // Answers the number of lines applied.
    int _nRestaureEtatDepuisTexte(const wchar_t* pszTexte);
    bool _bRestaureEtatRuptureAtLigne(const wchar_t* pszLigne, size_t nLongueur);
    static const wchar_t* _pszGetPosCmp(const wchar_t* pszLigne, const wchar_t* pszFin);
    int64_t _nRechLigneSelonValRupture(int64_t nLigne, const wchar_t* pszLigne, const wchar_t* pszFin);
    static constexpr const wchar_t* PERSIST_ETAT_RUPTURE = L"EtatRupture";
    // ---- Saved user configuration (ChampTableConfig.cpp) ----
    // The table's key (a combo's drop-down table: the combo's key and
    // "\DDTable") and a column's (the table's, "\", the column's name).
    void _GetNomCleConfiguration(CTString& sNom) override;
    void _GetNomCleConfigurationColonne(int nCol, CTString& sNom);
    void _vCalcCheckSumConfiguration(CTString& sCheckSum) override;
    // At closing: position and selection, filters and sort, break state,
    // then (flag 8 clear) the columns' configuration.
    void vSauveConfigurationEnFermeture() override { vSauveConfigurationEnFermetureEx(0); }
    void vSauveConfigurationEnFermetureEx(unsigned nFlags);
    // At opening: the columns' configuration, only when every saved value
    // reads and agrees with the table as it is now.
    void vRestaureConfigurationOuverture() override;
    bool _bValeurConfigurationValides();
    // Every column back to its initial width and visibility; whether any
    // column differs from them.
    void vRestaureConfigurationEdition() override;
    bool vbConfigurationModifie() override;
    void _SauveFiltreEtTriEnFermeture();
    void _RestaureFiltreEtTriEnEnOuverture();
    // The text of the position and selection (kept as the last save);
    // putting back a text (true for an empty text or table; 10420 for a text
    // that does not read) or the last saved one (10421 without one, unless
    // the table saves its position itself).
    void SauvePositionEtSelection(CTString& sTexte);
    bool bRestaurePositionEtSelection(const wchar_t* pszTexte, CXError* pclErreur);
    bool bRestaurePositionEtSelectionFromLastSave(CXError* pclErreur);
    void _RestaureConfigPosEtSelEnOuverture();
    // The list's saved value, then the input history of the edit columns.
    void vSauveValeurPersistante() override;
    void vRestaureValeurPersistante() override;
    void SetFaaMemoriseHistoriqueSaisie(int nCol, bool b);
    bool bGetFaaMemoriseHistoriqueSaisie(int nCol);
    // From that row to the last, the lowest collapsed level of the first
    // collapsed row; 0 when none.
    int _nRechIndiceMinRuptureRepliee(int64_t nLigne);
    // Set while saved widths are put back.
    bool bRestaureConfigurationEnCours() const { return m_bRestaureConfigEnCours != 0; }

private:
    std::vector<int> _tabColonnesConfigSauvee();
    bool _bLitConfigurationColonnes(const std::vector<int>& tabColonnes, config_table::STConfigTable* pst);
    CTString m_sDernierePosEtSel;
    int32_t m_bAvecDernierePosEtSel = 0;
    int32_t m_bRestaureConfigEnCours = 0;

public:
    static constexpr int FAA_MEMORISE_ETAT_RUPTURE = 32110;
    static constexpr int EVE_ENROULE_DEROULE = 250;
    // Takes the pinned headers' rectangles out of the context's clip (the
    // context moves them by its drawing origin) so that the rows drawn next
    // stay below them; answers how many were taken out.
    int _nClipHautRuptureToujourVisible(CInfoDessin& clDessin);
    // A row brought to the top of the client area that would lie under the
    // pinned headers is scrolled down below them.
    void _vScrollSiRuptureToujoursVisibleMasqueLigne(long nLigne) override;
    bool vbModeRotation90Const() const { return m_bRotation90 != 0; }

    // ==== Virtual operations added by the table, in slot order; each
    // answers its least until its facet lands ====
    virtual void MAJHauteurTitre(int bRepeint);
    virtual int nGetNbColonneEdition() { return 0; }
    virtual QWidget* hGetHwndParentChamp() { return nullptr; }
    virtual QWidget* hGetHwndParentChampRupture(CChamp*) { return nullptr; }
    virtual int eGetSelectionParColonne() { return m_bSelectionParColonne; }
    virtual int eGetSelectionParCellule() { return m_bSelectionParCellule; }
    virtual bool vbColonneVisibleEOI(int nCol);
    IZROuColConteneur* vpiGetIZROuConteneur() override { return this; }
    void* vpiGetExportOuImpressionNoRef() override { return static_cast<IExportOuImpression*>(this); }
    bool vbDessinLigneEnCoursDeSurvol() override { return false; }
    bool vbDessinChampEnCoursDeSurvol(CChamp*) override { return false; }
    // The row whose child controls are drawn is greyed
    bool vbDessinLigneEnCoursEstGrise() override;
    bool vbDessinLigneEnCoursDeSaisie() override;
    // The table sets no text colour for its child controls (the unset colour)
    uint32_t vclGetCouleurDessinTexteEnCours() override { return 0xFBADC0DEu; }
    uint32_t vclGetCouleurDessinTexteSaisieAt(int64_t) override { return 0xFF000000u; }
    uint32_t vclGetCouleurDessinTexteSaisie() override { return 0xFF000000u; }
    uint32_t vclGetCouleurFondGraphe() override { return 0xFF000000u; }
    bool vbDessinFondGraphe() override { return false; }
    void vGetGrowAncrageCellCourante(CChamp* pclChamp, int* pnDx, int* pnDy) override;
    bool vbPassageEnSaisieIZR(CChamp*, int) override { return vbPassageEnSaisie(); }
    bool vbInDeplaceChampSurElement() override { return m_bPlacementChampRupture != 0; }
    void vonModifChampZRByUser(CChamp*) override {}
    void vonModifChampZR(CChamp*) override {}
    void vonModifChampOnChangeAgencement(CChamp*) override {}
    void vonModifSaisieByUser(CChamp*) override {}
    void vSetFocusChampZR(CChamp*, int) override {}
    // A child control changed: the whole table is repainted.
    void vInvalidateAllOnModiChamp(CChamp*) override {
        if (bVivant()) Invalidate(nullptr, 0);
    }
    // A break control's design place repainted on every displayed row.
    void vInvalidateRectChampTouteLigne(CChamp* pclChamp) override;
    // The row whose child controls are drawn
    void vInvalidateChampAtLigneCourante(CChamp*) override;
    CConteneurChamp* vpclGetConteneur() override { return pclGetConteneur(); }
    CChamp* vpclGetChampFocusZR() override { return nullptr; }
    void vOnExplorerAccepte() override {}
    bool vbSelectionLigneSurClicChamp(CChamp*) override { return true; }
    tagPOINT vstGetPosLigne(int64_t nLigne) override;
    virtual bool vbSupportedDeplierReplierTout() { return false; }
    virtual int veGetActionDeplierReplierTout() { return 0; }
    virtual void _CMD_vDeplierReplierTout(int) {}
    virtual bool vbEstTrieeCroissant(int nCol);
    // The first row from nDebut whose cell in column nCol matches the value
    // under the search flags (RECH_...), or -1; the error object is filled
    // only for a contains search on a directly browsed table (10438).
    virtual int64_t vnRechercheLigne(const CAny& clValeur, int nCol, unsigned nFlags, int64_t nDebut,
                                     CXError* pclErreur = nullptr);
    // Titles drawn (style option 4); a title repainted
    virtual bool bDessinTitreColonneActif();
    virtual void DessineTitreColonne(int nCol);
    // The breaks section (the record's item 26): its version, then the
    // break blocks. A looper has none there (its breaks are in its own
    // record).
    virtual void vSerialiseRuptureDansTable(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) const;
    virtual void vDeserialiseRuptureDansTable(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    // The columns less the automatic attribute columns.
    virtual int vnGetNbColonneASerialiser();
    virtual int nNumColFromPos(int x, int y);
    virtual int _vnNumColFromPosInLine(int x, int y, int64_t nLigne);
    virtual bool vbPassageEnSaisie(int, int64_t, int) { return false; }
    virtual bool vbPassageEnSaisieByUser(int nCause);
    virtual void onChangeHauteurLigneTable(int64_t nLigne, unsigned nFlags, int nDelta);
    virtual void GetRectColonneEx(int nCol, tagRECT* prc, int nFlags);
    virtual void GetRectAffichageSansRupture(int64_t, tagRECT* prc) { *prc = tagRECT{0, 0, 0, 0}; }
    virtual int vnGetNbVisibleSansTotaux() { return 0; }
    // The shown operations when the totals are drawn in the client area.
    virtual int vnGetNbLigneTotaux();
    virtual bool vbMessagePaintAppelleNQ();
    virtual bool vbFAARedimHauteur() { return m_bFAARedimHauteur != 0; }
    virtual bool vbFAARedimColLargeur() { return true; }
    virtual void GetRectAffichageCell(int64_t nLigne, int nPos, tagRECT* prc, const tagRECT* prcLigne = nullptr);
    bool vbChampLieAuFichieParcouru(CChamp*) override { return false; }
    int64_t vnAjouteLigneVidePourSaisieAuto() override;
    // ---- ChampTableFichier.cpp ----
    void vCopieLienNQOuMosaChampVersAttibut(CChamp* pclChamp, CAttributBase* pclAttribut) override;
    // ---- The current row's record made the file's current record ----
    virtual void vRepositionneNQLigneCourante();
    virtual void vCelluleSelectPlus(int64_t nLigne, int nCol);
    virtual void vCelluleSelectMoins(int64_t nLigne, int nCol);
    virtual bool _vLigneVersBufferNQ(int64_t) { return false; }
    // Sorts every row on nNb criteria (creation indexes, 1 ascending or 0
    // descending each). Flag 1 keeps the sort for Retrie, flag 2 records
    // the criteria in the multi-column sort list; nNiveau -1 is the whole table.
    virtual void vTableTri(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb, unsigned nFlags,
                           int64_t nNiveau);
    // Editing allowed: an input action state.
    virtual bool vbSaisieAutorisee() { return eActionUser() >= 3; }
    virtual int64_t _vnGetNumLigneSuivanteDirect(int64_t n) { return n + 1; }
    virtual int64_t _vnGetNumLignePrecedenteDirect(int64_t n) { return n - 1; }
    virtual bool _vbAucuneColEnSaisie() { return m_nColonneEnSaisie < 0; }
    // A row added while filtered joins the saved rows (ChampTableFiltre.cpp).
    virtual void _vFiltreUser_CopieLigneAffVersSauve(int64_t nLigne);
    // The first control of that name in a header, then a footer, in level order.
    virtual CObjetAPCodeOBJ* pclGetChampFromNameDansRuptures(const wchar_t* pszNom);
    // Focus leaving a break part before its first or after its last control.
    virtual void vDonneFocusPrecedentRupture(CRuptureZR* pclPartie, int nCause);
    virtual void vDonneFocusSuivantRupture(CRuptureZR* pclPartie, int nCause, bool bParTab);
    // Every group of the table / every break at a row; the error argument
    // and the options are not used by the table.
    virtual void vEnrouleTout(int nErreur = 0);
    virtual void vDerouleTout(int nErreur = 0);
    virtual void vEnroule(int64_t nLigne, int nOptions = 0);
    virtual void vDeroule(int64_t nLigne, int nOptions = 0);
    // One level (every level when negative) toggled at the row: 1 when it
    // collapsed, 2 when it expanded, 0 when nothing changed; *pnResultat
    // gets the result handed back by vOnApresChangeEtatRupture.
    virtual int vnToggleEnrouleDeroule(int64_t nLigne, int nRupture, int nIgnore = 0, int* pnResultat = nullptr);
    virtual bool vbSupportEnrouleDerouleSansRupture() { return false; }
    // Called before and after each collapse or expand of one group.
    struct STChangeEtatRupture {
        int64_t nPremiereLigne = -1;
        int32_t nRupture = -1;
        int32_t bEnroule = 0;
        int32_t nResultat = 0;
        int32_t nReserve1 = 0;
        int64_t nReserve2 = 0;
    };
    virtual void vOnAvantChangeEtatRupture(STChangeEtatRupture&) {}
    virtual void vOnApresChangeEtatRupture(STChangeEtatRupture&) {}
    virtual int _vnGetLargeurRuptureZRFromLargeur(int n) { return n; }
    // A part shown or hidden (bVisible) or its visibility at start changed:
    // the live table's geometry and visible rows are brought up to date.
    virtual void _vMAJGeometrieRupture(bool /*bVisible*/) {
        if (!bVivant()) return;
        UpdateGeometry(0, 0);
        bool bStop = false;
        _UdpateElementVisible(0, &bStop, 0, -1);
    }
    // A control created at run time in a break part joins the break
    // controls: a child of the table's widget, on the row the controls of
    // its part stand on, else parked (ChampTableRuptureChamps.cpp).
    virtual void _vPlaceChampRuptureCreeExec(CChamp* pclChamp);
    virtual QWidget* _vhGetHwndParentChampRupture(CChamp*) { return pGetFenetre(); }
    virtual int _vnRechercheAttributLieARubrique(const wchar_t* pszRubrique);
    // The name (wide text) of the first key item of that file in the table's
    // database context; the value is left alone when there is none.
    void GetFirstKey(const wchar_t* pszFichier, CAny* pclValeur);
    // The automatic feature that lets a table the user cannot act on show
    // its magnifiers.
    static constexpr int FAA_RECHERCHE_SANS_ACTION = 32196;
    virtual int nHauteurLigneSansRupture(int64_t nLigne, unsigned nFlags = 0);
    virtual bool vbBoutonFlecheAGauche() { return false; }
    virtual bool vbCopieSansEffet() { return false; }
    virtual bool bOnDoubleClicZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt);
    virtual void OnDebutClicDroitClient(const CInfoEveSouris& clInfo);
    virtual bool bOnFinClicDroitClient(const CInfoEveSouris&) { return true; }
    virtual bool vbSelectionQueSurLibelleTV() { return false; }
    virtual int64_t vnGetNumLigneMaxPageDown() { return static_cast<int64_t>(llListeOccurrence()) - 1; }
    virtual bool vbDetailParLigne() { return false; }
    virtual bool vbDetailParLigneAt(int64_t) { return false; }
    virtual bool vbIHaveFocusPourDessinBandeau() { return false; }
    virtual void _vOnModifColInterrupteurParClicUser(int64_t, int) {}
    virtual int _vnGetHauteurPixelAvantLigne(int64_t) { return 0; }
    virtual void _GetRectDessinBandeau(int64_t nLigne, int nX, int nY, int nHauteur, tagRECT* prc, unsigned nFlags);
    virtual int _vnGetLargeurColPourCalcHauteurUtile(int nCol);
    virtual void _vSetVertical(bool bVertical);
    virtual void _vSetHauteurLigne(int64_t nLigne, int nHauteur, unsigned nFlags);
    virtual bool _vbExportColInvisible() { return false; }
    // ---- Bodies in ChampTableMenuCtx.cpp ----
    virtual void _GetTexteCmdCopierCellule(CTString* psTexte);
    virtual bool _vbMenuAutoVisibiliteColonne();
    virtual bool _bExportGRFPossible();
    virtual bool _bImprimerPossible() { return false; }
    // ---- Bodies in ChampTableMenuCtx.cpp ----
    virtual void _vAjouteOptionMenuCtx_Copier(CMenu* pclMenu, int nCol, bool bCellules, bool bCopiePossible);
    virtual bool _vbOptionMenuCtxTablePossible(int nIdFaa);
    virtual void _CMD_CopierTouteLaColonne(int nCol);
    virtual void _GestionHauteurLigneAuto(int64_t nLigne, unsigned nFlags, int nCol);
    virtual bool _vbGestionColonneHierarchiqueOnClic(int64_t, int) { return false; }
    virtual bool _vbGestionColonneHierarchiqueOnDoubleClic(int64_t, int) { return false; }
    virtual int _EvalMaxLargeurFromData(int nCol);
    virtual int _vnEvaLargeurData(int nCol, int64_t nLigne);
    virtual bool _vbExecuteCodeSelection_Direct();
    virtual int _vnNumColGrowing(unsigned nFlags = 0);
    virtual void _vonMouseMove_ResizeCol(int x, int y);
    virtual void _vonMouseMove_ResizeLine(int x, int y);
    virtual bool bLigneModifie(int64_t nLigne);
    virtual bool bLigneVide(int64_t nLigne);
    // A frame area drawn through a buffer
    virtual bool bDoubleBufferNC();
    virtual int _vnLargeurBandeau(int64_t nLigne, int* pnDecalage);
    virtual bool _vbAutoriseClicSurColonneInterrupteur(int) { return true; }
    virtual void _vOnEntreeSaisie() {}
    virtual void _vOnAnnuleSaisie() {}
    virtual void _vPreAnnuleSaisie() {}
    virtual bool _vbAutoriseFAAExport() { return true; }
    virtual bool _vbAutoriseDessinFocusVide() { return true; }
    // ==== end of the table's virtual operations ====

    // ---- Automatic context menus, copy and export (ChampTableMenuCtx.cpp) ----
    // Opening: the menu column and row from the point (screen coordinates);
    // a column whose edit control says "<NO CONTEXT MENU>" opens nothing.
    bool bOuvertureMenuContextuel(int nX, int nY, int nCause) override;
    bool _bOuvreMenuPopupTitreColonne(int x, int y, int nZone);
    void _OuvreMenuPopupChoixColonnes(int x, int y);
    void SetIndiceColMenuContextuel(int nCol);
    void _SetColMenuContextuelClicTitre(int nPosition);
    int nGetColMenuContextuel() const { return m_nColMenuCtx; }
    int64_t nGetLigneMenuContextuel() const { return m_nLigneMenuCtx; }
    void SetLigneMenuContextuel(int64_t nLigne) { m_nLigneMenuCtx = nLigne; }
    void SetMenuCtxDepuisGroupeEntete(bool b) { m_bMenuCtxGroupeEntete = b ? 1 : 0; }
    // Building the three menus.
    bool _vbMenuCtxParDefautExiste() override;
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override;
    bool AjouteOptionMenuCtxCopieCellule(CMenu* pclMenu, bool bActif, bool* pbCree);
    void _AjouteOptionMenuCtx_Export(CMenu* pclMenu);
    static unsigned __nGetIDSMenuCtxExport(int nIdFaa, bool bZoneRepetee);
    void _AjouteOptionMenu_TitreColonne(CMenu* pclMenu, int nZone);
    void _AjouteOptionMenu_ChoixDesColonneVisible(CMenu* pclMenu);
    void _AddMenuCtxChoixColonnes(CMenu* pclMenu);
    static void _AddTAbCharToLibOption(class COptionMenu* pclOption, wchar_t cCaractere);
    bool vbPeutAfficherMenuCtxFaa() override;
    // Commands: the table's first, then (in cell input) the edit control of
    // the menu column.
    bool vbGestionMenuCtxAuto(int nIdOption) override;
    bool bGestionMenuCtxAutoTable(int nIdOption);
    bool InverseVisibiliteColonne(int nCol, class COptionMenu* pclOption);
    bool _CMD_CopierCellule();
    bool _CMD_CopierLigneDeLaCelluleSelectionnee();
    bool _CMD_CopierSelection();
    bool _CMD_CopierTout();
    // Copies the selection and deletes the selected rows only when the text
    // reached the clipboard.
    bool _CMD_Couper();
    void _CMD_Multiligne();
    void _CMD_CocheDecocheTout(bool bValeur);
    bool _FaaCocheDecocheAt(int64_t nLigne, int nCol, bool bValeur);
    void _CMD_ExportVersExcel();
    void _CMD_ExportVersWord();
    void _CMD_ExportVersXML();
    int _nQuestionEcraseOuvFusionneExportVersExcel(const wchar_t* pszFichier);
    bool _ExecuteFonctionKLExport(int nComposante, int nFonction, const wchar_t* pszFichier, bool bAvecOptions,
                                  uint32_t dwOptions);
    void _CMD_CreeGraphe();
    void _CMD_MenuToggleMemoriseEtatrupture();
    // Text forms (flags: 2 displayed values, 4 markup stripped, 0x40 the
    // application's trailing-space rule, 0x80 columns hidden from exports
    // emptied, 8 the list's own forms for a rotated table).
    void _GetCelluleInString(int64_t nLigne, int nCol, CTString* psTexte, unsigned nFlags);
    void _vGetLineInString(long nLigne, CTString* psTexte, unsigned nFlags) override;
    void _PutAllLinesInString(CTString* psTexte, unsigned nFlags) override;
    void _PutAllSelectedInString(CTString* psTexte, unsigned nFlags) override;
    void _PutAllSelectedCelluleInString(CTString* psTexte, unsigned nFlags);
    void _PutAllLinesColonneInString(CTString* psTexte, int nCol, unsigned nFlags);
    void _Rot90_PutAllLinesInString(CTString* psTexte, unsigned nFlags);
    void _Rot90_PutAllSelectedInString(CTString* psTexte, unsigned nFlags);
    void __GetAttPourLibDeColContInString(int nCol, int64_t nLigne, CTString* psTexte);
    void _GetTexteCmdCopierTouteLaColonne(CTString* psTexte, int nCol);
    void _DessinPictoMenuCtx();
    bool _bColonneNumeriqueExiste();
    // Where a save dialog and the overwrite question are answered (tests):
    // null asks the virtual machine's file selection and shows the question.
    static bool (*s_pfnNomFicExport)(CChampTable* pclTable, const wchar_t* pszFiltre, const wchar_t* pszExtension,
                                     CTString* psFichier);
    static int (*s_pfnQuestionExport)(const class CQuestionExec& clQuestion);
    // Identifiers of the automatic features and options of these menus.
    enum : int {
        FAA_VISIBILITE_COLONNE = 30000, FAA_COPIER = 31901, FAA_COUPER = 31902, FAA_COLLER = 31903,
        FAA_EXPORT_EXCEL = 31904, FAA_EXPORT_WORD = 31905, FAA_EXPORT_XML = 31906, FAA_COPIER_TOUT = 31911,
        FAA_GRAPHE = 31922, FAA_COPIER_CELLULE = 31924, FAA_RECHERCHE_COLONNE = 31974,
        FAA_FILTRE = 31975, FAA_ANNULER_FILTRE = 31976, FAA_MEMORISE_FILTRE = 32036, FAA_MEMORISE_TRI = 32037,
        FAA_COPIER_COLONNE = 32052, FAA_ENROULE_TOUT = 32053, FAA_MULTILIGNE = 32054, FAA_COPIER_LIGNE_CELLULE = 32063,
        FAA_COCHE_TOUT = 32153, FAA_DECOCHE_TOUT = 32154,
    };
    // Bits of the deactivated features tested here.
    enum : uint64_t {
        DESACTIVE_EXPORT_EXCEL = 1, DESACTIVE_EXPORT_WORD = 2, DESACTIVE_EXPORT_XML = 4, DESACTIVE_GRAPHE = 8,
        DESACTIVE_VISIBILITE_COLONNE = 16,
    };

protected:
    int32_t m_bMenuCtxGroupeEntete = 0;
    int32_t m_nPositionMenuCtx1 = -1;
    int32_t m_nPositionMenuCtx2 = -1;

public:

    // Rows, cells, columns
    // (ChampTableLignes.cpp: rows and cells; ChampTableColonnes.cpp: the
    // column collection and the attributes; ChampTableDivers.cpp: identity
    // and small overrides.)
    //
    // One cell of a row. A row's data (the element's pData) is an array of
    // cells, one per column and attribute in creation order, made by
    // s_pNouvellesCellules and freed by s_LibereCellules (the count is kept
    // in front of the array).
    struct STCellData {
        CAny clValeur;
        // The cell's own look, owned; null: the column's default applies.
        class CStyleCellule* pclStyle = nullptr;
        // Two words that travel with the value when cells are swapped.
        int32_t nInfo1 = 0;
        int32_t nInfo2 = 0;
    };
    static STCellData* s_pNouvellesCellules(int nNombre);
    static int s_nGetNbCellules(const STCellData* pData);
    static void s_LibereCellules(STCellData* pData);

    // Row numbers with a meaning of their own: the ten automatic total rows
    // (operations 0 to 9) and a row still to be added.
    static constexpr int64_t LIGNE_TOTAL_PREMIERE = 0x7FFF0001;
    static constexpr int64_t LIGNE_TOTAL_DERNIERE = 0x7FFF000A;
    static constexpr int64_t LIGNE_A_AJOUTER = INT64_MAX;
    static bool bEstIndiceTotalAuto(int64_t nLigne) {
        return nLigne >= LIGNE_TOTAL_PREMIERE && nLigne <= LIGNE_TOTAL_DERNIERE;
    }
    static int seGetOperationTableFromNumLigne(int64_t nLigne) {
        return bEstIndiceTotalAuto(nLigne) ? static_cast<int>(nLigne - LIGNE_TOTAL_PREMIERE) : -1;
    }
    static int64_t snGetNumLigneFromETypeOperation(int nOperation) {
        return nOperation >= 0 && nOperation <= 9 ? LIGNE_TOTAL_PREMIERE + nOperation : 0;
    }

    // ---- Counting ----
    long llListeOccurrence() const override;
    bool bEstVide() const override;
    int64_t nTableOccurrence() const { return llListeOccurrence(); }
    // The automatic-edit row (the last one while automatic edit is on) and
    // the virtual row of a file-bound table.
    bool vbLigneSaisieAuto(long nLigne) override;
    bool vbLigneVirtuelle(long nLigne) override { return nLigne >= 0 && nLigne == m_llLigneVirtuelle; }
    int64_t nGetNumLigneVirtuelle() const { return m_llLigneVirtuelle; }

    // ---- Cell access ----
    // The list sees a table row as a line without text ("" for a row that
    // has cells, null otherwise): its cells are read through pGetDataLigne.
    const wchar_t* pGetLigne(long nLigne) override;
    // The row's cells: null on the automatic-edit row; the virtual row's;
    // the totals' row on an automatic total row; else the element's.
    STCellData* pGetDataLigne(int64_t nLigne);
    virtual STCellData* pstGetInfoLigne(const STElemListe& stElem) { return static_cast<STCellData*>(stElem.pData); }
    virtual const CAny* pclGetCellValueConst(int nCol, int64_t nLigne, bool bAvecRupture);
    const CAny* vpclGetCellValueConst(int nCol, int64_t nLigne) override { return pclGetCellValueConst(nCol, nLigne, true); }
    virtual CAny* pclGetCellValueWriteOK(int nCol, int64_t nLigne);
    virtual const CAny& vrclGetCellValueConstFromPData(const STCellData* pData, int nCol) { return pData[nCol].clValeur; }
    virtual CAny& vrclGetCellValueFromPData(STCellData* pData, int nCol) { return pData[nCol].clValeur; }
    const CAny& clGetValeurVide() const { return m_clValeurVide; }
    // Cell styles (null for a negative row, an invalid column or a row
    // without cells).
    class CStyleCellule* pclGetStyleCell(int64_t nLigne, int nCol, STCellData* pData = nullptr);
    class CStyleCellule* pclGetOrCreateStyleCell(int64_t nLigne, int nCol);
    void RAZStyleCell(int64_t nLigne, int nCol);
    bool bAvecStyleCellule() const { return m_bAvecStyleCellule != 0; }
    void SetProprieteGeneriqueSurCellule(int nPropriete, int64_t nLigne, int nCol, const CAny& clValeur);
    bool bGetProprieteGeneriqueSurCellule(int nPropriete, int64_t nLigne, int nCol, CAny* pclValeur);
    // Merges (flags of the cell style: 0x10 right, 0x20 left, 0x40 below,
    // 0x80 above).
    static constexpr uint32_t FUSION_DROITE = 0x10, FUSION_GAUCHE = 0x20, FUSION_BAS = 0x40, FUSION_HAUT = 0x80;
    bool _bCelluleFusionneAGauche(int64_t nLigne, int nCol) { return _bFusion(nLigne, nCol, FUSION_GAUCHE); }
    bool _bCelluleFusionneADroite(int64_t nLigne, int nCol) { return _bFusion(nLigne, nCol, FUSION_DROITE); }
    bool _bCelluleFusionneHaut(int64_t nLigne, int nCol) { return _bFusion(nLigne, nCol, FUSION_HAUT); }
    bool _bCelluleFusionneBas(int64_t nLigne, int nCol) { return _bFusion(nLigne, nCol, FUSION_BAS); }
    bool _bCellAvecFusionHautSurLigne(int64_t nLigne);
    bool _bCellAvecFusionHautOuBasSurLigne(int64_t nLigne);
    void SetFusionVerticaleExiste(bool b) { m_bAvecFusionY = b; }
    void _vSupprimeLienFusionY(long nLigne) override;
    // Values.
    virtual void SetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur);
    virtual void vSetPropValeurCelluleDirect(int nCol, int64_t nLigne, const CAny& clValeur);
    void vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) override;
    void GetPropValeurAfficheCellule(int64_t nLigne, int nCol, CAny* pclValeur, bool bSansGraphique);
    void GetPropValeurLigne(long nLigne, CAny* pclValeur, bool bAffichee, unsigned nFlags) override;
    // Told that a row's content changed (flags 1: redraw the row).
    virtual void vonModifContenuLigne(int64_t nLigne, int nCol, unsigned nFlags);
    // Row colours.
    void SetPropCouleurFondLigne(int64_t nLigne, uint32_t dwCouleur);
    void ChangeCouleurAlternees(uint32_t dwFond1, uint32_t dwFond2, uint32_t dwTexte1, uint32_t dwTexte2);
    void GetCouleurAlternees(uint32_t* pdwFond1, uint32_t* pdwFond2);
    // The list's, with the table's caption of the row's parity.
    CStyleLigne* pclGetOrCreateStyleLigne(long nLigne);

    // ---- Row operations (values: one per column and attribute) ----
    int64_t xnTableAjoute(class CTableauAnyLocal& tabValeurs, unsigned nFlags);
    int64_t xnTableAjoute_55(const wchar_t* pszTexte, unsigned nFlags);
    // The list's whole-row add (flag 0x4000) of a text: a table row, so
    // that every row holds cells.
    long _vxnAjouteLigneTable(const wchar_t* pszTexte, uint32_t dwFlags) override;
    int64_t TableAjoute_55(const wchar_t* pszTexte, unsigned nFlags) { return xnTableAjoute_55(pszTexte, nFlags); }
    int64_t nTableAjouteVide(unsigned nFlags) { return xnTableAjoute_55(L"", nFlags); }
    // 0 when memory runs out.
    int64_t TableAjoute(const CAny* ptabValeurs, unsigned nFlags);
    virtual int64_t vxnTableInsere(class CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nFlags);
    int64_t xnTableInsere_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags);
    int64_t xnTableModifie(class CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nFlags);
    int64_t xnTableModifie_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags);
    virtual bool vbTableSupprime(int64_t nLigne, int nOption, CXError* pclErreur);
    void TableSupprime(int64_t nLigne);
    void ListeSupprimeTout() override;
    void _VideTable();
    void TableEchange(int64_t nLigne1, int64_t nLigne2, bool bGardeVisible);
    // The list's entry points that store a row's data, answered with the
    // table's own rows (a row's data is its cell array, never a text).
    long _xvnInsereMultigneRC(const wchar_t* pszTexte, long nIndice, long* pnPremier) override;
    long xListeInsere(const wchar_t* pszTexte, long nIndice) override;
    void ListeModifie(long nIndice, const wchar_t* pszTexte) override;
    static int64_t _STR_nGetOccurrenceRC(const wchar_t* pszTexte);
    // Text cut at tabs into one value per column and attribute, and back.
    void __DecoupeChaineEnCAny(const wchar_t* pszTexte, unsigned nFlags, class CTableauAnyLocal& tabValeurs);
    static void __ConcateneTableauCAny(const CAny* ptabValeurs, int nNombre, CTString* psTexte);
    // The application's option that removes trailing spaces of texts.
    static bool s_bSupprimeEspacesFin();
    // Cell arrays.
    virtual STCellData* _vpCreateDataPourAjout();
    virtual STCellData* _vpCreateDataForTableModifie(int64_t nLigne);
    STCellData* _xpstMakeData(class CTableauAnyLocal& tabValeurs, int64_t nLigne);
    STCellData* pMakeData(const CAny* ptabValeurs, int nNombre);
    STCellData* vpMakeDataFrom1Cany(const CAny& clValeur);
    // A row read from a browsed file: the table's cell array, the values read
    // in its first cells (the list's row is a text, which the table would
    // free as cells).
    void* _vpMakeDataAccesDirect(const CAny* pclValeurs, int nNbValeur) override;
    void* _vpCopieElementData(const void* pData) override;
    void _vLibereData(void* pData, unsigned nFlags) override;
    // Virtual row of a file-bound table.
    void _LigneVirtuelleCree(class CTableauAnyLocal& tabValeurs, int64_t nLigne, int64_t nNombre, unsigned nFlags);
    void _LibereLigneVirtuelle() override;
    // Visits the rows with cells (bit 0 of the flags: the total rows last;
    // bit 1: not the hidden and collapsed rows of the list in memory); the
    // visit stops when the visitor answers false.
    using PFNVisiteLigne = bool (*)(void* pContexte, int64_t nLigne, STCellData* pData);
    void VisiteTouteLigneValide(PFNVisiteLigne pfn, void* pContexte, unsigned nFlags);
    int64_t nGetNumLigneFromPData(const STCellData* pData);
    // The language's row object for a 1-based index: a total row's number
    // as it is, another index normalised or validated by the list.
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    virtual CObjetAPCode* _vpiNewObjetIndice(int64_t nLigne);
    // A row added with the new-row mark (property Nouveau).
    bool bGetNouveau() const { return m_bNouveau != 0; }
    void SetNouveau(bool b) { m_bNouveau = b; }
    // Hooks the looper overrides.
    virtual bool vbEstColonneHierarchique(int) { return false; }
    virtual void _vInsereParentSiNonPresent(int64_t) {}
    virtual void _vCheckOptionColonne(CColonneDeTable*) {}
    void vAttributEtAncrageLigneEnCoursVersPropChamp() override {}
    virtual void _vMemoireVersChampOuColonne(int64_t, int) {}
    void _vMajFlagApresAjouteLigne(long nLigne) override;

    // ---- Column collection ----
    int nGetNbColonneEtAttribut() const { return static_cast<int>(m_tabColonnes.size()); }
    virtual int vnGetNbColonnePourKL() { return _nGetNbColonneSansAttAuto(); }
    int _nGetNbColonneSansAttAuto() const;
    // In the editor a table control counts its edited columns.
    int nGetNbColonneExec();
    // A column defined in the editor (not one made at run time, "_COL...").
    static bool _bEstColonneEdition(const CColonneDeTable* pclColonne);
    CColonneDeTable* pclGetColonneByCreateOrder(int i) const { return m_tabColonnes[static_cast<size_t>(i)]; }
    // Null outside the columns.
    CColonneDeTable* pclGetColonneSure(int i) const;
    // The horizontal alignment of column i (a valid creation index).
    void SetColonneAlign(int i, int eAlign);
    // Clears every column's selection mark and redraws the headers.
    void vColonneDeselectionneTout() override;
    int nGetNumColCreationFromNumAff(int nPos) const;
    int nGetIndiceDeCreationColonneFromNumAff(int nPos) const { return nGetNumColCreationFromNumAff(nPos); }
    int nGetNumAffColFromNumCreation(int i) const;
    virtual CColonneDeTable* pclGetColonneByName(const wchar_t* pszNom);
    // The control shown by the table column behind the object (the combo box
    // of a combo column ...); null when the object is not a column.
    static CChamp* s_pclGetChampDeColonne(CObjetAPCodeOBJ* pclObjet);
    int nGetNumColFromPCColonne(const CColonneDeTable* pclColonne) const;
    CColonneDeTable* pclGetColonneEnCours();
    CColonneDeTable* pclGetColonneFromIndiceSansAttAuto(int i) const;
    class CAttributBase* pclGetAttributBase(int i) const;
    CColonneDeTable* pclGetColonneFromChamp(const CChamp* pclChamp) const;
    // The column whose edit control has that identifier.
    CColonneDeTable* pclGetColonneFromQWID(uint64_t qwID) const;
    // The column's interface with one reference; null outside the columns.
    void* pICreateAndGetColonne(int i) const;
    const std::vector<int32_t>& tabGetOrdreAffichage() const { return m_tabOrdreAffichage; }
    CColonneDeTable* ColonneAjoute(const wchar_t* pszNom, int nType);
    void ColonneAjoute(CColonneDeTable* pclColonne);
    CColonneDeTable* ColonneInsere(const wchar_t* pszNom, int nType, int nIndice);
    // Inserting an existing column object has no behaviour.
    void ColonneInsere(CColonneDeTable*, int) {}
    // In the editor, a live table gives the new column's control its
    // main window.
    void _MAJApresAjoutInsertionColonneEdition(CColonneDeTable* pclColonne);
    void ColonneSupprime(int nIndice);
    void _SupprimeLesColonne(bool bSeulementExec);
    void _SupprimeColAttAuto();
    void TableEchangeColonne(int nCol1, int nCol2);
    virtual CColonneDeTable* _vpclNewColonneDeTable(const wchar_t* pszNom, int nType);
    static CColonneDeTable* s_pclCreeColonneDeTable(CChampTable* pclTable, const wchar_t* pszNom, int nType);
    void _onNbColonneChange_Avant_ContenuConserve(int nNombre);
    void _OffsetValeurTouteLigne(int nCol, int nDelta);
    // Completes a column made at run time: the container's name search,
    // its creation step, its initialisation code (14, while the table
    // lives), its control's step after the code, then a redraw.
    void onPostCreationColonneExec(CColonneDeTable* pclColonne);
    // The least forms the column asks of its table.
    void ColonneChangeLargeur(int nCol, int nLargeur);
    void InvalidateTitreColonne(int nCol);
    // Column header interactions: the context menu of the column at a
    // point of the table (one reference; null outside the columns or when
    // none applies), and the release of the button on the title of column
    // nCol (-1: none) ending the header action under way; false when no
    // header action was under way.
    CMenu* _pclGetCtxMenuColonneFromPos(int x, int y);
    bool __bHandleLButtonUpColonne(int nCol, const tagPOINT& ptRelache);
    // The header action under way (3 title click, 4 column drag, 9 the
    // context-menu picture; 0 none) and the column it started on.
    static constexpr int ACTION_TITRE_CLIC = 3, ACTION_TITRE_DEPLACE = 4, ACTION_TITRE_MENU = 9;
    void _DebuteActionTitre(int nAction, int nCol) { m_nActionTitre = nAction, m_nColonneActionTitre = nCol; }
    int nGetActionTitre() const { return m_nActionTitre; }
    // Facets of other parts answering their defaults until they come: a
    // column moved by the user, the table's automatic context menu.
    virtual bool bTableDeplaceColonne(int nCible, int nCol);
    virtual void _OuvreMenuPopupKV(int x, int y);  // ChampTableMenuCtx.cpp
    // Attributes.
    using PFNAllocAttribut = class CAttributBase* (*)(CChampTable* pclTable, const wchar_t* pszNom);
    class CAttributBase* _pclCreeAttribut(const wchar_t* pszNom, PFNAllocAttribut pfnAlloc, bool bAuto, int* pnIndice);
    void GetNomNouvelAttributPourChamp(CChamp* pclChamp, int nPropriete, CTString* psNom);
    class CAttributBase* _pclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice);
    class CAttributBase* vpclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) override;
    virtual class CAttributBase* vpclAjouteAttributRuptureOuZR(const wchar_t* pszNom, int* pnIndice);
    class CAttributBase* vpclGetAttributAssocieChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) override;
    bool vbAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete) override;
    virtual class CAttributBase* vpclGetAttibutAssocieNomChamp(const wchar_t* pszNom, int nPropriete, int* pnIndice);
    static int s_eGetProprietePrincipale(CChamp* pclChamp, int nPropriete);
    // The control of that name among the break controls, else among all
    // the table's child controls; null when none.
    // (A looper searches its row template first.)
    virtual CChamp* pclGetChampPourAttribut(const wchar_t* pszNom);
    // The column bound to that item of the browsed file, else a new
    // automatic attribute bound to it.
    using CChampListe::vAjouteAttributPourRubSiInexistant;
    virtual CColonneDeTable* vAjouteAttributPourRubSiInexistant(const wchar_t* pszRubrique);
    // Non-automatic attributes and columns stand before the automatic
    // attributes: the first automatic one's index (the count when none).
    int _nGetIndicePremierAttAuto() const { return _nGetNbColonneSansAttAuto(); }
    bool vbInAttributVersPropChamp() override { return m_bInAttributVersPropChamp != 0; }
    // An attribute's value into its control's property (nothing for a null
    // value or control); an absent value or an empty text takes the
    // control's own initial position, size or default colour.
    void _AffectValDansPropChamp(CChamp* pclChamp, class CAttributBase* pclAttribut, int nPropriete, const CAny* pclValeur);
    static bool sbSetValSiVideDansPropChamp(CChamp* pclChamp, int nPropriete, const CAny& clValeur);
    // Positions of a creation index in an array of indexes.
    static int __nColonneDansTableau(int nValeur, const int* ptabIndices, int nNombre);
    static void __AjouteColonneDansTableau(int nIndice, int nValeur, int* ptabIndices, int* ptabValeurs, int* pnNombre);

    // ---- Identity and small overrides ----
    int _nvGetNomTypeID() override { return 752; }
    CChampTable* vpclCastToTable() override { return this; }
    CChampTable* vpclCastToChampTable() override { return this; }
    CChampTable& vrclGetChampTable() override { return *this; }
    virtual class CChampTableHierarchique* vpclCastToTableHierarchique() { return nullptr; }
    virtual class CChampZoneRepeteeObj* vpclCastToZoneRepetee() { return nullptr; }
    const wchar_t* vpszGetNom() override { return pszGetName(); }
    int vnGetNbCAnyAAllouerParEnreg() override { return nGetNbColonneEtAttribut(); }
    // The table as the destination of a fill from a dynamic object
    // (DestRemplissageTable.cpp) Sets access mode 3, empties the table,
    // binds its direct access to its ":name" source through the table's own
    // destination (one value per column and attribute, each column bound to
    // the member its link names) and fills one row per element; false with
    // the error, false without binding for a name that is not ":name".
    bool bInitSourceMosaTable(CXError* pclErreur);
    // Writes a changed row into the element the row keeps (modification
    // allowed on the source); false when nothing was written.
    bool bEcritLigneDansSourceMosa(int64_t llLigne, CXError* pclErreur);
    // The binding to a ":name" source (access mode 3) fills through the
    // table's own destination (made on first use).
    class IDestRemplissage* vpiGetDestRemplissageMosa() override;
    friend class CDestRemplissageTable;

private:
    struct STLibereDestTable {
        void operator()(class CDestRemplissageTable* pcl) const;
    };
    std::unique_ptr<CDestRemplissageTable, STLibereDestTable> m_pclDestTable;

public:
    bool vbCreeToutInstanceLigneVisible() override { return false; }
    bool vbEstChampPrincipal() override { return false; }
    virtual bool vbCellEstPourCalculEvolutionPeriode() { return false; }
    virtual bool vbPosEstSurBoutonPlusMoins() { return false; }
    bool bAvecColRating() { return false; }
    bool bGetForceSauveStyleGantt() { return false; }
    bool bGetUneInstanceParLigne() { return true; }
    virtual bool _vbUtilisePourCalculTailleOptimale() { return true; }
    virtual int vnGetLargueurZoneHierarchiqueEd() { return 0; }
    int nGetLargeurHierarchique() { return 0; }
    virtual const wchar_t* vpszGetNomDefautFIAjoutElemSuppl() { return nullptr; }
    void* vpGetParentInstanceParLigne() override { return nullptr; }
    void* vonContextMenuChampZR() override { return nullptr; }
    bool _bPrepareAnimationAjoutInsertion() { return false; }
    void vGetRectMaxDeplE3OrigClientFen(tagRECT* prc) override { *prc = tagRECT{0, 0, 0, 0}; }
    // The list's value row (-1 past the rows); the table's own planes.
    int64_t vnGetSafeValeurPosition() override { return nGetSafeValeurPosition(); }
    CPlanDuChamp& vclGetPlanZR() override { return rclGetPlans(); }
    virtual void vTranformeNumLigneAffiche(int64_t*) {}
    virtual void _InvalidatetToutSupportChaqueLigne() {}
    virtual void _vReInitLienEntreFrereTH() {}
    virtual void _vOnZoomChampTable() {}
    void _vOnLiveData() override {}
    virtual void AjusteStyle() {}
    void SetUneInstanceParLigne(bool) {}
    void SetForceSauveStyleGantt(bool) {}
    void _JoueeAnimationAjoutInsertion() {}
    void vDessinJaugeChangementImage() override {}
    virtual void vVisiteToutChamp1IntanceParLigneAt(int64_t) {}
    void _MajValChampColContenurInstanceParLigne() {}
    virtual void vConvertRectClientParentChampToCell(tagRECT*) {}
    void vOnTailleClientChange() override {}
    virtual void* _vhGetHwndParentChamp() { return nullptr; }
    bool vbScrollWindowEnCours() override { return m_bScrollWindowEnCours != 0; }
    void vSetForceValeurPosition(int64_t nLigne) override { SetForceNumLigneCourante(static_cast<long>(nLigne)); m_llForceValeurPosition = nLigne; }
    int64_t nGetForceValeurPosition() const { return m_llForceValeurPosition; }
    bool vbEnModeFaa() override { return m_bModeFaa != 0; }
    // Cell selection: the listed selected cells (row, column), each marked
    // in its cell's first word.
    static constexpr int32_t CELLULE_SELECTIONNEE = 0x1;
    void vCelluleDeselectionneTout() override;
    void _CelluleAjouteSelection(int64_t nLigne, int nCol);
    bool bCelluleSelectionnee(int64_t nLigne, int nCol);
    // Every column from a display position on is told its width, or that
    // its position changed (the checking form does nothing while the
    // window's updates are locked).
    void _NotifieColLargeurChanged(int nDepuis);
    void _NotifieColPositionChanged(int nDepuis);
    void _NotifieColPositionChangedSiPasVerrou(int nDepuis);
    // The tab-stop setting, and the table visible and not greyed.
    bool vbTabStop(int nMode) override;
    bool _vbTabStopSelonEtat() override { return false; }
    // A popup opened from the row-entry code stands at the current row.
    void vAjusteRectOuverturePopUp(CFenPrincipale* pclFen, int n, void* prc) override;
    void SetCodeEntreeLigneEnCours(bool b) { m_bCodeEntreeLigneEnCours = b; }
    bool bCodeEntreeLigneEnCours() const { return m_bCodeEntreeLigneEnCours != 0; }
    // An index the language hands that names an automatic totals row itself.
    static bool sbEstIndiceTotalAutoDirect(int64_t nIndice) { return bEstIndiceTotalAuto(nIndice); }
    // The anchoring reference widths of the columns hidden while the columns
    // filled the whole width (screen units).
    int nGetLargeurAncrageColMasquees() const { return m_nLargeurAncrageColMasquees; }
    void AjouteLargeurAncrageColMasquees(int n) { m_nLargeurAncrageColMasquees += n; }
    int32_t m_nLargeurAncrageColMasquees = 0;
    // The controls of every container column, then of every break block.
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) override;
    // Whether a child's invalidate reaches the screen: true while the view
    // redraws that child; false while row attributes are being copied into
    // the controls; true while a looper row is invalidated; else whether
    // the table is shown.
    bool vonInvalidateChamp(CChamp* pclFils, const tagRECT* prc, unsigned nFlags) override;
    void SetChampEnRedessin(CChamp* pcl) { m_pclChampEnRedessin = pcl; }
    void SetInvalidateLigneZR(bool b) { m_bInvalidateLigneZR = b; }
    // Breaks, varied heights, or hidden or collapsed rows.
    bool _vbHauteurLigneDiverse() override;
    size_t nGetNbCelluleSelection() const { return m_tabCelluleSelection.size(); }
    // The i-th selected cell in selection order; false past the selection.
    bool bGetCelluleSelectFromIndice(size_t i, int64_t* pnLigne, int32_t* pnCol) const {
        if (i >= m_tabCelluleSelection.size()) return false;
        *pnLigne = m_tabCelluleSelection[i].nLigne;
        *pnCol = m_tabCelluleSelection[i].nCol;
        return true;
    }
    // Whether the table's window updates are locked (SetLockWindowUpdate).
    bool bGetLockWindowUpdate() const { return (m_byFlags & FLAG_VERROU_MAJ) != 0; }
    void SetNumColGrowing(int nCol);
    int nGetNumColGrowing() const { return m_nNumColGrowing; }
    // Break headers: block i has a header that stays visible when the rows
    // scroll; whether any block has one, and whether any header scrolls.
    bool _bHautDeruptureToujoursVisible(int i);
    bool _bHautRupureToujoursVisibleExiste();
    bool _bHautRupureScrollExiste();
    // A control placed directly in a break block.
    bool vbEstFilsDirect(CChamp* pclChamp) override;
    // The height of the break header on a hidden row.
    int vnGetHauteurLigneInvisible(long nLigne) override { return _nGetHauteurRuptureHaut(nLigne); }
    // A row's extent for the row layout
    // 0 for a row the visible walk skips, the collapsed or hidden height of
    // a row drawn so, the default height for a row of a data file not read.
    int _vnGetHauteurLigneLayout(long nLigne) override;
    // Child controls are disabled with the table unless its state is 1.
    bool vbDesactiveFilsSiInactif(CChamp* pclFils) override;
    // The search input shown in a column title while searching (not counted).
    void SetSaisieRechercheTitre(CChamp* pcl) { m_pclSaisieRechercheTitre = pcl; }
    static bool bQueDesChiffres(const wchar_t* pszTexte);
    static void _SansEspacesADroiteAny(CAny* pclValeur);
    static void _SansEspacesAGaucheAny(CAny* pclValeur);
    static int64_t _nPow2(int n) { return n <= 0 ? 1 : (int64_t{1} << n); }
    // The browsed file is the text before its first dot.
    bool vbSetLienAsText(const wchar_t* pszTexte, CXError* pclErreur) override;
    void vGetPropXChampAncreSurLigne(CChamp* pclChamp, int64_t nLigne, CAny* pclValeur) override;

    // Facets of other parts of the table, answering their defaults until
    // they come: a sorted memory table and its binary search, the rows of
    // a browsed file, the selection after an add, the automatic totals.
    virtual bool _vbTableTrieeMemoire() { return false; }
    virtual int64_t _vnTableChercheMemDichotomique(class CTableauAnyLocal&) { return nListeOccurrence(); }
    // ---- Rows of a browsed file (ChampTableFichierEcriture.cpp) ----
    int64_t _xnTableFichierAjoute(class CTableauAnyLocal& tabValeurs, unsigned nOptions);
    int64_t _xnTableFichierInsere(class CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nOptions);
    void _SelectLigneApresAjout(int64_t nLigne, unsigned nFlags, bool bEtaitVide) {
        if ((nFlags & 0x4) && bEtaitVide && nLigne >= 0) ListeSelectNL(static_cast<long>(nLigne));
    }
    bool _bTotauxAutoActifs() const { return bGetOperationAutomatique(); }
    void SetLigneFlags(long nLigne, uint32_t dwFlags) override;

    // Heights, widths and anchoring (ChampTableDimensions.cpp)
    // Sizes are stored in product units and answered in screen units.
    // Default row height and margins (left, top, right, bottom).
    void _InitMargeDefaut() { SetMargeColonne(1, 0, 3, 0); }
    void SetMargeColonne(const tagRECT& rc);
    void GetMargeColonne(tagRECT* prc) const;
    void SetHauteurLigneSansMarge(int nHauteur);
    bool bMargeGaucheColonneEstDefaut() const { return m_anMargeColonne[0] == 1; }
    // Top margin + height without margins + bottom margin, in screen units.
    int vnHauteurDefautLigneNoCache() override;
    // Rows of a table follow their content unless told otherwise.
    bool _vbHauteurLigneAutoData() override { return m_bHauteurLigneAuto != 0; }
    int nHauteurDefautLigne() override { return vnHauteurDefautLigneNoCache(); }
    // The cached default height; option 1 adds the separator pixel.
    int nHauteurDefautLigne(int nOption);
    int vnGetHauteurDefautLigneLayout() override { return nHauteurDefautLigne(1); }
    // Row height of the drop-down list of a combo column
    // Body in ChampTableComboColonne.cpp; -1 when the combo holds no column.
    int nGetHauteurLigneComboDD(const CChamp* pclCombo) override;
    // h in mobile-edition units: the height without margins follows.
    void vSetHauteurDefautLigne(int nHauteur);
    void vonChangeHauteurLigneDefaut(int nAvant, int nApres) override;
    // The horizontal separator of the style (its option 1): every row one
    // pixel taller than its data.
    int _nSeparateurLigne() const;
    // Rows.
    int nHauteurLigne(int64_t nLigne, unsigned nFlags = 0);
    int nHauteur1LigneDeTexte();
    int nGetHauteurCellule(int64_t nLigne, int nCol);
    int nGetLargeurCellule(int64_t nLigne, int nCol);
    void ReduitDesMargeColonne(int nCol, tagRECT* prc);
    void InverseReduitDesMargeColonne(int nCol, tagRECT* prc);
    int _nGetHauteurTexte(CLibelle& clLibelle, const wchar_t* pszTexte, int nLargeur);
    void _SetHauteurLigneTableParam(int64_t nLigne, int nHauteur, unsigned nFlags);
    bool bHauteurLigneAffecteParCode(int64_t nLigne, int* pnHauteur);
    void SetHauteurLigneAffecteParCode(int64_t nLigne, int nHauteur);
    void _RAZHauteurPropreLigne();
    void _GestionHauteurAuto_TouteLigneVisible(int nMode);
    int _nGetHauteurMaxLigne(int64_t nLigne);
    int _nGetHauteurMaxDataLigne(int64_t nLigne, int nCol, unsigned nFlags, int nMax);
    int _nGetHauteurMaxData1Cell(int64_t nLigne, int nCol, unsigned nFlags, int nMax);
    int _nGetNumColQuiFixeHauteurMax(int64_t nLigne);
    void _SetNumColQuiFixeHauteurMax(int64_t nLigne, int nCol);
    void SetHauteurLigneAuto(bool b) { m_bHauteurLigneAuto = b; }
    bool bGetHauteurLigneAuto() const { return m_bHauteurLigneAuto != 0; }
    void SetNbLigneMax(int n) { m_nNbLigneMax = n; }
    // The caption a row's cells are drawn with (normal or alternate rows).
    CLibelle* _pclGetLibelleLigne(int64_t nLigne);
    // What a column's value needs in a row caption, measured by the column
    // (the height as a multi-line caption with the column's wrapping).
    int _nGetHauteurDataCol(CColonneDeTable* pclCol, CLibelle& clLibelle, const CAny& clValeur, int nLargeur, int nMax);
    int _nGetLargeurDataCol(CColonneDeTable* pclCol, CLibelle& clLibelle, const CAny& clValeur);
    // Title band.
    int nGetHauteurTitre() const { return m_nHauteurTitre; }
    // In language units, -1: none.
    void SetHauteurTitreParCode(int n) { m_nHauteurTitreParCode = n; }
    int _nCalculeHauteurTitre(int nHauteur);
    void _CalculHautEtNbLigneTitrecol(int nCol, int nHauteur, const CInfoDessin& clInfo, int* pnHauteur, int* pnLignes);
    int _nGetLargeurTitreCol(int nCol);
    int nGetHauteurStyleAFixerPourHauteurTitre(int nHauteur) { return nConvertAPIVersKVKM(nConvertKVVersAPI(nHauteur)); }
    // Column widths.
    void _ChangeLargeurColonne(int nCol, int nLargeur, int bForce);
    void ChangeLargeurColonneDirect(int nCol, int nLargeur);
    bool bGereAutoColResize(int nCol, int nNouvelle, int nAncienne, int nMode);
    int _nGetSigmaLargeurColOpt(int nPremier, int nFin, unsigned nFlags);
    int nGetSigmaLargeurColVisible() { return _nGetSigmaLargeurColOpt(0, nGetNbColonneEtAttribut(), 0); }
    int nGetSigmaLargeurColVisible(int nFin) { return _nGetSigmaLargeurColOpt(0, nFin, 0); }
    int nGetSigmaLargeurColVisibleFixeAGauche(int nFin) { return _nGetSigmaLargeurColOpt(0, nFin, 2); }
    int _nGetSigmaLargeurInitiales() { return _nGetSigmaLargeurColOpt(0, nGetNbColonneEtAttribut(), 8); }
    bool bTouteLaLargeurEstOccupee();
    int _nGetLargeurChar(int n);
    void AjusteLargeurColonnes(bool bDepuisFichier) { _AjusteLargeurColonnes(bDepuisFichier ? 1u : 0u); }
    void _AjusteLargeurColonnes(unsigned nFlags);
    void vOnFenAdapteTaille(int nCause, const tagSIZE& stAvant) override;
    int _nGetLargeurOptimale();
    bool vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) override;
    // The arrow button at the left and its width (screen units).
    int _nLargeurBoutonFleche();
    // Growing column and anchoring.
    bool _bColonneAncreeExiste();
    bool _bCalculParamAncrage(int nDelta, int* pnTotalTaux, int* pnSigne, int* pnReste);
    void _AppliqueAncrageCol_Multi(int nDelta, int nMode);
    void _AppliqueAncrageCol_Mono(int nCol);
    void SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) override;
    void _SetLargeurRefAncrage1Col(int nCol, int nLargeur);
    void _SetLargeurRefAncrageColSurCourant(unsigned nFlags);
    void vSetTailleEtPosResAncrageSurCourant(unsigned nFlags = 0) override;
    void SetSuspendAncrage(bool b) { m_bAncrageSuspendu = b; }
    int nGetCompensationAncrage(int i) const { return m_anCompensationAncrage[i & 1]; }
    void SetCompensationAncrage(int i, int n) { m_anCompensationAncrage[i & 1] = n; }
    // After a layout: the anchoring re-applied from the width saved before.
    void CopieTailleColonneVersInitial(int nLargeurAvant);
    // The start-up anchoring of InitEnCreationAvantLe1erMessage: a difference
    // of -19 to 19 pixels between the client width and the columns goes to
    // the anchored columns.
    void _AncrageInitialColonnes();

protected:
    int32_t m_bHauteurLigneAuto = 1;
    int32_t m_nNbLigneMax = 0;
    int32_t m_nHauteurTitre = 0;
    int32_t m_nHauteurTitreParCode = -1;
    int32_t m_anCompensationAncrage[2] = {0, 0};
    int32_t m_bAncrageSuspendu = 0;
    int32_t m_bMAJVisibiliteColEnCours = 0;
    // Per row style: the height set by program (mobile-edition units, 0
    // none) and the column that last fixed the automatic height.
    struct STHauteurLigne {
        int32_t nHauteurParCode = 0;
        int32_t nColFixeHauteur = -1;
    };
    std::unordered_map<const CStyleLigne*, STHauteurLigne> m_tabHauteurLigne;

    // The table follows its data file by its watch mode
public:
    // The database watch notifies the table while its watch mode (the
    // synchronisation mode of its record, low three bits) is not 0.
    bool vbAvecHSurveille() override { return (m_bSynchroNQSQL & 7) != 0; }
    int vnGetModeSurveille() override { return m_bSynchroNQSQL & 7; }

public:
    // Drawing decisions and column headers (ChampTableDessin.cpp)
    // The caption that draws a cell (row, alternate row, column, own style,
    // selection and value colour), with one reference for the caller
    // (nRelease): a shared caption of the style or the column, or a
    // private copy when some element differs.
    CLibelle* _pclGetLibelleDrawer(STCellData* pCellules, int64_t nLigne, int nCol, bool bSelection);
    // The alternate-row offset: hidden or collapsed rows the current paint
    // has passed (the view resets it at the start of each paint).
    void SetDecalageLigneAlternee(int64_t n) { m_nDecalageAlterne = n; }
    int64_t nGetDecalageLigneAlternee() const { return m_nDecalageAlterne; }
    uint32_t vclGetCouleurDessinTexteEnCoursTable() const { return 0xFBADC0DEu; }
    // The selection band: its width over the visible columns and its
    // offset (the band-less columns before the first band column).
    int _nGetLargeurColBandeauVisible(int* pnDecalage);
    // Rows with a background image (the row background frame in style 24
    // with an image name).
    bool _bAvecImageFondLigne();
    bool _bAvecImageFondLigne(int64_t) { return _bAvecImageFondLigne(); }
    bool bDoubleBuffer() override;
    bool vbDCNeededForNCCalcSize() override { return true; }
    // Set once some column got a gradient background.
    void SetColonneAvecDegrade() { m_bColonneAvecDegrade = 1; }
    // Image cells: declared values and their pixel bytes, bounded at 100
    // values or 1 GiB.
    static constexpr int64_t nCACHE_IMAGE_MAX_VALEURS = 100;
    static constexpr uint64_t nCACHE_IMAGE_MAX_OCTETS = 0x40000000ull;
    void _CacheImageDeclareAjout(IImagePNT* piImage);
    bool _bCacheImageEstSature() const;
    int64_t nGetCacheImageNbValeur() const { return m_nCacheImageNb; }
    uint64_t nGetCacheImageOctets() const { return m_nCacheImageOctets; }
    // The conversion of an image cell's value for its column's image
    // control, through the converter the image controls install (null: the
    // value stays raw). True when the value was replaced.
    using PFNCONVIMAGECELLULE = bool (*)(CChamp* pclImage, const CAny& clValeur, CAny* pclConverti, IImagePNT** ppiImage);
    static void s_SetConvImageCellule(PFNCONVIMAGECELLULE pfn);
    bool TransformeValImageEnIImagePnt(int64_t nLigne, int nCol, CChamp* pclChampImage, bool bGalerie, CAny& clValeur);
    // Plus and minus buttons: the images of a break or detail row. Answers
    // the states the image holds (2 with a name, 4 for the module image).
    int __ChargeImageDefautNomVersStruct(const wchar_t* pszNom, STImagePlusMoins* pst);
    void _GetRectBtnPlusMoins(const tagRECT& rcLigne, int nType, tagRECT* prc);
    // Styles reaching the columns: kind 1 switch and combo columns only,
    // kind 2 the style of type-110 columns re-initialised, otherwise gauge,
    // combo and switch columns take the table's styles and every column
    // re-initialises its own.
    void _CopieStyleTableVersCol(int nType);
    void _CopieStyleColJauge(CColonneDeTable* pclCol);
    void _CopieStyleColCombo(CColonneDeTable* pclCol);
    void _RecupStyle1erColJaugeVersStyle();
    void _RAZStylePropreLigne();
    // The title frame's state for a column (the view restores the frame's
    // style after each title): the nine-image state (-1: none) and the
    // frame style to draw with, from the mouse action state.
    struct STEtatCadreTitre {
        int nEtat9Images = -1;
        int nStyle = 0;
    };
    static STEtatCadreTitre s_stEtatCadreTitre(int nEtatAction, bool bColonneAction, bool bColonneSurvol,
                                               bool bRechercheOuverte, bool bGrise, bool b9ImagesAvecImage, int nStyle);
    // Cell states, invalidation, transparency, title frame state
    // A cell's own style carries its state (the language's state on a
    // cell): 0x100 a state is set, with 0x1 greyed or 0x2 not selectable.
    // Rows: greyed 0x80, not selectable 0x700.
    static constexpr uint32_t CELLULE_AVEC_ETAT = 0x100, CELLULE_GRISEE = 0x1, CELLULE_NON_SEL = 0x2;
    static constexpr uint32_t LIGNE_GRISEE = 0x80, LIGNE_NON_SEL = 0x700;
    bool bCelluleEstGrise(int64_t nLigne, int nCol);
    bool bCelluleEstNonSel(int64_t nLigne, int nCol);
    bool bCelluleEstGriseOuNonSel(int64_t nLigne, int nCol);
    // Flags 2 greyed, 4 not selectable, 6 either.
    bool _bCelluleEtatInvalidePourFlagGNL(int64_t nLigne, int nCol, unsigned nFlags);
    // The edit control of the cell in edit takes the cell's text colour;
    // the row is repainted.
    void onCouleurCelluleChange(int64_t nLigne, int nCol);
    // A row (flags 4: not the whole client for breaks); a column with its
    // title and offset (no totals band is drawn in the frame yet).
    void InvalidateElement(long nLigne, unsigned nFlags) override;
    void InvalidateColonne(int nCol, unsigned nFlags);
    // Set by the mouse and the totals while they hold such a state: the
    // whole control repainted for any row.
    void SetRepeintTotal(bool b) { m_bRepeintTotal = b; }
    // Transparency of the client and frame areas; the background erase.
    bool vbClientTransparent() override;
    bool vbCadreNCEstFondZoneClient() override;
    bool vbNCTransparent() override;
    bool bEraseBackground(const CInfoDessin& clDessin) override;
    // The row background image handed to the view: the row background
    // frame drawn over (x, y, client width, h); false without one.
    bool AfficheImageFondLigne(int64_t nLigne, const CInfoDessin& clDessin, int nX, int nY, int nHauteur);
    // Bracket the drawing of a row's child controls.
    void _SauveParamChampAvantRedraw(int64_t nLigne) { m_nLigneDessinFils = nLigne; }
    void _RestaureParamChampApresRedraw() { m_nLigneDessinFils = -1; }
    int64_t nGetLigneDessinFils() const { return m_nLigneDessinFils; }
    // The title frame as it draws column nCol, from the mouse action state
    // (the hovered title and the title with its search box open are set
    // by the mouse and search code; -1 none).
    void _MAJEtatCadreTitre(class CadreTitreColonne& clCadre, int nCol, bool bGrise);
    void SetColonneTitreSurvol(int n) { m_nColonneTitreSurvol = n; }
    void SetColonneRechercheOuverte(int n) { m_nColonneRechercheOuverte = n; }
    // The title band repainted (control coordinates moved into the client's).
    void _InvalidateBandeauTitre();
    // A merged title whose text holds tabs: the text up to its last line
    // break drawn by the frame across the merged title, the rest split at
    // tabs, segment n drawn at the bottom of the column at display position
    // (this column's + n), while segments and columns last.
    void _DessinTiteColFusionneSelonTabulation(class CadreTitreColonne& clCadre, CInfoDessin& clInfo,
                                               const wchar_t* pszTexte, int nCol, bool bGrise);

protected:
    int64_t m_nLigneDessinFils = -1;
    int32_t m_bRepeintTotal = 0;
    int32_t m_nColonneTitreSurvol = -1;
    int32_t m_nColonneRechercheOuverte = -1;

protected:
    int64_t m_nDecalageAlterne = 0;
    int64_t m_nCacheImageNb = 0;
    uint64_t m_nCacheImageOctets = 0;
    int32_t m_bColonneAvecDegrade = 0;

public:

    // Layout, scrolling, vertical mode and hit zones (ChampTableDisposition.cpp)
    // Coordinates are screen units of the client area unless said otherwise;
    // column numbers are creation indexes, positions are display positions.
    // Column order and lookup.
    bool bIsValidNumCol(int n) const { return n >= 0 && n < nGetNbColonneEtAttribut(); }
    CColonneDeTable* _pclGetColByAffOrder(int nPos) const { return pclGetColonneSure(nGetNumColCreationFromNumAff(nPos)); }
    // A column shown in the table (visible, not an attribute).
    bool _bColonneAffichee(int nCol) const;
    int nGet1erColVisible() const;
    int nGetDerniereColVisible() const;
    int nGetNextColVisible(int nCol) const;
    int _nGetNumColVisibleSuivante(int nCol) const;
    int _nGetNumColVisiblePrecedente(int nCol) const;
    int _nGetNbColonneVisible() const;
    int nGetNumColFromName(const wchar_t* pszNom) const;
    int nGetNumColParNomStandard(const wchar_t* pszNom) const { return nGetNumColFromName(pszNom); }
    int nGetNumColFromPCChamp(const CChamp* pclChamp) const;
    int nGetNumColFromHwnd(const QWidget* pWidget) const;
    bool vbOwnHwnd(QWidget* pWidget) override;
    // Fixed columns: the column's own answer (always false: a column keeps
    // no such flag); a looper or a derived table may fix columns of its own.
    virtual bool vbColonneFixeeAGauche(int nCol);
    bool bModeFixeeAGaucheActif();
    // Arrow button + the visible columns up to the first one not fixed at
    // the left (stored as the fixed-zone end).
    int nGetFinZoneFixe();
    // Visible widths at the display positions [nDebut, nFin), without the
    // arrow button.
    int _nSommeLargeurAff(int nDebut, int nFin);
    // Rectangles.
    void GetRectColonne(int nCol, tagRECT* prc) { GetRectColonneEx(nCol, prc, 1); }
    void GetRectColonneSansTitre(int nCol, tagRECT* prc) { GetRectColonneEx(nCol, prc, 0); }
    void GetRectInitialColonne(int nCol, tagRECT* prc);
    void GetRectLibelleTitreCol(int nCol, tagRECT* prc);
    void GetRectCadreCell(int64_t nLigne, int nPos, tagRECT* prc) { GetRectAffichageCell(nLigne, nPos, prc, nullptr); }
    // Empty for a totals row, else the list's.
    void GetRectAffichageTable(int64_t nLigne, tagRECT* prc);
    void GetRectUtile(tagRECT* prc);
    void ReduitEncorePlusZoneClient(tagRECT* prc);
    // The frame's reduction, then the table's bands (ReduitEncorePlusZoneClient):
    // its client area starts under the column titles.
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    bool bColEstVisibleEnEntier(int nCol);
    // The title band (control coordinates), set by the geometry update.
    const tagRECT& rcGetBandeauTitre() const { return m_rcBandeauTitre; }
    // Positions.
    long nElemFromPos(int nX, int nY) override;
    using CChampListe::eGetZoneFromPosNC;
    ENCZone eGetZoneFromPosNC(int nX, int nY, int* pnCol);
    ENCZone _eGetZoneDansTitre(int nX, int nY, STPosLoupe* pstPos);
    bool _bPointDansTitreCol(int nX, int nY, int nCol);
    // The column border under a point of the rows (within 3 pixels of a
    // right edge); *pnPos gets the display position.
    bool _bZoneResizeCol(int nX, int nY, int* pnPos);
    // The search pictogram shown in a column's title and its rectangle in
    // that title, placed by the column-title frame.
    virtual bool vbPictoRechercheTitre(int nCol, const tagRECT& rcTitre, tagRECT* prcPicto);
    // Walks the visible columns with their title and column rectangles.
    class IVisiteurColonne {
    public:
        // Whether the columns after the fixed ones move by the offset.
        virtual bool vbDecaleDe(int nDecalage) { (void)nDecalage; return true; }
        // False stops the walk.
        virtual bool vbVisite(int nCol, int nPos, CColonneDeTable* pclCol, const tagRECT& rcTitre, const tagRECT& rcColonne) = 0;

    protected:
        ~IVisiteurColonne() = default;
    };
    void VisiteColonnesVisible(IVisiteurColonne& clVisiteur);
    // Scrolling.
    int nGetDecalageH() const { return m_nDecalageH; }
    void SetDecalageHTable(int n);
    // The bar, the keys and the finger move the table's offset
    // The list's offset setter (scroll bar, arrow keys, finger) goes
    // through the table's: clamped to the columns' range, the fixed
    // columns left in place, the bar's thumb following.
    void SetDecalageHorizontal(int nDecalage) override;
    // Never moves the fixed columns: x is at least the fixed-zone end.
    void ScrollHorizontal(int nDx, int nX) override;
    void UpdateHScrollParams();
    int nGetRangeH() const { return m_nRangeH; }
    int nGetPageH() const { return m_nPageH; }
    int vnGetLargeurPageAscenceurH() override;
    int _nCalcLargeurMaxData(bool bAvecFixe);
    bool _bAscenceurPourColNeeded(int nLargeur);
    bool __bAscenceurInutileCarRedimAutoCol(int nLargeur, int nTotal);
    bool _vbAscenceurVReallyNeeded(int nTaille) override;
    bool _vbAscenceurHReallyNeeded(int nTaille) override;
    bool _bSommeLargeurColSuperieureAZoneUtile(int nLargeur);
    int vnGetLargeurAscenceurV() override;
    int vnGetHauteurAscenceurH() override;
    void _vGetRectVScrollbar(tagRECT* prc) override;
    void _vGetRectHScrollbar(tagRECT* prc) override;
    void vMontreElement(long nLigne, unsigned nFlags) override;
    void TablePositionVisible(int64_t nLigne);
    // Geometry.
    void UpdateGeometry(int nDx, int nDy) override { _UpdateGeometryTableEx(nDx, nDy, 0); }
    void _UpdateGeometryTableEx(int nDx, int nDy, unsigned nFlags);
    void UpdateOnColChangeVisible(bool bToutesLignes, int64_t nLigne, bool bForce);
    bool bEnChangementTaille() const { return m_bEnChangementTaille != 0; }
    // Vertical mode: the two layout values it exchanges.
    int nGetParamLayout(int i) const { return m_anParamLayout[i & 1]; }
    void SetParamLayout(int i, int n) { m_anParamLayout[i & 1] = n; }
    // The rows laid side by side for the rotated table.
    CLayoutManager_Base* _pclCreeLayoutRotation90(CLayoutManager_Base* pclVertical);
    // The window's plane, its active pane and its update lock reach every
    // column control too.
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;
    void vOnChangeVoletActif(int bAffiche) override;
    void SetLockWindowUpdate(int bVerrouille, int nOptions) override;
    // Context-menu pictogram, totals band, scrolling and vertical mode
    // The context-menu pictogram of the title band: drawn when titles are
    // shown, the bar beside the titles is shown or the columns still fit
    // beside it, the menu setting is not "<NO CONTEXT MENU>" and the table
    // has its default menu. It sits at the end of the title band above the
    // vertical bar, one bar wide (in vertical mode at the end of the titles,
    // level with the horizontal bar); control coordinates.
    bool _bDessinPictoMenuCtx();
    void _GetRectDessinPictoMenuCtx(tagRECT* prc);
    // The control's setter; when that shows or hides the pictogram the bar
    // beside the titles and the frame follow.
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    // The automatic totals: drawn when they are on, the table is not in
    // vertical mode and a visible column shows an operation; in the band of
    // the frame unless they were placed in the client area.
    bool bDessinTotauxAutomatique();
    bool bTotauxDansZoneNC() { return bDessinTotauxAutomatique() && bGetPosOperationAutomatiqueSousTable(); }
    // A totals row without a height of its own: one text line and 2 when
    // two lines hold in the default row height, else that row height; the
    // band: each shown operation's row and 2 (screen units).
    int nGetHauteurLigneTotauxDefaut();
    int nGetHauteuResultat();
    // The band of the totals at the bottom of the client area, control
    // coordinates; empty when the totals are not drawn in the frame (never
    // in vertical mode).
    void GetRectTotauxNC(tagRECT* prc);
    void _InvalidateTotauxNC();
    // Totals drawn below the rows inside the client area (drawn, and the
    // frame's band not chosen).
    bool bTotauxDansZoneCliente() override;
    // The client-area totals: from the bottom of the last row's display
    // rectangle, the client width, the totals' height; visible when that
    // bottom lies above the client area's bottom.
    void GetRectTotauxClient(tagRECT* prc);
    bool bTotauxClientVisible();
    // The totals' height when drawn in the client area, else 0.
    int vnGetSommmeHauteurTotaux() override;
    // The totals rows among the displayed ones: 0 while the last
    // displayable row (first + max - 1) is before the last row, else the
    // smaller of the totals count and visible + first - rows (at least 0).
    int _nGetNbLigneTotauxVisible(int64_t nPremier, int64_t nVisible, int64_t nMax);
    // The stale mark of active totals.
    bool bGetTotauxARecalculer() override;
    // Marks the totals stale (the computation happens on the next read).
    void _vInvalideTotaux() override;
    // Active and stale totals computed at once; whether that was done.
    bool bRecalculeTotauxAutomatiqueSiPasAJour();
    // Holds the totals off (stale and blank) or, switched off, computes
    // them in full; answers the former setting.
    bool bTotauxCDesativeTemporairement(bool b);
    // The application reads a totals cell of a column that does not carry
    // the operation: totals on, the operation on and visible for the
    // column, computed at once (not in a window in design mode). Whether
    // anything changed.
    bool ActiveOperationAutoEnMemoire(int nCol, int64_t nLigne);
    // The text of a total formatted with the totals' mask.
    void GetValAffCelluleTotaux(CColonneDeTable* pclColonne, const CAny& clValeur, const wchar_t* pszMasque,
                                CTString* psTexte);
    // The default label of operations 0 to 4 (messages 4589, 4590, 4591,
    // 9037, 9038), empty for the others.
    void _GetLibelleOperationAutoParDefaut(int nOperation, CTString* psTexte);
    // The client size less the bars shown inside it (they are child
    // widgets of the client area).
    void _GetTailleClientSansBarres(int* pnLargeur, int* pnHauteur);
    // Brings the control in edit back over its cell after rows or columns
    // moved (cell editing fills it in).
    virtual void MAjColonneEnSaisie();
    // Once a cell has been drawn in a mode from 100 to 105, or a column has
    // a gradient background, a horizontal scroll repaints everything: the
    // cell painting sets the mark.
    void SetRepeintCompletSurScroll() { m_bRepeintCompletSurScroll = 1; }
    bool bRepeintCompletSurScroll() const { return m_bRepeintCompletSurScroll != 0 || m_bColonneAvecDegrade != 0; }
    // In vertical mode the rows are repainted rather than moved and the
    // wheel never steps by very tall rows; empty rows at the bottom never
    // scroll the table while a row is being resized.
    void vScrollVertical(int nDelta, unsigned nFlags) override;
    bool vbElementsTresHautWheel() override;
    bool _vbScrollSiLignesVidesEnBasParam(long nExtra) override;
    // A frame change asked while updates are locked is done again when
    // they are unlocked with option 8.
    void MAJZoneNC() override;
    // The control is told of the move before it moves.
    void SetPosition(int nX, int nY) override;
    // The rows scrolled by the list with the table held alive, then the
    // application's scrolling code.
    void _onScrollData(int nCode, unsigned long nPos) override;
    // In vertical mode the vertical bar moves through the columns (range
    // 0 to the columns' range less one, the offset as its thumb) and the
    // horizontal one through the rows: greyed when forced but not needed,
    // enabled and repainted again when needed, its range from the rows.
    void _UpdateRangeAscenceurV() override;
    void _RepositionneAscenceurV() override;
    void _UpdateRangeAscenceurH() override;
    void _RepositionneAscenceurH() override;
    // The parameters of the bar that moves through the rows (the
    // horizontal one in vertical mode).
    void _vUpdateParamsAscenceurData() override;

protected:
    // Moves the pixels of a client zone by dx, the uncovered band repainted.
    virtual void _vScrollZoneClient(int nDx, const tagRECT& rcZone);
    int32_t m_bRepeintCompletSurScroll = 0;
    int32_t m_bMAJNCEnAttente = 0;

protected:
    tagRECT m_rcBandeauTitre{0, 0, 0, 0};
    int32_t m_nFinZoneFixe = 0;
    int32_t m_nRangeH = 0;
    int32_t m_nPageH = 0;
    int32_t m_bEnChangementTaille = 0;
    int32_t m_anParamLayout[2] = {0, 0};

private:
    bool _bFusion(int64_t nLigne, int nCol, uint32_t dwFlag);
    STCellData* _pGetDataLigneTotal(int nOperation);
    void _LibereLignesTotal();
    void _RedimentionneTableauElement(STElemListe& stElem, int nNombre);
    int64_t _xnTableMemoireAjoute(class CTableauAnyLocal& tabValeurs, unsigned nFlags);
    int64_t _xnTableMemoireInsere(class CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nFlags);
    bool _bTableMemoireSupprimeLigne(int64_t nLigne, int nOption);
    void __SupprimeEspacesColTexte(class CTableauAnyLocal& tabValeurs);
    void _AvantChangementColonnes();
    void _InsereColonne(CColonneDeTable* pclColonne, int nIndice);
    void _InsereCellule(STElemListe& stElem, int nIndice);
    void _SupprimeCellule(STElemListe& stElem, int nIndice);
    // Runs fn on every row's record: the list's rows, and the rows a user
    // filter hides; the saved copies of the shown rows then take the data
    // fn gave them (ChampTableFiltre.cpp).
    void _PourChaqueLigneEtLigneMasquee(const std::function<void(STElemListe&)>& fn);
    // The user filters' column numbers after a column was inserted or
    // deleted; true when a filter lost its column and went (the rows are to
    // be filtered again).
    bool _bMajFiltresApresChangementColonne(int nIndice, bool bInsertion);
    // The user filters of two exchanged columns follow them.
    void _EchangeFiltresColonnes(int nCol1, int nCol2);
    void _ApresChangementColonnes();
    void _InitAttributPourChamp(class CAttributBase* pclAttribut, int nIndice, CChamp* pclChamp, int nPropriete);
    // A cell's content moved into another (value and style swapped, the two
    // words copied).
    static void _DeplaceCellule(STCellData& clVers, STCellData& clDe);
    // The breaks' column or attribute numbers after column nIndice was
    // inserted or deleted.
    void _MajRupturesApresChangementColonne(int nIndice, bool bInsertion);

    CAny m_clValeurVide;
    // The rows the table holds outside the list (the virtual row), freed
    // with the table.
    struct CLignesHorsListe {
        STElemListe stVirtuelle;
        CLignesHorsListe() = default;
        CLignesHorsListe(const CLignesHorsListe&) = delete;
        CLignesHorsListe& operator=(const CLignesHorsListe&) = delete;
        ~CLignesHorsListe();
    };
    CLignesHorsListe m_clHorsListe;
    STElemListe& m_stLigneVirtuelle = m_clHorsListe.stVirtuelle;
    int64_t m_llLigneVirtuelle = -1;
    int64_t m_llForceValeurPosition = -1;
    struct STCelluleSelection {
        int64_t nLigne;
        int32_t nCol;
    };
    std::vector<STCelluleSelection> m_tabCelluleSelection;
    int32_t m_bAvecStyleCellule = 0;
    int32_t m_bAvecFusionY = 0;
    int32_t m_bNouveau = 0;
    int32_t m_bInAttributVersPropChamp = 0;
    int32_t m_bScrollWindowEnCours = 0;
    int32_t m_bModeFaa = 0;
    int32_t m_nActionTitre = 0;
    int32_t m_nColonneActionTitre = -1;
    int32_t m_bCodeEntreeLigneEnCours = 0;
    int32_t m_bInvalidateLigneZR = 0;
    CChamp* m_pclChampEnRedessin = nullptr;  // not counted: set for a redraw
    CChamp* m_pclSaisieRechercheTitre = nullptr;

public:

    // What a column asks of its table. The default cell drawer comes with
    // the table's drawing (none until then); the column's exit code with
    // cell editing (accepted until then); the automatic alignment shown on
    // a column with the drawing too (a scan of the visible rows' framing
    // texts; none until then).
    // The row's default drawer, framing texts shown in a column
    // The rows' caption is the default drawer; the row walks
    // The caption of a shown row (the alternate one for an odd row plus
    // the alternate offset); the even rows' caption, which a column's
    // drawer starts as a copy of.
    class CLibelle* pclGetDefaultLibDrawer(int64_t nLigne);
    class CLibelle* pclGetLibelleLignePaire();
    // A cell's own style or its column's drawer in modes 100 to 105 marks
    // the table for full repaints on horizontal scrolls; a gradient
    // column drawer marks the table's gradient column.
    void _MarqueRepeintCompletSelonModes(const class CStyleCellule* pclPropre, const class CStyleCellule* pclStyleCol);
    // While the user types in a column's title search box, reading a cell
    // of that column answers the box's text. The search box is not built
    // here: no column is ever in that state.
    virtual bool bInModifLoupe(const class CColonneDeTable* pclColonne);
    virtual void GetValRechercheLoupe(class CAny* pclSortie);
    // The next and previous rows of a walk: flags 2, 4, 6 skip rows whose
    // cell in the focused column is greyed, not selectable or either;
    // hidden and fully collapsed rows are skipped (forwards not with 0x20);
    // past the last row -1 with 0x10, a state flag or once rows were
    // skipped, backwards -1 below row 0; the start is kept within -1 and
    // the row count.
    long _vnGetNumLigneVisibleSuivante(long nLigne, unsigned nFlags) override;
    long _vnGetNumLigneVisiblePrecedente(long nLigne, unsigned nFlags) override;
    // Check-box cells: a text the table reads as a state ("O" and "1"
    // checked, "N" and "0" not, in any case; form 3 for "O"/"N", 5 for
    // "0"/"1"); false for any other value. Whether the user may click the
    // column's box in that row (an enabled table accepting input, an
    // enterable column, a real row other than the automatic-input one).
    bool bGetInterValueBool(const CAny& clValeur, bool* pbCoche, int* pnForme = nullptr);
    bool bClicColonneInterrAutorise(int64_t nLigne, int nCol);
    // The client's transparency; for the frame's question (true) the list
    // frame's own transparent background leaves it opaque.
    bool _bClientTransparentSelon(bool bSansCadreListe);

public:
    bool _bExecutePCodeSortieColonne(CColonneDeTable* pclColonne);
    bool bColAvecgCadrageVisible(CColonneDeTable* pclCol);
    // The engine's item object of an item of the browsed file
    // (ChampTableFichier.cpp), owned by the engine context ----
    virtual class IItemData* piGetNQItemData(const wchar_t* pszRubrique);

    // A caption beginning with 0x1F 0x43 carries the alternate row colours
    // (the caption stays); a colour beginning with 0x1F 0x42 carries the
    // selection colours (the text colour stays).
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    // The text colour of both row captions (0 when they differ).
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTaille(CAny* pclResultat, const STProp* pstProp) override;
    // State 5 is shown to the window as 1 and answered as 5.
    int vnGetProp_Etat() override;
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNouveau(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNouveau(const CAny& clValeur, const STProp* pstProp) override;
    int vnGetProp_Occurrence() override;
    void xGet_PropEtatInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEtatInitial(const CAny& clValeur, const STProp* pstProp) override;
    // Refused on a table (error 10017).
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropContenuInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropContenuInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTriee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTriee(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropNombreColonne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNombreColonne(CAny* pclResultat, const STProp* pstProp) override;
    // The displayed item of every column, joined with "|".
    void xGet_PropRubriqueAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueAffichee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVertical(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVertical(const CAny& clValeur, const STProp* pstProp) override;
    // The list's option word, with 0x1000 for the lock-during-edit flag.
    void xGet_PropOption(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropOption(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropHauteurLigneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropHauteurLigneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTotauxActif(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTotauxActif(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMultiSelection(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMultiSelection(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageFondLigne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageFondLigne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropModeLoupe(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropModeLoupe(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropHauteurTitre(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropHauteurTitre(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurTitre(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurTitre(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropSynchroNQSQL(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropSynchroNQSQL(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropLiaisonsDetailLigne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLiaisonsDetailLigne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMemoriseFiltreFaa(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMemoriseFiltreFaa(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMemoriseTriFaa(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMemoriseTriFaa(const CAny& clValeur, const STProp* pstProp) override;
    // The style's main font; a font set goes to the main, second and both
    // row caption fonts (the colour, when given, not to the second).
    CPolice* vpclGetGetPolice() override;
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    // Database records locked while a row is edited.
    void SetNQBloqueEnSaisie(bool b) { m_bNQBloqueEnSaisie = b ? 1 : 0; }
    int nGetNQBloqueEnSaisie() const { return m_bNQBloqueEnSaisie; }
    // The filter types a table accepts (31978 to 31989).
    static bool s_bTypeFiltreValide(int nType) { return nType >= 31978 && nType <= 31989; }

protected:
    int32_t m_bNQBloqueEnSaisie = 0;
    int32_t m_nEtatPropriete = -1;  // the state last set through the property
    CTString m_sLiaisonsDetailLigne;
    void _MemoriseFlagFaa(int32_t& nFlag, const CAny& clValeur, const wchar_t* pszNom);

public:
    // ---- Tables bound to data files (ChampTableFichier.cpp) ----
    // Options of xConstruitTableFichier.
    static constexpr uint32_t CTF_TITRE_LIBELLE = 0x00200000u;    // titles from captions, system currency mask
    static constexpr uint32_t CTF_AVEC_BINAIRE = 0x00400000u;     // items of type 23 get a column
    static constexpr uint32_t CTF_ORDRE_RUBRIQUES = 0x00800000u;  // the items' own order numbers
    static constexpr uint32_t CTF_SANS_IMAGE = 0x01000000u;       // no image column (21 as text)
    static constexpr uint32_t CTF_RAZ_SEULE = 0x02000000u;        // the browse only reset
    static constexpr uint32_t CTF_SUPPRESSION = 0x04000000u;      // handed to the deletion of columns
    static constexpr uint32_t CTF_REMPLIT = 0x08000000u;          // a memory table filled at once
    static constexpr uint32_t CTF_GARDE_LARGEURS = 0x10000000u;   // widths kept
    static constexpr uint32_t CTF_SANS_MEMO_TEXTE = 0x20000000u;  // no column for text memos
    static constexpr uint32_t CTF_IDAUTO_SAISIE = 0x40000000u;    // identifiers editable
    static constexpr uint32_t CTF_AVEC_IDAUTO = 0x80000000u;      // identifiers get a column
    // What building a table from a source is given: the browse key, whether
    // the file must still be opened, whether it is a query, its items (one
    // reference for the caller each, null out of range) and a hook run
    // before the table is filled.
    class IParamCTF {
    public:
        virtual const wchar_t* vpszGetCleParcourt() = 0;
        virtual bool vbInitFichieNQAFaire() = 0;
        virtual bool vbFichierEstRequtete() = 0;
        virtual int vnGetNbRubrique() = 0;
        virtual INQItemDescription* vpiGetDescRubriqueAt(int nIndice) = 0;
        virtual void vAvantRemplissage() = 0;

    protected:
        ~IParamCTF() = default;
    };
    // Builds the columns from the file's description and browses it; throws
    // a CXError (10039 without context, the engine's error otherwise).
    void xConstruitTableFichier(const wchar_t* pszFichier, uint32_t nOptions);
    void xConstruitTableFichierParam(const wchar_t* pszFichier, uint32_t nOptions, IParamCTF* piParam);
    // The file's description (one reference for the caller), opening the
    // file when the engine has none yet (*pbOuvert), and the browse key.
    void xRecupCleConstruitTableFichier(INQDataSourceDescription** ppiDescription, const wchar_t* pszFichier,
                                        CTString* psCle, bool* pbOuvert);
    void _CreateAllColFromNQInfo(IParamCTF* piParam, uint32_t nOptions);
    bool _bCreateNewColFromNQInfo(int nIndice, INQItemDescription* piRubrique, int nElement, uint32_t nOptions);
    // The browse reset of a file-bound table (nothing in memory mode).
    bool RazParcourtFichier(unsigned nFlags, CXError* pclErreur = nullptr, int* pbFinInitLancee = nullptr) override;
    // The item text a column reads: "NAME", or "NAME[n]" for element n.
    static CTString s_sRubriqueLue(CColonneDeTable* pclColonne);
    // Table modes (answers as the language function gives them).
    int64_t nTableMode_Tout();
    int64_t nTableMode_NbEnreg(int64_t llNombre);
    int64_t nTableMode_Auto();
    int nTableMode_Fixe();
    // The browse's file type (the engine's data-source type; 0 when none).
    int eTypeFichier();
    // Links of columns and attributes to items.
    int _nGetColonneFromRubLiee(const wchar_t* pszFichier, const wchar_t* pszRubrique);
    bool bChampLieAuFichieParcouru(CChamp* pclChamp);
    void _vCorrigeApresMAJFichierParcours(const wchar_t* pszAncien, const wchar_t* pszNouveau);
    CAttributBase* pclCreeAttributPourRubrique(const wchar_t* pszRubrique, int* pnIndice);
    CAttributBase* pclRecupOuCreeAttributPourRubrique(const wchar_t* pszRubrique, int* pnIndice);
    // Reading records into rows: one value per column and attribute.
    bool LitData(CAny* pclValeurs, INQContextExtended* piContexte, int nOption, int nOption2);
    bool vbDataFichierEgale(const void* pA, const void* pB) override;
    bool _vxAjouteEnregCourantFichier(INQContextExtended* piContexte, int bEnregComplet) override;
    void _vxInitRubAffPourRemplissageMemParFic(INQDataSourceDescription* piDescription);
    // Background reading on a Qt timer of 10 ms.
    bool bLanceLectureEnTacheDeFond(const wchar_t* pszFichier, int nParTick, CXError* pclErreur);
    void _FinTimerSQLTable();
    int nGetIdTimerSQL() const { return m_nIdTimerSQL; }
    // Loading state (0 not started, 1 and 2 loading, 3 finished) and its
    // internal window (planes 1 loading, 2 empty result, 3 not started).
    enum EEtatChargement : int32_t { EC_NON_COMMENCE = 0, EC_CHARGEMENT_1 = 1, EC_CHARGEMENT_2 = 2, EC_FINI = 3 };
    void vSetEtatChargement(int nEtat) override;
    void vMajEtatChargementOnChangeOccurrence() override;
    void SetNomFIEtatChargement(const wchar_t* pszNom) { m_sImageChargement.Set(pszNom ? pszNom : L""); }
    const wchar_t* pszGetNomFIEtatChargement() const { return m_sImageChargement.pszGet() ? m_sImageChargement.pszGet() : L""; }
    bool bAfficheEtatChargement() const { return m_bAvancementVisible != 0; }
    int eGetEtatChargement() const { return m_eEtatChargement; }
    class CChampFenetreInterne* pclGetFIEtatChargement() const { return m_pclFIEtatChargement; }
    bool bAfficheVideEtatChargement() const { return m_bAfficheVide != 0; }

protected:
    // Browse state of a file-bound table (the browsed file, key and
    // direction are the list's m_sFichierParcouru, m_sRubriqueParcourue and
    // its direction).
    int32_t m_bParcourtLimite = 0;       // set by every mode but all-records
    int32_t m_bLectureFondActive = 1;    // background reading allowed by the mode
    int64_t m_llLimiteEnreg = -1;        // the number-of-records mode's limit
    int64_t m_llNbEnregLu = 0;           // records read (less deletions)
    CTString m_sFichierLie, m_sRubriqueLiee;  // the item the table's value is bound to
    CTString m_sCleTriDemandee;          // a key stored while the browse is limited
    int32_t m_nSensTriDemande = 1;
    int32_t m_nIdTimerSQL = -1;          // the background timer (-1 none)
    int32_t m_nNbEnregParTick = 1;
    struct SLacheTimerSQL {
        void operator()(class QTimer* p) const;
    };
    std::unique_ptr<class QTimer, SLacheTimerSQL> m_pclTimerSQL;
    int32_t m_eEtatChargement = EC_NON_COMMENCE;
    class CChampFenetreInterne* m_pclFIEtatChargement = nullptr;  // loaded over the table
    int32_t m_bAfficheVide = 0;          // the loading window shows plane 2
    void _ChargeIPourEtatChargement();
    void _DechargeIPourEtatChargement();
    void _OnModifEtatChargement();
    // ---- Tables bound to data files, continued (ChampTableFichier.cpp) ----
public:
    // The rows of the browse cache needed to show nVisibles rows from
    // nPremierVisible (the automatic-entry, virtual and total rows are not
    // read); at least 1 when the table has records, else 0.
    int _vnCalculeNbElementCache(int nVisibles, long nPremierVisible) override;
    // External walks: each row's pending display code run; then the total
    // rows whose computation shows.
    bool _vbParcourtExterne_LitSuivant() override;
    bool _vbParcourtExterne_LitTotalSuivant() override;
    // The browse's focus on a real row (0x100: a lost record raises warning
    // 10642 and the browse restarts once).
    void _vDonnePosFocusCacheFichier(long nLigne, unsigned nFlags) override;
    // A control's data link (or member path) as the displayed item of the
    // attribute of its property (only the value, 1).
    void CopieLienNQOuMosaChampVersAttribut(CChamp* pclChamp, CAttributBase* pclAttribut, int nPropriete);
    void vCopieLienNQOuMosaChampVersAttibut(CChamp* pclChamp);
    // Whether a column other than an image one shows the item (nLigne: the
    // row, for row-dependent columns; unused by plain tables).
    bool _bColonneNonImageSurRubExiste(const wchar_t* pszRubrique, int64_t nLigne);
    // The destination of a file browse (mode 1): the rows are read by LitData.
    class IDestRemplissage* vpiGetDestRemplissageFichier() override;
protected:

protected:
    // ---- State of the table (defaults as constructed) ----
    // Columns and attributes in creation order (one reference each), the
    // display order (creation indexes), the column in edit, the growing
    // column.
    std::vector<CColonneDeTable*> m_tabColonnes;
    std::vector<int32_t> m_tabOrdreAffichage;
    int32_t m_nColonneEnSaisie = -1;
    int32_t m_nNumColGrowing = -1;
    int32_t m_eActionUserConf = 4;         // the action state
    int32_t m_eActionUserIgnoreEtat = 4;   // as SetActionPossible last set it
    int32_t m_bIgnoreEtat = 0;
    int32_t m_bSaisieAuto = 1;
    int32_t m_nValeurReservee = 0;
    int32_t m_bOptionSortieLigneFichier = 0;
    int32_t m_bResteDansColMultiligne = 0;
    int32_t m_bMenuCtxAuto = 1;
    int32_t m_bMenuVisibiliteColonne = 1;
    int32_t m_nModeSauveConfig = 1;
    int32_t m_nHauteurLigneMax = 0;
    int32_t m_nHauteurLigneDefaut = 18;
    int32_t m_anMargeColonne[4] = {1, 0, 3, 0};
    int32_t m_bSauveLigneSurSortie = 1;
    int32_t m_bTableSaisie = 0;
    int32_t m_bTriAvecFiltre = 1;
    int32_t m_bOperationAuto = 0;
    int32_t m_nPosOperationAuto = 1;
    CAllOperationColonne* m_pclTotaux = nullptr;  // owned
    int32_t m_bFAARedimHauteur = 0;
    int32_t m_bFaaEnrouleRupture = 1;
    int32_t m_bRestaurePosEtSelection = 0;
    int32_t m_bModeLoupe = 0;
    int32_t m_bSelectionParColonne = 0;
    int32_t m_bSelectionParCellule = 0;
    int32_t m_bMemoriseFiltreFaa = 0;
    int32_t m_bMemoriseTriFaa = 0;
    int32_t m_bEnteteMulti = 0;
    CTString m_sTexteConserve1;
    int32_t m_nModeConserve = 2;
    int32_t m_bAjoutElemSuppl = 0;
    CTString m_sTexteAjoutElemSuppl;
    int64_t m_llNbMaxAjoutElemSuppl = 10000;
    int32_t m_bAvancementVisible = 0;
    CTString m_sImageChargement;
    CTString m_sTexteConserve2, m_sTexteConserve3;
    int32_t m_nValeurConservee1 = 0, m_nValeurConservee2 = 0;
    int32_t m_bSynchroNQSQL = 0;
    int32_t m_nActionSourceMosa = 1;
    int32_t m_nVersionTableLue = 0;
    // Breaks in level order, one reference each.
    std::vector<CBlocRuptureZR*> m_tabRupture;
    std::unique_ptr<CCacheRupture> m_pclCacheRupture;
    int32_t m_bAvecLigneInvisibleOuRepliee = 0;
    int32_t m_bMemoriseEtatRupture = 0;
    // Held while a row's display code runs.
    std::recursive_mutex m_mtxAffichage;
    STImagePlusMoins m_stImagePlus, m_stImageMoins;

private:
    int32_t m_nEtatAction = 0;  // added for the table's controller
    int32_t m_bAvecRupture = 0;
    int32_t m_nHauteurRuptureHaut = 0;
    int32_t m_bRotation90 = 0;

public:
    // Column selection as the column's Selectionnee property sets it (the
    // selection mark of the column; the user's selection by mouse comes
    // with the table's selection handling).
    void ColonneSelectPlus(int nCol);
    void ColonneSelectMoins(int nCol);
    bool bColonneIsSelected(int nCol) const;
    // -1, 0 or a known filter type (31978 to 31989).
    static bool s_bModeLoupeValide(int nMode);
    // The browsed file of the table's data binding (never null).
    const wchar_t* pszGetFichierParcouruTable() const { return m_sFichierParcouru.pszGet() ? m_sFichierParcouru.pszGet() : L""; }

public:
    // The table's interface is a CIChampTable (CIChampTable.cpp); it reads
    // and writes the table's settings directly.
    void CreateAgregat() override;
    friend class CIChampTable;
    // The looper's aggregate reads the same settings.
    friend class CIChampZoneRepeteeObj;
    // A COperationTable (count 1, this table, the reference width for
    // anchoring now) that re-anchors the columns once the layout is applied.
    void* vpiGetOpAvantAgencement() override;
    // The record write-back of a table bound to a data file comes with the
    // data-file writing; until then nothing is written (false).
    bool xTableEnregistre(bool bOption, CXError* pclErreur);
    // ---- Writing rows of data-file tables (ChampTableFichierEcriture.cpp) ----
    // The add option that leaves the new virtual row unselected.
    static constexpr unsigned AJOUT_FICHIER_SANS_SELECTION = 0x100;
    // Where a new row of a browsed file goes: the occurrence count; -1 with
    // a virtual row already there (warning 10614 when nAvertir) or a browse
    // without file positions (10613).
    long _vnCalculIndiceLigneApresAjoutFichier(int nAvertir) override;
    // A bound browse of a data file (not a query): its records have positions.
    bool _bParcoursAvecPositionsFichier();
    // The table's name in its messages (never null).
    const wchar_t* pszNomPourMessage();
    bool _bEstNouvelleLignePourTableEnregistre(int64_t nLigne);
    // Option 1 keeps the selection, 3 removes the row only (its record was
    // deleted elsewhere). 10039 without context, 10068 (level 2) for a row
    // outside the cache that names no record, else the engine's error.
    bool _bTableFichierSupprimeLigne(int64_t nLigne, int nOption, CXError* pclErreur);
    // The current row written to its record (option 1: the language's
    // TableEnregistre): -1 no current row, 0 nothing written (mode 0, no
    // context, the window closed by the row's display code), 1 written;
    // engine failures are thrown as CXErrors carrying the engine's error.
    int64_t _xTableEnregistre(int nOption, class IObjetBase* piObjet);
    int64_t _xTableEnregistreLigne(int64_t nLigne, int nOption, class IObjetBase* piObjet);
    // Leaving a modified row: the row written, an engine error shown to the
    // user (false: the row keeps its changes).
    bool _bEcritLigneFichierEnSortie(int64_t nLigne);
    bool _xTableEnregistreAjoute(INQContextExtended* piContexte, int64_t nLigne, int nOption);
    bool _xTableEnregistreModifie(INQContextExtended* piContexte, int64_t nLigne);
    int64_t _xTableEnregistreMosa(int64_t nLigne, class IObjetBase* piObjet);
    // The row's cells into the record buffer, in creation order.
    void _vLigneVersBufferNQ(INQContextExtended* piContexte, int64_t nLigne, bool bNouveau);
    // The item a column writes for the row (null when none: no simple link).
    const wchar_t* _pszRubriqueEcrite(CColonneDeTable* pclColonne, int64_t nLigne, int* pnIndice);
    static bool _bColonneImage(CColonneDeTable* pclColonne);
    bool _bEcritValeurDansRubrique(INQContextExtended* piContexte, CColonneDeTable* pclColonne, int64_t nLigne,
                                   const CAny& clValeur);
    void _CopieValeurCelluleVersFichier(int64_t nLigne, int nCol);
    bool _bRelitEnregAvantSaisie();
    void _LibereLigneVirtuelleFichier();
    // The engine's text of the last failed read before an edit.
    std::wstring m_sDerniereErreurRelecture;
    void vonEventHSurveille_Modif(int64_t llLigne) override;
    void vonEventHSurveille_Suppr(int64_t llLigne) override;
    void vonEventHSurveille_Ajout(STInfoPosAjout& stInfo) override;
    void vonEventHSurveille_AjoutAvantLignes() override;
    void _DecaleLignesMontrees(long nPremierAvant);
    // ---- Locks of an edit, rows re-read from the browse, columns that no text shows ----
    // The record locked when an edit began (lock during entry): released
    // when the row is left without being written (0: none). A write of the
    // row ends the lock in the engine itself.
    int64_t m_llEnregBloqueSaisie = 0;
    std::wstring m_sFichierBloqueSaisie;
    void _LibereBlocageSaisie();
    // A row re-read from its record: a user filter's saved copy follows it.
    void vListeModifieDataFromAccesDirect(long nLigne, void* pData) override;
    // After the window's initialisation code: a column whose item has no
    // text form cannot be typed in.
    void _InterditSaisieDansColNQNonConvertibleEnTexte();
    // A new object of the source for a row without one: made, written from
    // the row, then added to the source, the row keeping it.
    bool _bCreeObjetMosaPourLigne(int64_t nLigne, CXError* pclErreur);
    // Remembering the user's typed entries comes with the automatic menus: stored only.
    void SetFaaMemoriseHistoriqueSaisie(bool b) { m_bFaaMemoriseHistoriqueSaisie = b; }
    bool bGetFaaMemoriseHistoriqueSaisie() const { return m_bFaaMemoriseHistoriqueSaisie != 0; }
    // The module-wide forced code page when there is one, else the table's own.
    uint32_t dwGetCodePageExport() const;
    // The number of automatic totals rows (the totals' own count).
    int nGetNbLigneOperationAutomatique() { return vnGetNbLigneTotaux(); }
    // h - 2 and never below 3, h the height of one line of text of the
    // rows' caption style (3 without style).
    int nGetHauteurMinRedimLigneEdition();
    // "FI_EtatChargementTable" for language 1 (French), else "IW_StatLoadingTable".
    static const wchar_t* s_pszGetNomDefautFIEtatChargement(int nLangue);
    // Breaks handled by code (ChampTableRuptureChamps.cpp): adding and
    // inserting with an optional driving item, the writes of one level
    // (nothing for a bad level); the reads answer the break of that index,
    // or false, "", -1, 0 out of range.
    int nAjouteRupture(const wchar_t* pszRubrique);
    int nInsereRupture(const wchar_t* pszRubrique, int nPosition);
    void SetHautDeRupture(int nRupture, bool bPresent);
    void SetBasDeRupture(int nRupture, bool bPresent);
    void SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique);
    void SetNumAttributRupture(int nRupture, int nColonne);
    bool bGetHautDeRupture(int nRupture) const;
    bool bGetBasDeRupture(int nRupture) const;
    const wchar_t* pszGetNomRubriqueRupture(int nRupture) const;
    int nGetNumAttributRupture(int nRupture) const;
    int nGetHauteurHautDeRupture(int nRupture) const;
    int nGetHauteurBasDeRupture(int nRupture) const;
    void SetHauteurHautDeRupture(int nRupture, int nHauteur);
    void SetHauteurBasDeRupture(int nRupture, int nHauteur);
    // The interfaces of a break's parts come with the break parts' aggregate: none.
    void* piGetHautDeRupture(int) { return nullptr; }
    void* piGetBasDeRupture(int) { return nullptr; }
    // The best width of a column in the editor belongs to the editor: 0.
    int nCalcMeilleureLargeurColonneEd(int) { return 0; }

    // Settings the interface stores and answers as they are.
    int32_t m_bEnterPourSaisie = 1;
    int32_t m_bAutoChangeHauteurLigne = 0;
    int32_t m_bModeCompat55 = 0;
    int32_t m_bUseNQiltre = 0;
    int32_t m_bFaaMemoriseHistoriqueSaisie = 0;
    CTString m_sNomAttIndexAlphabetique;
    uint32_t m_dwCodePageExport = 0;  // 0: the module's code page

public:
    // The table clears their link when it goes, so that a cell object that
    // outlives its table never reads it (the cells of a table and of a
    // looper's rows, CObjetLieTable in CelluleTable.h). A copied table
    // starts without any.
    struct STCellulesLiees {
        std::vector<class CObjetLieTable*> tab;
        STCellulesLiees() = default;
        STCellulesLiees(const STCellulesLiees&) {}
        STCellulesLiees& operator=(const STCellulesLiees&) { return *this; }
        ~STCellulesLiees();
    };
    STCellulesLiees m_stCellulesLiees;

public:
    // Event numbers of editing.
    static constexpr int EVE_ENTREE_COLONNE = 15, EVE_SORTIE_COLONNE = 16, EVE_MODIF_COLONNE = 17,
                         EVE_ENTREE_LIGNE = 19, EVE_SORTIE_LIGNE = 20, EVE_AFFICHAGE_LIGNE = 21,
                         EVE_SELECTION_LIGNE = 33;
    // Entering a cell: 0 runs the column entry code, 1 does not (the column
    // control is then asked with cause 6).
    enum EOptionEDC : int { EDC_AVEC_CODE = 0, EDC_SANS_CODE = 1 };
    // Row flags that forbid input in a row (greyed, not selectable, and the
    // mark 0x8000), and those that refuse the focus given by program.
    static constexpr uint32_t LIGNE_SANS_SAISIE = 0x8780, LIGNE_SANS_FOCUS_PROGRAMME = 0x780;
    // The old input behaviour (the description's input table, or
    // SetModeCompat55).
    bool bModeCompat55() const { return m_bModeCompat55 != 0 || m_bTableSaisie != 0; }
    void SetModeCompat55(bool b) { m_bModeCompat55 = b ? 1 : 0; }
    // Selection forbidden by the description or the language.
    void SetSelectionInterdite(bool b) { m_bSelectionInterdite = b ? 1 : 0; }
    bool vbSelectionAutorisee() override { return m_bSelectionInterdite == 0 && m_eActionUserConf != 0; }

    // ---- State ----
    bool vbEnSaisie() override { return m_bEnSaisie != 0; }
    // The column whose control has the focus (-1 none).
    int nGetNumColFocus() const { return m_nColonneEnSaisie; }
    // The row the user is moving to while the current cell and row are
    // left (-1 otherwise); the row exit code reads it.
    int64_t nGetLigneDestination() const { return m_llLigneDestination; }
    bool bEntreeSaisieEnCours() const { return m_bEntreeSaisieEnCours != 0; }
    bool bPassageEnSaisieEnCours() const { return m_bPassageEnSaisieEnCours != 0; }
    bool bMAJColonneEnCours() const { return m_bMAJColonneEnCours != 0; }
    bool bCodeSortieLigneEnCours() const { return m_bCodeSortieLigneEnCours != 0; }
    bool bInUserModification() const { return m_bInUserModification != 0; }
    // The column exit code is not run (accepted at once) while set.
    void SetSansCodeSortieColonne(bool b) { m_bSansCodeSortieColonne = b ? 1 : 0; }
    // Focus entry and exit of the table accepted without any check.
    void SetToujoursAccepte(bool b) { m_bToujoursAccepte = b ? 1 : 0; }
    // Columns carry generic properties applied per row while editing; the
    // row they are applied for (-1 none).
    void SetProprieteGeneriquePourSaisie(bool b) { m_bPropGeneriqueSaisie = b ? 1 : 0; }
    int64_t nGetLigneProprieteGenerique() const { return m_llLignePropGenerique; }
    void _AppliquePropGeneriquePourSaisie(int64_t nLigne);
    void _RestaurePropGeneriquePourSaisie();

    // ---- When input may start ----
    // State 0 and effective mode 3, 4 or 5.
    bool _bSaisieAutoriseeSimple();
    // Input may start for this cause: the simple test and some column
    // editable for the cause.
    virtual bool vbSaisieAutorisee(int nCause);
    // No column (nor attribute) editable for the cause; check-box columns
    // skipped when asked.
    virtual bool _vbAucuneColEnSaisie(bool bSansInterrupteur, int nCause);
    // The cell takes input: the column editable for the cause, the row free
    // of the flags 0x8780, the cell neither greyed nor unselectable, not
    // merged into its left or upper neighbour.
    bool bCelluleSaisissable(int64_t nLigne, int nCol, int nCause = 3);
    // Next / previous editable cell of the row in display order (-1 none);
    // from the start for -1, from the end for the column count.
    int nGetNextColSaisissable(int64_t nLigne, int nCol);
    int nGetPrevColSaisissable(int64_t nLigne, int nCol);
    int nGetFirstColSaisissable(int64_t nLigne) { return nGetNextColSaisissable(nLigne, -1); }
    int nGetLastColSaisissable(int64_t nLigne) { return nGetPrevColSaisissable(nLigne, nGetNbColonneEtAttribut()); }

    // ---- Event code of editing ----
    // Each run saves and clears the pending resume-input request, registers
    // a result value and checks the window afterwards: a window that died
    // refuses, and nothing of the table is touched afterwards; a request
    // made by the code refuses and stays pending.
    bool _bExecuteCodeEntreeLigne();
    bool _bExecuteCodeSortieLigne();
    bool _bExecutePCodeEntreeColonne(int nCol);
    bool _bExecutePCodeEntreeColonne(CColonneDeTable* pclColonne);
    bool _bExecutePCodeSortieColonne(int nCol) { return _bExecutePCodeSortieColonne(pclGetColonneSure(nCol)); }
    bool _vbExecuteCodeSelection() override;
    bool _vbExecutePCodeAffichage(long nLigne) override { return _vbExecutePCodeAffichage(static_cast<int64_t>(nLigne), 0u); }
    virtual bool _vbExecutePCodeAffichage(int64_t nLigne, unsigned nFlags);
    bool vbInPCodeAffichageDeLigne() override { return m_bInPCodeAffichage != 0; }
    int64_t nGetLigneForceeAffichage() const { return m_llLigneForceeAffichage; }
    // The column's code for a modification (17) or a selection (33): true
    // when the current row did not change and the table is still in edit.
    bool bExecuteCodeModifOuSelColonne(CColonneDeTable* pclColonne, int nEvenement);
    // How an answer is read: 0 entry codes (a boolean or a 4-byte integer
    // decides), 1 the column exit (a 4-byte integer decides, other integer
    // widths refuse), 2 no answer (row exit).
    static bool s_bReponseAccepte(const CAny& clRetour, int nRegle);

    // ---- Starting and ending edit mode ----
    bool bPassageEnSaisieByUserCol(int nCol, int nCause);
    bool bPassageEnSaisieCol(int nCol, int nCause);
    virtual bool vbPassageEnSaisie();
    bool bTableDonneFocusAt(int64_t nLigne, int nCol);
    void SortieDeSaisie(bool bGardeFocus);

    // ---- Cells and rows ----
    bool _bEntreeDeCellule(int64_t nLigne, int nCol, int nCause, int nOption);
    bool _bSortieDeCellule(int64_t nLigne, int nCol, bool bCopie);
    bool _bSortieCelluleValideInterne(int nCol);
    bool _bSortieDeLigne(int64_t nLigne, bool bSauve);
    bool _bSortieLigneValideInterne(int64_t nLigne);
    void __UpdateValSaisieNumNulleVersTable(int64_t nLigne);
    bool bSaisiePerteDeFocus(int64_t nLigne, int nCol, int64_t nNouvelleLigne, int nNouvelleCol, bool bSauve);
    bool bSaisiePerteDeFocus(int64_t nNouvelleLigne, int nNouvelleCol, bool bSauve);
    bool bAccepteSortieDeSaisie() { return bSaisiePerteDeFocus(-1, -1, true); }
    bool _vbAccepteEntree(int nCause) override;
    bool _vbAccepteSortie() override;
    bool bAccepteSortieFromChampCol(CChamp*) { return _vbAccepteSortie(); }
    bool _vbUserModification(PFNActionSelection pfnAction, long nLigne, unsigned nFlags) override;

    // ---- The column controls ----
    // (A looper places its support window instead.)
    virtual void _vMAjColonneEnSaisieInternal(bool bRecharge);
    void MAjColonneEnSaisie(bool bRecharge) { _vMAjColonneEnSaisieInternal(bRecharge); }
    // The input rectangle of a cell (client coordinates); the far-away one
    // (-2000, -2000, -2000, -2000) when no part of it can be edited.
    void GetRectSaisiePourCol(int64_t nLigne, int nCol, tagRECT* prc);
    void _DeplaceChampSaisieAuLoin();
    void _MAjStyleColonneEnSaisie(CColonneDeTable* pclColonne, int nCol, const CAny* pclValeur);
    void SetFocusCol(int nCol, bool bGardeScroll);
    void _MontreColEnEntierPourSaisie(int nCol);
    void MAJValeurColonneEnSaisie(int nCol);
    void _UpdateValSaisieVersTable(CChamp* pclChamp, int nCol, int64_t nLigne);
    void onModifSaisieByUser(CChamp* pclChamp) { _onModifChampByUser(pclChamp, EVE_MODIF_COLONNE); }
    using CChampListe::onModifListeByUser;
    void onModifListeByUser(CChamp* pclChamp, int) { _onModifChampByUser(pclChamp, EVE_SELECTION_LIGNE); }
    void onModifSaisieByCode(CChamp* pclChamp);
    void _onModifChampByUser(CChamp* pclChamp, int nEvenement);
    void InvalidateElementEnCoursDeSaisie(unsigned nFlags);
    void OnChangeEtatCellule(int64_t nLigne, int nCol);
    // Writes a row left with changes to where the table's rows come from
    // (a dynamic-object source writes its element); false refuses leaving.
    virtual bool _vbEcritLigneSaisie(int64_t nLigne);

protected:
    // Runs one event code of the table or of a column: 1 accepted, 0
    // refused, -1 the window died (nothing may be touched then).
    int _nExecuteCodeSaisie(CObjetAPCodeOBJ* pclObjet, int nEvenement, int nRegle);
    // The column whose control this is (-1 none).
    int _nGetColDeChamp(const CChamp* pclChamp) const;

    int32_t m_bEnSaisie = 0;
    int64_t m_llLigneDestination = -1;
    int32_t m_bEntreeSaisieEnCours = 0;
    int32_t m_bPassageEnSaisieEnCours = 0;
    int32_t m_nColPassageEnSaisie = -1;
    int32_t m_bMAJColonneEnCours = 0;
    int32_t m_bCodeSortieLigneEnCours = 0;
    int32_t m_bSansCodeSortieColonne = 0;
    int32_t m_bToujoursAccepte = 0;
    int32_t m_bPropGeneriqueSaisie = 0;
    int64_t m_llLignePropGenerique = -1;
    int32_t m_bInUserModification = 0;
    int32_t m_bInPCodeAffichage = 0;
    int64_t m_llLigneForceeAffichage = -1;
    int32_t m_bSelectionInterdite = 0;
    int32_t m_bCodeSelectionEnCours = 0;
    int32_t m_bModifChampEnCours = 0;
    // The column whose control runs its exit code (-1 none).
    int32_t m_nColEnCodeSortie = -1;

public:

public:
    // Mouse states (EEtatAction) this table sets itself.
    enum : int {
        ETAT_SOURIS_AUCUN = 0, ETAT_SURVOL_BORD_COL = 1, ETAT_REDIM_COL = 2, ETAT_CLIC_TITRE = 3,
        ETAT_DEPLACE_COL = 4, ETAT_SURVOL_POIGNEE = 5, ETAT_REDIM_POIGNEE = 6, ETAT_CLIC_PICTO_MENU = 9,
        ETAT_SURVOL_TITRE = 10, ETAT_SURVOL_BORD_LIGNE = 11, ETAT_REDIM_LIGNE_SOURIS = 12, ETAT_LASSO = 16
    };
    // The smallest width a user resize leaves a column, the smallest height
    // it leaves a row (pixels).
    static constexpr int LARGEUR_MIN_REDIM_COL = 4, HAUTEUR_MIN_REDIM_LIGNE = 3;
    // The Qt cursor shape of a mouse state; -1 leaves the cursor as it is.
    static int s_nCurseurEtatAction(int eEtat, bool bRotation90);
    void vOnDeplacementSouris(int bBoutonEnfonce, const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme) override;
    // The selection and input part of a left click on a row (-1 none) and a
    // column (-1 none); false when the click is refused or the window died.
    bool _bGestionClicSurTable(int64_t nLigne, int nCol, const CInfoEveSouris& clInfo);
    // A click on the title of column nCol (the button released over it).
    void _onClicTitreColonne(int nCol, const CInfoEveSouris& clInfo);
    // The double click at a point of the data area runs the table's
    // double-click code while the table holds itself.
    using CChampListe::vGestionCodeDoublelClik;
    void vGestionCodeDoublelClik(int x, int y);
    // Cell selection by the user (false when refused).
    bool bCelluleSelectFromUser(int64_t nLigne, int nCol);
    bool bCelluleInverseSelectFromUser(int64_t nLigne, int nCol);
    bool bCelluleSelectMultiCarreFromUser(int64_t nLigne, int nCol);
    // Flags 1: its column selected counts; 2: its row selected counts.
    bool bCelluleEstSelectionnee(int64_t nLigne, int nCol, unsigned nFlags);
    void SauveSelectionCellule() { m_tabCelluleSelectionSauve = m_tabCelluleSelection; }
    void RestaureSelectionCellule();
    bool bCelluleSelectedExisteSurLigne(int64_t nLigne);
    // Cell selection active: on, the table not greyed, not browsing a file
    // directly.
    bool bSelectionParCelluleEffective();
    // Column selection by the user and its queries (creation order).
    void ColonneBasculeSelectFromUser(int nCol);
    void ColonneSelectPlusFromUser(int nCol);
    int nGetColonneSelectOccurrence() const;
    int nGet1erColonneSelectionnee() const;
    int nGetColonneSelectFromIndice(int i) const;
    // Columns and cells deselected before the list's own selection.
    void ListeSelectAndSetFocus_User(long nLigne) override;
    // The n-th selected row; a row still waiting for its display code runs
    // it first (-1 when it refuses).
    long nListeSelect(long n) override;
    // The column whose title opened the last menu (false when the menu was
    // not opened on a title).
    bool _bClicContextuelSurTitreCol(int* pnCol) const;
    // Check-box columns.
    bool bModifColonneInterrAutorise(int nCol);
    bool _bGestionColonneInterrupteurOnClic(int64_t nLigne, int nCol, const CInfoEveSouris& clInfo);
    void _ToggleInterStateForAllSelectedLine(int64_t nLigne, int nCol, const CInfoEveSouris& clInfo);
    // Form 3 writes "O"/"N", form 5 "1"/"0", else the integer; false when
    // the window died.
    bool __SetValeurColInterrupteurOnClick(int nCol, int64_t nLigne, int nValeur, int nForme);
    // The state of a check-box cell: on/off (the form it was read in: 1, 3
    // or 5), or the three-state integer.
    bool bGetInterValueBoolCol(const CAny& clValeur, int* pnForme);
    int nGetInter3EtatValueInt(const CAny& clValeur);
    // Combo, image and edit columns reacting to a click.
    void _GestionColonneComboOnClic(int64_t nLigne, int nCol, int x, int y);
    bool _bGestionColonneImageOnClic(int64_t nLigne, int nCol);
    void _GestionColonneSaisieOnClicEntreeSaisie(int nCol, int x, int y);
    // Resizing.
    void _EntreEtatResizeCol(tagPOINT pt, int nCol);
    bool _bZoneResizeLigne(int x, int y, int64_t* pnLigne);
    // The row-height drag entered and ended from outside (the looper's mouse).
    void _EntreEtatRedimLigne(int64_t nLigne, tagPOINT pt) {
        ChangeEtatAction(ETAT_REDIM_LIGNE_SOURIS);
        m_nLigneRedim = nLigne;
        m_ptRedimLigne = pt;
        m_nHauteurDebutRedim = nHauteurLigneSansRupture(nLigne, 1);
    }
    void _FinEtatRedimLigne() {
        ChangeEtatAction(ETAT_SOURIS_AUCUN);
        m_nLigneRedim = -1;
    }
    int _nGetNbColonneVisibleRedimentionnable() const;
    int nGetColonneEnRedim() const { return m_nColRedim; }
    int64_t nGetLigneEnRedim() const { return m_nLigneRedim; }
    // Deletes every selected row (from the last to the first).
    void TableSupprimeAllSelected();
    // Hover: the hovered row and the column under the point in it.
    void _vSetElementSurvolFromXY(int x, int y);
    bool bEstCelluleSurvoleeAvantSel(int64_t nLigne, int nCol) const {
        return nLigne >= 0 && nLigne == nGetLigneSurvol() && nCol == m_nColSurvol;
    }
    bool vbEffetSurvolElem() override;
    // The lasso's anchor cell (-1, -1 none).
    int64_t nGetLigneAncreLasso() const { return m_nLigneAncre; }
    int nGetColAncreLasso() const { return m_nColAncre; }
    // The last sort asked by a title click (-1 none) and its order (1
    // ascending, 0 descending).
    int nGetDerniereColTriee() const { return m_nDerniereColTriee; }
    int nGetDernierOrdreTri() const { return m_nDernierOrdreTri; }

private:
    void _EntreLasso(int64_t nLigne, int nCol);
    void _OublieLasso();
    void _onLButtonUpTitre(const CInfoEveSouris& clInfo, int* pbTraite);
    void _AppliqueCurseur(int eEtat);
    std::vector<STCelluleSelection> m_tabCelluleSelectionSauve;
    int64_t m_nLigneAncre = -1;
    int32_t m_nColAncre = -1;
    int64_t m_nLigneCoin = -1;
    int32_t m_nColCoin = -1;
    int32_t m_nColRedim = -1;
    tagPOINT m_ptRedimCol{0, 0};
    int64_t m_nLigneRedim = -1;
    tagPOINT m_ptRedimLigne{0, 0};
    int32_t m_nHauteurDebutRedim = 0;
    int32_t m_nDerniereColTriee = -1;
    int32_t m_nDernierOrdreTri = 1;
    int32_t m_nColSurvol = -1;
    int32_t m_nColMenuCtx = -1;
    int64_t m_nLigneMenuCtx = -1;
    int32_t m_bRedimColParUtilisateur = 0;
    int32_t m_bDansClicImage = 0;

public:
    // What the column edit controls are linked to (ITableSaisie).
    ITableSaisie* piGetTableSaisie() {
        m_clRelaisSaisie.SetTable(this);
        return &m_clRelaisSaisie;
    }
    // The moves of the cell input. Each answers true once the table took
    // the key: the key is consumed even when the move is refused (false:
    // not in edit mode).
    // Input to the same column of the previous or next visible row.
    bool SaisieVaLignePrec();
    bool SaisieVaLigneSuiv();
    // Input to the first row's first editable cell, the last row's last.
    bool SaisieVaPremier();
    bool SaisieVaDernier();
    // Input one page up or down (leaving the table at row 0 or the last).
    bool SaisieVaPageUp(int nNombre);
    bool SaisieVaPageDown(int nNombre);
    // Input to the next (previous) editable cell, wrapping to other rows;
    // forward with bReste set, nothing happens past the last cell.
    bool SaisieVaDroite(int bReste);
    bool SaisieVaGauche();
    // Input to the first or last editable cell of the current row.
    bool SaisieVaPremiereColonne();
    bool SaisieVaDerniereColonne();
    // Enter in a cell: false leaves the key to a multi-line control (a new
    // line).
    bool __ValideSaisieEtVaDroite(int bControl, int nCol);
    // Leaves input: nOption 1 is Escape (nothing saved, a data-file row
    // read again), 0 is Enter of a table of identifier 19 (saved).
    bool __ValideSaisieEtSort(CChamp* pclSaisie, int nOption);
    // Next (previous) cell from a column of a row: 1 the same row, 2 another
    // row (*pnLigne changed), 3 none (input leaves the table).
    int _nSaisieGetLigneEtColSuivante(int nCol, int64_t* pnLigne, int* pnNouvelleCol);
    int _nSaisieGetLigneEtColPrecedente(int nCol, int64_t* pnLigne, int* pnNouvelleCol);
    // Input leaves the table to the next (previous) control of its container.
    void _SaisieVaEnDehors(bool bAvant);
    // The target cell of a keyboard move refused the entry.
    void __GestionRefusEntreeDeCelluleClavier();
    // Escape during a row resize, the keys of a single selected cell, then
    // the list's keys.
    void vOnKeyDownMVC(const CInfoEveClavier& clInfo) override;
    // Moves the single selected cell; false leaves the key to the list.
    bool _bonKeyDownPourSel1Cellule(const CInfoEveClavier& clInfo);
    // Selects that cell alone (an invalid or hidden target selects nothing).
    bool _bCelluleSelectClavier(int64_t nLigne, int nCol);

private:
    // After a keyboard move: enters the cell (cause 1, with its entry code)
    // and focuses its column, or handles the refusal.
    void _EntreeCelluleClavier(int nCol);
    CRelaisSaisieTable m_clRelaisSaisie;

public:
    // The sort context handed to the shared quicksort: the list's context
    // (table, criteria arrays, count, combo flag) with the level sorted (-1
    // the whole table) and two reserved words.
    struct STTriTableHierarchique : STContexteTriListe {
        int64_t nNiveau = -1;
        int32_t nReserve1 = 0;
        int32_t nReserve2 = 0;
    };
    // A context that owns its criteria (the kept sort, a saved sort).
    struct STTriGarde {
        STTriTableHierarchique st;
        std::vector<int32_t> tabCol, tabCroissant;
        // Copies a context (at least one criterion of room).
        void Copie(const STTriTableHierarchique& stSource);
    };

    // Comparisons answer -1, 0 or 1.
    // The cells of two rows in one column (-1 and 0 as row numbers are
    // fine; an invalid column compares equal).
    int vnCompareLigne(long nA, long nB, int nCol) override;
    // The displayed texts of a combo column whose items store a link.
    int nCompareLigneCbGLien(long nA, long nB, int nCol) override;
    // Two texts under the column's sort options.
    int _nCompareValPourCol(const CAny& clA, const CAny& clB, int nCol);
    // Two values without column options (the dichotomic search's).
    int _nCompareValLigne(const CAny& clA, const CAny& clB);
    // Through the value operators only (a refused equality is equal).
    static int _nCompareCAny(const CAny& clA, const CAny& clB);
    // Plain code-point order of wide / 8-bit texts.
    static int _nCompareSTR_55(const wchar_t* pszA, const wchar_t* pszB);
    static int _nCompareSTR_55A(const char* pszA, const char* pszB);
    // A combo column that stores a value behind the text it shows, with
    // the default options: its rows are sorted on the shown text.
    bool _bEstColATrierSansGLien(int nCol);

    // Sorting on a tab-separated list of names ("-" before a descending
    // one, at most 16 read). Empty: true, nothing sorted; a name that
    // names no column: false, nothing sorted.
    bool bTableTrieSelonListeCol(const wchar_t* pszTexte);
    // One element of such a list: "+" skipped, then "-" descending.
    bool bGetNumColFromNamePourTableTri(IVM* piVM, const wchar_t* pszNom, int* pnCol, int* pnCroissant);
    // The current sort as such a list (empty when none).
    void GetListeColonneTriee(CTString* psTexte);
    // The direction a title click on the column would give (true ascending).
    bool bTriCroissantSiClicTitreCol(int nCol);
    // The multi-column user sort: appends the column (ascending) or
    // reverses it and drops the criteria after it, then sorts.
    void _OnTriMultiUser(int nCol);
    void _RAZTriMultiUser() { m_tabTriMulti.clear(); }
    // The column's place in the multi-column sort list, -1 when absent.
    int _nRechIndiceCritereTriMulti(int nCol) const;
    int nRechIndiceCritereTriMulti(int nCol) const { return _nRechIndiceCritereTriMulti(nCol); }
    // The column's sort event (44, one boolean argument: ascending); false
    // when the automatic sort must not follow (the code refused, sorted by
    // itself, scrolled the table or closed its window).
    bool _bExecuteCodeTriColonne(int nCol, bool bCroissant);
    // The sort of a table with breaks: the break columns first.
    void _TableTriUtilsateurSiRupture(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb, unsigned nFlags);
    // Whether the rows run ascending on the column among the rows equal on
    // the preceding columns (true when nothing tells).
    bool bOrdreEstCroissant_SurColTriee(int nCol, const int32_t* ptabPrec, int nNbPrec);
    // Appends (column, direction) unless the column is already there.
    static void __AjouteColonneDansTableau(std::vector<int32_t>& tabCol, std::vector<int32_t>& tabCroissant, int nCol,
                                           int nCroissant);
    bool _bAvecRuptureForceTri();
    bool vbTriDansOrdreRupture() override;
    void vTriMemSurRubSiRupture(const wchar_t* pszRubrique, bool bCroissant) override;
    // Tables bound to data files.
    void TableFichierTrie(int nCol, int nCroissant, unsigned nFlags);
    int nRechercheColonneTrieSur(const wchar_t* pszRubrique);
    void MAJColonneTriee(const wchar_t* pszRubrique, int nCroissant);
    int vnGetOptionTriPourRub(const wchar_t* pszRubrique) override;
    void vTriMemSurRub(const wchar_t* pszRubrique, bool bCroissant) override;
    void VideListeOrdreSpecial(bool bMAJOccurrence);
    // Switches the browse key: nothing for the same key the same way on a
    // sorted table (unless option 0x20); else the sorted column follows the
    // key and a bound table browses along it again (options 0x40: restart
    // without selecting a row, 0x80, 0x100 as the restart's flags).
    virtual void _vChangeCleParcourt(const wchar_t* pszRubrique, int nCroissant, unsigned nOptions);
    // A title click on a directly browsed table: the new key, then the row
    // that was selected found again along it (else the first row).
    void _TrieColFichierFromUser(int nCol, int nCroissant);
    // After a sort: an edit in progress takes the values of the row now
    // under it; the rows shown follow.
    void _MAJApresTri();
    // A column deleted: the sorted column, the last clicked one, the
    // multi-column list and the kept sort lose it, the indexes above it
    // come down by one.
    void _DecaleTriSurSuppressionColonne(int nIndice);
    // Whether a title click may sort on the column.
    bool bColGetEstTriable(int nCol);
    // Keeping a sort across a refill: an owned copy (null when nothing is
    // sorted), re-applied and freed by _vRestaureTri.
    void* _vpSauveTri() override;
    void _vRestaureTri(void* pSauve) override;
    // Drops the kept sort; flag 1 also forgets the sorted column.
    void AnnuleTri(unsigned nFlags);
    // Sorts again with the kept sort (nothing without one).
    void Retrie(unsigned nFlags);
    // The display code of every row still waiting for it; false when a code
    // closed the window.
    bool _bExecuteToutLesPCodesDAffichageDeLigne(int nMode);
    // The sorted column (-1 none) and its direction (1 ascending).
    int nGetColTriee() const { return m_nColTriee; }
    int nGetSensTri() const { return m_nSensTri; }
    bool bTriGarde() const { return m_pTriGarde != nullptr; }
    const std::vector<std::pair<int32_t, int32_t>>& tabGetTriMulti() const { return m_tabTriMulti; }

private:
    // Runs the quicksort over every row with the context.
    void _TriToutesLignes(STTriTableHierarchique& st);
    int32_t m_nColTriee = -1;
    int32_t m_nSensTri = 0;
    std::vector<std::pair<int32_t, int32_t>> m_tabTriMulti;
    std::unique_ptr<STTriGarde> m_pTriGarde;
    int32_t m_bTriEffectue = 0;

public:
    // Search flags: match mode (0x7, with 0x10 and 0x10000), markup
    // stripped, combo displayed text, cache allowed, dichotomic searches
    // (insertion position, exact row), contains.
    static constexpr unsigned RECH_MODE = 0x7, RECH_SANS_GRAPHIQUE = 0x8, RECH_COMBO = 0x200, RECH_CACHE = 0x2000,
                              RECH_DICHO_INSERTION = 0x4000, RECH_DICHO_EXACTE = 0x8000, RECH_CONTIENT = 0x10000;
    // Causes of emptying the search cache.
    static constexpr int CAUSE_CACHE_SUPPRESSION = 2, CAUSE_CACHE_MODIFICATION = 3, CAUSE_CACHE_TRI = 4,
                         CAUSE_CACHE_VIDE = 5;
    // One searchable entry of the search over every visible column.
    struct STCtxRech {
        int nCol = -1;
        bool bSansGraphique = false;
        class CColonneDeTable* pclCombo = nullptr;
        unsigned nMode = 0;
        int nSensTri = 1;
    };
    // Dichotomic searches (rows ascending on the column).
    int64_t _nRechercheDichotomiqueLigneTxt(const wchar_t* pszTexte, int nCol, unsigned nFlags);
    int64_t _nRechercheDichotomiqueLigneNumerique(const CAny& clValeur, int nCol, unsigned nFlags);
    int64_t _nRechercheDichotomiqueLigne(const wchar_t* pszTexte, const CAny* pclValeur, int nCol, unsigned nFlags);
    // Over rows [nPremier, nFin) on several criteria (1 ascending, 0 descending).
    int64_t _nRechercheDichotomiqueMultiCritere(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb,
                                                const CAny* ptabValeurs, unsigned nFlags, int64_t nPremier,
                                                int64_t nFin);
    // The insertion position of a new row (one value per column and
    // attribute) in rows sorted on those criteria; 0 for an empty table.
    int64_t _nChercheMemDichotomique(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb,
                                     class CTableauAnyLocal& tabValeurs);
    // Linear searches.
    int64_t _nRechercheLineaireLigneTxt(const wchar_t* pszTexte, int nCol, unsigned nFlags, int64_t nDebut);
    int64_t _nRechercheLigneNumeriqueMemoire(const CAny& clValeur, int nCol, unsigned nMode, int64_t nDebut);
    // Every visible column and the attributes bound through properties 1,
    // 5 and 164; -1 for a directly browsed table.
    int64_t nRechercheLigneToutColEtAttVisible(const CAny& clValeur, unsigned nFlags, int64_t nDebut);
    // A begins-with search (retried with the last character's case changed
    // when asked) that moves the table's position to the row found.
    int64_t nPositionneParRechercheSurCol(const wchar_t* pszTexte, int nCol, bool bRetenteCasse, bool bDepuisCourant);
    // The search cache.
    bool _bRechercheLigneDansCache(const CAny& clValeur, int nCol, unsigned nFlags, int nType, int64_t* pnLigne);
    void _vVideCacheTableCherche(int nCause, long nLigne) override;
    void _GestCacheRechercheOnModifContenuLigne(int64_t nLigne, int nCol, unsigned nFlags);
    void _vonModifContenuLigne(long nLigne, int nCol, unsigned nOptions) override;
    const class CCacheRechChampTable* pclGetCacheRecherche() const { return m_pclCacheRech.get(); }
    bool bCacheRechercheCoupe() const { return m_bCacheRechCoupe != 0; }
    // Search by typing: the column it searches (-1 none) and the search
    // (the row found, -1 none), which the controller hands typed keys to.
    int _nGetNumComGestionRechAutoClavier(wchar_t c);
    virtual long nGestionRechAutoClavier(wchar_t c);
    // The magnifier: opening (kind 0 by program, 1 by a click, 2 for a
    // user filter), the search on each change of its text (false when the
    // column's event 41 refuses), the text the user typed.
    void _ActiveModeRecherche(const STPosLoupe& stPos, int nZone, int nSorte);
    void ActiveModeRecherche(int nCol, int nSorte, const wchar_t* pszTexte);
    void _GestionClicSurPictoRechercheOuFiltre(const STPosLoupe& stPos);
    int64_t _nGestionRecherche(int nCol);
    bool _bExecuteCodeModifLoupe(int nCol);
    // The magnifier input's kind for the column (the input types of the
    // edit control: 0 text, 1 numeric, 2 date ...).
    int _nGetTypeSaisieLoupe(int nCol);
    // The completion of a text typed in the magnifier: the row found (-1
    // none), the value replaced by the row's cell as displayed, trimmed.
    int64_t nRechercheValeurPourTableSaisieLoupe(CAny& clValeur);
    void _RemplitValeurApresRechercheLoupe(int nCol, int64_t nLigne, CAny* pclValeur);
    // The magnifier's text is searched in the table's code page.
    bool _bForceAnsiSurRechercheLoupe(int nCol);
    void SetTexteRechercheLoupe(const wchar_t* pszTexte);
    const wchar_t* pszGetTexteRechercheLoupe() const { return m_sTexteLoupe.pszGet() ? m_sTexteLoupe.pszGet() : L""; }
    int nGetNumColSaisieRechFiltre() const { return m_nColSaisieRecherche; }
    int nGetModeLoupeEffectif() const { return m_nModeLoupeEffectif; }
    bool _bPictoRechercheDirect(int nCol);
    bool _bModeLoupeValidePourCol(int nMode, int nCol);
    int _nGetModeLoupeDefaut(int nCol);
    int _nGetModeLoupeEffectif(const STPosLoupe& stPos);
    bool _bEstPosATrierSurLoupe(const STPosLoupe& stPos);
    int nGetHauteurZoneRecherche() const { return 0; }
    // The search edit over the column title, created on first use and kept
    // (null before, or without a window to put it in).
    class CSaisie* pclGetSaisieRecherche() const;
    void __CreeSaisiePourModeRecherche();
    // The search edit's rectangle in the table's coordinates: the open
    // column's title less the pictogram's side, scrolled unless fixed at
    // left, clipped to the table; empty when no column is open.
    void __GetRectSaisieRecherche(tagRECT* prc);
    void _MAJTailleEtPositionSaisieLoupe();
    // The search edit takes the column's input kind (type, mask, stored
    // format); the kind given (the _nGetTypeSaisieLoupe codes).
    int _nInitTypeSaisieLoupe(int nCol);
    // The text typed in the search edit changed.
    void _OnModifSaisieLoupe();
    void ActiveModeFiltreOuRechercheKL(int nCol, int nMode, const wchar_t* pszTexte);
    void _CMD_MenuRecherheEtFiltre_Recherche();
    int _nGetNumColPOurRechercheSur(int nCol) { return nCol; }
    bool _bPictoRecherche(int nCol) { return _bPictoRechercheDirect(_nGetNumColPOurRechercheSur(nCol)); }
    bool _bPictoRechercheAtPos(const STPosLoupe& stPos) { return _bPictoRecherche(stPos.nColonne); }
    // The drawing state of a title's pictogram: 0 none, 1 magnifier, 2
    // hovered, 3 open here; 17 filter available, 18 hovered, 19 filter set
    // or filter input open. *pbFiltreTexte: the text-filter pictogram.
    int nGetEtatRecherche(const STPosLoupe& stPos, bool* pbFiltreTexte);
    void _SetSurvolPictoRecherche(bool bSurvol, const STPosLoupe& stPos);
    const STPosLoupe& stGetSurvolPictoRecherche() const { return m_stSurvolPicto; }
    // The user filters' answers to the magnifier (ChampTableFiltre.cpp).
    // The type of the user filter set on a column (0 none).
    virtual int vnGetTypeFiltreUserCol(int nCol);
    // The filtering input's text changed (flag 1: from a directly browsed
    // table's own typing).
    virtual void _vGestionSaisieFiltrage(const STPosLoupe& stPos, int nZone, unsigned nFlags);
    virtual void vDesactiveFiltreUtilisateur(int nCol) { DesactiveFiltreUtilisateur(nCol); }
    // Child lookup: every column in the container's lookup of child
    // controls (indexed columns also under their base name), and out again
    // with the controls of the breaks (none yet) and the looper parent's.
    void vAddFilsToTableRechAnyChild(class CConteneurChamp* pclConteneur) override;
    void vDelFilsToTableRechAnyChild(class CConteneurChamp* pclConteneur, int nOptions) override;
    using CChampListe::vAddFilsToTableRechAnyChild;
    using CChampListe::vDelFilsToTableRechAnyChild;
    void _DelRuptureTableRechAnyChild(class CConteneurChamp* pclConteneur, int nOptions);

    // The level of the break part that holds the control (through an
    // enclosing super-control or tab pane), *pbHaut telling whether it is
    // the header; -1 outside every break.
    int nGetNumeroRuptureChamp(CChamp* pclChamp, bool* pbHaut);
    // The same name search, only when the table has breaks (else null).
    CChamp* _pclGetChampFromName_PourRupture(const wchar_t* pszNom);
    // Every control of every block, at any depth, with its level; the
    // visitor answers false to stop.
    void VisteToutChampRupture(const std::function<bool(CChamp*, int)>& fnVisiteur);
    // The break attributes: their column indexes, one of them, and whether
    // it is the value that triggers its break.
    void GetListeAttributPourRupture(std::vector<int>& tabIndices);
    CAttributBase* pclGetAttributRupture(int nIndice);
    bool bEstAttributQuiProvoqueLaRupture(int nIndice);
    // The controls held directly by all headers and footers; whether one of
    // them is anchored in width.
    int _nGetNbChampDansRupture();
    bool _bChampDansRuptureAncreEnLargeurExiste();
    // The row's cell of that column or attribute (null: none).
    const CAny* _pclGetCellRuptureValueConst(int nCol, int64_t nLigne);
    // Where the break controls lie in the table's parent window.
    void GetDecalageOngletRupture(CRuptureZR* pclPartie, tagPOINT* ppt);
    // The break control under a point of the client area on that row, and
    // its level (null: none, or while the controls are being placed).
    CChamp* _pclGetChampRuptureFromPos(int64_t nLigne, tagPOINT pt, int* pnNiveau, int eCoordonnees = 0);
    CChamp* pclGetChampRuptureFromPos(tagPOINT pt, int* pnNiveau);
    // The break part shown on the row under a point (client coordinates),
    // its rectangle and level; null when none.
    // A pinned header under the point answers first, *pnLigne then its row.
    CRuptureZR* _pclGetPartieRuptureSousPoint(int64_t nLigne, tagPOINT pt, tagRECT* prc, int* pnNiveau,
                                              int64_t* pnLigne = nullptr);
    // The top of the row's block (its first shown header), client coordinates.
    int _nGetYBlocRuptureLigne(int64_t nLigne);

    // Breaks added, changed and removed at run time. New blocks take the
    // table's break background and frame; a bad level does nothing.
    int nAjouteRupture();
    int nInsereRupture(int nNiveau);
    void* piDetacheRupture(int nNiveau);
    int nAttacheRupture(void* piBloc, int nNiveau);
    void EchangeRupture(int nA, int nB);
    void SupprimeRupture(int nNiveau);
    void SupprimeRuptureExec(int nNiveau);
    void SupprimeTouteRuptureExec();
    void SetRuptureCreeExecVrai(int nNiveau);
    bool bGetRuptureCreeExec(int nNiveau);
    void onAjoutRuptureExec(int nNiveau);
    // What _SupprimeRupture does with the block.
    enum EOptDelRupt { eDelRuptListeSeule = 0, eDelRuptDetruit = 1, eDelRuptDetruitChampsExec = 2 };
    void _SupprimeRupture(int nNiveau, int eOption);
    void _InitStyleRupture(CBlocRuptureZR* pclBloc);
    void _OnChangeNbRupture();
    // The shared design layout of all parts: a part's height or visibility
    // changed, the positions of the parts below it follow.
    void OnChangeHauteurRupture(CRuptureZR* pclPartie, int nNouvelle, int nAncienne);
    void onChangeHauteurRuptureDelta(CRuptureZR* pclPartie, int nDelta);
    void OnChangeVisibleRupture(CRuptureZR* pclPartie, bool bVisible);
    void _InitRuptureOnCreate();
    // The attributes that bind the controls of shown breaks to row values.
    void _CreeAttributPourChampsRupture();
    void _SetFenetrePrincipaleChampRupture(CFenPrincipale* pclFen);
    // How far a part's controls lie from their design place when the part
    // is drawn on a row.
    int _nGetDiffYEditionVersNumLigne(int64_t nLigne, CRuptureZR* pclPartie, bool bDepuisEdition);
    int _nGetDiffYEditionBasRuptureDansFenSupport();
    int _nGetDiffYHautRuptureNonTJV();

    // Display codes of break parts (event 21) after a row's display code,
    // and the footer request due for a row.
    bool __bExecudePCodeRuptureApresPCodeAffichage(int64_t nLigne, unsigned nOptions);
    void SetExecutePCodeAffichageBasRuptureAt(int64_t nLigne);
    bool bExecutePCodeAffichageBasRupture();
    bool bGetPCodeBasDeRuptureExecuted(int64_t nLigne);
    void SetPCodeBasDeRuptureExecuted(int64_t nLigne, bool bFait);
    void _MAJCalculAutoRuptureToutesLignes();
    void _MAJCalculAutoDansRuptureApresModifCol(int64_t nLigne, int nCol);
    int64_t nGetLigneDemandeBasRupture() const { return m_bDemandeBasRupture ? m_llLigneDemandeBasRupture : -1; }

    // Row values into the break controls.
    void _AttributRuptureVersPropChamp(int64_t nLigne, CRuptureZR* pclPartie);
    void _AttributVersPropChampRupture(int64_t nLigne, int nProprieteExclue);
    int64_t _nGetNumLignesSiAttRupture_onModif(int64_t nLigne, int nAttribut);

    // The single set of break controls: created with the table's widget as
    // parent and parked, then moved over the row under the mouse.
    static constexpr int POSITION_PARKING_RUPTURE = -4000;
    void _CreateChampRupture();
    void _DeplaceChampRuptureSurElement(int64_t nLigne, CRuptureZR* pclPartie);
    bool _bGestionMsgSourisChampRupture(int64_t nLigne, unsigned nMessage, int x, int y);
    bool _bGestionClicChampRupture(int64_t nLigne, int x, int y, unsigned nTouches, int eCoordonnees = 0);
    int64_t nGetLignePlacementRupture() const { return m_llLignePlacementRupture; }
    CRuptureZR* pclGetPartiePlacementRupture() const { return m_pclPartiePlacementRupture; }

protected:
    bool _bExecutePCodePartieRupture(CRuptureZR& clPartie, int nEvenement);
    bool _bPartieRuptureAfficheeAt(int64_t nLigne, int nNiveau, bool bHaut);
    bool _bGetRectPartieRuptureSurLigne(int64_t nLigne, CRuptureZR* pclPartie, tagRECT* prc);
    void _DecalePosInitialeChampsPartie(CRuptureZR& clPartie, int nDy);
    void _DecalePartiesSousPartie(CRuptureZR* pclPartie, int nDy);
    int32_t m_bDemandeBasRupture = 0;
    int64_t m_llLigneDemandeBasRupture = -1;
    int64_t m_llLignePlacementRupture = -1;
    CRuptureZR* m_pclPartiePlacementRupture = nullptr;
    int32_t m_bInMsgSourisChampRupture = 0;
    int32_t m_bPlacementChampRupture = 0;
    int32_t m_bInPCodeBasRupture = 0;
    // Headers whose controls were moved up because the previous level has
    // no header.
    std::vector<CRuptureZR*> m_tabHautRemonte;
    // Blocks added by code.
    std::vector<CBlocRuptureZR*> m_tabRuptureCreeExec;
public:
    // The x of the break parts in client coordinates (they scroll with
    // the columns unless the fixed-left mode holds the scroll).
    int _nGetXOrigineRupture();
    // Client coordinates of the design layout's origin for the controls of
    // a part shown on the row (its pinned rectangle for a pinned header).
    tagPOINT _ptGetOrigineChampsPartie(int64_t nLigne, CRuptureZR* pclPartie);
    // The pinned rectangle a header of that row shows in, when it shows
    // pinned (the group of break 0 begun above the display).
    bool _bGetRectHautEpingleSurLigne(int64_t nLigne, CRuptureZR* pclPartie, tagRECT* prc);
    // The row's block at the top of the display, moved by the offset.
    void _ScrollApresClicRupture(int64_t nLigne, int nDecalage);
    // The rectangle (in the row's place) invalidated on every displayed row.
    void vInvalidateRectChampTouteLigne(const tagRECT* prc, bool bEfface);
    // The row width changed: the break controls anchored in width follow
    // the break width's growth since the controls were made.
    void _vOnLargeurElementChanged(int nDifference) override;
    // Every visible control held by the part, in Z order, drawn as an image
    // at its design place moved by the origin (the drawing's own offset
    // applied): the rows show the break controls without their widgets.
    virtual void _vDessineLesChampsRupture(CInfoDessin& clDessin, CRuptureZR* pclPartie, tagPOINT ptOrigine);
protected:
    // The break width when the break controls were made (0: not yet).
    int32_t m_nLargeurRefRupture = 0;

    // ---- User filters (ChampTableFiltre.cpp) ----
public:
    // One row of the unfiltered order while filters apply. A row the list
    // shows keeps its data in the list's row (the list frees it); a hidden
    // row's data belongs to the saved rows (freed with them).
    struct STLigneSauve {
        STElemListe st;
        int32_t bAffichee = 0;
    };
    struct STFiltresUser;
    struct STLibereFiltresUser {
        void operator()(STFiltresUser* pst) const;
    };
    // Setting and removing filters (a bad column or type does nothing).
    void ActiveFiltreUtilisateur(int nCol, int nType, const CAny& clValeur);
    void DesactiveFiltreUtilisateur(int nCol);
    void DesactiveTousFiltreUtilisateur();
    // Refills the shown rows from the filters; false when a row's display
    // code failed (nothing changed) or during a refill.
    bool _MAJContenuSelonFiltre();
    // The filters' saved text (false: no filter left) and description.
    bool bDeserialiseFiltre(const wchar_t* pszTexte, bool bRemplit);
    void GetDescriptionFiltreEnCours(CTString* psTexte);
    // The filters (null before the first one was set).
    const class CFiltreTable* pclGetFiltresUser() const;
    // Queries of the other facets and of the data access.
    bool vbFiltrageUser() override;
    bool vbFiltrageUserSurColonneCalculee() override;
    int vnTestFiltreUser(const CAny* pclValeurs, int nNbValeur) override;
    // The saved rows.
    bool bTableValeurSauveRemplie() const;
    int64_t nGetNbLigneSauve() const;
    // The saved row of that unfiltered index (null outside).
    const STLigneSauve* pstGetLigneSauve(int64_t n) const;
    void _RemplirTableValeurSauveSiFiltre();
    void _VideTableValeurSauveSiFiltre();
    void _DeleteTableValeurSauveSiFiltre();
    void _InitTabValeurSelonFiltre();
    // The saved rows follow the list's shown rows: records (flags, style,
    // data) copied over, rows gone dropped, rows unknown appended.
    void _SynchroniseSelectionSiFiltre();
    void _FiltreUser_SupprimeLigneSauve(int64_t nLigne);
    int64_t _FiltreUser_nGetNumLigneSauveFromAff(int64_t nLigne);
    int64_t _FiltreUser_nGetNumLigneSauveFromPData(const void* pData);
    int64_t _nFiltreUser_OnAvantModifLigneSauve(int64_t nLigne);
    void _FiltreUser_OnApresModifLigneSauve(int64_t nLigne, int64_t nSauve);
    void _SupprimeFiltreSiBesoinSurAjouteInsere(const void* pData);
    // The filter input and the filter menus (on the column whose context
    // menu was opened last).
    void _ActiveModeFiltreUser(int nCol, int nType, const wchar_t* pszValeur);
    void _CMD_MenuFiltre(int nType);
    void _CMD_MenuAnnulerFiltre();
    void _CMD_MenuFiltre_EgalVal(int nOption);
    void _AjouteOptionFiltreEgalVal(CMenu* pclMenu, int nCol);
    void _AjouteOptionFiltreEgalVal_Interrupteur(CMenu* pclMenu, int nCol, int nPosition);
    // The first distinct non-empty texts of the column in row order, none
    // holding a line break (kind 1: displayed texts, within 2 seconds; 2: raw).
    void _GetNPremiereValeurUnique(int nCol, std::vector<std::wstring>& tabTextes, int nNombre, int nSorte);
    void _CMD_MenuFiltreEntre2Bornes();
    const wchar_t* _pszGetNomFenFaaAEntre2Bornes();
    void _CMD_MenuToggleMemoriseFiltreUser();
    void _CMD_MenuToggleMemorisTrieUser();
    bool _bExecuteCodeModiFiltre(int nCol);
    void _FiltreUser_MAJBulleSelonFiltreCol(int) {}
    bool bSaisieFiltreDepuisMenu() const { return m_bSaisieFiltreDepuisMenu != 0; }
    // The column whose context menu is open (what the menu commands act on).
    void SetColonneMenuCtx(int nCol) { m_nColMenuCtx = nCol; }
    // Menu identifiers.
    static constexpr int ID_MENU_FILTRE_EGAL_VAL = 29900, NB_MENU_FILTRE_EGAL_VAL = 10,
                         ID_MENU_FILTRE_EGAL_VIDE = 32048, ID_MENU_FILTRE_INTERRUPTEUR = 31975;
    static constexpr int EVE_MODIF_FILTRE = 270;
    // The two-bounds dialog used without the window library: called with
    // the dialog before it runs (tests answer it).
    static void (*s_pfnAvantDialogueEntre2Bornes)(class QDialog*);

private:
    // Sets (or removes, for a null value) and refills, without the event.
    bool _bPoseFiltreEtRemplit(int nCol, int nType, const CAny* pclValeur);
    STFiltresUser& _rstFiltresUser();
    void _RestaureLignesSauvees();
    bool _bDialogueEntre2Bornes(int nCol, const wchar_t* pszMasque, CTString* psReponse);
    std::unique_ptr<STFiltresUser, STLibereFiltresUser> m_pstFiltresUser;
    int32_t m_bSaisieFiltreDepuisMenu = 0;
    int32_t m_bInGestionSaisieFiltrage = 0;
    int32_t m_bInMAJContenuSelonFiltre = 0;

private:
    struct STLibereCacheRech {
        void operator()(class CCacheRechChampTable* pcl) const;
    };
    bool _bTexteCellule(int64_t nLigne, int nCol, const STCtxRech& stCtx, CTString* psTexte);
    // The cell's text as the search reads it (null: no cell), held by the
    // cell or by one of the two work values.
    const wchar_t* _pszTexteCellule(int64_t nLigne, int nCol, const STCtxRech& stCtx, CAny* pclTravail,
                                    CTString* psTravail);
    bool _bCellCorrespondCritereRecherche(const wchar_t* pszCellule, const wchar_t* pszCherche, unsigned nMode,
                                          int nSensTri, bool* pbCodePoint);
    int _nCompareValRecherche(const CAny& a, const CAny& b);
    std::unique_ptr<class CCacheRechChampTable, STLibereCacheRech> m_pclCacheRech;
    int32_t m_nColDerniereRechCache = -1;
    int32_t m_nCauseVideCache = 0;
    int64_t m_nNbLigneVideCache = 0;
    int32_t m_nNbRechDepuisVideCache = 0;
    int32_t m_bCacheRechCoupe = 0;
    int32_t m_bModeRecherche = 0;
    int32_t m_nColSaisieRecherche = -1;
    STPosLoupe m_stPosLoupe;
    int32_t m_nModeLoupeEffectif = 0;
    int32_t m_bInCodeModifLoupe = 0;
    int32_t m_bInGestionRecherche = 0;
    CTString m_sTexteLoupe;
    struct STSaisieLoupe;
    struct STLibereSaisieLoupe {
        void operator()(STSaisieLoupe* pst) const;
    };
    std::unique_ptr<STSaisieLoupe, STLibereSaisieLoupe> m_pstSaisieLoupe;
    STPosLoupe m_stSurvolPicto{-1, -1, 0};
};
