// The chart control in a window against the real charts module, loaded into
// the library shop as module 6 the way the host loads it: the chart bound
// when the window creates the control and unregistered when it closes,
// texts and parameter blocks pushed to the chart and pulled back, and series
// records written by the chart module, kept by the control and read back by
// the module.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IKLLibrary.h"
#include "base/abi/IPeintre.h"
#include "base/serial/SimpleBuffer.h"
#include "base/runtime/DLLExecution.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/ParamGraphe.h"
#include "gui/controles/VueChampImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleChampGraphe.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/driver/Pilote.h"
#include "host/services/HostBoutique.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace test_champ_graphe_module {

using namespace kvchampessai;
using PFN_Query = void* (*)(int);

// The information block of a new series (size word, source kind, three
// source texts).
struct STInfoSerie {
    int32_t nTaille = 32;
    int32_t eSource = 0;
    const wchar_t* apszParam[3] = {};
};

class ChampGrapheModule : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(6, KV_GRFMOD_PATH, sErreur)) << sErreur;
        m_pfnQuery = kvhost::ModuleBoutique(6)->Symbole<PFN_Query>("pQueryProxy");
        ASSERT_NE(m_pfnQuery, nullptr);
        // The machine knows the module object the gate's run-time factory
        // belongs to: the loaded module's own, which the language functions
        // called through the driver use too.
        m_piGRF = kvhost::ModuleBoutique(6)->Objet();
        ASSERT_NE(m_piGRF, nullptr);
        m_vm.SetObjetComposante(6, m_piGRF);
        m_piBoutiqueAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        OuvreFenetre(400, 300);
    }
    void TearDown() override {
        FermeFenetre();
        CInformationDLL::ms_piLibShop = m_piBoutiqueAvant;
        m_vm.SetObjetComposante(6, nullptr);
        CFenetreOuverteEssai::TearDown();
        kvhost::DechargeModuleBoutique(6);
    }
    // A chart control placed in the window and created with it.
    CChampGraphe& Ajoute() {
        auto* pcl = new CChampGraphe;
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetQWID(0x500);
        PlaceChamp(pcl, 10, 10, 300, 200);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return *pcl;
    }
    // The chart registered under that name in the module object, asked
    // through a gate of the module (counted; null when absent).
    IGraphe* piGrapheInscrit(const wchar_t* pszNom) {
        auto* piGate = static_cast<IGrfGate*>(m_pfnQuery(42));
        if (!piGate) return nullptr;
        IGrf* piGrf = piGate->piGetGrfLibrary(m_piGRF);
        piGate->Release();
        if (!piGrf) return nullptr;
        IGraphe* pi = piGrf->vpiGetGraphe(pszNom);
        piGrf->dwReleaseGrf();
        return pi;
    }

    PFN_Query m_pfnQuery = nullptr;
    IKLLibrary* m_piGRF = nullptr;
    ILibShop* m_piBoutiqueAvant = nullptr;
};

// The window creates the control: the module's run-time factory makes the
// chart, registered under the control's name, with the control as its
// drawing support; closing the window gives the chart back, and the
// registry loses it.
TEST_F(ChampGrapheModule, ChartBoundOnWindowCreationAndUnregisteredOnClosing) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetVersion(), kvgraphe::VERSION_GRAPHE);
    EXPECT_TRUE(pi->bValide());
    EXPECT_TRUE(pi->bLienFort());
    EXPECT_NE(pi->pclCastToGrapheImpl(), nullptr);
    ASSERT_NE(c.pclGetGrf(), nullptr);
    EXPECT_EQ(c.pclGetGrf()->nGetVersion(), 3);
    ISupportDessinGraphe* piSupport = pi->piGetSupportDessin();
    EXPECT_EQ(piSupport, static_cast<ISupportDessinGraphe*>(&c));
    if (piSupport) piSupport->dwReleaseSupport();

    const std::wstring sNom = pi->pcszGetNomKL() ? pi->pcszGetNomKL() : L"";
    IGraphe* piInscrit = piGrapheInscrit(sNom.c_str());
    EXPECT_EQ(piInscrit, pi);
    if (piInscrit) piInscrit->dwReleaseGrf();

    FermeFenetre();
    EXPECT_EQ(piGrapheInscrit(sNom.c_str()), nullptr);
}

// Outside a running window the control takes an edit-time factory: its
// chart is in no registry, takes the control's name, and goes with the
// control.
TEST_F(ChampGrapheModule, OutsideARunningWindowTheChartIsAnEditTimeOne) {
    auto* pcl = new CChampGraphe;
    ASSERT_GE(pcl->hResInit(), 0);
    pcl->CChampImage::SetName(L"GRF_Apercu");
    pcl->InitSurOnCreate(nullptr, 0, 0);
    IGraphe* pi = pcl->pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(pi->bValide());
    ASSERT_NE(pcl->pclGetGrf(), nullptr);
    EXPECT_EQ(pcl->pclGetGrf()->vpiGetGraphe(L"GRF_Apercu"), nullptr);
    EXPECT_EQ(piGrapheInscrit(L"GRF_Apercu"), nullptr);
    // An edit-time chart can be renamed through its interface.
    pi->SetNomKL(L"GRF_Autre");
    EXPECT_STREQ(pi->pcszGetNomKL(), L"GRF_Autre");
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

// The language functions by name reach the chart the control holds: its
// series are the ones the functions write, and the control's chart (a
// strong link) is only emptied by grSupprimeTout.
TEST_F(ChampGrapheModule, LanguageFunctionsByNameReachTheControlsChart) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    const std::wstring sNom = pi->pcszGetNomKL() ? pi->pcszGetNomKL() : L"";
    kvhost::CPilote pilote(*kvhost::ModuleBoutique(6));
    auto appelle = [&](const char* pszFonction, const std::vector<kvhost::CArgumentPilote>& args) {
        kvhost::CResultatPilote res;
        std::string sErreur;
        const bool b = pilote.bAppelle(pszFonction, args, res, sErreur);
        EXPECT_TRUE(b && !res.bErreur()) << pszFonction << ": " << sErreur << " " << res.nErreurCode;
        return res;
    };
    const auto nom = kvhost::CArgumentPilote::Texte(sNom.c_str());
    appelle("grAjouteDonnee", {nom, kvhost::CArgumentPilote::Entier(1), kvhost::CArgumentPilote::Reel(3.5)});
    appelle("grEtiquetteSerie", {nom, kvhost::CArgumentPilote::Entier(1), kvhost::CArgumentPilote::Texte(L"Sud")});
    EXPECT_EQ(pi->nGetNumSeries(), 1);
    // Pulled by the control: the series it now holds is the chart's.
    ASSERT_TRUE(c._bSynchroSeries(1));
    EXPECT_STREQ(c.pcszGetSeriesTitre(), L"Sud\r\n");
    appelle("grSupprimeTout", {nom});
    EXPECT_TRUE(pi->bValide());
    EXPECT_EQ(pi->nGetNumSeries(), 0);
    EXPECT_EQ(appelle("grExiste", {nom}).nEntier, 1);
}

// What the control sets reaches the chart's requested parameters, and what
// the chart holds is what the control's getters read.
TEST_F(ChampGrapheModule, TextsAndBlocksArePushedAndPulled) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);

    EXPECT_TRUE(c.bSetTexte(0, L"Ventes"));
    EXPECT_STREQ(pi->pcszGetTexte(0), L"Ventes");
    ASSERT_TRUE(pi->bSetTexte(1, L"Trimestre"));
    EXPECT_STREQ(c.pcszGetTexte(1), L"Trimestre");

    // Miscellaneous block: pushed, then changed in the chart and pulled.
    c.SetPosLegende(2);
    STGrapheInfoDivers stDivers;
    void* p = &stDivers;
    ASSERT_TRUE(pi->bGetDivers(&p));
    ASSERT_NE(p, static_cast<void*>(&stDivers));
    auto* pstDivers = static_cast<STGrapheInfoDivers*>(p);
    EXPECT_EQ(pstDivers->ePosLegende, 2);
    pstDivers->ePosLegende = 4;
    EXPECT_EQ(c.eGetPosLegende(), 4);

    // Axes and 3D blocks.
    c.SetPasX(5);
    STGrapheInfoAxes stAxes;
    p = &stAxes;
    ASSERT_TRUE(pi->bGetAxes(&p));
    EXPECT_EQ(static_cast<STGrapheInfoAxes*>(p)->dPasX, 5.0);
    c.Set3DXRotation(0.5);
    STGrapheInfo3D st3D;
    p = &st3D;
    ASSERT_TRUE(pi->bGet3D(&p));
    EXPECT_EQ(static_cast<STGrapheInfo3D*>(p)->d3DXRotation, 0.5);

    // The four complement switches.
    c.SetComplement(1, true);
    int32_t an[4] = {};
    ASSERT_TRUE(pi->bGetEtatComplements(an, 4));
    EXPECT_EQ(an[1], 1);
}

// The chart style's fonts and colours reach the chart's font blocks through
// the font setter (a full block of 164 bytes), and the chart's text colour
// comes back to the style.
TEST_F(ChampGrapheModule, StyleFontsReachTheChartsFontBlocks) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    CStyleChampGraphe* pclStyle = c.pclGetStyleGraphe();
    ASSERT_NE(pclStyle, nullptr);
    for (int i = 0; i < 5; ++i) {
        tagLOGFONTW st{};
        st.lfHeight = -10 - i;
        st.lfWeight = 700;
        std::wcscpy(st.lfFaceName, i == 3 ? L"Courier" : L"DejaVu Sans");
        pclStyle->SetPoliceTexte(i, st);
        pclStyle->SetCouleurTexte(i, CCouleur(0x102030u + static_cast<unsigned>(i)));
    }
    c.onModifStyle();
    STGrapheInfoPolice* apst[5] = {};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        STGrapheInfoPolice st;
        void* p = &st;
        ASSERT_TRUE(pi->bGetPolice(i, &p));
        apst[i] = static_cast<STGrapheInfoPolice*>(p);
        EXPECT_EQ(apst[i]->nTaille, STGrapheInfoPolice::TAILLE);
        EXPECT_EQ(apst[i]->stPolice.nHauteur, -10 - i);
        EXPECT_EQ(apst[i]->stPolice.nGraisse, 700);
        EXPECT_EQ(apst[i]->clCouleur, 0x102030u + static_cast<unsigned>(i));
    }
    EXPECT_EQ(apst[3]->stPolice.tabNomPolice[0], static_cast<uint32_t>(L'C'));
    // Pulled back: the chart's text colour goes to the style.
    apst[1]->clCouleur = 0x00FF00u;
    c.GetStyle();
    EXPECT_EQ(pclStyle->clGetCouleurTexte(1).nGetValeur(), 0x00FF00u);
    // The style's palette handed to the chart (which counts it) and taken
    // back.
    pclStyle->SetFlagPalette(3);
    IPaletteDonneCouleur* piPalette = pclStyle->piGetPalette();
    c.onModifStyle();
    pclStyle->SetFlagPalette(0);
    c.onModifStyle();
    if (piPalette) piPalette->Release();
}

// A series asked by number from the language (the control's sub-object):
// the chart makes it through its series information block, and the control
// hands the chart's live series.
TEST_F(ChampGrapheModule, SeriesAskedByNumberAreMadeByTheChart) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    ISerie* piSerie = nullptr;
    ASSERT_NE(c.pvGetSousObjetGraphe(kvvaleursessai::Entier(2), &piSerie), nullptr);
    ASSERT_NE(piSerie, nullptr);
    EXPECT_EQ(pi->nGetNumSeries(), 2);
    ISerie* piDeux = pi->piGetSerie(1);
    EXPECT_EQ(piDeux, piSerie);
    if (piDeux) piDeux->dwReleaseGrf();
    // Asked again: the same series, nothing more made.
    ISerie* piEncore = nullptr;
    c.pvGetSousObjetGraphe(kvvaleursessai::Entier(2), &piEncore);
    EXPECT_EQ(piEncore, piSerie);
    EXPECT_EQ(pi->nGetNumSeries(), 2);
    // Number 0 does not exist.
    EXPECT_EQ(c.pvGetSousObjetGraphe(kvvaleursessai::Entier(0), &piEncore), nullptr);
}

// A series of the chart is written by the module into the control's series
// buffer, and the control's buffer given back is read by the module: the
// chart has the same series again.
TEST_F(ChampGrapheModule, SeriesRecordsGoFromTheModuleToTheControlAndBack) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    STInfoSerie st;
    st.apszParam[0] = L"1;2;3";
    ISerie* piSerie = pi->piCreeSerie(0, &st);
    ASSERT_NE(piSerie, nullptr);
    piSerie->SetSerieLabel(L"Nord");
    piSerie->SetColor(0x00336699);
    piSerie->dwReleaseGrf();

    CSimpleBuffer* pclBuffer = c.pclGetSeries();
    ASSERT_NE(pclBuffer, nullptr);
    const auto* pby = static_cast<const uint8_t*>(pclBuffer->pGetBuffer());
    const std::vector<uint8_t> v(pby, pby + pclBuffer->nGetSize());
    c.LibereSeries(pclBuffer);
    ASSERT_GT(v.size(), 8u);

    ASSERT_TRUE(pi->bSupprimeToutesSeries());
    ASSERT_EQ(pi->nGetNumSeries(), 0);
    ASSERT_TRUE(c.SetSeries(v.data(), static_cast<uint32_t>(v.size())));
    ASSERT_EQ(pi->nGetNumSeries(), 1);
    ISerie* piRelue = pi->piGetSerie(0);
    ASSERT_NE(piRelue, nullptr);
    EXPECT_STREQ(piRelue->pcszGetSerieLabel(), L"Nord");
    EXPECT_EQ(piRelue->crGetColor(), 0x00336699u);
    EXPECT_STREQ(piRelue->pcszGetSourceParam1(), L"1;2;3");
    piRelue->dwReleaseGrf();
    EXPECT_STREQ(c.pcszGetSeriesTitre(), L"Nord\r\n");
}

// Series records of another writer (charts/series/tests/ecrit_serie.py, the
// independent writer of the record's table, run once for these two lines:
//   {"version": 7, "label": "Ouest", "couleur": 3368601, "epaisseur": 3, "p1": "4;5;6", "typepoint": 2}
//   {"version": 4, "label": "Est", "couleur": 255, "epaisseur": 2, "p1": "7;8", "typepoint": 1, "axe": 1}
// ) in the control's series buffer (count, then each record after its
// length, then an absent labels record): the module reads them into the
// bound chart.
TEST_F(ChampGrapheModule, SeriesRecordsOfAnotherWriterReachTheChart) {
    static const char* const s_apszHex[] = {
        "0700000000000000ffce88f1120000004f7565737400feed98e19966330003000000ffce88f112000000343b353b3600feed98e100"
        "00000000000200000000000000000000000000000000000000000000000000000000000000000000000001000000010000000100"
        "000001000000010000000100000001000000010000000100000000000000ffffffff9cffffff0000000000000000ffffffffffff"
        "ffffffffffffffffffff00000000",
        "04000000000000000100000045737400ff0000000200000001000000373b38000000000000000000000000000100000001000000"
        "000000000000000000000000000000000000000000000000000000000000000000010000000100000001000000010000000100"
        "00000100000001000000010000000100000000000000",
    };
    auto ajoute32 = [](std::vector<uint8_t>& v, uint32_t n) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(n >> (8 * i)));
    };
    std::vector<uint8_t> vBuffer;
    ajoute32(vBuffer, 2);
    for (const char* pszHex : s_apszHex) {
        std::vector<uint8_t> v;
        for (size_t i = 0; pszHex[i] && pszHex[i + 1]; i += 2)
            v.push_back(static_cast<uint8_t>(std::stoi(std::string(pszHex + i, 2), nullptr, 16)));
        ajoute32(vBuffer, static_cast<uint32_t>(v.size()));
        vBuffer.insert(vBuffer.end(), v.begin(), v.end());
    }
    ajoute32(vBuffer, 0);

    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    ASSERT_TRUE(c.SetSeries(vBuffer.data(), static_cast<uint32_t>(vBuffer.size())));
    ASSERT_EQ(pi->nGetNumSeries(), 2);
    struct Attendu {
        const wchar_t* pszLabel;
        uint32_t crCouleur;
        int nEpaisseur, eTypePoint, bAxe;
        const wchar_t* pszSource;
    } tab[] = {{L"Ouest", 0x336699, 3, 2, 0, L"4;5;6"}, {L"Est", 0xFF, 2, 1, 1, L"7;8"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ISerie* piSerie = pi->piGetSerie(i);
        ASSERT_NE(piSerie, nullptr);
        EXPECT_STREQ(piSerie->pcszGetSerieLabel(), tab[i].pszLabel);
        EXPECT_EQ(piSerie->crGetColor(), tab[i].crCouleur);
        EXPECT_EQ(piSerie->nGetEpaisseur(), tab[i].nEpaisseur);
        EXPECT_EQ(piSerie->eGetTypePoint(), tab[i].eTypePoint);
        EXPECT_EQ(piSerie->bGetAxeSecondaire(), tab[i].bAxe);
        EXPECT_STREQ(piSerie->pcszGetSourceParam1(), tab[i].pszSource);
        piSerie->dwReleaseGrf();
    }
}

// The chart draws itself into the control's view cache through the
// control's drawing support: at a paint (the cache built with the control's
// background, then the chart's drawing opened and closed on it), and when
// the language draws it outside a paint (a new cache, which the next paint
// shows). The recording painter's journal shows the chart's drawing.
TEST_F(ChampGrapheModule, TheChartDrawsIntoTheViewsCache) {
    kvessai::CApiPeintre api;
    ASSERT_NE(api.pfnSetRendu, nullptr);
    ASSERT_NE(api.pfnJournal, nullptr);
    api.pfnSetRendu(1);
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    auto* pclVue = dynamic_cast<CVueChampImage*>(c.pclGetVue());
    ASSERT_NE(pclVue, nullptr);
    IPeintre* piCache = nullptr;
    auto journalCache = [&] {
        if (piCache) piCache->Release();
        piCache = pclVue->vpiGetCacheGraphe();
        return piCache ? std::string(api.pfnJournal(piCache)) : std::string();
    };
    auto dessineChart = [](const std::string& s) {
        const size_t nFond = s.find("RemplitRectangle B:0,#ffffffff");
        const size_t nOuvre = s.find("OuvreDessin");
        return nFond != std::string::npos && nOuvre != std::string::npos && nFond < nOuvre &&
               s.find("FermeDessin", nOuvre) != std::string::npos;
    };

    // A paint: the cache is built with the chart drawn into it.
    IPeintre* piEcran = CInfoDessin::piCreePeintreMemoire(CSize2D(400, 300), 3, 0, nullptr);
    ASSERT_NE(piEcran, nullptr);
    pclVue->vInvalidateCacheGraphe();
    {
        CInfoDessin clDessin(piEcran);
        pclVue->vDessinClientAt(clDessin);
    }
    EXPECT_TRUE(pclVue->bCacheGrapheValide());
    std::string s = journalCache();
    EXPECT_TRUE(dessineChart(s)) << s;
    EXPECT_FALSE(pclVue->bDessinGrapheEnCours());
    IPeintre* const piPremier = piCache;  // held to the end: compared below
    if (piPremier) piPremier->AddRef();

    // Outside a paint: the chart's drawing makes a new cache, valid for the
    // next paint.
    pclVue->vInvalidateCacheGraphe();
    pi->Dessine(c.piGetVM(), nullptr);
    EXPECT_TRUE(pclVue->bCacheGrapheValide());
    s = journalCache();
    EXPECT_TRUE(dessineChart(s)) << s;
    EXPECT_NE(piCache, piPremier);
    if (piCache) piCache->Release();
    if (piPremier) piPremier->Release();
    piEcran->Release();
    api.pfnSetRendu(-1);
}

}  // namespace test_champ_graphe_module

namespace test_champ_graphe_module {

// The chart's font block as the control reads it after the chart object
// was replaced (a drawing of another kind makes a new object): asked again
// of the chart, never read from the object that went (AddressSanitizer
// reported the old blocks' reads here), when read and when pushed back.
TEST_F(ChampGrapheModule, FontBlocksAreAskedAgainAfterTheChartObjectIsReplaced) {
    CChampGraphe& c = Ajoute();
    IGraphe* pi = c.pclGetGraphe();
    ASSERT_NE(pi, nullptr);
    c._bSynchro(1);
    STGrapheInfoPolice* pstAvant = c.pstGetPolice(0);
    ASSERT_NE(pstAvant, nullptr);
    const uint32_t crAvant = pstAvant->clCouleur;
    void* pAvant = pi->pclCastToGrapheImpl();
    c.SetTypeGraphe(4);
    pi->Dessine(c.piGetVM(), nullptr);
    ASSERT_NE(pi->pclCastToGrapheImpl(), pAvant) << "the drawing made a new chart object";
    STGrapheInfoPolice* pst = c.pstGetPolice(0);
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(pst->clCouleur, crAvant);
    // Written back through the blocks asked again.
    EXPECT_TRUE(c._bSynchro(0));
    EXPECT_EQ(c.pstGetPolice(0)->clCouleur, crAvant);
}

// A chart made elsewhere and attached to the control, then replaced by
// another: the control gives back only the reference it took, so its maker
// still holds a live interface (AddressSanitizer reported the freed
// interface's use here).
TEST_F(ChampGrapheModule, AChartAttachedFromElsewhereStaysWithItsMaker) {
    CChampGraphe& c = Ajoute();
    auto* piGate = static_cast<IGrfGate*>(m_pfnQuery(42));
    ASSERT_NE(piGate, nullptr);
    IGrf* piGrf = piGate->piGetGrfLibrary(m_piGRF);
    piGate->Release();
    ASSERT_NE(piGrf, nullptr);
    IGraphe* piB = piGrf->piCreeGraphe(L"GRF_Ailleurs", 1);
    IGraphe* piC = piGrf->piCreeGraphe(L"GRF_Autre", 2);
    ASSERT_NE(piB, nullptr);
    ASSERT_NE(piC, nullptr);
    c.AttacheGraphe(piB);
    EXPECT_EQ(c.pclGetGraphe(), piB);
    c.AttacheGraphe(piC);
    EXPECT_EQ(c.pclGetGraphe(), piC);
    // The maker's chart is whole.
    EXPECT_TRUE(piB->bValide());
    EXPECT_STREQ(piB->pcszGetNomKL(), L"GRF_Ailleurs");
    c.AttacheGraphe(nullptr);
    EXPECT_TRUE(piC->bValide());
    piGrf->LibereGraphe(piB);
    piGrf->LibereGraphe(piC);
    piGrf->dwReleaseGrf();
}

}  // namespace test_champ_graphe_module

namespace test_champ_graphe_module {

// A window's chart control whose series reads a data file (loaded by the
// fixture loader) through the database context of its window, which the
// virtual machine gave the application: the chart takes the context the
// control hands it at each drawing. Before the first drawing the chart has
// none (the source is refused, 60015); after it the source is taken and the
// next drawing reads the file's values, in its default key order.
TEST_F(ChampGrapheModule, ASeriesReadsADataFileThroughTheWindowsContext) {
    char sz[] = "/tmp/kvgui_grf_base_XXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    const std::string sDossier = sz;
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    kvdb::SChargement ch;
    ch.sDossier = sDossier + "/.kvdb";
    ch.sSchema = "table RELEVE\nitem IDReleve 5\nitem Temp 7\nkey IDReleve unique\n";
    ch.mapCSV = {{L"RELEVE", "IDReleve,Temp\n3,2\n1,5\n2,-1.5\n"}};
    std::string sErreur;
    std::shared_ptr<kvdb::CBase> pBase = kvdb::pCharge(ch, &sErreur);
    ASSERT_TRUE(pBase) << sErreur;
    {
        kvdb::CContexteDB clContexte(pBase);
        const std::string sChemin = sDossier + "/releve.fic";
        std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(L"RELEVE");
        ASSERT_TRUE(clContexte.vbHDeclareFichier(L"RELEVE", std::wstring(sChemin.begin(), sChemin.end()).c_str(), L""));
        gpclExe->UseNQContext(&clContexte);

        CChampGraphe& c = Ajoute();
        IGraphe* pi = c.pclGetGraphe();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(CChampGraphe::s_piContexteFenetre(&c), static_cast<INQContextExtended*>(&clContexte));
        // Any control of the window reaches it through its parent.
        EXPECT_EQ(c.pclGetNQContext(), static_cast<INQContextExtended*>(&clContexte));
        auto* pclVue = dynamic_cast<CVueChampImage*>(c.pclGetVue());
        ASSERT_NE(pclVue, nullptr);
        auto peint = [&] {
            IPeintre* piEcran = CInfoDessin::piCreePeintreMemoire(CSize2D(400, 300), 3, 0, nullptr);
            ASSERT_NE(piEcran, nullptr);
            pclVue->vInvalidateCacheGraphe();
            {
                CInfoDessin clDessin(piEcran);
                pclVue->vDessinClientAt(clDessin);
            }
            piEcran->Release();
        };
        kvhost::CPilote pilote(*kvhost::ModuleBoutique(6));
        const std::wstring sNom = pi->pcszGetNomKL() ? pi->pcszGetNomKL() : L"";
        auto source = [&] {
            kvhost::CResultatPilote res;
            std::string s;
            pilote.bAppelle("grSourceSerie",
                            {kvhost::CArgumentPilote::Texte(sNom.c_str()), kvhost::CArgumentPilote::Entier(1),
                             kvhost::CArgumentPilote::Entier(2), kvhost::CArgumentPilote::Texte(L"RELEVE"),
                             kvhost::CArgumentPilote::Texte(L"Temp")},
                            res, s);
            return res.bErreur() ? res.nErreurCode : 0u;
        };
        EXPECT_EQ(source(), 60015u) << "no context before the first drawing";
        peint();
        ASSERT_EQ(source(), 0u);
        peint();
        ISerie* piSerie = pi->piGetSerie(0);
        ASSERT_NE(piSerie, nullptr);
        std::vector<double> tab;
        for (int k = 1; k <= 3; ++k) {
            CAny a;
            double d = 0;
            EXPECT_TRUE(piSerie->bGetValeur(k, a)) << k;
            EXPECT_EQ(a.nGetREAL(&d), 0) << k;
            tab.push_back(d);
        }
        piSerie->dwReleaseGrf();
        EXPECT_EQ(tab, (std::vector<double>{5, -1.5, 2}));
        // The chart's reference on the context goes with the window.
        FermeFenetre();
        gpclExe->UseNQContext(nullptr);
    }
    kvdb::CContexteDB::SetConvertisseur(nullptr);
    std::filesystem::remove_all(sDossier);
}

}  // namespace test_champ_graphe_module
