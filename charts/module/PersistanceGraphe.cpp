// The chart's side of the persistence service: kept with the module data,
// whose virtual machine the service is asked with.
#include "charts/module/PersistanceGraphe.h"

#include <cwchar>

#include "base/abi/IGraphe.h"
#include "base/abi/IPersistance.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/module/DonneesGRF.h"

namespace {

constexpr const wchar_t* VALEUR_PARAMETRES = L"Parametres";
constexpr const wchar_t* VALEUR_CHECKSUM = L"CheckSum";
constexpr unsigned CODE_PAGE_UTF8 = 65001;

bool bPersistanceCoupee() {
    return CInformationDLL::ms_nCodeProduitExecution == GRF_CODE_PRODUIT_SANS_PERSISTANCE;
}

// No drawing support gives no path: no persistence.
bool bCheminValide(const CTString& s) { return s.pszGet() && *s.pszGet(); }

}  // namespace

// A missing virtual machine, a missing shop or a zero services key gives null with nothing written
// to pclErreur; only the shop's own query receives it.
IPersistance* GRF_piGetIPersistanceSTD(IVM* piVM, ILibShop* piBoutique, CXError* pclErreur) {
    if (!piVM || !piBoutique) return nullptr;
    const intptr_t nCle = piVM->nGetInfo(IVM::INFO_SERVICES, 2, nullptr);
    if (nCle == 0) return nullptr;
    return static_cast<IPersistance*>(piBoutique->pQueryParCle(nCle, GRF_PERSISTANCE_COMPOSANTE,
                                                               GRF_PERSISTANCE_VERSION, GRF_PERSISTANCE_COMPAT_SINCE,
                                                               PERSISTANCE_NOM, pclErreur));
}

ILibShop* GRF_piBoutiqueGraphe(const Graphe& clGraphe) {
    ILibShop* pi = clGraphe.piGetBoutique();
    return pi ? pi : CInformationDLL::ms_piLibShop;
}

// Any service already held is given back first, so calling this twice with bActif set does not
// pile up references. In edit mode the requested flag stays set but no service is fetched, and the
// null pointer alone then keeps restore and save from running.
void Graphe::SetPersistance(int bActif) {
    if (m_piPersistance) {
        // The member is cleared before the release, so the chart no longer points at the service
        // while nRelease runs.
        IPersistance* pi = m_piPersistance;
        m_piPersistance = nullptr;
        pi->nRelease();
    }
    m_clParamDemande.stDivers.bPersistance = bActif;
    if (!bActif || bModeEdition()) return;
    CXError clErreur(&gstMyModuleInfo6);
    IVM* piVM = m_pclGrfData ? m_pclGrfData->piGetVM() : nullptr;
    m_piPersistance = GRF_piGetIPersistanceSTD(piVM, GRF_piBoutiqueGraphe(*this), &clErreur);
    // The request flag is withdrawn when no service was obtained, so a set flag outside edit mode
    // implies a service was found.
    if (!m_piPersistance) m_clParamDemande.stDivers.bPersistance = 0;
}

// The drawing parameters' support comes first, then the requested one. With neither, the path
// stays empty and the callers stop at bCheminValide. A root of "R" and a chart named "Ventes" give
// "R\KVGRF\Ventes".
void Graphe::_ConstruitCheminPersistance(CTString* psChemin) const {
    psChemin->Vide();
    ISupportDessinGraphe* piSupport = m_clParamDessin.piGetSupportDessin();
    if (!piSupport) piSupport = m_clParamDemande.piGetSupportDessin();
    if (!piSupport) return;
    const wchar_t* pszRacine = piSupport->vpszGetRacinePersistance();
    const wchar_t* pszNom = m_sNom.pszGet();
    psChemin->printf(L"%s\\%s\\%s", pszRacine ? pszRacine : L"", L"KVGRF", pszNom ? pszNom : L"");
}

// Kind times 100 plus the title's hash, in unsigned 32-bit arithmetic that wraps on overflow: a
// chart of kind 26 adds 2600 to the hash. Changing how this is computed makes parameters saved
// earlier fail the comparison on restore.
uint32_t Graphe::_dwCalcCheckSumParametres() const {
    return static_cast<uint32_t>(m_clParamDemande.stDivers.eType) * 100u + dwHashValT(pszGetTitre());
}

void Graphe::AutoRestaureParametre() {
    if (!m_clParamDemande.stDivers.bPersistance || !m_piPersistance || bPersistanceCoupee()) return;
    CTString sChemin;
    _ConstruitCheminPersistance(&sChemin);
    if (!bCheminValide(sChemin)) return;
    // Kept in the member because AutoSauveParametre writes this value and does not calculate it
    // again.
    m_dwCheckSumParametres = _dwCalcCheckSumParametres();
    // The largest 32-bit value has 10 digits, so 16 characters hold it with its terminator.
    wchar_t szCheckSum[16];
    std::swprintf(szCheckSum, 16, L"%u", m_dwCheckSumParametres);
    wchar_t* pszLu = nullptr;
    m_piPersistance->bLitValeur(sChemin.pszGet(), VALEUR_CHECKSUM, L"", &pszLu);
    CTString sLu;
    sLu.Set(pszLu);
    if (pszLu) m_piPersistance->LibereValeur(pszLu);
    // With nothing saved yet the text read is empty and never equals a number, so the chart keeps
    // its current parameters.
    if (!sLu.bEstEgalI(szCheckSum)) return;
    char* pszTexte = nullptr;
    m_piPersistance->bLitValeurA(sChemin.pszGet(), VALEUR_PARAMETRES, "", &pszTexte);
    if (pszTexte && *pszTexte) {
        CXError clErreur(&gstMyModuleInfo6);
        bDeserialiseParametres(GRF_piBoutiqueGraphe(*this), pszTexte, &clErreur);
    }
    // Tested apart from the content, since an empty text that was allocated must be given back
    // too.
    if (pszTexte) m_piPersistance->LibereValeurA(pszTexte);
}

void Graphe::AutoSauveParametre() {
    // Saving goes by the flag of the drawing parameters, whereas restoring goes by that of the
    // requested ones.
    if (!m_clParamDessin.stDivers.bPersistance || !m_piPersistance || bPersistanceCoupee()) return;
    CTString sChemin;
    _ConstruitCheminPersistance(&sChemin);
    if (!bCheminValide(sChemin)) return;
    CXYString<char> sTexte;
    CXError clErreur(&gstMyModuleInfo6);
    // Nothing is stored when the document cannot be written: the values
    // saved before stay as they were.
    if (!bSerialiseParametres(GRF_piBoutiqueGraphe(*this), &sTexte, &clErreur)) return;
    m_piPersistance->EcritValeurA(sChemin.pszGet(), VALEUR_PARAMETRES, sTexte.pszGet() ? sTexte.pszGet() : "",
                                  CODE_PAGE_UTF8, 0, m_piVM);
    wchar_t szCheckSum[16];
    std::swprintf(szCheckSum, 16, L"%u", m_dwCheckSumParametres);
    m_piPersistance->EcritValeur(sChemin.pszGet(), VALEUR_CHECKSUM, szCheckSum, 0, m_piVM);
}
