// A break of a table or a looper: a block of two parts, the header shown
// above the first row of a group and the footer below its last row, each a
// small container of controls with its height, background colour and image
// and events, and an object of the language (name, identity, properties).
// The block's index in its table's list is its break level (0 outermost).
// BlocRuptureZR.cpp holds the parts and the block; their records.
#pragma once
#include <cstdint>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/strings/Tstring.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/table/ChampTable.h"

class CBlocRuptureZR;
class CIBlocRuptureZR;
class CChampTable;
class CFenPrincipale;
class CKVBuffer;
class IStyle;
class CStyle;
class IContextePolice;
class ISurchargeTraitement;
class IChampZoneRepeteeObj;
class CInfoDessin;
class CPositionneurFen;
class CAttributBase;
struct STParamAncrage;
struct COptionsDeserializeObj;
struct COptionsSerializeObj;

// One part of a break (header or footer): a container of controls and an
// object of the language (object type 65).
class CRuptureZR : public CObjetAPCodeOBJ, public CConteneurChamp {
public:
    static constexpr int32_t VERSION = 1005;
    static constexpr unsigned VERSION_MIN = 1001;
    static constexpr unsigned VERSION_MAX = 1100;
    static constexpr int HAUTEUR_DEFAUT = 24;
    static constexpr int ID_OBJET = 65;
    // The events a part may carry: initialisation, display, and 250.
    static constexpr int32_t EVT_INIT = 14;
    static constexpr int32_t EVT_AFFICHAGE = 21;
    // A bare frame of a 1003 record is announced by this size.
    static constexpr uint32_t TAILLE_1003_CADRE_NU = 36;

    // The style (its caption frame holds the background) on that font
    // context; 3D-light background, frame style 1.
    explicit CRuptureZR(IContextePolice* piContexte = nullptr);
    ~CRuptureZR() override;
    CRuptureZR(const CRuptureZR&) = delete;
    CRuptureZR& operator=(const CRuptureZR&) = delete;
    // The factory's entry: a part without font context.
    static int32_t hResCreateInstance(void** ppObjet);

    // Block, kind and level; the block's table becomes the part's, whose
    // font context and window part the style takes.
    void Init(CBlocRuptureZR* pclBloc, bool bHaut, int nIndice);
    void SetTable(CChampTable* pclTable) { m_pclTable = pclTable; }
    // The style bound to the table's window part (once it is created).
    void RuptInitSurOnCreate();
    // Every control's window is destroyed.
    void Term();
    // The deepest nesting of break parts inside one description (a part's
    // controls may hold a table whose breaks hold controls again): a
    // deeper record raises 10011.
    static constexpr int PROFONDEUR_MAX = 32;
    CChampTable* pclGetTable() const { return m_pclTable; }
    CBlocRuptureZR* pclGetBloc() const { return m_pclBloc; }
    bool bEstHaut() const { return m_bHaut != 0; }
    int nGetIndiceRupture() const { return m_nIndice; }

    // ---- Heights ----
    // The stored height (API units), through the table's conversions: of
    // multiplatform units to design units (KV), design to API (Ed).
    int nGetHauteurAPI() const { return m_nHauteur; }
    void SetHauteurAPI(int n) { m_nHauteur = n; }
    int nGetHauteurKV() const;
    void SetHauteur96(int n);
    int nGetHauteurEd() const;
    // Stores the height given in API units and tells the table (old and
    // new heights in design units).
    void SetHauteurEd(int n);

    // ---- Background ----
    CCouleur clGetCouleurFond() const;
    // The colour into the frame; a live table is redrawn.
    void SetCouleurFond(CCouleur cl);
    const wchar_t* pszGetImageFond() const;
    void SetImageFond(const wchar_t* pszImage);
    // The frame drawn (colour and image) over the rectangle.
    void DessinFondRupture(const CInfoDessin& clInfo, const tagRECT& rc);
    // A colour lets what is under it show: 0xFF000000 and 0xFFFFFFFF.
    static bool sbCouleurTransparente(CCouleur cl);
    bool bFondTransparent() const { return sbCouleurTransparente(clGetCouleurFond()); }
    CStyle* pclGetStyle() const { return m_pclStyle; }
    // The part's frame (background colour, image, caption) becomes a copy
    // of that one: a new break takes its table's break frame.
    void SetCadrePartie(const CCadreLibelle& clCadre);
    IStyle* pICreateAndGetStyle();
    // The part's interface aggregate.
    // The part hands out a break part aggregate (CIRuptureZR).
    void CreateAgregat() override;

    // ---- Collapse ----
    // The group of the table's current row collapsed at this level; false
    // without a current row.
    bool bGetEnroule();
    void SetEnroule(bool b);

    // ---- Names, identity, always-visible header ----
    const wchar_t* pszGetNom() const { return pszGetName() ? pszGetName() : L""; }
    bool bGetHautToujoursVisible() const { return m_bHautToujoursVisible != 0; }
    void SetHautToujoursVisible(bool b) { m_bHautToujoursVisible = b; }
    void SetHHautToujoursVisible(bool b) { SetHautToujoursVisible(b); }

    // ---- Controls ----
    // Each control's initial Y (API units), its Y (without touching its
    // window), or its Y and its anchoring reference moved by dy.
    void DecalePosInitialiseChamps(int nDy);
    void DecalePosChamps(int nDy);
    void DecalePosEtRefAncreageChamp(int nDy);
    // Nothing to recompute: always true.
    bool bMAJValeurChampsCalcules(int64_t /*nLigne*/) { return true; }
    // Every control gets the window; with an old window given, each is
    // declared to it (new window) or undeclared (no new window).
    void SetFenetrePrincipale(CFenPrincipale* pclNouvelle, CFenPrincipale* pclAncienne = nullptr);
    void GetListeChampsFilsDirect(CTTableauPtr<CChamp>& tab) const { ChampGetListeChampsFilsDirect(tab); }
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tab) const { ChampGetListeTousLesChampsFils(tab); }
    // The part itself when it bears the name, else a control of its own by
    // that name (null when none).
    CObjetAPCodeOBJ* pclGetObjetAPCodeOBJFromName(const wchar_t* pszNom, int nOptions);

    // ---- Records ----
    // The part's record: version (1005 written, 1001 to 1100 read), the
    // name and the identity unless the mode is 1, the controls' container
    // stream, the height, the background colour, (1002: the frame), a size
    // from its own first byte, (1003 with a size of 36: a bare frame,
    // dropped; 1003 otherwise, 1004 and later: the frame), from 1005 the
    // always-visible flag. The size check closes the record.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) const;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    using CObjetAPCode::_vDeserialize;
    using CObjetAPCode::_vSerialize;
    // The style's frame alone, as bytes (coded), and back.
    void xStyleToBuffer(std::vector<uint8_t>& tabOctets) const;
    void xStyleFromBuffer(const uint8_t* pbyOctets, size_t nTaille);

    // ---- Event code ----
    // Runs the part's code of that event through its table's machine: not
    // without a main window, nor (other than event 0) before the window's
    // opening code has fully run.
    void ExecutePCode(int nEvenement);
    // The initialisation code (event 14), run while the table's window is
    // being opened: only the table needs to be alive.
    void ExecutePCodeInit();

    // ==== The object with code ====
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return ID_OBJET; }
    int eGetIdType() override { return ID_OBJET; }
    INQContextExtended* pclGetNQContext() override;
    IVM* piGetVM() override;
    bool vbSetTraitementChamp(void* pi) override;
    void* vpiGetTraitementChamp() override { return m_piSurcharge; }
    // Kind 0 only: whether the event carries code.
    bool bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, int nGenre) override;
    const int32_t* pclGetTablePcodeUtilise() override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    CConteneurChamp* pclGetConteneur() override;
    CConteneurChamp* vpclCastToConteneurChamps() override { return this; }
    CRuptureZR* vpclCastToRuptureZR() override { return this; }
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    CFenPrincipale* _vpclGetFenPrincipale() override;
    void vDelFilsToTableRechAnyChild(CObjetAPCodeOBJ* pclConteneur) override;
    bool vbInPCodeAffichageDeLigne() override;
    // The language's properties.
    bool vbGetProp_Visible() override;
    int vnGetProp_X() override;
    int vnGetProp_Y() override;
    int vnGetProp_Hauteur() override;
    void xSet_PropHauteur(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropVisibleInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVisibleInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEnroule(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEnroule(CAny* pclResultat, const STProp* pstProp) override;
    // The part's visibility as the language sets it (the block's flag).
    void SetVisible(bool b);
    void SetVisibleInitial(bool b);

    // ==== The container ====
    // Unless flag 2, the control gets the table's main window; its parent
    // becomes the table; then the container adds it.
    void vAddChampEx(CChamp* pclChamp, unsigned nFlags) override;
    // The control leaves the container and its direct parent.
    void vDelChampEx(CChamp* pclChamp, unsigned nFlags) override;
    bool bIsGrayed() override;
    bool bIsEnabled() override;
    bool bIsReadOnly() override;
    bool bIsVisible() override;
    CRuptureZR* vpclCastTSRuptureZR() override { return this; }
    QWidget* vhGetParentPourClonage() override;
    uint32_t vclGetcouleurTexteAuto() override;
    void DonneFocusAvantLePremier() override;
    void DonneFocusApresLeDernier(int nCause) override;
    void vGetDecalageOnglet(int* pnX, int* pnY) override;
    // Points need no conversion.
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
    // A control created at run time is placed by the table.
    void vApresCreationChampExec(CChamp* pclChamp) override;
    CConteneurChamp* pclGetConteneurParent() override;

private:
    bool _bVisibleSelonBloc() const;
    void _ExecuteCode(int nEvenement);

    CChampTable* m_pclTable = nullptr;
    CBlocRuptureZR* m_pclBloc = nullptr;
    int32_t m_bHaut = 1;
    int32_t m_nIndice = -1;
    int32_t m_nHauteur = HAUTEUR_DEFAUT;
    // Owned (one reference): its caption frame is the background.
    CStyle* m_pclStyle = nullptr;
    int32_t m_bHautToujoursVisible = 0;
    ISurchargeTraitement* m_piSurcharge = nullptr;  // owned
};

// One break level (object type 71): its header and footer and the value
// that groups rows.
class CBlocRuptureZR : public CObjet, public IBaseAttribut {
public:
    static constexpr int ID_OBJET = 71;
    // The parts made on the table's font context; with a table, both
    // initialised at that level.
    CBlocRuptureZR(CChampTable* pclTable, int nIndice);
    ~CBlocRuptureZR() override;
    CBlocRuptureZR(const CBlocRuptureZR&) = delete;
    CBlocRuptureZR& operator=(const CBlocRuptureZR&) = delete;
    // The factory's entry: no table, level -1.
    static int32_t hResCreateInstance(void** ppObjet);
    // The block's interface aggregate.
    // The block hands out a break block aggregate (CIBlocRuptureZR), kept
    // and deleted with the block.
    void CreateAgregat() override;

private:
    struct CAgregatBlocTenu {
        CIBlocRuptureZR* p = nullptr;
        CAgregatBlocTenu() = default;
        CAgregatBlocTenu(const CAgregatBlocTenu&) = delete;
        CAgregatBlocTenu& operator=(const CAgregatBlocTenu&) = delete;
        ~CAgregatBlocTenu();
    };
    CAgregatBlocTenu m_clAgregatBloc;
    // Its DestroyAgregat lets go of it here too.
    friend class CIBlocRuptureZR;

public:

    // Counted references (the table's array holds one): CObjet's.
    virtual int nGetIDObjet() { return ID_OBJET; }
    CRuptureZR& clGetHaut() { return *m_pclHaut; }
    CRuptureZR& clGetBas() { return *m_pclBas; }
    const CRuptureZR& clGetHaut() const { return *m_pclHaut; }
    const CRuptureZR& clGetBas() const { return *m_pclBas; }
    bool bHautVisible() const { return m_bHautVisible != 0; }
    bool bBasVisible() const { return m_bBasVisible != 0; }
    void SetHautVisible(bool b) { m_bHautVisible = b; }
    void SetBasVisible(bool b) { m_bBasVisible = b; }
    bool bHautVisibleInitial() const { return m_bHautVisibleInitial != 0; }
    bool bBasVisibleInitial() const { return m_bBasVisibleInitial != 0; }
    void SetHautVisibleInitial(bool b) { m_bHautVisibleInitial = b; }
    void SetBasVisibleInitial(bool b) { m_bBasVisibleInitial = b; }
    const wchar_t* pszGetRubrique() const { return m_sRubrique.pszGet() ? m_sRubrique.pszGet() : L""; }
    void SetRubrique(const wchar_t* psz) { m_sRubrique = psz ? psz : L""; }
    int nGetNumColOuAttRupture() const { return m_nNumColOuAtt; }
    void SetNumColOuAttRupture(int n) { m_nNumColOuAtt = n; }
    // The effective number when set; else the declared one when there is
    // no table or the table has such a column; else -1.
    int nGetNumColOuAttRuptureEffectif() const;
    void SetNumColOuAttRuptureEffectif(int n) { m_nNumColOuAttEffectif = n; }
    // The grouping column was deleted: the break groups by none (neither
    // the declared number nor the effective one is left to fall back on).
    void PerdNumColOuAttRupture() { m_nNumColOuAtt = m_nNumColOuAttEffectif = -1; }
    CChampTable* pclGetTable() const { return m_pclTable; }
    // The owning table, handed to both parts (null: the table is gone).
    void SetTable(CChampTable* pclTable);
    // The table behind the looper: the level from its list, both parts
    // initialised with it (nothing for null).
    void Init(CChampTable* pclTable);
    // Both parts' controls get the main window (with an old window: each
    // declared to it, or undeclared when the new one is null).
    void SetFenetrePrincipale(CFenPrincipale* pclFen, CFenPrincipale* pclAncienne = nullptr);
    // Both parts' controls join (or leave) the container's name search.
    void DeclareDansConteneur(CConteneurChamp* pclConteneur, bool bAjoute);
    // Term of both parts.
    void Term();
    // The initialisation code of the header, then of the footer.
    void ExecutePCodeInitRupture();
    // Nothing to migrate on this platform.
    void MigreHauteurV20(CChampTable*) {}

    // ---- Controls of the shown parts ----
    // Header (when shown) then footer (when shown): every control followed
    // by its descendants; the direct controls; the footer's direct ones.
    void GetListeTousLesChampsFils(CTTableauPtr<CChamp>& tab) const;
    void GetListeChampsFilsDirect(CTTableauPtr<CChamp>& tab) const;
    void GetListeChampsFilsDirectBasDeRupture(CTTableauPtr<CChamp>& tab) const;
    // A shown part has a transparent background (header first).
    bool bClientTransparentEx() const;
    // Each shown part's controls' deferred resizing (header, then footer).
    void DeferChampsAutoRedimRupture(STParamAncrage& stParam);
    // The header by name, a control of the header, the footer, a control
    // of the footer; null when none.
    CObjetAPCodeOBJ* pclGetObjetAPCodeOBJFromName(const wchar_t* pszNom, int nOptions);

    // The block record: a size from its own first byte (patched), the two
    // shown-at-start flags, the header's and the footer's records, the
    // break item's name, the column or attribute number. Reading sets the
    // shown flags from the at-start ones; the size check closes it.
    void SerialiseBR(CKVBuffer& clBuffer, int nVersion, const COptionsSerializeObj& clOptions) const;
    void DeserialiseBR(CKVBuffer& clBuffer, int nVersion, const COptionsDeserializeObj& clOptions);

    // ==== The attribute side: the table's, except as said ====
    bool vbAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete) override;
    CAttributBase* vpclGetAttributAssocieChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) override;
    // A new break attribute named by the table for the control's main
    // property, bound to the control (name, property, data link).
    CAttributBase* vpclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) override;
    bool vbChampLieAuFichieParcouru(CChamp* pclChamp) override;
    CConteneurChamp* vpclGetConteneur() override;
    const wchar_t* vpszGetNom() override;
    int64_t vnAjouteLigneVidePourSaisieAuto() override;
    bool vbLigneSaisieAuto(long nLigne) override;
    bool vbEstChampPrincipal() override { return false; }
    void vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) override;
    const CAny* vpclGetCellValueConst(int nCol, int64_t nLigne) override;
    // Always an empty text.
    void vGetPropXChampAncreSurLigne(CChamp* pclChamp, int64_t nLigne, CAny* pclValeur) override;
    // The table (the block must have one).
    CChampTable& vrclGetChampTable() override { return *m_pclTable; }

private:
    CRuptureZR* m_pclHaut = nullptr;
    int32_t m_bHautVisible = 1;
    CRuptureZR* m_pclBas = nullptr;
    int32_t m_bBasVisible = 1;
    CTString m_sRubrique;
    int32_t m_nNumColOuAtt = -1;
    int32_t m_bHautVisibleInitial = 1;
    int32_t m_bBasVisibleInitial = 1;
    CChampTable* m_pclTable = nullptr;
    int32_t m_nNumColOuAttEffectif = -1;
};
