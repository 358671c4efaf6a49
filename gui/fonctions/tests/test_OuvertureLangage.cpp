// Opening windows by name from the language, against the stand-in virtual
// machine serving the fixture windows: the loader's requests and retries in
// order (a plain missing name, a product window name in lower case, a name
// found on a retry, a scripted refusal, a name that exists only as an
// internal window), Ouvre whose initialisation code closes the window with
// a value or whose loop is ended from a timer, Ouvre refused or while every
// window closes, the failed opening destroyed before its error, the popup
// argument checks, the preview image of a ".UML" file, and the screen
// rectangle without a window name.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/files/EltProjetFile.h"
#include "base/serial/KVBuffer.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ChienDeGardeQt.h"

namespace test_ouverture_langage {

constexpr uint64_t kID_FEN_ESSAI = 0x4B56000000000500u;
constexpr uint64_t kID_FEN_AUTRE = 0x4B56000000000600u;

// One request as the stand-in saw it: name field, alternative field,
// kind, flags (the older loading call marked "ancien").
std::string sRequete(const kvhost::CRequeteElementCompile& r) {
    auto s8 = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
    char sz[32];
    std::snprintf(sz, sizeof sz, "0x%X", r.nDrapeaux);
    return (r.bAncien ? "ancien " : "") + s8(r.sNom) + "|" + s8(r.sNomAlternatif) + "|" + std::to_string(r.nType) +
           (r.bAncien ? "" : std::string("|") + sz);
}
std::vector<std::string> Requetes() {
    std::vector<std::string> v;
    for (const auto& r : kvhost::RequetesElementsCompiles()) v.push_back(sRequete(r));
    return v;
}

class OuvertureLangage : public kvfonctionsessai::CFonctionsEssai {
protected:
    static unsigned nCodeLoader(const wchar_t* pszNom, IVM* piVM, CFenPrincipale** ppclFen = nullptr) {
        try {
            CFenPrincipale* pcl = CComposanteOBJ::_xpclsChargeFen(piVM, pszNom, nullptr, nullptr, 0, 0);
            if (ppclFen)
                *ppclFen = pcl;
            else if (pcl)
                pcl->nRelease();
        } catch (const CXError& e) {
            return e.nGetUserErrorCode() ? e.nGetUserErrorCode() : 1;
        }
        return 0;
    }
    // Registers the window's initialisation code (34): its return value
    // set, then the window closed by program.
    void CodeInitFerme(uint64_t nIdentite, const wchar_t* pszFenetre, const CAny& clValeur) {
        m_vm.EnregistreCodeIdentite(nIdentite, 34, [this, pszFenetre, clValeur](kvhost::CHostExecutionCode&) {
            CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(pszFenetre);
            EXPECT_NE(pcl, nullptr);
            if (!pcl) return 1;
            pcl->xSet_PropValeurRenvoyee(clValeur, nullptr);
            pcl->Ferme(&m_clModule);
            return 1;
        });
    }
};

// The loader's requests in order: each chain stops at its first success or
// after the requests it lists, and the error raised is the first one.
TEST_F(OuvertureLangage, LoaderRetryChains) {
    struct Cas {
        const wchar_t* pszNom;
        const char* pszEchec;      // scripted failure of the name: "1025x2", "1082", or null
        unsigned nErreur;          // module error raised, 0 for a window
        std::vector<std::string> requetes;
    };
    const Cas cas[] = {
        // An ordinary name that no element has: the alternative field, the
        // library forms, the older call; nothing more.
        {L"FEN_Absente", nullptr, 10019,
         {"FEN_Absente||2|0x4", "|FEN_Absente|2|0x4", "FEN_Absente||2|0x1000", "|FEN_Absente|2|0x1000",
          "ancien FEN_Absente||2"}},
        // A product window name in lower case takes the system chain: bit 8
        // on the first request, the library flags after.
        {L"korvanmessagebox", nullptr, 10019,
         {"korvanmessagebox||2|0xC", "|korvanmessagebox|2|0x1001", "korvanmessagebox||2|0x1001",
          "|korvanmessagebox|2|0x1001", "ancien korvanmessagebox||2"}},
        // Found on the second retry (the library form of the name field).
        {L"FEN_Essai", "1025x2", 0, {"FEN_Essai||2|0x4", "|FEN_Essai|2|0x4", "FEN_Essai||2|0x1000"}},
        // A refusal with another user code is raised at once.
        {L"FEN_Essai", "1082", 10019, {"FEN_Essai||2|0x4"}},
        // Held only as an internal window: one more request, of kind 8.
        {L"FEN_InterneSeule", nullptr, 10143, {"FEN_InterneSeule||2|0x4", "FEN_InterneSeule||8|0x4"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.pszNom, c.pszNom + wcslen(c.pszNom)) + (c.pszEchec ? c.pszEchec : ""));
        kvhost::EffaceElementsCompiles();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FONCTIONS_OUVERTURES, sErreur)) << sErreur;
        if (c.pszEchec) {
            const std::string s = c.pszEchec;
            const size_t x = s.find('x');
            kvhost::SetEchecElement(c.pszNom, std::stoul(s.substr(0, x)),
                                    x == std::string::npos ? -1 : std::stoi(s.substr(x + 1)));
        }
        CFenPrincipale* pclFen = nullptr;
        EXPECT_EQ(nCodeLoader(c.pszNom, &m_vm, &pclFen), c.nErreur);
        EXPECT_EQ(Requetes(), c.requetes);
        if (c.nErreur == 0) {
            ASSERT_NE(pclFen, nullptr);
            // Read from the record, as a library element.
            EXPECT_STREQ(pclFen->pszGetName(), L"FEN_Essai");
            EXPECT_EQ(pclFen->nGetOrigineKVLZTA(), 1);
            EXPECT_EQ(pclFen->qwGetHandleCode(), kID_FEN_ESSAI);
            pclFen->nRelease();
        } else {
            EXPECT_EQ(pclFen, nullptr);
        }
    }
    // Without a virtual machine nothing is asked and nothing made.
    kvhost::EffaceElementsCompiles();
    EXPECT_EQ(CComposanteOBJ::_xpclsChargeFen(nullptr, L"FEN_Essai", nullptr, nullptr, 0, 0), nullptr);
    EXPECT_TRUE(Requetes().empty());
}

// The first request of the loader carries what the caller gives: the
// caller's and the parent's request contexts, the alternative field for
// flag 16, the language asked for flag 32 (another language answered: no
// window), and the physical name comes back into the window.
TEST_F(OuvertureLangage, LoaderRequestFields) {
    CFenPrincipale* pclFen = CComposanteOBJ::_xpclsChargeFen(&m_vm, L"FEN_Essai", nullptr, nullptr,
                                                             CComposanteOBJ::eChargeNomAlternatif, 0);
    ASSERT_NE(pclFen, nullptr);
    EXPECT_STREQ(pclFen->pszGetNomPhysiqueChargement(), L"FEN_Essai.kvw");
    pclFen->nRelease();
    auto r = kvhost::RequetesElementsCompiles();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(sRequete(r[0]), "|FEN_Essai|2|0x402");
    EXPECT_NE(r[0].nContexte, 0u);
    EXPECT_EQ(r[0].nContexteParent, 0u);

    kvhost::SetLangueElement(5);
    EXPECT_EQ(CComposanteOBJ::_xpclsChargeFen(&m_vm, L"FEN_Essai", nullptr, nullptr, CComposanteOBJ::eChargeLangue, 3),
              nullptr);
    r = kvhost::RequetesElementsCompiles();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].nLangue, 3);
}

// Ouvre: the initialisation code closes the window with a number, which
// Ouvre returns without running a loop; a window whose loop is ended from
// a timer returns its text value.
TEST_F(OuvertureLangage, OuvreReturnsTheWindowsValue) {
    CAny clQuarante;
    clQuarante.__SetType(8);
    const int n42 = 42;
    clQuarante.SetValue(&n42);
    CodeInitFerme(kID_FEN_ESSAI, L"FEN_Essai", clQuarante);
    {
        kvtest::CChienDeGardeQt clGarde(5000, "Ouvre closed by its initialisation code");
        CAny clResultat = m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Essai"));
        EXPECT_EQ(nErreurModule(), 0u);
        int n = 0;
        EXPECT_EQ(clResultat.nGetINT(&n), 0);
        EXPECT_EQ(n, 42);
    }
    EXPECT_EQ(gpclExe->pclGetFenetreFromName(L"FEN_Essai"), nullptr);

    QTimer::singleShot(0, [this] {
        CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(L"FEN_Autre");
        ASSERT_NE(pcl, nullptr);
        EXPECT_TRUE(pcl->pGetFenetre() && pcl->pGetFenetre()->isVisible());
        CAny clTexte;
        clTexte.SetPSTRX(L"fini");
        pcl->xSet_PropValeurRenvoyee(clTexte, nullptr);
        pcl->Ferme(&m_clModule);
    });
    kvtest::CChienDeGardeQt clGarde(5000, "Ouvre ended from a timer");
    CAny clResultat = m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Autre"));
    EXPECT_EQ(nErreurModule(), 0u);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(clResultat.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"fini");
}

// The machine's current data-context object of kind 2 gives the window
// Ouvre opens its data context; another kind leaves the application's.
TEST_F(OuvertureLangage, OuvreTakesTheCurrentDataContext) {
    kvhost::CHostNQContext clApplication, clCourant;
    gpclExe->UseNQContext(&clApplication);
    for (int nGenre : {2, 1}) {
        SCOPED_TRACE(nGenre);
        m_vm.SetObjetContexteCourant(nGenre, &clCourant);
        INQContextExtended* piVu = nullptr;
        m_vm.EnregistreCodeIdentite(kID_FEN_ESSAI, 34, [&](kvhost::CHostExecutionCode&) {
            CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(L"FEN_Essai");
            if (!pcl) return 1;
            piVu = pcl->pclGetNQCtx();
            pcl->Ferme(&m_clModule);
            return 1;
        });
        kvtest::CChienDeGardeQt clGarde(5000, "Ouvre with a data context");
        m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Essai"));
        EXPECT_EQ(nErreurModule(), 0u);
        EXPECT_EQ(piVu, nGenre == 2 ? static_cast<INQContextExtended*>(&clCourant)
                                    : static_cast<INQContextExtended*>(&clApplication));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gpclExe->UseNQContext(nullptr);
}

// Refused openings raise 10453; a name that cannot be loaded raises 10019
// to the language and returns an empty value; both open nothing.
TEST_F(OuvertureLangage, OuvreErrorsGoToTheLanguage) {
    m_vm.SetOuvertureRefusee(true);
    CAny clResultat = m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Essai"));
    EXPECT_EQ(nErreurModule(), 10453u);
    EXPECT_EQ(clResultat.nGetTypeCode(), 0);
    EXPECT_TRUE(Requetes().empty());
    m_vm.SetOuvertureRefusee(false);

    m_clModule.RAZError();
    clResultat = m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Absente"));
    EXPECT_EQ(nErreurModule(), 10019u);
    EXPECT_EQ(clResultat.nGetTypeCode(), 0);
    std::vector<CFenPrincipale*> tab;
    gpclExe->GetListeFenetreOuverte(tab, nullptr);
    EXPECT_TRUE(tab.empty());

    // An internal window asked as a window: no support window opens it
    // here, so the loader's 10143 reaches the language.
    m_clModule.RAZError();
    m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_InterneSeule"));
    EXPECT_EQ(nErreurModule(), 10143u);

    // A sister window needs a window running the calling code.
    m_clModule.RAZError();
    m_clModule.OuvreSoeur(CXYString<wchar_t>(L"FEN_Essai"));
    EXPECT_EQ(nErreurModule(), 10034u);
}

// A window whose opening fails (here its declaration code raises) is
// destroyed and released before the error reaches the language: no
// widget, no open window, no code context left.
TEST_F(OuvertureLangage, FailedOpeningIsDestroyedBeforeTheError) {
    m_vm.EnregistreCodeIdentite(kID_FEN_ESSAI, 0, [](kvhost::CHostExecutionCode& c) {
        c.LeveErreur(77, L"declaration failed");
        return 0;
    });
    const int nWidgetsAvant = QApplication::topLevelWidgets().size();
    CAny clResultat = m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Essai"));
    EXPECT_NE(nErreurModule(), 0u);
    EXPECT_EQ(clResultat.nGetTypeCode(), 0);
    EXPECT_EQ(gpclExe->pclGetFenetreFromName(L"FEN_Essai"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), nWidgetsAvant);
}

// While every window closes, Ouvre opens nothing and returns an empty
// value (here from the closing code of the window being closed).
TEST_F(OuvertureLangage, OuvreWhileAllWindowsCloseReturnsEmpty) {
    CFenPrincipale* pclFen =
        CComposanteOBJ::_xpclsOuvreInternal(nullptr, 0, nullptr, &m_vm, L"FEN_Autre", nullptr, 0, nullptr, 0);
    ASSERT_NE(pclFen, nullptr);
    bool bAppele = false;
    CAny clPendant;
    m_vm.EnregistreCodeIdentite(kID_FEN_AUTRE, 2, [&](kvhost::CHostExecutionCode&) {
        bAppele = true;
        EXPECT_TRUE(gpclExe->bFermeToutEnCours());
        clPendant = m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Essai"));
        return 1;
    });
    const size_t nAvant = kvhost::RequetesElementsCompiles().size();
    gpclExe->FermeTout();
    EXPECT_TRUE(bAppele);
    EXPECT_EQ(clPendant.nGetTypeCode(), 0);
    EXPECT_EQ(kvhost::RequetesElementsCompiles().size(), nAvant);
    pclFen->nRelease();
}

// OuvrePopUpPosition with bit 8: the third argument names the control;
// without it 10051, empty 10009 and an empty string; nothing asked.
TEST_F(OuvertureLangage, PopupPositionArgumentChecks) {
    struct Cas {
        std::vector<std::wstring> arguments;  // the arguments of the call from the third
        unsigned nErreur;
    } cas[] = {{{}, 10051}, {{L""}, 10009}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nErreur);
        m_clModule.RAZError();
        kvhost::CHostVM vmAppel;
        // The call's arguments as the stand-in reads them (slot 211).
        std::vector<kvhost::PFNHostArgument> arguments;
        for (const wchar_t* psz : {L"FEN_Essai", L"8"})
            arguments.push_back([psz](CAny* p) { p->SetPSTRX(psz); return 1; });
        for (const std::wstring& w : c.arguments)
            arguments.push_back([w](CAny* p) { p->SetPSTRX(w.c_str()); return 1; });
        vmAppel.SetArguments(7, arguments);
        STKLAppel stAppel{&vmAppel, 1, 239, 0, 7, nullptr};
        STKLAppel* pstAvant = m_clModule.ChangeContexteAppel(&stAppel);
        CAny clResultat = m_clModule.OuvrePopUpPosition(CXYString<wchar_t>(L"FEN_Essai"), 8);
        m_clModule.ChangeContexteAppel(pstAvant);
        EXPECT_EQ(nErreurModule(), c.nErreur);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(clResultat.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz ? psz : L"", L"");
        EXPECT_TRUE(Requetes().empty());
    }
}

// OuvreFille without a window running the code opens a non-modal window
// that stays open without a loop; closing it by program is its end (the
// leak checker sees the window go).
TEST_F(OuvertureLangage, OuvreFilleLeavesTheWindowOpen) {
    m_clModule.OuvreFille(CXYString<wchar_t>(L"FEN_Autre"));
    EXPECT_EQ(nErreurModule(), 0u);
    CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(L"FEN_Autre");
    ASSERT_NE(pcl, nullptr);
    EXPECT_TRUE(pcl->bVivant());
    pcl->Ferme(&m_clModule);
    EXPECT_EQ(gpclExe->pclGetFenetreFromName(L"FEN_Autre"), nullptr);
}

// A popup without a calling window raises 10019 and returns an empty
// string without asking for the window.
TEST_F(OuvertureLangage, PopupWithoutCallingWindow) {
    CAny clResultat = m_clModule.OuvrePopUp(CXYString<wchar_t>(L"FEN_Essai"));
    EXPECT_EQ(nErreurModule(), 10019u);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(clResultat.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz ? psz : L"", L"");
    EXPECT_TRUE(Requetes().empty());
}

// Utilise: a window that exists replaces every open window (each one's
// widget destroyed, the machine told the name); one that does not exist
// raises 10019 and leaves the windows open.
TEST_F(OuvertureLangage, UtiliseReplacesEveryOpenWindow) {
    CFenPrincipale* apcl[2] = {};
    const wchar_t* apszNoms[2] = {L"FEN_Essai", L"FEN_Autre"};
    for (int i = 0; i < 2; ++i) {
        apcl[i] = CComposanteOBJ::_xpclsOuvreInternal(nullptr, 0, nullptr, &m_vm, apszNoms[i], nullptr, 0, nullptr, 0);
        ASSERT_NE(apcl[i], nullptr);
    }
    m_clModule.Utilise(CXYString<wchar_t>(L"FEN_Absente"));
    EXPECT_EQ(nErreurModule(), 10019u);
    EXPECT_TRUE(apcl[0]->bVivant() && apcl[1]->bVivant());

    m_clModule.RAZError();
    m_clModule.Utilise(CXYString<wchar_t>(L"FEN_Essai"));
    EXPECT_EQ(nErreurModule(), 0u);
    EXPECT_FALSE(apcl[0]->bVivant());
    EXPECT_FALSE(apcl[1]->bVivant());
    EXPECT_EQ(gpclExe->pclGetFenActive(), nullptr);
    std::vector<CFenPrincipale*> tab;
    gpclExe->GetListeFenetreOuverte(tab, nullptr);
    EXPECT_TRUE(tab.empty());
    bool bNotifie = false;
    for (const std::string& s : m_vm.Journal())
        if (s.find(":379 ") != std::string::npos && s.find("FEN_Essai") != std::string::npos) bNotifie = true;
    EXPECT_TRUE(bNotifie);
    for (CFenPrincipale* pcl : apcl) pcl->nRelease();
}

// The small functions: ImageObjetKorvan of a ".UML" file returns an empty
// string without opening it (no such file exists either way); the screen
// rectangle without a name, or with an empty one, raises nothing; an
// unknown window name raises 10001.
TEST_F(OuvertureLangage, SmallWindowFunctions) {
    for (const wchar_t* psz : {L"C:\\projet\\Analyse.UML", L"/tmp/absent/modele.uml"}) {
        CKLBIN clImage;
        EXPECT_FALSE(CComposanteOBJ::_bGetImageKVW_ModeShell(psz, &clImage));
        CAny cl = m_clModule.ImageObjetKorvan(CXYString<wchar_t>(psz));
        const wchar_t* pszTexte = nullptr;
        ASSERT_EQ(cl.nGetPCWSTR(&pszTexte), 0);
        EXPECT_STREQ(pszTexte ? pszTexte : L"", L"");
    }
    const CXYString<wchar_t> s0 = m_clModule.FenRectangleEcran(0);
    const CXYString<wchar_t> s1 = m_clModule.FenRectangleEcran(CXYString<wchar_t>(L""), 1);
    EXPECT_EQ(nErreurModule(), 0u);
    int l = -1, t = -1, r = -1, b = -1;
    ASSERT_EQ(std::swscanf(s0.pszGet(), L"%d\t%d\t%d\t%d", &l, &t, &r, &b), 4) << s0.pszGet();
    EXPECT_GT(r, l);
    EXPECT_GT(b, t);
    ASSERT_EQ(std::swscanf(s1.pszGet(), L"%d\t%d\t%d\t%d", &l, &t, &r, &b), 4) << s1.pszGet();
    m_clModule.FenRectangleEcran(CXYString<wchar_t>(L"FEN_Absente"), 0);
    EXPECT_EQ(nErreurModule(), 10001u);

    // The context-help file of an open window: the former one comes back.
    CFenPrincipale* pclFen =
        CComposanteOBJ::_xpclsOuvreInternal(nullptr, 0, nullptr, &m_vm, L"FEN_Autre", nullptr, 0, nullptr, 0);
    ASSERT_NE(pclFen, nullptr);
    m_clModule.RAZError();
    EXPECT_STREQ(m_clModule.FichierAide(CXYString<wchar_t>(L"FEN_Autre"), L"aide.chm").pszGet(), L"");
    EXPECT_STREQ(m_clModule.FichierAide(CXYString<wchar_t>(L"FEN_Autre"), nullptr).pszGet(), L"aide.chm");
    EXPECT_EQ(nErreurModule(), 0u);
    m_clModule.FichierAide(CXYString<wchar_t>(L"FEN_Absente"), nullptr);
    EXPECT_EQ(nErreurModule(), 10001u);
    pclFen->Ferme(nullptr);
    pclFen->nRelease();
}

// A project element file whose part 0 names the part holding the preview
// (a packed block): its bytes come back as a binary value, also from a
// path written with backslashes; a part number out of the file's parts, a
// damaged part 0 or an ".UML" name give an empty string. The files made
// here also seed the fuzz target of this reader when KV_GRAINES_IMAGE
// names a folder.
TEST_F(OuvertureLangage, PreviewImageOfAWindowFile) {
    char szModele[] = "/tmp/kvimageXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    const std::string sDossier = szModele;
    const std::string sImage = "\x89PNG image bytes";
    auto Ecrit = [&](const std::string& sNom, int nPartieBitmap, bool bPartie0Valide) {
        const std::string sChemin = sDossier + "/" + sNom;
        const std::wstring wChemin(sChemin.begin(), sChemin.end());
        CEltProjetFile f(0x20001u);
        f.SetNbPartie(2);
        EXPECT_TRUE(f.bOpen(wChemin.c_str(), 0, IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK,
                            IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE));
        CKVBuffer b0;
        if (bPartie0Valide) {
            b0 << static_cast<uint32_t>(3) << CTString(L"FEN_Essai") << CTString(L"") << static_cast<int32_t>(nPartieBitmap)
               << CTString(L"") << static_cast<int32_t>(0);
        } else {
            b0 << static_cast<uint32_t>(0x30000);
        }
        CKVBuffer b1(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, CKVBuffer::nPAS_DEFAUT);
        b1.SetAll(sImage.data(), sImage.size());
        EXPECT_TRUE(f.bAddPartie(0, &b0));
        EXPECT_TRUE(f.bAddPartie(1, &b1));
        f.Close();
        return wChemin;
    };
    struct Cas {
        const char* pszNom;
        int nPartieBitmap;
        bool bPartie0Valide;
        bool bImage;
    } cas[] = {
        {"fen.kvw", 1, true, true},   {"hors.kvw", 2, true, false}, {"zero.kvw", 0, true, false},
        {"abime.kvw", 1, false, false}, {"Analyse.UML", 1, true, false},
    };
    const char* pszGraines = std::getenv("KV_GRAINES_IMAGE");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        std::wstring wChemin = Ecrit(c.pszNom, c.nPartieBitmap, c.bPartie0Valide);
        if (pszGraines) std::filesystem::copy_file(sDossier + "/" + c.pszNom, std::string(pszGraines) + "/" + c.pszNom,
                                                   std::filesystem::copy_options::overwrite_existing);
        for (wchar_t& w : wChemin)
            if (w == L'/') w = L'\\';
        CAny cl = m_clModule.ImageObjetKorvan(CXYString<wchar_t>(wChemin.c_str()));
        if (c.bImage) {
            ASSERT_EQ(cl.nGetTypeCode(), 28);
            const void* p = nullptr;
            TAILLEANY n = 0;
            ASSERT_EQ(cl.nGetDataAdr(&p), 0);
            ASSERT_EQ(cl.nGetDataSize(&n), 0);
            EXPECT_EQ(std::string(static_cast<const char*>(p), static_cast<size_t>(n)), sImage);
        } else {
            const wchar_t* psz = nullptr;
            ASSERT_EQ(cl.nGetPCWSTR(&psz), 0);
            EXPECT_STREQ(psz ? psz : L"", L"");
        }
    }
    std::filesystem::remove_all(sDossier);
}

}  // namespace test_ouverture_langage
