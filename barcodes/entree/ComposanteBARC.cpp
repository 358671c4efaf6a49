/*
 * Implements the module object, whose language functions raise error 32 with their own name, and
 * fills the description used to bind the GUI module. The application object obtained by that
 * binding is held until the destructor.
 */
#include "barcodes/entree/ComposanteBARC.h"

#include "barcodes/entree/ModuleBARC.h"
#include "base/abi/IObjGate.h"
#include "base/objgui/LiaisonOBJ.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"

const STModuleOBJ& BARC_stModuleOBJ() {
    static const STModuleOBJ st = {&gstMyModuleInfo40, BARC_NOM_FICHIER, BARC_VERSION, BARC_FICHIER_OBJ,
                                   BARC_VERSION_OBJ_MIN};
    return st;
}

CComposanteBARC::~CComposanteBARC() {
    // The pointer stays null when no function ever needed the GUI module, hence the test.
    if (m_piObjetOBJ) m_piObjetOBJ->Release();
}

bool CComposanteBARC::bInitialiseOBJ() {
    // The address of the member is passed, so the binding writes the application object straight
    // into the field the destructor releases.
    return ::bInitialiseOBJ(CInformationDLL::ms_piLibShop, pclGetError(), BARC_stModuleOBJ(), &m_piObjetOBJ);
}

void CComposanteBARC::RaiseNonDisponible(const wchar_t* pszFonction) {
    RaiseError(&gstMyModuleInfo40, BARCERR_NON_DISPONIBLE, pszFonction);
}

void CComposanteBARC::CBCapture(int, bool, bool) { RaiseNonDisponible(L"CBCapture"); }
void CComposanteBARC::CBDecode(const void*) { RaiseNonDisponible(L"CBDecode"); }
void CComposanteBARC::CBCalculeCaractereDeVerification() { RaiseNonDisponible(L"CBCalculeCaractereDeVerification"); }
void CComposanteBARC::CBVersImage() { RaiseNonDisponible(L"CBVersImage"); }

// The module's execution object: the base library's, with nothing of its own.
namespace {
class CExecutionBARC final : public CBaseExecutionDLL {};
}  // namespace
KLL_DECLARE_EXECUTION(CExecutionBARC)
