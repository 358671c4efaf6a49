/*
 * Builds, resets and copies marker objects, decides whether a marker has a click action, and
 * reaches the model module for factories and a caption. Creation and reset both end in _RAZ when
 * the object is made here, which draws a fresh name from a shared atomic counter. The position is
 * a reference-counted object made only when asked for or when a copy needs one, and _LachePosition
 * gives it back. The model calls follow one pattern: obtain the gate, make one call, then release
 * it.
 */
#include "gui/style/MosaMarqueur.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <mutex>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IMainModel.h"
#include "base/abi/VMServices.h"
#include "base/platform/WinApi.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/KLMemoImage.h"

ITypeDescription* CMosaMarqueur::ms_piType = nullptr;

namespace {

// The process-wide name counter: started at the tick count on first use,
// incremented atomically before each use.
uint32_t nNomSuivant() {
    // call_once keeps a second thread from storing the tick count over a counter already in use.
    // With a tick count of 5000, the first names are 5001 and 5002; the 32-bit value wraps to 0
    // after 4294967295.
    static std::atomic<uint32_t> s_n{0};
    static std::once_flag s_once;
    std::call_once(s_once, [] { s_n.store(GetTickCount()); });
    return s_n.fetch_add(1) + 1;
}

IVM* piVMDe(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }

// A new position object through the context's factory (one reference), or null.
IObjetBase* piNouvellePosition(CCtxInfo* pclCtx, CXError* pclErreur) {
    IVM* piVM = piVMDe(pclCtx);
    return piVM && IGeoPosition::ms_piType
               ? static_cast<IObjetBase*>(piVM->piCreeObjet(IGeoPosition::ms_piType, pclErreur))
               : nullptr;
}

// A null target is ignored. A null source still writes: zero coordinates and an altitude marked
// not valid, which is how CopieObjet resets a position when no default object can be made.
void CopiePosition(IObjetBase* piSource, IObjetBase* piCible) {
    IGeoPosition* s = piSource ? piSource->vpiGetIGeoPosition() : nullptr;
    IGeoPosition* c = piCible ? piCible->vpiGetIGeoPosition() : nullptr;
    if (!c) return;
    c->vSetLatitude(s ? s->vdGetLatitude() : 0);
    c->vSetLongitude(s ? s->vdGetLongitude() : 0);
    c->vSetAltitude(s ? s->vdGetAltitude() : 0);
    c->vSetAltitudeValide(s ? s->vbAltitudeValide() : false);
}

}  // namespace

CMosaMarqueur* CMosaMarqueur::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    if (IVM* piVM = piVMDe(pclCtx); piVM && ms_piType) {
        auto* piObjet = static_cast<IObjetBase*>(piVM->piCreeObjet(ms_piType, pclErreur));
        if (IObjetComposante* pi = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr) {
            // The component interface is released once the C++ object is out of it; the reference
            // from piCreeObjet goes to the caller with p.
            auto* p = static_cast<CMosaMarqueur*>(pi->vpGetSafeObjetC(ms_piType));
            pi->vRelease();
            if (p) return p;
        }
        // The created object did not yield a marker, so its reference is dropped before falling
        // back to a plain new.
        if (piObjet) piObjet->vRelease();
    }
    return new CMosaMarqueur();
}

// ---- Markers alive ----
namespace {
std::atomic<int> g_nMarqueursVivants{0};
}  // namespace

int CMosaMarqueur::s_nGetVivants() { return g_nMarqueursVivants.load(); }

CMosaMarqueur::CMosaMarqueur() : CObjetComposanteT<CMosaMarqueur>(1) {
    ++g_nMarqueursVivants;
    _RAZ();
}

CMosaMarqueur::~CMosaMarqueur() {
    _LachePosition();
    --g_nMarqueursVivants;
}

// Nulling the pointer makes a second call harmless and lets GetInterfacePosition make a new
// position later.
void CMosaMarqueur::_LachePosition() {
    if (m_piPosition) m_piPosition->vRelease(), m_piPosition = nullptr;
}

void CMosaMarqueur::_RAZ() {
    m_sNom.Set(std::to_wstring(nNomSuivant()).c_str());
    m_sDescription.Set(L"");
    // The action ends as an empty wide text, for which bAvecActionClic answers false.
    m_clAction = CAny();
    m_clAction.__SetType(ANYTYPE_KLDSTRW);
    m_clAction.SetValueFromUNICODE(L"");
    m_sImage.Set(L"");
    _LachePosition();
    m_nAlignement = 0;
}

// The name is copied too, so the copy shares its source's name instead of keeping the one drawn at
// its creation.
void CMosaMarqueur::CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CMosaMarqueur* pclSource) {
    if (!pclSource || pclSource == this) return;
    m_sNom = pclSource->m_sNom;
    m_sDescription = pclSource->m_sDescription;
    m_clAction = pclSource->m_clAction;
    m_sImage = pclSource->m_sImage;
    m_nAlignement = pclSource->m_nAlignement;
    if (pclSource->m_piPosition) {
        // Without a new position (no object factory) the existing one takes
        // the copy.
        if (IObjetBase* pi = piNouvellePosition(pclCtx, pclErreur)) {
            // The new position is filled before the old one is released. Whoever still holds the
            // old object from GetInterfacePosition keeps it with its values unchanged.
            CopiePosition(pclSource->m_piPosition, pi);
            _LachePosition();
            m_piPosition = pi;
        } else {
            CopiePosition(pclSource->m_piPosition, m_piPosition);
        }
    } else if (m_piPosition) {
        // Back to a default position, not the old one.
        IObjetBase* pi = piNouvellePosition(pclCtx, pclErreur);
        // The values are written into the existing object, so its other holders see the reset as
        // well.
        CopiePosition(pi, m_piPosition);
        if (pi) pi->vRelease();
    }
}

CKLMemoImage* CMosaMarqueur::GetImage(CCtxInfo*, CXError*) const {
    auto* p = new CKLMemoImage();  // made with no reference
    p->AddRef();
    p->SetNomImage(pszGetNomImage());
    return p;
}

void CMosaMarqueur::SetImage(CCtxInfo*, CXError*, const CKLMemoImage* pclImage) {
    const wchar_t* psz = pclImage ? pclImage->pszGetNomImage() : nullptr;
    m_sImage.Set(psz ? psz : L"");
}

// Outputs are written only on success, and only the one matching the kind of action found. On
// entry *ppiMethode must be null or a reference the caller owns.
bool CMosaMarqueur::bAvecActionClic(CAny* pclProcedure, IObjetBase** ppiMethode) const {
    if (m_clAction.bIsNull()) return false;
    if (m_clAction.nGetTypeCode() == ANYTYPE_KLOBJET) {
        IObjetBase* piObjet = nullptr;
        m_clAction.nFillBuffer(&piObjet);
        // An object of another family is not refused here; it goes on to the text readings below.
        if (piObjet && piObjet->veGetFamille() == 19) {
            if (ppiMethode) {
                // The reference is taken before the old one is released, in case *ppiMethode
                // already holds this same object.
                piObjet->vAddRef();
                if (*ppiMethode) (*ppiMethode)->vRelease();
                *ppiMethode = piObjet;
            }
            return true;
        }
    }
    // The procedure's name as a wide text; an 8-bit one is in code page 1252.
    const wchar_t* pszW = nullptr;
    const char* pszA = nullptr;
    CAny cl;
    cl.__SetType(ANYTYPE_KLPSTRW);
    if (m_clAction.nGetPCWSTR(&pszW) == 0 && pszW) {
        if (!*pszW) return false;
        cl.SetValueFromUNICODE(pszW);
    } else if (m_clAction.nGetPCASTR(&pszA) == 0 && pszA && *pszA) {
        cl.SetValueFromANSI(pszA);
    } else {
        return false;
    }
    // The caller's former value moves into cl and is destroyed on return.
    if (pclProcedure) pclProcedure->swap(cl);
    return true;
}

IObjetBase* CMosaMarqueur::GetInterfacePosition(CCtxInfo* pclCtx, CXError* pclErreur) {
    // A failed creation leaves the member null, so the next call tries again.
    if (!m_piPosition) m_piPosition = piNouvellePosition(pclCtx, pclErreur);
    if (m_piPosition) m_piPosition->vAddRef();
    return m_piPosition;
}

// ---- The model module ----

IMainModel* CAccesDLLModel::__s_piGetIMainModel(CXError* pclErreur) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    return piShop ? static_cast<IMainModel*>(
                        piShop->pQueryProxy(IMainModel::kPROXY, IMainModel::kCOMPOSANTE, IMainModel::kNOM, pclErreur))
                  : nullptr;
}

namespace {
// The member pointer picks which factory to ask for, so the getters below share one acquire and
// release of the gate.
IFactoryModel* piFactory(CXError* pclErreur, IFactoryModel* (IMainModel::*pfn)()) {
    IMainModel* pi = CAccesDLLModel::__s_piGetIMainModel(pclErreur);
    if (!pi) return nullptr;
    IFactoryModel* p = (pi->*pfn)();
    pi->ReleaseMainModel();
    return p;
}
}  // namespace

IFactoryModel* CAccesDLLModel::s_piGetIFactoryModelAgenda(CXError* e) {
    return piFactory(e, &IMainModel::piGetFactoryModelAgenda);
}
IFactoryModel* CAccesDLLModel::s_piGetIFactoryModelPlanning(CXError* e) {
    return piFactory(e, &IMainModel::piGetFactoryModelPlanning);
}
IFactoryModel* CAccesDLLModel::s_piGetIFactoryModelOlap(CXError* e) {
    return piFactory(e, &IMainModel::piGetFactoryModelOlap);
}
IFactoryModel* CAccesDLLModel::s_piGetIFactoryGantt(CXError* e) { return piFactory(e, &IMainModel::piGetFactoryGantt); }
IFactoryModel* CAccesDLLModel::s_piGetIFactoryDocTexte(CXError* e) {
    return piFactory(e, &IMainModel::piGetFactoryDocTexte);
}
IFactoryModel* CAccesDLLModel::s_piGetIFactoryJeton(CXError* e) { return piFactory(e, &IMainModel::piGetFactoryJeton); }

bool CAccesDLLModel::s_bGetSaisieLibelleOptionnel(IVM* piVM, CTString* psTexte, CXError* pclErreur) {
    IMainModel* pi = __s_piGetIMainModel(nullptr);
    if (!pi) return false;
    // The caption of a question fits this buffer; the gate cuts what does not.
    constexpr int kCAPACITE = 4096;
    std::wstring s(kCAPACITE, L'\0');
    const wchar_t* pszAvant = psTexte && psTexte->pszGet() ? psTexte->pszGet() : L"";
    // At most 4095 characters are kept, and the resize pads with zeros so the text stays
    // terminated: a caption of 5000 characters leaves a zero at index 4095.
    s.assign(pszAvant, std::min<size_t>(std::wcslen(pszAvant), kCAPACITE - 1));
    s.resize(kCAPACITE, L'\0');
    const bool b = pi->bGetSaisieLibelleOptionnel(piVM, s.data(), kCAPACITE, pclErreur);
    pi->ReleaseMainModel();
    // c_str() makes the copy stop at the first zero, leaving out the buffer's padding.
    if (b && psTexte) psTexte->Set(s.c_str());
    return b;
}
