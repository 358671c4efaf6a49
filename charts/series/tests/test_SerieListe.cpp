// Series filled from the rows of a list control of a window or of a page:
// the control found by name through the virtual machine stand-in, its rows
// read through the object gate and page gate stand-ins of the library shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/abi/IPageGate.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/series/SerieListe.h"
#include "charts/testing/SeriesEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostObjGate.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostVM.h"

namespace {

using CObjetVM = kvhost::CHostVM::CObjetNomme;

CAny Entier(int n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}
CAny Reel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}
CAny TexteListe(const wchar_t* psz) {
    CAny a;
    a.SetPSTRX(psz);
    return a;
}
CAny Duree(int64_t ms) {
    CDureeBase d{ms};
    CAny a;
    a.__SetType(ANYTYPE_KLDUREE);
    a.SetValue(&d);
    return a;
}

// A chart named "G" with the stand-in virtual machine and the library shop,
// series 1 on it, and both gates emptied.
struct CGrapheListe {
    kvhost::CHostVM vm;
    kvgrf_essai::CLangueDateEssai langue;
    std::unique_ptr<Graphe> g{Graphe::s_pclNewGraphe(2)};
    CGrapheListe() {
        kvhost::ReinitialiseObjGate();
        kvhost::ReinitialisePageGate();
        g->SetNom(L"G");
        g->DupliqueVM(&vm);
        g->SetBoutique(kvhost::Boutique());
        vm.SetInfoLangue(&langue);
    }
    ~CGrapheListe() {
        kvhost::ReinitialiseObjGate();
        kvhost::ReinitialisePageGate();
    }
    CData& d() { return g->clGetData(); }
    CSerieValeurs* s() {
        if (!d().__pclGetSerie(1)) d().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1, 0, -1);
        return d().__pclGetSerie(1);
    }
    static bool bSource(CSerie* p, Graphe* pg, int eSource, const wchar_t* p1, int bConfiance, int* pnRes) {
        stSERIESOURCEINFO st{};
        st.eSource = eSource;
        st.pclGraphe = pg;
        st.pszParam1 = p1;
        st.bModeEdition = bConfiance;
        return p->bChangeType(&st, pnRes);
    }
    bool bSource(int eSource, const wchar_t* p1, int bConfiance = 0, int* pnRes = nullptr) {
        int n = 60000;
        return bSource(s(), g.get(), eSource, p1, bConfiance, pnRes ? pnRes : &n);
    }
    bool bRafraichit() { return s()->pclGetParcours()->_vbMAJValeurs(g.get(), 1); }
    std::vector<double> Valeurs() { return kvgrf_essai::ValeursSerie(s()); }
    // A control registered under its name, its rows holding the values.
    void Enregistre(const wchar_t* pszNom, CObjetVM& o, const std::vector<CAny>& valeurs,
                    kvhost::CTableProprietesHote& tab) {
        vm.EnregistreObjet(pszNom, &o);
        for (size_t i = 0; i < valeurs.size(); ++i) tab.Set(o.pLigne(int(i) + 1), 1, valeurs[i]);
    }
};

kvhost::CTableProprietesHote& ObjGate() { return kvhost::ObjGateHote().tabProprietes; }
kvhost::CTableProprietesHote& PageGate() { return kvhost::PageGateHote().tabProprietes; }

}  // namespace

// The trusted and untrusted initialisations of both kinds: a trusted
// description needs the name; otherwise the chart must give the library
// shop and the virtual machine (60015), and the control is not looked up.
TEST(SerieListe, Initialisations) {
    struct Cas {
        const char* psz;
        int eSource;
        const wchar_t* pszNom;
        int bConfiance;
        bool bVM, bBoutique;
        bool bAccepte;
        int nResultat;
        const wchar_t* pszGarde;
    } cas[] = {
        {"confiance", 4, L"FEN.INCONNU", 1, false, false, true, 60000, L"FEN.INCONNU"},
        {"confiance sans nom", 5, L"", 1, true, true, false, 60000, L""},
        {"sans machine", 4, L"FEN.LISTE", 0, false, true, false, 60015, L"FEN.LISTE"},
        {"sans boutique", 5, L"FEN.T.COL", 0, true, false, false, 60015, L"FEN.T.COL"},
        {"nom non cherche", 4, L"FEN.INCONNU", 0, true, true, true, 60000, L"FEN.INCONNU"},
        {"sans nom", 5, nullptr, 0, true, true, true, 60000, L""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.psz);
        CGrapheListe t;
        if (!k.bVM) t.g->DupliqueVM(nullptr);
        if (!k.bBoutique) t.g->SetBoutique(nullptr);
        int n = 60000;
        EXPECT_EQ(t.bSource(k.eSource, k.pszNom, k.bConfiance, &n), k.bAccepte);
        EXPECT_EQ(n, k.nResultat);
        auto* p = dynamic_cast<CSerieListe*>(t.s()->pclGetParcours());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->eGetSource(), k.eSource);
        EXPECT_EQ(std::wstring(p->vpcszGetParam1() ? p->vpcszGetParam1() : L""), k.pszGarde);
        // The copy keeps the kind and the name.
        std::unique_ptr<CSerieParcours> clone(p->vpclClone(t.s(), t.s()));
        EXPECT_EQ(clone->eGetSource(), k.eSource);
        EXPECT_EQ(std::wstring(clone->vpcszGetParam1() ? clone->vpcszGetParam1() : L""), k.pszGarde);
    }
}

// A window's list box: the row count is property 26, each row's value
// property 1; a list box is never asked its input kind. The gate is released after the walk.
TEST(SerieListe, ListeDeFenetre) {
    CGrapheListe t;
    CObjetVM liste(0, 7, 3);
    t.Enregistre(L"FEN.LISTE", liste, {Reel(10), Reel(20), Reel(30)}, ObjGate());
    ObjGate().Set(liste.pObjet(), 26, Entier(3));
    ASSERT_TRUE(t.bSource(4, L"fen.liste"));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(ObjGate().ProprietesLues(), (std::vector<int>{26, 1, 1, 1}));
    EXPECT_EQ(kvhost::ObjGateHote().nNbRelease, 1);
    // Each row object, made for the walk, is handed back to the gate once read.
    EXPECT_EQ(kvhost::ObjGateHote().vDetruits,
              (std::vector<void*>{liste.pLigne(1), liste.pLigne(2), liste.pLigne(3)}));
    EXPECT_TRUE(PageGate().ProprietesLues().empty());
    // A refresh reads the rows again from scratch.
    ObjGate().Set(liste.pObjet(), 26, Entier(1));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{10}));
    // A row without value (Null or empty) takes its category without a value:
    // the rows after it keep theirs.
    CAny clNull = Reel(5);
    clNull.SetNull();
    for (const CAny& v : {clNull, CAny()}) {
        ObjGate().Set(liste.pLigne(2), 1, v);
        ObjGate().Set(liste.pObjet(), 26, Entier(3));
        EXPECT_TRUE(t.bRafraichit());
        EXPECT_EQ(t.Valeurs(), (std::vector<double>{10, -999, 30}));
    }
    // A control that is not found, or not of a window or a page, answers false.
    ASSERT_TRUE(t.bSource(4, L"FEN.AUTRE"));
    EXPECT_FALSE(t.bRafraichit());
    CObjetVM autre(3, 7, 1);
    t.vm.EnregistreObjet(L"FEN.AUTRE", &autre);
    EXPECT_FALSE(t.bRafraichit());
}

// A table column (kind 5): the table before the last "." gives the row
// count, the rows are the column's; a name without "." reads the named
// object itself; a table that is not found leaves the column in its place.
TEST(SerieListe, ColonneDeTable) {
    CGrapheListe t;
    CObjetVM table(0, 9, 0), colonne(0, 10, 3), seule(0, 10, 2);
    t.vm.EnregistreObjet(L"FEN.TABLE", &table);
    t.Enregistre(L"FEN.TABLE.COL", colonne, {Reel(1), Reel(2), Reel(3)}, ObjGate());
    ObjGate().Set(table.pObjet(), 26, Entier(2));
    ObjGate().Set(colonne.pObjet(), 26, Entier(3));
    ASSERT_TRUE(t.bSource(5, L"FEN.TABLE.COL"));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{1, 2}));
    // As a list source (kind 4) the column gives its own row count.
    ASSERT_TRUE(t.bSource(4, L"FEN.TABLE.COL"));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{1, 2, 3}));
    t.Enregistre(L"COL", seule, {Reel(7), Reel(8)}, ObjGate());
    ObjGate().Set(seule.pObjet(), 26, Entier(2));
    ASSERT_TRUE(t.bSource(5, L"COL"));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{7, 8}));
    t.vm.EnregistreObjet(L"FEN.TABLE", nullptr);
    ASSERT_TRUE(t.bSource(5, L"FEN.TABLE.COL"));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{1, 2, 3}));
}

// A page control reads its row count from property 14 through the page
// gate and never a mask; a negative row count reads nothing; a row count
// past the slot bound stops there, keeping the rows read.
TEST(SerieListe, ControleDePage) {
    CGrapheListe t;
    CObjetVM combo(1, 8, 3);
    t.Enregistre(L"PAGE.COMBO", combo, {Reel(4), Reel(5), Reel(6)}, kvhost::PageGateHote().tabProprietes);
    PageGate().Set(combo.pObjet(), 14, Entier(3));
    ASSERT_TRUE(t.bSource(4, L"PAGE.COMBO"));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(PageGate().ProprietesLues(), (std::vector<int>{14, 1, 2, 1, 2, 1, 2}));
    EXPECT_TRUE(ObjGate().ProprietesLues().empty());
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 1);
    EXPECT_TRUE(kvhost::ObjGateHote().vDetruits.empty());  // the page gate has no release of rows

    PageGate().Set(combo.pObjet(), 14, Entier(-5));
    EXPECT_TRUE(t.bRafraichit());
    EXPECT_TRUE(t.Valeurs().empty());

    kvgrf_essai::CBorneSlotsEssai borne(5);  // categories 1 and 2 (slots 2 and 4)
    PageGate().Set(combo.pObjet(), 14, Entier(1000000));
    EXPECT_FALSE(t.bRafraichit());
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{4, 5}));
    EXPECT_TRUE(t.s()->pclGetParcours()->bArreteABorne());
}

// The input kinds give the categories' label kinds: a time and a date read
// from their text, a duration passed as it is, a window date whose mask has
// 9 characters or more read as a date-time; a page date never asks a mask.
// The kind found stays in force for the rows that follow.
TEST(SerieListe, TypesDeSaisie) {
    struct Cas {
        const char* psz;
        int eFamille;
        int nSaisie;
        const wchar_t* pszMasque;
        CAny valeur;
        uint16_t wType;
        int nAnnee, nMois, nJour;
        uint32_t nHeure;
    } cas[] = {
        {"heure", 0, 20003, nullptr, TexteListe(L"12304500"), 25, -1, 0, 0, 45045000},
        {"date courte", 0, 20002, L"JJ/MM/AA", TexteListe(L"20240131"), 24, 2024, 1, 31, 0},
        {"date longue", 0, 20002, L"JJ/MM/AAAA", TexteListe(L"20240131"), 26, 2024, 1, 31, 0},
        {"date-heure", 0, 20002, L"JJ/MM/AAAA HH:mm", TexteListe(L"20240131083000000"), 26, 2024, 1, 31, 30600000},
        {"date de page", 1, 20002, L"JJ/MM/AAAA HH:mm", TexteListe(L"20240131"), 24, 2024, 1, 31, 0},
        {"heure de page", 1, 20003, nullptr, TexteListe(L"08300000"), 25, -1, 0, 0, 30600000},
        {"duree", 0, 20006, nullptr, Duree(90000), 27, -1, 0, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.psz);
        CGrapheListe t;
        kvhost::CTableProprietesHote& tab = k.eFamille == 0 ? ObjGate() : PageGate();
        CObjetVM combo(k.eFamille, 8, 2);
        t.Enregistre(L"FEN.COMBO", combo, {k.valeur, k.valeur}, tab);
        tab.Set(combo.pObjet(), k.eFamille == 0 ? 26 : 14, Entier(2));
        // Only the first row tells its input kind.
        tab.Set(combo.pLigne(1), 2, Entier(k.nSaisie));
        if (k.pszMasque) tab.Set(combo.pLigne(1), 75, TexteListe(k.pszMasque));
        CSerieCategories* pcat = t.d().pclGetCategories();
        ASSERT_NE(pcat, nullptr);
        int n = 60000;
        ASSERT_TRUE(CGrapheListe::bSource(pcat, t.g.get(), 4, L"FEN.COMBO", 0, &n));
        EXPECT_TRUE(pcat->pclGetParcours()->_vbMAJValeurs(t.g.get(), 0));
        EXPECT_EQ(pcat->wGetTypeSource(), k.wType);
        EXPECT_EQ(pcat->nGetMaxCategorieSerie(), 2);
        for (int c = 1; c <= 2; ++c) {
            SCOPED_TRACE(c);
            // Without a time mask (none in the chart or the language) a time's
            // label is empty; the time itself is kept.
            if (k.wType != 25) EXPECT_TRUE(pcat->vbExisteValeur(c));
            if (k.wType == 27) {
                CDureeBase d{};
                ASSERT_TRUE(pcat->bGetDureeCategorie(c, &d));
                EXPECT_EQ(d.m_llDuree, 90000);
                continue;
            }
            CDateTimeBase dt{};
            ASSERT_TRUE(pcat->bGetDateCategorie(c, &dt));
            if (k.nAnnee > 0) {
                EXPECT_EQ(dt.nGetAnnee(), k.nAnnee);
                EXPECT_EQ(dt.nGetMois(), k.nMois);
                EXPECT_EQ(dt.nGetJour(), k.nJour);
            }
            EXPECT_EQ(dt.m_dwHeure, k.nHeure);
        }
        std::vector<int> lues = tab.ProprietesLues();
        const bool bMasqueLu = std::find(lues.begin(), lues.end(), 75) != lues.end();
        EXPECT_EQ(bMasqueLu, k.eFamille == 0 && k.nSaisie == 20002);
    }
}

// The page gate's operations at their slots, called by raw index.
TEST(SerieListe, EmplacementsDeLaPasserellePage) {
    kvhost::ReinitialisePageGate();
    void* pi = kvhost::Boutique()->pQueryProxy(PAGEGATE_PROXY, PAGEGATE_COMPOSANTE, PAGEGATE_NOM, nullptr);
    ASSERT_EQ(pi, static_cast<IPageGate*>(&kvhost::PageGateHote()));
    int cle = 0;
    PageGate().Set(&cle, 14, Entier(12));
    CAny a;
    EXPECT_EQ((kvabitest::AppelSlot<int, void*, int, CAny*, CXError*>(pi, IPageGate::SLOT_GET_PROPRIETE, &cle, 14,
                                                                       &a, nullptr)),
              1);
    int n = 0;
    EXPECT_EQ(a.nGetINT(&n), 0);
    EXPECT_EQ(n, 12);
    EXPECT_EQ((kvabitest::AppelSlot<int, void*, int, CAny*, CXError*>(pi, IPageGate::SLOT_GET_PROPRIETE, &cle, 1,
                                                                       &a, nullptr)),
              0);
    kvabitest::AppelSlot<void>(pi, IPageGate::SLOT_RELEASE);
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 1);
    kvhost::ReinitialisePageGate();
}

// A row's text read as a date, a time or a date-time: only the whole forms
// with a real date and time are read; anything else leaves the value as it
// was (the row then holds no value).
TEST(SerieListe, LectureDuTexteDeSaisie) {
    struct Cas {
        const wchar_t* psz;
        uint16_t wType;
        bool bLu;
        uint32_t dwDate, dwHeure;
    } cas[] = {
        {L"20240131", 24, true, (2024u << 16) | (1u << 8) | 31u, 0},
        {L"20240229", 24, true, (2024u << 16) | (2u << 8) | 29u, 0},
        {L"20230229", 24, false, 0, 0},
        {L"2024013", 24, false, 0, 0},
        {L"2024O131", 24, false, 0, 0},
        {L"20240131083000", 24, false, 0, 0},
        {L"123045", 25, true, 0, 45045000},
        {L"12304512", 25, true, 0, 45045120},
        {L"123045123", 25, true, 0, 45045123},
        {L"240000", 25, false, 0, 0},
        {L"1230", 25, false, 0, 0},
        {L"20240131", 26, true, (2024u << 16) | (1u << 8) | 31u, 0},
        {L"20240131083000000", 26, true, (2024u << 16) | (1u << 8) | 31u, 30600000},
        {L"202401310830", 26, false, 0, 0},
        {L"", 26, false, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.psz, k.psz + std::wcslen(k.psz)) + " " + std::to_string(k.wType));
        CAny a = TexteListe(k.psz);
        EXPECT_EQ(CSerieListe::s_bLitDateHeure(&a, k.wType), k.bLu);
        if (!k.bLu) {
            EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLPSTRW);
            continue;
        }
        ASSERT_EQ(a.nGetTypeCode(), ANYTYPE_KLDATETIME);
        CDateTimeBase dt{};
        std::memcpy(&dt, a.pbyGetValeur(), sizeof dt);
        EXPECT_EQ(dt.m_dwDate, k.dwDate);
        EXPECT_EQ(dt.m_dwHeure, k.dwHeure);
    }
}
