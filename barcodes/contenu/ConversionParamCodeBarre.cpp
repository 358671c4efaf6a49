// The bar-code object's conversion of a language value into parameters
// (CCodeBarre::vnConvertParamFromAny), installed into the object at the
// module's load: the object area cannot reach the CodeBarres type, which
// lives here.
//
// A CodeBarres object (with a virtual machine) sets type, correction level,
// options, encoding sub-type, the encoded text, the picture and its share;
// any other value is encoded into the text by the encoding sub-type (which
// counts for the two-dimensional symbologies only). On failure the text is
// cleared, the error's message becomes the object's last error text and its
// user code is answered.
#include <cstring>

#include "barcodes/contenu/EncodeSousTypeContenu.h"
#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/entree/ModuleBARC.h"
#include "barcodes/objet/CodeBarre.h"
#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"

namespace {

// The module's CodeBarres object a value holds, or null.
CMosaCodeBarres* pclMosaDeValeur(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA || !clValeur.pbyGetValeur()) return nullptr;
    IObjetBase* piObjet = nullptr;
    std::memcpy(&piObjet, clValeur.pbyGetValeur(), sizeof piObjet);
    return piObjet ? dynamic_cast<CMosaCodeBarres*>(piObjet) : nullptr;
}

int nConvertParamDepuisValeur(CCodeBarre* pclObjet, CParamCodeBarre* pclParam, const CAny& clValeur, IVM* piVM) {
    CXError clErreur(&gstMyModuleInfo40);
    bool bOk;
    CMosaCodeBarres* pclMosa = piVM ? pclMosaDeValeur(clValeur) : nullptr;
    if (pclMosa)
        bOk = pclMosa->bInitParamCodeBarreFromMosa(pclParam, &clErreur, piVM);
    else
        bOk = CEncodeSousTypeContenu::bEncodeSousTypeContenu(pclParam, clValeur, &clErreur, piVM);
    if (bOk) {
        pclObjet->SetLastErrorMessage(L"");
        return 0;
    }
    pclParam->vSetChaine(static_cast<const wchar_t*>(nullptr));
    const wchar_t* psz = clErreur.pszGetUserMessage();
    pclObjet->SetLastErrorMessage(psz ? psz : L"");
    const int n = static_cast<int>(clErreur.nGetUserErrorCode());
    return n != 0 ? n : 1;
}

const bool gbConversionInstallee = [] {
    CCodeBarre::ms_pfnConvertParam = nConvertParamDepuisValeur;
    return true;
}();

}  // namespace
