// The wrapper's numbered language functions through the stand-in virtual
// machine: what the machine receives (the call, its context and the pushed
// arguments in order) and what the wrapper reads back from the answers.
#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "base/vmlink/LangageExterne.h"
#include "base/vmlink/tests/LiaisonTestOutils.h"

namespace {

const _stMyModuleInfo gstInfoJournal = {};

class CFixtureFonctionsKL : public CFixtureLiaisonVM {
protected:
    void SetUp() override {
        CFixtureLiaisonVM::SetUp();
        Lie();
        m_h = dlopen(KV_VM_PATH, RTLD_NOW);
        ASSERT_NE(nullptr, m_h);
        ASSERT_EQ(0, CLangageExterne::nKVInitDirect(m_h));
        ASSERT_EQ(0, m_le.nKVInit(0, 1, L"KVGRF"));
        kvhost::VideJournalKLE();
    }
    void TearDown() override {
        m_le.KVTerm();
        if (m_h) dlclose(m_h);
        CFixtureLiaisonVM::TearDown();
    }
    // The last call of a numbered function (reading a wide-text result may
    // add a conversion after it).
    static kvhost::CAppelKLE Derniere() {
        auto v = kvhost::JournalKLE();
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            if (it->sNom.rfind("nKLEAppelle", 0) == 0) return *it;
        return kvhost::CAppelKLE{};
    }
    static std::string sAppel() {
        const kvhost::CAppelKLE a = Derniere();
        return a.sNom + "(" + a.sArgs + ")";
    }
    void* m_h = nullptr;
    CLangageExterne m_le{&gstInfoJournal};
};

}  // namespace

TEST_F(CFixtureFonctionsKL, TheMachineReceivesTheTabledCallsAndArguments) {
    struct Cas {
        const char* psz;
        std::function<int(const kvle::CPorteKLE&)> appel;
        std::string sAppel;
        std::vector<std::string> asEmpiles;
    };
    const Cas cas[] = {
        {"TableSupprime(t,-1)", [](auto& p) { return kvle::TableSupprime(p, L"TABLE", -1); },
         "nKLEAppelle(1,7,0,1)", {"8:TABLE"}},
        {"TableSupprime(t,2)", [](auto& p) { return kvle::TableSupprime(p, L"TABLE", 2); },
         "nKLEAppelle(1,7,1,2)", {"8:TABLE", "2:2"}},
        {"dRectangle(c1=-1,c2)", [](auto& p) { return kvle::dRectangle(p, 1, 2, 3, 4, -1, 5); },
         "nKLEAppelle(61,13,0,4)", {"2:1", "2:2", "2:3", "2:4"}},
        {"dRectangle(c1,c2)", [](auto& p) { return kvle::dRectangle(p, 1, 2, 3, 4, 6, 5); },
         "nKLEAppelle(61,13,2,6)", {"2:1", "2:2", "2:3", "2:4", "2:6", "2:5"}},
        {"nListeCherche", [](auto& p) { return kvle::nListeCherche(p, L"L", L"x"); },
         "nKLEAppelle(1,93,1,3)", {"8:L", "8:x", "1:1"}},
        {"pszURLEncodeA", [](auto& p) { return int(kvle::pszURLEncodeA(p, "a b").size()); },
         "nKLEAppelle(8,297,0,1)", {"5:a b"}},
        {"pszTailleVersChaine", [](auto& p) { return int(kvle::pszTailleVersChaine(p, 1LL << 33).size()); },
         "nKLEAppelle(8,350,0,1)", {"3:8589934592"}},
        {"Sablier", [](auto& p) { return kvle::Sablier(p, true); }, "nKLEAppelle(1,90,1,1)", {"1:1"}},
        {"Ferme()", [](auto& p) { return kvle::Ferme(p); }, "nKLEAppelle(1,2,0,0)", {}},
    };
    const kvle::CPorteKLE p = m_le.Porte();
    for (const Cas& c : cas) {
        kvhost::VideJournalKLE();
        c.appel(p);
        EXPECT_EQ(c.sAppel, sAppel()) << c.psz;
        EXPECT_EQ(m_le.pGetContexte(), Derniere().pCtx) << c.psz;
        EXPECT_EQ(c.asEmpiles, Derniere().asEmpiles) << c.psz;
        EXPECT_TRUE(kvhost::EmpilesEnAttenteKLE(m_le.pGetContexte()).empty()) << c.psz;
    }
    // Texts of any length and with format characters travel as arguments.
    const std::wstring sLong(20000, L'%');
    kvhost::VideJournalKLE();
    EXPECT_EQ(0, kvle::Info(p, sLong.c_str()));
    ASSERT_EQ(1u, Derniere().asEmpiles.size());
    EXPECT_EQ("8:" + std::string(20000, '%'), Derniere().asEmpiles[0]);
}

TEST_F(CFixtureFonctionsKL, ResultsAreReadFromTheMachinesAnswers) {
    using kvhost::CValeurKLE;
    auto& r = kvhost::ReglagesKLE().reponses;
    r[{1, 9, 1}] = {0, {CValeurKLE::Entier(7)}};
    r[{61, 7, 0}] = {0, {CValeurKLE::Entier64(1LL << 40)}};
    r[{1, 760, 0}] = {0, {CValeurKLE::Booleen(true)}};
    r[{1, 19, 0}] = {3, {CValeurKLE::Texte("FEN")}};  // read whatever the call code
    r[{10, 28, 0}] = {0, {CValeurKLE::Entier(5)}};    // not a text
    const kvle::CPorteKLE p = m_le.Porte();
    EXPECT_EQ(7, kvle::nListeSelect(p, L"L", 1));
    EXPECT_EQ(1LL << 40, kvle::hdDebutDessin(p, L"I"));
    EXPECT_TRUE(kvle::bChampExecuteFermeture(p, L"C"));
    EXPECT_EQ(L"FEN", kvle::FenEnCours(p));
    EXPECT_EQ(L"", kvle::szNetAdresseIP(p));
}

TEST_F(CFixtureFonctionsKL, FAAParametreResumesTheMachineAfterAFailure) {
    const kvle::CPorteKLE p = m_le.Porte();
    kvhost::ReglagesKLE().reponses[{1, 675, 0}] = {4, {}};
    // A failed call hands back what the resume answers, whatever it is.
    for (int nReprise : {0, 7, 3}) {
        kvhost::VideJournalKLE();
        kvhost::ReglagesKLE().nResultatReprise = nReprise;
        EXPECT_EQ(nReprise, kvle::FAAParametre(p, 2, &gstInfoJournal));
        auto lignes = Lignes();
        ASSERT_GE(lignes.size(), 2u);
        EXPECT_EQ("nKLEAppelle(1,675,0,2)", lignes[lignes.size() - 2]);
        EXPECT_EQ("KLEReprise", kvhost::JournalKLE().back().sNom);
        EXPECT_EQ(m_le.Porte().pCtx, kvhost::JournalKLE().back().pCtx);
    }
    kvhost::ReglagesKLE().nResultatReprise = 0;
    kvhost::ReglagesKLE().reponses.clear();
    kvhost::VideJournalKLE();
    EXPECT_EQ(0, kvle::FAAParametre(p, 2, &gstInfoJournal));
    EXPECT_EQ("nKLEAppelle(1,675,0,2)", sAppel());
    EXPECT_NE("KLEReprise", kvhost::JournalKLE().back().sNom);
}

TEST_F(CFixtureFonctionsKL, PropertyWritersPushTheValueThenWriteTheProperty) {
    struct Cas {
        const char* psz;
        std::function<int(const kvle::CPorteKLE&)> appel;
        std::string sLigne;
        std::vector<std::string> asEmpiles;
    };
    const Cas cas[] = {
        {"ChampChangeEtat(0)", [](auto& p) { return kvle::ChampChangeEtat(p, L"BTN", 0); },
         "nKLEEcritPropElem(BTN,22)", {"2:4"}},
        {"ChampChangeEtat(-5)", [](auto& p) { return kvle::ChampChangeEtat(p, L"BTN", -5); },
         "nKLEEcritPropElem(BTN,22)", {"2:1"}},
        {"ChampChangeEtat(7)", [](auto& p) { return kvle::ChampChangeEtat(p, L"BTN", 7); },
         "nKLEEcritPropElem(BTN,22)", {"2:0"}},
        {"ChampInvisible", [](auto& p) { return kvle::ChampInvisible(p, L"BTN"); }, "nKLEEcritPropElem(BTN,73)",
         {"1:0"}},
        {"Affiche(text)", [](auto& p) { return kvle::Affiche(p, L"SAI", L"%s%n"); }, "nKLEEcritPropElem(SAI,-1)",
         {"8:%s%n"}},
        {"AfficheSousElement", [](auto& p) { return kvle::AfficheSousElement(p, L"TAB", 2, L"COL", 9); },
         "nKLEEcritPropSousElem(TAB,2,COL,-1)", {"2:9"}},
    };
    const kvle::CPorteKLE p = m_le.Porte();
    for (const Cas& c : cas) {
        kvhost::VideJournalKLE();
        EXPECT_EQ(0, c.appel(p)) << c.psz;
        const kvhost::CAppelKLE a = kvhost::JournalKLE().back();
        EXPECT_EQ(c.sLigne, a.sNom + "(" + a.sArgs + ")") << c.psz;
        EXPECT_EQ(m_le.pGetContexte(), a.pCtx) << c.psz;
        EXPECT_EQ(c.asEmpiles, a.asEmpiles) << c.psz;
        EXPECT_TRUE(kvhost::EmpilesEnAttenteKLE(m_le.pGetContexte()).empty()) << c.psz;
    }
}

TEST_F(CFixtureFonctionsKL, ReadersTakeTheAnswerAndRefuseForgedAddresses) {
    const kvle::CPorteKLE p = m_le.Porte();
    // The stand-in answers a read with its journal line: a text that no
    // AffichePTR handed out, so no address.
    int nCible = 0;
    EXPECT_EQ(0, kvle::AffichePTR(p, L"SAI", &nCible));
    EXPECT_EQ(nullptr, kvle::pRecupPTR(p, L"SAI"));
    const auto lignes = Lignes();
    EXPECT_NE(lignes.end(), std::find(lignes.begin(), lignes.end(), "nKLELitPropElem(SAI,-1)"));
    EXPECT_EQ(L"nKLELitPropElem(SAI,-1)", kvle::szRecup(p, L"SAI"));
    wchar_t sz[8];
    kvle::RecupTexteLong(p, L"SAI", sz, 8);
    EXPECT_EQ(std::wstring(L"nKLELit"), sz);
    EXPECT_EQ(L"nKLELitPropElem(SAI,-1)", *kvle::KVGetValeurRetourWString(p));
}

// A value of any type is read through the machine's own reader, not
// refused as unbound.
TEST_F(CFixtureFonctionsKL, RecupAnyReachesTheMachine) {
    const kvle::CPorteKLE p = m_le.Porte();
    CAny cl;
    EXPECT_NE(9, kvle::RecupAny(p, L"SAI", cl));
    const auto lignes = Lignes();
    EXPECT_NE(lignes.end(), std::find_if(lignes.begin(), lignes.end(), [](const std::string& s) {
                  return s.rfind("nKLELitPropElemAny(SAI,-1", 0) == 0;
              }));
}

TEST_F(CFixtureFonctionsKL, ListeRecupReadsPropertyOneAtTheSelection) {
    using kvhost::CValeurKLE;
    const kvle::CPorteKLE p = m_le.Porte();
    kvhost::ReglagesKLE().reponses[{1, 9, 0}] = {0, {CValeurKLE::Entier(2)}};
    int nSelection = 0;
    EXPECT_EQ(L"nKLELitPropElemInd(LISTE,1,2)", kvle::szListeRecup(p, L"LISTE", &nSelection));
    EXPECT_EQ(2, nSelection);
    kvhost::ReglagesKLE().reponses[{1, 9, 0}] = {0, {CValeurKLE::Entier(-1)}};
    EXPECT_EQ(L"nKLELitPropElem(LISTE,1)", kvle::szListeRecup(p, L"LISTE", &nSelection));
    EXPECT_EQ(-1, nSelection);
    EXPECT_EQ(nullptr, kvle::pListeRecupPTR(p, L"LISTE"));
}
