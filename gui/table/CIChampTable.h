// The table control's interface aggregate (CIChampTable): every list slot
// (CIChampListeT, with the control's slots and the object-with-code table
// at the second pointer), then the table's own slots of IChampTable. Each
// forwards to the table's operation of the same name, or reads or writes one
// of the table's settings as a plain value; the reserved slots and those of
// other platforms do nothing or answer their constant. Like every control
// aggregate it holds only the back pointer and shares the table's count
// (AddRef and Release reach the table): the table creates it on the first
// request for its interface and deletes it.
#pragma once

#include "gui/listes/CIChampListe.h"
#include "gui/table/IChampTable.h"

class CChampTable;

class CIChampTable : public CIChampListeT<IChampTable> {
public:
    explicit CIChampTable(CChampTable* pclTable);
    ~CIChampTable() override;

    CChampTable* pclGetTable() const;

    // IChampTable (218..370)
    CColonneDeTable* ColonneAjoute(const wchar_t* pszNom, int nType) override;
    CColonneDeTable* ColonneInsere(const wchar_t* pszNom, int nType, int nIndice) override;
    void ColonneSupprime(int nIndice) override;
    void ColonneChangeLargeur(int nCol, int nLargeur) override;
    int64_t TableAjoute(const CAny* ptabValeurs, unsigned nFlags) override;
    int64_t TableAjoute_55(const wchar_t* pszTexte, unsigned nFlags) override;
    // The same count as the list's.
    int64_t nTableOccurrence() override;
    // The visible columns among the first n, then among all.
    int nGetSigmaLargeurColVisible(int nNbColonne) override;
    int nGetSigmaLargeurColVisible() override;
    int eGetZoneFromPosNC(int nX, int nY, int* pnCol) override;
    int nGetNbColonneExec() override;
    // Nothing for a number that names no column.
    void SetColonneAlign(int nCol, int eAlign) override;
    // Null out of range; else the column's interface with one more reference.
    void* pICreateAndGetColonne(int nCol) override;
    bool xTableEnregistre() override;
    void TableSupprime(int64_t nLigne) override;
    void TableEchangeColonne(int nCol1, int nCol2) override;
    void SetActionPossible(int eAction) override;
    int eGetActionPossible() override;
    void GetRectColonne(RECT* prc, int nCol) override;
    // A column given as an interface: appended; inserting one does nothing.
    void ColonneAjoute(IColonneDeTable* piColonne) override;
    void ColonneInsere(IColonneDeTable*, int) override {}
    int64_t xTableInsere_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags) override;
    void GetRectInitialColonne(RECT* prc, int nCol) override;
    void SetSaisieAuto(int b) override;
    bool bGetSaisieAuto() override;
    void SetNumColGrowing(int nCol) override;
    int nGetNumColGrowing() override;
    void GetRectUtile(RECT* prc) override;
    void AjusteLargeurColonnes(int bDepuisFichier) override;
    void SetNQBloqueEnSaisie(int n) override;
    int nGetNQBloqueEnSaisie() override;
    void SetEnterPourSaisie(int b) override;
    bool bGetEnterPourSaisie() override;
    void SetMenuCtxAuto(int b) override;
    bool bGetMenuCtxAuto() override;
    void SetHauteurTitre_UNUSED(int) override {}
    int nGetHauteurTitre() override;
    void SetHEnregistreEnSortie(int b) override;
    bool bGetHEnregistreEnSortie() override;
    void SetAutoChangeHauteurLigne(int b) override;
    bool bGetAutoChangeHauteurLigne() override;
    void SetModeCompat55(int b) override;
    bool bGetModeCompat55() override;
    void SetUseNQiltre(int b) override;
    bool bGetUseNQiltre() override;
    void SetSauveConfiguration(int n) override;
    int bGetSauveConfiguration() override;
    void SetOperationAutomatique(int b) override;
    bool bGetOperationAutomatique() override;
    void SetPosOperationAutomatiqueSousTable(int b) override;
    bool bGetPosOperationAutomatiqueSousTable() override;
    // The caption of automatic operation 0 to 9; nothing and "" otherwise.
    void SetLibelleOperationAutomatique(int nOperation, const wchar_t* pszLibelle) override;
    const wchar_t* pszGetLibelleOperationAutomatique(int nOperation) override;
    int nGetNbLigneOperationAutomatique() override;
    uint32_t dwGetCodePageExport() override;
    void SetTitreMultilignes(int b) override;
    bool bGetTitreMultilignes() override;
    int nGetNumColFromName(const wchar_t* pszNom) override;
    void SetMenuAutoVisibiliteColonne(int b) override;
    bool bGetMenuAutoVisibiliteColonne() override;
    void MAJHauteurTitre(int bRepeint) override;
    void SetFaaMemoriseHistoriqueSaisie(int b) override;
    bool bGetFaaMemoriseHistoriqueSaisie() override;
    void SetFAARedimHauteur(int b) override;
    bool bGetFAARedimHauteur() override;
    // A table is not printed through its interface.
    bool bImprimeTable() override { return false; }
    int nGetIndiceDeCreationColonneFromNumAff(int nPosition) override;
    int nAjouteRupture(const wchar_t* pszRubrique) override;
    void SupprimeRupture(int nRupture) override;
    int nGetNbRupture() override;
    int nInsereRupture(const wchar_t* pszRubrique, int nPosition) override;
    void SetHautDeRupture(int nRupture, int b) override;
    bool bGetHautDeRupture(int nRupture) override;
    void SetBasDeRupture(int nRupture, int b) override;
    bool bGetBasDeRupture(int nRupture) override;
    void SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique) override;
    const wchar_t* pszGetNomRubriqueRupture(int nRupture) override;
    void SetNumAttributRupture(int nRupture, int nAttribut) override;
    int nGetNumAttributRupture(int nRupture) override;
    void* piGetHautDeRupture(int nRupture) override;
    void* piGetBasDeRupture(int nRupture) override;
    int nGetHauteurHautDeRupture(int nRupture) override;
    int nGetHauteurBasDeRupture(int nRupture) override;
    void SetHauteurHautDeRupture(int nRupture, int nHauteur) override;
    void SetHauteurBasDeRupture(int nRupture, int nHauteur) override;
    void* piDetacheRupture(int nRupture) override;
    int nAttacheRupture(void* piRupture, int nPosition) override;
    void EchangeRupture(int nRupture1, int nRupture2) override;
    bool bGetSauvePositionEtSelection() override;
    void SetSauvePositionEtSelection(int b) override;
    int nGetHauteurMinRedimLigneEdition() override;
    int nGetNbColonneEdition() override;
    HWND_CHAMP hGetHwndParentChamp() override;
    HWND_CHAMP hGetHwndParentChampRupture(IChamp* piChamp) override;
    bool bGetEnrouleAutoRupture() override;
    void SetEnrouleAutoRupture(int b) override;
    void GetRectLibelleTitreCol(int nCol, RECT* prc) override;
    int eGetSelectionParColonne() override;
    void SetSelectionParColonne(int n) override;
    int eGetSelectionParCellule() override;
    void SetSelectionParCellule(int n) override;
    int nCalcMeilleureLargeurColonneEd(int nCol) override;
    // One instance per row: always, whatever is set.
    void SetUneInstanceParLigne(int) override {}
    bool bGetUneInstanceParLigne() override { return true; }
    void SetEnteteMulti(int b) override;
    bool bGetEnteteMulti() override;
    void* piGetEnteteMulti() override;
    int nGetHauteurStyleAFixerPourHauteurTitre(int nHauteur) override;
    // Gantt styles, pull to refresh and swiping are not a table's.
    void SetForceSauveStyleGantt(int) override {}
    bool bGetForceSauveStyleGantt() override { return false; }
    void* piGetPullToRefresh() override { return nullptr; }
    int eGetOptionBalayage() override { return 0; }
    void SetOptionBalayage(int) override {}
    void SetNomAttIndexAlphabetique(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomAttIndexAlphabetique() override;
    bool bGetActiveAjoutElemSuppl() override;
    void SetActiveAjoutElemSuppl(int b) override;
    const wchar_t* pszGetNomFIAjoutElemSuppl() override;
    void SetNomFIAjoutElemSuppl(const wchar_t* pszNom) override;
    int64_t nGetNbMaxAjoutElemSuppl() override;
    // The 32-bit limit widened with its sign.
    void SetNbMaxAjoutElemSuppl(int n) override;
    const wchar_t* vpszGetNomDefautFIAjoutElemSuppl() override;
    void SetFIBalayageSurLigne(const wchar_t*) override {}
    const wchar_t* pszGetFIBalayageSurLigne() override { return L""; }
    bool bGetAfficheEtatChargement() override;
    void SetAfficheEtatChargement(int b) override;
    void SetNomFIEtatChargement(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomFIEtatChargement() override;
    const wchar_t* pszGetNomDefautFIEtatChargement(int nLangue) override;
    bool bGetAfficheFIDetailLigneSurvol() override;
    void SetAfficheFIDetailLigneSurvol(int b) override;
    void GetMargeColonne(RECT* prc) override;
    void SetMargeColonne(const RECT* prc) override;
    int nGetHauteurLigneSansMarge() override;
    void SetHauteurLigneSansMarge(int nHauteur) override;
    bool bGetAjouteOuSupprimeDansSourceMosa() override;
    void SetAjouteOuSupprimeDansSourceMosa(int b) override;
    void __CT_RESERVED06() override {}
    void __CT_RESERVED07() override {}
    void __CT_RESERVED08() override {}
    void __CT_RESERVED09() override {}
    void __CT_RESERVED10() override {}
    void __CT_RESERVED11() override {}
    void __CT_RESERVED12() override {}
    void __CT_RESERVED13() override {}
    void __CT_RESERVED14() override {}
    void __CT_RESERVED15() override {}
    void __CT_RESERVED16() override {}
    void __CT_RESERVED17() override {}
    void __CT_RESERVED19() override {}
    void __CT_RESERVED20() override {}
    void __CT_RESERVED21() override {}
    void __CT_RESERVED22() override {}
};

extern template class CIObjetAPCodeOBJTableT<IChampTable, CIFenCommunT<IChampTable, CChamp>>;
extern template class CIFenCommunT<IChampTable, CChamp>;
extern template class CIChampT<IChampTable>;
extern template class CIChampListeT<IChampTable>;
