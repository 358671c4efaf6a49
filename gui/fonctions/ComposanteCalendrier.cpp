// The language's functions on calendar controls (the selected days, the
// position) and on the application's public holidays (declaring them,
// emptying and listing the table, testing a date), and the error a function
// on one kind of control raises for a control of another kind.
#include <cwchar>
#include <string>

#include "base/abi/KLLDescriptor.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/DateCalendrier.h"
#include "gui/controles/JourFerie.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/lang/AppelKLL.h"

// Validates the arguments of calendar and public-holiday calls, passes the work to a calendar
// control or to the holiday table, and turns failures into language errors. Calendar calls go
// through one check that yields the control or raises the wrong-kind error, after which they
// return an empty or zero result. Holiday calls fetch the table from the application object on
// each call and share no state beyond it. Error messages name the running function, looked up in
// the generated table or taken from the literal its caller supplies.
extern const _stMyModuleInfo gstMyModuleInfo1;

// The generated function table is linked into the module only: programs
// built from the areas alone (tests, fuzz targets) have none, and the
// functions then name themselves.
extern const STTablesOBJ gstTablesOBJ1 __attribute__((weak));

namespace calendrier_langage {

constexpr unsigned OBJERR_TYPE_CHAMP_ATTENDU = 10416;  // function, control, type name, expected kind
constexpr unsigned OBJERR_JOUR_FERIE_INVALIDE = 10417;  // the description
constexpr unsigned OBJERR_AUCUN_JOUR_FERIE = 10418;    // the function
constexpr int kID_CALENDRIER = 47;

CXYString<wchar_t> XY(const wchar_t* psz) { return CXYString<wchar_t>(psz ? psz : L""); }

// Returns the caller's own pointer, not a copy, so the string behind it must outlive the use. The
// error code below keeps its strings in named locals until RaiseError returns.
const wchar_t* pszOuVide(const wchar_t* psz) { return psz ? psz : L""; }

// A holiday piece as the table takes it: two characters, or four to eight.
bool bPieceAcceptee(size_t n) { return n == 2 || (n >= 4 && n <= 8); }

}  // namespace calendrier_langage

namespace cl = calendrier_langage;

// ---------------------------------------------------------------------------
// Shared

CTString CComposanteOBJ::_sGetNomFonctionEnCours(const wchar_t* pszDefaut) {
    CTString s;
    const STKLAppel* pst = pstGetAppel();
    // Without a call in progress the name stays empty; pszDefaut is not used here.
    if (!pst) return s;
    const STTablesOBJ* pstTables = &gstTablesOBJ1;
    // An undefined weak symbol has a null address, so this test must come before any read of the
    // table.
    if (pstTables && pstTables->pstFonctions) {
        CXYString<wchar_t> sNom;
        _s_GetNomFonction(sNom, static_cast<int>(pst->nIndice), pstTables->pstFonctions, pstTables->nNbFonction);
        if (sNom.pszGet() && *sNom.pszGet()) {
            s = sNom.pszGet();
            return s;
        }
    }
    // Reached when there is no table or when the lookup yields a null or empty name.
    s = cl::pszOuVide(pszDefaut);
    return s;
}

// Accepts a null object: its name and type are then passed as empty strings. The four arguments
// follow the order noted at OBJERR_TYPE_CHAMP_ATTENDU.
void CComposanteOBJ::_RaiseErrorTypeChampIDS(CObjetAPCodeOBJ* pclObjet, int nRessource, const wchar_t* pszFonction) {
    const CTString sFonction = _sGetNomFonctionEnCours(pszFonction);
    const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
    CTString sAttendu;
    // A failed load leaves the expected kind empty, and the error is still raised.
    if (!DLLRES_bLoadString(&gstMyModuleInfo1, static_cast<unsigned>(nRessource), &sAttendu, 0)) sAttendu.Vide();
    RaiseError(&gstMyModuleInfo1, cl::OBJERR_TYPE_CHAMP_ATTENDU, cl::pszOuVide(sFonction.pszGet()),
               cl::pszOuVide(pclObjet ? pclObjet->pszGetName() : nullptr), cl::pszOuVide(sType.pszGet()),
               cl::pszOuVide(sAttendu.pszGet()));
}

CChampCalendrier* CComposanteOBJ::_pclCalendrierOuErreur(CFenCommunQT* pclObjet, const wchar_t* pszFonction) {
    // The identifier and the dynamic type must both match. A null object, another identifier or a
    // failed cast all end in the error below, so callers must test for null.
    if (pclObjet && pclObjet->nGetIDObjet() == cl::kID_CALENDRIER) {
        if (auto* pcl = dynamic_cast<CChampCalendrier*>(static_cast<CObjetAPCodeOBJ*>(pclObjet))) return pcl;
    }
    _RaiseErrorTypeChampIDS(pclObjet, CChampCalendrier::ID_NOM_TYPE, pszFonction);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Calendars

int CComposanteOBJ::CalendrierSelectOccurrence(CFenCommunQT* pclObjet) {
    CChampCalendrier* pcl = _pclCalendrierOuErreur(pclObjet, L"CalendrierSelectOccurrence");
    return pcl ? pcl->nGetSelectionOccurrence() : 0;
}

CXYString<wchar_t> CComposanteOBJ::CalendrierSelect(CFenCommunQT* pclObjet, int nRang) {
    CChampCalendrier* pcl = _pclCalendrierOuErreur(pclObjet, L"CalendrierSelect");
    // Ranks count from 1 in the language and from 0 in the control: rank 1 asks for position 0.
    // Rank 0 or a negative rank gives an empty string without an error.
    if (!pcl || nRang < 1) return cl::XY(L"");
    CDateCalendrier clDate;
    if (!pcl->bGetSelectionParOrdreDePosition(nRang - 1, &clDate)) return cl::XY(L"");
    return cl::XY(clDate.pszGet());
}

void CComposanteOBJ::CalendrierSelectPlus(CFenCommunQT* pclObjet, const wchar_t* pszDate) {
    if (CChampCalendrier* pcl = _pclCalendrierOuErreur(pclObjet, L"CalendrierSelectPlus")) pcl->JourSelectPlus(pszDate);
}

void CComposanteOBJ::CalendrierSelectMoins(CFenCommunQT* pclObjet, const wchar_t* pszDate) {
    if (CChampCalendrier* pcl = _pclCalendrierOuErreur(pclObjet, L"CalendrierSelectMoins"))
        pcl->JourSelectMoins(pszDate);
}

CXYString<wchar_t> CComposanteOBJ::CalendrierPosition(CFenCommunQT* pclObjet) {
    CChampCalendrier* pcl = _pclCalendrierOuErreur(pclObjet, L"CalendrierPosition");
    return cl::XY(pcl ? pcl->pclGetDateCourante()->pszGet() : L"");
}

// ---------------------------------------------------------------------------
// Public holidays

void CComposanteOBJ::JourFerieAjoute(const wchar_t* pszDescription) {
    CTableauJourFeries* pclTable = gpclExe ? gpclExe->pclGetTableauJourFeries() : nullptr;
    if (!pclTable) return;
    const std::wstring s = cl::pszOuVide(pszDescription);
    size_t nDebut = 0;
    while (true) {
        // For "0101\r\n1225", nFin is 4 and the piece is "0101"; nDebut becomes 6, no separator is
        // left, and "1225" is the last piece. An empty description, or one ending in a separator,
        // yields an empty piece, which is refused with the error.
        const size_t nFin = s.find(L"\r\n", nDebut);
        const std::wstring sPiece = s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        if (!cl::bPieceAcceptee(sPiece.size())) {
            // The pieces already added stay; the rest is not read.
            RaiseError(&gstMyModuleInfo1, cl::OBJERR_JOUR_FERIE_INVALIDE, sPiece.c_str());
            return;
        }
        pclTable->AjouteJourFerie(sPiece.c_str());
        if (nFin == std::wstring::npos) return;
        // Skips both separator characters. nDebut can equal the length but not exceed it, which
        // substr accepts.
        nDebut = nFin + 2;
    }
}

void CComposanteOBJ::JourFerieSupprimeTout() {
    if (CTableauJourFeries* pclTable = gpclExe ? gpclExe->pclGetTableauJourFeries() : nullptr) pclTable->SupprimeTout();
}

CXYString<wchar_t> CComposanteOBJ::JourFerieListe() {
    CTableauJourFeries* pclTable = gpclExe ? gpclExe->pclGetTableauJourFeries() : nullptr;
    if (!pclTable) return cl::XY(L"");
    CTString s;
    pclTable->GetListeJourFerie(s);
    return cl::XY(s.pszGet());
}

int CComposanteOBJ::JourFerie(const wchar_t* pszDate) {
    CTableauJourFeries* pclTable = gpclExe ? gpclExe->pclGetTableauJourFeries() : nullptr;
    // Checked before the date, so an undefined table raises the error whatever the argument.
    if (!pclTable || !pclTable->bEstDefini()) {
        const CTString sFonction = _sGetNomFonctionEnCours(L"JourFerie");
        RaiseError(&gstMyModuleInfo1, cl::OBJERR_AUCUN_JOUR_FERIE, cl::pszOuVide(sFonction.pszGet()));
        return 0;
    }
    // A null date or one not exactly eight characters long answers 0, like an ordinary day,
    // without an error.
    if (!pszDate || std::wcslen(pszDate) != 8) return 0;
    return pclTable->bEstJourFerie(pszDate) ? 1 : 0;
}
