// Pane membership of controls: the container that makes the current pane,
// the Volet property (one number, lists as text, a control on no pane) with
// the moves it decides, the record and its bounded count, and the z-order
// comparison of the renumbering on an array sorted with it.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/VoletlDuChamp.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_volet_du_champ {

using kvchampessai::COngletEssai;
using kvchampessai::CVoletEssai;

class CChampEssai : public CChamp {
public:
    explicit CChampEssai(int nZOrder = 0) { SetZOrderDirect(nZOrder); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 4; }
    uint32_t dwGetId() override { return 4; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
};

// A tab control of three panes, the first active, and the moves that the
// pane property decides, as "control>pane index".
class VoletlDuChamp : public ::testing::Test {
protected:
    void SetUp() override {
        s_pDeplacements = &m_vDeplacements;
        CVoletlDuChamp::s_SetCrochetChangeVolet([](CChamp*, CChampAVoletBase* pclOnglet, int nIndice) {
            s_pDeplacements->push_back(std::string(pclOnglet ? "onglet>" : "?>") + std::to_string(nIndice));
        });
    }
    void TearDown() override { CVoletlDuChamp::s_SetCrochetChangeVolet(nullptr); }

    // The property written from a text or an integer; the error code (0 when accepted).
    unsigned nEcrit(const wchar_t* psz) {
        CAny cl;
        cl.SetPSTRX(psz);
        return nEcrit(cl);
    }
    unsigned nEcrit(int n) {
        CAny cl;
        SetCAnyEntier(&cl, n);
        return nEcrit(cl);
    }
    unsigned nEcrit(const CAny& cl) {
        m_clErreur.RAZ();
        const bool b = m_clVolet.bSetPropVolet(&m_clChamp, cl, &m_clErreur);
        EXPECT_EQ(b, !m_clErreur.bEstErreur());
        return b ? 0 : m_clErreur.nGetUserErrorCode();
    }
    std::string sListe() const {
        if (!m_clVolet.bMultiVolet()) return "none";
        std::string s;
        for (int i = 0; i < m_clVolet.nGetNbVolet(); ++i) s += (i ? "," : "") + std::to_string(m_clVolet.nGetVolet(i));
        return "[" + s + "]";
    }
    std::wstring sRelu() const {
        CAny cl;
        m_clVolet.GetPropVolet(&cl);
        const wchar_t* psz = nullptr;
        if (cl.nGetPCWSTR(&psz) == 0 && psz) return psz;
        return L"#" + std::to_wstring(nGetINTFromCAny(cl));
    }

    static inline std::vector<std::string>* s_pDeplacements = nullptr;
    std::vector<std::string> m_vDeplacements;
    COngletEssai m_clOnglet{3, 0, L"ONG_Fiche"};
    CVoletEssai m_clVolet0{&m_clOnglet, 0}, m_clVolet1{&m_clOnglet, 1}, m_clVolet2{&m_clOnglet, 2};
    CChampEssai m_clChamp;
    CVoletlDuChamp m_clVolet;
    CXError m_clErreur{KLL_pstGetMyModuleInfo()};
};

TEST_F(VoletlDuChamp, ConteneurDonneLeVoletCourant) {
    EXPECT_EQ(m_clVolet._nGetNumVoletCourant(), 0);
    EXPECT_EQ(m_clVolet._pclGetOnglet(), nullptr);
    m_clVolet.SetConteneur(&m_clVolet2);
    EXPECT_EQ(m_clVolet.pclGetVoletCourant(), &m_clVolet2);
    EXPECT_EQ(m_clVolet._nGetNumVoletCourant(), 2);
    EXPECT_EQ(m_clVolet._pclGetOnglet(), &m_clOnglet);
    // A container that is no pane, then none.
    struct CConteneurSimple : CConteneurChamp {
        bool bIsVisible() override { return true; }
        void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
        uint32_t vclGetcouleurTexteAuto() override { return 0; }
    } clAutre;
    m_clVolet.SetConteneur(&clAutre);
    EXPECT_EQ(m_clVolet.pclGetVoletCourant(), nullptr);
    m_clVolet.SetConteneur(&m_clVolet1);
    m_clVolet.SetConteneur(nullptr);
    EXPECT_EQ(m_clVolet.pclGetVoletCourant(), nullptr);
}

TEST_F(VoletlDuChamp, UnNumero) {
    struct Cas {
        int nValeur;
        unsigned nErreur;
        const char* pszDeplacement;  // "" when nothing moves
    };
    const Cas acas[] = {
        {1, 0, ""},            // its own pane
        {3, 0, "onglet>2"},
        {4, 10015, ""},        // past the panes
        {0, 10015, ""},
        {-1, 10015, ""},
    };
    for (const Cas& c : acas) {
        m_vDeplacements.clear();
        m_clVolet.SetConteneur(&m_clVolet0);
        m_clVolet._AddVolet(2);
        EXPECT_EQ(nEcrit(c.nValeur), c.nErreur) << c.nValeur;
        EXPECT_EQ(sListe(), "none") << c.nValeur;  // a number frees the list, accepted or not
        EXPECT_EQ(m_vDeplacements.size(), *c.pszDeplacement ? 1u : 0u) << c.nValeur;
        if (!m_vDeplacements.empty()) {
            EXPECT_EQ(m_vDeplacements[0], c.pszDeplacement);
        }
    }
    // 10015 names the number, the tab control and the panes plus one.
    nEcrit(7);
    const std::wstring sMessage = m_clErreur.pszGetUserMessage();
    EXPECT_NE(sMessage.find(L"7"), std::wstring::npos) << sMessage;
    EXPECT_NE(sMessage.find(L"ONG_Fiche"), std::wstring::npos) << sMessage;
    EXPECT_NE(sMessage.find(L"4"), std::wstring::npos) << sMessage;
    // A text without a comma is one number.
    m_vDeplacements.clear();
    EXPECT_EQ(nEcrit(L"2"), 0u);
    EXPECT_EQ(m_vDeplacements, std::vector<std::string>{"onglet>1"});
}

TEST_F(VoletlDuChamp, ListeDeNumeros) {
    struct Cas {
        const char* psz;
        int nCourant, nActif;
        const wchar_t* pszValeur;
        unsigned nErreur;
        const char* pszListe;
        std::vector<std::string> vDeplacements;
    };
    const std::vector<Cas> vcas = {
        // On pane 1, which is active: listed 0 and 2, nothing moves.
        {"current active", 0, 0, L"1,3", 0, "[0,2]", {}},
        // The active pane is listed and is not the current one: it moves there.
        {"to the active", 0, 2, L"1,3", 0, "[0,2]", {"onglet>2"}},
        // The active pane is not listed: it stays.
        {"active not listed", 0, 1, L"1,3", 0, "[0,2]", {}},
        // "x" reads as 0: refused, the number before it stays, nothing moves.
        {"invalid piece", 1, 1, L"2,x", 10015, "[1]", {}},
        {"past the panes", 0, 0, L"1,4,2", 10015, "[0]", {}},
        // Not on a listed pane: to the first listed, which stays listed.
        {"current not listed", 0, 0, L"2,3", 0, "[1,2]", {"onglet>1"}},
        {"spaces", 2, 2, L" 3 , 1", 0, "[2,0]", {}},
    };
    for (const Cas& c : vcas) {
        m_vDeplacements.clear();
        m_clOnglet.SetActif(c.nActif);
        CVoletBase* apVolets[] = {&m_clVolet0, &m_clVolet1, &m_clVolet2};
        m_clVolet.SetConteneur(apVolets[c.nCourant]);
        m_clVolet._AddVolet(0);  // replaced by the new list
        m_clVolet._AddVolet(1);
        EXPECT_EQ(nEcrit(c.pszValeur), c.nErreur) << c.psz;
        EXPECT_EQ(sListe(), c.pszListe) << c.psz;
        EXPECT_EQ(m_vDeplacements, c.vDeplacements) << c.psz;
    }
    // The first listed pane stayed listed: activating it again would bring
    // the control back.
    m_clVolet.SetConteneur(&m_clVolet0);
    nEcrit(L"2,3");
    EXPECT_TRUE(m_clVolet.bEstVisibleDansVolet(1));
    EXPECT_TRUE(m_clVolet.bEstVisibleDansVolet(2));
    EXPECT_FALSE(m_clVolet.bEstVisibleDansVolet(0));
}

TEST_F(VoletlDuChamp, ProprieteRelue) {
    m_clVolet.SetConteneur(&m_clVolet1);
    EXPECT_EQ(sRelu(), L"#2");
    m_clVolet._AddVolet(0);
    m_clVolet._AddVolet(2);
    EXPECT_EQ(sRelu(), L"1,3");
    nEcrit(L"1,3");
    EXPECT_EQ(sRelu(), L"1,3");
    // An empty list is still several panes, but reads as the current pane.
    m_clVolet._SupprimeToutVolet();
    m_clVolet._CreeTabVoletsiinexistant();
    EXPECT_TRUE(m_clVolet.bMultiVolet());
    EXPECT_FALSE(m_clVolet.bEstVisibleDansVolet(0));
    EXPECT_EQ(sRelu(), L"#2");
}

TEST_F(VoletlDuChamp, ChampSurAucunVolet) {
    // Not on a pane, or on a pane in no tab control.
    CVoletEssai clOrphelin(nullptr, 1);
    for (CConteneurChamp* pcl : {static_cast<CConteneurChamp*>(nullptr), static_cast<CConteneurChamp*>(&clOrphelin)}) {
        m_clVolet.SetConteneur(pcl);
        for (int n : {0, 1, 2}) EXPECT_EQ(nEcrit(n), 10668u) << n;
        EXPECT_EQ(nEcrit(L"1,2"), 10668u);
        EXPECT_EQ(sRelu(), pcl ? L"#2" : L"#1");
        EXPECT_TRUE(m_clVolet._bNumVoletEstValide(0, nullptr));
    }
    // A move decided there does nothing.
    m_clVolet._ChangeVolet(&m_clChamp, 1);
    EXPECT_TRUE(m_vDeplacements.empty());
}

TEST_F(VoletlDuChamp, Enregistrement) {
    m_clVolet._AddVolet(0);
    m_clVolet._AddVolet(2);
    CKVBuffer b;
    m_clVolet.Serialise(b);
    ASSERT_EQ(b.nGetSize(), 12u);
    int32_t an[3];
    std::memcpy(an, b.pbyGetData(), sizeof an);
    EXPECT_EQ(an[0], 2);
    EXPECT_EQ(an[1], 0);
    EXPECT_EQ(an[2], 2);

    CVoletlDuChamp r;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    r.Deserialise(b);
    EXPECT_EQ(r.nGetNbVolet(), 2);
    EXPECT_TRUE(r.bEstVisibleDansVolet(2));
    EXPECT_EQ(b.nGetOffset(), 12u);

    CVoletlDuChamp c;
    c.CopieFrom(m_clVolet);
    EXPECT_EQ(c.nGetNbVolet(), 2);
    EXPECT_EQ(c.nGetVolet(1), 2);

    // No list is written as a count of 0; a count below 1 leaves no list.
    for (int32_t nNombre : {0, -5}) {
        CKVBuffer v;
        v << nNombre << int32_t(1);
        v.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        r.Deserialise(v);
        EXPECT_FALSE(r.bMultiVolet()) << nNombre;
        EXPECT_EQ(v.nGetOffset(), 4u) << nNombre;
    }
    CKVBuffer v;
    r.Serialise(v);
    EXPECT_EQ(v.nGetSize(), 4u);
}

TEST_F(VoletlDuChamp, NombreDeVoletsAuDelaDesDonnees) {
    for (int32_t nNombre : {3, 1000000, 0x7FFFFFFF}) {
        CKVBuffer b;
        b << nNombre << int32_t(0) << int32_t(1);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CVoletlDuChamp r;
        r._AddVolet(1);
        unsigned nCode = 0;
        try {
            r.Deserialise(b);
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, 10011u) << nNombre;
        EXPECT_FALSE(r.bMultiVolet()) << nNombre;
        EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << nNombre;
    }
}

TEST(VoletlDuChampZOrder, RenumerotationStable) {
    // Equal z-orders keep their order; 0 and below come last, in their order.
    const int anZ[] = {3, 0, 1, 3, -2, 1, 2, 3, 0};
    CChampEssai vChamps[std::size(anZ)];
    std::vector<CChamp*> v;
    for (size_t i = 0; i < std::size(anZ); ++i) {
        vChamps[i].SetZOrderDirect(anZ[i]);
        v.push_back(&vChamps[i]);
    }
    CVoletlDuChamp::TrieZOrderPourReforce(v.data(), static_cast<int>(v.size()));
    std::vector<int> vOrdre;
    for (CChamp* p : v) vOrdre.push_back(static_cast<int>(static_cast<CChampEssai*>(p) - vChamps));
    EXPECT_EQ(vOrdre, (std::vector<int>{2, 5, 6, 0, 3, 7, 1, 4, 8}));

    // The comparison itself: z-order first, then the place in the array.
    CChamp* ap[] = {&vChamps[0], &vChamps[3], &vChamps[1]};
    EXPECT_LT(CVoletlDuChamp::nCompareZOrderPourReforce(&ap[0], &ap[1]), 0);
    EXPECT_GT(CVoletlDuChamp::nCompareZOrderPourReforce(&ap[1], &ap[0]), 0);
    EXPECT_EQ(CVoletlDuChamp::nCompareZOrderPourReforce(&ap[0], &ap[0]), 0);
    EXPECT_LT(CVoletlDuChamp::nCompareZOrderPourReforce(&ap[1], &ap[2]), 0);  // 3 before "none"
    CVoletlDuChamp::TrieZOrderPourReforce(ap, 0);  // nothing to sort
}

}  // namespace test_volet_du_champ
