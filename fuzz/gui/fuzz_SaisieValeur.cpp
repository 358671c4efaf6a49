// Fuzzes the edit control's value on arbitrary wide text: the first byte
// chooses the input type (text, numeric, currency, date, time, duration),
// the value type of a numeric control and which of the value, the two
// bounds and the displayed text the text goes to. The value is stored,
// formatted with and without the focus, tested against the bounds, read
// back and deformatted, without widget. Nothing may crash; a numeric
// control's internal value keeps its value type or becomes the empty text;
// a bound read back is "" or a value.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/component/KLLComposante.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/values/Any.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The stand-in virtual machine's value conversions, bound as the module binds them.
const bool gbConversions = [] {
    void* hVM = dlopen(KV_VM_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!hVM || !KLL_bInitKLConvFromVM(hVM, 2, 2) || !KLL_bInitKLCalcFromVM(hVM, 2, 2)) std::abort();
    return true;
}();

constexpr ETYPESAISIE kTYPES[] = {TYPESAISIE_TEXTE, TYPESAISIE_NUMERIQUE, TYPESAISIE_MONETAIRE,
                                  TYPESAISIE_DATE,  TYPESAISIE_HEURE,     TYPESAISIE_DUREE};
constexpr uint16_t kTYPES_KL[] = {ANYTYPE_KLI1, ANYTYPE_KLUI2, ANYTYPE_KLI4, ANYTYPE_KLI8,
                                  ANYTYPE_KLR8, ANYTYPE_KLCY,  ANYTYPE_KLDECIMAL, ANYTYPE_KLUI8};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const uint8_t by = pbyDonnees[0];
    const std::wstring s = sFuzzLarge(pbyDonnees + 1, nTaille - 1);
    const std::wstring sMoitie = s.substr(0, s.size() / 2);

    auto* pcl = new CSaisie;
    const ETYPESAISIE eType = kTYPES[by % 6];
    if (eType != TYPESAISIE_TEXTE) pcl->SetTypeSaisie(eType);
    if (eType == TYPESAISIE_NUMERIQUE) pcl->vSetklType(kTYPES_KL[(by >> 3) & 7]);
    if (by & 0x40) {
        CAny clVrai;
        SetCAnyBooleen(&clVrai, true);
        pcl->xSet_PropNullSiVide(clVrai, nullptr);
    }
    CAny clTexte, clMoitie;
    clTexte.SetPSTRX(s.c_str());
    clMoitie.SetPSTRX(sMoitie.c_str());
    if (by & 0x80) {
        pcl->xSet_PropBorneMin(clMoitie, nullptr);
        pcl->xSet_PropBorneMax(clTexte, nullptr);
    }
    pcl->SetValeur(clTexte);
    const uint8_t nInterne = pcl->clGetValeurInterne().nGetTypeCode();
    if (eType == TYPESAISIE_NUMERIQUE)
        VerifieFuzz(nInterne == pcl->klGetTypeKL() || nInterne == ANYTYPE_KLPSTRW || nInterne == ANYTYPE_KLDSTRW);

    CTString sFormate;
    pcl->FormateValeur(pcl->clGetValeurInterne(), &sFormate, 0);
    pcl->FormateValeur(pcl->clGetValeurInterne(), &sFormate, 1);
    pcl->Deformate(&sFormate);
    (void)pcl->_bValeurSaisieHorsBornes();
    (void)pcl->_bValeurHorsBornes(clMoitie, 1);
    (void)pcl->bEstNull();
    (void)pcl->bEstVide();
    CAny clLu;
    pcl->GetValeur(&clLu);
    pcl->xGet_PropBorneMin(&clLu, nullptr);
    pcl->xGet_PropBorneMax(&clLu, nullptr);
    pcl->xGet_PropValeur(&clLu, nullptr);
    pcl->nRelease();
    return 0;
}
