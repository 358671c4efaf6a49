// The language's closing of an open window: Ferme(window [, value]).
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/Bouton.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace {
constexpr unsigned OBJERR_FERME_FENETRE_INCONNUE = 10001;  // no open window of that name (the name)
}

// The window is found by name (an empty name: the window of the running
// code). A value given as second argument is read from the running call;
// when it cannot be read nothing is closed, otherwise a copy becomes the
// window's return value. Closed from the code of one of its own cancel
// buttons, the window records that it was closed through it. Then the window
// closes as any program closing.
void CComposanteOBJ::Ferme(CXYString<wchar_t> sFenetre, void* pValeur) {
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, OBJERR_FERME_FENETRE_INCONNUE, sFenetre.pszGet());
        return;
    }
    if (pValeur) {
        STKLAppel* pstAppel = pstGetAppel();
        IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
        CAny clValeur;
        _CXErrorModule<1> clErreur;
        if (!piVM || !piVM->bLitArgument(2, pstAppel->nSlotResultat, &clValeur, &clErreur)) return;
        pclFen->xSet_PropValeurRenvoyee(clValeur, nullptr);
    }
    CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours();
    if (pclAppelant && pclAppelant->nGetIDObjet() == CObjFactory::KLL_C_ID_BOUTON &&
        pclAppelant->_vpclGetFenPrincipale() == pclFen) {
        auto* pclBouton = dynamic_cast<CBouton*>(pclAppelant);
        if (pclBouton && pclBouton->eGetTypeBouton() == CBouton::TYPE_ABANDON) pclFen->SetFermeeParBouton(true);
    }
    _Ferme(pclFen);
}
