// The language's break functions on tables and loopers: adding a break at
// run time on a column (a header, a footer or both), deleting the breaks the
// program added, and asking which break occurrence shows above a row and
// what header or footer an enumeration number designates. The breaks
// themselves (storage, drawing, regrouping) belong to the table control.
#include <cwchar>
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/TablesLangage.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace ruptures_langage {

using namespace tables_langage;

constexpr unsigned OBJERR_NOM_UTILISE = 10122;          // (name)
constexpr unsigned OBJERR_NOMS_RUPTURE = 10750;         // kind 3 without two different names (the text)
constexpr unsigned OBJERR_RUPTURE_COMPILEE = 10751;     // a break of the compiled window
constexpr unsigned OBJERR_RUPTURE_NON_SUPPORTEE = 10752;  // the table takes no breaks (name)

// Kinds of a new break: bit 0 the header, bit 1 the footer.
constexpr int kGENRE_HAUT = 1, kGENRE_BAS = 2, kGENRE_HAUT_ET_BAS = 3;
// Height of a new header and footer (language units) when none is given.
constexpr int kHAUTEUR_DEFAUT = 32;

const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The interface handed to the machine for a break part, without a reference
// of its own (the part lives in its table; the machine takes its reference
// when it keeps the value).
void* piInterfacePartie(CRuptureZR* pcl) {
    if (!pcl) return nullptr;
    IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();
    if (pi) pi->vRelease();
    return pi;
}

// Whether an object already answers to that name within the table: the
// table, what its window knows by name, and the headers and footers of its
// breaks (which the window's name table does not hold).
bool bNomUtilise(CChampTable* pclTable, const wchar_t* pszNomCherche) {
    if (!pszNomCherche || !*pszNomCherche) return false;
    const CNomStandardPile clNom(pszNomCherche);
    if (pclTable->vpclGetObjetAPCodeObjParNomStandard(clNom, 2)) return true;
    for (int i = 0, n = pclTable->nGetNbRupture(); i < n; ++i)
        if (CBlocRuptureZR* pclBloc = pclTable->pclGetRupture(i))
            if (pclBloc->clGetHaut().vbIsNamedStandard(clNom) || pclBloc->clGetBas().vbIsNamedStandard(clNom))
                return true;
    return false;
}

// The kind-3 name text cut at its tab: both pieces present and different.
// Names of the language ignore case: two pieces that differ only by case
// would name one object.
bool bSepareNomsHautBas(const wchar_t* pszTexte, std::wstring& sHaut, std::wstring& sBas) {
    const std::wstring s = pszTexte ? pszTexte : L"";
    const size_t n = s.find(L'\t');
    if (n == std::wstring::npos) return false;
    sHaut = s.substr(0, n);
    sBas = s.substr(n + 1);
    if (sHaut.empty() || sBas.empty()) return false;
    const CNomStandardPile clHaut(sHaut.c_str()), clBas(sBas.c_str());
    return std::wcscmp(clHaut.pszGetNomStandard(), clBas.pszGetNomStandard()) != 0;
}

}  // namespace ruptures_langage

namespace rpl = ruptures_langage;

// ---------------------------------------------------------------------------
// Adding and deleting breaks

void* CComposanteOBJ::RuptureAjoute(IObjetAPCode* piColonne, const wchar_t* pszNom, int nGenre, int nHauteur) {
    // 1. A table column.
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piColonne);
    CColonneDeTable* pclColonne = pclObjet && pclObjet->vbEstColonneDeTable() ? pclObjet->pclCastToColonneDeTable()
                                                                               : nullptr;
    CChampTable* pclTable = pclColonne ? pclColonne->pclGetTable() : nullptr;
    if (!pclTable) {
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_PAS_UNE_COLONNE, rpl::pszNom(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return nullptr;
    }
    // 2. The kind.
    if (nGenre != rpl::kGENRE_HAUT && nGenre != rpl::kGENRE_BAS && nGenre != rpl::kGENRE_HAUT_ET_BAS) {
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_PARAMETRE, nGenre);
        return nullptr;
    }
    // 3. The names: "header<TAB>footer" for both, else the one part's.
    std::wstring sHaut, sBas;
    if (nGenre == rpl::kGENRE_HAUT_ET_BAS) {
        if (!rpl::bSepareNomsHautBas(pszNom, sHaut, sBas)) {
            RaiseError(&gstMyModuleInfo1, rpl::OBJERR_NOMS_RUPTURE, pszNom ? pszNom : L"");
            return nullptr;
        }
    } else if (nGenre == rpl::kGENRE_HAUT) {
        sHaut = pszNom ? pszNom : L"";
    } else {
        sBas = pszNom ? pszNom : L"";
    }
    // 4. A table that takes breaks.
    if (!pclTable->bRuptureSupportOk()) {
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_RUPTURE_NON_SUPPORTEE, rpl::pszNom(pclTable));
        return nullptr;
    }
    // 5. Names not yet used in the table, the header's first.
    for (const std::wstring* ps : {&sHaut, &sBas})
        if (rpl::bNomUtilise(pclTable, ps->c_str())) {
            RaiseError(&gstMyModuleInfo1, rpl::OBJERR_NOM_UTILISE, ps->c_str());
            return nullptr;
        }
    // 6. The break, grouped on the column, marked as the program's.
    const int nRupture = pclTable->nAjouteRupture();
    CBlocRuptureZR* pclBloc = pclTable->pclGetBlocRupture(nRupture);
    if (!pclBloc) {
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_RUPTURE_NON_SUPPORTEE, rpl::pszNom(pclTable));
        return nullptr;
    }
    // The parts are held while the table changes around them.
    pclBloc->AddRef();
    pclTable->SetNumAttributRupture(nRupture, pclTable->nGetNumColFromPCColonne(pclColonne));
    pclTable->SetRuptureCreeExecVrai(nRupture);
    CRuptureZR* pclHaut = &pclBloc->clGetHaut();
    CRuptureZR* pclBas = &pclBloc->clGetBas();
    // 7. The height: language units to screen units to the table's units.
    const int nHauteurKL = nHauteur == 0 ? rpl::kHAUTEUR_DEFAUT : nHauteur;
    const int nHauteurKV = pclTable->nConvertAPIVersKV(pclTable->nConvertCODEKLVersAPI(nHauteurKL, 0));
    pclTable->SetHauteurHautDeRupture(nRupture, nHauteurKV);
    pclTable->SetHauteurBasDeRupture(nRupture, nHauteurKV);
    // 8. Presence from the kind's bits; a present part takes its name.
    const bool bHaut = (nGenre & rpl::kGENRE_HAUT) != 0, bBas = (nGenre & rpl::kGENRE_BAS) != 0;
    pclTable->SetHautDeRupture(nRupture, bHaut);
    pclTable->SetBasDeRupture(nRupture, bBas);
    if (bHaut) pclHaut->SetName(sHaut.c_str());
    if (bBas) pclBas->SetName(sBas.c_str());
    // 9. The table regroups its rows.
    pclTable->onAjoutRuptureExec(nRupture);
    // 10. The header, the footer, or both as the call's pair.
    void* pResultat = nullptr;
    if (nGenre == rpl::kGENRE_HAUT)
        pResultat = rpl::piInterfacePartie(pclHaut);
    else if (nGenre == rpl::kGENRE_BAS)
        pResultat = rpl::piInterfacePartie(pclBas);
    else {
        pResultat = rpl::piInterfacePartie(pclHaut);
        STKLAppel* pstAppel = pstGetAppel();
        if (pstAppel && pstAppel->piVM)
            if (void* pMultiple = pstAppel->piVM->piNouveauMultiple(pstAppel->nSlotResultat, 2)) {
                void* piHaut = rpl::piInterfacePartie(pclHaut);
                void* piBas = rpl::piInterfacePartie(pclBas);
                pstAppel->piVM->bSetValeurMultiple(pMultiple, 0, &piHaut, 139);
                pstAppel->piVM->bSetValeurMultiple(pMultiple, 1, &piBas, 139);
            }
    }
    pclBloc->nRelease();
    return pResultat;
}

void CComposanteOBJ::RuptureSupprime(IObjetAPCode* piPartie) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piPartie);
    CRuptureZR* pclPartie = pclObjet ? pclObjet->vpclCastToRuptureZR() : nullptr;
    if (!pclPartie) {
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_PAS_UNE_RUPTURE, rpl::pszNom(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return;
    }
    CChampTable* pclTable = pclPartie->pclGetTable();
    const int nRupture = pclTable ? pclTable->nGetIndiceRuptureFromPtr(pclPartie) : -1;
    if (nRupture < 0) return;
    if (!pclTable->bGetRuptureCreeExec(nRupture)) {
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_RUPTURE_COMPILEE);
        return;
    }
    pclTable->SupprimeRuptureExec(nRupture);
}

void CComposanteOBJ::RuptureSupprimeTout(CFenCommunQT* pclControle) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclControle, 0, &pclTable)) return;
    if (!pclTable->bRuptureSupportOk()) {
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_RUPTURE_NON_SUPPORTEE, rpl::pszNom(pclTable));
        return;
    }
    // Only the breaks the program added go: the table's own deletion of
    // every break would take the compiled window's breaks with them.
    for (int i = pclTable->nGetNbRupture() - 1; i >= 0; --i)
        if (pclTable->bGetRuptureCreeExec(i)) pclTable->SupprimeRuptureExec(i);
}

// ---------------------------------------------------------------------------
// Questions on breaks

int CComposanteOBJ::TableIndiceRupture(IObjetAPCode* piPartie, int nLigne) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piPartie);
    if (!pclObjet || pclObjet->nGetIDObjet() != static_cast<int>(rpl::kRUPTURE)) {
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_PAS_UNE_RUPTURE, rpl::pszNom(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return 0;
    }
    CRuptureZR* pclPartie = pclObjet->vpclCastToRuptureZR();
    CChampTable* pclTable = pclPartie ? pclPartie->pclGetTable() : nullptr;
    if (!pclTable) return 0;
    long nIndice = -1;
    if (!_bGet_C_ValFromKLIndiceListe(pclTable, nLigne, &nIndice)) return 0;
    const int64_t n = pclTable->nIndiceRuptureVisible(pclPartie, nIndice, 0);
    if (n < 0 || n >= INT32_MAX) return 0;
    return static_cast<int>(n + 1);
}

CXYString<wchar_t> CComposanteOBJ::TableEnumereRupture(CFenCommunQT* pclControle, int n) {
    CChampTable* pclTable = pclControle ? pclControle->vpclCastToChampTable() : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, rpl::OBJERR_PAS_UNE_TABLE, rpl::pszNom(pclControle));
        const wchar_t sz[2] = {L'\x4', 0};
        return CXYString<wchar_t>(sz);
    }
    if (!pclTable->vbAvecRupture() || n < 1) return CXYString<wchar_t>(L"");
    // 2k+1 the header of break k, 2k+2 its footer.
    const int nRupture = (n - 1) / 2;
    const bool bHaut = (n % 2) == 1;
    CBlocRuptureZR* pclBloc = pclTable->pclGetBlocRupture(nRupture);
    if (!pclBloc || !(bHaut ? pclBloc->bHautVisible() : pclBloc->bBasVisible())) return CXYString<wchar_t>(L"");
    const CRuptureZR& clPartie = bHaut ? pclBloc->clGetHaut() : pclBloc->clGetBas();
    const std::wstring s = std::wstring(clPartie.pszGetNom()) + L"\t" + (bHaut ? L"1" : L"0") + L"\t" +
                           std::to_wstring(pclBloc->nGetNumColOuAttRuptureEffectif() + 1);
    return CXYString<wchar_t>(s.c_str());
}
