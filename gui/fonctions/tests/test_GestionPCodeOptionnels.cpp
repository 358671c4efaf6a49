// The optional mouse procedures of a control (which message fills which slot,
// the references a slot holds, the call made for the control), the
// remembered pointer position, the case-insensitive table of owned strings,
// and the voice commands (matching, numbering, removal and the run of the
// active window's command).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fonctions/GestionPCodeOptionnels.h"
#include "gui/fonctions/ReconnaissanceVocale.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_gestion_pcode_optionnels {

using namespace kvchampessai;
using kvhost::CHostParametre;
using Parametres = std::vector<CHostParametre>;

class PCodeOptionnels : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_nProceduresAvant = kvhost::CHostVM::s_nGetProceduresVivantes();
        OuvreFenetre(300, 200);
        m_pclChamp = new CChampEssai(4);
        PlaceChamp(m_pclChamp, 10, 10, 80, 20);
        m_pclChamp->SetQWID(0x201);
        m_pclFen->vAddChampEx(m_pclChamp, 0);
        m_pclChamp->nRelease();
    }
    void TearDown() override {
        FermeFenetre();
        // Every procedure reference the objects took went back with them.
        EXPECT_EQ(kvhost::CHostVM::s_nGetProceduresVivantes(), m_nProceduresAvant);
        CFenetreOuverteEssai::TearDown();
    }
    // A procedure that records under its name the number of parameters it got
    // and answers bResultat; the caller's reference.
    IAppelMethode* Procedure(const std::wstring& sNom, bool bResultat = true) {
        m_vm.EnregistreProcedure(sNom, [this, sNom, bResultat](const Parametres& t, CAny* pResultat) {
            std::wstring s = sNom + L"(";
            for (const CHostParametre& p : t) s += p.eGenre == CHostParametre::CHAINE ? p.sTexte : L"?";
            m_appels.push_back(s + L")");
            if (pResultat) SetCAnyBooleen(pResultat, bResultat);
            return 1;
        });
        return m_vm.piTrouveProcedure(sNom.c_str(), nullptr, nullptr);
    }
    // The count of a procedure's references (one taken and given back).
    static int nRefs(IAppelMethode* pi) {
        const int n = pi->nAddRef() - 1;
        pi->nRelease();
        return n;
    }

    CChampEssai* m_pclChamp = nullptr;
    std::vector<std::wstring> m_appels;
    int m_nProceduresAvant = 0;
};

// Each message fills its own slot, and only that slot's run calls the
// procedure; 515 and other numbers store nothing.
TEST_F(PCodeOptionnels, MessagesSelectTheirSlot) {
    struct SCas {
        int nMessage;
        const wchar_t* pszAttendu;  // the run that calls it, null for none
        bool bAppuiLong;
    } const cas[] = {
        {512, L"survol", false}, {513, L"enfonce", false}, {514, L"relache", false},
        {123, L"appui", true},   {515, nullptr, false},    {0, nullptr, false},
    };
    IAppelMethode* pi = Procedure(L"P");
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.nMessage);
        auto* pcl = new CGestionPCodeOptionnels(m_pclChamp);
        pcl->vAddWMEvent(c.nMessage, pi);
        EXPECT_EQ(nRefs(pi), c.pszAttendu ? 2 : 1);
        EXPECT_EQ(pcl->vbPossedeCodeAppuiLong(), c.bAppuiLong);
        std::vector<std::wstring> runs;
        const struct {
            const wchar_t* psz;
            void (CGestionPCodeOptionnels::*pfn)();
        } executions[] = {{L"survol", &CGestionPCodeOptionnels::vExecutePCodeSurvolSouris},
                          {L"enfonce", &CGestionPCodeOptionnels::vExecutePCodeEnfonceSouris},
                          {L"relache", &CGestionPCodeOptionnels::vExecutePCodeRelacheSouris},
                          {L"appui", &CGestionPCodeOptionnels::vExecutePCodeAppuiLongSouris}};
        for (const auto& e : executions) {
            m_appels.clear();
            (pcl->*e.pfn)();
            if (!m_appels.empty()) runs.push_back(e.psz);
        }
        EXPECT_EQ(runs, c.pszAttendu ? std::vector<std::wstring>{c.pszAttendu} : std::vector<std::wstring>{});
        pcl->vRelease();
        EXPECT_EQ(nRefs(pi), 1);
    }
    pi->nRelease();
}

// The same procedure stored twice keeps one reference and releases nothing;
// another procedure in its place releases it; the object's last release
// gives back what it holds.
TEST_F(PCodeOptionnels, ReferencesOfASlot) {
    IAppelMethode* piA = Procedure(L"A");
    IAppelMethode* piB = Procedure(L"B");
    auto* pcl = new CGestionPCodeOptionnels(m_pclChamp);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    pcl->vAddWMEvent(512, piA);
    m_vm.EffaceJournal();
    pcl->vAddWMEvent(512, piA);
    for (const std::string& s : m_vm.Journal()) EXPECT_EQ(s.find("nRelease"), std::string::npos) << s;
    EXPECT_EQ(nRefs(piA), 2);

    pcl->vAddWMEvent(512, piB);
    EXPECT_EQ(nRefs(piA), 1);
    EXPECT_EQ(nRefs(piB), 2);
    pcl->vExecutePCodeSurvolSouris();
    EXPECT_EQ(m_appels, std::vector<std::wstring>{L"B()"});
    // A null procedure empties the slot.
    pcl->vAddWMEvent(512, nullptr);
    EXPECT_EQ(nRefs(piB), 1);
    pcl->vAddWMEvent(514, piB);
    pcl->vAddRef();
    pcl->vRelease();
    EXPECT_EQ(nRefs(piB), 2);
    pcl->vRelease();
    EXPECT_EQ(nRefs(piB), 1);
    piA->nRelease();
    piB->nRelease();
}

// The procedure runs without parameters, the control as the object of the
// call and no result cell, its call context handed back; a control outside a
// window (no virtual machine) runs nothing.
TEST_F(PCodeOptionnels, RunForTheControl) {
    IAppelMethode* pi = Procedure(L"P");
    auto* pcl = new CGestionPCodeOptionnels(m_pclChamp);
    pcl->vAddWMEvent(513, pi);
    m_vm.EffaceJournal();
    const auto avant = m_vm.SuiviAppels();
    pcl->vExecutePCodeEnfonceSouris();
    EXPECT_EQ(m_appels, std::vector<std::wstring>{L"P()"});
    const auto apres = m_vm.SuiviAppels();
    EXPECT_EQ(apres.nDonnes - avant.nDonnes, 1);
    EXPECT_EQ(apres.nRendus - avant.nRendus, 1);
    std::vector<std::string> ops;
    for (const std::string& s : m_vm.Journal())
        for (const char* psz : {"bSetCallingObject", "SetResultatAppel", "bAppelle"})
            if (s.find(psz) != std::string::npos) ops.push_back(s.substr(s.find(psz)));
    EXPECT_EQ(ops, (std::vector<std::string>{"bSetCallingObject(ptr)", "SetResultatAppel(null)", "bAppelle(0)"}));
    pcl->vRelease();

    auto* pclSeul = new CChampEssai(4);
    auto* pclHorsFen = new CGestionPCodeOptionnels(pclSeul);
    pclHorsFen->vAddWMEvent(513, pi);
    m_appels.clear();
    pclHorsFen->vExecutePCodeEnfonceSouris();
    EXPECT_TRUE(m_appels.empty());
    pclHorsFen->vRelease();
    pclSeul->nRelease();
    pi->nRelease();
}

TEST(PositionPointeur, RemembersTheLastPosition) {
    auto* pcl = new CGestionPositionPointeur;
    EXPECT_EQ(pcl->vclGetLastPosSouris(), CPoint2D(0, 0));
    pcl->vSetLastPosSouris(CPoint2D(-3, 70000));
    EXPECT_EQ(pcl->vclGetLastPosSouris(), CPoint2D(-3, 70000));
    pcl->vAddRef();
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    pcl->vRelease();
    pcl->vRelease();
}

// Two texts that differ only in case are two owned strings under keys that
// compare equal; the table deletes both (the leak check sees it).
TEST(HashTableCTStringI, OwnedStringsUnderCaseFreeKeys) {
    CTHashTableCTStringI tab(7);
    std::wstring sTexte = L"Abc";
    CTString* ps1 = tab.AjouteStr(sTexte.c_str());
    sTexte = L"zzz";  // the stored key is the copy's
    CTString* ps2 = tab.AjouteStr(L"aBC");
    tab.AjouteStr(nullptr);
    EXPECT_EQ(tab.nGetNbElement(), 3);
    EXPECT_STREQ(ps1->pszGet(), L"Abc");
    EXPECT_STREQ(ps2->pszGet(), L"aBC");
    EXPECT_TRUE(tab.bCleEgales(ps1->pszGet(), ps2->pszGet()));
    EXPECT_EQ(tab.dwVHashVal(L"abc"), tab.dwVHashVal(L"ABC"));
    EXPECT_FALSE(tab.bCleEgales(L"abc", L"abd"));
    void* pValeur = nullptr;
    EXPECT_TRUE(tab.bRechercheConst(L"ABC", &pValeur, nullptr));
    EXPECT_TRUE(pValeur == ps1 || pValeur == ps2);
    EXPECT_TRUE(tab.bRechercheConst(L"", &pValeur, nullptr));
    EXPECT_FALSE(tab.bRechercheConst(L"zzz", &pValeur, nullptr));
}

// ---------------------------------------------------------------------------
// Voice commands.

class CReconnaissanceEssai final : public CReconnaissanceVocaleBase {
public:
    bool vbDemarreEcoute() override { return false; }
    void vArreteEcoute() override {}
    using CReconnaissanceVocaleBase::_bExecuteCommande;
    using CReconnaissanceVocaleBase::_piRechercheCommande;
};

using ReconnaissanceVocale = PCodeOptionnels;

// Additions: a phrase already answered for that window gives -1 (the
// comparison ignores case, accents and surrounding spaces); a command for one
// window does not answer for every window.
TEST_F(ReconnaissanceVocale, AddingCommands) {
    CFenPrincipale* pclAutre = new CFenPrincipaleEssai;
    IAppelMethode* pi = Procedure(L"P");
    auto* pcl = new CReconnaissanceEssai;
    struct SCas {
        const wchar_t* pszPhrase;
        CFenPrincipale* pclFen;
        int nAttendu;
    } const cas[] = {
        {L"ouvrir", m_pclFen, 1},    {L"ouvrir", m_pclFen, -1},   {L" OUVRIR ", m_pclFen, -1},
        {L"ouvrir", nullptr, 2},     {L"ouvrir", pclAutre, -1},   {L"fermer", pclAutre, 3},
        {L"Fermer", nullptr, 4},     {L"fermér", m_pclFen, -1},
    };
    for (const SCas& c : cas) EXPECT_EQ(pcl->vnAjouteCommande(c.pszPhrase, pi, c.pclFen), c.nAttendu) << c.pszPhrase;
    EXPECT_EQ(pcl->nGetNbCommande(), 4);
    EXPECT_EQ(nRefs(pi), 5);
    pcl->vRelease();
    EXPECT_EQ(nRefs(pi), 1);
    pi->nRelease();
    pclAutre->nRelease();
}

// Removal by number from 1: outside the count nothing moves; inside, the
// following commands move one place down.
TEST_F(ReconnaissanceVocale, RemovingCommands) {
    IAppelMethode* piA = Procedure(L"A");
    IAppelMethode* piB = Procedure(L"B");
    IAppelMethode* piC = Procedure(L"C");
    auto* pcl = new CReconnaissanceEssai;
    pcl->vnAjouteCommande(L"a", piA, nullptr);
    pcl->vnAjouteCommande(L"b", piB, nullptr);
    pcl->vnAjouteCommande(L"c", piC, nullptr);
    for (int n : {0, -1, 4}) EXPECT_FALSE(pcl->vbSupprimeCommande(n)) << n;
    EXPECT_EQ(pcl->nGetNbCommande(), 3);
    EXPECT_TRUE(pcl->vbSupprimeCommande(2));
    EXPECT_EQ(nRefs(piB), 1);
    EXPECT_EQ(pcl->nGetNbCommande(), 2);
    EXPECT_EQ(pcl->_piRechercheCommande(L"c", nullptr), piC);
    EXPECT_EQ(pcl->_piRechercheCommande(L"b", nullptr), nullptr);
    EXPECT_EQ(pcl->vnAjouteCommande(L"b", piB, nullptr), 3);
    EXPECT_TRUE(pcl->vbSupprimeCommande(1));
    EXPECT_TRUE(pcl->vbSupprimeCommande(1));
    EXPECT_TRUE(pcl->vbSupprimeCommande(1));
    EXPECT_FALSE(pcl->vbSupprimeCommande(1));
    EXPECT_EQ(pcl->nGetNbCommande(), 0);
    for (IAppelMethode* pi : {piA, piB, piC}) EXPECT_EQ(nRefs(pi), 1);
    pcl->vRelease();
    piA->nRelease();
    piB->nRelease();
    piC->nRelease();
}

// The active window's command runs with the phrase as its only parameter and
// answers the procedure's result; an empty phrase answers every phrase of its
// window; a command of another window does not run.
TEST_F(ReconnaissanceVocale, RunningTheActiveWindowsCommand) {
    CFenPrincipale* pclAutre = new CFenPrincipaleEssai;
    IAppelMethode* piOui = Procedure(L"OUI", true);
    IAppelMethode* piNon = Procedure(L"NON", false);
    IAppelMethode* piTout = Procedure(L"TOUT", true);
    auto* pcl = new CReconnaissanceEssai;
    pcl->vnAjouteCommande(L"imprimer", piOui, m_pclFen);
    pcl->vnAjouteCommande(L"quitter", piNon, nullptr);
    pcl->vnAjouteCommande(L"", piTout, pclAutre);

    gpclExe->SetFenActive(m_pclFen);
    EXPECT_TRUE(pcl->_bExecuteCommande(L"Imprimer"));
    EXPECT_FALSE(pcl->_bExecuteCommande(L"quitter"));
    EXPECT_FALSE(pcl->_bExecuteCommande(L"bonjour"));
    EXPECT_EQ(m_appels, (std::vector<std::wstring>{L"OUI(Imprimer)", L"NON(quitter)"}));

    m_appels.clear();
    gpclExe->SetFenActive(pclAutre);
    EXPECT_TRUE(pcl->_bExecuteCommande(L"bonjour"));
    EXPECT_TRUE(pcl->_bExecuteCommande(L"imprimer"));
    EXPECT_EQ(m_appels, (std::vector<std::wstring>{L"TOUT(bonjour)", L"TOUT(imprimer)"}));
    gpclExe->SetFenActive(nullptr);

    pcl->vRelease();
    for (IAppelMethode* pi : {piOui, piNon, piTout}) pi->nRelease();
    pclAutre->nRelease();
}

}  // namespace test_gestion_pcode_optionnels
