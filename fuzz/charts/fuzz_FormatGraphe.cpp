// Fuzzes what the charts module makes of the application's number settings
// and texts: the decimal count and value of a number text (FormateDouble),
// a numeric mask text (MasqueValeur), a tooltip pattern (FormateBulle), and
// a duration mask under the module's policy (its unit letters).
//
// Input: 8 bytes of a double, 2 bytes of a decimal count (signed), then a
// text (sFuzzTexteSelonPremierOctet: bit 0 of its first byte for wide
// characters) used as mask, pattern and duration mask; bits 1 to 3 of the
// text's first byte: the text as values mask, category mode, a time scale
// with the text as date-time mask.
//
// A number text is never longer than a double's integer digits, a sign, the
// point and 15 decimals; with decimals it never ends with a zero after the
// point nor with the point itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/entree/PolitiqueGRF.h"
#include "charts/format/FormatValeur.h"
#include "charts/model/Graphe.h"
#include "charts/series/SerieCategories.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

void VerifieNombre(const CTString& s, int nDecimales) {
    const std::wstring t = s.pszGet() ? s.pszGet() : L"";
    Verifie(!t.empty() && t.size() <= 309 + 1 + 1 + 15);
    const bool bPoint = t.find(L'.') != std::wstring::npos;
    if (nDecimales != -1 && bPoint) Verifie(t.back() != L'0' && t.back() != L'.');
    if (nDecimales == 0) Verifie(!bPoint);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 10 || n > (1 << 14)) return 0;
    double d = 0;
    std::memcpy(&d, pby, sizeof d);
    int16_t nDecimales = 0;
    std::memcpy(&nDecimales, pby + 8, sizeof nDecimales);
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pby + 10, n - 10);
    const uint8_t byOptions = n > 10 ? pby[10] : 0;

    CTString s;
    FormateDouble(d, &s, nDecimales);
    VerifieNombre(s, nDecimales < -1 ? 0 : nDecimales);
    FormateDouble(d, &s, -1);
    VerifieNombre(s, -1);

    std::unique_ptr<CMasqueNumerique> pclMasque(CMasque::pclGetNewMasqueNumerique(sTexte.c_str(), pszGetChaineErreur6));
    if (pclMasque) MasqueValeur(d, &s, pclMasque.get());

    static Graphe* s_pclGraphe = [] {
        Graphe* p = Graphe::s_pclNewGraphe(2);
        IPaletteCouleurGraphe* pi = p->piGetPaletteCouleur(PROVENANCE_SERIE);
        p->clGetData().bSetValeur(pi, 1, 1, 3.5, 2);
        p->clGetData().bSetLabelSerie(pi, 1, L"Ventes", 2);
        // Category 1 carries a date-time, for the time-scale tooltips.
        CDateTimeBase t{};
        t.Set(2024, 3, 9, 14, 5, 7, 250);
        STValeurEtiquetteCategorie st;
        st.pszTexte = L"mars";
        st.pclDateHeure = &t;
        p->clGetData().pclGetCategories()->bSetEtiquetteCategorie(1, st);
        CInformationDLL::ms_dwVersionActive = 30;
        return p;
    }();
    // Bit 3: a time scale of two levels, the text as the chart's date-time mask.
    CParamGraphe& clParam = s_pclGraphe->clGetParamDessin();
    clParam.stDivers.bEchelleTemporelle = (byOptions & 8) ? 1 : 0;
    clParam.stDivers.nNbNiveauTemps = 2;
    clParam.bSetTexte(GRF_TEXTE_MASQUE_DATEHEURE, (byOptions & 8) ? sTexte.c_str() : L"");
    s_pclGraphe->clGetParamDessin().bSetTexte(3, sTexte.c_str());
    s_pclGraphe->clGetParamDessin().bSetTexte(7, (byOptions & 2) ? sTexte.c_str() : L"");
    s_pclGraphe->FormateBulle((byOptions & 4) != 0, 1, 1, d, &s);

    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    KV_InstallePolitiqueModule(GRF_stGetPolitique());
    CDureeBase clDuree{};
    clDuree.m_llDuree = static_cast<int64_t>(std::isfinite(d) ? std::fmod(d, 9.0e15) : 0);
    CXYString<wchar_t> sDuree;
    nDureeVersChaine(&clDuree, &sDuree, sTexte.c_str());
    CDureeBase clLue{};
    nChaineVersDuree(&clLue, sTexte.c_str(), sTexte.c_str());
    KV_InstallePolitiqueModule(stAvant);
    return 0;
}
