// The services the application object asks of the library shop: each is
// asked with a fresh error object of the module that is then dropped, since
// a missing service is not an error here. The OLE gate and the HTML-to-RTF
// converter are kept once they are had (a null answer is asked again next
// time); the engine's manager and the project service are asked for each
// use and given back.
#include <pthread.h>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/application/Exe.h"
#include "gui/composante/ModuleOBJ.h"

namespace {

constexpr int VMPROJET_INTERFACE = 3;
constexpr int VMPROJET_VERSION = 16;

}  // namespace

IMainOLE* CExe::PIGetMainOLE() {
    if (!m_piMainOLE && m_piLibShop) {
        CXErrorModule clErreur;
        m_piMainOLE = static_cast<IMainOLE*>(
            m_piLibShop->pQueryProxy(MAINOLE_PROXY, MAINOLE_COMPOSANTE, L"MainOLE", &clErreur));
    }
    return m_piMainOLE;
}

IConvertisseurHtmlRtf* CExe::piGetConvertisseurHtmlRtf() {
    if (!m_piConvertisseurHtmlRtf && m_piLibShop) {
        CXErrorModule clErreur;
        m_piConvertisseurHtmlRtf = static_cast<IConvertisseurHtmlRtf*>(m_piLibShop->pQueryProxy(
            CONVERTISSEURHTMLRTF_PROXY, CONVERTISSEURHTMLRTF_COMPOSANTE, L"ConvertisseurHtmlRtf", &clErreur));
    }
    return m_piConvertisseurHtmlRtf;
}

void CExe::_TermPasserelles() {
    if (m_piMainOLE) m_piMainOLE->Release();
    m_piMainOLE = nullptr;
    if (m_piConvertisseurHtmlRtf) m_piConvertisseurHtmlRtf->Release();
    m_piConvertisseurHtmlRtf = nullptr;
}

void CExe::NQDisableDispatchUIMessage(bool bDesactive) {
    if (!m_piLibShop) return;
    CXErrorModule clErreur;
    auto* piManager = static_cast<INQManager*>(
        m_piLibShop->pQueryProxy(NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", &clErreur));
    if (!piManager) return;
    // Managers of version 15 and below have no such switch.
    if (piManager->nGetVersion() > 15) piManager->DisableDispatchUIMessage(bDesactive ? 1 : 0);
    piManager->Release();
}

bool CExe::bModeUtilitaire_PocketOuTalmek() {
    return m_piLibShop && m_piLibShop->hGetLibrairie(1) != ghGetModuleOBJ();
}

namespace {

IVMProjet* _piVMProjet(ILibShop* piLibShop) {
    if (!piLibShop) return nullptr;
    CXErrorModule clErreur;
    return static_cast<IVMProjet*>(
        piLibShop->pQueryInterface(VMPROJET_INTERFACE, 0, VMPROJET_VERSION, 1, L"VMProjet", 1, &clErreur));
}

}  // namespace

const wchar_t* CExe::pszGetNomProjet() {
    if (m_sNomProjetEdition.nTaille() > 0) return m_sNomProjetEdition.pszGet();
    IVMProjet* piProjet = _piVMProjet(m_piLibShop);
    if (!piProjet) return L"";
    const wchar_t* psz = piProjet->pszGetNomProjet();
    m_sNomProjet = psz ? psz : L"";
    piProjet->Release();
    return m_sNomProjet.pszGet();
}

void CExe::InitGestionGabaritEnDialoquePerso() {
    if (m_bMsgBoxPersoLu) return;
    m_bMsgBoxPersoLu = true;
    IVMProjet* piProjet = _piVMProjet(m_piLibShop);
    if (!piProjet) return;
    m_bMsgBoxPerso = piProjet->bMsgBoxPersonalisees() != 0;
    if (piProjet->nGetVersion() > 14) m_bMsgBoxMobilePerso = piProjet->bMsgBoxMobilePersonalisees() != 0;
    piProjet->Release();
}

bool CExe::bMsgBoxPersonalisees() {
    InitGestionGabaritEnDialoquePerso();
    return m_bMsgBoxPerso;
}

bool CExe::bMsgBoxMobilePersonalisees() {
    InitGestionGabaritEnDialoquePerso();
    return m_bMsgBoxMobilePerso;
}

bool CExe::bChargeKVLOBJ() {
    if (m_bKVLOBJCharge) return true;
    if (!m_piVM || static_cast<uint64_t>(pthread_self()) != m_nThreadGUI) return false;
    wchar_t szSortie[260] = {0};
    const STRessourceBibliothequeVM stRessource{ghGetModuleOBJ(), L"RT_KVL", 6812, 0, KLL_pstGetMyModuleInfo()};
    if (m_piVM->pclChargeBibliothequeRessource(L"", szSortie, &stRessource) != nullptr) return false;
    m_bKVLOBJCharge = true;
    return true;
}
