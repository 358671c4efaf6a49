// A list's data-access modes and the browse of its data file in the engine
// stand-in, the rows checked against SQLite on the same data: switching
// modes, the memory record limit, language-variable sources, restarting the
// browse (first line selected or not, a window closed by event code while
// it runs, no context), item reads with an element index and their bad
// names, lines made of a displayed and a stored value, the memory lines
// filled from a file, record numbers, the validity of the first visible
// line's record, the filter handed over, the growth of the line array.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QString>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/values/Any.h"
#include "gui/champ/TientChamp.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ComboEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/application/Exe.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "base/runtime/DLLExecution.h"
#include "host/db/ChargeurDB.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/vm/HostSourcesMosa.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace parcours_essai {

using kvaccesdirectessai::Dimensionne;
using kvaccesdirectessai::tabLignes;

// Keeps the numbers and texts of the warnings raised while it lives.
class CAvertParcours : public IEnvironnementObjet {
public:
    CAvertParcours() { CObjetAPCodeOBJ::s_SetEnvironnement(this); }
    ~CAvertParcours() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        m_tab.push_back(nWarning);
    }
    std::vector<int> m_tab;
};

// A list that finds its data context itself (as a control in its window
// does), counts its selection events and loading states, and can have its
// window closed by its selection code (the owner's hold let go).
class CListeParcours : public kvaccesdirectessai::CListeEssai {
public:
    INQContextExtended* vpclGetNQContext() override { return m_piContexte; }
    bool _vbExecuteCodeSelection() override {
        ++m_nSelections;
        if (m_bFermeSurSelection) {
            m_bFermeSurSelection = false;
            static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(this))->nRelease();
        }
        return true;
    }
    void vSetEtatChargement(int n) override { m_tabEtats.push_back(n); }
    void SetCopieLibelle(const wchar_t* psz) { m_sCopieLibelle.Set(psz); }
    using CChampListe::_nGetSigmaHauteurLignesFromTo;
    using CChampListe::xnListeInsereData;
    using CChampListe::_sTexteDe;
    using CChampListe::_xnListeAjouteData;
    using CChampListe::m_tabElem;
    INQContextExtended* m_piContexte = nullptr;
    int m_nSelections = 0;
    bool m_bFermeSurSelection = false;
    std::vector<int> m_tabEtats;
};

// A list without widget whose selection code is the list's own (it only
// finds its data context itself).
class CListeSelectionPropre : public kvaccesdirectessai::CListeEssai {
public:
    INQContextExtended* vpclGetNQContext() override { return m_piContexte; }
    INQContextExtended* m_piContexte = nullptr;
};

// A text copy from the module allocator (what a line's data is).
wchar_t* pszCopieModule(const wchar_t* psz) {
    const size_t n = std::wcslen(psz);
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n + 1);
    return p;
}
void CChampListeTexteDe(const CAny& cl, CTString* ps) { CListeParcours::_sTexteDe(cl, ps); }

struct LacheListeParcours {
    void operator()(CListeParcours* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListeParcours = std::unique_ptr<CListeParcours, LacheListeParcours>;

class ChampListeParcours : public kvmoteuressai::CMoteurEssai {
protected:
    void TearDown() override {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    void OuvreSQLite() {
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // A list of CLIENT along the item, showing IDClient, in the mode, on the
    // fixture's context, sized for 5 rows of 20 pixels.
    PListeParcours pListeP(ETypeAccessDonnees eMode, const wchar_t* pszRubrique = L"Nom") {
        CComposanteOBJ::s_pclGetApplicationQT();
        PListeParcours p(new CListeParcours());
        p->hResInit();
        p->SetLiaison(L"CLIENT", pszRubrique, L"IDClient", L"");
        p->m_piContexte = piContexte();
        Dimensionne(*p, 200, 100, 20);
        p->_InitLayout();
        p->_InitScrollView();
        p->SetModeAccesDonnees(eMode);
        return p;
    }
    // The texts of one SQLite column in the order of another (ties in rowid).
    std::vector<std::wstring> tabColonne(const char* pszColonne, const char* pszOrdre, int n) {
        std::vector<std::wstring> tab;
        const std::string s = std::string("SELECT ") + pszColonne + " FROM CLIENT ORDER BY " + pszOrdre +
                              ", rowid LIMIT " + std::to_string(n);
        sqlite3_stmt* pst = nullptr;
        if (sqlite3_prepare_v2(m_pSQLite, s.c_str(), -1, &pst, nullptr) != SQLITE_OK) return tab;
        while (sqlite3_step(pst) == SQLITE_ROW) {
            const auto* psz = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
            const QString q = QString::fromUtf8(psz ? psz : "");
            tab.push_back(q.toStdWString());
        }
        sqlite3_finalize(pst);
        return tab;
    }
    sqlite3* m_pSQLite = nullptr;
};

// ---------------------------------------------------------------------------
// Modes and settings

TEST_F(ChampListeParcours, ModesEtReglages) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListeParcours p(new CListeParcours());
    p->hResInit();
    // The same mode again touches nothing: the selection stays.
    p->xnListeAjoute(L"a", 1);
    p->xnListeAjoute(L"b", 1);
    p->ListeSelectNL(1);
    p->SetModeAccesDonnees(TAD_MEMOIRE);
    EXPECT_TRUE(p->bIsSelected(1));
    // Entering mode 0 from mode 3 keeps the lines; leaving mode 2 empties them.
    p->SetModeAccesDonnees(TAD_SOURCE_OBJET);
    p->SetModeAccesDonnees(TAD_MEMOIRE);
    EXPECT_EQ(p->nListeOccurrence(), 2);
    EXPECT_FALSE(p->bIsSelected(1)) << "a new mode deselects";
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    p->_xnListeAjouteData(pszCopieModule(L"c"), 0);
    p->SetModeAccesDonnees(TAD_MEMOIRE);
    EXPECT_EQ(p->nListeOccurrence(), 0);
    // The direct-access switch, and the gallery rule that never applies here.
    p->SetAccesDirect(1);
    EXPECT_TRUE(p->bGetAccesDirect());
    EXPECT_EQ(p->eGetModeAccesDonnees(), TAD_ACCES_DIRECT);
    p->SetAccesDirect(0);
    EXPECT_EQ(p->eGetModeAccesDonnees(), TAD_MEMOIRE);

    // The memory record limit.
    struct {
        int nLimite, nLue, nALire;
    } const tab[] = {{0, 0, 100000}, {-5, 0, 100000}, {7, 7, 7}};
    for (const auto& c : tab) {
        p->SetMaxNbEnrgMemSourceFichier(c.nLimite);
        EXPECT_EQ(p->nGetMaxNbEnrgMemSourceFichier(), c.nLue) << c.nLimite;
        EXPECT_EQ(p->vnGetMaxNbEnregALire(), c.nALire) << c.nLimite;
    }

    // A language variable named as the source.
    p->SetLiaison(L":gtabClients", L"", L"", L"");
    struct {
        ETypeAccessDonnees eMode;
        bool bMosa, bSourceMosa;
    } const tabMosa[] = {{TAD_MEMOIRE, false, false},
                         {TAD_ACCES_DIRECT, true, false},
                         {TAD_FICHIER_MEMOIRE, true, false},
                         {TAD_SOURCE_OBJET, true, true}};
    for (const auto& c : tabMosa) {
        p->SetModeAccesDonnees(c.eMode);
        EXPECT_EQ(p->bAccesMosa(), c.bMosa) << c.eMode;
        EXPECT_EQ(p->vbSourceMosa(), c.bSourceMosa) << c.eMode;
    }
}

// ---------------------------------------------------------------------------
// Restarting the browse

TEST_F(ChampListeParcours, RestartSelectionneOuNonLaPremiereLigne) {
    ASSERT_TRUE(bChargeClients(40)) << m_sErreur;
    OuvreSQLite();
    PListeParcours p = pListeP(TAD_ACCES_DIRECT);
    int nFinInit = -1;
    ASSERT_TRUE(p->RazParcourtFichier(1, nullptr, &nFinInit));
    p->bSynchroniseLayout(false);
    EXPECT_EQ(p->nListeOccurrence(), 40);
    EXPECT_EQ(tabLignes(*p, 0, 5), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 5));
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    EXPECT_TRUE(p->bIsSelected(0));
    EXPECT_EQ(p->m_nSelections, 1);
    EXPECT_EQ(nFinInit, 1) << "no background browse left: event 35 at the end";
    EXPECT_TRUE(p->bFinInitAtteinte());
    EXPECT_EQ(p->m_tabEtats, (std::vector<int>{1, 3}));

    // Flag 2: no line selected.
    ASSERT_TRUE(p->RazParcourtFichier(2 | 1, nullptr, &nFinInit));
    EXPECT_EQ(p->nGetLigneFocus(), -1);
    EXPECT_FALSE(p->bIsSelected(0));
    EXPECT_EQ(p->m_nSelections, 1);

    // Mode 2: the first screen read at once, the rest on the background
    // ticks; a second restart reads the file again, never twice over.
    PListeParcours pm = pListeP(TAD_FICHIER_MEMOIRE);
    for (int nFois = 0; nFois < 2; ++nFois) {
        pm->m_tabEtats.clear();
        ASSERT_TRUE(pm->RazParcourtFichier(1));
        EXPECT_LT(pm->nListeOccurrence(), 40) << "the rest is read in the background";
        EXPECT_TRUE(pm->bParcourtEnTacheDeFondEnCours());
        int nTics = 0;
        while (pm->bLectureEnTacheDeFond()) ASSERT_LT(++nTics, 1000);
        EXPECT_EQ(pm->m_tabEtats, (std::vector<int>{1, 3})) << "loading ends with the background browse";
        EXPECT_FALSE(pm->bFinInitAtteinte()) << "no end-of-initialisation event in mode 2";
    }
    ASSERT_EQ(pm->nListeOccurrence(), 40);
    EXPECT_EQ(tabLignes(*pm, 0, 40), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 40));
}

TEST_F(ChampListeParcours, RestartSansContexteOuFenetreFermee) {
    ASSERT_TRUE(bChargeClients(20)) << m_sErreur;
    // No context anywhere: the binding's error 10085 for the caller (with
    // the reason, 10039, in its text), or shown on the control.
    {
        PListeParcours p = pListeP(TAD_ACCES_DIRECT);
        p->m_piContexte = nullptr;
        CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
        EXPECT_FALSE(p->RazParcourtFichier(1, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10085u);
        EXPECT_TRUE(p->m_tabErreurs.empty());
        EXPECT_EQ(p->nListeOccurrence(), 0);
        EXPECT_FALSE(p->RazParcourtFichier(1));
        EXPECT_EQ(p->m_tabErreurs, std::vector<unsigned>{10085});
    }
    // The selection code closes the window: the restart stops, event 35
    // never runs, and the control goes once the event loop has run.
    PListeParcours p = pListeP(TAD_ACCES_DIRECT);
    p->m_bFermeSurSelection = true;
    CListeParcours* pcl = p.release();
    int nFinInit = -1;
    EXPECT_FALSE(pcl->RazParcourtFichier(1, nullptr, &nFinInit));
    EXPECT_EQ(nFinInit, 0);
    EXPECT_FALSE(pcl->bFinInitAtteinte());
    EXPECT_EQ(pcl->m_tabEtats, (std::vector<int>{1})) << "the closed control is not told loading ended";
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

// The list's own selection code on a list without widget: the restart
// goes to its end (event 35 run, lines kept), and the caller's error tells
// the outcome (reset on success, the reason on failure).
TEST_F(ChampListeParcours, SelectionPropreSansWidgetEtErreurDuDemandeur) {
    ASSERT_TRUE(bChargeClients(12)) << m_sErreur;
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CListeSelectionPropre, kvaccesdirectessai::LacheListe> p(new CListeSelectionPropre());
    p->hResInit();
    p->SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
    p->m_piContexte = piContexte();
    Dimensionne(*p, 200, 100, 20);
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    clErreur.SetUserError(KLL_pstGetMyModuleInfo(), 10039);
    int nFinInit = -1;
    EXPECT_TRUE(p->RazParcourtFichier(1, &clErreur, &nFinInit));
    EXPECT_FALSE(clErreur.bEstErreur()) << clErreur.nGetUserErrorCode();
    EXPECT_TRUE(p->bIsSelected(0));
    EXPECT_EQ(nFinInit, 1);
    EXPECT_TRUE(p->bFinInitAtteinte());
    EXPECT_TRUE(p->_vbExecuteCodeSelection());
    // A failure with the error kept for the caller: a source that cannot be
    // opened, shown nowhere else.
    p->SetLiaison(L"INCONNU", L"Nom", L"IDClient", L"");
    EXPECT_FALSE(p->RazParcourtFichier(1, &clErreur));
    EXPECT_TRUE(clErreur.bEstErreur());
}

// A language-object source that cannot be browsed (10415): the restart
// stops silently, no error shown, nothing recounted or selected.
class CListeSourceParcours : public CListeParcours {
public:
    IVM* piGetVM() override { return m_piVM; }
    IVM* m_piVM = nullptr;
};

TEST_F(ChampListeParcours, ArretSilencieuxDUneSourceSansParcours) {
    CComposanteOBJ::s_pclGetApplicationQT();
    IGlobalFactory* piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
    CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    kvhost::CHostVM clVM;
    kvhost::CHostSourceMosa* pSource = kvhost::CHostSourceMosa::pCree(kvhost::CHostSourceMosa::AUCUN);
    pSource->Ajoute({{L"Nom", L"Ana"}});
    kvhost::DeclareSourceMosa(L"Rien", pSource);
    pSource->vRelease();
    {
        std::unique_ptr<CListeSourceParcours, LacheListeParcours> p(new CListeSourceParcours());
        p->hResInit();
        p->m_piVM = &clVM;
        p->SetModeAccesDonnees(TAD_SOURCE_OBJET);
        p->SetLiaison(L":Rien", L"", L"Nom", L"");
        EXPECT_FALSE(p->RazParcourtFichier(1));
        EXPECT_TRUE(p->m_tabErreurs.empty());
        CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
        EXPECT_FALSE(p->RazParcourtFichier(1, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10415u) << "the stop's reason for the caller";
        EXPECT_EQ(p->nListeOccurrence(), 0);
        EXPECT_EQ(p->m_nSelections, 0);
        EXPECT_FALSE(p->bFinInitAtteinte());
    }
    kvhost::RetireSourcesMosa();
    CInformationDLL::ms_piGlobalFactory = piFactoryAvant;
}

// Leaving mode 2 while the background browse fills the lines: the browse
// stops, no tick adds a line to the memory list.
TEST_F(ChampListeParcours, QuitterLeMode2PendantLeRemplissage) {
    ASSERT_TRUE(bChargeClients(40)) << m_sErreur;
    PListeParcours p = pListeP(TAD_FICHIER_MEMOIRE);
    ASSERT_TRUE(p->RazParcourtFichier(1));
    ASSERT_TRUE(p->bParcourtEnTacheDeFondEnCours());
    p->SetModeAccesDonnees(TAD_MEMOIRE);
    EXPECT_FALSE(p->bParcourtEnTacheDeFondEnCours());
    for (int i = 0; i < 5; ++i) p->bLectureEnTacheDeFond();
    EXPECT_EQ(p->nListeOccurrence(), 0);
    EXPECT_TRUE(p->m_tabElem.empty());
}

// Flag 16: the rows are read around the record the file is on.
TEST_F(ChampListeParcours, RestartGardeLEnregistrementCourant) {
    ASSERT_TRUE(bChargeClients(40)) << m_sErreur;
    PListeParcours p = pListeP(TAD_ACCES_DIRECT);
    ASSERT_TRUE(p->RazParcourtFichier(1));
    p->bSynchroniseLayout(false);
    int64_t llLoin = 0;
    for (int64_t n = 1; n <= 40 && !llLoin; ++n)
        if (kvmoteuressai::nRangSQLite(sFichierSQLite(), "Nom", n) == 30) llLoin = n;
    ASSERT_GT(llLoin, 0);
    CMoteurNQ clMoteur(piContexte());
    ASSERT_TRUE(clMoteur.bLit(L"CLIENT", llLoin));
    EXPECT_EQ(p->nGetNumLigneFromHNumEnr(llLoin), -1) << "not cached after a plain restart";
    ASSERT_TRUE(p->RazParcourtFichier(16 | 2));
    EXPECT_EQ(clMoteur.nNumEnr(L"CLIENT"), llLoin) << "the file stays on its record";
    EXPECT_EQ(p->oGetNumEnr(30), llLoin);
}

// One hold class: a reference dropped by someone else than the owner does
// not kill the control; the owner letting go does, for nested holds too;
// the last reference goes back from the event loop.
TEST(TientChamp, ProprietaireEtTenuesImbriquees) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pcl = new CListeParcours();
    pcl->hResInit();
    CObjet* pObjet = static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl));
    pObjet->AddRef();  // someone else's reference
    {
        CTientChamp clExterne(pcl);
        pObjet->nRelease();
        EXPECT_FALSE(clExterne.bMort());
        {
            CTientChamp clInterne(pcl);
            EXPECT_FALSE(clInterne.bMort());
            pObjet->nRelease();  // the owner's
            EXPECT_TRUE(clInterne.bMort());
            EXPECT_TRUE(clExterne.bMort());
        }
        EXPECT_EQ(pcl->nGetRefFen(), 1);
        EXPECT_EQ(CTientChamp::snTenues(pcl), 1);
    }
    EXPECT_EQ(pcl->nGetRefFen(), 1) << "given back from the event loop";
    EXPECT_EQ(CTientChamp::snTenues(pcl), 0);
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Item reads

TEST_F(ChampListeParcours, LectureDeRubriques) {
    ASSERT_TRUE(bChargeClients(10)) << m_sErreur;
    OuvreSQLite();
    PListeParcours p = pListeP(TAD_MEMOIRE);
    CMoteurNQ clMoteur(piContexte());
    ASSERT_TRUE(clMoteur.bLitPremier(L"CLIENT", L"Nom"));
    const std::vector<std::wstring> tabNom = tabColonne("Nom", "Nom", 1);
    ASSERT_EQ(tabNom.size(), 1u);
    for (int nFlags : {0, 1, 2, 3}) {
        CAny cl;
        ASSERT_TRUE(p->_bLitValeurRubrique(&cl, piContexte(), L"Nom", nFlags)) << nFlags;
        CTString s;
        ASSERT_TRUE(p->_bLitValeurRubriqueStr(&s, piContexte(), L"Nom", nFlags & 1));
        EXPECT_EQ(std::wstring(s.pszGet()), tabNom[0]) << nFlags;
    }
    CTString s;
    EXPECT_TRUE(p->_bLitValeurRubriqueStr(&s, piContexte(), L"Nom[1]", 0));
    EXPECT_EQ(std::wstring(s.pszGet()), tabNom[0]);

    // Bad names: warning 10603, the error text, never an element outside.
    for (const wchar_t* psz : {L"Nom[2]", L"Nom[0]", L"Nom[99999999999]", L"Nom[x]", L"Nom[-1]", L"Nom[", L"Nom[]",
                               L"Nom[1]x", L"[2]", L"Nom]", L"Inconnue"}) {
        CAvertParcours clAvert;
        CAny cl;
        cl.SetPSTRX(L"avant");
        EXPECT_FALSE(p->_bLitValeurRubrique(&cl, piContexte(), psz, 2)) << psz;
        EXPECT_EQ(clAvert.m_tab, std::vector<int>{10603}) << psz;
        CTString sTexte;
        p->_bLitValeurRubriqueStr(&sTexte, piContexte(), psz, 0);
        EXPECT_EQ(sTexte.nTaille(), 0) << "the text of a failed read stays empty: " << psz;
        CTString sValeur;
        CChampListeTexteDe(cl, &sValeur);
        EXPECT_NE(std::wstring(sValeur.pszGet()), L"avant") << psz;
        EXPECT_NE(std::wstring(sValeur.pszGet()), tabNom[0]) << psz;
    }
}

// An element of an array item and the null indicator, on the ARTICLE
// fixture (PRICE of three elements, Remise empty in some records).
TEST_F(ChampListeParcours, ElementDeTableauEtNull) {
    ASSERT_TRUE(bCharge(kvdb::sSchemaArticles(), {{L"ARTICLE", kvdb::sCSVArticles()}}, true)) << m_sErreur;
    OuvreSQLite();
    CComposanteOBJ::s_pclGetApplicationQT();
    PListeParcours p(new CListeParcours());
    p->hResInit();
    p->SetLiaison(L"ARTICLE", L"IDArticle", L"Libelle", L"");
    p->m_piContexte = piContexte();
    CMoteurNQ clMoteur(piContexte());
    ASSERT_TRUE(clMoteur.bLitPremier(L"ARTICLE", L"IDArticle"));  // record 1
    auto Sql = [this](const char* pszColonne) {
        const std::string s = std::string("SELECT ") + pszColonne + " FROM ARTICLE WHERE IDArticle = 1";
        sqlite3_stmt* pst = nullptr;
        std::string r = "<erreur>";
        if (sqlite3_prepare_v2(m_pSQLite, s.c_str(), -1, &pst, nullptr) == SQLITE_OK && sqlite3_step(pst) == SQLITE_ROW)
            r = sqlite3_column_type(pst, 0) == SQLITE_NULL ? "<null>" : reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
        sqlite3_finalize(pst);
        return r;
    };
    for (int nFlags : {0, 1}) {
        for (int i = 1; i <= 3; ++i) {
            const std::wstring sNom = L"PRICE[" + std::to_wstring(i) + L"]";
            CAny cl;
            ASSERT_TRUE(p->_bLitValeurRubrique(&cl, piContexte(), sNom.c_str(), nFlags | 2)) << i;
            CTString s;
            CChampListeTexteDe(cl, &s);
            const std::string sAttendu = Sql(("PRICE_" + std::to_string(i)).c_str());
            EXPECT_DOUBLE_EQ(std::wcstod(s.pszGet(), nullptr), std::strtod(sAttendu.c_str(), nullptr)) << i;
        }
    }
    // PRICE[4] lies outside the item: warning, nothing read.
    {
        CAvertParcours clAvert;
        CAny cl;
        EXPECT_FALSE(p->_bLitValeurRubrique(&cl, piContexte(), L"PRICE[4]", 0));
        EXPECT_EQ(clAvert.m_tab, std::vector<int>{10603});
    }
    // The null indicator is read with flag 2 only.
    ASSERT_EQ(Sql("Remise"), "<null>");
    CAny clNull, clSans;
    ASSERT_TRUE(p->_bLitValeurRubrique(&clNull, piContexte(), L"Remise", 2));
    EXPECT_TRUE(clNull.bIsNull());
    ASSERT_TRUE(p->_bLitValeurRubrique(&clSans, piContexte(), L"Remise", 0));
    EXPECT_FALSE(clSans.bIsNull());
    // A null value makes the standard text of kind 3 as the line's data.
    wchar_t* psz = p->pMakeData(&clNull);
    CTString sNull;
    CChampListeTexteDe(rclGetChaineErreur1(3), &sNull);
    EXPECT_EQ(std::wstring(psz), std::wstring(sNull.pszGet()));
    XMALLOC_Del_(psz);
    // The composite key.
    EXPECT_TRUE(p->_bEstCleComposee(piContexte(), L"CleLibelleID"));
    EXPECT_FALSE(p->_bEstCleComposee(piContexte(), L"Libelle"));
    EXPECT_TRUE(p->_bRubriqueNumerique(L"ARTICLE", L"IDArticle"));
    EXPECT_FALSE(p->_bRubriqueNumerique(L"ARTICLE", L"Libelle"));
}

// ---------------------------------------------------------------------------
// Editing context, caption, window initialisation

TEST_F(ChampListeParcours, ContexteEditionLibelleEtInitFenetre) {
    ASSERT_TRUE(bChargeClients(40)) << m_sErreur;
    OuvreSQLite();
    // The editing context: the browse restarts on it, the file's position
    // is given back; nothing in manual browse mode.
    {
        PListeParcours p = pListeP(TAD_ACCES_DIRECT);
        p->m_piContexte = nullptr;
        CMoteurNQ clMoteur(piContexte());
        ASSERT_TRUE(clMoteur.bLit(L"CLIENT", 7));
        p->SetNQContextEdition(piContexte());
        EXPECT_EQ(clMoteur.nNumEnr(L"CLIENT"), 7);
        EXPECT_EQ(p->nListeOccurrence(), 40);
        EXPECT_FALSE(p->bIsSelected(0)) << "flags 3: no line selected";
        EXPECT_EQ(p->rclGetAccesDirect().piGetNQContext(), piContexte());
        PListeParcours q = pListeP(TAD_ACCES_DIRECT);
        q->SetModeParcourtNQManuel(true);
        q->SetNQContextEdition(piContexte());
        EXPECT_FALSE(q->rclGetAccesDirect().bAvecFichier());
    }
    // The caption counts the lines while the background browse reads.
    {
        PListeParcours p = pListeP(TAD_FICHIER_MEMOIRE);
        p->SetCopieLibelle(L"Clients");
        p->SetLibelle(L"Clients");
        ASSERT_TRUE(p->RazParcourtFichier(1));
        ASSERT_TRUE(p->bParcourtEnTacheDeFondEnCours());
        CTString sAttendu;
        sAttendu.printf(L"Clients (%d)", static_cast<int>(p->nListeOccurrence()));
        EXPECT_EQ(std::wstring(p->pszGetLibelle()), std::wstring(sAttendu.pszGet()));
        while (p->bLectureEnTacheDeFond()) {
        }
        EXPECT_EQ(std::wstring(p->pszGetLibelle()), L"Clients");
    }
    // A window's initialisation starts the browse of a file list, not of a
    // memory list.
    {
        PListeParcours p = pListeP(TAD_ACCES_DIRECT);
        p->InitApresPCodeInit();
        EXPECT_TRUE(p->rclGetAccesDirect().bAvecFichier());
        EXPECT_EQ(p->nListeOccurrence(), 40);
        EXPECT_TRUE(p->bFinInitAtteinte());
        PListeParcours m = pListeP(TAD_MEMOIRE);
        m->InitApresPCodeInit();
        EXPECT_FALSE(m->rclGetAccesDirect().bAvecFichier());
        EXPECT_EQ(m->m_nSelections, 0);
    }
}

// ---------------------------------------------------------------------------
// Lines from records

TEST_F(ChampListeParcours, LigneAvecValeurMemorisee) {
    ASSERT_TRUE(bCharge("table VILLE\nitem Nom 39 30\nitem CP 5\nkey Nom\n",
                        {{L"VILLE", "Nom,CP\nParis,75\nLyon,69\n"}}, true))
        << m_sErreur;
    CComposanteOBJ::s_pclGetApplicationQT();
    PListeParcours p(new CListeParcours());
    p->hResInit();
    p->SetLiaison(L"VILLE", L"Nom", L"Nom", L"CP");
    p->m_piContexte = piContexte();
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    ASSERT_TRUE(p->RazParcourtFichier(1));
    ASSERT_EQ(p->nListeOccurrence(), 2);
    EXPECT_EQ(std::wstring(p->pGetLigne(0)), L"Lyon\x1BK69\x1BK");
    EXPECT_EQ(std::wstring(p->pGetLigne(1)), L"Paris\x1BK75\x1BK");
    // In direct access the cached rows carry the stored value the same way.
    {
        PListeParcours d(new CListeParcours());
        d->hResInit();
        d->SetLiaison(L"VILLE", L"Nom", L"Nom", L"CP");
        d->m_piContexte = piContexte();
        Dimensionne(*d, 200, 100, 20);
        d->_InitLayout();
        d->_InitScrollView();
        d->SetModeAccesDonnees(TAD_ACCES_DIRECT);
        ASSERT_TRUE(d->RazParcourtFichier(1));
        d->bSynchroniseLayout(false);
        EXPECT_EQ(tabLignes(*d, 0, 2), (std::vector<std::wstring>{L"Lyon\x1BK69\x1BK", L"Paris\x1BK75\x1BK"}));
    }
    // The list reads the stored value of the line.
    CAny clValeur;
    p->GetPropValeurLigne(1, &clValeur, false, 0);
    CTString s;
    CChampListeTexteDe(clValeur, &s);
    EXPECT_EQ(std::wstring(s.pszGet()), L"75");

    // The whole current record as one line.
    CMoteurNQ clMoteur(piContexte());
    ASSERT_TRUE(clMoteur.bLitPremier(L"VILLE", L"Nom"));
    p->SetModeAccesDonnees(TAD_MEMOIRE);
    ASSERT_TRUE(p->_vxAjouteEnregCourantFichier(piContexte(), 1));
    CAny clEnreg;
    ASSERT_TRUE(clMoteur.bEnregCourant(L"VILLE", &clEnreg));
    CTString sEnreg;
    CChampListeTexteDe(clEnreg, &sEnreg);
    EXPECT_EQ(std::wstring(p->pGetLigne(0)), std::wstring(sEnreg.pszGet()));
}

// No displayed item: the lines show the file's first item (Nom), not the
// item the file is browsed along (CP), in memory and in direct access; a
// direct read of an unknown file fails with warning 10603.
TEST_F(ChampListeParcours, SansRubriqueAfficheeLaPremiereRubrique) {
    ASSERT_TRUE(bCharge("table VILLE\nitem Nom 39 30\nitem CP 5\nkey CP\n",
                        {{L"VILLE", "Nom,CP\nParis,75\nLyon,69\nBrest,29\n"}}, false))
        << m_sErreur;
    CComposanteOBJ::s_pclGetApplicationQT();
    const std::vector<std::wstring> tabAttendu{L"Brest", L"Lyon", L"Paris"};
    for (ETypeAccessDonnees eMode : {TAD_FICHIER_MEMOIRE, TAD_ACCES_DIRECT}) {
        SCOPED_TRACE(static_cast<int>(eMode));
        PListeParcours p(new CListeParcours());
        p->hResInit();
        p->SetLiaison(L"VILLE", L"CP", L"", L"");
        p->m_piContexte = piContexte();
        Dimensionne(*p, 200, 100, 20);
        p->_InitLayout();
        p->_InitScrollView();
        p->SetModeAccesDonnees(eMode);
        ASSERT_TRUE(p->RazParcourtFichier(1));
        p->bSynchroniseLayout(false);
        EXPECT_EQ(tabLignes(*p, 0, 3), tabAttendu);
    }
    PListeParcours p(new CListeParcours());
    p->hResInit();
    CMoteurNQ clMoteur(piContexte());
    ASSERT_TRUE(clMoteur.bLitPremier(L"VILLE", L"CP"));
    p->SetLiaison(L"VILLE", L"CP", L"", L"");
    for (int bParEnreg : {0, 1}) {
        CAny cl;
        ASSERT_TRUE(p->LitData(&cl, piContexte(), bParEnreg, 0)) << bParEnreg;
        CTString sTexte;
        CChampListeTexteDe(cl, &sTexte);
        EXPECT_EQ(std::wstring(sTexte.pszGet()), L"Brest") << bParEnreg;
    }
    p->SetLiaison(L"INCONNU", L"", L"", L"");
    CAvertParcours clAvert;
    CAny cl;
    EXPECT_FALSE(p->LitData(&cl, piContexte(), 0, 0));
    EXPECT_EQ(clAvert.m_tab, std::vector<int>{10603});
}

TEST_F(ChampListeParcours, FichierVersTableMem) {
    ASSERT_TRUE(bChargeClients(25)) << m_sErreur;
    OuvreSQLite();
    PListeParcours p = pListeP(TAD_MEMOIRE);
    p->m_piContexte = nullptr;
    bool bLeve = false;
    try {
        p->xFichierVersTableMem(L"CLIENT", 0, 0, nullptr);
    } catch (const CXError& e) {
        bLeve = e.nGetUserErrorCode() == 10039u;
    }
    EXPECT_TRUE(bLeve);
    p->xnListeAjoute(L"ancienne", 1);
    p->xFichierVersTableMem(L"CLIENT", 0, 0, piContexte());
    EXPECT_EQ(tabLignes(*p, 0, 25), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 25));
    EXPECT_EQ(p->nListeOccurrence(), 25);
    p->xFichierVersTableMem(L"CLIENT", 10, 0, piContexte());
    EXPECT_EQ(p->nListeOccurrence(), 10);
}

// ---------------------------------------------------------------------------
// Record numbers, validity of the source, filter

TEST_F(ChampListeParcours, NumerosEtValiditeDeLaSource) {
    ASSERT_TRUE(bChargeClients(30)) << m_sErreur;
    OuvreSQLite();
    PListeParcours p = pListeP(TAD_ACCES_DIRECT);
    ASSERT_TRUE(p->RazParcourtFichier(1));
    p->bSynchroniseLayout(false);
    for (long n = 0; n < 4; ++n) {
        const int64_t llNum = p->oGetNumEnr(n);
        ASSERT_GT(llNum, 0) << n;
        EXPECT_EQ(kvmoteuressai::nRangSQLite(sFichierSQLite(), "Nom", llNum), n);
        EXPECT_EQ(p->nGetNumLigneFromHNumEnr(llNum), n);
    }
    EXPECT_EQ(p->nGetNumLigneFromHNumEnr(999), -1);
    EXPECT_EQ(p->oGetNumEnr(-1), 0);

    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    EXPECT_TRUE(p->_bVerifieSourceNQToujourValide(&clErreur));
    // The record under the first visible line deleted elsewhere.
    CMoteurNQ clMoteur(piContexte());
    ASSERT_TRUE(clMoteur.bSupprime(L"CLIENT", p->oGetNumEnr(0)));
    EXPECT_FALSE(p->_bVerifieSourceNQToujourValide(&clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10463u);
    // A restart shows what is left, from its first record.
    ASSERT_TRUE(p->RazParcourtFichier(1));
    p->bSynchroniseLayout(false);
    EXPECT_EQ(p->nListeOccurrence(), 29);
    EXPECT_TRUE(p->_bVerifieSourceNQToujourValide(&clErreur));
    EXPECT_GT(p->oGetNumEnr(0), 0);

    // The filter: an empty text is no filter.
    CAny clVide;
    clVide.SetPSTRX(L"");
    p->_SetFiltre(clVide);
    EXPECT_FALSE(p->rclGetAccesDirect().bFiltrePresent());
    CAny clFiltre;
    clFiltre.SetPSTRX(L"B");
    p->_SetFiltre(clFiltre);
    EXPECT_TRUE(p->rclGetAccesDirect().bFiltrePresent());
}

// ---------------------------------------------------------------------------
// The line array

TEST_F(ChampListeParcours, PasDeCroissanceEtTailleDump) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListeParcours p(new CListeParcours());
    p->hResInit();
    for (int i = 0; i < 201; ++i) p->xnListeAjoute(L"x", 2);
    EXPECT_EQ(p->nGetPasCroissance(), 128u);
    p->xnListeAjoute(L"x", 2);  // the 202nd line
    EXPECT_EQ(p->nGetPasCroissance(), 128u);
    while (p->nListeOccurrence() < 2001) p->xnListeAjoute(L"x", 2);
    EXPECT_EQ(p->nGetPasCroissance(), 128u);
    p->xnListeAjoute(L"x", 2);  // the 2002nd line
    EXPECT_EQ(p->nGetPasCroissance(), 2048u);
    // The next growth of the array is by the large step.
    while (p->m_tabElem.size() < p->m_tabElem.capacity()) p->xnListeAjoute(L"x", 2);
    const size_t nCapacite = p->m_tabElem.capacity();
    p->xnListeAjoute(L"x", 2);
    EXPECT_EQ(p->m_tabElem.capacity(), nCapacite + 2048);
    // Emptied and filled again: the step is not lowered by adding.
    p->ListeSupprimeTout();
    for (int i = 0; i < 300; ++i) p->xnListeAjoute(L"x", 2);
    EXPECT_EQ(p->nGetPasCroissance(), 2048u);

    p->ListeSupprimeTout();
    p->xnListeAjoute(L"abc", 1);
    EXPECT_EQ(p->_vnGetTailleLigneDataPourDump(0L), 4 + 36);
    EXPECT_EQ(p->_vnGetTailleLigneDataPourDump(1L), 0);
}

// The cached total height follows every add, bulk or not, and an insert.
TEST_F(ChampListeParcours, HauteurTotaleApresAjoutEtInsertion) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListeParcours p(new CListeParcours());
    p->hResInit();
    Dimensionne(*p, 200, 100, 20);
    for (const wchar_t* psz : {L"a", L"b", L"c"}) p->xnListeAjoute(psz, 1);
    ASSERT_EQ(p->_nGetSigmaHauteurLignes(-1), p->_nGetSigmaHauteurLignesFromTo(0, -1, 0));
    struct {
        int nInsere;  // -1: added
        uint32_t nFlags;
    } const tab[] = {{-1, 0}, {-1, 1}, {-1, 2}, {1, 0}, {0, 1}};
    for (const auto& c : tab) {
        if (c.nInsere < 0)
            p->xnListeAjoute(L"x", c.nFlags);
        else
            p->xnListeInsereData(pszCopieModule(L"y"), c.nInsere, c.nFlags);
        EXPECT_EQ(p->_nGetSigmaHauteurLignes(-1), p->_nGetSigmaHauteurLignesFromTo(0, -1, 0))
            << c.nInsere << " " << c.nFlags;
    }
    EXPECT_EQ(p->_nGetSigmaHauteurLignes(-1), 8 * p->nHauteurLigne(0));
}

// ---------------------------------------------------------------------------
// In an open window: the event codes of the restart run in the virtual
// machine, and a window closed by the selection code stops the restart.

constexpr int EVE_SELECTION = 33;
constexpr int EVE_FIN_INIT = 35;

class CListeFenParcours : public CChampListe {
public:
    INQContextExtended* vpclGetNQContext() override { return m_piContexte; }
    INQContextExtended* m_piContexte = nullptr;
};

class ParcoursEnFenetre : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pFichier = std::make_unique<kvaccesdirectessai::CFichierClients>(30);
        ASSERT_TRUE(m_pFichier->bOk()) << m_pFichier->sErreur();
        OuvreFenetre(400, 400);
    }
    void TearDown() override {
        FermeFenetre();
        m_pFichier.reset();
        CFenetreOuverteEssai::TearDown();
    }
    void FermeFenetre() {
        if (!m_pclFen) return;
        m_pclFen->_TermVMFenetre();
        delete m_pclFen->pGetFenetre();
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
    CListeFenParcours* pclListe() {
        auto* pcl = kvlistesessai::pclListeOuverte<CListeFenParcours>(
            *m_pclFen, 0x380, 0, 200, 100, [&](CListeFenParcours& cl) {
                cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
                cl.SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
                cl.m_piContexte = m_pFichier->pContexte();
            });
        for (int nEve : {EVE_SELECTION, EVE_FIN_INIT})
            m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [this, nEve](kvhost::CHostExecutionCode&) {
                m_tabEvenements.push_back(nEve);
                if (nEve == EVE_SELECTION && m_bFermeSurSelection) FermeFenetre();
                return 1;
            });
        return pcl;
    }
    std::unique_ptr<kvaccesdirectessai::CFichierClients> m_pFichier;
    std::vector<int> m_tabEvenements;
    bool m_bFermeSurSelection = false;
};

TEST_F(ParcoursEnFenetre, EvenementsDuRestartEtFenetreFermee) {
    CListeFenParcours* pcl = pclListe();
    // The window's initialisation restarts the browse: the selection, then
    // the end of initialisation.
    pcl->InitApresPCodeInit();
    EXPECT_EQ(pcl->nListeOccurrence(), 30);
    EXPECT_EQ(std::wstring(pcl->pGetLigne(0)), m_pFichier->tabSQLite("IDClient", 0, 1)[0]);
    EXPECT_EQ(m_tabEvenements, (std::vector<int>{EVE_SELECTION, EVE_FIN_INIT}));
    // Every restart of an initialised control runs event 35 again, once.
    m_tabEvenements.clear();
    int nFinInit = 0;
    EXPECT_TRUE(pcl->RazParcourtFichier(2, nullptr, &nFinInit));
    EXPECT_EQ(nFinInit, 1);
    EXPECT_EQ(m_tabEvenements, std::vector<int>{EVE_FIN_INIT});

    // The selection code closes the window: the restart stops there.
    m_tabEvenements.clear();
    m_bFermeSurSelection = true;
    EXPECT_FALSE(pcl->RazParcourtFichier(1, nullptr, &nFinInit));
    EXPECT_EQ(nFinInit, 0);
    EXPECT_EQ(m_tabEvenements, std::vector<int>{EVE_SELECTION});
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

// The visible-line calculator is idle through the restart's recount and
// given back its state after: active stays active (the visible lines then
// computed for the new count), idle stays idle.
TEST_F(ParcoursEnFenetre, CalculateurDesLignesVisiblesRendu) {
    CListeFenParcours* pcl = pclListe();
    pcl->InitApresPCodeInit();
    CCalcLigneVisibleDansScrollView& clCalcul = pcl->clGetCalcLigneVisible();
    ASSERT_FALSE(clCalcul.bAffichageInactif());
    const long nDernier = pcl->vnGetNumLigneDernierVisibleSansTotaux();
    EXPECT_GT(nDernier, 0);
    EXPECT_TRUE(pcl->RazParcourtFichier(1));
    EXPECT_FALSE(clCalcul.bAffichageInactif());
    EXPECT_EQ(pcl->vnGetNumLigneDernierVisibleSansTotaux(), nDernier);
    clCalcul.SetAffichageActif(false);
    EXPECT_TRUE(pcl->RazParcourtFichier(1));
    EXPECT_TRUE(clCalcul.bAffichageInactif()) << "an idle calculator stays idle";
    clCalcul.SetAffichageActif(true);
    EXPECT_EQ(pcl->vnGetNumLigneDernierVisibleSansTotaux(), nDernier);
    EXPECT_EQ(pcl->nListeOccurrence(), 30);
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

// The drop-down list of a combo box: its end of initialisation is the
// combo box's event 35, except in direct access where the combo runs it.
class ParcoursCombo : public kvcomboessai::CComboFenetreEssai {};

TEST_F(ParcoursCombo, FinInitDeLaListeDuCombo) {
    CChampCombo* pcl = pclComboEnFenetre({L"un"}, false, {EVE_FIN_INIT});
    CChampListe* pclListe = pcl->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    struct {
        ETypeAccessDonnees eMode;
        size_t nEvenements;
    } const tab[] = {{TAD_ACCES_DIRECT, 0}, {TAD_FICHIER_MEMOIRE, 1}};
    for (const auto& c : tab) {
        m_vEvenements.clear();
        pclListe->SetModeAccesDonnees(c.eMode);
        pclListe->ExecutePCodeFinInit();
        EXPECT_TRUE(pclListe->bFinInitAtteinte()) << c.eMode;
        EXPECT_EQ(m_vEvenements.size(), c.nEvenements) << c.eMode;
    }
}

}  // namespace parcours_essai
