// The looper's interface aggregate (CIChampZoneRepeteeObj): every list slot
// (CIChampListeT, with the control's slots and the object-with-code table at
// the second pointer), then the looper's own slots of IChampZoneRepeteeObj,
// and the container table as a third pointer, acting on the looper's row
// template. Each forwards to the looper (to its table part for the breaks)
// or reads or writes one of its settings as a plain value; the obsolete
// slots, the OLD_ ones (the single-break forms kept for old callers) and
// those of other platforms do nothing or answer their constant. Like every
// control aggregate it holds only the back pointer and shares the looper's
// count (AddRef and Release reach the looper): the looper creates it on the
// first request for its interface and deletes it.
#pragma once

#include "gui/champ/CIConteneurChampT.h"
#include "gui/listes/CIChampListe.h"
#include "gui/table/IChampZoneRepeteeObj.h"

// Only pointers to the looper appear in this header, so the forward declaration is enough; code
// that calls a method on the result of pclGetZR needs the full class.
class CChampZoneRepeteeObj;

// The class passes itself as the last template argument, so the container layer can call this
// class's own pclConteneur, which is not virtual. Its slots are virtual overrides: a change of
// name or parameter type here without the same change in the interface stops the build.
class CIChampZoneRepeteeObj
    : public CIConteneurChampT<CIChampListeT<IChampZoneRepeteeObj>, CIChampZoneRepeteeObj> {
public:
    // Rows never get controls of their own: the one answer of
    // eGetCreeChampAChaqueLigne.
    static constexpr int CREE_CHAMP_JAMAIS = 2;

    // The pointer is not counted, so it holds good only while the looper lives; the looper
    // deleting its own aggregate is what keeps that true.
    explicit CIChampZoneRepeteeObj(CChampZoneRepeteeObj* pclZR);
    ~CIChampZoneRepeteeObj() override;

    // The class declares no field, so the typed pointer has to come from what the base classes
    // hold.
    CChampZoneRepeteeObj* pclGetZR() const;

    // IChampZoneRepeteeObj (218..346)
    CColonneDeTable* AjouteAttribut(const wchar_t* pszNom) override;
    CColonneDeTable* InsereAttribut(const wchar_t* pszNom, int nPosition) override;
    void SupprimeAttribut(int nIndice) override;
    const wchar_t* pszGetNomAttribut(int nIndice) override;
    void ChangeNomAttribut(int nIndice, const wchar_t* pszNom) override;
    int nGetNbAttributExec() override;
    // The spelling has to match the interface's slot exactly, since override turns any difference
    // into a compile error.
    void SetCouleurLignes_OBOSLETE(uint32_t clPremiere, uint32_t clSeconde) override;
    void GetCouleurLignes_OBSOLETE(uint32_t* pclPremiere, uint32_t* pclSeconde) override;
    void EchangeAttribut(int nIndice1, int nIndice2) override;
    void SetChampAssocieAttribut(int nIndice, const wchar_t* pszNomChamp, int nPropriete) override;
    // The interface leaves as void*, so the compiler checks nothing: a caller has to cast it back
    // to the very type it was given as. In an object with several tables, a cast to another base
    // would read the wrong one.
    void* PIGetAttribut(int nIndice) override;
    // One call answers two things, the control's name as the result and the property number
    // through pnPropriete: the pair that SetChampAssocieAttribut takes.
    const wchar_t* pszGetChampAssocieAttribut(int nIndice, int* pnPropriete) override;
    void SetNbColonneZR(int nColonnes) override;
    int nGetNbColonneZR() override;
    // The argument is dropped: after a call with 1, the getter below still answers false.
    void SetLargeurColonneFixe_OBSOLETE(int) override {}
    bool bGetLargeurColonneFixe_OBSOLETE() override { return false; }
    void SetLargeurColonneInitiale(int nLargeur) override;
    int nGetLargeurColonneInitiale() override;
    void SetActionPossible(int eAction) override;
    int eGetActionPossible() override;
    // Flags go in as int and come back as bool, here and in the other on/off settings, so a caller
    // that passes 2 cannot read 2 back.
    void SetHEnregistreEnSortie(int b) override;
    bool bGetHEnregistreEnSortie() override;
    void SetSaisieAuto(int b) override;
    bool bGetSaisieAuto() override;
    void SetNQBloqueEnSaisie(int n) override;
    int nGetNQBloqueEnSaisie() override;
    void SetAdapteNbColonne_OBSOLETE(int) override {}
    bool bGetAdapteNbColonne_OBSOLETE() override { return false; }
    void ZoneRepeteeAjouteLigneEdition() override {}
    // The OLD_ forms carry no break index and have no link to the indexed slots further down:
    // OLD_bGetHautDeRupture answers false even when bGetHautDeRupture(0) answers true.
    void OLD_SetHautDeRupture(int) override {}
    bool OLD_bGetHautDeRupture() override { return false; }
    void OLD_SetBasDeRupture(int) override {}
    bool OLD_bGetBasDeRupture() override { return false; }
    void OLD_SetNomRubriqueRupture(const wchar_t*) override {}
    const wchar_t* OLD_pszGetNomRubriqueRupture() override { return L""; }
    void OLD_SetNumAttributRupture(int) override {}
    int OLD_nGetNumAttributRupture() override { return 0; }
    // Old callers get null for both parts whatever breaks the looper has, so they must test the
    // pointer before using it.
    void* OLD_piGetHautDeRupture() override { return nullptr; }
    void* OLD_piGetBasDeRupture() override { return nullptr; }
    int OLD_nGetHauteurHautDeRupture() override { return 0; }
    int OLD_nGetHauteurBasDeRupture() override { return 0; }
    void OLD_SetHauteurHautDeRupture(int) override {}
    void OLD_SetHauteurBasDeRupture(int) override {}
    uint32_t dwGetCodePageExport() override;
    int nGetAttributFromName(const wchar_t* pszNom) override;
    int nGetNbAttributExport(int nOption) override;
    void* PIGetAttributExport(int nIndice, int nOption) override;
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
    // The break travels as void* here and in nAttacheRupture, so a pointer to another interface of
    // the same object would also compile; hand over the pointer unchanged.
    void* piDetacheRupture(int nRupture) override;
    int nAttacheRupture(void* piRupture, int nPosition) override;
    void EchangeRupture(int nRupture1, int nRupture2) override;
    // This slot and bGetValeurAffFromMem_DSTR differ only in the string class that receives the
    // text. The text comes back through psTexte and the bool is the result, so the two strings are
    // not interchangeable at the call.
    bool bGetValeurAffFromMem_OBSOLETE(IChamp* piChamp, const CAny* pclValeur, CTString* psTexte) override;
    void SetFAARedimHauteur(int b) override;
    bool bGetFAARedimHauteur() override;
    void SetFAARedimLargeur(int b) override;
    bool bGetFAARedimLargeur() override;
    bool bGetValeurAffFromMem_DSTR(IChamp* piChamp, const CAny* pclValeur, CXYString<wchar_t>* psTexte) override;
    HWND_CHAMP hGetHwndParentChamp() override;
    HWND_CHAMP hGetHwndParentChampRupture(IChamp* piChamp) override;
    int nGetNbAttributEdition() override;
    // Row numbers are 64 bits wide while column and break indices are int. Keep the width when
    // passing a row on: row 3,000,000,000 does not fit a 32-bit int.
    uint32_t clGetCouleurDefautChampAtLigne(int64_t nLigne) override;
    bool bGetEnrouleAutoRupture() override;
    void SetEnrouleAutoRupture(int b) override;
    void SetUneInstanceParLigne(int b) override;
    bool bGetUneInstanceParLigne() override;
    void SetNomAttIndexAlphabetique(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomAttIndexAlphabetique() override;
    // The answer stays 0 whatever SetOptionBalayage was given, as that setter ignores its
    // argument.
    int eGetOptionBalayage() override { return 0; }
    void SetOptionBalayage(int) override {}
    int eGetDeplacementAuto() override;
    void SetDeplacementAuto(int eMode) override;
    void* piGetPullToRefresh() override { return nullptr; }
    // Dropping the value keeps the getter's constant true: after a call with 0,
    // eGetCreeChampAChaqueLigne still answers 2.
    void SetCreeChampAChaqueLigne(int) override {}
    int eGetCreeChampAChaqueLigne() override { return CREE_CHAMP_JAMAIS; }
    bool bGetActiveAjoutElemSuppl() override;
    void SetActiveAjoutElemSuppl(int b) override;
    const wchar_t* pszGetNomFIAjoutElemSuppl() override;
    void SetNomFIAjoutElemSuppl(const wchar_t* pszNom) override;
    // The limit is read as 64 bits but set through an int, so with a 32-bit int the largest limit
    // a caller can pass is 2,147,483,647.
    int64_t nGetNbMaxAjoutElemSuppl() override;
    void SetNbMaxAjoutElemSuppl(int n) override;
    const wchar_t* vpszGetNomDefautFIAjoutElemSuppl() override;
    void SetFIBalayageSurLigne(const wchar_t* pszNom) override;
    const wchar_t* pszGetFIBalayageSurLigne() override;
    void SetUserLargeurInitialeFIl(int) override {}
    bool bGetUserLargeurInitialeFIl() override { return false; }
    void SetExecPCodeBalayageSurValidation(int) override {}
    bool bGetExecPCodeBalayageSurValidation() override { return false; }
    bool bGetExecCodeSelIosAndroidCompat20() override;
    void SetExecCodeSelIosAndroidCompat20(int b) override;
    bool bGetAfficheEtatChargement() override;
    void SetAfficheEtatChargement(int b) override;
    void SetNomFIEtatChargement(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomFIEtatChargement() override;
    const wchar_t* pszGetNomDefautFIEtatChargement(int nLangue) override;
    void SetContenuDifferentParLigneFI(int b) override;
    bool bGetContenuDifferentParLigneFI() override;
    int eGetModeDechargement1FIParLigne() override;
    // Whatever its name suggests, this slot takes the mode and returns nothing: it is the writing
    // half of eGetModeDechargement1FIParLigne.
    void SGetModeDechargement1FIParLigne(int eMode) override;
    int eGetModeRechercheZR() override;
    void SetModeRechercheZR(int eMode) override;
    void SetModeGalerie(int eMode) override;
    int eGetModeGalerie() override;
    void SetChampGalerie(const wchar_t* pszNom) override;
    const wchar_t* pszGetChampGalerie() override;
    bool bGetPopupAutoDansGalerie() override;
    void SetPopupAutoDansGalerie(int b) override;
    void SetModeAncrageColonneZR(int eMode) override;
    int eGetModeAncrageColonneZR() override;
    // The rectangle is written to the caller's RECT; there is no return value to tell whether it
    // was filled.
    void GetRectAffichage1erCelluleEd(RECT* prc) override;
    void AffichePopupZoomGalerieImageEd(int64_t) override {}
    bool bGetAjouteOuSupprimeDansSourceMosa() override;
    void SetAjouteOuSupprimeDansSourceMosa(int b) override;

    // IConteneurChamp: the looper's row template (CIConteneurChampT).

private:
    // The container layer needs this to reach the private pclConteneur. The argument list must
    // stay identical to the one in the base clause above, otherwise the friend is a different
    // class and the access fails to compile.
    friend class CIConteneurChampT<CIChampListeT<IChampZoneRepeteeObj>, CIChampZoneRepeteeObj>;
    // The method is const but gives a modifiable container: a const aggregate does not make the
    // looper's template const.
    CConteneurChamp* pclConteneur() const;
};

// These declarations stop each including file from generating the layers again; one source file
// must hold the matching explicit instantiations or the link fails. CIConteneurChampT is not among
// them, so it is instantiated wherever it is used.
extern template class CIObjetAPCodeOBJTableT<IChampZoneRepeteeObj, CIFenCommunT<IChampZoneRepeteeObj, CChamp>>;
extern template class CIFenCommunT<IChampZoneRepeteeObj, CChamp>;
extern template class CIChampT<IChampZoneRepeteeObj>;
extern template class CIChampListeT<IChampZoneRepeteeObj>;
