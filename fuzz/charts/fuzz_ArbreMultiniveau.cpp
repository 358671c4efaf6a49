// Fuzzes the multi-level pie's reading of category labels as TAB-separated
// paths: the portion tree built from them, its values, its lookups by path,
// the zoom growth, and the chart's own build with labels and colours.
//
// Input: a first byte of settings (bits 1-2 the percentage mode, bits 4-7
// the growth factor t = n / 15), then a text (sFuzzTexteSelonPremierOctet:
// bit 0 of the first byte for wide characters) whose lines ("\n") are the
// category labels; category i has the value (7 i + its length) mod 11, less
// 1 every fifth one (a negative value refuses the chart's tree).
//
// Every portion's value is at least the sum of its children's; each child
// is one level below its parent; a label naming something reaches a
// portion whose path is the label without its empty levels (names compared
// without regard to case); the growth keeps the root's value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "base/text/STRLocale.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/pie/PortionSecteurMultiniveau.h"
#include "charts/pie/SecteurMultiniveau.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::wstring sMinuscule(std::wstring s) {
    if (!s.empty()) STR_ToLower(s.data());
    return s;
}

// The label without its empty levels.
std::wstring sSansNiveauVide(const std::wstring& s) {
    std::wstring r, champ;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == L'\t') {
            if (!champ.empty()) r += (r.empty() ? L"" : L"\t") + champ;
            champ.clear();
        } else {
            champ.push_back(s[i]);
        }
    }
    return r;
}

// Pre-order walk through the links.
template <typename F>
void Parcours(CPortionSecteurMultiniveau* pRacine, F&& fn) {
    CPortionSecteurMultiniveau* p = pRacine;
    while (p) {
        fn(p);
        if (p->pclPremierFils) {
            p = p->pclPremierFils;
            continue;
        }
        while (p && p != pRacine && !p->pclSuivant) p = p->pclParent;
        p = (p && p != pRacine) ? p->pclSuivant : nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    // The host's locale service journals every call (names are folded to
    // lower case one character at a time): emptied at each input, so that a
    // long run does not grow without bound.
    static_cast<CHostInfoLocale*>(CInformationDLL::ms_piInfoLocale)->EffaceJournal();
    if (n < 1) return 0;
    const uint8_t nReglages = pby[0];
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pby, n);
    std::vector<std::wstring> asLabels(1);
    for (wchar_t c : sTexte) {
        if (c == L'\n') {
            if (asLabels.size() >= 256) break;
            asLabels.emplace_back();
        } else {
            asLabels.back().push_back(c);
        }
    }
    const auto dValeur = [&](size_t i) {
        return static_cast<double>((7 * i + asLabels[i].size()) % 11) - (i % 5 == 4 ? 1 : 0);
    };

    CArbreSecteurMultiniveau a;
    for (size_t i = 0; i < asLabels.size(); ++i) {
        const double v = std::fabs(dValeur(i));
        if (asLabels[i].empty())
            a.AddPortionSimple(L"", 0xFBADC0DE, static_cast<int>(i + 1), static_cast<int>(i % 3), v);
        else
            a.AddPortionChemin(asLabels[i].c_str(), 0xFBADC0DE, static_cast<int>(i + 1), static_cast<int>(i % 3), v);
    }
    a.CalculeValeurPortion();
    Parcours(&a, [](CPortionSecteurMultiniveau* p) {
        double s = 0;
        for (CPortionSecteurMultiniveau* c = p->pclPremierFils; c; c = c->pclSuivant) {
            Verifie(c->pclParent == p && c->nNiveau == p->nNiveau + 1);
            s += c->dValeur;
        }
        Verifie(p->dValeur >= s && p->dValeur >= 0);
    });
    CPortionSecteurMultiniveau* pChoisi = &a;
    for (const std::wstring& s : asLabels) {
        const std::wstring sAttendu = sSansNiveauVide(s);
        if (sAttendu.empty()) continue;
        CPortionSecteurMultiniveau* p = a.pclFindPortion(s.c_str());
        Verifie(p != nullptr);
        CTString sChemin;
        p->GetChemin(sChemin);
        Verifie(sMinuscule(sChemin.pszGet() ? sChemin.pszGet() : L"") == sMinuscule(sAttendu));
        if (pChoisi == &a || (nReglages & 8)) pChoisi = p;
    }
    const double dTotal = a.dValeur;
    pChoisi->AugmenteTaillePortion((nReglages >> 4) / 15.0);
    Verifie(std::fabs(a.dValeur - dTotal) <= 1e-9 * (1 + dTotal));
    Parcours(&a, [](CPortionSecteurMultiniveau* p) { Verifie(std::isfinite(p->dValeur) && p->dValeur >= -1e-9); });

    // The chart's own build from its categories, its labels and colours.
    std::unique_ptr<CSecteurMultiniveau> g(static_cast<CSecteurMultiniveau*>(Graphe::s_pclNewGraphe(36)));
    for (size_t i = 0; i < asLabels.size(); ++i) g->SetValeurPourLibelleCategorie(asLabels[i].c_str(), 1, dValeur(i));
    g->clGetParamDemande().eSunburstComplement = (nReglages >> 1) & 3;
    g->clGetParamDemande().anComplements[0] = g->clGetParamDemande().anComplements[1] =
        g->clGetParamDemande().anComplements[2] = 1;
    g->clGetParamDemande().sRacineSunburst.Set(asLabels[0].c_str());
    g->CopieParamPourDessin();
    if (g->__bConstruitArbre()) {
        g->pclGetArbre()->CalculeLabelsEtCouleurs(g.get(), g->pclGetRacineCourante());
        g->_vMiseAJourInfoXY(0, 0, -1);
    }
    return 0;
}
