// The language's looper functions (the functions beginning with
// ZoneRepetee). A looper is a table whose attributes play the part of
// columns: each function checks that it was given a looper (10145 with its
// name and type name otherwise, even where the table function would take the
// control), refuses rows from the language on a looper that shows one
// internal window per row (10763), and runs the table or list function on
// it. What lies under a point, the search by attribute and the count of the
// attributes made at run time are the looper's own.
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/TablesLangage.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// Sits between the language's calls and the shared table and list functions. A call's control
// first goes through one of three checks: the common looper check, the stricter one for moving
// rows, or the lookup that also accepts an attribute or a control inside a row. A null from the
// check means the error has already been raised, so the caller just returns its neutral value. The
// looper that comes back is then handed to the table function of the same role, or asked directly.
// No state is kept here between calls; rows seen by the language count from 1, while the looper's
// own positions count from 0.
extern const _stMyModuleInfo gstMyModuleInfo1;

namespace zones_repetees {

using namespace tables_langage;

constexpr unsigned OBJERR_PAS_ZR_NI_CHAMP_ZR = 10146;  // neither a looper attribute nor a row control (name, type name)
constexpr unsigned OBJERR_ZR_FI_PAR_LIGNE = 10763;     // rows refused: one internal window per row (name)

// ZoneRepeteeInfoXY: the coordinate flag and the requests.
constexpr int kINFOXY_COORD_ECRAN = 0x10000;
// The request is a plain number once the coordinate flag is masked off: 0x10001 asks for the row
// (1) with the flag set, while 1 asks the same without it.
constexpr int kINFOXY_LIGNE = 1, kINFOXY_CHAMP = 4, kINFOXY_RUPTURE = 5;

// ZoneRepeteeOccurrence: the count of the attributes made at run time.
constexpr int kOCCURRENCE_ATTRIBUTS = 2;

// The searches' flags by kind (0: begins with, 1: equal, 2: contains).
constexpr int kCHERCHE_COMMENCE = 0, kCHERCHE_EGAL = 1, kCHERCHE_CONTIENT = 4;

// Never gives null: no object and an object without a name both yield an empty text, so the result
// can go straight into the arguments of RaiseError. No copy is made, so the pointer is for
// immediate use.
const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// Wraps a text as a language value, null becoming an empty text; ZoneRepeteeInfoXY relies on this
// for names that may be missing.
CAny clTexte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz ? psz : L"");
    return cl;
}

}  // namespace zones_repetees

namespace zr = zones_repetees;

// ---------------------------------------------------------------------------
// Checks

CChampZoneRepeteeObj* CComposanteOBJ::_pclVerifChampZoneRepetee(CFenCommunQT* pclObjet) {
    // Each cast runs only if the one before it succeeded, so a null object, an object without a
    // control and a control that is not a table all end at the same error below.
    CChamp* pclChamp = pclObjet ? pclObjet->vpclGetChamp() : nullptr;
    CChampTable* pclTable = pclChamp ? pclChamp->vpclCastToChampTable() : nullptr;
    CChampZoneRepeteeObj* pclZR = pclTable ? pclTable->vpclCastToZoneRepetee() : nullptr;
    // The cast alone is not enough: the object's type identifier must be the looper's too,
    // otherwise the control is refused like any other.
    if (pclZR && pclZR->nGetIDObjet() == static_cast<int>(zr::kZR)) return pclZR;
    // The type name is held in a local because RaiseError receives a pointer into it; the string
    // has to outlive that call.
    const CTString sType = pclObjet ? static_cast<CObjetAPCodeOBJ*>(pclObjet)->clGetNomType() : CTString();
    RaiseError(&gstMyModuleInfo1, zr::OBJERR_PAS_UNE_ZR, zr::pszNom(pclObjet), sType.pszGet() ? sType.pszGet() : L"");
    return nullptr;
}

// Called after the looper check, since it uses the pointer without testing it. Only the functions
// that add, insert or modify rows ask for it; deleting, selecting and sorting go ahead without it.
bool CComposanteOBJ::_bVerifZRSansFIParLigne(CChampZoneRepeteeObj* pclZR) {
    if (!pclZR->b1FIParLigne()) return true;
    RaiseError(&gstMyModuleInfo1, zr::OBJERR_ZR_FI_PAR_LIGNE, zr::pszNom(pclZR));
    return false;
}

CChampZoneRepeteeObj* CComposanteOBJ::_pclGetZRFromChamp(CChamp* pclChamp, int* pnAttribut) {
    *pnAttribut = -1;
    // Raises no error on failure: null with the attribute left at -1 lets _pclGetZRFromObjColonne
    // choose the message.
    CChamp* pclParent = pclChamp ? pclChamp->pclGetZoneRepeteeParent() : nullptr;
    CChampTable* pclTable = pclParent ? pclParent->vpclCastToChampTable() : nullptr;
    CChampZoneRepeteeObj* pclZR = pclTable ? pclTable->vpclCastToZoneRepetee() : nullptr;
    if (!pclZR) return nullptr;
    int nIndice = -1;
    // Both conditions are needed: an attribute may be found and still leave the index at -1, and
    // callers use the index to fetch the column.
    if (!pclZR->vpclGetAttributAssocieChamp(pclChamp, 1, &nIndice) || nIndice < 0) return nullptr;
    *pnAttribut = nIndice;
    return pclZR;
}

CChampZoneRepeteeObj* CComposanteOBJ::_pclGetZRFromObjColonne(CObjetAPCodeOBJ* pclObjet, int* pnAttribut) {
    *pnAttribut = -1;
    // A column of a looper is one of its attributes; a column of another
    // table is refused as that table.
    if (CColonneDeTable* pclColonne = pclObjet ? pclObjet->pclCastToColonneDeTable() : nullptr) {
        // The column case comes before the control case, so that a column is judged by the table
        // that owns it. A column with no table is not refused here; it goes on to the control
        // case.
        CChampTable* pclTable = pclColonne->pclGetTable();
        CChampZoneRepeteeObj* pclZR = pclTable ? pclTable->vpclCastToZoneRepetee() : nullptr;
        if (pclZR) {
            *pnAttribut = pclZR->nGetNumColFromPCColonne(pclColonne);
            if (*pnAttribut >= 0) return pclZR;
        }
        // Reached by a column of an ordinary table, and also by a looper's column whose number
        // comes back negative. The error names the table, not the column that was passed.
        if (pclTable) {
            const CTString sType = pclTable->clGetNomType();
            RaiseError(&gstMyModuleInfo1, zr::OBJERR_PAS_UNE_ZR, zr::pszNom(pclTable),
                       sType.pszGet() ? sType.pszGet() : L"");
            return nullptr;
        }
    }
    // A control placed in a looper row stands for its attribute.
    if (CChampZoneRepeteeObj* pclZR = _pclGetZRFromChamp(pclObjet ? pclObjet->pclCastToChamp() : nullptr, pnAttribut))
        return pclZR;
    // Neither case matched, so the error is 10146 and names the object itself; the attribute index
    // is -1 at this point.
    const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
    RaiseError(&gstMyModuleInfo1, zr::OBJERR_PAS_ZR_NI_CHAMP_ZR, zr::pszNom(pclObjet),
               sType.pszGet() ? sType.pszGet() : L"");
    return nullptr;
}

// ---------------------------------------------------------------------------
// Rows

int CComposanteOBJ::ZoneRepeteeAjouteLigne(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR) return -1;
    // The two refusals give different values: -1 when the control is not a looper, 0 when its rows
    // are refused.
    if (!_bVerifZRSansFIParLigne(pclZR)) return 0;
    return TableAjouteLigne(pclZR);
}

int CComposanteOBJ::ZoneRepeteeAjoute(CFenCommunQT* pclObjet, const wchar_t* pszTexte) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR || !_bVerifZRSansFIParLigne(pclZR)) return -1;
    return TableAjoute(pclZR, pszTexte);
}

void CComposanteOBJ::ZoneRepeteeInsereLigne(CFenCommunQT* pclObjet, int nLigne) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR || !_bVerifZRSansFIParLigne(pclZR)) return;
    TableInsereLigne(pclZR, nLigne);
}

int CComposanteOBJ::ZoneRepeteeInsere(CFenCommunQT* pclObjet, const wchar_t* pszTexte, int nLigne) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR || !_bVerifZRSansFIParLigne(pclZR)) return -1;
    return TableInsere(pclZR, pszTexte, nLigne);
}

void CComposanteOBJ::ZoneRepeteeModifieLigne(CFenCommunQT* pclObjet, int nLigne) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR || !_bVerifZRSansFIParLigne(pclZR)) return;
    TableModifieLigne(pclZR, nLigne);
}

void CComposanteOBJ::ZoneRepeteeModifie(CFenCommunQT* pclObjet, const wchar_t* pszTexte, int nLigne) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR || !_bVerifZRSansFIParLigne(pclZR)) return;
    // TableModifie takes an interface rather than the control, so one is obtained for the length
    // of the call and released right after it. Without an interface the row is left unchanged.
    IObjetAPCodeOBJ* pi = pclZR->PIGetObjetAPCodeOBJ();
    if (!pi) return;
    TableModifie(static_cast<IObjetAPCode*>(static_cast<void*>(pi)), pszTexte, nLigne);
    pi->vRelease();
}

void CComposanteOBJ::ZoneRepeteeSupprime(CFenCommunQT* pclObjet, int nLigne, int nOption) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR) return;
    // Any bit outside the animation option is refused before a row is touched; 0 passes. The error
    // carries the whole option as received.
    if ((nOption & ~zr::kOPTION_ANIMATION) != 0) {
        RaiseError(&gstMyModuleInfo1, zr::OBJERR_PARAMETRE, nOption);
        return;
    }
    TableSupprime(pclZR, nLigne, nOption);
}

void CComposanteOBJ::ZoneRepeteeSupprimeSelect(CFenCommunQT* pclObjet) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) TableSupprimeSelect(pclZR);
}

void CComposanteOBJ::ZoneRepeteeSupprimeTout(CFenCommunQT* pclObjet) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) TableSupprimeTout(pclZR);
}

// ---------------------------------------------------------------------------
// Selection, counts and positions

int CComposanteOBJ::ZoneRepeteeOccurrence(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    return pclZR ? TableOccurrence(pclZR) : -1;
}

// Kind 2 is answered from the looper's own counts: with 5 attributes made at run time, 2 of them
// automatic, the result is 3. Other kinds go to the table function as they are, so it is the one
// that judges them.
int CComposanteOBJ::ZoneRepeteeOccurrence(CFenCommunQT* pclObjet, int nGenre) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR) return -1;
    // The attributes made at run time, less the automatic ones.
    if (nGenre == zr::kOCCURRENCE_ATTRIBUTS) return pclZR->nGetNbAttributExec() - pclZR->nGetNbAttributAutomatique();
    return TableOccurrence(pclZR, nGenre);
}

int CComposanteOBJ::ZoneRepeteeSelect(CFenCommunQT* pclObjet, int nRang) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    // The last argument is fixed at 0, as the language function offers no choice for it.
    return pclZR ? TableSelect(pclZR, nRang, 0) : -1;
}

void CComposanteOBJ::ZoneRepeteeSelectPlus(CFenCommunQT* pclObjet, int nLigne) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) TableSelectPlus(pclZR, nLigne);
}

void CComposanteOBJ::ZoneRepeteePosition(CFenCommunQT* pclObjet, int nLigne) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) TablePosition(pclZR, nLigne);
}

int64_t CComposanteOBJ::ZoneRepeteeNumEnr(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    return pclZR ? TableNumEnr(pclZR) : -1;
}

// ---------------------------------------------------------------------------
// Display, sorting, saved position and selection

void CComposanteOBJ::ZoneRepeteeAffiche(CFenCommunQT* pclObjet, int nLigne) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) TableAffiche(pclZR, nLigne);
}

void CComposanteOBJ::ZoneRepeteeAffiche(CFenCommunQT* pclObjet, const wchar_t* pszOption) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) TableAffiche(pclZR, pszOption);
}

int CComposanteOBJ::ZoneRepeteeTrie(CFenCommunQT* pclObjet, const wchar_t* pszColonne) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    return pclZR ? TableTrie(pclZR, pszColonne) : 0;
}

// With a text alone there is no control to check, so this form goes straight to the table
// function, unlike the two others.
int CComposanteOBJ::ZoneRepeteeTrie(const wchar_t* pszTexte) { return TableTrie(pszTexte); }

int CComposanteOBJ::ZoneRepeteeTrie(CFenCommunQT* pclObjet, int bTrie) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    return pclZR ? TableTrie(pclZR, bTrie) : 0;
}

CXYString<wchar_t> CComposanteOBJ::ZoneRepeteeSauvePositionEtSelection(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    // A refused control gives an empty string, so the caller cannot tell the refusal from the
    // result alone; the error raised by the check does that.
    return pclZR ? TableSauvePositionEtSelection(pclZR) : CXYString<wchar_t>();
}

void CComposanteOBJ::ZoneRepeteeRestaurePositionEtSelection(CFenCommunQT* pclObjet, const wchar_t* pszTexte) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet))
        TableRestaurePositionEtSelection(pclZR, pszTexte);
}

// ---------------------------------------------------------------------------
// Searching by attribute

int CComposanteOBJ::ZoneRepeteeCherche(IObjetAPCode* piObjet, CAny* pclValeur, int nGenre, int nDebut) {
    // 1. The search flags by kind.
    unsigned nMode = 0;
    // The kind is checked before the object, so a wrong kind raises its own error even when the
    // object is wrong as well. Kind -1 means the same as 1, an exact match; kind 2 becomes flag 4,
    // so kinds and flags must not be mixed up.
    switch (nGenre) {
        case 0: nMode = zr::kCHERCHE_COMMENCE; break;
        case 1:
        case -1: nMode = zr::kCHERCHE_EGAL; break;
        case 2: nMode = zr::kCHERCHE_CONTIENT; break;
        default: RaiseError(&gstMyModuleInfo1, zr::OBJERR_PARAMETRE, nGenre); return -1;
    }
    // 2. The looper and its attribute.
    int nAttribut = -1;
    // The language may pass the attribute itself or a control placed in the row; both end as a
    // looper and an attribute index.
    CChampZoneRepeteeObj* pclZR = _pclGetZRFromObjColonne(appel_fonction::pclObjetDeInterface(piObjet), &nAttribut);
    if (!pclZR) return -1;
    CColonneDeTable* pclColonne = pclZR->pclGetColonneSure(nAttribut);
    if (!pclColonne) return -1;
    // 3. The search over the attribute's values.
    CAny clVide;
    // A null value is searched as an empty CAny. The start row is passed on unchanged.
    return _nTableCherche(pclZR, pclColonne, pclValeur ? *pclValeur : clVide, nMode, nDebut);
}


int CComposanteOBJ::ZoneRepeteeSelectOccurrence(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    // The count comes from the looper directly, and a refused control gives 0 here, not the -1 of
    // ZoneRepeteeSelect.
    return pclZR ? static_cast<int>(pclZR->nGetNbSelection()) : 0;
}

// Without a row number the whole looper is selected; the form with a row goes through
// TableSelectPlus instead.
void CComposanteOBJ::ZoneRepeteeSelectPlus(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (pclZR) pclZR->ListeSelectionneTout(0);
}

void CComposanteOBJ::ZoneRepeteeSelectMoins(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (pclZR) pclZR->ListeDeselectionneTout();
}

void CComposanteOBJ::ZoneRepeteeSelectMoins(CFenCommunQT* pclObjet, int nLigne) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (pclZR) _ListeSelectMoins(pclZR, nLigne);
}

int CComposanteOBJ::ZoneRepeteePosition(CFenCommunQT* pclObjet) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    if (!pclZR) return 0;
    const long n = pclZR->nGetPosPremierVisible();
    // Turns the looper's position into a language row: 0 becomes 1, 4 becomes 5, and a negative
    // position, meaning no visible row, becomes 0.
    return n < 0 ? 0 : static_cast<int>(n) + 1;
}

int CComposanteOBJ::ZoneRepeteeDeplaceLigne(CFenCommunQT* pclObjet, int nDe, int nVers, int nOption) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepeteeDeplacement(pclObjet);
    // The null direction goes with a destination given as a row number. The other form never
    // passes null: a missing direction becomes an empty text there, with 0 as the destination row.
    return pclZR ? _nDeplaceElement(pclZR, nDe, nVers, nullptr, nOption) : 0;
}

int CComposanteOBJ::ZoneRepeteeDeplaceLigne(CFenCommunQT* pclObjet, int nDe, const wchar_t* pszDirection,
                                            int nOption) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepeteeDeplacement(pclObjet);
    return pclZR ? _nDeplaceElement(pclZR, nDe, 0, pszDirection ? pszDirection : L"", nOption) : 0;
}

CChampZoneRepeteeObj* CComposanteOBJ::_pclVerifChampZoneRepeteeDeplacement(CFenCommunQT* pclObjet) {
    // The move names its own error for a control that is not a looper.
    CChamp* pclChamp = pclObjet ? pclObjet->vpclGetChamp() : nullptr;
    CChampTable* pclTable = pclChamp ? pclChamp->vpclCastToChampTable() : nullptr;
    CChampZoneRepeteeObj* pclZR = pclTable ? pclTable->vpclCastToZoneRepetee() : nullptr;
    if (!pclZR) {
        RaiseError(&gstMyModuleInfo1, zr::OBJERR_PAS_TABLE_ZR, zr::pszNom(pclObjet));
        return nullptr;
    }
    // Only access mode 0 lets rows be moved; a looper in another mode is refused with an error
    // giving its name and type.
    if (static_cast<int>(pclZR->eGetModeAccesDonnees()) != 0) {
        _LeveErreurNomEtType(zr::OBJERR_LISTE_FICHIER, pclZR);
        return nullptr;
    }
    return pclZR;
}

// ---------------------------------------------------------------------------
// Filling, the camera

void CComposanteOBJ::ZoneRepeteeDebutRemplissage(CFenCommunQT* pclObjet) {
    // ZoneRepeteeFinRemplissage is the counterpart and calls the same setter with false, so a
    // filling should be closed by it.
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) pclZR->SetAvancementVisibleKL(true);
}

void CComposanteOBJ::ZoneRepeteeFinRemplissage(CFenCommunQT* pclObjet) {
    if (CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet)) pclZR->SetAvancementVisibleKL(false);
}

// Cancels the swipe in progress on the looper's rows: no control of this
// module handles a swipe, so once the looper is checked (10145) there is
// none to cancel.
void CComposanteOBJ::ZoneRepeteeAnnuleBalayage(CFenCommunQT* pclObjet) { _pclVerifChampZoneRepetee(pclObjet); }

// The permission to use the camera is considered granted on this platform.
int CComposanteOBJ::VideoDemandePermission() { return 1; }

// ---------------------------------------------------------------------------
// What lies under a point

CAny CComposanteOBJ::ZoneRepeteeInfoXY(CFenCommunQT* pclObjet, int nQuoi, int nX, int nY) {
    CChampZoneRepeteeObj* pclZR = _pclVerifChampZoneRepetee(pclObjet);
    // A refused control gives an empty text whatever was asked, even for the row request, whose
    // normal result is an integer.
    if (!pclZR) return zr::clTexte(L"");
    const bool bEcran = (nQuoi & zr::kINFOXY_COORD_ECRAN) != 0;
    const int nDemande = nQuoi & ~zr::kINFOXY_COORD_ECRAN;
    int x = 0, y = 0;
    // The point is converted once, before the hit tests, which all work on the converted x and y;
    // nX and nY must not be used past this line.
    _stConvertInfoXYKLVersAPI(pclZR, nX, nY, bEcran, &x, &y);
    const long nLigne = pclZR->nElemFromPos(x, y);
    CAny clResultat;
    switch (nDemande) {
        case zr::kINFOXY_LIGNE:
            // Row 0 under the point is reported as 1, row 4 as 5. Outside the rows the result is
            // -1, not 0.
            SetCAnyEntier(&clResultat, nLigne < 0 ? -1 : static_cast<int>(nLigne) + 1);
            return clResultat;
        case zr::kINFOXY_CHAMP: {
            // A point outside the rows gives an empty name at once, so the controls of the breaks
            // are looked for only when a row was found.
            if (nLigne < 0) return zr::clTexte(L"");
            // The row's controls (outside the breaks, then every one), then
            // the controls of the breaks.
            CChamp* pclChamp = pclZR->pclGetChampZRFromPos(x, y, nullptr, nullptr, 2);
            // The order decides which control wins: the wider search runs only when the first
            // found nothing, and the breaks come last.
            if (!pclChamp) pclChamp = pclZR->pclGetChampZRFromPos(x, y, nullptr, nullptr, 3);
            if (!pclChamp) {
                tagPOINT pt{};
                pt.x = x;
                pt.y = y;
                int nNiveau = -1;
                pclChamp = pclZR->pclGetChampRuptureFromPos(pt, &nNiveau);
            }
            return zr::clTexte(pclChamp ? zr::pszNom(pclChamp) : L"");
        }
        case zr::kINFOXY_RUPTURE: {
            tagPOINT pt{};
            pt.x = x;
            pt.y = y;
            int nNiveau = -1;
            // The row found above is needed to locate the part of the break, hence the null when
            // there is none. The level is written to a local and not used.
            CRuptureZR* pclPartie =
                nLigne < 0 ? nullptr : pclZR->_pclGetPartieRuptureSousPoint(nLigne, pt, nullptr, &nNiveau);
            return zr::clTexte(pclPartie ? pclPartie->pszGetNom() : L"");
        }
        default:
            // The error shows the request as received, coordinate flag included: 9 with the flag
            // is reported as 65545.
            RaiseError(&gstMyModuleInfo1, zr::OBJERR_PARAMETRE, nQuoi);
            return zr::clTexte(L"");
    }
}
