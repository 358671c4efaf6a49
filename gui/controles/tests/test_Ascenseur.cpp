// The scroll bar: range and page clamping, thumb geometry in both roles,
// hit zones, the value under a point, repeat delays, the record, the
// aggregate's slots, and a repeat tick whose event code destroys the bar.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QWidget>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_ascenseur {

// Registered during static initialization, so googletest, which takes ownership of the
// environment, sets it up before the first test runs. The variable only gives the call a place at
// namespace scope.
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A scroll bar of 20 by nLongueur pixels, range 0..100, page 10, with or
// without arrow buttons (of nFleche pixels).
CAscenseur* Nouveau(int nLongueur, int nFleche = 0) {
    auto* pcl = new CAscenseur(1);
    EXPECT_EQ(pcl->hResInit(), 0);
    pcl->SetAvecFleche(nFleche > 0);
    pcl->SetHauteurBouton(nFleche);
    pcl->SetSize(20, nLongueur);
    pcl->SetRange(0, 100, 10);
    return pcl;
}

// Scope guard that gives back the reference even when an ASSERT leaves the test early. Locals
// declared after it are destroyed before the bar is released.
struct CRelache {
    CAscenseur* p;
    ~CRelache() { p->nRelease(); }
};

// Turns the reader's exception into its user error code, so that a table row can hold the expected
// outcome as a number. 0 means the record was accepted; exceptions of other types pass through.
unsigned nLit(CAscenseur& c, CKVBuffer& b) {
    try {
        c.xDeserialiseAscenseur(b);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

// Each value takes 4 bytes, in the byte order of the machine. The seek makes reading start at the
// first word, wherever filling the buffer leaves the position.
void Charge(CKVBuffer& b, const std::vector<int32_t>& v) {
    b.SetAll(v.data(), v.size() * 4);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

TEST(Ascenseur, Identite) {
    void* p = nullptr;
    ASSERT_EQ(CAscenseur::hResCreateInstance(&p), 0);
    // A void pointer only converts back correctly to the type it was made from, hence CObjet
    // first; dynamic_cast then finds the real class.
    auto* pcl = dynamic_cast<CAscenseur*>(static_cast<CObjet*>(p));
    CRelache r{pcl};
    EXPECT_EQ(pcl->dwGetId(), 18u);
    EXPECT_EQ(pcl->nGetIDObjet(), 18);
    EXPECT_EQ(pcl->_nvGetNomTypeID(), 758);
    EXPECT_STREQ(pcl->pszGetClassName(), L"KVSCROLLBAR");
    EXPECT_TRUE(pcl->bIsVertical());
    EXPECT_FALSE(pcl->bGetTabStop());
    EXPECT_FALSE(pcl->bGetPrendFocus());
    EXPECT_NE(pcl->pclGetStyleAscenseur(), nullptr);
    // The range of a bar straight from its creator, 1 to 100 with the position on the minimum. It
    // differs from the 0 to 100 that Nouveau sets.
    int nMin = 0, nMax = 0, nPage = 0;
    pcl->GetRange(&nMin, &nMax, &nPage);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 100);
    EXPECT_EQ(nPage, 10);
    EXPECT_EQ(pcl->nGetPos(), 1);
    // The table ends with -1; reading four entries also checks the end mark.
    const int32_t* pCodes = pcl->pclGetTablePcodeUtilise();
    EXPECT_EQ(std::vector<int32_t>(pCodes, pCodes + 4), (std::vector<int32_t>{14, 17, 29, -1}));
}

// A maximum equal to the minimum is kept, as in the first row; only a smaller one is replaced. In
// the last row minimum + 1 would overflow, so both bounds stay at INT_MAX.
TEST(Ascenseur, SetRangeBorne) {
    struct Cas {
        int nMin, nMax, nPage, nMinAttendu, nMaxAttendu, nPageAttendue;
    };
    const Cas tab[] = {
        {0, 0, 0, 0, 0, 1},         // page 0 becomes 1
        {10, 5, 3, 10, 11, 3},      // maximum below minimum: minimum + 1
        {-5, 5, -2, -5, 5, -2},     // a negative page is kept
        {INT_MAX, 0, 1, INT_MAX, INT_MAX, 1},  // no overflow at the limit
    };
    for (const Cas& c : tab) {
        CAscenseur* pcl = Nouveau(200);
        CRelache r{pcl};
        pcl->SetRange(c.nMin, c.nMax, c.nPage);
        int a = 0, b = 0, p = 0;
        pcl->GetRange(&a, &b, &p);
        EXPECT_EQ(a, c.nMinAttendu) << c.nMin;
        EXPECT_EQ(b, c.nMaxAttendu) << c.nMin;
        EXPECT_EQ(p, c.nPageAttendue) << c.nMin;
        // Position and thumb stay within bounds whatever the range.
        pcl->SetPos(INT_MIN);
        EXPECT_EQ(pcl->nGetPos(), a);
        pcl->SetPos(INT_MAX);
        EXPECT_EQ(pcl->nGetPos(), b);
        EXPECT_GE(pcl->nGetPosPouce(), 0);
        EXPECT_LE(pcl->nGetPosPouce() + pcl->nGetTaillePouce(), 200);
    }
}

TEST(Ascenseur, PouceAutonomeEtDeChamp) {
    CAscenseur* pcl = Nouveau(200);
    CRelache r{pcl};
    pcl->SetPos(100);
    // The range 0 to 100 holds 101 values, so the thumb is 200 x 10 / 101 = 19.8, rounded to 20.
    // That leaves 180 pixels of travel, all used at position 100.
    EXPECT_EQ(pcl->nGetTaillePouce(), 20);  // MulDiv(200, 10, 101)
    EXPECT_EQ(pcl->nGetRangePouce(), 100);
    EXPECT_EQ(pcl->nGetPosPouce(), 180);
    EXPECT_EQ(pcl->nGetValueFromPos(0, 10000), 100);
    // The same bar belonging to a control: the last page ends the range.
    kvchampessai::CChampEssai clProprietaire;
    // The last reachable position becomes the one whose page ends on the maximum: 100 - 10 + 1 =
    // 91. Position 91 therefore puts the thumb at the end of its travel, 180, where the standalone
    // bar needed 100.
    pcl->SetChampProprietaire(&clProprietaire);
    EXPECT_TRUE(pcl->vbEstAscenceurChamp());
    pcl->SetPos(91);
    EXPECT_EQ(pcl->nGetRangePouce(), 91);
    EXPECT_EQ(pcl->nGetPosPouce(), 180);
    EXPECT_EQ(pcl->nGetValueFromPos(0, 10000), 91);
    EXPECT_EQ(pcl->nGetValueFromPos(0, -50), 0);
    // The owner is declared after the guard and so dies before the bar is released. Without this
    // detachment the bar would still refer to a destroyed owner at that point.
    pcl->SetChampProprietaire(nullptr);
}

TEST(Ascenseur, PisteTropCourte) {
    // 6 pixels of track: no thumb, placed at the arrow size.
    for (int nFleche : {0, 3}) {
        // With arrows of 3 pixels the bar is 12 long and the two buttons leave 6. The plain
        // proportion, 6 x 10 / 101, would round to 1, so the expected 0 is more than a rounding
        // effect.
        CAscenseur* pcl = Nouveau(6 + 2 * nFleche, nFleche);
        CRelache r{pcl};
        pcl->SetPos(50);
        EXPECT_EQ(pcl->nGetTaillePouce(), 0) << nFleche;
        EXPECT_EQ(pcl->nGetPosPouce(), nFleche) << nFleche;
    }
}

TEST(Ascenseur, ZonesEtValeurs) {
    CAscenseur* pcl = Nouveau(200, 20);
    CRelache r{pcl};
    pcl->SetPos(50);
    const int nPouce = pcl->nGetPosPouce(), nTaille = pcl->nGetTaillePouce();
    // An empty thumb would make its first and last points coincide, and the thumb rows of the
    // table would no longer test two edges.
    ASSERT_GT(nTaille, 0);
    struct Cas {
        int x, y, zone;
    };
    // The edges are uneven on purpose. The minus arrow includes y = 20 and the thumb includes
    // nPouce + nTaille, one pixel past its size, while the plus arrow starts at 200 - 20 = 180.
    // The bar itself covers x 0 to 19 and y 0 to 199.
    const Cas tab[] = {
        {5, 0, CAscenseur::ZONE_FLECHE_MOINS},  {5, 20, CAscenseur::ZONE_FLECHE_MOINS},
        {5, 21, CAscenseur::ZONE_PAGE_AVANT},   {5, nPouce, CAscenseur::ZONE_POUCE},
        {5, nPouce + nTaille, CAscenseur::ZONE_POUCE}, {5, nPouce + nTaille + 1, CAscenseur::ZONE_PAGE_APRES},
        {5, 180, CAscenseur::ZONE_FLECHE_PLUS}, {5, 199, CAscenseur::ZONE_FLECHE_PLUS},
        {5, 200, CAscenseur::ZONE_AUCUNE},      {-1, 50, CAscenseur::ZONE_AUCUNE},
        {20, 50, CAscenseur::ZONE_AUCUNE},
    };
    for (const Cas& c : tab) EXPECT_EQ(pcl->eGetHitPoint(c.x, c.y), c.zone) << c.x << "," << c.y;
    // Without arrow buttons only the first pixel is the minus arrow.
    pcl->SetAvecFleche(0);
    // Recomputes the layout explicitly, so the hit tests below do not depend on SetAvecFleche
    // doing it.
    pcl->UpdateGeometry(0, 0);
    EXPECT_EQ(pcl->eGetHitPoint(5, 0), CAscenseur::ZONE_FLECHE_MOINS);
    // The button size is still 20 here, so this also shows that the arrow flag takes precedence
    // over the size.
    EXPECT_NE(pcl->eGetHitPoint(5, 1), CAscenseur::ZONE_FLECHE_MOINS);
    // The value under a point never leaves the range.
    for (int y : {-1000, 0, 100, 199, 5000}) {
        const int v = pcl->nGetValueFromPos(5, y);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 100);
    }
}

TEST(Ascenseur, Proprietes) {
    CAscenseur* pcl = Nouveau(200);
    CRelache r{pcl};
    auto Entier = [](int n) {
        CAny a;
        SetCAnyEntier(&a, n);
        return a;
    };
    // Takes a pointer to member so that one helper reads every integer property, through the same
    // CAny path as the setters.
    auto Lit = [&](void (CAscenseur::*pfn)(CAny*, const STProp*)) {
        CAny a;
        (pcl->*pfn)(&a, nullptr);
        return nGetINTFromCAny(a);
    };
    pcl->xSet_PropValeur(Entier(500), nullptr);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropValeur), 100);
    // A minimum above the maximum carries the maximum along, and back.
    pcl->xSet_PropBorneMin(Entier(150), nullptr);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropBorneMin), 150);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropBorneMax), 150);
    // The property setters make both bounds equal, unlike SetRange, which raises a maximum that is
    // too low to minimum + 1. Here the minimum falls from 150 to -20.
    pcl->xSet_PropBorneMax(Entier(-20), nullptr);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropBorneMin), -20);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropBorneMax), -20);
    // A page of 0 becomes 1, as in SetRange.
    pcl->xSet_PropAvanceRapide(Entier(0), nullptr);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropAvanceRapide), 1);
    pcl->xSet_PropAvance(Entier(4), nullptr);
    // A negative step is ignored rather than corrected, so the 4 set just before remains.
    pcl->xSet_PropAvance(Entier(-1), nullptr);
    EXPECT_EQ(Lit(&CAscenseur::xGet_PropAvance), 4);
    CAny clTexte;
    SetCAnyTexte(&clTexte, L"abc");
    // Both bounds are -20 by now, so the range holds a single value and the 0 can only end up
    // there.
    pcl->xSet_PropValeur(clTexte, nullptr);  // not an integer: 0, clamped
    EXPECT_EQ(pcl->nGetPos(), -20);
}

TEST(Ascenseur, DelaisDeRepetition) {
    CAscenseur* pcl = Nouveau(200);
    CRelache r{pcl};
    long a = 0, b = 0;
    pcl->GetRepetitionTime(&a, &b);
    EXPECT_EQ(a, 300);
    EXPECT_EQ(b, 50);
    // Zero and negative delays are both stored as -1. The effective getters then replace that mark
    // with 10, so the stored value and the one in use differ.
    pcl->SetRepetitionTime(0, -5);
    pcl->GetRepetitionTime(&a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(pcl->nGetDelaiPremierEffectif(), 10);
    EXPECT_EQ(pcl->nGetIntervalleEffectif(), 10);
    pcl->SetAvance(0);
    pcl->SetAvance(-3);
    EXPECT_EQ(pcl->nGetAvance(), 1);
}

// The step decides the format: a step of 1 is written as version 4 in 9 words, another step as
// version 5 with a tenth word. The values set here differ from Nouveau's, so a match must come
// from the record.
TEST(Ascenseur, EnregistrementAllerRetour) {
    for (int nAvance : {3, 1}) {
        CAscenseur* pcl = Nouveau(200);
        CRelache r{pcl};
        pcl->SetRange(-4, 40, 7);
        pcl->SetRepetitionTime(0, 80);
        pcl->SetAvance(nAvance);
        pcl->SetVertical(0);
        CKVBuffer b;
        pcl->SerialiseAscenseur(b);
        EXPECT_EQ(b.nGetSize(), nAvance == 1 ? 36u : 40u);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        uint32_t dwVersion = 0;
        b >> dwVersion;
        EXPECT_EQ(dwVersion, nAvance == 1 ? 4u : 5u);
        // The version was only peeked at; the reader expects to find it again at the start of the
        // record.
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CAscenseur* pclLu = Nouveau(200);
        CRelache rl{pclLu};
        EXPECT_EQ(nLit(*pclLu, b), 0u);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        int nMin = 0, nMax = 0, nPage = 0;
        pclLu->GetRange(&nMin, &nMax, &nPage);
        EXPECT_EQ(nMin, -4);
        EXPECT_EQ(nMax, 40);
        EXPECT_EQ(nPage, 7);
        EXPECT_FALSE(pclLu->bIsVertical());
        EXPECT_EQ(pclLu->nGetAvance(), nAvance);
        long a = 0, i = 0;
        pclLu->GetRepetitionTime(&a, &i);
        // The delay of 0 was already -1 when written, and it comes back as that mark, not as the
        // effective 10.
        EXPECT_EQ(a, -1);
        EXPECT_EQ(i, 80);
        EXPECT_EQ(pclLu->nGetDelaiPremierEffectif(), 10);
    }
}

TEST(Ascenseur, EnregistrementsFaits) {
    // For a refused record, nMax and nAvance are the values Nouveau left, 100 and 1.
    struct Cas {
        const char* pszNom;
        std::vector<int32_t> v;
        unsigned nErreur;
        size_t nFin;  // where the reader ends, in words
        int nMax, nAvance;
    };
    // From version 4 the ninth word gives a size in bytes that counts itself: 4 alone, 8 with the
    // step. In the newer record 16 covers the size, the step, 77 and 78, so reading ends at word 8
    // + 4 = 12 and leaves the 99. Above 103 the error stays 10084 even if the size runs past the
    // end, while in version 5 a bad size gives 10011.
    const Cas tab[] = {
        {"version 2", {2, 1, 0, 50, 5, 300, 50}, 0, 7, 50, 1},
        {"version 3", {3, 1, 0, 60, 5, 300, 50, 0}, 0, 8, 60, 1},
        {"version 4", {4, 1, 0, 70, 5, 300, 50, 0, 4}, 0, 9, 70, 1},
        {"version 5", {5, 1, 0, 80, 5, 300, 50, 0, 8, 2}, 0, 10, 80, 2},
        {"newer, skipped", {103, 1, 0, 90, 5, 300, 50, 0, 16, 2, 77, 78, 99}, 0, 12, 90, 2},
        {"below 2", {1, 1, 0, 90, 5, 300, 50}, 10014, 1, 100, 1},
        {"above 103, sized", {104, 1, 0, 90, 5, 300, 50, 0, 12, 2, 7, 99}, 10084, 11, 100, 1},
        {"above 103, size past the end", {104, 1, 0, 90, 5, 300, 50, 0, 400, 2}, 10084, 10, 100, 1},
        {"size past the buffer", {5, 1, 0, 90, 5, 300, 50, 0, 4000, 2}, 10011, 10, 100, 1},
        {"size below what was read", {5, 1, 0, 90, 5, 300, 50, 0, 4, 2}, 10011, 9, 100, 1},
        {"cut in the fixed block", {5, 1, 0}, 10011, 3, 100, 1},
    };
    for (const Cas& c : tab) {
        CAscenseur* pcl = Nouveau(200);
        CRelache r{pcl};
        CKVBuffer b;
        Charge(b, c.v);
        EXPECT_EQ(nLit(*pcl, b), c.nErreur) << c.pszNom;
        // The end position matters after a refusal too: it shows how much of the buffer was
        // consumed, and that trailing words such as the 99 are left for the next reader.
        EXPECT_EQ(b.nGetOffset(), c.nFin * 4) << c.pszNom;
        int nMin = 0, nMax = 0, nPage = 0;
        pcl->GetRange(&nMin, &nMax, &nPage);
        // A refused record changes nothing.
        EXPECT_EQ(nMax, c.nMax) << c.pszNom;
        EXPECT_EQ(pcl->nGetAvance(), c.nAvance) << c.pszNom;
    }
}

// The records of the fixture writer (tests/ascenseurs.yaml).
TEST(Ascenseur, EnregistrementsDuFixture) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nFin;  // where the reader ends, in bytes (0: the file's end)
        int nMin, nMax, nPage, nAvance;
    };
    const Cas tab[] = {
        {"ascenseur5", 0, 0, -4, 40, 7, 3},
        {"ascenseur4", 0, 0, 0, 250, 25, 1},
        {"ascenseur103", 0, 48, 1, 60, 10, 2},
        {"ascenseur104", 10084, 44, 0, 100, 10, 1},
        {"ascenseur_long", 10011, 0, 0, 100, 10, 1},
    };
    for (const Cas& c : tab) {
        std::ifstream fd(std::string(KV_ASCENSEURS_PATH) + "/" + c.pszFichier + ".kvas", std::ios::binary);
        const std::vector<char> v((std::istreambuf_iterator<char>(fd)), std::istreambuf_iterator<char>());
        // A file that cannot be opened also gives an empty vector; stopping here keeps that apart
        // from a reader error.
        ASSERT_FALSE(v.empty()) << c.pszFichier;
        CAscenseur* pcl = Nouveau(200);
        CRelache r{pcl};
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        EXPECT_EQ(nLit(*pcl, b), c.nErreur) << c.pszFichier;
        EXPECT_EQ(b.nGetOffset(), c.nFin ? c.nFin : v.size()) << c.pszFichier;
        int nMin = 0, nMax = 0, nPage = 0;
        pcl->GetRange(&nMin, &nMax, &nPage);
        EXPECT_EQ(nMin, c.nMin) << c.pszFichier;
        EXPECT_EQ(nMax, c.nMax) << c.pszFichier;
        EXPECT_EQ(nPage, c.nPage) << c.pszFichier;
        EXPECT_EQ(pcl->nGetAvance(), c.nAvance) << c.pszFichier;
        // After a refusal the bar still holds Nouveau's values, so writing it would not give back
        // the file.
        if (c.nErreur) continue;
        // Written again, the record is the fixture's byte for byte (less
        // what a newer writer added).
        if (std::string(c.pszFichier) == "ascenseur103") continue;
        // The step alone selects the version on writing, so the bar with step 3 gives version 5
        // and the one with step 1 gives version 4.
        CKVBuffer t;
        pcl->SerialiseAscenseur(t);
        EXPECT_EQ(std::vector<char>(t.pbyGetData(), t.pbyGetData() + t.nGetSize()), v) << c.pszFichier;
    }
}

// Calls made through the interface must reach the bar with its usual rules: 500 is clamped to 100
// and delays of 0 read back as -1. The interface pointer is used only while the guard still holds
// the bar.
TEST(Ascenseur, Agregat) {
    CAscenseur* pcl = Nouveau(200);
    CRelache r{pcl};
    pcl->SetRange(1, 100, 10);
    CIAscenseur* pi = pcl->pclGetAgregatAscenseur();
    ASSERT_NE(pi, nullptr);
    pi->SetPos(500, 0);
    EXPECT_EQ(pi->nGetPos(), 100);
    pi->SetRepetitionTime(0, 0);
    long a = 0, b = 0;
    pi->GetRepetitionTime(&a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    pi->SetVertical(0);
    EXPECT_EQ(pi->bIsVertical(), 0);
    EXPECT_EQ(pi->nGetIDObjet(), 18);
}

TEST(Ascenseur, Fabrique) {
    void* p = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_ASCENSEUR, &p), 0);
    ASSERT_NE(p, nullptr);
    auto* pcl = dynamic_cast<CAscenseur*>(static_cast<CObjet*>(p));
    EXPECT_EQ(pcl->dwGetId(), 18u);
    // The factory hands over a reference, given back here directly since no guard holds it.
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// The repeat timer

// A scroll bar whose destruction is counted.
class CAscenseurCompte : public CAscenseur {
public:
    // Static, because the count is read after the bar is gone. The test resets it before creating
    // its bar.
    static inline int s_nDetruits = 0;
    ~CAscenseurCompte() override { ++s_nDetruits; }
};

// The window is alive; each event code of the scroll bar is counted, and
// from the nDetruitAu-th the window lets the bar go (its last reference).
class CEnvAscenseur : public IEnvironnementObjet {
public:
    int nCodes = 0;
    std::vector<int> vPositions;
    // Left at 0 it never matches, since nCodes is incremented before the comparison; the bar then
    // survives.
    int nDetruitAu = 0;
    CAscenseur* pclADetruire = nullptr;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ* pcl, int nEvenement, int) override {
        // Other events and other objects are ignored, so the count covers only the bar under test.
        if (nEvenement != CAscenseur::EVE_MODIF_DEFILEMENT || pcl != pclADetruire) return false;
        // Recorded before the possible release, after which the bar can no longer be read.
        vPositions.push_back(static_cast<CAscenseur*>(pcl)->nGetPos());
        if (++nCodes == nDetruitAu) {
            // Cleared before the release, so a further event code raised by the dying bar is
            // filtered out instead of releasing it twice.
            pclADetruire = nullptr;
            // This runs inside the bar's own tick: when the call returns, the code that made it
            // may be running for an object that no longer exists. That is the situation under
            // test.
            static_cast<CAscenseur*>(pcl)->nRelease();
        }
        return false;
    }
};

TEST(Ascenseur, CodeQuiDetruitPendantLaRepetition) {
    // Widgets and timers need the Qt application to exist first.
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CEnvAscenseur env;
    CObjetAPCodeOBJ::s_SetEnvironnement(&env);
    kvchampessai::CFenPrincipaleEssai clFen;
    QWidget clParent;
    CAscenseurCompte::s_nDetruits = 0;
    // No guard here: the environment gives back the only reference, and a guard would release a
    // dead bar.
    auto* pcl = new CAscenseurCompte;
    ASSERT_EQ(pcl->hResInit(), 0);
    pcl->SetFenetrePrincipale(&clFen);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    pcl->SetAvecFleche(0);
    pcl->SetSize(20, 200);
    pcl->SetRange(0, 100, 10);
    pcl->SetPos(0);
    pcl->SetRepetitionTime(1, 1);
    // A press in the track near the end: page forward, one page per tick.
    pcl->SetPositionSouris(5, 195);
    pcl->SetModeClic(CAscenseur::CLIC_PAGE_APRES);
    // Set only now, so that event codes raised by the setup above are not counted.
    env.pclADetruire = pcl;
    env.nDetruitAu = 3;
    pcl->ArmeTimer(1);
    ASSERT_TRUE(pcl->bTimerArme());
    QElapsedTimer t;
    t.start();
    // The limit of 3 seconds turns a timer that never fires into a failed check instead of an
    // endless loop.
    while (CAscenseurCompte::s_nDetruits == 0 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(CAscenseurCompte::s_nDetruits, 1);
    // Each code runs before its tick moves the bar, so the first one sees 0 and the third sees 20.
    EXPECT_EQ(env.nCodes, 3);
    // Two ticks moved the bar a page each before the third one's code
    // destroyed it; the widget goes with the next turn of the loop.
    EXPECT_EQ(env.vPositions, (std::vector<int>{0, 10, 20}));
    // Qt does not handle deferred deletions in a plain processEvents call made outside an event
    // loop, so they are sent explicitly, for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The bar's widget was created under clParent; an empty list shows that it went too and was
    // not left behind.
    EXPECT_TRUE(clParent.children().isEmpty());
    // The environment is a local of this test and must be unregistered before it goes out of
    // scope.
    CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
}

}  // namespace test_ascenseur
