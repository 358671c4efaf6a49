// The window's side of the telemetry results: the connection parameters it
// uses, whether its results show when it opens, the initial display
// criteria from the user's persisted values, its telemetry name, and what
// the results ask of windows and controls (IFenetreResultatTlm, installed
// once for the module).
#include "base/abi/IParamResultatTlm.h"
#include "base/dates/DateTimeBase.h"
#include "gui/application/Exe.h"
#include "gui/application/ResultatTelemetrieFen.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"

namespace {

// The persisted values of the initial criteria (section with the empty name).
constexpr const wchar_t* kszCLE_UTILISATION_MIN = L"TLM_UtilMinPourcentage";
constexpr const wchar_t* kszCLE_CRITERE = L"TLM_Critere";
constexpr int kUTILISATION_MIN_DEFAUT = 50;
// Usage rate, execution time and controls never used.
constexpr int kCRITERE_DEFAUT = CRITERE_TLM_UTILISATION | CRITERE_TLM_TEMPS_EXEC | CRITERE_TLM_JAMAIS_UTILISE;

class CFenetreResultatTlm final : public IFenetreResultatTlm {
public:
    void AddRefFen(CFenPrincipale* p) override {
        if (p) p->AddRef();
    }
    void ReleaseFen(CFenPrincipale* p) override {
        if (p) p->nRelease();
    }
    void AddRefChamp(CChamp* p) override {
        if (p) p->AddRef();
    }
    void ReleaseChamp(CChamp* p) override {
        if (p) p->nRelease();
    }
    void GetNomFen(CFenPrincipale* p, CTString& s) override {
        const wchar_t* psz = p ? p->pszGetName() : nullptr;
        s.Set(psz ? psz : L"");
    }
    void GetAliasFen(CFenPrincipale* p, CTString& s) override {
        const wchar_t* psz = p ? p->pszGetAlias() : nullptr;
        s.Set(psz ? psz : L"");
    }
    bool bModeEdition(CFenPrincipale* p) override { return p && p->bModeEdition(); }
    IParamResultatTlm* piGetParamResultTlm(CFenPrincipale* p) override { return p ? p->piGetParamResultTlm() : nullptr; }
    void VisiteChamps(CFenPrincipale* p, IVisiteurChampTlm& riVisiteur) override {
        if (!p) return;
        struct CVisiteur final : CFenPrincipale::IVisiteurObjInterne {
            IVisiteurChampTlm& ri;
            explicit CVisiteur(IVisiteurChampTlm& r) : ri(r) {}
            void vVisite(CObjetAPCodeOBJ* pclObjet) override {
                if (CChamp* pcl = pclObjet ? pclObjet->pclCastToChamp() : nullptr) ri.vVisite(pcl);
            }
        } clVisiteur(riVisiteur);
        p->VisiteToutInterne(&clVisiteur, CFenPrincipale::VISITE_TOUT);
    }
    void GetNomChamp(CChamp* p, CTString& s) override {
        const wchar_t* psz = p ? p->pszGetName() : nullptr;
        s.Set(psz ? psz : L"");
    }
    void GetNomPourTelemetrie(CChamp* p, CTString& s) override {
        if (p)
            p->vGetNomPourTelemetrie(s);
        else
            s.Vide();
    }
    bool bResultatTlmPossible(CChamp* p) override { return p && p->vbResultatTlmPossible(); }
    bool bVisible(CChamp* p) override { return p && p->bIsWindowVisible(); }
    CChamp* pclGetChampParNomComplet(CFenPrincipale* p, const wchar_t* pszNom) override {
        if (!p) return nullptr;
        // The window's own machine resolves the name, else the application's.
        IVM* piVM = p->piGetVMFenetre();
        if (!piVM && gpclExe) piVM = gpclExe->piGetVM();
        CObjetAPCodeOBJ* pcl = p->pclGetObjetFenFromNomCompletWithVM(pszNom, piVM);
        return pcl ? pcl->pclCastToChamp() : nullptr;
    }
};
CFenetreResultatTlm gclFenetreResultatTlm;
const bool gbFenetreResultatTlm = [] {
    CResultatReqKlTlm::s_SetFenetre(&gclFenetreResultatTlm);
    return true;
}();

}  // namespace

IResultatTelemetrieFen* CFenPrincipale::piGetResultatTelemetrie() {
    if (m_piResultatTelemetrie) m_piResultatTelemetrie->vAddRef();
    return m_piResultatTelemetrie;
}

IParamResultatTlm* CFenPrincipale::_piGetParamResultTlmSansVerif() const {
    if (IParamResultatTlm* pi = m_stInterface.piParamResultTlm) return pi;
    return gpclExe ? gpclExe->piGetParamResultTlm() : nullptr;
}

IParamResultatTlm* CFenPrincipale::piGetParamResultTlm() const {
    // Own parameters without a configuration: none at all, the
    // application's are not consulted.
    IParamResultatTlm* pi = _piGetParamResultTlmSansVerif();
    return _bParamTlmOK(pi) ? pi : nullptr;
}

bool CFenPrincipale::_bAfficheResultatTlmOuverture() {
    if (!gpclExe || !gpclExe->bAfficheResultatTlmOuverture()) return false;
    if (!vbTelemetrieOk()) return false;
    IParamResultatTlm* pi = piGetParamResultTlm();
    return pi && pi->vbAfficheTlmEnOuverture(pszGetName()) != 0;
}

void CFenPrincipale::SetResultatTelemetrieVisibleVrai() {
    if (!vbTelemetrieOk() || !piGetParamResultTlm()) return;
    // No results object is made on this platform: the criteria are all.
    CCritereResTlm clCritere;
    _InitCriteteInitiaux(&clCritere);
}

void CFenPrincipale::CMD_ToogleResultatTelemetrie() {
    if (!m_piResultatTelemetrie) SetResultatTelemetrieVisibleVrai();
}

void CFenPrincipale::_InitCriteteInitiaux(CCritereResTlm* pclCritere) {
    if (!pclCritere) return;
    IParamResultatTlm* pi = piGetParamResultTlm();
    pclCritere->nTauxUtilisationMin = nReadPersistantUserValue_Int(L"", kszCLE_UTILISATION_MIN, kUTILISATION_MIN_DEFAUT);
    pclCritere->dwCriteres = static_cast<uint32_t>(nReadPersistantUserValue_Int(L"", kszCLE_CRITERE, kCRITERE_DEFAUT));
    sInitCriteteInitiaux(pi, pclCritere);
}

void CFenPrincipale::sInitCriteteInitiaux(IParamResultatTlm* piParam, CCritereResTlm* pclCritere) {
    if (!pclCritere) return;
    CDateTimeBase clPremier, clDernier;
    clPremier.InitDate();
    clDernier.InitDate();
    CTString sUnite(L"M");
    if (piParam) piParam->vGetPeriode(&clPremier, &clDernier, &sUnite);
    if (sUnite.nTaille() == 0) sUnite.Set(L"M");
    pclCritere->SetDateMinMax(clPremier, clDernier, sUnite.pszGet());
}

void CFenPrincipale::vGetNomPourTelemetrie(CTString& sNom) {
    const wchar_t* psz = pszGetName();
    if (psz && *psz)
        sNom.Set(psz);
    else
        sNom.Vide();
}
