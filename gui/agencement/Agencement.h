// Window layouts: one alternative arrangement of a window's controls.
//
// A layout (CAgencement) holds its window size, the platforms, resolution
// and orientation it is meant for, and per control a list of property
// overrides (property number and value). The window that the layouts apply
// to, a main window or an internal-window control, is reached through
// IDestAgencement (DestAgencement.h); the window's set of layouts is CTableAgencement
// (TableAgencement.h), which owns them, reads and writes them and chooses
// the one that fits. This file gives the layout's fields, its record
// (SerialiseAgc / DeserialiseAgc), its override tables and the queries the
// choice asks, and applying a layout to its window.
#pragma once
#include <cstdint>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/objects/AddRefRelease.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/DestAgencement.h"

class CChamp;
class CFenCommun;
class CXError;
class CObjetAPCodeOBJ;
class IObjetAPCodeOBJ;
class ITableAgencement;
class CTableAgencement;
class CAgencement;

// One override: a property of a control and the value a layout gives it.
class CAssocPropVal {
public:
    CAssocPropVal(int nPropriete, const CAny& clValeur) : m_nPropriete(nPropriete), m_clValeur(clValeur) {}
    // Whether an override of the property changes anchoring: AutoExtension
    // (47) and the anchoring rates (92 to 95).
    static bool sbChangeAncrage(int nPropriete) { return nPropriete == 47 || (nPropriete >= 92 && nPropriete <= 95); }

    // Set once: the table counts the overrides of each kind it holds.
    const int m_nPropriete;
    CAny m_clValeur;
    // A position kept in product units, used instead of the value when set.
    int32_t m_nPositionStockee = 0;
    int32_t m_bPositionStockee = 0;
};

// The overrides of one control in one layout. The control is null until the
// layout is resolved against the window's controls (RestaurePtrChampFromQID);
// its stored identity is what the record keeps.
class CTabAssocChampPropVal {
public:
    explicit CTabAssocChampPropVal(uint64_t qwID) : m_qwID(qwID) {}
    ~CTabAssocChampPropVal();
    CTabAssocChampPropVal(const CTabAssocChampPropVal&) = delete;
    CTabAssocChampPropVal& operator=(const CTabAssocChampPropVal&) = delete;

    CObjetAPCodeOBJ* pclGetChamp() const { return m_pclChamp; }
    // Takes a reference on the new control and releases the old one.
    void SetChamp(CObjetAPCodeOBJ* pclChamp);
    // The control's identity: the resolved control's, else the stored one.
    uint64_t qwGetID() const;
    uint64_t qwGetIDStocke() const { return m_qwID; }

    int nGetNbAssoc() const { return m_tabAssoc.nGetNbElement(); }
    CAssocPropVal* pclGetAssoc(int i) const;
    // Appends an override with a copy of the value.
    CAssocPropVal* pclCreepAssoc(int nPropriete, const CAny& clValeur);
    // The first override of the property, null when none.
    CAssocPropVal* pclCherchePourProp(int nPropriete) const;
    bool bPossedeProp(int nPropriete) const { return pclCherchePourProp(nPropriete) != nullptr; }
    // Removes the first override of the property; false when there was none.
    bool bSupprimeProp(int nPropriete);
    // Whether one of the overrides changes anchoring (sbChangeAncrage),
    // counted as they are added and removed.
    bool bPossedeAncrage() const { return m_nNbAncrage > 0; }
    // What an application found of the bound control: whether it is one
    // (pclChamp, the object seen as a control) and whether it holds
    // controls; none before the first application. Forgotten when another
    // control is bound, since an object's class and type do not change.
    struct STNote {
        bool bPrise = false;
        bool bConteneur = false;
        CChamp* pclChamp = nullptr;
    };
    const STNote& stGetNote() const { return m_stNote; }
    void SetNote(CChamp* pclChamp, bool bConteneur) { m_stNote = STNote{true, bConteneur, pclChamp}; }
    // The module's count of changes to any table (an override added or
    // removed, a control bound, a table added, removed or moved in its
    // layout): what an application found of its tables holds while it stays.
    static void s_Modifiees() { ++s_nGeneration; }
    static uint64_t s_nGetGeneration() { return s_nGeneration; }
    // Asks for the memory of the array of overrides, and for that of the
    // first two overrides once the array has come, ahead of a pass reaching
    // the table (read from the table, which must have come first).
    void PrefetchTableau() const { __builtin_prefetch(m_tabAssoc.pGetData()); }
    void PrefetchSurcharges() const {
        CAssocPropVal* const* pp = m_tabAssoc.pGetData();
        const int n = m_tabAssoc.nGetNbElement();
        // An override spans two lines: its value, then its stored position.
        for (int i = 0; i < n && i < 2; ++i) {
            __builtin_prefetch(pp[i]);
            __builtin_prefetch(&pp[i]->m_bPositionStockee);
        }
    }

private:
    CObjetAPCodeOBJ* m_pclChamp = nullptr;
    STNote m_stNote;
    int32_t m_nNbAncrage = 0;
    uint64_t m_qwID;
    CTTableauPtr<CAssocPropVal> m_tabAssoc;
    inline static uint64_t s_nGeneration = 1;
};

// Receives the overrides of the resolved controls (VisiteSurcharge).
class IVisitSurchargeAgencement {
public:
    virtual void vVisite(CObjetAPCodeOBJ* pclChamp, CAssocPropVal* pclSurcharge) = 0;

protected:
    ~IVisitSurchargeAgencement() = default;
};

// What vGetInfoPlateforme hands out.
struct STInfoPlateformeAgencement {
    uint32_t dwBitPlateforme;
    int32_t nValeurSuppl;
    int32_t nDpi;
    int32_t nValeurPlateforme1;
    int32_t nValeurPlateforme2;
};

// A layout choice: what the window looks for (TableAgencement.h chooses).
struct STInfoRechAgencement {
    uint32_t dwBitPlateforme;  // from the platform number (nGetBitPlateformeFromEnum)
    int32_t nValeur1;          // passed on from the caller
    int32_t nValeur2;
    int32_t nLargeur;  // target size, product units
    int32_t nHauteur;
    int32_t eOrientation;  // 0 portrait, 1 otherwise
    uint32_t dwOptions;    // OPTION_RECH_LARGEUR_LIBRE
};
// The trigger width does not limit the choice.
constexpr uint32_t OPTION_RECH_LARGEUR_LIBRE = 8;

// The interface through which windows use a layout. Slot order after the
// destructors, fixed.
class IAgencement {
public:
    // Orientation a layout is meant for; 2 (either) by default.
    enum EOrientation : int32_t { eORIENTATION_PORTRAIT = 0, eORIENTATION_PAYSAGE = 1, eORIENTATION_INDIFFERENTE = 2 };

    virtual ~IAgencement() = default;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual const wchar_t* vpszGetLibelle() = 0;
    virtual void vSetLibelle(const wchar_t* pszLibelle) = 0;
    virtual void vAppliqueAgencementSurFen() = 0;
    // Adds the override, or replaces the value of the control's override of
    // that property.
    virtual void vSetChampEtPropVal(CObjetAPCodeOBJ* pclChamp, int nPropriete, const CAny& clValeur) = 0;
    // Number of overrides of the control, 0 when none.
    virtual int vnGetNbAssocChamp(CObjetAPCodeOBJ* pclChamp) = 0;
    // Override nIndice of the control; *pnPropriete -1 and the value left
    // as it is when there is none.
    virtual void vGetAssocChampAt(CObjetAPCodeOBJ* pclChamp, int nIndice, int* pnPropriete, CAny* pclValeur) = 0;
    virtual void vSetPlateforme(void* piPlateforme) = 0;
    virtual ITableAgencement* vpiGetTabAgencementParent() = 0;
    // The window size: stored without the editor's frame.
    virtual void vSetTailleFen(const tagSIZE& stTaille) = 0;
    virtual void vGetTailleFen(tagSIZE* pstTaille) = 0;
    virtual void vDessinFenAgencement(void* pInfoDessin) = 0;
    virtual void* vpiGetPlateforme() = 0;
    virtual void SetOrientation(EOrientation eOrientation) = 0;
    virtual EOrientation eGetOrientation() = 0;
    virtual int vnGetDpi() = 0;
    virtual void SetPlateformeMultiOS_OBSOLETE(bool b) = 0;
    virtual bool bGetPlateformeMultiOS_OBSOLETE() = 0;
    virtual void vGetInfoPlateforme(STInfoPlateformeAgencement* pstInfo) = 0;
    virtual void vSetBitPlateforme(uint32_t dwBits) = 0;
    virtual uint32_t vnGetBitPlateforme() = 0;
};

class CAgencement : public CAddRefRelease, public IAgencement {
public:
    // Count 1, empty label, size 0 x 0, all platforms, 96 dpi, either
    // orientation, no override.
    CAgencement(IDestAgencement* piDest, CTableAgencement* pclTable);
    ~CAgencement() override;
    CAgencement(const CAgencement&) = delete;
    CAgencement& operator=(const CAgencement&) = delete;

    // ---- IAgencement ----
    int32_t AddRef() override { return CAddRefRelease::AddRef(); }
    int32_t Release() override { return CAddRefRelease::Release(); }
    const wchar_t* vpszGetLibelle() override { return m_sLibelle.pszGet(); }
    void vSetLibelle(const wchar_t* pszLibelle) override { m_sLibelle.Set(pszLibelle); }
    // Applies the layout to its window (AgencementApplication.cpp): makes it
    // the table's current one, sizes the window (edit or execution sizing),
    // writes the overrides of the containers, then of the other controls,
    // and tells the controls and the window. Nothing while the table is
    // already applying one of its layouts, nor without a table.
    void vAppliqueAgencementSurFen() override;
    void vSetChampEtPropVal(CObjetAPCodeOBJ* pclChamp, int nPropriete, const CAny& clValeur) override;
    int vnGetNbAssocChamp(CObjetAPCodeOBJ* pclChamp) override;
    void vGetAssocChampAt(CObjetAPCodeOBJ* pclChamp, int nIndice, int* pnPropriete, CAny* pclValeur) override;
    void vSetPlateforme(void*) override {}
    ITableAgencement* vpiGetTabAgencementParent() override;
    void vSetTailleFen(const tagSIZE& stTaille) override;
    void vGetTailleFen(tagSIZE* pstTaille) override;
    void vDessinFenAgencement(void*) override {}
    void* vpiGetPlateforme() override { return nullptr; }
    void SetOrientation(EOrientation eOrientation) override { m_eOrientation = eOrientation; }
    EOrientation eGetOrientation() override { return m_eOrientation; }
    int vnGetDpi() override { return m_nDpi; }
    void SetPlateformeMultiOS_OBSOLETE(bool) override {}
    bool bGetPlateformeMultiOS_OBSOLETE() override { return false; }
    void vGetInfoPlateforme(STInfoPlateformeAgencement* pstInfo) override;
    void vSetBitPlateforme(uint32_t dwBits) override { m_dwBitPlateforme = dwBits; }
    uint32_t vnGetBitPlateforme() override { return m_dwBitPlateforme; }

    // ---- Choice ----
    // The older platform numbers 1 to 6 as platform bits: 32, 64, 0, 128,
    // 512, 16; 0 for any other number.
    static uint32_t nGetBitPlateformeFromEnum(int nPlateforme);
    // Platform bits 0 accept every platform; others one they share a bit with.
    bool bEstOKpourBitPlt(uint32_t dwBit) const { return m_dwBitPlateforme == 0 || (m_dwBitPlateforme & dwBit) != 0; }
    EOrientation eGetOrientationCmp() { return eGetOrientation(); }
    // The stored size, in screen units, is the trigger: a trigger width of 0
    // accepts every size; otherwise both the width and the height must
    // reach the trigger's.
    bool bTriggerTailleOK(const tagSIZE& stTaille);
    // A search for the platform number and the size (product units): no
    // options, orientation 0 for a portrait size, else 1.
    static void sInitInfoRechAgencement(int nPlateforme, const tagSIZE& stTaille, STInfoRechAgencement* pstInfo);
    // The design size: the stored client width and height (product units).
    int32_t nGetLargeur() const { return m_nLargeur; }
    int32_t nGetHauteur() const { return m_nHauteur; }
    void SetTailleClient(int32_t nLargeur, int32_t nHauteur) {
        m_nLargeur = nLargeur;
        m_nHauteur = nHauteur;
    }
    // The destination's window part, null without one.
    CFenCommun* _pclGetFenCommunUserConst() const;
    IDestAgencement* piGetDest() const { return m_piDest; }
    CTableAgencement* pclGetTable() const { return m_pclTable; }
    void SetTableParent(CTableAgencement* pclTable) { m_pclTable = pclTable; }

    // ---- Platform values carried for the development environment ----
    int32_t nGetValeurSuppl() const { return m_nValeurSuppl; }
    void SetValeurSuppl(int32_t n) { m_nValeurSuppl = n; }
    void SetDpi(int32_t n) { m_nDpi = n; }
    void SetValeursPlateforme(int32_t n1, int32_t n2) {
        m_nValeurPlateforme1 = n1;
        m_nValeurPlateforme2 = n2;
    }
    // Takes over one reference of an object the layout releases when it is
    // destroyed (the one it held before is released).
    void SetUser(CAddRefReleaseNoCheck* pclUser);

    // ---- Override tables ----
    int nNGetNbChamp() const { return m_tabAssocChamp.nGetNbElement(); }
    CTabAssocChampPropVal* pclGetTableAssocAt(int i) const;
    // The control's interface with a new reference; null outside the tables
    // or for a control not resolved.
    IObjetAPCodeOBJ* piGetChampAt(int i) const;
    // The control's table, created when missing.
    CTabAssocChampPropVal* CreeTableAssocChampSiInexistant(CObjetAPCodeOBJ* pclChamp);
    // The control's table and its index; null and -1 when absent.
    CTabAssocChampPropVal* _pclChercheTableAssocChamp(CObjetAPCodeOBJ* pclChamp, int* pnIndice) const;
    void SupprimetSurchargeChampParIndice(int i);
    void SupprimetSurchargeChamp(CObjetAPCodeOBJ* pclChamp);
    // Removes one override; the last one takes the control's table with it.
    void SupprimetSurchargeChampEtProp(CObjetAPCodeOBJ* pclChamp, int nPropriete);
    bool bChampEtPropExiste(CObjetAPCodeOBJ* pclChamp, int nPropriete) const;
    // Looks for the property's override of the control (compared as objects
    // with code) and copies its value; false when there is none.
    bool bPossedePropSurChamp(int nPropriete, CObjetAPCodeOBJ* pclChamp, CAny* pclValeur) const;
    // Binds every table to the destination's object of its stored identity
    // (null when the window has none), then sorts the tables.
    void RestaurePtrChampFromQID();
    // Every override of every resolved control, to the visitor.
    void VisiteSurcharge(IVisitSurchargeAgencement* piVisiteur);

    // ---- Application (AgencementApplication.cpp) ----
    // The current counterpart of an initial-geometry property (XInitial 30
    // -> Colonne 8, YInitial 31 -> Ligne 9, LargeurInitiale 32 -> Largeur
    // 11, HauteurInitiale 33 -> Hauteur 10, VisibleInitial 74 -> Visible
    // 73); -1 for any other property.
    static int _eGetPropNonIntiale(int nPropriete);
    // Containers take their overrides first: super controls, multi-line
    // zones, loopers, tab and pane controls.
    static bool _sbEstConteneur(CChamp* pclChamp);
    // Writes one override into its control. Mode 0 writes the current
    // counterpart of an initial-geometry property, then the property; mode
    // 1 the counterpart only. A refused write is ignored.
    void _AppliqueSurchargeUneValeur(CChamp* pclChamp, CAssocPropVal* pclSurcharge, int nMode);
    // The same with the caller's error object, emptied again after a
    // refusal (one object for a whole pass).
    void _AppliqueSurchargeUneValeur(CChamp* pclChamp, CAssocPropVal* pclSurcharge, int nMode, CXError& clErreur);
    // Pass 1: the overrides of the resolved containers; pass 2: those of
    // the other resolved controls (mode 0).
    void _AppliqueSurchargeProp();
    // Prepares the initial positions once the controls are resolved: the
    // containers' XInitial / YInitial in mode 1, the stored positions
    // (relative to the window, product units) of every control's XInitial /
    // YInitial, and the containers' anchoring reference positions.
    void InitXY();
    // Whether the control's overrides change anchoring (AutoExtension, the
    // rates) without the position or size the anchoring would move.
    bool _bSurchargeAncrageSansTaillePos(CTabAssocChampPropVal* pclTable);
    // Sets (1) or clears (0) the anchoring-ignored status of every control
    // that _bSurchargeAncrageSansTaillePos names, around a window sizing.
    void _GestChampAncrageIncompatibleAVecTaillePos(bool bDebut);
    // Product units to the language's units for XInitial, YInitial,
    // LargeurInitiale, HauteurInitiale and LargeurLibelle.
    static void _ConvertXYLH_KV2Code(CChamp* pclChamp, int nPropriete, int* pnValeur);
    // XInitial / YInitial (language units) taken as a point of the window's
    // client area, made relative to the control's parent and tab pane.
    static void _DecaleCoordEnRelatifFen(CChamp* pclChamp, int nPropriete, int* pnValeur);
    // The same with the parent's origin seen from the window given (none
    // inside an internal window).
    static void _DecaleCoordEnRelatifFen(CChamp* pclChamp, int nPropriete, const tagPOINT& stOrigine, int* pnValeur);
    // The XInitial or YInitial value (screen units) that writing the
    // override gives the control's setters: its stored position when there
    // is one, otherwise its value made relative to the window and put in the
    // control's tab pane of offset nOnglet on that axis (the parent's origin
    // asked into *pstOrigine unless *pbOrigine says it was already).
    // One axis of such an override as the step reads it: the stored
    // position when there is one, otherwise the value.
    struct STPosition {
        int32_t n = 0;
        bool bStockee = false;
        static STPosition sDe(const CAssocPropVal* pclSurcharge);
    };
    static int _snValeurPosition(CChamp* pclChamp, const STPosition& st, bool bX, int nOnglet, tagPOINT* pstOrigine,
                                 bool* pbOrigine);
    // Two overrides that follow each other, the XInitial and the YInitial
    // of a control (either first), written in mode 0 as one step: the four
    // property writes (Colonne, XInitial, Ligne, YInitial) leave what
    // SetPositionEtInitialeParProp leaves, and the control moves once.
    // False, nothing written, for any other pair, or when the control's
    // class replaces those setters.
    static bool _sbPlacePositionEnUnPas(CChamp* pclChamp, const CAssocPropVal* pclA, const CAssocPropVal* pclB);
    // The same step from the two axes as read (false, nothing written, when
    // the control's class replaces the setters).
    static bool _sbPlacePosition(CChamp* pclChamp, const STPosition& stX, const STPosition& stY);
    // Every overridden property of every resolved control read back into
    // its override (errors ignored).
    void _SauveValCouranteFen();
    // A new layout of the same window and table, copied from this one and
    // holding the window's current values; the caller owns its reference.
    CAgencement* _pclCreeAgencementSauvegardeFen();
    // This layout becomes a copy of the other (through its record), its
    // controls resolved.
    void _CopieFrom(CAgencement& clAutre);

    // ---- Record ----
    // Writes the record in version 7.
    void SerialiseAgc(CKVBuffer& clBuffer);
    // Reads a record of version 1 to 7. Errors: 10014 (version 0), 10084
    // (above 7), 10011 (short record, a count the bytes left cannot hold, or
    // a size field that disagrees with the bytes read). On error the layout
    // is left as it was and the reader is at the end of the data. The
    // controls are resolved by the caller afterwards.
    void DeserialiseAgc(CKVBuffer& clBuffer);

private:
    CTabAssocChampPropVal* _pclCreeTableAssocChamp(CObjetAPCodeOBJ* pclChamp);
    void _DeserialiseAgc(CKVBuffer& clBuffer);
    // The window sizings of an application, the size in screen units.
    void _RedimFenEdition(CFenCommun* pclFen, const tagSIZE& stTaille, const std::vector<CChamp*>& vChamps);
    void _RedimFenExecAvantSurcharge(const tagSIZE& stTaille);
    void _RedimFenExecApresSurcharge(const tagSIZE& stTaille, const tagSIZE& stTailleFen,
                                     const std::vector<CChamp*>& vChamps);
    void _TrieTables();
    void _VideTables();
    unsigned _dwGetCodePage() const;

    CTString m_sLibelle;
    // The client size (the window size minus the editor's frame), product units.
    int32_t m_nLargeur = 0;
    int32_t m_nHauteur = 0;
    uint32_t m_dwBitPlateforme = 0;
    // Written, never read back.
    int32_t m_nValeurSuppl = 0;
    int32_t m_nDpi = 96;
    int32_t m_nValeurPlateforme1 = 0;
    int32_t m_nValeurPlateforme2 = 0;
    EOrientation m_eOrientation = eORIENTATION_INDIFFERENTE;
    // Sorted by control address while m_bTrie.
    CTTableauPtr<CTabAssocChampPropVal> m_tabAssocChamp;
    bool m_bTrie = true;
    CKVBuffer m_clBufferSerial;
    CAddRefReleaseNoCheck* m_pclUser = nullptr;
    IDestAgencement* m_piDest;
    CTableAgencement* m_pclTable;
    // What an application finds of the tables, every note taken: those with
    // an anchoring override (AutoExtension, the rates: the only ones that
    // _GestChampAncrageIncompatibleAVecTaillePos looks at) and the places of those of controls holding
    // controls, in order; kept while no table changes (CTabAssocChampPropVal::
    // s_nGetGeneration at nGeneration).
    // With them, for the second pass, every other table of a control in
    // order: its place, its control and, for a table of the XInitial and
    // YInitial overrides alone (most of them), the two axes as the one-step
    // placing reads them, so that the pass need not read the table.
    struct STPlacement {
        int32_t nIndice;
        bool bPosition;
        CChamp* pclChamp;
        STPosition stX, stY;
    };
    struct STTablesConnues {
        uint64_t nGeneration = 0;
        std::vector<CTabAssocChampPropVal*> vAncrage;
        std::vector<int> vConteneurs;
        std::vector<STPlacement> vAutres;
    };
    STTablesConnues m_stTablesConnues;
    void _ConnaitTables();
};
