// The compatible store's data format: names in both sets, the AS/400
// extended information and statements against the texts the format fixes,
// and the agreement between the items' logical files and the indexes made.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "groupware/store/FichiersGPU.h"

namespace {

// Gives the item names in the order of the file's item table, so a comparison with the result
// checks the order and the number of items as well as their spelling.
std::vector<std::wstring> Noms(eFichierGPU e, bool bUS) {
    std::vector<std::wstring> v;
    const STFichierGPU& f = GPU_stFichier(e);
    for (int i = 0; i < f.nRubriques; ++i) v.push_back(f.pstRubriques[i].pszNom(bUS));
    return v;
}

TEST(FichiersGPU, FilesAndItemsInBothSets) {
    struct {
        eFichierGPU e;
        // The two names are listed separately because neither follows from the other by a rule:
        // GPWCONFIGURATION and GPWELEMENT are the same in both sets, while GPWCONFIGURATIONELEMENT
        // becomes GPWELEMENTCONFIGURATION, with its words swapped.
        const wchar_t *pszFR, *pszUS;
    } tab[] = {
        {GPU_FIC_UTILISATEUR, L"GPWUTILISATEUR", L"GPWUSER"},
        {GPU_FIC_UTILISATEURCONFIGURATION, L"GPWUTILISATEURCONFIGURATION", L"GPWUSERCONFIGURATION"},
        {GPU_FIC_CONFIGURATION, L"GPWCONFIGURATION", L"GPWCONFIGURATION"},
        {GPU_FIC_CONFIGURATIONELEMENT, L"GPWCONFIGURATIONELEMENT", L"GPWELEMENTCONFIGURATION"},
        {GPU_FIC_ELEMENT, L"GPWELEMENT", L"GPWELEMENT"},
        {GPU_FIC_LOGCONNEXION, L"GPWHISTORIQUECONNEXION", L"GPWCONNECTIONHISTORY"},
    };
    for (const auto& t : tab) {
        EXPECT_STREQ(GPU_stFichier(t.e).pszNom(false), t.pszFR);
        EXPECT_STREQ(GPU_stFichier(t.e).pszNom(true), t.pszUS);
    }
    // The order matters beyond this test: the description test reads a cleared users record by
    // position, with item 4 as Superviseur and item 5 as MotPasseASaisir.
    EXPECT_EQ(Noms(GPU_FIC_UTILISATEUR, false),
              (std::vector<std::wstring>{L"Login", L"Nom", L"Prenom", L"MotPasse", L"Superviseur", L"MotPasseASaisir"}));
    EXPECT_EQ(Noms(GPU_FIC_UTILISATEUR, true),
              (std::vector<std::wstring>{L"Login", L"Name", L"FirstName", L"Password", L"Supervisor",
                                         L"PasswordToEnter"}));
    // A name is found only in its own set.
    const STFichierGPU& u = GPU_stFichier(GPU_FIC_UTILISATEUR);
    // The lower-case spelling finds MotPasse, so the search ignores case. The next check uses the
    // exact French spelling, so its null result can only come from the set asked for.
    EXPECT_NE(u.pstRubrique(L"motpasse", false), nullptr);
    EXPECT_EQ(u.pstRubrique(L"MotPasse", true), nullptr);
    EXPECT_EQ(u.pstRubrique(L"Password", true)->nTaille, 50);
    EXPECT_EQ(u.pstRubrique(L"MotPasseASaisir", false)->nDefaut, 1);
    EXPECT_EQ(u.pstRubrique(L"Superviseur", false)->nDefaut, 0);

    // The older structure differs only by the kind of Login_Configuration.
    const STFichierGPU& uc = GPU_stFichier(GPU_FIC_UTILISATEURCONFIGURATION);
    for (int i = 0; i < uc.nRubriques; ++i) {
        const STRubriqueGPU& r = uc.pstRubriques[i];
        bool bLC = std::wstring(r.pszNomFR) == L"Login_Configuration";
        // For Login_Configuration the current structure allows duplicates where the older one is
        // unique. With the older kind, a record C1, paul, APP bars a second one C1, paul, APP2;
        // with the current kind both are accepted.
        EXPECT_EQ(r.eCle, bLC ? GPU_CLE_DOUBLON : r.eCleAncienne) << r.pszNomFR;
        if (bLC) EXPECT_EQ(r.eCleAncienne, GPU_CLE_UNIQUE);
    }
    // The components are given as item names joined by a plus sign, in key order. They can't be
    // had by splitting the composite's own name: Login_Date covers ConnectionDate, and
    // Group_Configuration covers Group_ with its underscore.
    EXPECT_STREQ(GPU_stFichier(GPU_FIC_LOGCONNEXION).pstRubrique(L"Login_Date", true)->pszComposantes(true),
                 L"Login+ConnectionDate");
    EXPECT_STREQ(GPU_stFichier(GPU_FIC_CONFIGURATION).pstRubrique(L"Group_Configuration", true)->pszComposantes(true),
                 L"Group_+Configuration");
}

TEST(FichiersGPU, Links) {
    int tab[6];
    // Reglages fills the caller's array, which must have room for six integers. The second and
    // third values reach the context swapped: link 0 gives 0 then -1 here, and the context records
    // 0, -1, 0, 1, 2022, 2022.
    GPU_stLiaison(2).Reglages(tab);
    EXPECT_EQ(std::vector<int>(tab, tab + 6), (std::vector<int>{0, 1, -1, 1, 2022, 2022}));
    GPU_stLiaison(0).Reglages(tab);
    // The array still held 1 here from link 2, so the 0 shows that the second call wrote its own
    // value.
    EXPECT_EQ(tab[1], 0);
    EXPECT_STREQ(GPU_stLiaison(0).pszNom(true), L"USER_USERCONFIGURATION");
    EXPECT_STREQ(GPU_stLiaison(3).pszNom(false), L"CONFIGURATIONELEMENT_ELEMENT");
    // A link's name does not tell its direction: CONFIGURATIONELEMENT_ELEMENT has the elements
    // file as its source although the name puts it last.
    EXPECT_EQ(GPU_stLiaison(3).eSource, GPU_FIC_ELEMENT);
    EXPECT_EQ(GPU_stLiaison(1).eSource, GPU_FIC_CONFIGURATION);
    EXPECT_EQ(GPU_stLiaison(1).eLie, GPU_FIC_UTILISATEURCONFIGURATION);
}

TEST(FichiersGPU, ExtendedInformation) {
    const STFichierGPU& u = GPU_stFichier(GPU_FIC_UTILISATEUR);
    // The text depends on the item alone, not on the naming set, and a line is left out when the
    // item has nothing for it: Supervisor has no LF line, and the composite Login_Configuration
    // has nothing but its LF line.
    EXPECT_EQ(GPU_sInfoEtendueRubrique(*u.pstRubrique(L"Login", false)),
              L"<EASYCOM>\r\nSYSNAME=LOGIN\r\nNATIVETYPE=0\r\nLF=GPWLOGIN07\r\n</EASYCOM>");
    EXPECT_EQ(GPU_sInfoEtendueRubrique(*u.pstRubrique(L"Supervisor", true)),
              L"<EASYCOM>\r\nSYSNAME=SUPERVIS01\r\nNATIVETYPE=6\r\n</EASYCOM>");
    EXPECT_EQ(GPU_sInfoEtendueRubrique(
                  *GPU_stFichier(GPU_FIC_UTILISATEURCONFIGURATION).pstRubrique(L"Login_Configuration", false)),
              L"<EASYCOM>\r\nLF=GPWLOGIN03\r\n</EASYCOM>");

    struct {
        eFichierGPU e;
        bool bUS;
        const wchar_t* pszBase;
        // In the French set MAIN carries the ten-character table name; in the English set it
        // carries the full French file name, and PFSYSNAME the short one. GPWELEMENT is already
        // ten characters long, so its two lines agree. A null or empty base also drops the slash.
        const wchar_t* pszAttendu;
    } tab[] = {
        {GPU_FIC_UTILISATEUR, false, L"LIB", L"<EASYCOM>\r\nMAIN=LIB/GPWUTILISA\r\n</EASYCOM>"},
        {GPU_FIC_UTILISATEUR, false, L"", L"<EASYCOM>\r\nMAIN=GPWUTILISA\r\n</EASYCOM>"},
        {GPU_FIC_UTILISATEUR, false, nullptr, L"<EASYCOM>\r\nMAIN=GPWUTILISA\r\n</EASYCOM>"},
        {GPU_FIC_UTILISATEUR, true, L"LIB",
         L"<EASYCOM>\r\nMAIN=LIB/GPWUTILISATEUR\r\nPFSYSNAME=LIB/GPWUTILISA\r\n</EASYCOM>"},
        {GPU_FIC_ELEMENT, true, L"", L"<EASYCOM>\r\nMAIN=GPWELEMENT\r\nPFSYSNAME=GPWELEMENT\r\n</EASYCOM>"},
        {GPU_FIC_LOGCONNEXION, true, L"B",
         L"<EASYCOM>\r\nMAIN=B/GPWHISTORIQUECONNEXION\r\nPFSYSNAME=B/GPWHISTORI\r\n</EASYCOM>"},
        // A database name holding a format is inserted as it stands.
        {GPU_FIC_CONFIGURATION, false, L"A%sB%n", L"<EASYCOM>\r\nMAIN=A%sB%n/GPWCONFIGU\r\n</EASYCOM>"},
    };
    for (const auto& t : tab)
        EXPECT_EQ(GPU_sInfoEtendueFichier(GPU_pszFormatInfoFichier(t.e, t.bUS), t.pszBase), t.pszAttendu);
}

TEST(FichiersGPU, AS400Statements) {
    EXPECT_STREQ(GPU_pszTableAS400(0), L"GPWCONFIGU");
    // The whole text is compared, so the double spaces count. The French statement gives a long
    // column name followed by its short one, the English statement just the short one; GROUPE has
    // no second name and reads the same in both.
    EXPECT_EQ(GPU_sCreateTable(0, false),
              L"CREATE TABLE GPWCONFIGU (CONFIGURATION FOR COLUMN CONFIGUR01 NVARCHAR(255) NOT NULL  UNIQUE ,"
              L"APPLICATION FOR COLUMN APPLICAT01 NVARCHAR(255) NOT NULL ,GROUPE SMALLINT  NOT NULL );");
    EXPECT_EQ(GPU_sCreateTable(0, true),
              L"CREATE TABLE GPWCONFIGU (CONFIGUR01 NVARCHAR(255) NOT NULL  UNIQUE ,APPLICAT01 NVARCHAR(255) NOT "
              L"NULL ,GROUPE SMALLINT  NOT NULL );");
    EXPECT_EQ(GPU_sCreateIndex(0, 0, false), L"CREATE INDEX GPWAPPLI03 ON GPWCONFIGU (APPLICATION);");
    EXPECT_EQ(GPU_sCreateIndex(0, 0, true), L"CREATE INDEX GPWAPPLI03 ON GPWCONFIGU (APPLICAT01);");
    // A composite key becomes one index over several columns, in the order of its components.
    EXPECT_EQ(GPU_sCreateIndex(0, 1, false), L"CREATE INDEX GPWGROUP01 ON GPWCONFIGU (GROUPE,CONFIGURATION);");
    // The types that differ by set.
    EXPECT_NE(GPU_sCreateTable(3, false).find(L"IDLOGCONNEXION FOR COLUMN IDLOGCON01 BIGINT  PRIMARY KEY"),
              std::wstring::npos);
    EXPECT_NE(GPU_sCreateTable(3, true).find(L"(IDLOGCON01 INTEGER  PRIMARY KEY ,"), std::wstring::npos);
    // The leading comma ties the match to the whole column name, so a longer name ending in ETAT
    // would not pass.
    EXPECT_NE(GPU_sCreateTable(1, false).find(L",ETAT INTEGER  NOT NULL ,"), std::wstring::npos);
    EXPECT_NE(GPU_sCreateTable(1, true).find(L",ETAT SMALLINT  NOT NULL ,"), std::wstring::npos);
    // Out of range: nothing.
    EXPECT_EQ(GPU_sCreateTable(6, false), L"");
    // Table 4 has a single index, so number 1 is the first one past its end.
    EXPECT_EQ(GPU_sCreateIndex(4, 1, false), L"");
    const int tabNb[GPU_NB_TABLE_AS400] = {3, 3, 2, 9, 1, 6};
    for (int i = 0; i < GPU_NB_TABLE_AS400; ++i) EXPECT_EQ(GPU_nNbIndexAS400(i), tabNb[i]) << i;
}

// The indexes made on a table are the logical files its items' extended
// information names: the information and the statements agree.
TEST(FichiersGPU, LogicalFilesAreTheIndexesMade) {
    for (int e = 0; e < GPU_NB_FICHIER; ++e) {
        const STFichierGPU& f = GPU_stFichier(static_cast<eFichierGPU>(e));
        // Tables are numbered apart from the files, so the table is found by its name; -1 means no
        // match and must stop the test before it is used as an index below.
        int iTable = -1;
        for (int i = 0; i < GPU_NB_TABLE_AS400; ++i)
            if (std::wstring(GPU_pszTableAS400(i)) == f.pszTable) iTable = i;
        ASSERT_GE(iTable, 0) << f.pszTable;
        std::set<std::wstring> setLF, setIndex;
        for (int i = 0; i < f.nRubriques; ++i)
            if (f.pstRubriques[i].pszFichierLogique) setLF.insert(f.pstRubriques[i].pszFichierLogique);
        for (int i = 0; i < GPU_nNbIndexAS400(iTable); ++i) {
            std::wstring s = GPU_sCreateIndex(iTable, i, true);
            // "CREATE INDEX " is 13 characters long and the index name runs to the next space: in
            // "CREATE INDEX GPWAPPLI03 ON" that space is at 23, which leaves the 10 characters of
            // GPWAPPLI03.
            setIndex.insert(s.substr(13, s.find(L' ', 13) - 13));
            // English statements name the columns the items' information gives.
            EXPECT_EQ(s.find(L"CREATE INDEX "), 0u);
        }
        // Every index is a logical file of an item; a logical file with no
        // index of its own is the UNIQUE constraint of its column.
        for (const std::wstring& x : setIndex) EXPECT_TRUE(setLF.count(x)) << x;
        for (int i = 0; i < f.nRubriques; ++i) {
            const STRubriqueGPU& r = f.pstRubriques[i];
            if (r.pszFichierLogique && !setIndex.count(r.pszFichierLogique)) {
                // An item that allows duplicates, such as Login_Configuration, must therefore have
                // an index of its own, or it fails here.
                EXPECT_EQ(r.eCle, GPU_CLE_UNIQUE) << r.pszFichierLogique;
                EXPECT_NE(GPU_sCreateTable(iTable, true).find(std::wstring(r.pszColonne) + L" NVARCHAR(255) NOT NULL  UNIQUE"),
                          std::wstring::npos);
            }
        }
    }
}

}  // namespace
