// Completion from the linked key item in a shown window (offscreen), against
// the database-engine stand-in: a data file of a few thousand words whose
// word item is a key without case; typed keys through QTest.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <string>

#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/saisie/tests/SaisieOuverteEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_saisie_assistee_lien {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr const char kszSchema[] =
    "table MOT\n"
    "item IDMot 5\n"
    "item Mot 2 40\n"
    "key IDMot unique\n"
    "key Mot ci\n";

// 3000 words of six letters from a fixed generator, none beginning with
// "tri", and three that do (out of key order, in mixed case).
std::string sMots() {
    std::string s = "IDMot,Mot\n";
    uint32_t n = 12345;
    int nId = 0;
    while (nId < 3000) {
        std::string sMot;
        for (int i = 0; i < 6; ++i) {
            n = n * 1103515245u + 12345u;
            sMot += static_cast<char>('a' + (n >> 16) % 26);
        }
        if (sMot.compare(0, 3, "tri") == 0) continue;
        s += std::to_string(++nId) + "," + sMot + "\n";
    }
    for (const char* psz : {"tribune", "Trident", "Triangle"}) s += std::to_string(++nId) + "," + psz + "\n";
    return s;
}

// The stand-in's loader (the engine fixture's), driven from this fixture.
class CChargeurMots : public kvmoteuressai::CMoteurEssai {
public:
    void TestBody() override {}
    void Prepare() { SetUp(); }
    void Termine() { TearDown(); }
    using CMoteurEssai::bCharge;
    using CMoteurEssai::m_sErreur;
    using CMoteurEssai::piContexte;
};

// An edit whose database context is the stand-in's.
class CSaisieMot : public CSaisie {
public:
    INQContextExtended* vpclGetNQContext() override { return m_piContexte; }
    INQContextExtended* m_piContexte = nullptr;
};

class SaisieAssisteeLien : public kvsaisieessai::CSaisieOuverteEssai {
protected:
    void SetUp() override {
        CSaisieOuverteEssai::SetUp();
        m_clChargeur.Prepare();
        ASSERT_TRUE(m_clChargeur.bCharge(kszSchema, {{L"MOT", sMots()}})) << m_clChargeur.m_sErreur;
    }
    void TearDown() override {
        CSaisieOuverteEssai::TearDown();
        m_clChargeur.Termine();
    }
    CSaisieMot* AjouteLiee() {
        auto* pcl = new CSaisieMot;
        pcl->m_piContexte = m_clChargeur.piContexte();
        EXPECT_TRUE(pcl->vbSetLienAsText(L"MOT.Mot", nullptr));
        pcl->SetSaisieAssistee(1);
        Place(pcl, 200, 30);
        return pcl;
    }
    static void Tape(CSaisie* pcl, const char* psz) {
        for (; *psz; ++psz) QTest::keyClick(Editeur(pcl), *psz);
    }
    CChargeurMots m_clChargeur;
};

// Three letters in lower case complete to the first word of the key that
// begins with them, the rest selected, the typed text kept; a fourth letter
// that no word continues leaves the four letters as typed. The data file's
// current record does not move.
TEST_F(SaisieAssisteeLien, CompleteLeMotPuisGardeLeTexteTape) {
    INQContextExtended* piContexte = m_clChargeur.piContexte();
    ASSERT_TRUE(piContexte->vbHLit(L"MOT", 1234, 0));
    int64_t nAvant = -1;
    ASSERT_TRUE(piContexte->vbHNumEnr(&nAvant, L"MOT"));
    CSaisieMot* pcl = AjouteLiee();
    Focus(pcl);
    Tape(pcl, "tri");
    EXPECT_TRUE(pcl->_bInitSaisieAssistee());
    auto* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    EXPECT_EQ(Texte(pcl), L"Triangle");
    EXPECT_EQ(pLigne->selectionStart(), 3);
    EXPECT_EQ(pLigne->selectedText(), QString("angle"));
    EXPECT_STREQ(pcl->sGetTexteSaisieAssistee().pszGet(), L"tri");
    int64_t nApres = -1;
    ASSERT_TRUE(piContexte->vbHNumEnr(&nApres, L"MOT"));
    EXPECT_EQ(nApres, nAvant);

    Tape(pcl, "z");
    EXPECT_EQ(Texte(pcl), L"triz");
    EXPECT_STREQ(pcl->sGetTexteSaisieAssistee().pszGet(), L"triz");
    EXPECT_FALSE(pLigne->hasSelectedText());
    // Deleting a character shows the typed text again, shorter.
    QTest::keyClick(pLigne, Qt::Key_Backspace);
    EXPECT_EQ(Texte(pcl), L"tri");
}

// The typed text's case rule: the user's letters survive where the shown
// text agrees with them ignoring case.
TEST(SaisieAssisteeTexteTape, GardeLaCasseDeLUtilisateur) {
    struct {
        const wchar_t *pszTape, *pszAvant, *pszApres;
        int nPos, bGarde;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"tri", L"Triangle", L"Triangle", 3, 1, L"triangle"},
        {L"tri", L"Triangle", L"Triangle", 3, 0, L"triangle"},
        {L"tri", L"tri", L"Triangle", 0, 1, L"tri"},
        {L"TRI", L"trio", L"trio", 1, 1, L"TRIo"},
        {L"TRI", L"trio", L"trio", 1, 0, L"Trio"},
        {L"", L"a", L"a", 0, 1, L"a"},
        {L"abc", L"ab", L"ab", 5, 1, L"ab"},
    };
    for (const auto& c : cas) {
        CTString s(c.pszTape);
        int nPos = c.nPos;
        CSaisie::s_UpdateSaisieUtilisateur(&s, &nPos, c.pszAvant, c.pszApres, c.bGarde);
        EXPECT_STREQ(s.pszGet() ? s.pszGet() : L"", c.pszAttendu) << c.pszTape << " " << c.pszAvant << " " << c.nPos;
    }
}

}  // namespace test_saisie_assistee_lien
