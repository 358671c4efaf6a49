// The language object of one cell of a table: what the application holds
// when it indexes a column by a row and reads or writes that cell's
// properties. It keeps no data of its own: each property reads or writes
// the table's cell, the cell's own style or the column's property. A cell
// of a gauge column can also be driven through the gauge interface.
//
// The table is not counted: it tells its cell objects when it goes (its
// STCellulesLiees), and a cell object left without table answers neutral
// values. Row -1 is no row; LIGNE_A_AJOUTER names the row still to be
// added, which the first write adds and the cell then stands for.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gui/champ/JaugeExec.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampTable;
class CColonneDeTable;
class CStyleCellule;
class CLibelle;

// A language object that names a table without counting it: it enters the
// table's list when it is made, leaves it when it goes, and the table
// calls OublieTable on those still there when the table goes first.
class CObjetLieTable {
public:
    virtual void OublieTable() = 0;
    // Enters / leaves that table's list (nothing without table).
    static void sLie(CChampTable* pclTable, CObjetLieTable* pcl);
    static void sDelie(CChampTable* pclTable, CObjetLieTable* pcl);

protected:
    ~CObjetLieTable() = default;

private:
    size_t m_nIndiceLien = 0;  // the place in the table's list
};

class CCelluleTable : public CObjetAPCodeOBJ, public virtual IJaugeExec, public CObjetLieTable {
public:
    static constexpr int64_t LIGNE_A_AJOUTER = INT64_MAX;
    static constexpr int nID_OBJET = 53;
    static constexpr int nNOM_TYPE = 740;
    // A sub-object asked of a column that is not a combo column.
    static constexpr int nERREUR_SANS_SOUS_OBJET = 705;

    // Bound to the table, the row and the column's creation index; one
    // reference (the caller's).
    CCelluleTable(CChampTable* pclTable, int64_t nLigne, int nCol);
    ~CCelluleTable() override;
    CCelluleTable(const CCelluleTable&) = delete;
    CCelluleTable& operator=(const CCelluleTable&) = delete;
    // The factory entry: an unbound cell (no table, row 0, column 0); 0.
    static int32_t hResCreateInstance(void** ppObjet);

    // A counted reference the cell keeps until it is destroyed (the object
    // it was handed out for); one reference taken, the previous one released.
    void SetReferenceTenue(CObjet* pcl);
    // Counts from 0: the next AddRef is the first reference and the
    // release that brings the count back to 0 deletes the object.
    void CompteDepuisZero() { nReleaseMembre(); }

    // ---- Identity ----
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    int _nvGetNomTypeID() override { return nNOM_TYPE; }
    CCelluleTable* vpclCastToCelluleTable() override { return this; }
    IVM* piGetVM() override;
    INQContextExtended* pclGetNQContext() override;
    void CreateAgregat() override;
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    uint16_t vwGetTypePourPropriete() override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    void* vpiGetInterfJaugeExe() override;

    // ---- What the cell stands for ----
    CChampTable* pclGetTable() const { return m_pclTable; }
    int64_t nGetLigne() const { return m_nLigne; }
    int nGetCol() const { return m_nCol; }
    // The column at the cell's creation index; null without table or for
    // an index the table does not have.
    CColonneDeTable* pclGetColonne() const;
    // Whether the cell's row is the table's current position.
    bool bTableSurLigneEnCours() const;
    CStyleCellule* pclGetOrCreateStyleCell();
    // The cell's own style, null when it has none.
    CStyleCellule* _pclGetStyleCellOrDefault();
    // Called by the table as it goes: the cell is left without table.
    void OublieTable() override { m_pclTable = nullptr; }

    // ---- Properties ----
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTitre(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTitre(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropStyleFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropStyleFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFusion(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFusion(const CAny& clValeur, const STProp* pstProp) override;
    int vnGetProp_Etat() override;
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropSelectionnee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropSelectionnee(const CAny& clValeur, const STProp* pstProp) override;
    int vnGetProp_X() override;
    int vnGetProp_Y() override;
    int vnGetProp_Largeur() override;
    int vnGetProp_Hauteur() override;
    void xSet_PropLargeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTaille(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTaille(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Visible() override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNote(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNote(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCurseur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCurseur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFinCurseur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFinCurseur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNom(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp) override;
    // The generic properties kept in the cell's style.
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurJauge(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropContenu(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropContenu(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTexteJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTexteJauge(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueAffichage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueAffichage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTitreNote(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTitreNote(const CAny& clValeur, const STProp* pstProp) override;

    // ---- Font ----
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    CPolice* vpclGetGetPolice() override;

    // ---- Gauge interface ----
    int vnGetNumVersion_IJaugeExec() override { return 3; }
    void vSetMinJaugeExe(int nMin) override;
    void vSetMaxJaugeExe(int nMax) override;
    void vSetValeurJaugeExe(int nValeur) override;
    QWidget* vhGetHwndPourCompat55() override { return nullptr; }
    void vAddRefJE() override { AddRef(); }
    void vReleaseJE() override { nRelease(); }

private:
    // A valid row of the table (a real row or an automatic total row).
    bool _bLigneValide() const;
    // Adds the row still to be added (empty row with flags 1, or the
    // list's add of an empty text) and takes its index. False without
    // table, for row -1 or when no row could be added.
    bool _bPrepareEcriture(bool bAjouteVide);
    // The generic properties: a setter answers -1 for row -1 (nothing is
    // done), a getter false without table.
    int _xSetProprieteGenerique(int nPropriete, const CAny& clValeur);
    bool _xbGetProprieteGenerique(int nPropriete, CAny* pclValeur);
    void _GetGeneriqueOuDefaut(int nPropriete, CAny* pclResultat, bool bTexte);
    // The colour of the cell as drawn (text or background); false when
    // nothing draws it.
    bool _bCouleurDessinee(bool bFond, uint32_t* pdwCouleur);
    // Passed to the column's own property path (neutral without table).
    void _GetPropColonne(int nPropriete, CAny* pclResultat, bool bTexte);
    void _SetPropColonne(int nPropriete, const CAny& clValeur);
    void _GetLibelle(CAny* pclResultat);
    void _SetLibelle(const CAny& clValeur);
    void _LieTable();
    void _DelieTable();

    CChampTable* m_pclTable;  // not counted: cleared by the table as it goes
    int64_t m_nLigne;
    int32_t m_nCol;
    CObjet* m_pclReference = nullptr;  // optional, one reference
};
