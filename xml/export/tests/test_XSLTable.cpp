// The XSL sheet of a table through the module's proxy 2: the sheet's exact
// text, and sheets applied by xsltproc to sample data in both encodings,
// with names that need normalising and a row path holding a double quote
// and a "<".
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/abi/IXSLTable.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "xml/testing/FixtureXML.h"

namespace {

const char* const kPrefixe1252 =
    "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?> \r\n"
    "<html xsl:version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
    "<body bgcolor=\"FFFFD9\">\r\n<table border=\"0\" bgcolor=\"0066CC\" width=\"100%\">\r\n<tr>\r\n"
    "<td><font face=\"Tahoma\" color=\"FFFFD9\" size=\"+2\">Clients</font></td>\r\n</tr>\r\n</table>\r\n<p/>\r\n"
    "<center>\r\n<table border=\"1\" bordercolor=\"FFFFD9\" cellpadding=\"3\">\r\n<tr>\r\n";
const char* const kSuffixe = "  </tr>\r\n</xsl:for-each>\r\n</table>\r\n</center>\r\n</body>\r\n</html>\r\n";

class XSLTable : public FixtureXML {
protected:
    IXSLTable* piXSL() {
        auto* pi = static_cast<IXSLTable*>(KLL_pQueryOtherProxy(2));
        EXPECT_NE(pi, nullptr);
        return pi;
    }
    static std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    // The cells of the rows xsltproc makes of the data with the sheet, in
    // order, "|" between rows; the HTML (which xsltproc writes in UTF-8) read
    // back by lxml so that entities do not matter.
    std::string Cellules(const std::string& sFeuille, const std::string& sDonnees) {
        Ecrit(Chemin("donnees.xml"), sDonnees);
        std::string sHTML;
        EXPECT_TRUE(bPeerCommande(std::string(KV_XSLTPROC) + " --nonet " + sFeuille + " " + Chemin("donnees.xml"), sHTML));
        Ecrit(Chemin("sortie.html"), sHTML);
        std::string sSortie;
        EXPECT_TRUE(bPeerPython(
            "import sys\nfrom lxml import html\nt = html.parse(sys.argv[1], parser=html.HTMLParser(encoding='utf-8'))\n"
            "rows = t.getroot().findall('.//center/table/tr')\n"
            "out = []\n"
            "for r in rows:\n"
            "    out.append(','.join(td.text_content() for td in r.findall('td')))\n"
            "sys.stdout.buffer.write('|'.join(out).encode('utf-8'))\n",
            Chemin("sortie.html"), sSortie));
        return sSortie;
    }
};

TEST_F(XSLTable, SheetWithoutColumns) {
    IXSLTable* pi = piXSL();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetVersion(), 1);
    EXPECT_EQ(pi->nGetCompatSince(), 1);
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 4);
    EXPECT_TRUE(pi->bSetNomTable(L"Clients", L"BASE"));
    const std::string sFichier = Chemin("f.xsl");
    // The file held something longer before: it is replaced whole.
    Ecrit(sFichier, std::string(5000, 'x'));
    ASSERT_TRUE(pi->bGenereFeuilleXSL(Large(sFichier).c_str()));
    const std::string sAttendu =
        std::string(kPrefixe1252) + "</tr>\r\n<xsl:for-each select=\"BASE/Clients\">\r\n  <tr>\r\n" + kSuffixe;
    EXPECT_EQ(Lit(sFichier), sAttendu);
    // Again: the same bytes; no temporary file left beside it.
    ASSERT_TRUE(pi->bGenereFeuilleXSL(Large(sFichier).c_str()));
    EXPECT_EQ(Lit(sFichier), sAttendu);
    int nFichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_sDossier)) nFichiers += e.is_regular_file();
    EXPECT_EQ(nFichiers, 1);
    EXPECT_EQ(pi->Release(), 0);
}

TEST_F(XSLTable, EncodingNames) {
    struct {
        std::vector<const wchar_t*> noms;
        const char* pszDeclaration;
    } const cas[] = {
        {{}, "encoding=\"ISO8859-1\""},
        {{L"utf-8"}, "encoding=\"UTF-8\""},
        {{L"UTF-8", L""}, "encoding=\"UTF-8\""},
        {{L"UTF-8", L"UTF8"}, "encoding=\"ISO8859-1\""},
        {{L"iso-8859-15"}, "encoding=\"ISO8859-1\""},
    };
    for (const auto& c : cas) {
        IXSLTable* pi = piXSL();
        pi->bSetNomTable(L"T", L"R");
        for (const wchar_t* psz : c.noms) EXPECT_TRUE(pi->bSetEncodage(psz));
        const std::string sFichier = Chemin("e.xsl");
        ASSERT_TRUE(pi->bGenereFeuilleXSL(Large(sFichier).c_str()));
        EXPECT_NE(Lit(sFichier).find(c.pszDeclaration), std::string::npos) << c.pszDeclaration;
        pi->Release();
    }
}

TEST_F(XSLTable, SheetsAppliedByXsltproc) {
    // UTF-8: names made valid element names (spaces, a leading digit,
    // characters beyond Latin-1 kept); the row path holds a double quote
    // and a "<", escaped in the sheet.
    {
        IXSLTable* pi = piXSL();
        pi->bSetNomTable(L"Client \u0436", L"BASE[@t='a\"<b']");
        pi->bAjouteColonne(L"Nom");
        pi->bAjouteColonne(L"Ville natale");
        pi->bAjouteColonne(L"\u00c2ge");
        pi->bSetEncodage(L"UTF-8");
        const std::string sFeuille = Chemin("u.xsl");
        ASSERT_TRUE(pi->bGenereFeuilleXSL(Large(sFeuille).c_str()));
        pi->Release();
        EXPECT_TRUE(bBienForme(Lit(sFeuille)));
        const std::string sDonnees =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BASE t='a\"&lt;b'>"
            "<Client_\xd0\xb6><Nom>Dupont</Nom><Ville_natale>Lyon</Ville_natale><\xc3\x82ge>41</\xc3\x82ge>"
            "</Client_\xd0\xb6>"
            "<Client_\xd0\xb6><Nom>\xc3\x89lise</Nom><Ville_natale>N\xc3\xaemes</Ville_natale><\xc3\x82ge>7</\xc3\x82ge>"
            "</Client_\xd0\xb6></BASE>";
        EXPECT_EQ(Cellules(sFeuille, sDonnees),
                  "Nom,Ville_natale,\xc3\x82ge|Dupont,Lyon,41|\xc3\x89lise,N\xc3\xaemes,7");
        // Rows under another attribute value are not selected.
        std::string sAutre = sDonnees;
        sAutre.replace(sAutre.find("t='a"), 4, "t='z");
        EXPECT_EQ(Cellules(sFeuille, sAutre), "Nom,Ville_natale,\xc3\x82ge");
    }
    // Windows-1252: the sheet and the data in ISO-8859-1, Latin-1 letters in
    // names kept, other characters made "_".
    {
        IXSLTable* pi = piXSL();
        pi->bSetNomTable(L"Cl\u00e9 client", L"BASE[@t='\u00e9\"<']");
        pi->bAjouteColonne(L"Pr\u00e9nom");
        pi->bAjouteColonne(L"Code-postal");
        const std::string sFeuille = Chemin("l.xsl");
        ASSERT_TRUE(pi->bGenereFeuilleXSL(Large(sFeuille).c_str()));
        pi->Release();
        const std::string s = Lit(sFeuille);
        EXPECT_NE(s.find("select=\"BASE[@t='\xe9&quot;&lt;']/Cl\xe9_client\""), std::string::npos);
        const std::string sDonnees =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<BASE t='\xe9\"&lt;'>"
            "<Cl\xe9_client><Pr\xe9nom>Andr\xe9</Pr\xe9nom><Code-postal>75001</Code-postal></Cl\xe9_client></BASE>";
        EXPECT_EQ(Cellules(sFeuille, sDonnees), "Pr\xc3\xa9nom,Code-postal|Andr\xc3\xa9,75001");
    }
}

TEST_F(XSLTable, WriteFailure) {
    IXSLTable* pi = piXSL();
    pi->bSetNomTable(L"T", L"R");
    EXPECT_FALSE(pi->bGenereFeuilleXSL(L"/nonexistent-folder/f.xsl"));
    ASSERT_NE(pi->pclGetError(), nullptr);
    EXPECT_NE(pi->pclGetError()->eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    // A later success clears it.
    EXPECT_TRUE(pi->bGenereFeuilleXSL(Large(Chemin("ok.xsl")).c_str()));
    EXPECT_EQ(pi->pclGetError()->eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    pi->Release();
}

}  // namespace
