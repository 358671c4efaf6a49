// The SQL error manager: first error kept, warnings by option, copies; the
// errors thrown with their line, column and the extract of the statement
// text around the faulty token.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/strings/Tstring.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

class GestionErreurSQL : public CFixtureServicesSQL {};
class ExtraitSQL : public CFixtureServicesSQL {};

tagRECT Rect(int nDebut, int nFin) { return tagRECT{nDebut, 0, nFin, 0}; }

std::wstring sFormate(unsigned nMessage, ...) {
    va_list args;
    va_start(args, nMessage);
    CTString s;
    DLLRES_bFormatMessageList(&gstMyModuleInfo28, nMessage, &s, &args);
    va_end(args);
    return s.pszGet();
}

// Raises diagnostic 1 over [nDebut, nFin] and throws for the text; the
// caught error.
template <typename F>
std::wstring sMessageLance(F f) {
    try {
        f();
    } catch (_CXErrorModule28& e) {
        return e.pszGetUserMessage();
    }
    ADD_FAILURE() << "nothing thrown";
    return L"";
}

TEST_F(GestionErreurSQL, FirstErrorIsKeptAndWarningsFollowTheOption) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    EXPECT_FALSE(cl.bLeveErreur(1, Rect(7, 10), L"FROM"));
    const std::wstring sPremier = cl.pszGetMessage();
    EXPECT_NE(sPremier.find(L"FROM"), std::wstring::npos);
    // A second diagnostic, error or warning, is refused and changes nothing.
    EXPECT_FALSE(cl.bLeveErreur(14, Rect(20, 20), L"@"));
    EXPECT_FALSE(cl.bLeveErreur(9, Rect(30, 31), L"T"));
    EXPECT_EQ(cl.nGetDerniereErreur(), 1);
    EXPECT_EQ(cl.pszGetMessage(), sPremier);
    EXPECT_EQ(cl.stGetPosition().left, 7);
    EXPECT_EQ(cl.stGetPosition().right, 10);
    CXErrorModule clObjet(SQLERR_REQUETE, L"q", L"d");
    EXPECT_FALSE(cl.bLeveErreur(&clObjet, Rect(1, 2)));
    EXPECT_EQ(cl.pclGetErreur(), nullptr);

    // Options 2: a warning is an error. Options 0: it lets the check go on.
    CSqlErreur clRun(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    EXPECT_FALSE(clRun.bLeveErreur(9, Rect(0, 0), L"T"));
    EXPECT_TRUE(clRun.bErreurEnCours());
    EXPECT_EQ(clRun.nGetNiveau(), 1);
    CGestionErreur clVerif(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    EXPECT_TRUE(clVerif.bLeveErreur(9, Rect(3, 4), L"T"));
    EXPECT_FALSE(clVerif.bErreurEnCours());
    EXPECT_EQ(clVerif.nGetDerniereErreur(), 9);
    // A later error overwrites the warning.
    EXPECT_FALSE(clVerif.bLeveErreur(1, Rect(5, 6), L"x"));
    EXPECT_EQ(clVerif.nGetDerniereErreur(), 1);
    clVerif.RAZ();
    EXPECT_EQ(clVerif.nGetDerniereErreur(), 0);
    EXPECT_FALSE(clVerif.bErreurEnCours());
    EXPECT_STREQ(clVerif.pszGetMessage(), L"");
}

// The diagnostics about a column, a filtered table and full-text items
// name what they are about.
TEST_F(GestionErreurSQL, DiagnosticsNameTheirTableAndColumn) {
    struct {
        int nIndice;
        const wchar_t* psz1;
        const wchar_t* psz2;
    } tab[] = {
        {10, L"Adresse", L"Client"},  // column not in its table
        {22, L"Commande", nullptr},   // a filter names another table
        {87, L"Article", L"Titre,Resume"},  // no full-text key on the items
    };
    for (const auto& c : tab) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        EXPECT_FALSE(cl.bLeveErreur(c.nIndice, Rect(0, 1), c.psz1, c.psz2));
        const std::wstring s = cl.pszGetMessage();
        EXPECT_NE(s.find(c.psz1), std::wstring::npos) << c.nIndice;
        if (c.psz2) EXPECT_NE(s.find(c.psz2), std::wstring::npos) << c.nIndice;
    }
}

// A warning sink that keeps what it receives.
class CSinkTest : public ISQLInfoWarning {
public:
    void vAjouteWarning(const wchar_t* psz, tagRECT st) override {
        m_sMessage = psz;
        m_nGauche = st.left;
    }
    void vAjouteErrorNormeProgrammation(ECodingConventionsError e, tagRECT, va_list args) override {
        m_nCode = static_cast<int>(e);
        m_nArgument = va_arg(args, int);
    }
    std::wstring m_sMessage;
    int m_nGauche = -1, m_nCode = -1, m_nArgument = -1;
};

TEST_F(GestionErreurSQL, WarningsGoToTheSinkWhenThereIsOne) {
    CGestionErreur clSans(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    EXPECT_FALSE(clSans.bTraiteWarning());
    EXPECT_FALSE(clSans.bTraiteErrorNormeProgrammation());
    clSans.AjouteWarning(SQLWRN_SANS_INTEGRITE, Rect(1, 2));
    clSans.AjouteErrorNormeProgrammation(static_cast<ISQLInfoWarning::ECodingConventionsError>(3), Rect(1, 2), 5);

    CSinkTest sink;
    CGestionErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, &sink, nullptr);
    EXPECT_TRUE(cl.bTraiteWarning());
    cl.AjouteWarning(SQLWRN_FONCTION_LANGAGE, Rect(4, 6), L"Proc", L"UPPER");
    EXPECT_EQ(sink.m_nGauche, 4);
    EXPECT_FALSE(sink.m_sMessage.empty());
    EXPECT_EQ(sink.m_sMessage, sFormate(7419, L"Proc", L"UPPER"));
    cl.AjouteErrorNormeProgrammation(static_cast<ISQLInfoWarning::ECodingConventionsError>(3), Rect(1, 2), 5);
    EXPECT_EQ(sink.m_nCode, 3);
    EXPECT_EQ(sink.m_nArgument, 5);
    // Warnings do not make an error pending.
    EXPECT_FALSE(cl.bErreurEnCours());
}

TEST_F(GestionErreurSQL, CopyTakesThePendingErrorAndNames) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    cl.SetInfoColonne(L"CLIENT", L"NOM");
    cl.SetInfoTable(cl.pszGetTable());  // its own buffer: unchanged
    CXErrorModule clObjet(SQLERR_REQUETE, L"q", L"d");
    EXPECT_FALSE(cl.bLeveErreur(&clObjet, Rect(4, 9)));
    CGestionErreur clCopie(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    clCopie.Copie(cl);
    EXPECT_TRUE(clCopie.bErreurEnCours());
    EXPECT_STREQ(clCopie.pszGetTable(), L"CLIENT");
    EXPECT_STREQ(clCopie.pszGetColonne(), L"NOM");
    ASSERT_NE(clCopie.pclGetErreur(), nullptr);
    EXPECT_NE(clCopie.pclGetErreur(), cl.pclGetErreur());
    EXPECT_EQ(clCopie.pclGetErreur()->nGetUserErrorCode(), SQLERR_REQUETE);
    EXPECT_EQ(clCopie.stGetPosition().right, 9);
    cl.SetInfoTable(nullptr);
    EXPECT_EQ(cl.pszGetTable(), nullptr);
}

TEST_F(ExtraitSQL, TokenMarkedWithItsLineAroundIt) {
    const wchar_t* pszLong = L"SELECT alpha, beta_gamma_delta, epsilon FROM T WHERE zeta_eta_theta_iota_kappa = 1";
    struct Cas {
        const wchar_t* pszTexte;
        int nDebut, nFin;
        const wchar_t* pszAttendu;  // null: no extract
    } aCas[] = {
        {L"SELECT a FROM T", 0, 5, L">>>>SELECT<<<< a FROM T"},
        {L"SELECT a FROM T", 7, 7, L"SELECT >>>>a<<<< FROM T"},
        {L"SELECT a FROM T", 14, 14, L"SELECT a FROM >>>>T<<<<"},
        // More than 20 characters on each side: cut at a white space.
        {pszLong, 40, 43, L"beta_gamma_delta, epsilon >>>>FROM<<<< T WHERE zeta_eta_theta_iota_kappa"},
        {L"SELECT colonne_numero_un_tres_longue FROM T", 37, 40, L"colonne_numero_un_tres_longue >>>>FROM<<<< T"},
        // A line feed closer than 20 characters cuts there, on both sides.
        {L"SELECT a\nFROM T\nWHERE", 9, 12, L">>>>FROM<<<< T"},
        {L"SELECT a\nFROM", 9, 12, L">>>>FROM<<<<"},
        // Outside the text, or the end before the start.
        {L"SELECT", 6, 6, nullptr},
        {L"SELECT", 3, 2, nullptr},
        {L"SELECT", -1, 2, nullptr},
    };
    for (const Cas& c : aCas) {
        CXYString<wchar_t> s;
        const bool b = __bExtraitCode(c.pszTexte, c.nDebut, c.nFin, s);
        EXPECT_EQ(b, c.pszAttendu != nullptr) << c.nDebut;
        if (c.pszAttendu) EXPECT_STREQ(s.pszGet(), c.pszAttendu);
    }
}

TEST_F(ExtraitSQL, LineAndColumnCountFromOne) {
    struct Cas {
        const wchar_t* pszTexte;
        int nOffset;
        bool bOk;
        int nLigne, nColonne;
    } aCas[] = {
        {L"SELECT", 0, true, 1, 1},
        {L"a\nb\nTOKEN", 4, true, 3, 1},
        {L"a\nbcd", 4, true, 2, 3},
        {L"ab", 5, false, 1, 0},
    };
    for (const Cas& c : aCas) {
        int nLigne = -1, nColonne = 0;
        EXPECT_EQ(__bGetLineCol(c.pszTexte, c.nOffset, nLigne, nColonne), c.bOk) << c.nOffset;
        EXPECT_EQ(nLigne, c.nLigne);
        if (c.bOk) EXPECT_EQ(nColonne, c.nColonne);
    }
}

TEST_F(GestionErreurSQL, ThrownErrorsCarryThePlaceInTheText) {
    std::wstring sLong(70000, L'x');
    sLong += L" FROM T";  // FROM at 70001 to 70004
    struct Cas {
        std::wstring sTexte;
        int nDebut, nFin;
        int bLigneColonne;
        unsigned nMessage;  // 0: none
        int nLigne, nColonne;
        const wchar_t* pszExtrait;
    } aCas[] = {
        {L"FROM T", 0, 3, 1, SQLMSG_LIGNE_COLONNE_EXTRAIT, 1, 1, L">>>>FROM<<<< T"},
        {L"SELECT FROM T", 7, 10, 1, SQLMSG_LIGNE_COLONNE_EXTRAIT, 1, 8, L"SELECT >>>>FROM<<<< T"},
        {L"SELECT a\nFROM", 9, 12, 1, SQLMSG_LIGNE_COLONNE_EXTRAIT, 2, 1, L">>>>FROM<<<<"},
        {L"SELECT FROM T", 7, 10, 0, SQLMSG_EXTRAIT, 0, 0, L"SELECT >>>>FROM<<<< T"},
        // Only blanks around and in the token: line and column alone.
        {L"   \t  ", 3, 4, 1, SQLMSG_LIGNE_COLONNE, 1, 4, nullptr},
        // Past the text: no extract, no line and column.
        {L"SELECT", 10, 12, 0, 0, 0, 0, nullptr},
        {sLong, 70001, 70004, 1, SQLMSG_LIGNE_COLONNE_EXTRAIT, 1, 70002, L"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx >>>>FROM<<<< T"},
    };
    for (const Cas& c : aCas) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        cl.bLeveErreur(1, Rect(c.nDebut, c.nFin), L"FROM");
        const std::wstring sDetail = cl.pszGetMessage();
        std::wstring sAttendu = sFormate(2394, L"q", sDetail.c_str());
        if (c.nMessage == SQLMSG_LIGNE_COLONNE_EXTRAIT)
            sAttendu += L"\r\n" + sFormate(c.nMessage, c.nLigne, c.nColonne, c.pszExtrait);
        else if (c.nMessage == SQLMSG_LIGNE_COLONNE)
            sAttendu += L"\r\n" + sFormate(c.nMessage, c.nLigne, c.nColonne);
        else if (c.nMessage == SQLMSG_EXTRAIT)
            sAttendu += L"\r\n" + sFormate(c.nMessage, c.pszExtrait);
        const std::wstring s = sMessageLance([&] {
            xThrowErrorSQL(c.sTexte.c_str(), c.bLigneColonne, &cl, 3, 4, SQLERR_REQUETE, L"q", sDetail.c_str());
        });
        EXPECT_EQ(s, sAttendu) << c.nDebut;
    }
}

TEST_F(GestionErreurSQL, ThrownErrorInformation) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    cl.SetInfoColonne(L"CLIENT", L"NOM");
    cl.bLeveErreur(35, Rect(70001, 70004));
    try {
        xThrowErrorSQL(&cl, 7, 8, SQLERR_REQUETE, L"q", cl.pszGetMessage());
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_REQUETE);
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
        const void* p = nullptr;
        ASSERT_TRUE(e.bGetInfo(EIT_POSITION_ERREUR, &p));
        EXPECT_STREQ(static_cast<const wchar_t*>(p), L"0\t70001\t0\t70004");
        ASSERT_TRUE(e.bGetInfo(EIT_LOGICALTABLENAME, &p));
        EXPECT_STREQ(static_cast<const wchar_t*>(p), L"CLIENT");
        ASSERT_TRUE(e.bGetInfo(EIT_ITEMNAME, &p));
        EXPECT_STREQ(static_cast<const wchar_t*>(p), L"NOM");
        ASSERT_NE(e.pszGetDebugMessage(), nullptr);
        EXPECT_NE(std::wstring(e.pszGetDebugMessage()).find(L"IEKV250SQL=7.8\r\nModule=<KV250SQL>\r\nVersion=<25.0.480.1>"),
                  std::wstring::npos);
    }
    // A pending error object gives its content to the thrown error.
    CSqlErreur clObjet(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CXErrorModule clSource(SQLERR_COLLATION);
    clSource.AddInfo(EIT_PATHFIC, L"/tmp/f");
    clObjet.bLeveErreur(&clSource, Rect(0, 0));
    try {
        xThrowErrorSQL(&clObjet, 1, 2, SQLERR_REQUETE, L"q", L"d");
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_REQUETE);
        const void* p = nullptr;
        EXPECT_TRUE(e.bGetInfo(EIT_PATHFIC, &p));
        // An all-zero position adds no position information.
        EXPECT_FALSE(e.bHasInfo(EIT_POSITION_ERREUR));
    }
}

}  // namespace
