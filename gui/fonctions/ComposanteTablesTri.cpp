// The language's functions that sort a table, fit and describe its columns,
// redisplay it, switch the display mode of a table that reads its file,
// move rows, tell what lies under a point and enumerate the columns.
// Rows count from 1 in the language (-1 the current row), from 0 in the
// table; a control that is not a table raises 10010 (TablesLangage.h).
#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/TablesLangage.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_tables_tri {

using namespace tables_langage;

constexpr unsigned OBJERR_TRI_FICHIER = 10029;      // several sort columns on a table that reads its file (name)
constexpr unsigned OBJERR_TRI_PARAMETRE = 10030;    // a sort parameter that is no text (position)
constexpr unsigned OBJERR_TABLE_MODE = 10037;       // TableMode on a table that does not read its file (name)
constexpr unsigned OBJERR_RANG = 10055;             // TableEnumereColonne out of range (2, n, 1, count)
constexpr unsigned OBJERR_MODE_INCONNU = 10070;     // TableMode with an unknown mode (mode)

// The most sort columns of the listed form and of the text form.
constexpr int kMAX_TRI_LISTE = 15;
constexpr int kMAX_TRI_TEXTE = 16;
// The sort flags: kept for a later Retrie and recorded as the multi-column
// sort (3), or recorded only (2, the sort on the first columns).
constexpr unsigned kTRI_GARDE = 3;
constexpr unsigned kTRI_PREMIERES_COLONNES = 2;
// The file sort of the listed form and of the text form.
constexpr unsigned kTRI_FICHIER_LISTE = 1;
constexpr unsigned kTRI_FICHIER_TEXTE = 3;
// Retrie and AnnuleTri flags of TableTrie(table, flag).
constexpr unsigned kRETRIE = 2;
constexpr unsigned kANNULE_TRI = 1;
// The table's column fit on the visible part.
constexpr unsigned kAJUSTE_VISIBLE = 2;
// TableInfoXY: the flag of screen coordinates and the requests.
constexpr int kINFOXY_COORD_ECRAN = 0x10000;
constexpr int kINFOXY_LIGNE = 1, kINFOXY_COLONNE = 2, kINFOXY_NOM_COLONNE = 3, kINFOXY_PLUS_MOINS = 6;
// Widths beyond this are held here before the conversion to screen units
// (the table keeps at most 65535 pixels anyway).
constexpr long kLARGEUR_MAX = 1000000;

const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The string type codes of the language.
bool bTypeChaine(uint8_t n) { return (n >= 16 && n <= 23) || n == 81 || n == 110 || n == 134; }

bool bEgalSansCasse(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

std::vector<std::wstring_view> tabDecoupe(std::wstring_view s, std::wstring_view sSep) {
    std::vector<std::wstring_view> tab;
    for (;;) {
        const size_t n = s.find(sSep);
        if (n == std::wstring_view::npos) {
            tab.push_back(s);
            return tab;
        }
        tab.push_back(s.substr(0, n));
        s.remove_prefix(n + sSep.size());
    }
}

// The decimal integer at the start of a piece (optional sign, then digits;
// what follows is ignored), held within +-nMax; 0 without digits.
long nLitEntierBorne(std::wstring_view s, long nMax) {
    size_t i = 0;
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
    bool bNegatif = false;
    if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) bNegatif = s[i++] == L'-';
    long n = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) n = std::min(nMax, n * 10 + (s[i] - L'0'));
    return bNegatif ? -n : n;
}

// The argument of the running call at that position; false when the call has
// no such argument.
bool bLitArgument(CComposanteOBJ& clModule, int nPosition, CAny* pclValeur) {
    STKLAppel* pst = clModule.pstGetAppel();
    if (!pst || !pst->piVM) return false;
    CXErrorModule clErreur;
    return pst->piVM->bLitArgument(nPosition, pst->nSlotResultat, pclValeur, &clErreur) != 0;
}

// The object of a name seen from the running code: the call's machine
// resolves it (its full name), else the running object's own lookup.
CObjetAPCodeOBJ* pclObjetDeNom(CComposanteOBJ& clModule, const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    if (IVM* piVM = appel_fonction::piVMAppelOuExe(clModule.pstGetAppel()))
        if (CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piVM->piGetObjetParNomComplet(pszNom)))
            return pcl;
    if (CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours())
        if (CObjetAPCodeOBJ* pcl = pclAppelant->vpclGetObjetAPCodeOBJFromName(pszNom, 2)) return pcl;
    return nullptr;
}

// One sort designation of the table: "+" skipped, then "-" descending; the
// name is resolved by the call's machine first (full names), else among the
// table's own objects and columns. False when it names no column of it.
bool bGetNumColFromName(CComposanteOBJ& clModule, CChampTable* pclTable, const wchar_t* pszDesignation, int* pnCol,
                        int* pnCroissant) {
    *pnCol = -1;
    *pnCroissant = 1;
    const wchar_t* psz = pszDesignation ? pszDesignation : L"";
    if (*psz == L'+') ++psz;
    const bool bDecroissant = *psz == L'-';
    if (bDecroissant) ++psz;
    if (!*psz) return false;
    if (IVM* piVM = appel_fonction::piVMAppelOuExe(clModule.pstGetAppel())) {
        CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piVM->piGetObjetParNomComplet(psz));
        if (auto* pclCol = dynamic_cast<CColonneDeTable*>(pcl)) {
            const int nCol = pclTable->nGetNumColFromPCColonne(pclCol);
            if (nCol >= 0) {
                *pnCol = nCol;
                *pnCroissant = bDecroissant ? 0 : 1;
                return true;
            }
        }
    }
    return pclTable->bGetNumColFromNamePourTableTri(appel_fonction::piVMAppelOuExe(clModule.pstGetAppel()),
                                                    pszDesignation, pnCol, pnCroissant);
}

// A table that reads its file directly.
bool bAccesDirect(CChampTable* pclTable) { return pclTable->eGetModeAccesDonnees() == TAD_ACCES_DIRECT; }

// The table sorted ascending on its first columns (at most 16), in
// creation order; descending with bCroissant false.
void TriePremieresColonnes(CChampTable* pclTable, bool bCroissant) {
    const int nNb = std::min(pclTable->vnGetNbColonnePourKL(), kMAX_TRI_TEXTE);
    if (nNb <= 0) return;
    int32_t tabCol[kMAX_TRI_TEXTE], tabCroissant[kMAX_TRI_TEXTE];
    for (int i = 0; i < nNb; ++i) {
        tabCol[i] = i;
        tabCroissant[i] = bCroissant ? 1 : 0;
    }
    pclTable->vTableTri(tabCol, tabCroissant, nNb, kTRI_PREMIERES_COLONNES, -1);
}

// TableTrie(table, flag) and its form by name: true reapplies the kept sort
// (else sorts on the first columns), false cancels it.
void TrieSelonDrapeau(CChampTable* pclTable, bool bTrie, bool bCroissant) {
    if (!bTrie) {
        pclTable->AnnuleTri(kANNULE_TRI);
        return;
    }
    if (pclTable->bTriGarde())
        pclTable->Retrie(kRETRIE);
    else
        TriePremieresColonnes(pclTable, bCroissant);
}

// The call's (name, object) pair as its multiple result; the control the
// stub hands back (null for an object that is no control).
CFenCommunQT* pRenvoieNomEtObjet(CComposanteOBJ& clModule, const wchar_t* pszNomObjet, CObjetAPCodeOBJ* pclObjet) {
    STKLAppel* pstAppel = clModule.pstGetAppel();
    if (pstAppel && pstAppel->piVM) {
        IVM* piVM = pstAppel->piVM;
        if (void* pMultiple = piVM->piNouveauMultiple(pstAppel->nSlotResultat, 2)) {
            CXYString<wchar_t> sNom(pszNomObjet ? pszNomObjet : L"");
            piVM->bSetValeurMultiple(pMultiple, 0, &sNom, 121);
            void* pi = pclObjet ? pclObjet->PIGetInterface() : nullptr;
            piVM->bSetValeurMultiple(pMultiple, 1, &pi, 57);
            if (pi) pclObjet->nRelease();
        }
    }
    CFenCommun* pclBase = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    return pclBase ? dynamic_cast<CFenCommunQT*>(pclBase) : nullptr;
}

}  // namespace fonctions_tables_tri

namespace ftri = fonctions_tables_tri;

// ---------------------------------------------------------------------------
// Sorting

int CComposanteOBJ::TableTrie(CFenCommunQT* pclObjet, const wchar_t* pszColonne) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 1;
    int32_t tabCol[ftri::kMAX_TRI_LISTE], tabCroissant[ftri::kMAX_TRI_LISTE];
    int nNb = 0;
    auto bAjoute = [&](const wchar_t* pszDesignation) {
        int nCol = -1, nCroissant = 1;
        if (!ftri::bGetNumColFromName(*this, pclTable, pszDesignation, &nCol, &nCroissant)) {
            RaiseError(&gstMyModuleInfo1, ftri::OBJERR_COLONNE_INCONNUE, pszDesignation ? pszDesignation : L"",
                       ftri::pszNom(pclTable));
            return false;
        }
        tabCol[nNb] = nCol;
        tabCroissant[nNb] = nCroissant;
        ++nNb;
        return true;
    };
    if (!bAjoute(pszColonne)) return 1;
    // The further designations, from parameter 3, until the call has none.
    for (int nPosition = 3; nNb < ftri::kMAX_TRI_LISTE; ++nPosition) {
        CAny clValeur;
        if (!ftri::bLitArgument(*this, nPosition, &clValeur)) break;
        if (!ftri::bTypeChaine(clValeur.nGetTypeCode())) {
            RaiseError(&gstMyModuleInfo1, ftri::OBJERR_TRI_PARAMETRE, nPosition);
            return 1;
        }
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        if (!bAjoute(psz ? psz : L"")) return 1;
    }
    if (ftri::bAccesDirect(pclTable)) {
        if (nNb > 1) {
            RaiseError(&gstMyModuleInfo1, ftri::OBJERR_TRI_FICHIER, ftri::pszNom(pclTable));
            return 1;
        }
        pclTable->TableFichierTrie(tabCol[0], tabCroissant[0], ftri::kTRI_FICHIER_LISTE);
        return 1;
    }
    pclTable->vTableTri(tabCol, tabCroissant, nNb, ftri::kTRI_GARDE, -1);
    return 1;
}

int CComposanteOBJ::TableTrie(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return 1;
    const std::wstring sTexte = pszTexte;
    const std::vector<std::wstring_view> tabPieces = ftri::tabDecoupe(sTexte, L"\t");
    // A text that names a table (without its sign): its first columns.
    {
        std::wstring sNom(tabPieces[0]);
        const bool bDecroissant = !sNom.empty() && sNom[0] == L'-';
        if (!sNom.empty() && (sNom[0] == L'+' || sNom[0] == L'-')) sNom.erase(0, 1);
        CObjetAPCodeOBJ* pcl = ftri::pclObjetDeNom(*this, sNom.c_str());
        CChamp* pclChamp = pcl ? pcl->pclCastToChamp() : nullptr;
        if (tabPieces.size() == 1 && pclChamp && ftri::bEstTypeTable(pclChamp->dwGetId()) && pclChamp->vpclCastToTable()) {
            ftri::TrieSelonDrapeau(pclChamp->vpclCastToTable(), true, !bDecroissant);
            return 1;
        }
        // Otherwise the first designation is a column, which gives the table.
        if (!pcl) {
            RaiseError(&gstMyModuleInfo1, ftri::OBJERR_PAS_UNE_COLONNE, sNom.c_str(), L"?");
            return 1;
        }
        auto* pclColonne = dynamic_cast<CColonneDeTable*>(pcl);
        if (!pclColonne || !pclColonne->pclGetTable()) {
            const CTString sType = pcl->clGetNomType();
            RaiseError(&gstMyModuleInfo1, ftri::OBJERR_PAS_UNE_COLONNE, sNom.c_str(),
                       sType.pszGet() ? sType.pszGet() : L"");
            return 1;
        }
        CChampTable* pclTable = pclColonne->pclGetTable();
        int32_t tabCol[ftri::kMAX_TRI_TEXTE], tabCroissant[ftri::kMAX_TRI_TEXTE];
        int nNb = 0;
        for (std::wstring_view sPiece : tabPieces) {
            if (nNb == ftri::kMAX_TRI_TEXTE) break;
            const std::wstring s(sPiece);
            int nCol = -1, nCroissant = 1;
            if (!ftri::bGetNumColFromName(*this, pclTable, s.c_str(), &nCol, &nCroissant)) {
                RaiseError(&gstMyModuleInfo1, ftri::OBJERR_COLONNE_INCONNUE, s.c_str(), ftri::pszNom(pclTable));
                return 1;
            }
            tabCol[nNb] = nCol;
            tabCroissant[nNb] = nCroissant;
            ++nNb;
        }
        if (ftri::bAccesDirect(pclTable))
            pclTable->TableFichierTrie(tabCol[0], tabCroissant[0], ftri::kTRI_FICHIER_TEXTE);
        else
            pclTable->vTableTri(tabCol, tabCroissant, nNb, ftri::kTRI_GARDE, -1);
    }
    return 1;
}

int CComposanteOBJ::TableTrie(CFenCommunQT* pclObjet, int bTrie) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 1;
    ftri::TrieSelonDrapeau(pclTable, bTrie != 0, true);
    return 1;
}

int CComposanteOBJ::TableTrie(const wchar_t* pszNom, int bTrie) {
    std::wstring sNom = pszNom ? pszNom : L"";
    const bool bDecroissant = !sNom.empty() && sNom[0] == L'-';
    if (!sNom.empty() && (sNom[0] == L'+' || sNom[0] == L'-')) sNom.erase(0, 1);
    CObjetAPCodeOBJ* pcl = ftri::pclObjetDeNom(*this, sNom.c_str());
    CChamp* pclChamp = pcl ? pcl->pclCastToChamp() : nullptr;
    CChampTable* pclTable =
        pclChamp && ftri::bEstTypeTable(pclChamp->dwGetId()) ? pclChamp->vpclCastToTable() : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, ftri::OBJERR_PAS_UNE_TABLE, sNom.c_str());
        return 0;
    }
    ftri::TrieSelonDrapeau(pclTable, bTrie != 0, !bDecroissant);
    return 1;
}

// ---------------------------------------------------------------------------
// Column widths and descriptions

void CComposanteOBJ::TableAjuste(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    pclTable->AjusteLargeurColonnes(false);
}

void CComposanteOBJ::TableAjuste(CFenCommunQT* pclObjet, const wchar_t* pszDescription) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    const std::wstring sDescription = pszDescription ? pszDescription : L"";
    if (sDescription == L"Visible") {
        pclTable->_AjusteLargeurColonnes(ftri::kAJUSTE_VISIBLE);
        return;
    }
    // One line a column in creation order: title, width (product units),
    // alignment, maximum input size, separated by tabs.
    const std::vector<std::wstring_view> tabLignes = ftri::tabDecoupe(sDescription, L"\r\n");
    const int nNbCol = pclTable->vnGetNbColonnePourKL();
    for (int c = 0; c < nNbCol; ++c) {
        CColonneDeTable* pclCol = pclTable->pclGetColonneSure(c);
        if (!pclCol) continue;
        const std::wstring_view sLigne = static_cast<size_t>(c) < tabLignes.size() ? tabLignes[static_cast<size_t>(c)]
                                                                                  : std::wstring_view();
        if (sLigne.empty()) {
            pclCol->SetTitre(L"");
            pclTable->ChangeLargeurColonneDirect(c, 0);
            continue;
        }
        std::vector<std::wstring_view> tabPieces = ftri::tabDecoupe(sLigne, L"\t");
        tabPieces.resize(std::max<size_t>(tabPieces.size(), 4));
        pclCol->SetTitre(std::wstring(tabPieces[0]).c_str());
        const int nLargeur = static_cast<int>(ftri::nLitEntierBorne(tabPieces[1], ftri::kLARGEUR_MAX));
        pclCol->SetLargeurColAPIEtMaj(pclTable->nConvertCODEKLVersAPI(nLargeur, 0), 0);
        if (!tabPieces[2].empty()) {
            switch (tabPieces[2][0]) {
                case L'G': pclCol->bSetHAlign(HALIGN_GAUCHE); break;
                case L'D': pclCol->bSetHAlign(HALIGN_DROITE); break;
                case L'C': pclCol->bSetHAlign(HALIGN_CENTRE); break;
                default: break;
            }
        }
        // A negative input size is no size: 0.
        if (!tabPieces[3].empty())
            pclCol->ChangeTailleMaxSaisie(static_cast<int>(std::max(0L, ftri::nLitEntierBorne(tabPieces[3], INT_MAX))));
    }
    pclTable->InvalidateNC();
    pclTable->Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Redisplaying

void CComposanteOBJ::TableAffiche(CFenCommunQT* pclObjet, int nLigne) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    _nListeAffichePosition(pclTable, nLigne);
}

void CComposanteOBJ::TableAffiche(CFenCommunQT* pclObjet, const wchar_t* pszOption) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    std::wstring sOption = pszOption && *pszOption ? pszOption : L"I";
    if (ftri::bEgalSansCasse(sOption, L"T")) sOption = L"*";
    _ListeAffiche(pclTable, sOption.c_str(), L"TableAffiche");
}

// ---------------------------------------------------------------------------
// Display modes of a table that reads its file

int CComposanteOBJ::TableMode(CFenCommunQT* pclObjet, const wchar_t* pszMode, int nNombre) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    if (!ftri::bAccesDirect(pclTable)) {
        RaiseError(&gstMyModuleInfo1, ftri::OBJERR_TABLE_MODE, ftri::pszNom(pclTable));
        return 0;
    }
    const std::wstring_view sMode = pszMode ? pszMode : L"";
    auto nBorne = [](int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX)); };
    if (ftri::bEgalSansCasse(sMode, L"NbEnreg")) return nBorne(pclTable->nTableMode_NbEnreg(nNombre));
    if (ftri::bEgalSansCasse(sMode, L"Auto")) return nBorne(pclTable->nTableMode_Auto());
    if (ftri::bEgalSansCasse(sMode, L"Tout")) return nBorne(pclTable->nTableMode_Tout());
    if (ftri::bEgalSansCasse(sMode, L"Fixe")) return pclTable->nTableMode_Fixe();
    if (ftri::bEgalSansCasse(sMode, L"Position")) {
        // The first selected row as the list gives it (in the order of the
        // rows, from 0; -1 none).
        if (nNombre == ftri::kLIGNE_COURANTE) {
            const long nPremiere = pclTable->nListeSelectParOrdreDePosition(0);
            return nPremiere < 0 ? -1 : nBorne(nPremiere);
        }
        const long nIndice = static_cast<long>(nNombre) - 1;
        if (nNombre < 1 || nIndice >= pclTable->llListeOccurrence()) return 0;
        pclTable->ListeSelect(nIndice);
        pclTable->DonneFocusElement(nIndice, 0);
        return nNombre;
    }
    RaiseError(&gstMyModuleInfo1, ftri::OBJERR_MODE_INCONNU, std::wstring(sMode).c_str());
    return 0;
}

// ---------------------------------------------------------------------------
// Moving rows

int CComposanteOBJ::TableDeplaceLigne(CFenCommunQT* pclObjet, int nDe, int nVers, int nOption) {
    CChampTable* pclTable = nullptr;
    CChamp* pclChamp = pclObjet ? pclObjet->vpclGetChamp() : nullptr;
    const uint32_t nId = pclChamp ? pclChamp->dwGetId() : 0;
    if (nId != ftri::kTABLE && nId != ftri::kZR) {
        RaiseError(&gstMyModuleInfo1, ftri::OBJERR_PAS_UNE_TABLE, ftri::pszNom(pclChamp));
        return 0;
    }
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    if (_bListeFichierPourListeXXX(pclTable)) {
        _LeveErreurNomEtType(ftri::OBJERR_LISTE_FICHIER, pclTable);
        return 0;
    }
    return _nDeplaceElement(pclTable, nDe, nVers, nullptr, nOption);
}

int CComposanteOBJ::TableDeplaceLigne(CFenCommunQT* pclObjet, int nDe, const wchar_t* pszDirection, int nOption) {
    CChampTable* pclTable = nullptr;
    CChamp* pclChamp = pclObjet ? pclObjet->vpclGetChamp() : nullptr;
    const uint32_t nId = pclChamp ? pclChamp->dwGetId() : 0;
    if (nId != ftri::kTABLE && nId != ftri::kZR) {
        RaiseError(&gstMyModuleInfo1, ftri::OBJERR_PAS_UNE_TABLE, ftri::pszNom(pclChamp));
        return 0;
    }
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    if (_bListeFichierPourListeXXX(pclTable)) {
        _LeveErreurNomEtType(ftri::OBJERR_LISTE_FICHIER, pclTable);
        return 0;
    }
    return _nDeplaceElement(pclTable, nDe, 0, pszDirection ? pszDirection : L"", nOption);
}

// ---------------------------------------------------------------------------
// What lies under a point

CAny CComposanteOBJ::TableInfoXY(CFenCommunQT* pclObjet, int nQuoi, int nX, int nY) {
    CAny clResultat;
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) {
        SetCAnyEntier(&clResultat, -1);
        return clResultat;
    }
    const bool bEcran = (nQuoi & ftri::kINFOXY_COORD_ECRAN) != 0;
    const int nDemande = nQuoi & ~ftri::kINFOXY_COORD_ECRAN;
    int x = 0, y = 0;
    _stConvertInfoXYKLVersAPI(pclTable, nX, nY, bEcran, &x, &y);
    long nLigne = pclTable->nElemFromPos(x, y);
    int nCol = pclTable->nNumColFromPos(x, y);
    // A row counts only with a column under the point, and the reverse.
    if (nLigne < 0 || nLigne >= pclTable->llListeOccurrence() || !pclTable->pclGetColonneSure(nCol)) {
        nLigne = -1;
        nCol = -1;
    }
    switch (nDemande) {
        case ftri::kINFOXY_LIGNE:
            SetCAnyEntier(&clResultat, ftri::nNumeroLangage(nLigne, -1));
            break;
        case ftri::kINFOXY_COLONNE:
            SetCAnyEntier(&clResultat, nCol < 0 ? -1 : nCol + 1);
            break;
        case ftri::kINFOXY_NOM_COLONNE:
            SetCAnyTexte(&clResultat, nCol < 0 ? L"" : ftri::pszNom(pclTable->pclGetColonneSure(nCol)));
            break;
        case ftri::kINFOXY_PLUS_MOINS:
            SetCAnyEntier(&clResultat, nLigne >= 0 && pclTable->vbPosEstSurBoutonPlusMoins() ? 1 : 0);
            break;
        default:
            RaiseError(&gstMyModuleInfo1, ftri::OBJERR_PARAMETRE, nQuoi);
            SetCAnyTexte(&clResultat, L"");
            break;
    }
    return clResultat;
}

// ---------------------------------------------------------------------------
// Enumerating the columns

CFenCommunQT* CComposanteOBJ::TableEnumereColonne(CFenCommunQT* pclObjet, int n) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return ftri::pRenvoieNomEtObjet(*this, L"", nullptr);
    const int nNb = pclTable->vnGetNbColonnePourKL();
    // One past the last column ends the enumeration without an error.
    if (n == nNb + 1) return ftri::pRenvoieNomEtObjet(*this, L"", nullptr);
    CColonneDeTable* pclCol = n >= 1 && n <= nNb ? pclTable->pclGetColonneSure(n - 1) : nullptr;
    if (!pclCol) {
        RaiseError(&gstMyModuleInfo1, ftri::OBJERR_RANG, 2, n, 1, nNb);
        return ftri::pRenvoieNomEtObjet(*this, L"", nullptr);
    }
    return ftri::pRenvoieNomEtObjet(*this, ftri::pszNom(pclCol), pclCol);
}
