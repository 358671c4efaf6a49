// The window part's persistent user values, over the application object's
// persistence: the object's virtual machine (the application's when it has
// none), and in ANSI mode the 8-bit forms in the object's code page.
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "gui/application/Exe.h"
#include "gui/fenetre/FenCommun.h"

namespace {

IVM* piVMPersistance(IVM* piVM) { return piVM ? piVM : gpclExe->piGetVM(); }

}  // namespace

void CFenCommun::SavePersistantUserValue(const wchar_t* pszSection, const wchar_t* pszNom, const wchar_t* pszTexte) {
    if (!gpclExe) return;
    IVM* piVM = piVMPersistance(piGetVM());
    if (bCompatAnsi()) {
        const unsigned nCodePage = dwGetCodePage();
        const CXYString<char> s = PCWSTR_To_CAString(pszTexte ? pszTexte : L"", static_cast<int>(nCodePage));
        gpclExe->SavePersistantUserValueA(piVM, nCodePage, pszSection, pszNom, s.pszGet());
        return;
    }
    gpclExe->SavePersistantUserValue(piVM, pszSection, pszNom, pszTexte);
}

void CFenCommun::SavePersistantUserValue_Int(const wchar_t* pszSection, const wchar_t* pszNom, int nValeur) {
    if (!gpclExe) return;
    gpclExe->SavePersistantUserValue_Int(piGetVM(), pszSection, pszNom, nValeur);
}

bool CFenCommun::bReadPersistantUserValue(const wchar_t* pszSection, const wchar_t* pszNom, CTString* psTexte) {
    if (!gpclExe || !psTexte) return false;
    if (bCompatAnsi())
        return gpclExe->bReadPersistantUserValueFromA(piGetVM(), dwGetCodePage(), pszSection, pszNom, *psTexte);
    return gpclExe->bReadPersistantUserValue(piGetVM(), pszSection, pszNom, *psTexte);
}

int CFenCommun::nReadPersistantUserValue_Int(const wchar_t* pszSection, const wchar_t* pszNom, int nDefaut) {
    if (!gpclExe) return 0;
    return gpclExe->nReadPersistantUserValue_Int(piGetVM(), pszSection, pszNom, nDefaut);
}
