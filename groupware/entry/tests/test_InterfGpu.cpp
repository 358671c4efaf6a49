// The groupware interface for the host (proxy 31): its operations reached
// by raw slot as the virtual machine reaches them, the initialisation's
// addresses (directories, database-server addresses through the engine's
// manager, LDAP addresses) and the embedded library's context through the
// main object, the element declaration, the element-list buffers handed
// over in order at the launch, and the rights cache (one enumeration per
// window and user, emptied at every login and logout).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/abi/IGpwUtilisateur.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBufferMark.h"
#include "base/serial/SimpleBuffer.h"
#include "groupware/entry/AdresseGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/records/InfoGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/tests/MagasinEssaiGPU.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostVM.h"
#include "groupware/testing/InterfaceEssaiGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"

using kvabitest::AppelSlot;

namespace {

// A store whose rights come from a table by user and window, and that
// records the element lists it is handed.
class CMagasinDroits : public CMagasinEssaiGPU {
public:
    CMagasinDroits() {
        m_bInit = 1;
        m_bConnecte = 1;
    }
    bool vbDroitAccesSurElement(const wchar_t* pszElement, const wchar_t*, const wchar_t*, int) const override {
        return std::wstring(pszElement ? pszElement : L"") == L"FEN_Ouverte";
    }
    bool _vbEnumereDroit(const wchar_t** pp, eGPW_ETAT* pe, const wchar_t* pszFenetre, const wchar_t*, int) override {
        if (pszFenetre && *pszFenetre) {
            ++m_nEnumerations;
            m_vCourante = m_mapDroits[m_sLogin.pszGet() + std::wstring(L"|") + pszFenetre];
            m_nPos = 0;
        }
        if (m_nPos >= m_vCourante.size()) return false;
        if (pp) *pp = m_vCourante[m_nPos].first.c_str();
        if (pe) *pe = m_vCourante[m_nPos].second;
        ++m_nPos;
        return true;
    }
    bool vbRecupInfoUtilisateur(eGPW_TYPE, CTString* pRes, CXError*) override {
        *pRes = m_sLogin;
        return true;
    }
    void vSetBufferGPU(const wchar_t* pszPrefixe, CKVBufferMark& clBuffer) const override {
        CInfoGPU cl;
        const bool bLu = cl.Deserialise(clBuffer);
        m_vBuffers.push_back(std::wstring(pszPrefixe ? pszPrefixe : L"<null>") + L":" +
                             (bLu && cl.m_tabElement.GetSize() > 0 ? cl.m_tabElement[0].pszGet() : L"?"));
    }
    std::map<std::wstring, std::vector<std::pair<std::wstring, eGPW_ETAT>>> m_mapDroits;
    int m_nEnumerations = 0;
    mutable std::vector<std::wstring> m_vBuffers;

private:
    std::vector<std::pair<std::wstring, eGPW_ETAT>> m_vCourante;
    size_t m_nPos = 0;
};

class InterfGpu : public CFixtureInterfaceGPU {
protected:
    void SetUp() override {
        DebutInterface("kvgpuinterf", &m_contexte);
        if (HasFatalFailure()) return;
        m_pi = CInterfGpu::s_piDonne();
    }
    void TearDown() override {
        if (m_pi) EXPECT_EQ(m_pi->Release(), 0);
        FinInterface();
    }
    // vbInit of a type-2 configuration (no embedded library to open) with
    // the given addresses, through its raw slot (21).
    bool bInit(STGroupwareUtilisateur& st, const wchar_t* pszURL1, const wchar_t* pszURL2,
               const wchar_t* pszLDAP = L"", int nOptionLDAP = 0, _CXErrorModule2* pErreur = nullptr) {
        _CXErrorModule2 e;
        return AppelSlot<int, IVM*, void*, INQContextExtended*, CXError*, const wchar_t*,
                         const STGroupwareUtilisateur&, const wchar_t*, const wchar_t*, const wchar_t*, int, int>(
                   static_cast<IGpwUtilisateur*>(m_pi), 21, &m_vm, kvhost::Boutique(), nullptr,
                   pErreur ? pErreur : &e, L"", st, pszURL1, pszURL2, pszLDAP, 1, nOptionLDAP) != 0;
    }
    // A configured session over a rights store.
    CMagasinDroits* pMagasin() {
        STGroupwareUtilisateur st;
        st.eType = 2;
        EXPECT_TRUE(bInit(st, m_sRep.c_str(), L""));
        auto* m = new CMagasinDroits();
        m_pi->pclGetSession()->m_pclBase = m;
        return m;
    }
    int nJournalSlot(int nSlot) const {
        int n = 0;
        const std::string s = ":" + std::to_string(nSlot) + " ";
        for (const std::string& l : m_vm.Journal())
            if (l.find(s) != std::string::npos) ++n;
        return n;
    }

    kvhost::CHostVM m_vm{"vm"};
    kvhost::CHostNQContext m_contexte;
    CInterfGpu* m_pi = nullptr;
};

TEST_F(InterfGpu, SlotsOfTheHostInterface) {
    using namespace kvabitest;
    const std::vector<STSlot> tab = {
        {"nGetVersion", 0, nSlotDe(&IGpwUtilisateur::nGetVersion)},
        {"Release", 6, nSlotDe(&IGpwUtilisateur::Release)},
        {"AddRef", 7, nSlotDe(&IGpwUtilisateur::AddRef)},
        {"pQueryProxy", 8, nSlotDe(&IGpwUtilisateur::pQueryProxy)},
        {"vbLance", 9, nSlotDe(&IGpwUtilisateur::vbLance)},
        {"vbRecupInfoUtilisateur", 10, nSlotDe(&IGpwUtilisateur::vbRecupInfoUtilisateur)},
        {"vSetUtilisateurModeTest", 11, nSlotDe(&IGpwUtilisateur::vSetUtilisateurModeTest)},
        {"vnOuvreLogin", 12, nSlotDe(&IGpwUtilisateur::vnOuvreLogin)},
        {"vbInit_OBSOLETE", 13, nSlotDe(&IGpwUtilisateur::vbInit_OBSOLETE)},
        {"vbEstFichierGPU", 14, nSlotDe(&IGpwUtilisateur::vbEstFichierGPU)},
        {"vbEnumereDroit", 15, nSlotDe(&IGpwUtilisateur::vbEnumereDroit)},
        {"vbAutoriseElement", 16, nSlotDe(&IGpwUtilisateur::vbAutoriseElement)},
        {"vbEnumereElement", 17, nSlotDe(&IGpwUtilisateur::vbEnumereElement)},
        {"vChargementComposant", 18, nSlotDe(&IGpwUtilisateur::vChargementComposant)},
        {"vpszGetNomCIKVGPUCNX_OBSOLETE", 19, nSlotDe(&IGpwUtilisateur::vpszGetNomCIKVGPUCNX_OBSOLETE)},
        {"vInitContexteEnumeration", 20, nSlotDe(&IGpwUtilisateur::vInitContexteEnumeration)},
        {"vbInit", 21, nSlotDe(&IGpwUtilisateur::vbInit)},
        {"vSetBufferGPU", 22, nSlotDe(&IGpwUtilisateur::vSetBufferGPU)},
        {"vpszGetNomCIKVGPUCNX", 23, nSlotDe(&IGpwUtilisateur::vpszGetNomCIKVGPUCNX)},
        {"vTermine", 24, nSlotDe(&IGpwUtilisateur::vTermine)},
    };
    EXPECT_EQ(sEcarts(tab), "");

    void* pi = static_cast<IGpwUtilisateur*>(m_pi);
    EXPECT_EQ(AppelSlot<int>(pi, 0), 6);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 3);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 2);
    // AddRef answers the count before the addition.
    EXPECT_EQ(AppelSlot<int>(pi, 7), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 6), 1);
    // A second request answers the same object with a count of 2.
    EXPECT_EQ(CInterfGpu::s_piDonne(), m_pi);
    EXPECT_EQ(m_pi->nGetCompte(), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 6), 1);
    EXPECT_EQ((AppelSlot<void*, int>(pi, 8, 1)), nullptr);

    for (auto [psz, b] : {std::pair{L"gpwuser", true}, std::pair{L"GPWUSERS", false},
                          std::pair{L"gpwlogin_tk", true}, std::pair{L"", false}})
        EXPECT_EQ((AppelSlot<int, const wchar_t*>(pi, 14, psz)) != 0, b) << psz;
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(pi, 14, nullptr)), 0);
    STGroupwareUtilisateur st;
    for (auto [n, psz] : {std::pair{1, L"KVGPU_TK_CNX"}, std::pair{2, L"KVGPU_TK_CNT"}}) {
        st.nLangue = n;
        EXPECT_STREQ((AppelSlot<const wchar_t*, const STGroupwareUtilisateur&>(pi, 23, st)), psz);
    }
}

// The LDAP address's parts, and what an address that does not parse gives.
TEST_F(InterfGpu, LDAPAddresses) {
    struct SCas {
        const wchar_t* pszURL;
        bool bLu;
        const wchar_t* pszServeur;
        int nPort, nVersion;
        const wchar_t* pszBase;
    };
    const SCas tab[] = {
        {L"ldap://srv/636/3/dc=exemple,dc=fr", true, L"srv", 636, 3, L"dc=exemple,dc=fr"},
        {L"LDAP://annuaire", true, L"annuaire", 389, 3, L""},
        {L"ldap://srv//2", true, L"srv", 389, 2, L""},
        {L"ldap://srv/70000/x/b", true, L"srv", 389, 3, L"b"},
        {L"ldap://srv/-5/0/b", true, L"srv", 389, 3, L"b"},
        {L"ldap://", true, L"", 389, 3, L""},
        {L"ldaps://srv/636", false, L"-", 1, 1, L"-"},
        {L"ldap:/", false, L"-", 1, 1, L"-"},
        {L"", false, L"-", 1, 1, L"-"},
    };
    for (const SCas& c : tab) {
        CTString sServeur(L"-"), sBase(L"-");
        int nPort = 1, nVersion = 1;
        EXPECT_EQ(GPU_bParseURLLDAP(c.pszURL, &sServeur, &nPort, &nVersion, &sBase), c.bLu) << c.pszURL;
        EXPECT_STREQ(sServeur.pszGet(), c.pszServeur) << c.pszURL;
        EXPECT_EQ(nPort, c.nPort) << c.pszURL;
        EXPECT_EQ(nVersion, c.nVersion) << c.pszURL;
        EXPECT_STREQ(sBase.pszGet(), c.pszBase) << c.pszURL;
    }
}

// Directories, database-server addresses with and without "://", and the
// session directories the initialisation leaves.
TEST_F(InterfGpu, InitialisationAddresses) {
    struct SCas {
        const char* pszNom;
        int nModeAcces, bCompatible;
        const wchar_t *pszURL1, *pszURL2;
        int nModeAttendu;
        const wchar_t *pszServeur, *pszUtilisateur, *pszRep1, *pszRep2;
        int nPort;
        bool bNotifie;
    };
    const SCas tab[] = {
        {"directories", 1, 0, L"/d/un", L"/d/deux", 1, L"hote", L"u0", L"/d/un", L"/d/un", 10, false},
        {"server address", 1, 0, L"nqcs://paul:s3cret@srv1:4900/Base/gpw", L"", 2, L"srv1", L"paul", L"gpw", L"gpw",
         4900, true},
        {"unreadable address", 1, 0, L"nqcs://:12/b", L"", 2, L"hote", L"u0", L"r1", L"r1", 10, true},
        {"mode 2 without address", 2, 0, L"", L"", 2, L"hote", L"u0", L"r1", L"r1", 10, true},
        {"compatible, two addresses", 1, 1, L"nqcs://a@s1:1/b/p1", L"nqcs://b@s2:2/b/p2", 2, L"s2", L"b", L"p1",
         L"p2", 2, true},
    };
    for (const SCas& c : tab) {
        STGroupwareUtilisateur st;
        st.eType = 2;
        st.nModeAcces = c.nModeAcces;
        st.bModeCompatible = c.bCompatible;
        st.sServeur = L"hote";
        st.nPort = 10;
        st.sUtilisateur = L"u0";
        st.sBase = L"BaseHote";
        st.sRepertoire1 = L"r1";
        st.sRepertoire2 = L"r2";
        m_vm.EffaceJournal();
        _CXErrorModule2 e;
        // The compatible mode takes the host's context, none here.
        ASSERT_EQ(bInit(st, c.pszURL1, c.pszURL2, L"", 0, &e), !c.bCompatible) << c.pszNom;
        const STGroupwareUtilisateur* p = m_pi->pclGetSession()->m_pConfiguration;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nModeAcces, c.nModeAttendu) << c.pszNom;
        EXPECT_STREQ(p->sServeur.pszGet(), c.pszServeur) << c.pszNom;
        EXPECT_STREQ(p->sUtilisateur.pszGet(), c.pszUtilisateur) << c.pszNom;
        EXPECT_EQ(p->nPort, c.nPort) << c.pszNom;
        // The connection uses the host's database name.
        EXPECT_STREQ(p->sBase.pszGet(), L"BaseHote") << c.pszNom;
        EXPECT_EQ(p->bLogConnexion, 1);
        if (c.nModeAttendu == 2) {
            EXPECT_STREQ(p->sRepertoire1.pszGet(), c.pszRep1) << c.pszNom;
            EXPECT_STREQ(p->sRepertoire2.pszGet(), c.pszRep2) << c.pszNom;
        }
        if (!c.bCompatible) {
            EXPECT_STREQ(m_pi->pclGetSession()->m_sRepFichier.pszGet(), c.pszRep1) << c.pszNom;
            EXPECT_STREQ(m_pi->pclGetSession()->m_sRepFichierCommun.pszGet(), c.pszRep1) << c.pszNom;
        }
        EXPECT_EQ(nJournalSlot(109) == 1, c.bNotifie) << c.pszNom;
        // Every text of the manager given back, and the manager with them.
        EXPECT_EQ(kvhost::NQManagerHote().nTextesVivants, 0) << c.pszNom;
    }
    // The compatible mode keeps the host's context; the current mode took
    // the embedded library component's.
    EXPECT_EQ(m_pi->piGetContexte(), nullptr);
}

TEST_F(InterfGpu, InitialisationLDAPAndContext) {
    struct SCas {
        int nLDAP, nReponse96;
        int nPortAttendu, nOptionsAttendues;
        const wchar_t* pszServeur;
    };
    // LDAP bit set: parsed, 636 adds the SSL option; not set: parsed only
    // when the machine answers 0 to its question.
    const SCas tab[] = {
        {1, 1, 636, 0x4 | 0x20, L"srv"},
        {0, 0, 636, 0x4, L"srv"},
        {0, 1, 389, 0, L""},
    };
    for (const SCas& c : tab) {
        STGroupwareUtilisateur st;
        st.eType = 2;
        st.nLDAP = c.nLDAP;
        m_vm.SetReponseQuestion(1, c.nReponse96);
        ASSERT_TRUE(bInit(st, L"", L"", L"ldap://srv/636/3/dc=fr", 0x4));
        const STGroupwareUtilisateur* p = m_pi->pclGetSession()->m_pConfiguration;
        EXPECT_EQ(p->nPortLDAP, c.nPortAttendu) << c.nLDAP << c.nReponse96;
        EXPECT_EQ(p->nOptionsLDAP, c.nOptionsAttendues) << c.nLDAP << c.nReponse96;
        EXPECT_STREQ(p->sServeurLDAP.pszGet(), c.pszServeur);
        EXPECT_EQ(m_pi->piGetContexte(), &m_contexte);
    }
    ASSERT_EQ(kvhost::MainVMHote().ComposantesDemandees().back(), L"KVGPU");

    // A component without a context, then no component of the library's
    // name: false at level 3, the new session kept.
    for (bool bComposante : {true, false}) {
        kvhost::MainVMHote().Reinitialise();
        if (bComposante) kvhost::MainVMHote().AjouteComposante(L"KVGPU", nullptr);
        STGroupwareUtilisateur st;
        st.eType = 2;
        _CXErrorModule2 e;
        EXPECT_FALSE(bInit(st, L"", L"", L"", 0, &e)) << bComposante;
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE) << bComposante;
        EXPECT_NE(m_pi->pclGetSession()->m_pConfiguration, nullptr);
    }
    // Type 1 opens the embedded library first: without the link to the
    // libraries it fails at level 3.
    STGroupwareUtilisateur st;
    st.eType = 1;
    _CXErrorModule2 e;
    EXPECT_FALSE(bInit(st, L"", L"", L"", 0, &e));
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
}

// The application's elements, enumerated by the machine at the
// initialisation, are declared to the session; the groupware's own are not.
TEST_F(InterfGpu, ElementsDeclaredAtInitialisation) {
    m_vm.SetElementsApplication(38, {{L"FEN_Client", L"", 0}, {L"BTN_OK", L"FEN_Client", 0},
                                     {L"FEN_GPU_Login", L"", 0}, {L"PAGE_GPU_QSP_Login", L"", 0}});
    STGroupwareUtilisateur st;
    st.eType = 2;
    ASSERT_TRUE(bInit(st, m_sRep.c_str(), L""));
    const auto& set = m_pi->pclGetSession()->m_setElements;
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(L"fen_client"), 1u);
    EXPECT_EQ(set.count(L"fen_client.btn_ok"), 1u);
    EXPECT_EQ(nJournalSlot(244), 1);
}

// Three buffers before the store is ready each answer non-zero and reach
// the store in arrival order at the launch; once the base is ready a
// buffer goes to the store at once.
TEST_F(InterfGpu, PendingBuffersInOrder) {
    CMagasinDroits* m = pMagasin();
    m_pi->pclGetSession()->m_bBaseInitialisee = 0;
    void* pi = static_cast<IGpwUtilisateur*>(m_pi);
    auto buffer = [](const wchar_t* pszElement) {
        CInfoGPU cl;
        cl.m_tabElement.Add(CXYString<wchar_t>(pszElement));
        CKVBufferMark b(0, 256);
        cl.Serialise(b);
        return std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
    };
    const std::string s1 = buffer(L"E1"), s2 = buffer(L"E2"), s3 = buffer(L"E3");
    CSimpleBuffer b1(s1.data(), s1.size()), b2(s2.data(), s2.size()), b3(s3.data(), s3.size()), vide;
    EXPECT_EQ((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, L"A", vide)), 0);
    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, L"A", b1)), 0);
    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, nullptr, b2)), 0);
    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, L"C", b3)), 0);
    EXPECT_EQ(m_pi->tabBuffersEnAttente().size(), 3u);
    EXPECT_TRUE(m->m_vBuffers.empty());

    // Desktop without a test user: the store gets the buffers, then the
    // login cannot be shown and the launch fails; the buffers handed over
    // are not kept for another launch.
    _CXErrorModule2 eEchec;
    int bContinueEchec = -1;
    EXPECT_EQ((AppelSlot<int, const wchar_t*, int*, CXError*>(pi, 9, L"Projet", &bContinueEchec, &eEchec)), 0);
    EXPECT_EQ(bContinueEchec, 0);
    EXPECT_EQ(m->m_vBuffers, (std::vector<std::wstring>{L"A:E1", L":E2", L"C:E3"}));
    EXPECT_TRUE(m_pi->tabBuffersEnAttente().empty());
    m->m_vBuffers.clear();
    m_pi->pclGetSession()->m_bBaseInitialisee = 0;
    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, L"A", b1)), 0);
    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, nullptr, b2)), 0);
    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, L"C", b3)), 0);

    // A test run logs its user in: the launch goes through.
    CInformationDLL::ms_dwOptions = 1;
    m_pi->vSetUtilisateurModeTest(L"paul", L"bon");
    int bContinue = -1;
    _CXErrorModule2 e;
    EXPECT_EQ((AppelSlot<int, const wchar_t*, int*, CXError*>(pi, 9, L"Projet", &bContinue, &e)), 1);
    EXPECT_EQ(bContinue, 1);
    EXPECT_EQ(m->m_vBuffers, (std::vector<std::wstring>{L"A:E1", L":E2", L"C:E3"}));
    EXPECT_TRUE(m_pi->tabBuffersEnAttente().empty());

    EXPECT_NE((AppelSlot<int, const wchar_t*, const CSimpleConstBufferBase&>(pi, 22, L"D", b1)), 0);
    EXPECT_EQ(m->m_vBuffers.back(), L"D:E1");
    EXPECT_TRUE(m_pi->tabBuffersEnAttente().empty());
}

TEST_F(InterfGpu, WithoutSession) {
    void* pi = static_cast<IGpwUtilisateur*>(m_pi);
    AppelSlot<void>(pi, 24);
    ASSERT_EQ(m_pi->pclGetSession(), nullptr);
    _CXErrorModule2 e;
    int bContinue = 1;
    EXPECT_EQ((AppelSlot<int, const wchar_t*, int*, CXError*>(pi, 9, L"P", &bContinue, &e)), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 20009u);
    EXPECT_EQ((AppelSlot<int, void*, INQContextExtended*, CXError*>(pi, 12, nullptr, nullptr, &e)), 4);
    EXPECT_EQ((AppelSlot<int, const wchar_t*, const wchar_t*>(pi, 16, L"BTN", L"FEN")), 1);
    EXPECT_EQ((AppelSlot<int, const wchar_t*, const wchar_t*, unsigned>(pi, 17, L"BTN", L"FEN", 0u)), 1);
    const wchar_t* psz = L"x";
    eGPW_ETAT eEtat = GPW_ETAT_ACCES;
    EXPECT_EQ((AppelSlot<int, const wchar_t**, eGPW_ETAT*, const wchar_t*, const wchar_t*>(pi, 15, &psz, &eEtat,
                                                                                          L"FEN", nullptr)),
              0);
    EXPECT_EQ(psz, nullptr);
    EXPECT_EQ(eEtat, GPW_ETAT_AUCUN);
    wchar_t sz[4] = {L'a', L'b', L'c', L'd'};
    EXPECT_EQ((AppelSlot<int, int32_t, wchar_t*, size_t, CXError*>(pi, 10, 0, sz, 4, &e)), 0);
    EXPECT_EQ(sz[3], 0);
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN.BTN", L"BTN", nullptr, 0), GPW_ETAT_AUCUN);
    _CXErrorModule2 e2;
    EXPECT_EQ(m_pi->eVerifUtilisateur(L"paul", L"x", nullptr, &e2), 4);
    EXPECT_EQ(e2.nGetUserErrorCode(), 20009u);
    EXPECT_EQ(m_pi->eLogin(L"paul", L"x", nullptr, nullptr, nullptr, 0, nullptr, nullptr), 0);
}

// The current user's text, cut to the caller's buffer and terminated.
TEST_F(InterfGpu, UserInformationIntoABuffer) {
    CMagasinDroits* m = pMagasin();
    m->m_sLogin = L"paul-durand";
    void* pi = static_cast<IGpwUtilisateur*>(m_pi);
    _CXErrorModule2 e;
    wchar_t sz[6];
    EXPECT_EQ((AppelSlot<int, int32_t, wchar_t*, size_t, CXError*>(pi, 10, 0, sz, 6, &e)), 1);
    EXPECT_STREQ(sz, L"paul-");
}

// nRecupDroits: window-level answers, one enumeration per window and user,
// another user's login sees fresh states, a logout empties the cache.
TEST_F(InterfGpu, RightsCache) {
    CMagasinDroits* m = pMagasin();
    // An element named with accents, and the same name given twice (the
    // first state stands).
    m->m_mapDroits[L"paul|FEN_Main"] = {{L"BTN_OK", static_cast<eGPW_ETAT>(2)},
                                        {L"SAI_Nom", GPW_ETAT_ACCES},
                                        {L"BTN_\u00C9t\u00E9", static_cast<eGPW_ETAT>(2)},
                                        {L"btn_ete", GPW_ETAT_ACCES}};
    m->m_mapDroits[L"lea|FEN_Main"] = {{L"BTN_OK", GPW_ETAT_ACCES}};
    m->m_mapDroits[L"paul|FEN_Autre"] = {{L"BTN_OK", GPW_ETAT_ACCES}};
    CGroupware* g = m_pi->pclGetSession();
    g->DeclareElement(L"FEN_Ouverte", nullptr);
    g->DeclareElement(L"FEN_Fermee", nullptr);
    ASSERT_EQ(m_pi->eLogin(L"paul", L"bon", nullptr, nullptr, nullptr, 0, nullptr, nullptr), 0);

    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Ouverte", nullptr, nullptr, 0), 3);
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Fermee", L"", nullptr, 0), 2);

    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"BTN_OK", nullptr, 0), 2);
    EXPECT_EQ(m_pi->nRecupDroits(L"fen_main", L"sai_nom", nullptr, 0), 3);
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"ABSENT", nullptr, 0), 1);
    // Element names compared without case and accents.
    for (const wchar_t* psz : {L"BTN_\u00C9t\u00E9", L"btn_ete", L"Btn_\u00C9T\u00C9", L"BTN_ET\u00C9"})
        EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", psz, nullptr, 0), 2) << psz;
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"BTN_Et", nullptr, 0), 1);
    EXPECT_EQ(m->m_nEnumerations, 1);
    // A configuration and a window: the window is the part after the point.
    EXPECT_EQ(m_pi->nRecupDroits(L"Config.FEN_Autre", L"BTN_OK", nullptr, 0), 3);
    EXPECT_EQ(m->m_nEnumerations, 2);

    // Another user logs in with an empty user asked (the current one): the
    // states are that user's.
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"BTN_OK", nullptr, 0), 2);
    ASSERT_EQ(m_pi->eLogin(L"lea", L"bon", nullptr, nullptr, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"BTN_OK", nullptr, 0), 3);
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"SAI_Nom", nullptr, 0), 1);
    const int nAvant = m->m_nEnumerations;
    m_pi->Logout(nullptr, nullptr);
    m->m_bConnecte = 1;
    m->m_sLogin = L"lea";
    EXPECT_EQ(m_pi->nRecupDroits(L"FEN_Main", L"BTN_OK", nullptr, 0), 3);
    EXPECT_EQ(m->m_nEnumerations, nAvant + 1);
}

// The connection an application describes: first in the caller's context
// (slot 216), whose refusal is reported with its last error.
TEST_F(InterfGpu, NewConnectionDescribedInTheContext) {
    CMagasinDroits* m = pMagasin();
    m->m_bInit = 0;
    kvdb::CContexteDB clAppelant(nullptr);
    _CXErrorModule2 e;
    ASSERT_TRUE(m_pi->bHOuvreNouvelleConnexion(&clAppelant, &e, L"CNX", L"u", L"p", L"srv:4900", L"compta", L"prov",
                                               3, L"ext", 0x10));
    INQDescriptionConnexion* pi = clAppelant.vpiGetDescriptionConnexion(L"cnx");
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(pi->vpszGetServeur(), L"srv:4900");
    EXPECT_STREQ(pi->vpszGetBase(), L"compta");
    // The store's connection is described too.
    EXPECT_STREQ(m->m_sConnexion.pszGet(), L"CNX");
    EXPECT_STREQ(m->m_sServeur.pszGet(), L"srv:4900");

    // A context that refuses: its last error comes back, the store is left.
    clAppelant.SetErreurDescription(70501);
    _CXErrorModule2 e2;
    EXPECT_FALSE(m_pi->bHOuvreNouvelleConnexion(&clAppelant, &e2, L"AUTRE", L"u", L"p", L"s", L"b", L"prov", 3, L"",
                                                0));
    EXPECT_TRUE(e2.bEstErreur());
    EXPECT_STREQ(m->m_sConnexion.pszGet(), L"CNX");
}

}  // namespace
