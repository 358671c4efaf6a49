// The language's functions on list boxes and combo boxes, most of which
// also take tables and loopers: adding, inserting, changing and deleting
// elements, selecting, counting, positioning, redisplaying, searching,
// sorting and moving elements, opening and closing a combo's list, the
// selection colours and the graphic-link switch; and two window functions
// that live here too (Handle, FenChangeAlias). The checks they share (which
// controls a list function takes, a language element number to an index,
// moving an element) are members the table and looper functions reuse.
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/TientChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// Runs the language's operations on list boxes, combo boxes, tables and loopers. A function
// usually turns its object into a control with _pclListeXXXOuErreur, refuses it if its data comes
// straight from a file, converts the element number with _bGet_C_ValFromKLIndiceListe, then
// branches on nKind to call the control. Elements count from 1 in the language and from 0 in the
// controls, and -1 stands for the current element. A combo often works through its inner list,
// given by _pclGetListeAssociee. Redisplays share a table of nesting depths per list, because the
// code they run can start another redisplay.
extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_listes {
using appel_fonction::OBJERR_FENETRE_INCONNUE;
constexpr unsigned OBJERR_PAS_UNE_LISTE = 10005;       // not a list, table, looper or combo (name)
constexpr unsigned OBJERR_PAS_UN_COMBO = 10008;        // ComboOuvre / ComboFerme on another control (name)
constexpr unsigned OBJERR_MODIFIE_TABLE = 10018;       // ListeModifie on a table (name)
constexpr unsigned OBJERR_MEMOIRE = 10027;             // memory ran out while adding (1)
constexpr unsigned OBJERR_PARAMETRE = 10042;           // a request not accepted (the request)
constexpr unsigned OBJERR_LISTE_FICHIER = 10043;       // refused on a control bound to a data file (name, type)
constexpr unsigned OBJERR_OPTION_AFFICHE = 10049;      // ListeAffiche with an unknown option (option)
constexpr unsigned OBJERR_AFFICHE_MEMOIRE = 10050;     // ListeAffiche on a control in memory (name, type)
constexpr unsigned OBJERR_PARAMETRE_ENTIER = 10054;    // a further element that is not an integer (position)
constexpr unsigned OBJERR_RANG = 10055;                // a move index out of range (position, number, 1, count)
constexpr unsigned OBJERR_NI_FENETRE_NI_CHAMP = 10063; // Handle on an unknown object (name, "?")
constexpr unsigned OBJERR_IMAGE = 10134;               // the image syntaxes
constexpr unsigned OBJERR_PAS_LISTE_INFOXY = 10153;    // ListeInfoXY on a control that is not a list box (name, type)
constexpr unsigned OBJERR_AFFICHE_IMBRIQUE = 10207;    // too many nested redisplays (function name)
constexpr unsigned OBJERR_DEPLACE_SANS_SELECTION = 10402;  // moving the selected element, none (name, 0, name)
constexpr unsigned OBJERR_OPTION_DEPLACE = 10403;      // a move option with other bits (4, option)
constexpr unsigned OBJERR_DEPLACE_MULTISELECTION = 10413;  // moving the selected element of a multi-selection list

// Control kinds.
constexpr uint32_t kLISTE = 7, kTABLE = 9, kCOMBO = 14, kZR = 30, kTABLE_AUTRE = 35, kCOMBO_AUTRE = 70;

// Redisplays in progress on one list deeper than this are refused.
constexpr int kMAX_AFFICHE_IMBRIQUE = 19;

// The move options: an exchange instead of a move, and the bit handed on to
// the control's own operation.
constexpr uint32_t kDEPLACE_ECHANGE = 0x80000000u;
constexpr uint32_t kDEPLACE_OPTION_CHAMP = 0x10000u;

// ListeInfoXY: the flag of screen coordinates (else the list's own) and the
// request for the element.
constexpr int kINFOXY_COORD_ECRAN = 0x10000;
constexpr int kINFOXY_ELEMENT = 1;

// The last parameter position the element lists are read to.
constexpr int kPARAMETRE_MAX = 255;
// The input-resumption reason of ComboOuvre.
constexpr int kREPRISE_COMBO_OUVRE = 4;

// The table kinds are part of the list kinds, so a branch that treats tables differently must test
// bEstTable before, or instead of, this one. Kind 30 is a list here but not a table.
bool bEstListe(uint32_t n) { return n == kLISTE || n == kTABLE || n == kZR || n == kTABLE_AUTRE; }
bool bEstCombo(uint32_t n) { return n == kCOMBO || n == kCOMBO_AUTRE; }
bool bEstTable(uint32_t n) { return n == kTABLE || n == kTABLE_AUTRE; }

// A cast without a test of the kind: the control's own class decides. Null in gives null out.
CChampListe* pclListe(CChamp* pcl) { return pcl ? pcl->vpclCastToListe() : nullptr; }
CChampCombo* pclCombo(CChamp* pcl) {
    // The kind is tested before the class, so the result is null for every other control. Some
    // callers use this as their test for "is it a combo".
    return pcl && bEstCombo(pcl->dwGetId()) ? dynamic_cast<CChampCombo*>(pcl) : nullptr;
}
// Goes by the class, not by the identifier, so it can also be used on a control whose kind is not
// one of the two table kinds.
CChampTable* pclTable(CChamp* pcl) { return pcl ? pcl->vpclCastToChampTable() : nullptr; }
// The kind of a control, 0 when its identifier names a list-like or combo
// kind that its class is not (so that every branch on a kind holds its class).
uint32_t nKind(CChamp* pcl) {
    if (!pcl) return 0;
    const uint32_t n = pcl->dwGetId();
    // A table kind must cast both to a list and to a table. This is what lets later branches use
    // the result of pclListe, pclTable or pclCombo without testing it again. Kinds that are
    // neither list nor combo are returned as they are, and are refused by the callers' own tests.
    if (bEstListe(n)) return pclListe(pcl) && (!bEstTable(n) || pclTable(pcl)) ? n : 0;
    if (bEstCombo(n)) return pclCombo(pcl) ? n : 0;
    return n;
}

bool bEgalSansCasse(const std::wstring& a, const wchar_t* b) {
    const std::wstring sb = b;
    // Equal lengths are required first, which also keeps std::equal from reading past the end of
    // the second text. The second text must not be null; the callers pass literals.
    return a.size() == sb.size() &&
           std::equal(a.begin(), a.end(), sb.begin(), [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// The redisplays in progress on each list (GUI thread only). A list gone
// during its own nested code keeps no entry: the guard removes it at zero.
std::unordered_map<const CChampListe*, int>& NiveauxAffiche() {
    static std::unordered_map<const CChampListe*, int> s_map;
    return s_map;
}
class CGardeAffiche {
public:
    // The first redisplay of a list creates its entry at 0 and raises it to 1. Each nested one
    // adds 1, and its destructor takes it away again.
    explicit CGardeAffiche(const CChampListe* pcl) : m_pcl(pcl) { ++NiveauxAffiche()[pcl]; }
    ~CGardeAffiche() {
        // Looked up with find, since operator[] would create an entry. Removing it at zero also
        // matters because the key is an address: a later list allocated at the same place must
        // start from 0.
        auto it = NiveauxAffiche().find(m_pcl);
        if (it != NiveauxAffiche().end() && --it->second <= 0) NiveauxAffiche().erase(it);
    }
    // A copy would lower the count a second time when destroyed, so copying is forbidden.
    CGardeAffiche(const CGardeAffiche&) = delete;
    CGardeAffiche& operator=(const CGardeAffiche&) = delete;
    static int nNiveau(const CChampListe* pcl) {
        // Reading the depth does not add an entry: a list without one is at depth 0.
        auto it = NiveauxAffiche().find(pcl);
        return it == NiveauxAffiche().end() ? 0 : it->second;
    }

private:
    const CChampListe* m_pcl;
};

// Argument nPosition of the running call; false when the call has none.
bool bLitArgument(CComposanteOBJ& clModule, int nPosition, CAny* pclValeur) {
    STKLAppel* pst = clModule.pstGetAppel();
    if (!pst || !pst->piVM) return false;
    // The error goes into a local object and is dropped, so a missing argument is reported by the
    // false result alone. _ListeSelectXXXElipsis relies on this to detect the end of its
    // arguments.
    CXErrorModule clErreur;
    return pst->piVM->bLitArgument(nPosition, pst->nSlotResultat, pclValeur, &clErreur) != 0;
}

// The integer type codes of the language (2 to 9, 14).
bool bTypeEntier(uint8_t n) { return (n >= 2 && n <= 9) || n == 14; }

// An element number of any integer type (8-byte and unsigned ones too); a
// value beyond the 32-bit range is held at its bound, so that it designates
// no element rather than wrapping onto one. False when it is no integer.
bool bLitEntier(const CAny& clValeur, int* pn) {
    uint64_t u = 0;
    // A non-zero result of the 64-bit read means the value could not be taken as an integer, and
    // *pn is left alone.
    if (clValeur.nGetBitField_64(u) != 0) return false;
    const uint8_t nType = clValeur.nGetTypeCode();
    const bool bSigne = nType >= ANYTYPE_KLI1 && nType <= ANYTYPE_KLI8;
    // For unsigned types only the upper bound matters. Plain truncation would turn 4294967297 into
    // 1 and designate the first element; here it becomes INT_MAX.
    if (!bSigne) {
        *pn = u > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
        return true;
    }
    // For signed types the same 64 bits are read as two's complement, so all bits set is -1, which
    // keeps its meaning of "current element".
    const int64_t ll = static_cast<int64_t>(u);
    *pn = ll > INT_MAX ? INT_MAX : ll < INT_MIN ? INT_MIN : static_cast<int>(ll);
    return true;
}

// A table's selected rows deleted, from the last so that the indices of the
// others stay.
void TableSupprimeAllSelected(CChampTable* pclTable) {
    // The selection is copied before anything is deleted. With rows 2, 5 and 7 the order is 7, 5,
    // 2; starting with 2 would move row 5 to 4 and the next deletion would hit the wrong row.
    std::vector<int64_t> tab = pclTable->tabGetSelection();
    std::sort(tab.begin(), tab.end(), [](int64_t a, int64_t b) { return a > b; });
    for (int64_t n : tab) pclTable->TableSupprime(n);
}

// Selects the element alone and gives it the focus.
void ListeSelectAndSetFocus(CChampListe* pcl, long nIndice) {
    // The selection is set before the focus. _ListeSelectPlus uses this for the first element of a
    // multi-selection list that has nothing selected yet.
    pcl->ListeSelect(nIndice);
    pcl->DonneFocusElement(nIndice, 0);
}

// A list in memory redisplayed: counted again and repainted.
void ListeAffiche_Memoire(CChampListe* pcl) {
    pcl->UpdateListeOccurrence(0);
    pcl->Invalidate(nullptr, 0);
}

}  // namespace fonctions_listes

namespace flst = fonctions_listes;

// ---------------------------------------------------------------------------
// Shared checks

const wchar_t* CComposanteOBJ::_pszNomListe(CObjetAPCodeOBJ* pcl) {
    // Never null, so the result can be used as an error argument for any object, a null one
    // included.
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

void CComposanteOBJ::_LeveErreurNomEtType(unsigned nCode, CChamp* pclChamp) {
    // The control must not be null. The type name is kept in a local so that its text lives until
    // RaiseError returns.
    const CTString sType = pclChamp->clGetNomType();
    RaiseError(&gstMyModuleInfo1, nCode, _pszNomListe(pclChamp), sType.pszGet() ? sType.pszGet() : L"");
}

bool CComposanteOBJ::_bChampOKPourListeXXX(CChamp* pclChamp) {
    // Accepts the four list kinds and the two combo kinds. Functions that support fewer kinds test
    // again further on.
    const uint32_t n = flst::nKind(pclChamp);
    return flst::bEstListe(n) || flst::bEstCombo(n);
}

bool CComposanteOBJ::_bObjetOKPourListeXXX(IObjetAPCode* piObjet, CChamp** ppclChamp) {
    *ppclChamp = nullptr;
    // A column of a table stands for its table: when the object is no control itself, the table is
    // looked up from the column. *ppclChamp is filled even when the answer is false, which lets
    // the caller name the refused control in its error.
    CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piObjet);
    if (!pcl) return false;
    CChamp* pclChamp = pcl->pclCastToChamp();
    if (!pclChamp) pclChamp = CChampTable::s_pclGetChampDeColonne(pcl);
    *ppclChamp = pclChamp;
    return _bChampOKPourListeXXX(pclChamp);
}

CChamp* CComposanteOBJ::_pclListeXXXOuErreur(IObjetAPCode* piObjet) {
    CChamp* pcl = nullptr;
    // On refusal the error is raised here, so callers simply return their neutral value on null.
    if (_bObjetOKPourListeXXX(piObjet, &pcl)) return pcl;
    RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE, _pszNomListe(appel_fonction::pclObjetDeInterface(piObjet)));
    return nullptr;
}

bool CComposanteOBJ::_bListeFichierPourListeXXX(CChamp* pclChamp) {
    // True for direct access to a file alone. A list whose mode is TAD_FICHIER_MEMOIRE passes as
    // changeable, while _bFichierDirectOuCachePourListeXXX counts it as bound to a file. The
    // functions that add, delete, sort or move use this test.
    const uint32_t n = flst::nKind(pclChamp);
    if (flst::bEstCombo(n)) {
        CChampCombo* pcl = flst::pclCombo(pclChamp);
        return pcl && pcl->bGetAccesDirect();
    }
    CChampListe* pcl = flst::bEstListe(n) ? flst::pclListe(pclChamp) : nullptr;
    return pcl && pcl->eGetModeAccesDonnees() == TAD_ACCES_DIRECT;
}

bool CComposanteOBJ::_bFichierDirectOuCachePourListeXXX(CChamp* pclChamp) {
    // The wider test, used by the redisplay functions: for a list, any mode other than TAD_MEMOIRE
    // qualifies. Do not exchange it with the test above, which decides whether elements may be
    // changed.
    const uint32_t n = flst::nKind(pclChamp);
    if (flst::bEstCombo(n)) {
        CChampCombo* pcl = flst::pclCombo(pclChamp);
        return pcl && pcl->bAccesFichierDirectOuCache();
    }
    CChampListe* pcl = flst::bEstListe(n) ? flst::pclListe(pclChamp) : nullptr;
    return pcl && pcl->eGetModeAccesDonnees() != TAD_MEMOIRE;
}

CChampListe* CComposanteOBJ::_pclGetListeAssociee(CChamp* pclChamp) {
    // A list kind is its own list and a combo gives its inner list. The result may be null for a
    // combo, so callers test it.
    const uint32_t n = flst::nKind(pclChamp);
    if (flst::bEstListe(n)) return flst::pclListe(pclChamp);
    if (flst::bEstCombo(n)) {
        CChampCombo* pcl = flst::pclCombo(pclChamp);
        return pcl ? pcl->pclGetListeCombo() : nullptr;
    }
    return nullptr;
}

// FichierVersListeMemoire(control, file, displayed, stored, filter): the
// records of a data file added to a list box or combo box in memory. The
// list's adding of a file's records takes (file, displayed, browsed,
// stored): the language's filter is the item the file is browsed on.
void CComposanteOBJ::FichierVersListeMemoire(IObjetAPCode* piObjet, const wchar_t* pszFichier,
                                             const wchar_t* pszAffichee, const wchar_t* pszMemorisee,
                                             const wchar_t* pszFiltre) {
    CChamp* pclChamp = nullptr;
    // The result is ignored because the test that follows is stricter: only kinds 7 and 14 are
    // accepted here, so tables and the other combo kind end in the error. The control found is
    // still used to name it.
    _bObjetOKPourListeXXX(piObjet, &pclChamp);
    const uint32_t n = pclChamp ? flst::nKind(pclChamp) : 0;
    if (!pclChamp || (n != flst::kLISTE && n != flst::kCOMBO)) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE,
                   _pszNomListe(pclChamp ? pclChamp : appel_fonction::pclObjetDeInterface(piObjet)));
        return;
    }
    if (_bListeFichierPourListeXXX(pclChamp)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pclChamp);
        return;
    }
    CChampListe* pclListe = _pclGetListeAssociee(pclChamp);
    if (!pclListe) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE, _pszNomListe(pclChamp));
        return;
    }
    // Without a stored item, a source of kinds 55 and 57 stores nothing.
    if (!pszMemorisee && pszFichier) {
        // The question is put to the data engine, which needs the context of the list. An empty
        // text, unlike null, tells the list that no stored item is wanted. The engine's error is
        // cleared afterwards so that a failed query does not remain there.
        if (INQContextExtended* piContexte = pclListe->vpclGetNQContext()) {
            CMoteurNQ clMoteur(piContexte);
            const int nType = clMoteur ? clMoteur.nTypeFichier(pszFichier) : 0;
            if (nType == 55 || nType == 57) pszMemorisee = L"";
            if (clMoteur) clMoteur.bEffaceErreur();
        }
    }
    // Neither exception leaves this function: lack of memory and data errors both become an error
    // of the running call.
    try {
        pclListe->xAjouteEnregFichier(pszFichier, pszAffichee, pszFiltre, pszMemorisee);
    } catch (const std::bad_alloc&) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_MEMOIRE, 1);
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
    }
}

bool CComposanteOBJ::_bGet_C_ValFromKLIndiceListe(CChamp* pclChamp, int nNumero, long* pnIndice) {
    *pnIndice = -1;
    const uint32_t n = flst::nKind(pclChamp);
    if (flst::bEstListe(n)) {
        CChampListe* pcl = flst::pclListe(pclChamp);
        if (!pcl) return false;
        // -1 takes the current element, already 0-based. Other numbers lose 1: 3 gives index 2,
        // and 0 gives -1, which goes on to the validity test.
        const long nIndice = nNumero == -1 ? pcl->nGetValeurPosition() : static_cast<long>(nNumero) - 1;
        // No current element is a quiet failure. The test on nNumero keeps it apart from number 0,
        // whose index is also -1 but which must be reported by vbIsValidIndice. In both cases
        // *pnIndice stays -1.
        if (nNumero == -1 && nIndice == -1) return false;
        // The list puts its own error into the current one, so callers return on false without
        // raising another.
        if (!pcl->vbIsValidIndice(nIndice, CChampListe::OPS_SELECTION, pclGetError())) return false;
        *pnIndice = nIndice;
        return true;
    }
    if (flst::bEstCombo(n)) {
        CChampCombo* pcl = flst::pclCombo(pclChamp);
        if (!pcl) return false;
        // Same rules as for a list, with the combo's selected element as the current one.
        const long nIndice = nNumero == -1 ? pcl->nComboSelect() : static_cast<long>(nNumero) - 1;
        if (nNumero == -1 && nIndice == -1) return false;
        // The combo's elements are its inner list's: the list validates, so
        // that an element out of range is reported as for a list box.
        CChampListe* pclListeCombo = pcl->pclGetListeCombo();
        const bool bValide = pclListeCombo
                                 ? pclListeCombo->vbIsValidIndice(nIndice, CChampListe::OPS_SELECTION, pclGetError())
                                 : pcl->vbIsValidIndice(static_cast<int>(nIndice), 1);
        if (!bValide) return false;
        *pnIndice = nIndice;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Adding and inserting

template <class FListe, class FTable, class FCombo>
bool CComposanteOBJ::_bSelonGenreListe(CChamp* pclChamp, FListe fListe, FTable fTable, FCombo fCombo) {
    // Calls the one action that fits the kind and turns what it throws into an error. Kinds 7, 9,
    // 35 and the two combo kinds have an action; kind 30, though a list kind, falls through to the
    // error at the end.
    const uint32_t n = flst::nKind(pclChamp);
    try {
        if (n == flst::kLISTE) {
            fListe(flst::pclListe(pclChamp));
            return true;
        }
        if (flst::bEstTable(n)) {
            if (CChampTable* pcl = flst::pclTable(pclChamp)) {
                fTable(pcl);
                return true;
            }
        }
        if (flst::bEstCombo(n)) {
            if (CChampCombo* pcl = flst::pclCombo(pclChamp)) {
                fCombo(pcl);
                return true;
            }
        }
    } catch (const std::bad_alloc&) {
        // Lack of memory and errors thrown by the control both end here as false with an error
        // raised, so the callers of _bAjouteLigne and _bListeInsere only have to test the result.
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_MEMOIRE, 1);
        return false;
    } catch (CXError& e) {
        RaiseError(&e);
        return false;
    }
    RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE, _pszNomListe(pclChamp));
    return false;
}

bool CComposanteOBJ::_bAjouteLigne(CChamp* pclChamp, const wchar_t* pszTexte, uint32_t dwFlags) {
    // The flags go unchanged to lists and combos, while a table also gets bit 4: 1 becomes 5 and 2
    // becomes 6. ListeAjoute passes 1 for a single element; _bAjouteMultigneRC passes 2 and
    // updates the list itself at the end.
    return _bSelonGenreListe(
        pclChamp, [&](CChampListe* pcl) { pcl->xnListeAjoute(pszTexte, dwFlags); },
        [&](CChampTable* pcl) { pcl->xnTableAjoute_55(pszTexte, dwFlags | 4); },
        [&](CChampCombo* pcl) { pcl->xnComboAjoute(pszTexte, dwFlags); });
}

bool CComposanteOBJ::_bAjouteMultigneRC(CChamp* pclChamp, const wchar_t* pszTexte) {
    const uint32_t n = flst::nKind(pclChamp);
    // The pieces are added through the control, but the count and the repaint concern the list
    // that holds them: the control itself, or the inner list of a combo.
    CChampListe* pclCible = nullptr;
    if (n == flst::kLISTE || flst::bEstTable(n))
        pclCible = flst::pclListe(pclChamp);
    else if (flst::bEstCombo(n))
        pclCible = _pclGetListeAssociee(pclChamp);
    if (!pclCible) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE, _pszNomListe(pclChamp));
        return false;
    }
    // The count and the total size of the lines must be read before the first addition:
    // _UpdateListeOccurrence compares against them once everything is in.
    const long nAvant = pclCible->nListeOccurrence();
    const double dAvant = pclCible->_dTailleLignes();
    // CR LF counts as one line feed; every piece, an empty one too, is an element.
    std::wstring sTexte;
    // Only a CR followed by LF is dropped; a lone CR stays in the text. Reading p[1] is valid on
    // the last character too, where it is the terminator.
    for (const wchar_t* p = pszTexte ? pszTexte : L""; *p; ++p) {
        if (p[0] == L'\r' && p[1] == L'\n') continue;
        sTexte += *p;
    }
    bool bOk = true;
    size_t nDebut = 0;
    for (;;) {
        // For "a\r\nb\n" the cleaned text is "a\nb\n", which gives the three elements "a", "b" and
        // "". The last piece is the one with no line feed after it, and it ends the loop after
        // being added.
        const size_t nFin = sTexte.find(L'\n', nDebut);
        const std::wstring sMorceau = sTexte.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        if (!_bAjouteLigne(pclChamp, sMorceau.c_str(), 2)) {
            bOk = false;
            break;
        }
        if (nFin == std::wstring::npos) break;
        nDebut = nFin + 1;
    }
    if (!bOk) return false;
    // The list is told of the change once, from what it held before.
    pclCible->_UpdateListeOccurrence(0, nAvant, dAvant);
    pclCible->Invalidate(nullptr, 0);
    // A table also has its non-client part repainted, which the invalidation of the list does not
    // request.
    if (flst::bEstTable(n)) pclChamp->InvalidateNC();
    return true;
}

bool CComposanteOBJ::_bListeInsere(CChamp* pclChamp, const wchar_t* pszTexte, int nPosition) {
    if (_bListeFichierPourListeXXX(pclChamp)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pclChamp);
        return false;
    }
    // Positions of 1 or less insert at the start: 5 gives index 4, and 0 or -3 give 0. There is no
    // upper limit here; the index is passed to the control as it is.
    const long nIndice = std::max(static_cast<long>(nPosition) - 1, 0L);
    return _bSelonGenreListe(
        pclChamp, [&](CChampListe* pcl) { pcl->xListeInsere(pszTexte, nIndice); },
        [&](CChampTable* pcl) { pcl->xnTableInsere_55(pszTexte, nIndice, 1); },
        [&](CChampCombo* pcl) { pcl->xComboInsere(pszTexte, nIndice); });
}

int CComposanteOBJ::ListeAjoute(IObjetAPCode* piObjet, const wchar_t* pszTexte) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    if (_bListeFichierPourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pcl);
        return 0;
    }
    // The line feed decides: text containing one is split into several elements, and text with a
    // lone CR is added as a single element. A null text adds an empty element.
    if (pszTexte && std::wcschr(pszTexte, L'\n')) return _bAjouteMultigneRC(pcl, pszTexte) ? 1 : 0;
    return _bAjouteLigne(pcl, pszTexte ? pszTexte : L"", 1) ? 1 : 0;
}

int CComposanteOBJ::ListeAjoute(IObjetAPCode*, const wchar_t*, CKLMemoImage*) {
    RaiseError(&gstMyModuleInfo1, flst::OBJERR_IMAGE);
    return 0;
}

int CComposanteOBJ::ListeInsere(IObjetAPCode* piObjet, const wchar_t* pszTexte) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    long nCourant = -1;
    // The combo is tested first, and its current element is its selection; for the others it is
    // the current position.
    if (CChampCombo* pclC = flst::pclCombo(pcl))
        nCourant = pclC->nComboSelect();
    else if (CChampListe* pclL = flst::pclListe(pcl))
        nCourant = pclL->nGetValeurPosition();
    // _bListeInsere expects a number counted from 1, so the index is raised by 1 and lowered again
    // there: index 2 goes in as 3 and is inserted at 2. The file check is done in that function,
    // which is why the adding path below repeats it.
    if (nCourant >= 0) return _bListeInsere(pcl, pszTexte ? pszTexte : L"", static_cast<int>(nCourant) + 1) ? 1 : 0;
    // No current element: added at the end.
    if (_bListeFichierPourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pcl);
        return 0;
    }
    return _bAjouteLigne(pcl, pszTexte ? pszTexte : L"", 1) ? 1 : 0;
}

int CComposanteOBJ::ListeInsere(IObjetAPCode* piObjet, const wchar_t* pszTexte, int nPosition) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    // The explicit position goes through the same checks as insertion at the current element, the
    // refusal of lists bound to a file included.
    return _bListeInsere(pcl, pszTexte ? pszTexte : L"", nPosition) ? 1 : 0;
}

int CComposanteOBJ::ListeInsere(IObjetAPCode*, const wchar_t*, CKLMemoImage*, int) {
    RaiseError(&gstMyModuleInfo1, flst::OBJERR_IMAGE);
    return 0;
}

// ---------------------------------------------------------------------------
// Changing and deleting

void CComposanteOBJ::ListeModifie(IObjetAPCode* piObjet, const wchar_t* pszTexte, int nElement) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    long nIndice = -1;
    // The element is checked before the kind, so a bad number on a table gives the error of the
    // number and not that of the table.
    if (!_bGet_C_ValFromKLIndiceListe(pcl, nElement, &nIndice)) return;
    const uint32_t n = flst::nKind(pcl);
    const wchar_t* psz = pszTexte ? pszTexte : L"";
    if (n == flst::kLISTE)
        flst::pclListe(pcl)->ListeModifie(nIndice, psz);
    else if (flst::bEstCombo(n))
        flst::pclCombo(pcl)->ComboModifie(nIndice, psz);
    else if (n == flst::kTABLE)
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_MODIFIE_TABLE, _pszNomListe(pcl));
}

void CComposanteOBJ::ListeModifie(IObjetAPCode*, const wchar_t*, CKLMemoImage*, int) {
    RaiseError(&gstMyModuleInfo1, flst::OBJERR_IMAGE);
}

void CComposanteOBJ::ListeSupprime(IObjetAPCode* piObjet, int nElement) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    // Refused before the element is looked up, so a list read directly from a file gives this
    // error whatever the number.
    if (_bListeFichierPourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pcl);
        return;
    }
    long nIndice = -1;
    // Needed for -1 as well: without a current element the function stops here, before the
    // deletion of the selected elements below.
    if (!_bGet_C_ValFromKLIndiceListe(pcl, nElement, &nIndice)) return;
    const uint32_t n = flst::nKind(pcl);
    if (n == flst::kLISTE) {
        CChampListe* pclL = flst::pclListe(pcl);
        // -1 deletes all the selected elements of a list box, while a number deletes that element
        // alone, selected or not.
        if (nElement == -1)
            pclL->ListeSupprimeAllSelected(false);
        else
            pclL->ListeSupprime(nIndice);
    } else if (n == flst::kTABLE) {
        CChampTable* pclT = flst::pclTable(pcl);
        if (!pclT) return;
        // With several rows selected, -1 deletes them all; with one or none, the row deleted is
        // the current one, found in nIndice.
        if (nElement == -1 && pclT->nGetNbSelection() > 1)
            flst::TableSupprimeAllSelected(pclT);
        else
            pclT->TableSupprime(nIndice);
    } else if (flst::bEstCombo(n)) {
        flst::pclCombo(pcl)->ComboSupprime(nIndice);
    }
}

void CComposanteOBJ::ListeSupprimeTout(IObjetAPCode* piObjet, int bViderCacheImage) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    if (_bListeFichierPourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pcl);
        return;
    }
    const uint32_t n = flst::nKind(pcl);
    if (flst::bEstListe(n)) {
        CChampListe* pclL = flst::pclListe(pcl);
        // The image cache is emptied before the elements go. The parameter has no effect on a
        // combo.
        if (bViderCacheImage) pclL->FlushCacheImage();
        pclL->ListeSupprimeTout();
    } else if (flst::bEstCombo(n)) {
        flst::pclCombo(pcl)->ComboSupprimeTout();
    }
}

// ---------------------------------------------------------------------------
// Selecting

int CComposanteOBJ::ListeSelect(IObjetAPCode* piObjet, int nRang) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return -1;
    // Ranks count from 1 among the selected elements, not among all of them, so 0 and negative
    // ranks have no answer.
    if (nRang < 1) return -1;
    const uint32_t n = flst::nKind(pcl);
    if (flst::bEstListe(n)) {
        // If the elements at indices 2 and 5 are selected, rank 1 gives 3 and rank 2 gives 6. A
        // rank beyond the selection gives -1.
        const long nLigne = flst::pclListe(pcl)->nListeSelectParOrdreDePosition(nRang - 1);
        return nLigne < 0 ? -1 : static_cast<int>(nLigne) + 1;
    }
    // A combo has one selected element at most, so a rank above 1 falls through to -1.
    if (flst::bEstCombo(n) && nRang == 1) {
        const int nSel = flst::pclCombo(pcl)->nComboSelect();
        return nSel < 0 ? -1 : nSel + 1;
    }
    return -1;
}

void CComposanteOBJ::_ListeSelectXXXElipsis(CChamp* pclChamp, bool bPlus) {
    CChampListe* pcl = flst::pclListe(pclChamp);
    if (!pcl) return;
    // The first element is argument 2; the further ones follow it.
    for (int i = 3; i <= flst::kPARAMETRE_MAX; ++i) {
        CAny clValeur;
        if (!flst::bLitArgument(*this, i, &clValeur)) return;
        // Real numbers and texts are refused by type instead of being converted; the error names
        // the position of the argument in the call.
        if (!flst::bTypeEntier(clValeur.nGetTypeCode())) {
            RaiseError(&gstMyModuleInfo1, flst::OBJERR_PARAMETRE_ENTIER, i);
            return;
        }
        int nElement = 0;
        if (!flst::bLitEntier(clValeur, &nElement)) {
            RaiseError(&gstMyModuleInfo1, flst::OBJERR_PARAMETRE_ENTIER, i);
            return;
        }
        long nIndice = -1;
        // An element out of range stops the whole list, with the error already set by the validity
        // test.
        if (!_bGet_C_ValFromKLIndiceListe(pclChamp, nElement, &nIndice)) return;
        if (bPlus)
            pcl->ListeSelectPlus(nIndice);
        else
            pcl->ListeSelectMoins(nIndice);
    }
}

void CComposanteOBJ::_ListeSelectPlus(CChamp* pclChamp, int nElement) {
    long nIndice = -1;
    if (!_bGet_C_ValFromKLIndiceListe(pclChamp, nElement, &nIndice)) {
        CXError* pclErreur = pclGetError();
        // The error is kept but lowered to non-fatal, so an attempt to select an element that does
        // not exist is not treated as fatal. _ListeSelectMoins leaves the level as it is.
        if (pclErreur && pclErreur->bEstErreur()) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return;
    }
    const uint32_t n = flst::nKind(pclChamp);
    if (flst::bEstListe(n)) {
        CChampListe* pcl = flst::pclListe(pclChamp);
        // A single-selection list moves its current position and returns, without reading further
        // elements: each would replace the one before.
        if (!pcl->bMultiSelection()) {
            pcl->SetValeurPosition(nIndice);
            return;
        }
        // The first element selected in an empty selection also receives the focus; later ones are
        // added to the selection and leave the focus alone. The further arguments are read
        // afterwards, once there is a selection to add to.
        if (pcl->nGetNbSelection() > 0)
            pcl->ListeSelectPlus(nIndice);
        else
            flst::ListeSelectAndSetFocus(pcl, nIndice);
        _ListeSelectXXXElipsis(pclChamp, true);
    } else if (flst::bEstCombo(n)) {
        flst::pclCombo(pclChamp)->ComboSelect(nIndice);
    }
}

void CComposanteOBJ::_ListeSelectMoins(CChamp* pclChamp, int nElement) {
    long nIndice = -1;
    if (!_bGet_C_ValFromKLIndiceListe(pclChamp, nElement, &nIndice)) return;
    const uint32_t n = flst::nKind(pclChamp);
    if (flst::bEstListe(n)) {
        CChampListe* pcl = flst::pclListe(pclChamp);
        pcl->ListeSelectMoins(nIndice);
        // The further arguments are read for a multi-selection list only, as in _ListeSelectPlus.
        if (pcl->bMultiSelection()) _ListeSelectXXXElipsis(pclChamp, false);
    } else if (flst::bEstCombo(n)) {
        // A combo has a single selection, so any valid number clears it, even if it is not the
        // element selected.
        flst::pclCombo(pclChamp)->ComboSelect(-1);
    }
}

void CComposanteOBJ::ListeSelectPlus(IObjetAPCode* piObjet, int nElement) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    _ListeSelectPlus(pcl, nElement);
}

void CComposanteOBJ::ListeSelectPlus(IObjetAPCode* piObjet) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    // Without an element number, all elements are selected. For a combo nothing happens, as it can
    // hold only one.
    if (flst::bEstListe(flst::nKind(pcl))) flst::pclListe(pcl)->ListeSelectionneTout(0);
}

void CComposanteOBJ::ListeSelectMoins(IObjetAPCode* piObjet, int nElement) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    _ListeSelectMoins(pcl, nElement);
}

void CComposanteOBJ::ListeSelectMoins(IObjetAPCode* piObjet) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    // The counterpart without a number clears the selection, and unlike selecting everything it
    // also applies to combos.
    const uint32_t n = flst::nKind(pcl);
    if (n == flst::kLISTE || flst::bEstTable(n))
        flst::pclListe(pcl)->ListeDeselectionneTout();
    else if (flst::bEstCombo(n))
        flst::pclCombo(pcl)->ComboSelectMoins();
}

// ---------------------------------------------------------------------------
// Counting and positions

int CComposanteOBJ::ListeOccurrence(IObjetAPCode* piObjet) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    const uint32_t n = flst::nKind(pcl);
    if (n == flst::kLISTE || n == flst::kTABLE || n == flst::kZR) {
        CChampListe* pclL = flst::pclListe(pcl);
        // The count may still be in progress, so it is completed before being read; otherwise a
        // partial number could be returned.
        pclL->FiniCalculOccurrence(-1);
        return static_cast<int>(pclL->nListeOccurrence());
    }
    if (flst::bEstCombo(n)) {
        CChampCombo* pclC = flst::pclCombo(pcl);
        // The inner list is the one that counts, so its count is completed before the combo is
        // asked for the total.
        if (CChampListe* pclL = pclC->pclGetListeCombo()) pclL->FiniCalculOccurrence(-1);
        return pclC->nComboOccurrence();
    }
    return 0;
}

int CComposanteOBJ::ListePosition(IObjetAPCode* piObjet) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    const uint32_t n = flst::nKind(pcl);
    // Returns the first visible element, not the selected one, counted from 1: index 0 gives 1.
    if (n == flst::kLISTE || flst::bEstTable(n)) return static_cast<int>(flst::pclListe(pcl)->nGetPosPremierVisible()) + 1;
    if (flst::bEstCombo(n)) {
        CChampListe* pclL = _pclGetListeAssociee(pcl);
        return pclL ? static_cast<int>(pclL->nGetPosPremierVisible()) + 1 : 1;
    }
    return 0;
}

void CComposanteOBJ::ListePosition(IObjetAPCode* piObjet, int nElement) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    long nIndice = -1;
    // With -1 the current element becomes the first visible one; an invalid number stops here with
    // the error of the list.
    if (!_bGet_C_ValFromKLIndiceListe(pcl, nElement, &nIndice)) return;
    const uint32_t n = flst::nKind(pcl);
    if (n == flst::kLISTE || flst::bEstTable(n) || flst::bEstCombo(n)) {
        // A combo's position is its inner list's first visible element.
        if (CChampListe* pclL = _pclGetListeAssociee(pcl)) pclL->ListePosition(nIndice);
    }
}

int CComposanteOBJ::ListeSelectOccurrence(IObjetAPCode* piObjet) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    const uint32_t n = flst::nKind(pcl);
    if (n == flst::kLISTE || flst::bEstTable(n)) return static_cast<int>(flst::pclListe(pcl)->nGetNbSelection());
    // For a combo the number is 0 or 1, depending on whether an element is selected.
    if (flst::bEstCombo(n)) return flst::pclCombo(pcl)->nComboSelect() >= 0 ? 1 : 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Redisplaying

void CComposanteOBJ::_ListeAfficheCourant(CChampListe* pclListe) {
    // Must be read before the redisplay, which may fill the list. The selection of the first
    // element below applies to a list going from empty to filled; one that already had elements
    // keeps its position.
    const bool bEtaitVide = pclListe->nListeOccurrence() == 0;
    pclListe->ListeAffiche_PartieVisible();
    // A single-selection list that now has elements shows its first one.
    if (bEtaitVide && pclListe->nListeOccurrence() > 0 && pclListe->nGetValeurPosition() == -1 &&
        !pclListe->bMultiSelection())
        pclListe->SetValeurPosition(0);
}

int CComposanteOBJ::_nListeAffichePosition(CChampListe* pclListe, int nElement) {
    // Refused while the list runs its browse code for a record, as in _ListeAffiche.
    if (!pclListe || pclListe->rclGetAccesDirect().bCodeEnCours()) return -1;
    const long nIndice = static_cast<long>(nElement) - 1;
    // No error object is passed, so an element out of range is reported by -1 alone. The number
    // comes back unchanged on success.
    if (!pclListe->vbIsValidIndice(nIndice, CChampListe::OPS_SANS_LECTURE, nullptr)) return -1;
    pclListe->ListeAffiche_Position(nIndice);
    return nElement;
}

void CComposanteOBJ::_ListeAffiche(CChamp* pclChamp, const wchar_t* pszOption, const wchar_t* pszFonction) {
    CChampListe* pclListe = _pclGetListeAssociee(pclChamp);
    if (!pclListe) return;
    CChampCombo* pclCombo = flst::pclCombo(pclChamp);
    // The codes a redisplay runs may delete the control: it is held, and the
    // redisplay stops once it is gone.
    CTientChamp clTient(pclChamp);
    std::wstring sOption = pszOption ? pszOption : L"";
    if (pclCombo && flst::bEgalSansCasse(sOption, L"Reset")) {
        // The initialisation code of the combo runs before anything is done to its list. It may
        // delete the combo, hence the test that follows.
        pclCombo->vExecutePCodeInit(1);
        if (clTient.bMort()) return;
    }
    // The marker is found anywhere in the option, with its exact case, and its 9 characters are
    // cut out: "PSansMajCb" becomes "P". Alone, it leaves an empty option, replaced by "I".
    const size_t nSans = sOption.find(L"SansMajCb");
    const bool bSansMajCombo = nSans != std::wstring::npos;
    if (bSansMajCombo) {
        sOption.erase(nSans, 9);
        if (sOption.empty()) sOption = L"I";
    }
    // Code run by a redisplay may redisplay the same list again: the depth is bounded.
    if (flst::CGardeAffiche::nNiveau(pclListe) >= flst::kMAX_AFFICHE_IMBRIQUE) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_AFFICHE_IMBRIQUE, pszFonction ? pszFonction : L"");
        return;
    }
    // Created after the check, so the depth tested does not include this call: 19 redisplays can
    // be nested and the next is refused. Its destructor lowers the count on every return below.
    flst::CGardeAffiche clGarde(pclListe);
    // Nothing while the list runs its browse code for a record.
    if (pclListe->rclGetAccesDirect().bCodeEnCours()) return;
    const ETypeAccessDonnees eMode = pclListe->eGetModeAccesDonnees();
    // A list in memory has no file to browse, so every option counts it again and repaints it;
    // "Reset" first runs its initialisation code. Other option texts are not checked in this mode.
    if (eMode == TAD_MEMOIRE) {
        if (flst::bEgalSansCasse(sOption, L"Reset")) {
            pclListe->vExecutePCodeInit(1);
            if (clTient.bMort()) return;
        }
        flst::ListeAffiche_Memoire(pclListe);
    } else if (flst::bEgalSansCasse(sOption, L"P")) {
        _ListeAfficheCourant(pclListe);
    } else if (sOption == L"*") {
        // "*" starts from the present position of the data engine, while "P" redisplays the
        // visible part.
        pclListe->ListeAffiche_FromNQPosition();
    } else if (flst::bEgalSansCasse(sOption, L"I")) {
        pclListe->RazParcourtFichier(1);
    } else if (flst::bEgalSansCasse(sOption, L"Reexecute")) {
        pclListe->RazParcourtFichier(9);
    } else if (flst::bEgalSansCasse(sOption, L"Reset")) {
        // The order matters: the initialisation code, then the new browse, then the
        // end-of-initialisation code. The first two can run program code that deletes the control,
        // so it is tested after each before the list is used again.
        pclListe->vExecutePCodeInit(1);
        if (clTient.bMort()) return;
        CXError* pclErreur = pclGetError();
        int bFinInitLancee = 0;
        const bool bOk = pclListe->RazParcourtFichier(1, pclErreur, &bFinInitLancee);
        if (clTient.bMort()) return;
        // The end-of-initialisation code runs if the browse succeeded without error and has not
        // launched it already. While a background browse is still running it is left out, except
        // in the mode TAD_FICHIER_MEMOIRE.
        if (bOk && !(pclErreur && pclErreur->bEstErreur()) && !bFinInitLancee &&
            (!pclListe->bParcourtEnTacheDeFondEnCours() || eMode == TAD_FICHIER_MEMOIRE)) {
            // A drop-down list runs its owner's end-of-initialisation code.
            CChampCombo* pclProprietaire = nullptr;
            CSaisie* pclSaisie = nullptr;
            if (pclListe->bEstDDCombo(&pclProprietaire) && pclProprietaire)
                pclProprietaire->ExecutePCode(35);
            else if (pclListe->bEstDDSaisie(&pclSaisie) && pclSaisie)
                pclSaisie->ExecutePCode(35);
            else
                pclListe->ExecutePCodeFinInit();
        }
    } else if (flst::bEgalSansCasse(sOption, L"psztaCourantEnreg")) {
        pclListe->ListeAffiche_MAJApresModifEnregCourant();
    } else {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_OPTION_AFFICHE, sOption.c_str());
        return;
    }
    // A combo takes its value again from the redisplayed list, unless the option asked not to. The
    // control is tested once more, since the branches above may have run code.
    if (pclCombo && !bSansMajCombo && !clTient.bMort()) pclCombo->RecupValeurListe();
}

void CComposanteOBJ::ListeAffiche(IObjetAPCode* piObjet, const wchar_t* pszOption) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    // A list in memory is refused here, before the option is examined.
    if (!_bFichierDirectOuCachePourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_AFFICHE_MEMOIRE, pcl);
        return;
    }
    const uint32_t n = flst::nKind(pcl);
    // These two kinds pass the shared checks but are left alone, without an error.
    if (n == flst::kZR || n == flst::kTABLE_AUTRE) return;
    _ListeAffiche(pcl, pszOption, L"ListeAffiche");
}

void CComposanteOBJ::ListeAffiche(IObjetAPCode* piObjet, int nElement) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    if (!_bFichierDirectOuCachePourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_AFFICHE_MEMOIRE, pcl);
        return;
    }
    const uint32_t n = flst::nKind(pcl);
    if (n == flst::kZR || n == flst::kTABLE_AUTRE) return;
    // The result is dropped: an element out of range, or a list busy with its browse code, leaves
    // the display unchanged without an error.
    _nListeAffichePosition(_pclGetListeAssociee(pcl), nElement);
}

// ---------------------------------------------------------------------------
// Searching and sorting

int CComposanteOBJ::ListeCherche(IObjetAPCode* piObjet, CAny* pclValeur, int bExact, int nDebut) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return -1;
    const uint32_t n = flst::nKind(pcl);
    CChampListe* pclL = _pclGetListeAssociee(pcl);
    if (!pclL) return -1;
    // Without active graphic links the markup of graphic strings is ignored.
    const unsigned nFlags = (bExact ? 1u : 0u) | 2u | (pclL->bGetActivegLien() ? 0u : 4u);
    // Starting numbers of 1 or less search from the first element; 4 starts at index 3.
    const long nDepart = std::max(static_cast<long>(nDebut) - 1, 0L);
    CAny clVide;
    const CAny& clValeur = pclValeur ? *pclValeur : clVide;
    long nTrouve = -1;
    // Only list boxes and combos are searched; for a table the result stays -1, as when nothing is
    // found.
    if (n == flst::kLISTE)
        nTrouve = pclL->nListeCherche(clValeur, nFlags, nDepart);
    else if (flst::bEstCombo(n))
        nTrouve = flst::pclCombo(pcl)->nComboCherche(clValeur, nFlags, nDepart);
    return nTrouve < 0 ? -1 : static_cast<int>(nTrouve) + 1;
}

void CComposanteOBJ::ListeTrie(IObjetAPCode* piObjet, int bCroissant, int nCle) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    if (_bListeFichierPourListeXXX(pcl)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, pcl);
        return;
    }
    const uint32_t n = flst::nKind(pcl);
    // Sorting covers list boxes and combos of kind 14; the other accepted kinds are ignored
    // without an error.
    if (n != flst::kLISTE && n != flst::kCOMBO) return;
    if (CChampListe* pclL = _pclGetListeAssociee(pcl)) pclL->ListeTrieEx(bCroissant ? 3u : 2u, nCle);
}

// ---------------------------------------------------------------------------
// Moving an element

bool CComposanteOBJ::_bTypeOKPourDeplacement(IObjetAPCode* piObjet, CChamp** ppclChamp) {
    // The control is established first, then its data mode, then the narrower set of kinds that
    // can be moved in: 7, 9 and the combos. A true result means that *ppclChamp is set and can be
    // passed to _nDeplaceElement.
    if (!_bObjetOKPourListeXXX(piObjet, ppclChamp)) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE, _pszNomListe(appel_fonction::pclObjetDeInterface(piObjet)));
        return false;
    }
    if (_bListeFichierPourListeXXX(*ppclChamp)) {
        _LeveErreurNomEtType(flst::OBJERR_LISTE_FICHIER, *ppclChamp);
        return false;
    }
    const uint32_t n = flst::nKind(*ppclChamp);
    if (n != flst::kLISTE && n != flst::kTABLE && !flst::bEstCombo(n)) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UNE_LISTE, _pszNomListe(*ppclChamp));
        return false;
    }
    return true;
}

bool CComposanteOBJ::_bGetIndicePourDeplacement(CChamp* pclChamp, CChampListe* pclListe, int nPosition, int nNumero,
                                                long* pnIndice) {
    *pnIndice = -1;
    const long nNb = pclListe->nListeOccurrence();
    // Rows are counted without the automatic input row when it is the last one: with 6 rows of
    // which the sixth is automatic, the range given in the error is 1 to 5.
    const bool bDerniereSaisieAuto = nNb > 0 && pclListe->vbLigneSaisieAuto(nNb - 1);
    const long nMax = bDerniereSaisieAuto ? nNb - 1 : nNb;
    const wchar_t* pszNom = _pszNomListe(pclChamp);
    if (nNumero == -1) {
        // In a multi-selection list "the selected element" is ambiguous, so -1 is refused, even if
        // a single one happens to be selected. An explicit number is accepted.
        if (pclListe->bMultiSelection()) {
            RaiseError(&gstMyModuleInfo1, flst::OBJERR_DEPLACE_MULTISELECTION, pszNom, 0, pszNom);
            return false;
        }
        CChampCombo* pclCombo = flst::pclCombo(pclChamp);
        // The first selected element is used, and not the current position which -1 means
        // elsewhere.
        const long nSel = pclCombo ? pclCombo->nComboSelect() : pclListe->nListeSelectParOrdreDePosition(0);
        if (nSel < 0) {
            RaiseError(&gstMyModuleInfo1, flst::OBJERR_DEPLACE_SANS_SELECTION, pszNom, 0, pszNom);
            return false;
        }
        *pnIndice = nSel;
        return true;
    }
    if (nNumero > 0) {
        long nIndice = -1;
        const bool bValide = _bGet_C_ValFromKLIndiceListe(pclChamp, nNumero, &nIndice);
        // A valid index may still be the automatic input row. With the 6 rows above, number 6
        // passes the list's test but is refused here and reported as out of range.
        if (bValide && !pclListe->vbLigneSaisieAuto(nIndice)) {
            *pnIndice = nIndice;
            return true;
        }
        // The list's own error stands, unless the number reaches the
        // automatic input row, which is no element the user can move.
        if (!bValide && !bDerniereSaisieAuto) return false;
    }
    // Also reached by 0 and by negative numbers other than -1. nPosition is the place of the
    // argument in the call, 2 for the source and 3 for the destination, and serves the message
    // only.
    RaiseError(&gstMyModuleInfo1, flst::OBJERR_RANG, nPosition, nNumero, 1, static_cast<int>(nMax));
    return false;
}

int CComposanteOBJ::_nDeplaceElement(CChamp* pclChamp, int nDe, int nVers, const wchar_t* pszDirection, int nOption) {
    CChampListe* pclListe = _pclGetListeAssociee(pclChamp);
    if (!pclListe) return 0;
    long nSource = -1;
    // The source is settled first, because a direction is worked out from it.
    if (!_bGetIndicePourDeplacement(pclChamp, pclListe, 2, nDe, &nSource)) return 0;
    long nDestination = -1;
    // A null direction means that the destination is the number nVers; any other text, even an
    // empty one, is a direction and nVers is ignored.
    if (pszDirection)
        nDestination = pclListe->nGetIndexDestination(nSource, pszDirection);
    else if (!_bGetIndicePourDeplacement(pclChamp, pclListe, 3, nVers, &nDestination))
        return 0;
    // Nothing to move is a success and returns the number of the element. This comes before the
    // check of the options.
    if (nSource == nDestination) return static_cast<int>(nDestination) + 1;
    const uint32_t dwOption = static_cast<uint32_t>(nOption);
    // Taken as unsigned because the exchange bit is the sign bit of an int. 0x80010000 asks for an
    // exchange with the control's option; any other bit, such as 1, is refused.
    if (dwOption & ~(flst::kDEPLACE_ECHANGE | flst::kDEPLACE_OPTION_CHAMP)) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_OPTION_DEPLACE, 4, nOption);
        return 0;
    }
    const bool bEchange = (dwOption & flst::kDEPLACE_ECHANGE) != 0;
    const bool bOptionChamp = (dwOption & flst::kDEPLACE_OPTION_CHAMP) != 0;
    const uint32_t n = flst::nKind(pclChamp);
    if (n == flst::kLISTE) {
        if (bEchange)
            pclListe->ListeEchange(nSource, nDestination, bOptionChamp);
        else
            pclListe->ListeDeplace(nSource, nDestination, bOptionChamp);
    } else if (flst::bEstTable(n) || n == flst::kZR) {
        // Kept as a table pointer since the exchange is the table's own operation; the plain move
        // uses the same method name as for a list.
        CChampTable* pclT = flst::pclTable(pclChamp);
        if (!pclT) return 0;
        if (bEchange)
            pclT->TableEchange(nSource, nDestination, bOptionChamp);
        else
            pclT->ListeDeplace(nSource, nDestination, bOptionChamp);
    } else if (flst::bEstCombo(n)) {
        CChampCombo* pclC = flst::pclCombo(pclChamp);
        if (bEchange)
            pclC->vComboEchange(nSource, nDestination, bOptionChamp);
        else
            pclC->vComboDeplace(nSource, nDestination, bOptionChamp);
    } else {
        return 0;
    }
    // The new number of the element, from 1. As 0 is returned on failure, the caller can use the
    // result as a test.
    return static_cast<int>(nDestination) + 1;
}

int CComposanteOBJ::ListeDeplaceLigne(IObjetAPCode* piObjet, int nDe, int nVers, int nOption) {
    CChamp* pcl = nullptr;
    // The checks come first because _nDeplaceElement expects a control that has already been
    // accepted.
    if (!_bTypeOKPourDeplacement(piObjet, &pcl)) return 0;
    return _nDeplaceElement(pcl, nDe, nVers, nullptr, nOption);
}

int CComposanteOBJ::ListeDeplaceLigne(IObjetAPCode* piObjet, int nDe, const wchar_t* pszDirection, int nOption) {
    CChamp* pcl = nullptr;
    if (!_bTypeOKPourDeplacement(piObjet, &pcl)) return 0;
    // A null direction is replaced by an empty one, since null would make _nDeplaceElement take
    // nVers, which is 0 here, as the destination.
    return _nDeplaceElement(pcl, nDe, 0, pszDirection ? pszDirection : L"", nOption);
}

// ---------------------------------------------------------------------------
// Element under a point

void CComposanteOBJ::_stConvertInfoXYKLVersAPI(CChamp* pclChamp, int nX, int nY, bool bEcran, int* pnX, int* pnY) {
    *pnX = nX;
    *pnY = nY;
    // Without a control the point has already been copied and is returned unconverted.
    if (!pclChamp) return;
    if (bEcran) {
        // Screen coordinates into the control's client coordinates.
        tagPOINT st{};
        st.x = nX;
        st.y = nY;
        pclChamp->ConvertPointEcranToClient(&st);
        *pnX = static_cast<int>(st.x);
        *pnY = static_cast<int>(st.y);
        return;
    }
    // The control's own coordinates, from language units.
    *pnX = pclChamp->nConvertCODEKLVersAPI(nX, 0);
    *pnY = pclChamp->nConvertCODEKLVersAPI(nY, 1);
}

CAny CComposanteOBJ::ListeInfoXY(CFenCommunQT* pclObjet, int nQuoi, int nX, int nY) {
    CAny clResultat;
    CChamp* pcl = pclObjet ? pclObjet->vpclGetChamp() : nullptr;
    // Limited to list boxes of kind 7. The error is raised with the control's name and type if
    // there is a control, with empty texts otherwise, and the value returned is the integer 0.
    if (!pcl || flst::nKind(pcl) != flst::kLISTE) {
        if (pcl)
            _LeveErreurNomEtType(flst::OBJERR_PAS_LISTE_INFOXY, pcl);
        else
            RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_LISTE_INFOXY, L"", L"");
        SetCAnyEntier(&clResultat, 0);
        return clResultat;
    }
    // The request and the coordinate flag share one number: 0x10001 asks for the element (1) at a
    // point given in screen coordinates.
    const bool bEcran = (nQuoi & flst::kINFOXY_COORD_ECRAN) != 0;
    const int nDemande = nQuoi & ~flst::kINFOXY_COORD_ECRAN;
    int x = 0, y = 0;
    _stConvertInfoXYKLVersAPI(pcl, nX, nY, bEcran, &x, &y);
    if (nDemande != flst::kINFOXY_ELEMENT) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PARAMETRE, nQuoi);
        SetCAnyTexte(&clResultat, L"");
        return clResultat;
    }
    const long nElement = flst::pclListe(pcl)->nElemFromPos(x, y);
    // The element from 1, or -1 when there is none at that point. A refused control gives 0, and
    // an unknown request an empty text.
    SetCAnyEntier(&clResultat, nElement < 0 ? -1 : static_cast<int>(nElement) + 1);
    return clResultat;
}

// ---------------------------------------------------------------------------
// Combo's list, colours, graphic links

void CComposanteOBJ::ComboOuvre(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    // Unlike the list functions, no table is looked up from a column: the object must be the combo
    // itself.
    CChamp* pcl = pclObjet ? pclObjet->pclCastToChamp() : nullptr;
    CChampCombo* pclCombo = flst::pclCombo(pcl);
    if (!pclCombo) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UN_COMBO, _pszNomListe(pclObjet));
        return;
    }
    // The input resumes on the combo, or on the table column that shows it
    // when the combo is not the widget being edited.
    CObjetAPCodeOBJ* pclCible = pclCombo;
    // For a combo shown in a table, the column becomes the target when the combo's parent is a
    // column and its widget does not have the focus.
    if (pclCombo->bEstComboTable()) {
        CObjetAPCodeOBJ* pclParent = pclCombo->vpclGetParentKL();
        if (pclParent && pclParent->pclCastToColonneDeTable() &&
            QApplication::focusWidget() != pclCombo->pGetFenetre())
            pclCible = pclParent;
    }
    // The target is recorded before the list opens, so it is already in place while DerouleCombo
    // runs.
    if (gpclExe) gpclExe->SetLastParamRepriseSaisie(pclCible, flst::kREPRISE_COMBO_OUVRE);
    pclCombo->DerouleCombo(CChampCombo::OUVRE_PROGRAMME);
}

void CComposanteOBJ::ComboFerme(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    CChamp* pcl = pclObjet ? pclObjet->pclCastToChamp() : nullptr;
    CChampCombo* pclCombo = flst::pclCombo(pcl);
    if (!pclCombo) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_PAS_UN_COMBO, _pszNomListe(pclObjet));
        return;
    }
    // Closing takes the same kind of object as opening, but records no resumption of input.
    pclCombo->FermeCombo(CChampCombo::FERME_PROGRAMME);
}

void CComposanteOBJ::CouleurSelection(IObjetAPCode* piObjet, int nCouleur, int nFond) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return;
    // For a combo the colours go to its inner list, where the selection is displayed.
    if (CChampListe* pclL = _pclGetListeAssociee(pcl))
        pclL->ChangeCouleurSelection(static_cast<uint32_t>(nCouleur), static_cast<uint32_t>(nFond));
}

int CComposanteOBJ::gLienActive(IObjetAPCode* piObjet, int bActive) {
    CChamp* pcl = _pclListeXXXOuErreur(piObjet);
    if (!pcl) return 0;
    const uint32_t n = flst::nKind(pcl);
    if (n != flst::kLISTE && !flst::bEstTable(n) && !flst::bEstCombo(n)) return 0;
    CChampListe* pclL = _pclGetListeAssociee(pcl);
    if (!pclL) return 0;
    // The former state is read before it is changed and returned, so the caller can restore it
    // later. A refused control returns 0 too, the same as links that were off.
    const bool bAvant = pclL->bGetActivegLien();
    pclL->SetActivegLien(bActive != 0);
    return bAvant ? 1 : 0;
}

// ---------------------------------------------------------------------------
// System handles and window aliases

QWidget* CComposanteOBJ::_pGetFenSysteme(CObjetAPCodeOBJ* pclObjet) {
    // Null when the object has no window base, or when that base has no widget yet.
    CFenCommun* pcl = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    return pcl ? pcl->pGetFenetre() : nullptr;
}

int64_t CComposanteOBJ::Handle() {
    // Without an argument, the window is found from the object whose code is running; if any step
    // gives null the handle is 0.
    CObjetAPCodeOBJ* pclObjet = OBJ_pclGetObjetCodeEnCours();
    CFenCommun* pcl = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    CFenPrincipale* pclFen = pcl ? pcl->pclGetFenPrincipale() : nullptr;
    QWidget* p = pclFen ? pclFen->pGetFenetre() : nullptr;
    return reinterpret_cast<intptr_t>(p);
}

int64_t CComposanteOBJ::Handle(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    // An error is raised only when there is no object at all. A known object without a widget
    // returns 0 quietly.
    if (!pclObjet) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_NI_FENETRE_NI_CHAMP, L"", L"?");
        return 0;
    }
    return reinterpret_cast<intptr_t>(_pGetFenSysteme(pclObjet));
}

int64_t CComposanteOBJ::Handle(IObjetAPCode*, int) { return 0; }

int CComposanteOBJ::ChangeAlias(const wchar_t* pszFenetre, const wchar_t* pszAlias) {
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(pszFenetre ? pszFenetre : L"", nullptr);
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, flst::OBJERR_FENETRE_INCONNUE, pszFenetre ? pszFenetre : L"");
        return 0;
    }
    // An alias another open window answers to stays with it.
    CFenPrincipale* pclAutre = gpclExe && pszAlias && *pszAlias ? gpclExe->pclGetFenetreFromName(pszAlias) : nullptr;
    // The conflict gives 0 without an error, unlike an unknown window. Giving a window the alias
    // it already has is accepted, as the window found is the same one.
    if (pclAutre && pclAutre != pclFen) return 0;
    // A null or empty alias is not searched for among the open windows; it sets an empty alias.
    pclFen->SetAlias(pszAlias ? pszAlias : L"");
    return 1;
}
