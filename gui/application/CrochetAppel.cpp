#include "gui/application/CrochetAppel.h"

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// The virtual machine's own built-ins (component 8) and the assertion switch.
constexpr int kCOMPOSANTE_VM = 8;
constexpr int kFONCTION_ASSERTIONS = 134;

void SetDansFramework(bool b) {
    if (gpclExe) gpclExe->SetDansFonctionnaliteFramework(b);
}
}  // namespace

CAvantApresAppelVMpourFctObj::CAvantApresAppelVMpourFctObj(IVM* piVM) : m_piVM(piVM) {
    if (m_piVM) m_piVM->DebutAppelFonctionObjet();
}

CAvantApresAppelVMpourFctObj::~CAvantApresAppelVMpourFctObj() {
    if (!m_piVM) return;
    if (m_bAvantAppelFait) ApresAppel();
    m_piVM->FinAppelFonctionObjet();
    _LibereObjet();
}

void CAvantApresAppelVMpourFctObj::_LibereObjet() {
    if (m_piObjet) m_piObjet->dwRelease();
    m_piObjet = nullptr;
}

void CAvantApresAppelVMpourFctObj::AvantAppel() {
    if (!m_piVM) return;
    CKVUnknown* pi = m_piVM->piModeAppelFonctionObjet(1);
    _LibereObjet();
    m_piObjet = pi;
    bool bOk = false;
    const bool bAvant = _bSetAssertKLActif(false, &bOk);
    m_nAssertSauve = bOk ? (bAvant ? 1 : 0) : -1;
    SetDansFramework(true);
    m_bAvantAppelFait = 1;
}

void CAvantApresAppelVMpourFctObj::ApresAppel() {
    if (!m_piVM || !m_bAvantAppelFait) return;
    SetDansFramework(false);
    // Mode 0 hands nothing for the caller to keep; whatever comes back is
    // given back at once.
    if (CKVUnknown* pi = m_piVM->piModeAppelFonctionObjet(0)) pi->dwRelease();
    if (m_nAssertSauve >= 0) _bSetAssertKLActif(m_nAssertSauve != 0);
    m_nAssertSauve = -1;
    _LibereObjet();
    m_bAvantAppelFait = 0;
}

bool CAvantApresAppelVMpourFctObj::_bSetAssertKLActif(bool bActif, bool* pbOk) {
    if (pbOk) *pbOk = false;
    if (!m_piVM) return false;
    CAny clResultat;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    m_piVM->bRecoitResultat(&clResultat);
    m_piVM->bEmpileArgumentW(bActif ? L"1" : L"0");
    if (!m_piVM->bAppelleFonction(kCOMPOSANTE_VM, kFONCTION_ASSERTIONS, 0, 1, &clErreur)) {
        // A call that did not run may not have taken the result value: the
        // virtual machine keeps no pointer to it once it is gone.
        m_piVM->bRecoitResultat(nullptr);
        return false;
    }
    if (pbOk) *pbOk = true;
    return bGetBOOLFromCAny(clResultat);
}
