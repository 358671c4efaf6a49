// What the pie tests share: a pie of a kind drawn through the painter
// stand-in (recording or raster back end) on a support of a given size,
// with values, labels and colours set on series 1.
#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/values/Any.h"
#include "charts/model/GrapheTypes.h"
#include "charts/series/Data.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

namespace kvsecteuressai {

using kvgrfessai::CApiPeintre;
using kvgrfessai::CSupportDessinEssai;

// A chart of one kind whose series 1 holds the values; category c gets the
// label and point colour given (0xFBADC0DE: none).
struct CSecteurEssai {
    CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CSecteur* s = nullptr;
    int nRendu;

    explicit CSecteurEssai(int eType, int nRenduPeintre = 1, int nLargeur = 320, int nHauteur = 240)
        : p(Graphe::s_pclNewGraphe(eType)), nRendu(nRenduPeintre) {
        s = dynamic_cast<CSecteur*>(p.get());
        support.szTaille = tagSIZE{nLargeur, nHauteur};
        kvgrf_essai::PoseSurSupport(*p, support, L"S");
        p->SetPosLegende(0);
        p->SetPosTitre(0);
    }
    ~CSecteurEssai() { p->SetDestinationPeintre(nullptr); }
    void Valeurs(const std::vector<double>& tab, const std::vector<uint32_t>& couleurs = {}) {
        CData& d = p->clGetData();
        for (size_t i = 0; i < tab.size(); ++i) {
            const int c = static_cast<int>(i) + 1;
            d.bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, tab[i], p->eGetTypeGraphe());
            if (i < couleurs.size()) d.bSetCouleurPoint(1, c, couleurs[i]);
        }
    }
    void Labels(const std::vector<std::wstring>& tab) {
        for (size_t i = 0; i < tab.size(); ++i) {
            CAny cl;
            cl.__SetType(ANYTYPE_KLDSTRW);
            cl.SetValueFromUNICODE(tab[i].c_str());
            p->SetLabelCategorie(static_cast<int>(i) + 1, cl);
        }
    }
    // Both parameter sets: the drawing copies the requested ones.
    CParamGraphe& Param() { return p->clGetParamDemande(); }
    // Draws; the recording painter's lines (empty for the raster back end).
    std::vector<std::string> Dessine() {
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(nRendu);
        p->Dessine(0, 0);
        api.pfnSetRendu(-1);
        if (nRendu != 1 || !support.piPeintre) return {};
        return kvgrfessai::vLignes(api.pfnJournal(support.piPeintre));
    }
    kvtest::SImageRGBA Image() { return kvgrfessai::imgDe(support.piPeintre); }
};

// The lines that start with a painter operation's name.
inline std::vector<std::string> vAppels(const std::vector<std::string>& v, const std::string& sNom) {
    std::vector<std::string> r;
    for (const std::string& l : v)
        if (l.rfind(sNom + " ", 0) == 0 || l == sNom) r.push_back(l);
    return r;
}

inline std::string sGolden(const std::string& sNom) { return std::string(KV_GOLDEN_DIR) + "/" + sNom; }

}  // namespace kvsecteuressai
