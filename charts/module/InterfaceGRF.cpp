/*
 * Gives callers outside the chart engine reference-counted interface objects and turns their calls
 * into reads and writes of a chart's parameters, series and drawing. The gate hands out one of two
 * factories: the run-time one files charts by name in the module's registry, the edit-time one
 * makes charts that live only through their interface. Chart and interface point at each other and
 * either may go first, so methods test m_pclGraphe and answer a neutral value when it is null.
 * Setters write the requested parameters, kept apart from the drawing parameters. Calls that may
 * end the chart are held between AddRef and dwRelease.
 */
#include "charts/module/InterfaceGRF.h"

#include "base/abi/INQContext.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "base/abi/IKLLibrary.h"
#include "base/abi/IVM.h"
#include "base/platform/WinGDI.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"

namespace {

// The drawn kind: the kind of the drawing parameters.
int eTypeDessine(const Graphe& g) { return g.clGetParamDessin().stDivers.eType; }

// The size word a parameter block starts with; 0 for no block.
uint32_t nTailleBloc(const void* p) {
    // The 0 given for a null block passes the upper size checks, so it is the lower bound in the
    // setters (4 bytes, or 8 in piCreeSerie) that turns null away.
    if (!p) return 0;
    uint32_t n = 0;
    // The bytes are copied out because a caller's block carries no promise of alignment.
    std::memcpy(&n, p, sizeof n);
    return n;
}

// Copies the declared size of a caller's block (size word included) into
// the chart's block, whose own size word stays: a shorter block changes
// only its first bytes. The caller has checked the size against the block.
void CopieBloc(void* pCible, const void* pSource, uint32_t nTaille) {
    // With a declared size of 8, bytes 0 to 3 are overwritten and then put back, bytes 4 to 7
    // change and the rest keeps its values. The size must be at least 4 and no larger than the
    // target, since nothing is checked here.
    uint32_t nPropre = 0;
    std::memcpy(&nPropre, pCible, sizeof nPropre);
    std::memcpy(pCible, pSource, nTaille);
    std::memcpy(pCible, &nPropre, sizeof nPropre);
}

// The hooks the chart object calls: it makes, re-points and releases its
// interface object through them (the chart does not know this class).
void RepointeInterface(IGraphe* piInterface, Graphe* pclNouveau) {
    // An interface of another class is left alone. With a null new chart only the interface's side
    // of the link is changed, as there is no chart to tell.
    CGrapheInterface* p = CGrapheInterface::s_pclDe(piInterface);
    if (!p) return;
    p->SetGraphe(pclNouveau);
    if (pclNouveau) pclNouveau->SetInterfaceModule(p);
}
void LibereInterface(IGraphe* piInterface) {
    if (piInterface) piInterface->dwReleaseGrf();
}
// The constructor of the single static object fills the three hooks during static initialisation.
// A chart made by a static object of another source file cannot count on them, because the order
// between source files is not fixed by the language.
struct CBrancheInterface {
    CBrancheInterface() {
        Graphe::s_pfnCreeInterface = &CGrapheInterface::s_piCreePourGraphe;
        Graphe::s_pfnRepointeInterface = &RepointeInterface;
        Graphe::s_pfnLibereInterface = &LibereInterface;
    }
} gclBrancheInterface;

// The character set a font from the control takes (the default one).
constexpr uint8_t JEU_CARACTERES_COURANT = 1;
// The origin a point query from the control is made with.
constexpr int PROVENANCE_INTERFACE = 0;
// The requested destination "none".
constexpr int32_t DESTINATION_AUCUNE = 3;
// Warning of an attach-only drawing whose kind must become its 2D kind.
constexpr int GRF_WRN_MODE_2D = 60014;

// A new chart of that kind, named, with its module data; never null.
Graphe* pclNouveauGraphe(const wchar_t* pszNom, int eType, CGrfData* pclDonnees, int bEdition) {
    Graphe* g = Graphe::s_pclNewGraphe(eType);
    g->SetNom(pszNom);
    // The chart keeps the address of the module data, so the owner of that data (the module at run
    // time, the factory at edit time) must outlive it.
    g->SetGrfData(pclDonnees, bEdition);
    return g;
}

}  // namespace

// ---- Gate ----

IGrf* CGrfGate::piGetGrfLibrary(IKLLibrary* piLibrairie) {
    // A library that is not a CGRF gives null. Otherwise the factory comes back with a reference
    // added for the caller, who must give it back.
    CGRF* pclGRF = piLibrairie ? dynamic_cast<CGRF*>(piLibrairie) : nullptr;
    if (!pclGRF) return nullptr;
    CGRFInterfaceExec* pcl = pclGRF->pclGetFabrique();
    pcl->AddRef();
    return pcl;
}

IGrf* CGrfGate::piGetGrfVM(IVM* piVM, CXError*, int nAttache) {
    if (!piVM) return nullptr;
    // A void pointer carries no type, so this cast holds only if the component was stored as an
    // IKLLibrary pointer; the dynamic_cast after it then finds the module class.
    auto* piLibrairie = static_cast<IKLLibrary*>(piVM->pGetObjetComposante(kvgraphe::NUM_MODULE));
    CGRF* pclGRF = piLibrairie ? dynamic_cast<CGRF*>(piLibrairie) : nullptr;
    if (!pclGRF) return nullptr;
    // The virtual machine is stored only for a caller that attaches; others leave the module's
    // current one in place. Charts made by the run-time factory share this same data object.
    if (nAttache) pclGRF->clGetGrfData().SetVM(piVM);
    return piGetGrfLibrary(pclGRF);
}

IGrf* CGrfGate::piGetGrfEdition(ILibShop* piBoutique) {
    // A new factory is made for each call, with its own module data, whereas the run-time gate
    // returns the one the module supplies.
    auto* pcl = new CGRFInterfaceEdition(piBoutique);
    pcl->AddRef();
    return pcl;
}

// ---- Run-time factory ----

IGraphe* CGRFInterfaceExec::piCreeGraphe(const wchar_t* pszNom, int nType) {
    if (!m_pclGRF) return nullptr;
    // The given name, or the first free one of "name_1", "name_2" ...
    const std::wstring sBase = pszNom ? pszNom : L"";
    // If "Sales" and "Sales_1" are taken, the loop tests "Sales", then "Sales_1", and stops at
    // "Sales_2". The suffix is put on the base name each time, so suffixes do not pile up. A null
    // name starts from the empty one and, if that is taken, goes on with "_1".
    std::wstring sNom = sBase;
    for (unsigned int u = 1; m_pclGRF->pclGetGraphe(sNom.c_str()); ++u) sNom = sBase + L"_" + std::to_wstring(u);
    Graphe* g = pclNouveauGraphe(sNom.c_str(), nType, &m_pclGRF->clGetGrfData(), 0);
    m_pclGRF->AddGraphe(sNom.c_str(), g);
    // The strong link is what later lets LibereGraphe delete the registered chart. The reference
    // added next belongs to the caller; the chart is not marked as owning its interface.
    auto* p = new CGrapheInterface(g, true, false);
    p->AddRef();
    return p;
}

void CGRFInterfaceExec::LibereGraphe(IGraphe* piGraphe) {
    CGrapheInterface* p = CGrapheInterface::s_pclDe(piGraphe);
    if (!p || !m_pclGRF) return;
    // Only the holder of the last reference ends the link: with a count of 2 this step is skipped
    // and the call just drops one reference. A null name means that the chart has already gone.
    if (p->dwGetRefGrf() == 1 && p->pcszGetNomKL()) {
        // The registry deletes the chart only when its entry is this chart.
        const CTString sNom(p->pcszGetNomKL());
        // The name is held in a copy because the text belongs to the chart about to be deleted. If
        // the entry is now another chart of the same name, it stays and only this interface's link
        // is cut.
        if (p->bLienFort() && m_pclGRF->pclGetGraphe(sNom.pszGet()) == p->pclGetGraphe())
            m_pclGRF->bDeleteGraphe(sNom.pszGet());
        else
            p->LibereLien();
    }
    // The caller's reference goes last, since it keeps p alive through the steps before.
    p->dwReleaseGrf();
}

IGraphe* CGRFInterfaceExec::piGetGraphe_OBSOLETE(CTString* psNom) {
    // A string object without text is looked up as the empty name; only a null object gives null
    // straight away.
    return psNom ? vpiGetGraphe(psNom->pszGet() ? psNom->pszGet() : L"") : nullptr;
}

IGraphe* CGRFInterfaceExec::vpiGetGraphe(const wchar_t* pszNom) {
    Graphe* g = m_pclGRF ? m_pclGRF->pclGetGraphe(pszNom) : nullptr;
    if (!g) return nullptr;
    IGraphe* pi = g->piGetInterface();
    // An interface already attached is reused, so a chart keeps one. A new one gets a weak link:
    // releasing it through LibereGraphe cuts the link without deleting the registry entry.
    if (!pi) pi = new CGrapheInterface(g, false, false);
    pi->AddRefGrf();
    return pi;
}

ISerie* CGRFInterfaceExec::piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo,
                                       IGraphe* piGraphe, uint32_t dwCodePage) {
    // The 0 asks the shared builder for a value series; the category label variant passes 1 in the
    // same place.
    return s_piCreeSerie(pbyBloc, nLongueur, pstInfo, piGraphe, 0, dwCodePage);
}

ISerie* CGRFInterfaceExec::piCreeSerieEtiquettesCategories(const uint8_t* pbyBloc, uint32_t nLongueur,
                                                           stSERIESOURCEINFO* pstInfo, IGraphe* piGraphe,
                                                           uint32_t dwCodePage) {
    return s_piCreeSerie(pbyBloc, nLongueur, pstInfo, piGraphe, 1, dwCodePage);
}

ISerie* CGRFInterfaceExec::piCreeSerie() { return s_piCreeSerieVide(); }
ISerie* CGRFInterfaceExec::piCreeSerieEtiquettesCategories() { return s_piCreeSerieEtiquettesVide(); }

// Like its category twin, it returns the series with a reference already added for the caller, who
// must release it.
ISerie* CGRFInterfaceExec::s_piCreeSerieVide() {
    auto* p = new CSerieValeurs(0xFFFFFFFFu, 2, -1, 0, -1);
    p->AddRefGrf();
    return p;
}

ISerie* CGRFInterfaceExec::s_piCreeSerieEtiquettesVide() {
    auto* p = new CSerieCategories();
    p->AddRefGrf();
    return p;
}

// ---- Edit-time factory ----

IGraphe* CGRFInterfaceEdition::piCreeGraphe(const wchar_t* pszNom, int nType) {
    // The name is taken as given, with no search for a free one, because an edit-time chart is not
    // entered in a registry.
    Graphe* g = pclNouveauGraphe(pszNom ? pszNom : L"", nType, &m_clDonnees, 1);
    g->SetModeEdition(true);
    auto* p = new CGrapheInterface(g, true, true);
    // The chart points at m_clDonnees, a member of this factory. The interface therefore holds a
    // reference to the factory, so that the data is still there when the chart goes.
    p->SetFabriqueEdition(this);
    p->AddRef();
    return p;
}

void CGRFInterfaceEdition::LibereGraphe(IGraphe* piGraphe) {
    CGrapheInterface* p = CGrapheInterface::s_pclDe(piGraphe);
    if (!p) return;
    // With one reference left, LibereLien deletes the chart at once, as this is an edit-time
    // interface.
    if (p->dwGetRefGrf() == 1) p->LibereLien();
    // The end of p gives back its hold on this factory, which may be the last one, so nothing here
    // may touch a member after this call.
    p->dwReleaseGrf();
}

ISerie* CGRFInterfaceEdition::piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo,
                                          IGraphe* piGraphe, uint32_t dwCodePage) {
    return CGRFInterfaceExec::s_piCreeSerie(pbyBloc, nLongueur, pstInfo, piGraphe, 0, dwCodePage);
}

ISerie* CGRFInterfaceEdition::piCreeSerieEtiquettesCategories(const uint8_t* pbyBloc, uint32_t nLongueur,
                                                              stSERIESOURCEINFO* pstInfo, IGraphe* piGraphe,
                                                              uint32_t dwCodePage) {
    return CGRFInterfaceExec::s_piCreeSerie(pbyBloc, nLongueur, pstInfo, piGraphe, 1, dwCodePage);
}

// ---- Chart interface: identity and lifetime ----

void* (*CGrapheInterface::s_pfnDonneePourChemin)(IGraphe*, const wchar_t*) = nullptr;

// The constructor ties the chart to this object but takes no reference; the code that makes the
// interface adds the first one for its caller or for the chart.
CGrapheInterface::CGrapheInterface(Graphe* pclGraphe, bool bLienFort, bool bModeEdition)
    : m_pclGraphe(pclGraphe), m_bLienFort(bLienFort), m_bModeEdition(bModeEdition) {
    if (pclGraphe) pclGraphe->SetInterfaceModule(this);
}

CGrapheInterface::~CGrapheInterface() {
    Graphe* g = m_pclGraphe;
    // The chart may have been given another interface meanwhile. In that case its link, its
    // ownership flag and the chart itself are not this object's to touch.
    if (g && g->piGetInterface() == this) {
        // The link is cut before the chart is deleted, so that the chart's end does not call back
        // into an interface that is being destroyed.
        g->SetInterface(nullptr);
        g->SetPossedeInterface(false);
        // An edit-time chart, a clone or an unregistered copy is reachable
        // only through this interface: it goes with it.
        if (m_bModeEdition || g->bDureeViePropre()) {
            m_pclGraphe = nullptr;
            delete g;
        }
    }
    // The chart that pointed at the factory's module data is gone.
    if (m_pclFabriqueEdition) m_pclFabriqueEdition->dwReleaseGrf();
}

void CGrapheInterface::SetFabriqueEdition(CGRFInterfaceEdition* pclFabrique) {
    // The new factory is counted before the old one is released. Setting the same factory again
    // would otherwise destroy it if this were its last reference.
    if (pclFabrique) pclFabrique->AddRefGrf();
    if (m_pclFabriqueEdition) m_pclFabriqueEdition->dwReleaseGrf();
    m_pclFabriqueEdition = pclFabrique;
}

IGraphe* CGrapheInterface::s_piCreePourGraphe(Graphe* pclGraphe) {
    if (!pclGraphe) return nullptr;
    // An existing interface is returned without a new reference, as the chart keeps its own; this
    // differs from vpiGetGraphe, which adds one for its caller.
    if (IGraphe* pi = pclGraphe->piGetInterface()) return pi;
    auto* p = new CGrapheInterface(pclGraphe, false, pclGraphe->bModeEdition());
    p->AddRef();
    // Records that the reference just taken belongs to the chart. LibereLien reads this flag to
    // know whether it must give that reference back.
    pclGraphe->SetPossedeInterface(true);
    return p;
}

int CGrapheInterface::vAddRef() { return static_cast<int>(AddRef()); }
int CGrapheInterface::vRelease() { return static_cast<int>(dwRelease()); }

// Null comes back both for a null pointer and for an IGraphe implemented by another class, so
// callers have one test to make.
CGrapheInterface* CGrapheInterface::s_pclDe(IGraphe* piGraphe) {
    return piGraphe ? dynamic_cast<CGrapheInterface*>(piGraphe) : nullptr;
}

void CGrapheInterface::LibereLien() {
    Graphe* g = m_pclGraphe;
    if (!g) return;
    // The chart's own reference may be the last but the caller's.
    AddRef();
    bool bPossede = false;
    if (g->piGetInterface() == this) {
        // The flag is read before it is cleared just below, because the chart may be deleted by
        // the time the reference is given back.
        bPossede = g->bPossedeInterface();
        g->SetInterface(nullptr);
        g->SetPossedeInterface(false);
    }
    // An edit-time chart, a clone or an unregistered copy goes; a registered
    // chart stays in its registry. Either way this interface no longer
    // reaches it: the chart does not know the interface any more, so it
    // could not cut it when it goes later.
    m_pclGraphe = nullptr;
    if (m_bModeEdition || g->bDureeViePropre()) delete g;
    // Example with an owned interface that one caller also holds: the count is 2, the AddRef above
    // makes it 3, this release 2 and the last one 1, the caller's own. The object may end at the
    // last release, so no member is used after it.
    if (bPossede) dwRelease();
    dwRelease();
}

void CGrapheInterface::_Modifie() {
    if (m_pclGraphe) m_pclGraphe->SetParamModifies(true);
}

const wchar_t* CGrapheInterface::pcszGetNomKL() {
    // Null means that there is no chart and the empty text a chart without a name; the run-time
    // LibereGraphe relies on the difference.
    if (!m_pclGraphe) return nullptr;
    const wchar_t* psz = m_pclGraphe->pszGetNom();
    return psz ? psz : L"";
}

void CGrapheInterface::SetNomKL(const wchar_t* pszNom) {
    // A run-time chart is filed in the registry under its name, and LibereGraphe looks it up by
    // that name, so renaming is kept to edit mode.
    if (m_pclGraphe && m_bModeEdition && pszNom) m_pclGraphe->SetNom(pszNom);
}

void CGrapheInterface::SetDestinationNULL(bool bEfface) {
    Graphe* g = m_pclGraphe;
    if (!g) return;
    CParamGraphe& d = g->clGetParamDemande();
    // Both supports stay alive until the chart no longer uses them.
    ISupportDessinGraphe* piDemande = d.piGetSupportDessin();
    ISupportDessinGraphe* piDessin = g->clGetParamDessin().piGetSupportDessin();
    // The requested and the drawing support may be the same object; it is then counted twice here
    // and released twice below, which balances.
    if (piDemande) piDemande->AddRefSupport();
    if (piDessin) piDessin->AddRefSupport();
    d.eDestination = DESTINATION_AUCUNE;
    d.SetSupportDessin(nullptr);
    if (bEfface) g->EffaceDessin(0);
    if (piDessin) piDessin->dwReleaseSupport();
    if (piDemande) piDemande->dwReleaseSupport();
}

void CGrapheInterface::SetVMetNQ(IVM* piVM, INQContext* piNQ) {
    if (!m_pclGraphe) return;
    // The cast of the context below is not checked at run time: it relies on the caller passing
    // the extended form. A null context stays null.
    m_pclGraphe->DupliqueVM(piVM);
    // The control hands the context the virtual machine gave its window,
    // always the extended form.
    m_pclGraphe->SetContexteNQ(static_cast<INQContextExtended*>(piNQ));
}

void CGrapheInterface::Dessine(IVM* piVM, INQContext* piNQ) {
    if (!m_pclGraphe) return;
    SetVMetNQ(piVM, piNQ);
    m_pclGraphe->AutoRestaureParametre();
    // A redraw callback may release the control's reference or delete the
    // chart: the interface stays alive for the call, and the chart is
    // reached through the pointer the chart's end clears.
    AddRef();
    // The last two arguments differ by use: 0 and 1 for a full drawing, 1 and 0 in
    // AttacheSansDessin.
    Graphe::s_Dessine(m_pclGraphe, 0, 1);
    // This may be the last reference, so the object must not be used after it.
    dwRelease();
}

void CGrapheInterface::DessineClone() {
    // Draws with the virtual machine and context the chart already has; unlike Dessine, it neither
    // sets them nor restores parameters first.
    if (!m_pclGraphe) return;
    AddRef();
    Graphe::s_Dessine(m_pclGraphe, 0, 1);
    dwRelease();
}

void CGrapheInterface::AttacheSansDessin(IVM* piVM, INQContext* piNQ) {
    if (!m_pclGraphe) return;
    SetVMetNQ(piVM, piNQ);
    AddRef();
    Graphe::s_Dessine(m_pclGraphe, 1, 0);
    // The pointer is tested again because the call before may have ended the chart.
    if (m_pclGraphe && m_pclGraphe->nGetErreur() == GRF_WRN_MODE_2D) {
        // The warning is cleared before the second attempt, so that an error read later comes from
        // that attempt and not from the first.
        m_pclGraphe->RAZErreur();
        // The 2D kind is worked out from the drawn kind, not the requested one. The change of kind
        // can swap the chart object through the re-point hook, which is why the member is read
        // anew afterwards instead of being kept in a local. There is one retry only.
        m_pclGraphe->SetTypeGraphe(Graphe::eGetMode2DFrom3DS(eTypeDessine(*m_pclGraphe)));
        if (m_pclGraphe) Graphe::s_Dessine(m_pclGraphe, 1, 0);
    }
    dwRelease();
}

void CGrapheInterface::OnDestroy() {
    Graphe* g = m_pclGraphe;
    if (!g) return;
    // LibereInterface below may give back the chart's reference to this object; the extra one
    // keeps it alive until the end of the method.
    AddRef();
    g->DetacheChamp();
    g->clGetParamDessin().eDestination = DESTINATION_AUCUNE;
    g->LibereInterface();
    dwRelease();
}

bool CGrapheInterface::bGetModifieUser() { return m_pclGraphe && m_pclGraphe->bGetModifieUser(); }
void CGrapheInterface::SetModifieUser(bool b) {
    if (m_pclGraphe) m_pclGraphe->SetModifieUser(b);
}

int CGrapheInterface::eGetZone(const tagPOINT& pt, tagRECT* prc, int eZone) {
    tagRECT rcVide{};
    tagRECT rc = rcVide;
    int eResultat = ZONE_AUCUNE;
    // In edit mode, or without a chart, the answer is ZONE_AUCUNE with an empty rectangle,
    // whatever zone was asked for.
    if (!m_bModeEdition && m_pclGraphe) {
        // Two uses share this method: -1 searches for the zone under the point, while a zone
        // number ignores the point and fetches that zone's rectangle.
        if (eZone == -1) {
            // Left and top inclusive, right and bottom exclusive.
            for (int z = 0; z < GRF_NB_ZONES; ++z) {
                const tagRECT& r = m_pclGraphe->GetRectZone(z);
                // For a zone from x = 10 to x = 20, 10 is inside and 20 is not, so two zones that
                // touch do not both claim the edge. Where zones overlap, the lowest number wins,
                // and a zone of zero width or height cannot match.
                if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
                    rc = r;
                    eResultat = z;
                    break;
                }
            }
        } else if (eZone >= 0 && eZone < GRF_NB_ZONES) {
            rc = m_pclGraphe->GetRectZone(eZone);
            eResultat = eZone;
        } else {
            // A number outside the range is handed back unchanged, with an empty rectangle.
            eResultat = eZone;
        }
    }
    if (prc) *prc = rc;
    return eResultat;
}

// ---- Texts and parameter blocks ----

const wchar_t* CGrapheInterface::pcszGetTexte(int eTexte) {
    if (!m_pclGraphe || eTexte < 0 || eTexte >= kvgraphe::NB_TEXTES) return nullptr;
    // A text that is not set comes back empty, which keeps null for a missing chart or a bad
    // index.
    const wchar_t* psz = m_pclGraphe->clGetParamDemande().pszGetTexte(eTexte);
    return psz ? psz : L"";
}

bool CGrapheInterface::bSetTexte(int eTexte, const wchar_t* pszTexte) {
    // The modified flag is raised only when the parameters accept the text.
    if (!m_pclGraphe || !m_pclGraphe->clGetParamDemande().bSetTexte(eTexte, pszTexte)) return false;
    _Modifie();
    return true;
}

bool CGrapheInterface::bGetPolice(int ePolice, void** ppBloc) {
    // The pointer works both ways: on entry it designates the caller's block, whose size word is
    // checked, and on return it designates the chart's live block. Nothing is copied, so the
    // caller must not free the result or use it once the chart is gone.
    if (!m_pclGraphe || !ppBloc || !*ppBloc || ePolice < 0 || ePolice >= kvgraphe::NB_POLICES) return false;
    if (nTailleBloc(*ppBloc) > kvgraphe::TAILLE_MAX_POLICE) return false;
    *ppBloc = &m_pclGraphe->clGetParamDemande().astPolices[ePolice];
    return true;
}

bool CGrapheInterface::bSetPolice(int ePolice, const void* pBloc) {
    if (!m_pclGraphe || !pBloc || ePolice < 0 || ePolice >= kvgraphe::NB_POLICES) return false;
    // The description and the colour are read: a block must hold both.
    const uint32_t nTaille = nTailleBloc(pBloc);
    if (nTaille > kvgraphe::TAILLE_MAX_POLICE || nTaille < sizeof(STGrapheInfoPolice)) return false;
    STGrapheInfoPolice& st = m_pclGraphe->clGetParamDemande().astPolices[ePolice];
    const auto* pby = static_cast<const uint8_t*>(pBloc);
    // Only the font description and the colour are taken. The other bytes of the caller's block,
    // its size word included, do not reach the chart.
    std::memcpy(&st.stLogFont, pby + offsetof(STGrapheInfoPolice, stLogFont), sizeof st.stLogFont);
    std::memcpy(&st.clCouleur, pby + offsetof(STGrapheInfoPolice, clCouleur), sizeof st.clCouleur);
    // The character set sent by the caller is replaced after the copy; set before it, this value
    // would be overwritten.
    st.stLogFont.lfCharSet = JEU_CARACTERES_COURANT;
    _Modifie();
    return true;
}

bool CGrapheInterface::bGetAxes(void** ppBloc) {
    if (!m_pclGraphe || !ppBloc || !*ppBloc || nTailleBloc(*ppBloc) > kvgraphe::TAILLE_MAX_AXES) return false;
    *ppBloc = &m_pclGraphe->clGetParamDemande().stAxes;
    return true;
}

bool CGrapheInterface::bSetAxes(const void* pBloc) {
    const uint32_t nTaille = nTailleBloc(pBloc);
    if (!m_pclGraphe || nTaille > kvgraphe::TAILLE_MAX_AXES || nTaille < sizeof(uint32_t)) return false;
    auto* pby = reinterpret_cast<uint8_t*>(&m_pclGraphe->clGetParamDemande().stAxes);
    // The four words at 156 to 168 are the chart's own.
    uint8_t abyGarde[16];
    // With a declared size of 160, the copy writes bytes 0 to 159, then bytes 0 to 3 and 156 to
    // 159 are put back, so bytes 4 to 155 are what changes. A block of 100 does not reach the
    // saved words, and restoring them has no effect.
    std::memcpy(abyGarde, pby + 156, sizeof abyGarde);
    CopieBloc(pby, pBloc, nTaille);
    std::memcpy(pby + 156, abyGarde, sizeof abyGarde);
    _Modifie();
    return true;
}

bool CGrapheInterface::bGetAxeSecondaire(void** ppBloc) {
    if (!m_pclGraphe || !ppBloc || !*ppBloc || nTailleBloc(*ppBloc) > kvgraphe::TAILLE_MAX_AXES) return false;
    *ppBloc = &m_pclGraphe->clGetParamDemande().stAxesSecondaire;
    // The caller's pointer is set even when the answer is false; the result tells whether the
    // chart has a secondary axis, not whether the block was delivered.
    return m_pclGraphe->eGetAxeSecondaire() != 0;
}

bool CGrapheInterface::bGetDivers(void** ppBloc) {
    // No size word is read here, so unlike the other block getters this one accepts a null pointer
    // in *ppBloc.
    if (!m_pclGraphe || !ppBloc) return false;
    *ppBloc = &m_pclGraphe->clGetParamDemande().stDivers;
    return true;
}

bool CGrapheInterface::bSetDivers(const void* pBloc) {
    Graphe* g = m_pclGraphe;
    const uint32_t nTaille = nTailleBloc(pBloc);
    if (!g || nTaille > kvgraphe::TAILLE_MAX_DIVERS || nTaille < sizeof(uint32_t)) return false;
    CopieBloc(&g->clGetParamDemande().stDivers, pBloc, nTaille);
    // The kind is read back from the chart's block, not the caller's: a block too short to reach
    // this field leaves the earlier requested kind, which is then the one compared.
    const int eType = g->clGetParamDemande().stDivers.eType;
    // The series are converted only at run time and only when the requested kind differs from the
    // drawn one; in edit mode the new kind is just stored.
    if (!g->bModeEdition() && eType != eTypeDessine(*g)) g->ChangeTypeSeries(eType, 1);
    _Modifie();
    return true;
}

bool CGrapheInterface::bGet3D(void** ppBloc) {
    if (!m_pclGraphe || !ppBloc || !*ppBloc || nTailleBloc(*ppBloc) > kvgraphe::TAILLE_MAX_3D) return false;
    *ppBloc = &m_pclGraphe->clGetParamDemande().st3D;
    return true;
}

bool CGrapheInterface::bSet3D(const void* pBloc) {
    const uint32_t nTaille = nTailleBloc(pBloc);
    if (!m_pclGraphe || nTaille > kvgraphe::TAILLE_MAX_3D || nTaille < sizeof(uint32_t)) return false;
    // Only the declared bytes are read.
    CopieBloc(&m_pclGraphe->clGetParamDemande().st3D, pBloc, nTaille);
    _Modifie();
    return true;
}

bool CGrapheInterface::bGetEtatComplements(int32_t* pnEtats, int eComplement) {
    // The argument is not an index: it must equal the number of states, by which the caller
    // confirms the length of its array, as the whole array is copied.
    if (!m_pclGraphe || !pnEtats || eComplement != kvgraphe::NB_COMPLEMENTS) return false;
    std::memcpy(pnEtats, m_pclGraphe->clGetParamDemande().anComplements, sizeof(int32_t) * kvgraphe::NB_COMPLEMENTS);
    return true;
}

bool CGrapheInterface::bSetEtatComplements(const int32_t* pnEtats, int eComplement) {
    if (!m_pclGraphe || !pnEtats || eComplement != kvgraphe::NB_COMPLEMENTS) return false;
    std::memcpy(m_pclGraphe->clGetParamDemande().anComplements, pnEtats, sizeof(int32_t) * kvgraphe::NB_COMPLEMENTS);
    _Modifie();
    return true;
}

// ---- Series ----

ISerie* CGrapheInterface::piGetSerie(int i) {
    if (!m_pclGraphe || i < 0) return nullptr;
    CSerieValeurs* p = m_pclGraphe->clGetData().pclGetSerie(i);
    if (!p) return nullptr;
    // The reference added here is the caller's to release, even though the chart goes on using the
    // series.
    p->AddRefGrf();
    return p;
}

int CGrapheInterface::nGetNumSeries() { return m_pclGraphe ? m_pclGraphe->clGetData().nGetNbSlots() : 0; }

ISerie* CGrapheInterface::piCreeSerie(int i, const void* pInfo) {
    Graphe* g = m_pclGraphe;
    const uint32_t nTaille = nTailleBloc(pInfo);
    // The size word and the source kind are read; each text only when the
    // block declares it.
    if (!g || nTaille > kvgraphe::TAILLE_MAX_INFO_SERIE || nTaille < 2 * sizeof(int32_t)) return nullptr;
    // Only a position at or past the present count is accepted, so an existing series is not
    // replaced. INT_MAX is refused because i + 1 below would overflow.
    if (i < nGetNumSeries() || i >= INT_MAX) return nullptr;
    const auto* pby = static_cast<const uint8_t*>(pInfo);
    stSERIESOURCEINFO st;
    st.pclGraphe = g;
    std::memcpy(&st.eSource, pby + 4, sizeof st.eSource);
    // The texts follow an 8-byte header as pointers. With 8-byte pointers they lie at 8, 16 and 24
    // and need declared sizes of 16, 24 and 32: a block of 24 supplies the first two, and the
    // third keeps the value st was built with.
    const wchar_t** appsz[3] = {&st.pszParam1, &st.pszParam2, &st.pszParam3};
    for (uint32_t k = 0; k < 3; ++k)
        if (nTaille >= 8 + (k + 1) * sizeof(void*)) std::memcpy(appsz[k], pby + 8 + k * sizeof(void*), sizeof(void*));
    st.bModeEdition = g->bModeEdition() ? 1 : 0;
    _Modifie();
    int nResultat = 0;
    // The interface counts series from 0 while this call takes the rank from 1, so i = 0 is sent
    // as 1. The result code stays here; the caller sees a failure only as null.
    if (!g->clGetData().bSetSerieSource(g->piGetPaletteCouleur(PROVENANCE_DESSIN), i + 1, &st, g->eGetTypeGraphe(),
                                        &nResultat))
        return nullptr;
    return piGetSerie(i);
}

bool CGrapheInterface::bAjouteSerie(int i, ISerie* piSerie) {
    Graphe* g = m_pclGraphe;
    if (!g || !piSerie || i < 0) return false;
    // The series is asked for its underlying object, and one that is not a CSerieValeurs is
    // refused.
    auto* p = dynamic_cast<CSerieValeurs*>(piSerie->pclGetObjetSerie());
    if (!p) return false;
    return g->clGetData().bAjouteSerie(g->piGetPaletteCouleur(PROVENANCE_DESSIN), i, p);
}

bool CGrapheInterface::bSupprimeSerie(int i) {
    if (!m_pclGraphe || i < 0 || i >= nGetNumSeries()) return false;
    // The data numbers series from 1 here, hence the shift; the test above has already kept i
    // within 0 to the count less one.
    m_pclGraphe->clGetData().SupprimeSerie(i + 1);
    _Modifie();
    return true;
}

bool CGrapheInterface::bSupprimeSerie(ISerie* piSerie) {
    if (!m_pclGraphe || !piSerie) return false;
    CData& d = m_pclGraphe->clGetData();
    // The series is found by identity, comparing pointers of the same interface type. The method
    // returns straight after the removal, so the walk does not go on over slots that have changed.
    for (int i = 0; i < d.nGetNbSlots(); ++i)
        if (static_cast<ISerie*>(d.pclGetSerie(i)) == piSerie) return bSupprimeSerie(i);
    return false;
}

bool CGrapheInterface::bSupprimeToutesSeries() {
    // Slot 0 is removed until the count is 0, which takes three passes for three series. The loop
    // ends only because each removal lowers the slot count.
    if (!m_pclGraphe) return false;
    while (nGetNumSeries() > 0) bSupprimeSerie(0);
    return true;
}

ISerie* CGrapheInterface::piGetSerieEtiquettesCategories() {
    CSerieCategories* p = m_pclGraphe ? m_pclGraphe->clGetData().pclGetCategories() : nullptr;
    if (p) p->AddRefGrf();
    return p;
}

void CGrapheInterface::SetSerieEtiquettesCategories(ISerie* piSerie) {
    // A null series is ignored; it does not remove the category labels in place.
    if (!m_pclGraphe || !piSerie) return;
    if (auto* p = dynamic_cast<CSerieCategories*>(piSerie->pclGetObjetSerie()))
        m_pclGraphe->clGetData().SetSerieEtiquettesCategories(p);
}

bool CGrapheInterface::bDonneesModifiees() { return m_pclGraphe && m_pclGraphe->clGetData().bGetDonneeModifiees(); }

int CGrapheInterface::MAJValeurs() {
    if (!m_pclGraphe) return 0;
    // A walk stopped at the slot bound leaves the series' refusal (60004)
    // pending, as a drawing does.
    m_pclGraphe->clGetData().RAZBorneAtteinte();
    // The bound flag is cleared before this walk and reported after it, so that the report
    // concerns this update and not an earlier one.
    m_pclGraphe->clGetData().bMAJDessin(m_pclGraphe);
    m_pclGraphe->SignaleArretBorne();
    return 1;
}

int CGrapheInterface::eGetMode2DFrom3DS(int eType) { return Graphe::eGetMode2DFrom3DS(eType); }

// ---- Values, axes and coordinates ----

int CGrapheInterface::nGetMinCategorie() { return m_pclGraphe ? m_pclGraphe->nGetMinCategorie() : 1; }
// Without a chart, the lowest and highest category are both 1, whereas the value limits below are
// 0.
int CGrapheInterface::nGetMaxCategorie() { return m_pclGraphe ? m_pclGraphe->nGetMaxCategorie() : 1; }
double CGrapheInterface::dGetMinValeur() { return m_pclGraphe ? m_pclGraphe->dGetMinValeur() : 0; }
double CGrapheInterface::dGetMaxvaleur() { return m_pclGraphe ? m_pclGraphe->dGetMaxValeur() : 0; }

void CGrapheInterface::SetOrigine(double dMin, double dMax, int eAxe) {
    // Reversed limits such as 5 and 2 are ignored without a report to the caller; equal limits go
    // through.
    if (!m_pclGraphe || dMax < dMin) return;
    m_pclGraphe->SetOrigine(dMin, dMax, eAxe);
    m_pclGraphe->SetOrigineUtilisateur(true);
}

void CGrapheInterface::ResetOrigine(int eAxe) {
    if (m_pclGraphe) m_pclGraphe->ResetOrigine(eAxe);
}

bool CGrapheInterface::bValeursXY() { return m_pclGraphe && m_pclGraphe->vbValeursXY(); }
double CGrapheInterface::dGetMinValeurX() { return m_pclGraphe ? m_pclGraphe->vdGetMinValeurX() : 0; }
double CGrapheInterface::dGetMaxValeurX() { return m_pclGraphe ? m_pclGraphe->vdGetMaxValeurX() : 0; }
double CGrapheInterface::dGetMinValeurY() { return m_pclGraphe ? m_pclGraphe->vdGetMinValeurY() : 0; }
double CGrapheInterface::dGetMaxValeurY() { return m_pclGraphe ? m_pclGraphe->vdGetMaxValeurY() : 0; }
double CGrapheInterface::dScreenToX(int n) { return m_pclGraphe ? m_pclGraphe->vdScreenToX(n) : 0; }
double CGrapheInterface::dScreenToY(int n) { return m_pclGraphe ? m_pclGraphe->vdScreenToY(n) : 0; }
// Without a chart the pixel is -1, since 0 is an ordinary screen position.
int CGrapheInterface::nXToScreen(double d) { return m_pclGraphe ? m_pclGraphe->vnXToScreen(d) : -1; }
int CGrapheInterface::nYToScreen(double d) { return m_pclGraphe ? m_pclGraphe->vnYToScreen(d) : -1; }

void CGrapheInterface::GetRectTitre(tagRECT* prc) {
    // The rectangle is written even without a chart, as all zeros, so the caller's old values do
    // not stay in it.
    if (prc) *prc = m_pclGraphe ? m_pclGraphe->GetRectTitreCourant() : tagRECT{};
}
void CGrapheInterface::GetRectLegende(tagRECT* prc) {
    if (prc) *prc = m_pclGraphe ? m_pclGraphe->GetRectLegende() : tagRECT{};
}
void CGrapheInterface::GetRectGraphe(tagRECT* prc) {
    if (prc) *prc = m_pclGraphe ? m_pclGraphe->GetRectGrapheFinal() : tagRECT{};
}

void CGrapheInterface::GetOrigineX(double* pdMin, double* pdMax) {
    // Both pointers are required. Without a chart the outputs are not written, unlike the
    // rectangles above, so the caller must give them starting values.
    if (m_pclGraphe && pdMin && pdMax) m_pclGraphe->GetOrigineXReelle(pdMin, pdMax);
}
void CGrapheInterface::GetOrigineY(double* pdMin, double* pdMax) {
    if (m_pclGraphe && pdMin && pdMax) m_pclGraphe->GetOrigineYReelle(pdMin, pdMax);
}
void CGrapheInterface::GetOrigineZ(double* pdMin, double* pdMax) {
    if (m_pclGraphe && pdMin && pdMax) m_pclGraphe->GetOrigineZReelle(pdMin, pdMax);
}
// The answer depends on the kind passed in and not on the chart's own kind; a chart is required
// all the same.
bool CGrapheInterface::bTypeZoomable(int eType) { return m_pclGraphe && Graphe::bTypeZoomable(eType); }
void CGrapheInterface::GetBorneZoomX(double* pdMin, double* pdMax) {
    if (m_pclGraphe && pdMin && pdMax) m_pclGraphe->vGetBorneZoomX(pdMin, pdMax);
}
void CGrapheInterface::GetBorneZoomY(double* pdMin, double* pdMax) {
    if (m_pclGraphe && pdMin && pdMax) m_pclGraphe->vGetBorneZoomY(pdMin, pdMax);
}
void CGrapheInterface::SauveBornesZoom() {
    if (m_pclGraphe) m_pclGraphe->vSauveBornesZoom();
}
void CGrapheInterface::ResetBornesZoom() {
    if (m_pclGraphe) m_pclGraphe->vResetBornesZoom();
}
int CGrapheInterface::vnGetExcentrage(int nSecteur) { return m_pclGraphe ? m_pclGraphe->vnGetExcentrage(nSecteur) : 0; }
bool CGrapheInterface::vbIsTracking() { return m_pclGraphe && m_pclGraphe->vbIsTracking(); }
// ---- The down-sampler ----
IEchantilloneurGraphe* CGrapheInterface::vpiGetEchantilloneur() {
    // Returned without adding a reference here, unlike the series and the drawing support.
    return m_pclGraphe ? m_pclGraphe->vpiGetEchantilloneur() : nullptr;
}
// The chart itself is the source, through a conversion to its base class that keeps null as null.
// The pointer is good only as long as the chart is.
ISourceEchantillon* CGrapheInterface::vpiAsSourceEchantillon() { return m_pclGraphe; }

// ---- Links ----

void CGrapheInterface::SetListener(IGrapheListener* piListener) {
    if (m_pclGraphe) m_pclGraphe->SetListener(piListener);
}
void CGrapheInterface::SetDroiteAGauche(int b) {
    if (m_pclGraphe) m_pclGraphe->SetDroiteAGauche(b);
}
int CGrapheInterface::bDroiteAGauche() { return m_pclGraphe ? m_pclGraphe->bGetDroiteAGauche() : 0; }

IGraphe* CGrapheInterface::pclClone() {
    Graphe* g = m_pclGraphe;
    if (!g) return nullptr;
    // The copy is made with the kind being drawn, which may differ from a requested kind not yet
    // applied.
    Graphe* pclCopie = Graphe::s_pclNewGraphe(eTypeDessine(*g));
    pclCopie->CopieGraphe(*g, true);
    // The clone shares the source chart's module data instead of having its own, so that data must
    // outlive both.
    pclCopie->SetGrfData(g->pclGetGrfData(), 0);
    auto* p = new CGrapheInterface(pclCopie, false, m_bModeEdition);
    p->AddRef();
    return p;
}

IGraphe* CGrapheInterface::piGetFils() {
    Graphe* pclFils = m_pclGraphe ? m_pclGraphe->vpclGetFils() : nullptr;
    // A child chart that has no interface yet gives null; none is made for it here.
    IGraphe* pi = pclFils ? pclFils->piGetInterface() : nullptr;
    if (pi) pi->AddRefGrf();
    return pi;
}

bool CGrapheInterface::vbPossedeFils() {
    // A child counts as soon as either set of parameters names one, so this can be true while
    // piGetFils still returns null.
    return m_pclGraphe &&
           (m_pclGraphe->clGetParamDessin().sFils.nTaille() > 0 || m_pclGraphe->clGetParamDemande().sFils.nTaille() > 0);
}

void CGrapheInterface::SetSupportDessin(ISupportDessinGraphe* piSupport) {
    if (m_pclGraphe) m_pclGraphe->SetSupportDessin(piSupport);
}

ISupportDessinGraphe* CGrapheInterface::piGetSupportDessin() {
    ISupportDessinGraphe* pi = m_pclGraphe ? m_pclGraphe->piGetSupportDessin() : nullptr;
    // The caller receives its own reference and must give it back with dwReleaseSupport.
    if (pi) pi->AddRefSupport();
    return pi;
}

void CGrapheInterface::SetNbEtapesAnim(int n) {
    if (m_pclGraphe) m_pclGraphe->SetNbEtapeAnim(n);
}
void CGrapheInterface::SetEtapeAnim(int n) {
    if (m_pclGraphe) m_pclGraphe->SetEtapeAnimCourante(n);
}

bool CGrapheInterface::bGetInfoTooltip(int x, int y, STInfoBulleGraphe& st) {
    // The -1 takes the place of the series number that the Ex variant lets its caller choose.
    return m_pclGraphe && m_pclGraphe->bGetInfoTooltip(x, y, st, -1);
}
bool CGrapheInterface::bGetInfoTooltipEx(int x, int y, STInfoBulleGraphe& st, int nSerie) {
    return m_pclGraphe && m_pclGraphe->bGetInfoTooltip(x, y, st, nSerie);
}
bool CGrapheInterface::bGetInfoPointSerie(int eInfo, int nSerie, int nCategorie, CAny* pclSortie, CXError* pclErreur) {
    return m_pclGraphe &&
           m_pclGraphe->bGetInfoPointSerie(eInfo, PROVENANCE_INTERFACE, nSerie, nCategorie, pclSortie, pclErreur);
}

void* CGrapheInterface::vpiDonneeGraphePourChemin(const wchar_t* pszChemin) {
    // The hook starts as null, and until it is set each path gives null.
    if (!m_pclGraphe || !s_pfnDonneePourChemin) return nullptr;
    return s_pfnDonneePourChemin(this, pszChemin);
}

// The object returned is the chart's own, inside the requested parameters: it goes with the chart,
// and a change made through the pointer does not pass through _Modifie.
CLibelleGraduation* CGrapheInterface::piGetLibelleGraduation() {
    return m_pclGraphe ? &m_pclGraphe->clGetParamDemande().clLibellesGraduation : nullptr;
}
CCouleurAltitude* CGrapheInterface::piGetCouleurAltitude() {
    return m_pclGraphe ? &m_pclGraphe->clGetParamDemande().clCouleursAltitude : nullptr;
}

void CGrapheInterface::vSetPaletteCouleur(const void* pPalette) {
    // The untyped pointer must really be an IPaletteCouleurGraphe, as the cast below cannot check
    // it; the const is removed because the chart takes a modifiable palette.
    if (m_pclGraphe)
        m_pclGraphe->SetPaletteCouleur(static_cast<IPaletteCouleurGraphe*>(const_cast<void*>(pPalette)));
}

int CGrapheInterface::vnGetNiveauMaxSunburst() {
    return m_pclGraphe ? m_pclGraphe->clGetParamDemande().nSunburstNiveauMax : -1;
}
bool CGrapheInterface::vbEstSunburstInteractif() {
    return m_pclGraphe && m_pclGraphe->clGetParamDemande().bSunburstInteractif != 0;
}
const wchar_t* CGrapheInterface::vpcsGetRacineSunburst() {
    if (!m_pclGraphe) return nullptr;
    // The text is copied into a member so that the returned pointer does not depend on the chart's
    // parameters. It holds until the next call of this method or the end of the interface.
    m_sRacineSunburst = m_pclGraphe->clGetParamDemande().sRacineSunburst;
    return m_sRacineSunburst.pszGet() ? m_sRacineSunburst.pszGet() : L"";
}
