// The page export to XML played by a scripted report engine through the
// module's proxy 0: pages made of labels, images, rich text and objects the
// export leaves out, written files checked by xmllint; the object parameters
// handed out again; rich text reduced to plain text.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IPageHTML.h"
#include "base/component/KLLComposante.h"
#include "base/rtf/LecteurRTF.h"
#include "base/serial/KVBuffer.h"
#include "xml/export/PageXML.h"
#include "xml/export/ProdXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

class CMoteurFactice : public IMoteurEtat {
public:
    bool m_bAnsi = true;
    bool vbJeuCaracteresAnsi() override { return m_bAnsi; }
};

class CInfoFactice : public IInfoChampImpression {
public:
    int m_nType = 28;
    const wchar_t* m_pszTexte = L"Valeur de la rubrique";
    int veGetType() override { return m_nType; }
    const wchar_t* vpszGetTexteElement() override { return m_pszTexte; }
};

class PageXML : public FixtureXML {
protected:
    // The page exporter as another module obtains it.
    IPageHTML* piPage() {
        auto* pi = static_cast<IPageHTML*>(KLL_pQueryOtherProxy(0));
        EXPECT_NE(pi, nullptr);
        return pi;
    }
    // Adds one object as the engine does: the page's object parameters
    // asked for, filled, added, given back.
    static bool bAjoute(IPageHTML* pi, int nType, const wchar_t* pszLibelle, const wchar_t* pszImage = nullptr,
                        CKVBuffer* pclContenu = nullptr, IInfoChampImpression* piInfo = nullptr) {
        IParamObjet* piObjet = pi->vpclCreeParamObjet();
        piObjet->SetTypeObjet(static_cast<eTYPEOBJET>(nType));
        piObjet->SetLibelle(pszLibelle);
        piObjet->SetFichierImage(pszImage);
        piObjet->SetContenu(pclContenu);
        piObjet->SetInfoChampImpression(piInfo);
        const bool b = pi->bAjoutObjet(piObjet);
        piObjet->vRelease();
        return b;
    }
    static std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
};

// Plain text of an RTF text through the page export's handler.
std::wstring TexteRTF(const std::string& sRTF, bool* pbOk = nullptr) {
    CLecteurRTFEx cl;
    CProdXML clProd;
    cl.AddHandler(&clProd);
    cl.ChangeEntree(reinterpret_cast<const unsigned char*>(sRTF.data()), unsigned(sRTF.size()));
    const bool b = cl.bTraiteFic();
    if (pbOk) *pbOk = b;
    return clProd.pszGetResultat();
}

TEST_F(PageXML, PageOfLabelsImagesAndRichText) {
    IPageHTML* pi = piPage();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetVersion(), 11);
    EXPECT_EQ(pi->nGetCompatSince(), 1);
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 4);
    IParamPage* piParamPage = pi->vpclCreeParamPage();
    EXPECT_EQ(piParamPage->vpstParam()->nTaille, 784);
    EXPECT_EQ(piParamPage->vpstParam()->nVersion, 56);
    CMoteurFactice moteur;
    moteur.m_bAnsi = false;
    piParamPage->vpstParam()->piMoteur = &moteur;
    const std::string sFichier = Chemin("page1.xml");
    ASSERT_TRUE(pi->bCreationPage(Large(sFichier).c_str(), piParamPage));

    CKVBuffer clRTF;
    const std::string sRTF =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Riched20 10.0;}\\f0 Caf\\'e9 \\uc1\\u8364?5 \\ldblquote x\\rdblquote\\par}";
    clRTF.Set(sRTF.data(), sRTF.size());
    EXPECT_TRUE(bAjoute(pi, 0, L"Facture <n\u00b01> & \u0436"));
    EXPECT_TRUE(bAjoute(pi, 7, L"une ligne"));  // not exported, the page goes on
    EXPECT_TRUE(bAjoute(pi, 21, nullptr, L"/images/logo.png"));
    EXPECT_TRUE(bAjoute(pi, 30, nullptr, nullptr, &clRTF));
    EXPECT_TRUE(bAjoute(pi, 3, L"Total"));
    ASSERT_TRUE(pi->bFinPage());
    piParamPage->vRelease();
    pi->Release();

    const std::string s = Lit(sFichier);
    EXPECT_EQ(s,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DOCUMENT>\n"
              "  <TEXT>Facture &lt;n\xc2\xb0" "1&gt; &amp; \xd0\xb6</TEXT>\n"
              "  <IMAGE>/images/logo.png</IMAGE>\n"
              "  <TEXT>Caf\xc3\xa9 \xe2\x82\xac" "5 \"x\"</TEXT>\n"
              "  <TEXT>Total</TEXT>\n</DOCUMENT>\n");
    EXPECT_TRUE(bBienForme(s));
}

TEST_F(PageXML, EncodingPrintedElementsAndSeveralPages) {
    IPageHTML* pi = piPage();
    ASSERT_NE(pi, nullptr);
    // No engine in the page parameters: ISO-8859-1, characters beyond it as
    // references.
    IParamPage* piParamPage = pi->vpclCreeParamPage();
    const std::string sFichier1 = Chemin("p1.xml");
    ASSERT_TRUE(pi->bCreationPage(Large(sFichier1).c_str(), piParamPage));
    CInfoFactice info;
    EXPECT_TRUE(bAjoute(pi, 0, L"Nom \u00e9\u20ac", nullptr, nullptr, &info));
    info.m_nType = 3;  // another kind: the label alone
    EXPECT_TRUE(bAjoute(pi, 0, L"Seul", nullptr, nullptr, &info));
    ASSERT_TRUE(pi->bFinPage());
    EXPECT_EQ(Lit(sFichier1),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<DOCUMENT>\n"
              "  <TEXT>Nom \xe9&#8364;</TEXT>\n  <TEXT>Valeur de la rubrique</TEXT>\n  <TEXT>Seul</TEXT>\n"
              "</DOCUMENT>\n");
    // The engine says 8-bit: ISO-8859-1 too. A second page starts empty.
    CMoteurFactice moteur;
    piParamPage->vpstParam()->piMoteur = &moteur;
    const std::string sFichier2 = Chemin("p2.xml");
    ASSERT_TRUE(pi->bCreationPage(Large(sFichier2).c_str(), piParamPage));
    EXPECT_TRUE(bAjoute(pi, 2, L"B"));
    ASSERT_TRUE(pi->bFinPage());
    EXPECT_EQ(Lit(sFichier2),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<DOCUMENT>\n"
              "  <TEXT>B</TEXT>\n</DOCUMENT>\n");
    // Rich text that is not RTF: nothing added, the failure answered.
    const std::string sFichier3 = Chemin("p3.xml");
    ASSERT_TRUE(pi->bCreationPage(Large(sFichier3).c_str(), piParamPage));
    CKVBuffer clMauvais;
    clMauvais.Set("{\\rtf1 a\\", 9);
    EXPECT_FALSE(bAjoute(pi, 30, nullptr, nullptr, &clMauvais));
    // Without content: an empty text.
    EXPECT_TRUE(bAjoute(pi, 30, nullptr, nullptr, nullptr));
    ASSERT_TRUE(pi->bFinPage());
    EXPECT_EQ(Lit(sFichier3),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<DOCUMENT>\n"
              "  <TEXT></TEXT>\n</DOCUMENT>\n");
    // A page that cannot be written answers false.
    ASSERT_TRUE(pi->bCreationPage(L"/nonexistent-folder/p.xml", piParamPage));
    EXPECT_FALSE(pi->bFinPage());
    piParamPage->vRelease();
    pi->Release();
}

TEST_F(PageXML, ParametersAndTheOperationsThatDoNothing) {
    IPageHTML* pi = piPage();
    ASSERT_NE(pi, nullptr);
    // The page's own object parameters come back cleared while nobody holds
    // them; a holder gets new ones.
    IParamObjet* p1 = pi->vpclCreeParamObjet();
    EXPECT_EQ(p1->vnVersion(), 4);
    EXPECT_EQ(p1->vpstParam()->nTaille, 384);
    EXPECT_EQ(p1->vpstParam()->nVersion, 110);
    p1->SetPosX(12);
    p1->SetLibelle(L"x");
    IParamObjet* p2 = pi->vpclGetOuCreeParam();
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p2->nGetPosX(), 0);
    p2->vRelease();
    p1->vRelease();
    IParamObjet* p3 = pi->vpclGetOuCreeParam();
    EXPECT_EQ(p3, p1);
    EXPECT_EQ(p3->nGetPosX(), 0);
    EXPECT_EQ(p3->pszGetLibelle(), nullptr);
    p3->vRelease();
    // The field exporter: the caller's reference taken over, the previous
    // one released, the last one released with the parameters.
    struct CExportCompte : IExportChamp {
        int nCompte = 1;
        int vAddRef() override { return ++nCompte; }
        int vRelease() override { return --nCompte; }
    } e1, e2;
    {
        CParamObjet o;
        EXPECT_EQ(o.vpiSetExportChamp(&e1), &e1);
        EXPECT_EQ(o.vpiSetExportChamp(&e2), &e2);
        EXPECT_EQ(e1.nCompte, 0);
        EXPECT_EQ(o.vpiGetExportChamp(), &e2);
        EXPECT_EQ(e2.nCompte, 1);
    }
    EXPECT_EQ(e2.nCompte, 0);
    // Clone copies every field but the RTF flag and the exporter.
    CParamObjet a, b;
    a.SetTypeObjet(eTYPEOBJET_IMAGE);
    a.SetCouleurBord(0x00FF00);
    a.SetIntPosY(7);
    a.SetNbCarContenu(9);
    a.SetCodeBarre(true);
    a.SetIssuDeRTF(true);
    b.Clone(&a);
    EXPECT_EQ(b.eGetTypeObjet(), eTYPEOBJET_IMAGE);
    EXPECT_EQ(b.coGetCouleurBord(), 0x00FF00u);
    EXPECT_EQ(b.nGetCalculIntPosY(), 7);
    EXPECT_EQ(b.dwGetNbCarContenu(), 9u);
    EXPECT_TRUE(b.bGetCodeBarre());
    EXPECT_FALSE(b.bEstIssuDeRTF());
    a.vpiSetExportChamp(&e1);
    e1.nCompte = 1;
    b.Clone(&a);
    EXPECT_EQ(b.vpiGetExportChamp(), nullptr);
    a.vpiSetExportChamp(nullptr);
    // The page parameters copy their alias.
    IParamPage* pp = pi->vpclCreeParamPage();
    std::wstring sAlias = L"Etat1";
    pp->SetAlias(sAlias.c_str());
    sAlias[0] = L'X';
    EXPECT_STREQ(pp->pszGetAlias(), L"Etat1");
    EXPECT_EQ(pp->vnVersion(), 2);
    pp->vRelease();
    EXPECT_TRUE(pi->bSautPage());
    EXPECT_TRUE(pi->bMiseEnPage());
    EXPECT_TRUE(pi->bAnnulationPage());
    EXPECT_TRUE(pi->bChangeParamPage(nullptr));
    EXPECT_EQ(pi->pclGetXError(), nullptr);
    EXPECT_FALSE(pi->bFinPageZone(nullptr));
    EXPECT_EQ(pi->vpiGetModifieurPage(), nullptr);
    pi->vDebutSousEtat();
    pi->vFinSousEtat();
    pi->Release();
}

TEST_F(PageXML, RichTextToPlainText) {
    struct {
        const char* pszRTF;
        const wchar_t* pszTexte;
    } const cas[] = {
        // Font and colour tables give no text; CR and LF are dropped.
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times;}{\\f1 Arial;}}{\\colortbl;\\red1;}a\r\nb}", L"ab"},
        // "\u" characters in order with the 8-bit text around them; the
        // characters that stand in for them are dropped.
        {"{\\rtf1 a\\uc1\\u233?b\\u-3913?c}", L"a\u00e9b\uf0b7c"},
        {"{\\rtf1 \\uc2\\u8364\\'80\\'80=\\u8364\\'80\\'80}", L"\u20ac=\u20ac"},
        {"{\\rtf1 \\uc0\\u55357\\u56832!}", L"\U0001F600!"},
        {"{\\rtf1 \\uc0\\u55357 x}", L"\ufffdx"},
        // Symbols that stand for text.
        {"{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}", L"a b-c_d{}\\"},
        // Hexadecimal characters in the current code page (Windows-1252).
        {"{\\rtf1 \\'93q\\'94 \\'e0}", L"\u201cq\u201d \u00e0"},
    };
    for (const auto& c : cas) {
        bool bOk = false;
        EXPECT_EQ(TexteRTF(c.pszRTF, &bOk), c.pszTexte) << c.pszRTF;
        EXPECT_TRUE(bOk) << c.pszRTF;
    }
}

}  // namespace
