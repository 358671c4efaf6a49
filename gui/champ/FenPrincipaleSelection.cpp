// The save-as file selection that a window or control asks of the virtual
// machine (its file-selection function 186), and texts handed back to the
// language in the application's string mode.
//
// The selection that goes through the module's own password window (flag 4)
// needs a window library this module does not carry: it falls back to the
// plain selection, without the default directory, and leaves the caller's
// integer as it was.
#include "base/abi/INiveauPile.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The virtual machine's component and its file-selection function.
constexpr int SEL_COMPOSANTE_VM = 8;
constexpr int SEL_FONCTION_ENREGISTRER = 186;
constexpr int SEL_NB_PARAMETRES = 6;
// The dialog titles (module resources).
constexpr unsigned SEL_TITRE = 1953;
constexpr unsigned SEL_TITRE_EXPORT = 8758;

}  // namespace

bool CFenCommun::bGetNomFicEnregistrerSous(const wchar_t* pszFiltre, const wchar_t* pszExtension,
                                           CTString* psResultat, const wchar_t* pszNomDefaut, IVM* piVM,
                                           unsigned nFlags, int* /*pnEntier*/) {
    // 1. The machine given, else the main window's.
    if (!piVM) {
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        piVM = pclFen ? pclFen->piGetVM() : piGetVM();
    }
    if (!piVM || !psResultat) return false;
    CAny clRetour;
    piVM->bRecoitResultat(&clRetour);
    // 2.
    piVM->bEmpileArgumentW(L"");
    // 3. The proposed name: no character a file name cannot hold.
    CTString sNom;
    sNom.printf(L"%s.", pszNomDefaut ? pszNomDefaut : L"");
    for (const wchar_t* pszInterdit : {L":", L"?", L"/", L"\\", L"*", L"<", L">", L"|"})
        sNom.Remplace(pszInterdit, L"_", 0);
    sNom.Add(pszExtension ? pszExtension : L"");
    if ((nFlags & 4u) == 0 && gpclExe && gpclExe->sGetRepertoireDefaut().nTaille() > 0) {
        CTString sRep = gpclExe->sGetRepertoireDefaut();
        CDiskFile::DirectoryWithEndSlash(sRep);
        sRep.Add(sNom.pszGet());
        sNom = sRep;
    }
    piVM->bEmpileArgumentW(sNom.pszGet());
    // 4.
    CTString sTitre;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), (nFlags & 2u) ? SEL_TITRE_EXPORT : SEL_TITRE, &sTitre, 0))
        sTitre.Vide();
    piVM->bEmpileArgumentW(sTitre.pszGet());
    // 5.
    piVM->bEmpileArgumentW(pszFiltre ? pszFiltre : L"");
    piVM->bEmpileArgumentW(pszExtension ? pszExtension : L"");
    // 6.
    const wchar_t* pszOption = (nFlags & 2u) ? L"6" : (nFlags & 1u) ? L"5" : L"1";
    piVM->bEmpileArgumentW(pszOption);
    // 7.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (!piVM->bAppelleFonction(SEL_COMPOSANTE_VM, SEL_FONCTION_ENREGISTRER, 1, SEL_NB_PARAMETRES, &clErreur)) {
        // The machine keeps no pointer to a value that goes out of scope.
        piVM->bRecoitResultat(nullptr);
        return false;
    }
    // 8. Cancelled, or nothing chosen: the result stays as it was.
    CAny clTravail;
    int bOk = 0;
    const wchar_t* pszChoix = pszGetCSTRFromCAnyRC(clRetour, &clTravail, &bOk);
    if (!pszChoix || !*pszChoix) return false;
    *psResultat = pszChoix;
    return true;
}

void CFenCommun::SetRetValAouWSelonCompat(INiveauPile* piNiveau, const wchar_t* pszTexte) {
    if (!piNiveau) return;
    CAny clValeur;
    AffecteAouWSerlonCompat(pszTexte ? pszTexte : L"", &clValeur, dwGetCodePage());
    piNiveau->vEmpileAny(clValeur);
}
