// ExtractValue on the real XML module (loaded into the library shop) against
// xmllint --xpath: node texts joined by one space, direct text and CDATA
// children only, scalars, NULLs; a value naming an existing file is read as
// XML text, an external entity on a local file never shows its content; the
// check without the XML manager in the shop.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "sql/fonctions/FonctionXML.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

class ExtractValue : public CFixtureFonctions {
protected:
    void SetUp() override {
        CFixtureFonctions::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
    }
    void TearDown() override {
        CFixtureFonctions::TearDown();  // the nodes give back their manager first
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        kvhost::DechargeModuleBoutique(4);
    }
    CFonctionXML* X(COpExpression* a, COpExpression* b) {
        return Garde(new CFonctionXML(static_cast<eOPEXPRESSION>(130), a, b, &m_requete));
    }
    // The check's error (0: accepted).
    int nVerifie(COpExpression* pcl) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        return pcl->bVerifie(&clCorrecteur, 0) ? 0 : (clErreurs.nGetDerniereErreur() ? clErreurs.nGetDerniereErreur() : -1);
    }
    std::string sExtrait(const std::wstring& sXML, const std::wstring& sXPath) {
        CFonctionXML* pcl = X(Lit(Texte(sXML.c_str())), Lit(Texte(sXPath.c_str(), ANYTYPE_KLDSTRA)));
        EXPECT_EQ(nVerifie(pcl), 0);
        CAny cl;
        pcl->Evalue(&cl);
        return cl.bIsNull() ? "NULL" : sEtroit(sTexte(cl));
    }
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(ExtractValue, AgainstXmllint) {
    // xmllint prints node sets as markup: the joined texts are the Part's.
    std::string s;
    // Node sets: the direct text of each node joined by one space.
    EXPECT_EQ(sExtrait(L"<a><b>x</b><b>y</b></a>", L"/a/b"), "x y");
    EXPECT_EQ(sExtrait(L"<a><b>x</b><c><![CDATA[z<]]></c></a>", L"/a/c"), "z<");
    EXPECT_EQ(sExtrait(L"<a><b><c>deep</c></b></a>", L"/a/b"), "");
    ASSERT_TRUE(bPeerCommandeSurFichier("xmllint --xpath '/a/b/text()'", "<a><b>t\xc3\xa9</b></a>", s));
    s = s.substr(0, s.find_last_not_of('\n') + 1);
    EXPECT_EQ(sExtrait(L"<a><b>t\u00e9</b></a>", L"/a/b/text()"), s);
    EXPECT_EQ(sExtrait(L"<a/>", L"/a/none"), "");
    // Scalars: their text form, as xmllint prints them.
    ASSERT_TRUE(bPeerCommandeSurFichier("xmllint --xpath 'count(/a/b)'", "<a><b>x</b><b>y</b></a>", s));
    s = s.substr(0, s.find_last_not_of('\n') + 1);
    EXPECT_EQ(sExtrait(L"<a><b>x</b><b>y</b></a>", L"count(/a/b)"), s);
    ASSERT_TRUE(bPeerCommandeSurFichier("xmllint --xpath 'string(/a/@k)'", "<a k=\"v\"><b>1</b></a>", s));
    s = s.substr(0, s.find_last_not_of('\n') + 1);
    EXPECT_EQ(sExtrait(L"<a k=\"v\"><b>1</b></a>", L"string(/a/@k)"), s);
}

TEST_F(ExtractValue, NullsAndChecks) {
    CFonctionXML* pcl = X(Lit(Null()), Lit(Texte(L"/a", ANYTYPE_KLDSTRA)));
    EXPECT_EQ(nVerifie(pcl), 0);
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_TRUE(cl.bIsNull());
    CFonctionXML* pclSansXPath = X(Lit(Texte(L"<a>x</a>")), Lit(Null()));
    EXPECT_EQ(nVerifie(pclSansXPath), 0);
    pclSansXPath->Evalue(&cl);
    EXPECT_TRUE(cl.bIsNull());
    // A constant XPath that does not compile fails the check.
    EXPECT_NE(nVerifie(X(Lit(Texte(L"<a/>")), Lit(Texte(L"/a[", ANYTYPE_KLDSTRA)))), 0);
    // A text that is not XML fails the evaluation.
    CFonctionXML* pclMauvais = X(Lit(Texte(L"<a>")), Lit(Texte(L"/a", ANYTYPE_KLDSTRA)));
    EXPECT_EQ(nVerifie(pclMauvais), 0);
    EXPECT_FALSE(pclMauvais->bEvalue());
    // Checked twice, the shop is asked once; a copy shares the manager.
    kvhost::EffaceRequetesBoutique();
    CFonctionXML* pclDeux = X(Lit(Texte(L"<a>x</a>")), Lit(Texte(L"/a", ANYTYPE_KLDSTRA)));
    EXPECT_EQ(nVerifie(pclDeux), 0);
    EXPECT_EQ(nVerifie(pclDeux), 0);
    EXPECT_EQ(kvhost::RequetesBoutique().size(), 1u);
    COpExpression* pclCopie = Garde(pclDeux->Duplique(0, 0));
    pclCopie->Evalue(&cl);
    EXPECT_EQ(sEtroit(sTexte(cl)), "x");
    // Without the XML manager the check fails.
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4);
    kvhost::DechargeModuleBoutique(4);
    EXPECT_NE(nVerifie(X(Lit(Texte(L"<a/>")), Lit(Texte(L"/a", ANYTYPE_KLDSTRA)))), 0);
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4, false);
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
}

// Data may come from outside: a value naming a file is XML text, never the
// file; a DOCTYPE with an external entity never brings a local file in.
TEST_F(ExtractValue, OutsideDataStaysText) {
    char szChemin[] = "/tmp/kvsql_xml_XXXXXX";
    const int fd = mkstemp(szChemin);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        std::ofstream f(szChemin);
        f << "<a><b>secret</b></a>";
    }
    const std::wstring sChemin(szChemin, szChemin + std::string(szChemin).size());
    CFonctionXML* pcl = X(Lit(Texte(sChemin.c_str())), Lit(Texte(L"/a/b", ANYTYPE_KLDSTRA)));
    EXPECT_EQ(nVerifie(pcl), 0);
    // Not XML text: the load fails, or what it reads is not the file.
    if (pcl->bEvalue()) EXPECT_EQ(sEtroit(sTexte(*pcl->pclGetValeur())), "")
        << sEtroit(sTexte(*pcl->pclGetValeur()));
    const std::wstring sEntite = L"<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + sChemin + L"\">]><a><b>&e;</b></a>";
    CFonctionXML* pclEntite = X(Lit(Texte(sEntite.c_str())), Lit(Texte(L"/a/b", ANYTYPE_KLDSTRA)));
    EXPECT_EQ(nVerifie(pclEntite), 0);
    if (pclEntite->bEvalue()) EXPECT_EQ(sEtroit(sTexte(*pclEntite->pclGetValeur())).find("secret"), std::string::npos);
    std::remove(szChemin);
}
