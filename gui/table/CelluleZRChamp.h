// The language objects that stand for one control on one row of a looper,
// of a break block of a looper or of a container column of a table: what the
// application gets when it names LOOPER[n].CONTROL. A cell keeps no value
// of its own: reading a property reads the row's attribute bound to that
// control and property (the control's own property when no attribute holds
// it); writing stores the value in the row's attribute, created on first
// need. A cell holds no reference on its container nor on its control: the
// table it belongs to tells it when it goes, and it then answers as a cell
// without container nor control.
//
// The break cell (CCelluleRuptureTableRupture) stands for a break part
// itself on a row; naming a control through it gives a control cell of the
// break's block.
#pragma once
#include <cstdint>
#include <limits>

#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/table/CelluleTable.h"

class CBlocRuptureZR;
class CChamp;
class CChampZoneRepeteeObj;
class CColonneDeTable;
class CRuptureZR;
class IBaseAttribut;

class CCelluleZRChamp : public CObjetAPCodeOBJ, public CObjetLieTable {
public:
    // The row still to be added: the first write adds it.
    static constexpr int64_t LIGNE_A_AJOUTER = std::numeric_limits<int64_t>::max();
    static constexpr int nID_OBJET = 54;
    // A cell of a control that is an internal window.
    static constexpr int nID_OBJET_FENETRE_INTERNE = 31;
    static constexpr int nNOM_TYPE = 8321;
    // Animation properties on a cell (the control's name).
    static constexpr unsigned nERREUR_ANIMATION = 10154;

    // The looper's container interface, the control and the row (-1 none,
    // LIGNE_A_AJOUTER for the row still to be added). One reference.
    CCelluleZRChamp(CChampZoneRepeteeObj* pclZR, CChamp* pclChamp, int64_t nLigne);
    ~CCelluleZRChamp() override;
    CCelluleZRChamp(const CCelluleZRChamp&) = delete;
    CCelluleZRChamp& operator=(const CCelluleZRChamp&) = delete;

    // ---- What the cell stands for ----
    IBaseAttribut* piGetConteneurAttributs() const { return m_piConteneur; }
    CChamp* pclGetInstanceChampSurLigne() const { return m_pclChamp; }
    int64_t nGetLigne() const { return m_nLigne; }
    // Counts from 0: the caller's AddRef is the first reference and the
    // release that brings the count back to 0 deletes the cell.
    void CompteDepuisZero() { nReleaseMembre(); }
    // Called by the table as it goes: no container, no control any more.
    void OublieTable() override;

    // ---- Identity ----
    int eGetFamille() override { return 1; }
    const wchar_t* pszGetName() const override;
    IVM* piGetVM() override;
    INQContextExtended* pclGetNQContext() override;
    int nGetIDObjet() override;
    uint16_t vwGetTypePourPropriete() override;
    const wchar_t* pszNomSourceIFrame() override;
    // The cell itself when it answers to the name (flags other than 4);
    // else, for a control container, the cell moves to the child of that
    // name on the same row and answers itself; else null.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    CConteneurChamp* pclGetConteneur() override;
    CCelluleZRChamp* vpclCastToCelluleZRChamp() override { return this; }
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    void* vhGetHandleKL() override { return nullptr; }
    int _nvGetNomTypeID() override { return nNOM_TYPE; }

    // ---- Reading and writing through the row's attributes ----
    // Stores the value of the property for the control on the row (adds the
    // row still to be added first; writing into the automatic-entry row
    // makes it real). Nothing without container or without row.
    void _SetProp(const CAny& clValeur, int nPropriete);
    // Pushes the property's value for the control on the row.
    void _GetPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau);
    void _GetProp(int nPropriete, CAny* pclValeur);

    // ---- Properties ----
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    bool vbGetProp_Visible() override;
    int vnGetProp_Etat() override;
    int vnGetProp_X() override;
    int vnGetProp_Y() override;
    int vnGetProp_Largeur() override;
    int vnGetProp_Hauteur() override;
    // "CONTAINER[row + 1].CONTROL" (a wide text); a null text without container.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAnimation(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAnimation(CAny* pclResultat, const STProp* pstProp) override;
#define KV_CELLULE_ZR_PROPS(P)                                                                                      \
    P(Valeur, 1) P(Libelle, 5) P(Note, 7) P(Colonne, 8) P(Ligne, 9) P(Hauteur, 10) P(Largeur, 11)                  \
    P(MasqueSaisie, 16) P(Taille, 17) P(DeviseAffichage, 18) P(DeviseMemoire, 19) P(Couleur, 20)                   \
    P(CouleurFond, 21) P(Etat, 22) P(CadrageH, 40) P(Image, 52) P(BorneMin, 56) P(BorneMax, 57)                    \
    P(TypeSaisie, 61) P(ContenuInitial, 66) P(Visible, 73) P(FormatMemorise, 75) P(Police, 80)                     \
    P(PoliceBarre, 112) P(PoliceCondensee, 113) P(PoliceEtendue, 114) P(PoliceGras, 115) P(PoliceItalique, 116)    \
    P(PoliceLarge, 117) P(PoliceNom, 118) P(PoliceSouligne, 119) P(PoliceTaille, 120) P(PoliceAlphabet, 121)       \
    P(Enfonce, 132) P(RetraitGauche, 149) P(Unicode, 155) P(Contenu, 164) P(TexteJauge, 165)                      \
    P(CouleurJauge, 175) P(MargeInterCellules, 354)
#define KV_DECLARE_SET(nom, n) void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override;
    KV_CELLULE_ZR_PROPS(KV_DECLARE_SET)
#undef KV_DECLARE_SET
    // The getters of the properties that CObjetAPCodeOBJ reads through its
    // own integer and boolean getters are those above.
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropNote(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropMasqueSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropTaille(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropDeviseAffichage(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropDeviseMemoire(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropTypeSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropContenuInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPolice(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceBarre(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceCondensee(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceEtendue(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceGras(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceItalique(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceLarge(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceNom(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceSouligne(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceTaille(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropPoliceAlphabet(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropEnfonce(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropUnicode(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropContenu(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropTexteJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropCouleurJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropMargeInterCellules(CAny* pclResultat, const STProp* pstProp) override;

protected:
    // For the derived cells: their own container interface and the table
    // it belongs to.
    CCelluleZRChamp(IBaseAttribut* piConteneur, CChampTable* pclTable, CChamp* pclChamp, int64_t nLigne);

private:
    // Whether the cell stands for a readable row.
    bool _bLigneLisible() const { return m_nLigne >= 0 && m_nLigne != LIGNE_A_AJOUTER; }
    int _nLitEntier(int nPropriete);

    IBaseAttribut* m_piConteneur;  // not owned
    CChamp* m_pclChamp;            // not owned
    int64_t m_nLigne;
    CChampTable* m_pclTableLiee;   // not counted: cleared by the table as it goes
};

// The cell of a control in a container column of a table. The column's rows
// are the table's rows: the table's attributes hold their values.
class CCelluleColContChamp final : public CCelluleZRChamp {
public:
    CCelluleColContChamp(CColonneDeTable* pclColonne, CChamp* pclChamp, int64_t nLigne);
    CColonneDeTable* pclGetColonne() const { return m_pclColonne; }
    void OublieTable() override;

private:
    CColonneDeTable* m_pclColonne;  // not owned
};

// The cell of a control in a break block of a looper: the block's attribute
// questions are its table's (the block has no attributes of its own), the
// block answers that no control is its main one and that anchored controls
// have no position of their own.
class CCelluleRuptureTableChamp final : public CCelluleZRChamp {
public:
    CCelluleRuptureTableChamp(CBlocRuptureZR* pclBloc, CChamp* pclChamp, int64_t nLigne);
    ~CCelluleRuptureTableChamp() override;
    CBlocRuptureZR* pclGetBloc() const { return m_pclBloc; }
    void OublieTable() override;

private:
    CCelluleRuptureTableChamp(CBlocRuptureZR* pclBloc, class CAttributsBlocRupture* pclAttributs, CChamp* pclChamp,
                              int64_t nLigne);
    CBlocRuptureZR* m_pclBloc;                    // not owned
    class CAttributsBlocRupture* m_pclAttributs;  // owned: the block's attribute side
};

// A break part itself on a row.
class CCelluleRuptureTableRupture final : public CObjetAPCodeOBJ, public CObjetLieTable {
public:
    static constexpr int nID_OBJET = 54;

    CCelluleRuptureTableRupture(CRuptureZR* pclRupture, int64_t nLigne);
    ~CCelluleRuptureTableRupture() override;
    CCelluleRuptureTableRupture(const CCelluleRuptureTableRupture&) = delete;
    CCelluleRuptureTableRupture& operator=(const CCelluleRuptureTableRupture&) = delete;

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    CRuptureZR* pclGetRupture() const { return m_pclRupture; }
    int64_t nGetLigne() const { return m_nLigne; }
    // A control of the break: a new cell of that control in the break's
    // block on this row, counted from 0 (the caller takes the first
    // reference); null for any other name.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    // Called by the table as it goes: no break any more.
    void OublieTable() override;

private:
    CRuptureZR* m_pclRupture;  // not owned
    int64_t m_nLigne;
    CChampTable* m_pclTableLiee;  // not counted: cleared by the table as it goes
};
