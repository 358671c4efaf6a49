#include "charts/module/GRF.h"

#include <cstdlib>
#include <limits>

#include "base/abi/IGraphe.h"
#include "base/gdi/DescPolice.h"
#include "base/runtime/DLLExecution.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/series/CreeSerie.h"

// ---- The run-time factory lives with the module object ----
namespace {
// The registry the drawing entry replaces a chart object in (a kind that
// needs another class): the module object of the chart's module data,
// whose entry of the old object's name takes the new one. A chart of no
// module object (an edit-time chart, a clone) is in no registry.
class CRegistreModule final : public IRegistreGraphes {
public:
    bool bRemplaceGraphe(Graphe* pclAncien, Graphe* pclNouveau) override {
        CGrfData* pclDonnees = pclAncien ? pclAncien->pclGetGrfData() : nullptr;
        CGRF* pclGRF = pclDonnees ? pclDonnees->pclGetGRF() : nullptr;
        if (!pclGRF || !pclNouveau) return false;
        const CTString sNom(pclAncien->pszGetNom() ? pclAncien->pszGetNom() : L"");
        if (pclGRF->pclGetGraphe(sNom.pszGet()) != pclAncien) return false;
        pclGRF->AddGraphe(sNom.pszGet(), pclNouveau);
        return true;
    }
    Graphe* pclGrapheDuRegistre(const Graphe* pclDe, const wchar_t* pszNom) override {
        CGrfData* pclDonnees = pclDe ? pclDe->pclGetGrfData() : nullptr;
        CGRF* pclGRF = pclDonnees ? pclDonnees->pclGetGRF() : nullptr;
        return pclGRF && pszNom && *pszNom ? pclGRF->pclGetGraphe(pszNom) : nullptr;
    }
};
CRegistreModule gclRegistreModule;
}  // namespace

CGRF::CGRF() : m_pclFabrique(new CGRFInterfaceExec(this)) {
    m_pclFabrique->AddRef();
    Graphe::s_SetRegistre(&gclRegistreModule);
}

CGRF::~CGRF() {
    m_mapGraphes.PourChaque([](const CTStringI&, Graphe* pclGraphe) { delete pclGraphe; });
    m_mapGraphes.SupprimeTout();
    m_mapPolices.PourChaque([](int, CDescPolice* pclPolice) {
        if (pclPolice) pclPolice->dwRelease();
    });
    m_mapPolices.SupprimeTout();
    // A control may still hold the factory: it then makes nothing.
    m_pclFabrique->SetGRF(nullptr);
    m_pclFabrique->dwRelease();
}

int CGRF::bFinInit() {
    return m_clGrfData.bFinInit(CInformationDLL::ms_piLibShop, reinterpret_cast<intptr_t>(CKLLibrary::m_ghInstance),
                                nullptr)
               ? 1
               : 0;
}

// ---- Chart registry ----

Graphe* CGRF::pclGetGraphe(const wchar_t* pszNom) const {
    Graphe* pclGraphe = nullptr;
    return m_mapGraphes.bRecherche(pszNom ? pszNom : L"", &pclGraphe) ? pclGraphe : nullptr;
}

void CGRF::AddGraphe(const wchar_t* pszNom, Graphe* pclGraphe) { m_mapGraphes[pszNom ? pszNom : L""] = pclGraphe; }

bool CGRF::bDeleteGraphe(const wchar_t* pszNom) {
    Graphe* pclGraphe = pclGetGraphe(pszNom);
    if (!pclGraphe) return false;
    // The name may be the chart's own, which goes with the chart.
    const CTString sCopie(pszNom ? pszNom : L"");
    // The chart's destruction cuts its interface, whose chart pointer
    // becomes null: a control holding it then sees no chart.
    delete pclGraphe;
    m_mapGraphes.bSupprimeCle(sCopie.pszGet() ? sCopie.pszGet() : L"");
    return true;
}

// ---- Font registry ----

CDescPolice* CGRF::pclGetPolice(int n) const {
    CDescPolice* pclPolice = nullptr;
    return m_mapPolices.bRecherche(n, &pclPolice) ? pclPolice : nullptr;
}

void CGRF::AddPolice(int n, CDescPolice* pclPolice) {
    if (pclPolice) pclPolice->AddRef();
    CDescPolice*& rpclEntree = m_mapPolices[n];
    // The registry owns its descriptions: one it no longer holds is released.
    CDescPolice* pclAvant = rpclEntree;
    rpclEntree = pclPolice;
    if (pclAvant) pclAvant->dwRelease();
}

bool CGRF::bDeletePolice(int n) {
    CDescPolice* pclPolice = nullptr;
    if (!m_mapPolices.bRecherche(n, &pclPolice)) return false;
    m_mapPolices.bSupprimeCle(n);
    if (pclPolice) pclPolice->dwRelease();
    return true;
}

// ---- The pending-error protocol ----

void CGRF::AppliqueProtocole(Graphe* pclGraphe) {
    if (!pclGraphe) return;
    const int nCode = pclGraphe->nGetErreur();
    if (nCode == static_cast<int>(GRF_PAS_D_ERREUR)) return;
    // The chart's name is the argument of the messages that name it.
    RaiseError(&gstMyModuleInfo6, static_cast<unsigned>(nCode), pclGraphe->pszGetNom() ? pclGraphe->pszGetNom() : L"");
    pclGraphe->RAZErreur();
}

Graphe* CGRF::s_pclGrapheDe(IGraphe* piGraphe) { return piGraphe ? piGraphe->pclCastToGrapheImpl() : nullptr; }

IGraphe* GRF_piGrapheDeControle(void* pArgument) {
    IControleGraphe* piControle = pArgument ? *static_cast<IControleGraphe**>(pArgument) : nullptr;
    return piControle ? piControle->piGetGrapheControle() : nullptr;
}

// ---- Language functions ----

void CGRF::_SupprimeDonnees(Graphe& clGraphe) {
    // Every series and category goes.
    clGraphe.SupprimeDonnees();
    AppliqueProtocole(&clGraphe);
}

void CGRF::_InitialiseCreation(Graphe& clGraphe) {
    CParamGraphe& d = clGraphe.clGetParamDemande();
    STGrapheInfoAxes& a = d.stAxes;
    a.bPasXAuto = 0;               // offset 4
    a.bPasYAuto = 0;               // 16
    a.bQuadrillageHorizontal = 0;  // 92
    a.bGraduationsYVisibles = 1;   // 160
    STGrapheInfoDivers& v = d.stDivers;
    v.bTraitPlein = 0;            // 104
    v.nEspaceSliderH = 0;         // 116
    v.nEspaceSliderV = 0;         // 120
    v.bCarreLegendeClair = 0;     // 188
    v.bMargeInterne = 0;          // 196
    v.bDegradeCarreLegende = 0;   // 200
    v.n208 = 0;                   // 208
    v.n212 = 0;                   // 212
    v.ePalette = 0;               // 220, in both sets
    clGraphe.clGetParamDessin().stDivers.ePalette = 0;
    v.bLegendeArrondie = 0;       // 232
    v.bDegrade = 1;               // 20
    v.anReserve236[3] = 1;        // 248
    v.nNbNiveauTemps = 1;         // 364
    clGraphe.SetCouleurElement(5, 0xFFFFFF);
    clGraphe.SetCouleurElement(4, 0);
    d.SetMasque(2, L"");
    d.SetMasque(3, L"");
    clGraphe.SetTaillePt(2);
    clGraphe.SetPolice(&clGraphe.clGetParamDessin().astPolices[GRF_POLICE_TITRE].stLogFont, GRF_POLICE_TITRE);
}

void CGRF::grCree(const wchar_t* pszNom, int eType, int bPersistance) {
    if (!pszNom) pszNom = L"";
    Graphe* pclGraphe = pclGetGraphe(pszNom);
    if (pclGraphe && pclGraphe->piGetInterface()) {
        // Linked to a chart control: recycled in place.
        _SupprimeDonnees(*pclGraphe);
        pclGraphe->SetTypeGraphe(eType);
    } else {
        if (pclGraphe) bDeleteGraphe(pszNom);
        pclGraphe = Graphe::s_pclNewGraphe(eType);
    }
    pclGraphe->SetNom(pszNom);
    pclGraphe->SetGrfData(&m_clGrfData, 0);
    pclGraphe->SetPersistance(bPersistance);
    _InitialiseCreation(*pclGraphe);
    AddGraphe(pszNom, pclGraphe);
    AppliqueProtocole(pclGraphe);
}

int CGRF::grExiste(const wchar_t* pszNom) { return pclGetGraphe(pszNom) ? 1 : 0; }
int CGRF::grExiste(IGraphe* piGraphe) { return s_pclGrapheDe(piGraphe) ? 1 : 0; }

void CGRF::grSupprimeTout(const wchar_t* pszNom) {
    Graphe* pclGraphe = pclGetGraphe(pszNom);
    if (!pclGraphe) {
        RaiseError(&gstMyModuleInfo6, GRFERR_GRAPHE_INCONNU, pszNom ? pszNom : L"");
        return;
    }
    IGraphe* piInterface = pclGraphe->piGetInterface();
    if (piInterface && piInterface->bLienFort()) {
        // Owned by its control: only emptied.
        _SupprimeDonnees(*pclGraphe);
        return;
    }
    bDeleteGraphe(pszNom);
}

void CGRF::grSupprimeTout(IGraphe* piGraphe) {
    Graphe* pclGraphe = s_pclGrapheDe(piGraphe);
    if (!pclGraphe) return;
    IGraphe* piInterface = pclGraphe->piGetInterface();
    // Without a strong link the chart stays as it is (its drawing only would
    // be cleared).
    if (!piInterface || !piInterface->bLienFort()) return;
    pclGraphe->ResetOrigine(1);
    pclGraphe->ResetOrigine(0);
    pclGraphe->ResetOrigine(2);
    pclGraphe->RAZErreur();
    _SupprimeDonnees(*pclGraphe);
}

void CGRF::grCreePolice(int n, int nTaille, int nStyle, const wchar_t* pszNom, int nCouleur) {
    bDeletePolice(n);
    auto* pclPolice = new CDescPolice();
    pclPolice->SetNom(pszNom);
    pclPolice->m_dwStyle = static_cast<uint32_t>(nStyle);
    // The magnitude of the size; the most negative integer has none in 32
    // bits and keeps the largest.
    const int64_t llTaille = std::llabs(static_cast<int64_t>(nTaille));
    pclPolice->m_nTaille = llTaille > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                          : static_cast<int32_t>(llTaille);
    pclPolice->m_clCouleur = CCouleur(static_cast<unsigned int>(nCouleur));
    AddPolice(n, pclPolice);
}

// The module's execution object: the base library's, with nothing of its own.
namespace {
class CExecutionGRF final : public CBaseExecutionDLL {};
}  // namespace
KLL_DECLARE_EXECUTION(CExecutionGRF)
