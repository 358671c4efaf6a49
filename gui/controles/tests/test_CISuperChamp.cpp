// The super-control's interface aggregate called as a caller built
// elsewhere calls it: the slot layout of its three tables, each slot
// reached through its raw index and cast to its own signature, the reserved
// slots inert, the container slots acting on the super-control's children,
// and the count shared with the control down to the last release.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/strings/Tstring.h"
#include "base/runtime/DLLExecution.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/controles/CISuperChamp.h"
#include "gui/controles/SuperChamp.h"
#include "gui/controles/tests/SuperChampEssai.h"

namespace test_ci_super_champ {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::STSlot;
using kvabitest::sEcarts;
using kvchampessai::CChampEssai;

#define KV_S1(nom, n) STSlot{#nom, n, nSlotDe(&ISuperChamp::nom)}
#define KV_S2(nom, n) STSlot{#nom, n, nSlotDe(&IObjetAPCodeOBJTable::nom)}
#define KV_S3(nom, n) STSlot{#nom, n, nSlotDe(&IConteneurChamp::nom)}

// A super-control that counts its destructions.
class CSuperChampCompte : public CSuperChamp {
public:
    ~CSuperChampCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

// A super-control holding FILS1 and FILS2 (FILS2 holding PETIT), without
// widgets, and its interface's three pointers; the test holds the control's
// first reference.
class CISuperChampEssai : public ::testing::Test {
protected:
    CISuperChampEssai() {
        m_pclFils1 = pclAjoute(*m_pcl, L"FILS1", 2);
        m_pclFils2 = pclAjoute(*m_pcl, L"FILS2", 40);
        m_pclPetit = pclAjoute(*m_pclFils2Conteneur, L"PETIT", 2);
        IChamp* pic = m_pcl->PIGetIChamp();
        m_pcl->nRelease();  // the reference PIGetIChamp added
        m_pi = static_cast<ISuperChamp*>(pic);
        m_p1 = m_pi;
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(m_pi);
        m_p3 = static_cast<IConteneurChamp*>(m_pi);
    }
    ~CISuperChampEssai() override {
        if (m_pcl) m_pcl->nRelease();
    }

    // A named child of that type added to the container (which holds it).
    CChamp* pclAjoute(CConteneurChamp& c, const wchar_t* pszNom, int nId) {
        CChampEssai* pcl = nullptr;
        if (nId == 40) {
            auto* pclSC = new kvchampessai::CChampConteneurEssai(40);
            m_pclFils2Conteneur = &pclSC->rclConteneur();
            pcl = pclSC;
        } else {
            pcl = new CChampEssai(nId);
        }
        pcl->bSansWidget = true;
        pcl->SetName(pszNom);
        c.vAddChampEx(pcl, 4);  // registered by name, as the record reader does
        pcl->nRelease();
        return pcl;
    }

    // The settings a slot may change, to tell that a slot changed nothing.
    auto Etat() const {
        const CSuperChamp& c = *m_pcl;
        CSuperChamp& m = *m_pcl;
        return std::make_tuple(c.nGetRefFen(), m.CConteneurChamp::nGetNbChamp(), m.nGetNbChampTotal(),
                               std::wstring(m.pszGetName() ? m.pszGetName() : L""), m.nGetPosX(), m.nGetPosY(),
                               m.nGetLargeur(), m.nGetHauteur(), static_cast<int>(m.eGetState()),
                               m.eGetModeAccesDonnees(), m.bAscenceurAuto(), m.bGetTabStop(), m.qwGetID());
    }

    CSuperChampCompte* m_pcl = new CSuperChampCompte();
    CConteneurChamp* m_pclFils2Conteneur = nullptr;
    CChamp* m_pclFils1 = nullptr;
    CChamp* m_pclFils2 = nullptr;
    CChamp* m_pclPetit = nullptr;
    ISuperChamp* m_pi = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
    void* m_p3 = nullptr;
};

}  // namespace test_ci_super_champ

using namespace test_ci_super_champ;

// The three tables: the control's (its IChamp slots checked in full with
// the control aggregate's, the shared ones here at their places), the
// super-control's own from 135, the object-with-code table and the
// container table.
TEST(ISuperChamp, SlotsDesTroisTables) {
    const std::vector<STSlot> tab1 = {
        KV_S1(DestroyAgregat, 0), KV_S1(AddRef, 1), KV_S1(Release, 2), KV_S1(pclGetObjet, 3), KV_S1(Create, 4),
        KV_S1(Destroy, 5), KV_S1(dwGetId, 6), KV_S1(nGetLargeur, 17), KV_S1(eGetState, 29),
        KV_S1(vGetNomCompletPourTest, 50), KV_S1(_FC_RESERVED1, 51), KV_S1(_FC_RESERVED15, 65),
        KV_S1(pICreateAndGetStyle, 66), KV_S1(bGetTabStop, 74), KV_S1(pszGetNomGroupe, 78),
        KV_S1(_CHAMP_LIBRE01, 97), KV_S1(_CHAMP_LIBRE02, 98), KV_S1(bGetAccepteChangeGabaritExec, 122),
        KV_S1(SetAccepteChangeGabaritExec, 123), KV_S1(xzz_RESERVED_CHP_7, 124), KV_S1(xzz_RESERVED_CHP_17, 134),
        KV_S1(SetAscenceurAuto, 135), KV_S1(bGetAscenceurAuto, 136), KV_S1(SetTailleZoneTotaleAscAuto, 137),
        KV_S1(GetTailleZoneTotaleAscAuto, 138), KV_S1(eGetZoneFromPosNC, 139), KV_S1(PIGetAscenceurH, 140),
        KV_S1(PIGetAscenceurV, 141), KV_S1(SetModeAccesDonnees, 142), KV_S1(eGetModeAccesDonnees, 143),
        KV_S1(_SC_RESERVED5, 144), KV_S1(_SC_RESERVED6, 145), KV_S1(_SC_RESERVED7, 146),
        KV_S1(_SC_RESERVED8, 147), KV_S1(_SC_RESERVED9, 148), KV_S1(_SC_RESERVED10, 149),
    };
    EXPECT_EQ(sEcarts(tab1), "");
    const std::vector<STSlot> tab2 = {
        KV_S2(DestroyAgregat, 0), KV_S2(pclGetObjet, 3), KV_S2(pszGetName, 4), KV_S2(qwGetID, 6),
        KV_S2(vGetNomTypeEnClair, 40), KV_S2(vGetNomTypeEnClairPourLangue, 54), KV_S2(_OAP18_RESERVED20, 69),
        KV_S2(pclGetObjetAPCode, 70), KV_S2(_OAPO_LIBRE, 81), KV_S2(_OAPO9_RESERVED13, 101),
    };
    EXPECT_EQ(sEcarts(tab2), "");
    const std::vector<STSlot> tab3 = {
        KV_S3(DestroyAgregat, 0), KV_S3(AddRef, 1), KV_S3(Release, 2), KV_S3(pclGetObjet, 3), KV_S3(nGetNbChamp, 4),
        KV_S3(pclGetChamp, 5), KV_S3(pICreateAndGetChamp, 6), KV_S3(pclGetChampFromName, 7), KV_S3(AddChamp, 8),
        KV_S3(DelChamp, 9), KV_S3(nGetNbChampTotal, 10), KV_S3(pclGetChampProfondeur, 11), KV_S3(InitListeZOrder, 12),
        KV_S3(pclGetChampFromZOrder, 13), KV_S3(ChangeOrdreCreation, 14), KV_S3(DelChampRecursif, 15),
        KV_S3(piGetChampProfondeur, 16), KV_S3(_CC_RESERVERD3, 17), KV_S3(_CC_RESERVERD4, 18),
        KV_S3(_CC_RESERVERD5, 19), KV_S3(_CC_RESERVERD6, 20),
    };
    EXPECT_EQ(sEcarts(tab3), "");
}

// The control's CreateAgregat makes a super-control aggregate, and the
// three pointers are one object's.
TEST_F(CISuperChampEssai, AgregatDuSuperChamp) {
    EXPECT_NE(dynamic_cast<CISuperChamp*>(m_pcl->pclGetAgregatChamp()), nullptr);
    EXPECT_NE(m_p1, m_p3);
    EXPECT_NE(m_p2, m_p3);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_pcl));
    for (void* p : {m_p1, m_p2, m_p3}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    EXPECT_EQ(AppelSlot<CObjetAPCode*>(m_p2, 70), static_cast<CObjetAPCode*>(m_pcl));
}

// Setters and getters by raw slot: what the getter reads back and what the
// control holds.
TEST_F(CISuperChampEssai, ReglagesParSlot) {
    // Slots of the setter and the getter, the value written, the getter's
    // answer, and what the control's own accessor then says.
    struct Cas {
        const char* psz;
        int nSet, nGet;
        int nEcrit, nLu, nChamp;
        int (*pfnChamp)(CSuperChamp&);
    };
    const auto pfnTabStop = [](CSuperChamp& c) { return c.bGetTabStop() ? 1 : 0; };
    const auto pfnLettre = [](CSuperChamp& c) { return static_cast<int>(c.dwGetLettreAppel()); };
    const auto pfnFocus = [](CSuperChamp& c) { return c.bGetPrendFocus() ? 1 : 0; };
    const auto pfnPersistant = [](CSuperChamp& c) { return c.bGetValeurPersistantee() ? 1 : 0; };
    const auto pfnAuto = [](CSuperChamp& c) { return c.bAscenceurAuto() ? 1 : 0; };
    const auto pfnMode = [](CSuperChamp& c) { return c.eGetModeAccesDonnees(); };
    const Cas tab[] = {
        {"tab stop off", 73, 74, 0, 0, 0, pfnTabStop},
        {"tab stop on", 73, 74, 1, 1, 1, pfnTabStop},
        {"access letter", 75, 76, 0x41, 0x41, 0x41, pfnLettre},
        {"takes focus, stored as given", 88, 89, 7, 7, 1, pfnFocus},
        {"takes focus off", 88, 89, 0, 0, 0, pfnFocus},
        {"persistent value, any non-zero is 1", 94, 95, 7, 1, 1, pfnPersistant},
        {"persistent value off", 94, 95, 0, 0, 0, pfnPersistant},
        {"automatic scroll bars off", 135, 136, 0, 0, 0, pfnAuto},
        {"automatic scroll bars, any non-zero is on", 135, 136, 5, 1, 1, pfnAuto},
        {"data-access mode 0", 142, 143, 0, 0, 0, pfnMode},
        {"data-access mode 3", 142, 143, 3, 3, 3, pfnMode},
        {"data-access mode 4 ignored", 142, 143, 4, 3, 3, pfnMode},
        {"data-access mode -1 ignored", 142, 143, -1, 3, 3, pfnMode},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        AppelSlot<void, int>(m_p1, c.nSet, c.nEcrit);
        EXPECT_EQ(AppelSlot<int>(m_p1, c.nGet), c.nLu);
        EXPECT_EQ(c.pfnChamp(*m_pcl), c.nChamp);
    }
    // A bool answer read as bool.
    for (bool b : {true, false, true}) {
        AppelSlot<void, bool>(m_p1, 123, b);
        EXPECT_EQ(AppelSlot<bool>(m_p1, 122), b);
        EXPECT_EQ(m_pcl->bGetAccepteChangeGabaritExec(), b);
    }
    // The group name is copied.
    wchar_t sz[] = L"GR1";
    AppelSlot<void, const wchar_t*>(m_p1, 79, sz);
    sz[0] = L'X';
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 78), L"GR1");
    EXPECT_STREQ(m_pcl->pszGetNomGroupe(), L"GR1");
}

// What the control answers, through the first and second tables.
TEST_F(CISuperChampEssai, ReponsesDuControle) {
    RECT rc{1, 2, 300, 400};
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, QWidget*, void*, void*>(m_p1, 4, L"AUTRE", 0u, rc,
                                                                                        nullptr, nullptr, nullptr)),
              0);
    EXPECT_EQ(m_pcl->pGetFenetre(), nullptr);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 40u);
    AppelSlot<void, int, int>(m_p1, 9, 30, 40);
    EXPECT_EQ(AppelSlot<int>(m_p1, 13), 30);
    EXPECT_EQ(AppelSlot<int>(m_p1, 14), 40);
    AppelSlot<void, int, int>(m_p1, 11, 220, 110);
    EXPECT_EQ(AppelSlot<int>(m_p1, 17), m_pcl->nGetLargeur());
    EXPECT_EQ(AppelSlot<int>(m_p1, 18), m_pcl->nGetHauteur());
    EXPECT_EQ(AppelSlot<int>(m_p1, 19), m_pcl->nGetLargeurInitiale());
    EXPECT_EQ(AppelSlot<int>(m_p1, 21), m_pcl->nGetLargeurInt());
    EXPECT_EQ(AppelSlot<int>(m_p1, 22), m_pcl->nGetHauteurInt());
    AppelSlot<void, IFenCommun::FEN_ETAT>(m_p1, 28, IFenCommun::FEN_GRISE);
    EXPECT_EQ(AppelSlot<IFenCommun::FEN_ETAT>(m_p1, 29), IFenCommun::FEN_GRISE);

    // The total scrolled area is the control's; no bar, so no zone.
    tagSIZE st{0, 0};
    m_pcl->vAscAuto_GetTailleZoneTotale(&st);
    int nL = -5, nH = -5;
    AppelSlot<void, int*, int*>(m_p1, 138, &nL, &nH);
    EXPECT_EQ(nL, st.cx);
    EXPECT_EQ(nH, st.cy);
    AppelSlot<void, int*, int*>(m_p1, 138, nullptr, nullptr);
    // Totals set through the interface are the control's, each on its axis
    // (as the control's own operation sets them).
    CSuperChamp clTemoin;
    clTemoin.SetTailleZoneTotaleAscAuto(500, 600);
    AppelSlot<void, int, int>(m_p1, 137, 500, 600);
    EXPECT_EQ(m_pcl->nGetLargeurTotale(), clTemoin.nGetLargeurTotale());
    EXPECT_EQ(m_pcl->nGetHauteurTotale(), clTemoin.nGetHauteurTotale());
    EXPECT_NE(m_pcl->nGetLargeurTotale(), m_pcl->nGetHauteurTotale());
    m_pcl->vAscAuto_GetTailleZoneTotale(&st);
    AppelSlot<void, int*, int*>(m_p1, 138, &nL, &nH);
    EXPECT_EQ(nL, st.cx);
    EXPECT_EQ(nH, st.cy);
    AppelSlot<void, int, int>(m_p1, 137, -1, -1);
    EXPECT_EQ(m_pcl->nGetLargeurTotale(), -1);
    EXPECT_EQ(m_pcl->nGetHauteurTotale(), -1);
    EXPECT_EQ((AppelSlot<int, int, int>(m_p1, 139, 5, 5)), 0);

    // Second table: the name, the id, the types.
    AppelSlot<void, const wchar_t*>(m_p2, 5, L"SC1");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p2, 4), L"SC1");
    EXPECT_STREQ(m_pcl->pszGetName(), L"SC1");
    AppelSlot<void, uint64_t>(m_p2, 25, 0x1122334455ull);
    EXPECT_EQ(AppelSlot<uint64_t>(m_p2, 6), 0x1122334455ull);
    EXPECT_EQ(AppelSlot<int>(m_p2, 21), 40);
    // The type's name in clear is the one for the framework's language.
    CTString sClair, sLangue;
    AppelSlot<void, CTString*>(m_p2, 40, &sClair);
    AppelSlot<void, CTString*, int>(m_p2, 54, &sLangue, CInformationModule::s_nGetLangueFramework());
    EXPECT_STREQ(sClair.pszGet(), sLangue.pszGet());
    EXPECT_EQ(AppelSlot<const wchar_t*>(m_p2, 81), m_pcl->CObjetAPCode::vpszGetNomOrigineClone());
}

// The bars of both axes are made on request and handed out with one more
// reference each; the same bar on a second request.
TEST_F(CISuperChampEssai, BarresDefilement) {
    struct Cas {
        int nSlot;
        int nAxe;
        int bVertical;
    };
    for (Cas c : {Cas{140, CGestionAscenceurAuto::AXE_HORZ, 0}, Cas{141, CGestionAscenceurAuto::AXE_VERT, 1}}) {
        SCOPED_TRACE(c.nSlot);
        IAscenseur* pi = AppelSlot<IAscenseur*>(m_p1, c.nSlot);
        ASSERT_NE(pi, nullptr);
        CAscenseur* pclBarre = m_pcl->AscAuto_pclGetXXXScroll(c.nAxe);
        ASSERT_NE(pclBarre, nullptr);
        EXPECT_EQ(pi, static_cast<IAscenseur*>(pclBarre->pclGetAgregatAscenseur()));
        const int nRef = pclBarre->nGetRefFen();
        EXPECT_EQ(AppelSlot<IAscenseur*>(m_p1, c.nSlot), pi);
        EXPECT_EQ(pclBarre->nGetRefFen(), nRef + 1);
        EXPECT_EQ(AppelSlot<int>(pi, 136), c.bVertical);  // the bar's own bIsVertical
        pi->Release();
        pi->Release();
    }
}

// The container table reaches the super-control's children.
TEST_F(CISuperChampEssai, ConteneurDesFils) {
    void* p = m_p3;
    EXPECT_EQ(AppelSlot<int>(p, 4), 2);
    EXPECT_EQ((AppelSlot<CChamp*, int>(p, 5, 0)), m_pclFils1);
    EXPECT_EQ((AppelSlot<CChamp*, int>(p, 5, 1)), m_pclFils2);
    EXPECT_EQ((AppelSlot<CChamp*, const wchar_t*>(p, 7, L"FILS2")), m_pclFils2);
    EXPECT_EQ((AppelSlot<CChamp*, const wchar_t*>(p, 7, L"PERSONNE")), nullptr);
    EXPECT_EQ(AppelSlot<int>(p, 10), 3);  // with PETIT, FILS2's child
    std::vector<CChamp*> vProfondeur;
    for (int i = 0; i < 3; ++i) vProfondeur.push_back(AppelSlot<CChamp*, int>(p, 11, i));
    EXPECT_EQ(vProfondeur, (std::vector<CChamp*>{m_pclFils1, m_pclFils2, m_pclPetit}));

    // The interface of a child, with one more reference on it.
    const int nRef = m_pclFils1->nGetRefFen();
    IObjetAPCodeOBJ* pi = AppelSlot<IObjetAPCodeOBJ*, int>(p, 6, 0);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(m_pclFils1->nGetRefFen(), nRef + 1);
    pi->vRelease();
    IObjetAPCodeOBJ* piPetit = AppelSlot<IObjetAPCodeOBJ*, int>(p, 16, 2);
    ASSERT_NE(piPetit, nullptr);
    EXPECT_EQ(static_cast<void*>(piPetit), static_cast<void*>(m_pclPetit->PIGetObjetAPCodeOBJ()));
    m_pclPetit->nRelease();
    piPetit->vRelease();

    // Order of creation, z-order.
    AppelSlot<void, CChamp*, int>(p, 14, m_pclFils2, 0);
    EXPECT_EQ((AppelSlot<CChamp*, int>(p, 5, 0)), m_pclFils2);
    AppelSlot(p, 12);
    for (int i = 0; i < 2; ++i) {
        CChamp* pcl = m_pcl->CConteneurChamp::pclGetChamp(i);
        EXPECT_EQ((AppelSlot<CChamp*, int>(p, 13, pcl->nGetZOrder())), pcl) << i;
    }

    // Out and back in (at the end): the container's reference follows the
    // child.
    m_pclFils1->AddRef();
    const int nRefFils = m_pclFils1->nGetRefFen();
    AppelSlot<void, CChamp*>(p, 9, m_pclFils1);
    EXPECT_EQ(AppelSlot<int>(p, 4), 1);
    EXPECT_EQ(m_pclFils1->nGetRefFen(), nRefFils - 1);
    EXPECT_EQ((AppelSlot<CChamp*, const wchar_t*>(p, 7, L"FILS1")), nullptr);
    AppelSlot<void, CChamp*>(p, 8, m_pclFils1);
    EXPECT_EQ(AppelSlot<int>(p, 4), 2);
    EXPECT_EQ(m_pclFils1->nGetRefFen(), nRefFils);
    EXPECT_EQ((AppelSlot<CChamp*, int>(p, 5, 1)), m_pclFils1);
    EXPECT_EQ(m_pclFils1->pclGetConteneur(), static_cast<CConteneurChamp*>(m_pcl));
    m_pclFils1->nRelease();

    // A child removed with its own children from their containers.
    m_pclFils2->AddRef();
    AppelSlot<void, CChamp*>(p, 15, m_pclFils2);
    EXPECT_EQ(AppelSlot<int>(p, 4), 1);
    EXPECT_EQ(AppelSlot<int>(p, 10), 1);
    EXPECT_EQ(m_pclFils2Conteneur->nGetNbChamp(), 0);
    m_pclFils2->nRelease();
}

// Every reserved slot of the three tables does nothing.
TEST_F(CISuperChampEssai, SlotsReservesInertes) {
    const auto avant = Etat();
    kvsuperchampessai::AppelleSlotsReserves(m_p1, m_p2, m_p3);
    EXPECT_EQ(Etat(), avant);
}

// AddRef and Release on any of the three pointers are the control's count;
// the last release frees the control, and with it the aggregate.
TEST_F(CISuperChampEssai, CompteDuControle) {
    kvsuperchampessai::VerifieCompteParPointeur(m_pcl, {m_p1, m_p2, m_p3});
    const int nDetruits = CSuperChampCompte::s_nDetruits;
    const int nFilsDetruits = CChampEssai::s_nDetruits;
    AppelSlot(m_p3, 1);
    m_pcl->nRelease();  // the test's reference: the interface's is left
    m_pcl = nullptr;
    EXPECT_EQ(CSuperChampCompte::s_nDetruits, nDetruits);
    EXPECT_EQ(AppelSlot<int>(m_p3, 2), 0);
    EXPECT_EQ(CSuperChampCompte::s_nDetruits, nDetruits + 1);
    EXPECT_EQ(CChampEssai::s_nDetruits, nFilsDetruits + 3);
}
