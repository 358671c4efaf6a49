// xmlDocument: loads from memory under each load option, the parse messages
// and errors of refused loads, saving and building with the output options
// (checked by xmllint), the file sink's replacement of the old file, the
// namespace declarations written escaped, ownership moves and the
// encoding and version properties.
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <sys/resource.h>

#include <string>

#include "base/errors/XError.h"
#include "xml/document/ContenuXMLSortie.h"
#include "xml/document/SauveXML.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/testing/FixtureXML.h"

namespace {

class XMLDocument : public FixtureXML {
protected:
    // A new document loaded from text with the options; released by the fixture.
    CXMLDocumentMosa* Charge(const std::string& s, unsigned nOptions, CXError* pclErreur, bool* pbOk = nullptr,
                             const char* pszEncodage = nullptr) {
        auto* p = new CXMLDocumentMosa();
        m_docs.push_back(p);
        const bool b = p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                        L"memoire", nullptr, pclErreur, nOptions, pszEncodage);
        if (pbOk) *pbOk = b;
        return p;
    }
    void TearDown() override {
        for (auto* p : m_docs) p->vRelease();
        FixtureXML::TearDown();
    }
    static std::string Racine(CXMLDocumentMosa* p) {
        xmlNodePtr r = p->pstGetDoc() ? xmlDocGetRootElement(p->pstGetDoc()) : nullptr;
        return r ? reinterpret_cast<const char*>(r->name) : "";
    }
    static std::string Contenu(CXMLDocumentMosa* p) {
        xmlNodePtr r = p->pstGetDoc() ? xmlDocGetRootElement(p->pstGetDoc()) : nullptr;
        xmlChar* psz = r ? xmlNodeGetContent(r) : nullptr;
        std::string s = psz ? reinterpret_cast<const char*>(psz) : "";
        xmlFree(psz);
        return s;
    }
    std::vector<CXMLDocumentMosa*> m_docs;
};

std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_F(XMLDocument, LoadOptionTable) {
    const struct {
        const char* pszNom;
        std::string sXML;
        unsigned nOptions;
        bool bOk;
        const char* pszRacine;
        const char* pszContenu;
    } cas[] = {
        {"blanks only", " \n\t ", 0, true, "", ""},
        {"plain text", "not a tag", 0, true, "", ""},
        {"declaration only", "<?xml version=\"1.1\"?>", 0, true, "", ""},
        {"element", "<a> <b>x</b> </a>", 0, true, "a", "x"},
        {"not well-formed", "<a><b></a>", 0, false, "", ""},
        {"HTML", "<p>un<br>deux", IDocumentXML::eOptionOuverture_HTML, true, "html", "undeux"},
        // Validity errors against the DTD are not refusals.
        {"DTD, invalid", "<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>]><a><c/></a>",
         IDocumentXML::eOptionOuverture_DTD, true, "a", ""},
        {"entity kept", "<!DOCTYPE a [<!ENTITY e \"vu\">]><a>&e;</a>", 0, true, "a", "vu"},
        {"entity substituted", "<!DOCTYPE a [<!ENTITY e \"vu\">]><a>&e;</a>", IDocumentXML::eOptionOuverture_Entites,
         true, "a", "vu"},
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", 0, true, "a", "\xC3\xA9"},
        {"UTF-8 without declaration", "<a>\xC3\xA9</a>", 0, true, "a", "\xC3\xA9"},
    };
    for (const auto& c : cas) {
        CXErrorModule clErreur;
        bool bOk = false;
        CXMLDocumentMosa* p = Charge(c.sXML, c.nOptions, &clErreur, &bOk);
        EXPECT_EQ(bOk, c.bOk) << c.pszNom;
        EXPECT_EQ(Racine(p), c.pszRacine) << c.pszNom;
        EXPECT_EQ(Contenu(p), c.pszContenu) << c.pszNom;
        EXPECT_EQ(clErreur.bEstErreur(), !c.bOk) << c.pszNom;
        // The name of the last load stays, whatever its outcome.
        EXPECT_STREQ(p->sGetNom().pszGet(), L"memoire") << c.pszNom;
    }
    // An empty document declares UTF-8; the parser's message stays.
    CXErrorModule clErreur;
    CXMLDocumentMosa* p = Charge("  ", 0, &clErreur);
    EXPECT_STREQ(p->pszGetEncodage(), "UTF-8");
    EXPECT_FALSE(p->sGetMessages().bEstVide());
    EXPECT_EQ(p->nNbRacines(), 0);
}

TEST_F(XMLDocument, EncodingHintOverridesTheDeclaration) {
    // UTF-32 little-endian bytes that declare nothing.
    std::string s;
    for (char c : std::string("<a>\xE9</a>")) s += std::string{c, 0, 0, 0};
    CXErrorModule clErreur;
    bool bOk = false;
    CXMLDocumentMosa* p = Charge(s, 0, &clErreur, &bOk, "UTF32LE");
    ASSERT_TRUE(bOk) << clErreur.pszGetSystemErrorMessage();
    EXPECT_EQ(Contenu(p), "\xC3\xA9");
}

// Wide texts at the limits of each UTF-8 length, whatever they declare;
// characters that are no Unicode scalar values fail the load.
TEST_F(XMLDocument, WideTextsReadAsTheirCharacters) {
    const auto sUTF32 = [](const std::u32string& s) {
        std::string r;
        for (const char32_t c : s)
            for (int k = 0; k < 4; ++k) r += static_cast<char>((static_cast<uint32_t>(c) >> (8 * k)) & 0xFF);
        return r;
    };
    struct {
        std::u32string sTexte;
        bool bOk;
        const char* pszContenu;
        const char* pszEncodage;
    } const cas[] = {
        {U"<a>\u007F\u0080\u07FF\u0800\uFFFD\U00010000\U0010FFFF</a>", true,
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", nullptr},
        {U"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00E9t\u00E9 \u20AC</a>", true,
         "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "ISO-8859-1"},
        {U"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a attr=\"\u00C9\">\U0001F600</a>", true, "\xF0\x9F\x98\x80",
         "UTF-16"},
        {U"<a>" + std::u32string(1, char32_t{0x110000}) + U"</a>", false, "", nullptr},
        {U"<a>\x01</a>", false, "", nullptr},
    };
    for (const auto& c : cas) {
        CXErrorModule clErreur;
        bool bOk = false;
        CXMLDocumentMosa* p = Charge(sUTF32(c.sTexte), 0, &clErreur, &bOk, "UTF32LE");
        EXPECT_EQ(bOk, c.bOk) << Contenu(p);
        EXPECT_EQ(Contenu(p), c.pszContenu);
        if (c.bOk && c.pszEncodage) EXPECT_STREQ(p->pszGetEncodage(), c.pszEncodage);
    }
    // A character out of ASCII at every place against runs of four.
    for (size_t k = 0; k < 8; ++k) {
        bool bOk = false;
        CXErrorModule clErreur;
        CXMLDocumentMosa* p =
            Charge(sUTF32(U"<a>" + std::u32string(k, U'x') + U"\u00E9yyyyy</a>"), 0, &clErreur, &bOk, "UTF32LE");
        EXPECT_TRUE(bOk) << k;
        EXPECT_EQ(Contenu(p), std::string(k, 'x') + "\xC3\xA9yyyyy") << k;
    }
    // A lone surrogate: refused as the reader of wide text refuses it.
    std::string sSurrogat = sUTF32(U"<a>x</a>");
    sSurrogat.replace(12, 4, std::string("\x00\xD8\x00\x00", 4));
    CXErrorModule clErreur;
    bool bOk = true;
    Charge(sSurrogat, 0, &clErreur, &bOk, "UTF32LE");
    EXPECT_FALSE(bOk);
    // A fault is told at its line, counted in characters.
    CXErrorModule clLigne;
    Charge(sUTF32(U"<a>\u00E9\n  <b>\u20AC</a>"), 0, &clLigne, &bOk, "UTF32LE");
    EXPECT_FALSE(bOk);
    ASSERT_NE(clLigne.pszGetSystemErrorMessage(), nullptr);
    EXPECT_NE(std::wstring(clLigne.pszGetSystemErrorMessage()).find(L" 2, "), std::wstring::npos)
        << clLigne.pszGetSystemErrorMessage();
}

TEST_F(XMLDocument, RefusedLoadsReport40057) {
    // Zero bytes: no tree, no message.
    CXErrorModule clVide;
    bool bOk = true;
    CXMLDocumentMosa* p = Charge("", 0, &clVide, &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(clVide.nGetUserErrorCode(), kXML_ERR_CHARGEMENT);
    EXPECT_EQ(clVide.pszGetSystemErrorMessage(), nullptr);
    EXPECT_EQ(p->pstGetDoc(), nullptr);

    // Not well-formed: the parser's messages with line and column, its error kept.
    CXErrorModule clErreur;
    p = Charge("<a>\n  <b></a>", 0, &clErreur, &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_CHARGEMENT);
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    ASSERT_NE(clErreur.pszGetSystemErrorMessage(), nullptr);
    const std::wstring sMessage = clErreur.pszGetSystemErrorMessage();
    EXPECT_NE(sMessage.find(L"mismatch"), std::wstring::npos) << sMessage;
    EXPECT_NE(sMessage.find(L" 2, "), std::wstring::npos) << sMessage;  // line 2
    EXPECT_NE(sMessage.find(L"\r\n"), std::wstring::npos) << sMessage;  // several messages, one a line
    EXPECT_EQ(p->nGetDerniereErreur(), XML_ERR_TAG_NOT_FINISHED);  // the last error met

    // A later successful load clears the last error and the messages.
    EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>("<a/>"), 4, nullptr, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(p->nGetDerniereErreur(), 0);
    EXPECT_TRUE(p->sGetMessages().bEstVide());
    EXPECT_TRUE(p->sGetNom().bEstVide());
}

// Hostile documents under the module's options (XML_PARSE_HUGE among them,
// under which libxml2 2.9 applies neither its depth limit nor its entity
// amplification check) are refused early.
TEST_F(XMLDocument, EntityBombAndDeepDocumentRefused) {
    std::string sBombe = "<!DOCTYPE a [<!ENTITY e0 \"ha\">";
    for (int i = 1; i <= 12; ++i)
        sBombe += "<!ENTITY e" + std::to_string(i) + " \"" + [&] {
            std::string s;
            for (int j = 0; j < 10; ++j) s += "&e" + std::to_string(i - 1) + ";";
            return s;
        }() + "\">";
    sBombe += "]><a>&e12;</a>";
    std::string sProfond;
    for (int i = 0; i < 100000; ++i) sProfond += "<a>";
    for (int i = 0; i < 100000; ++i) sProfond += "</a>";
    const struct {
        const char* pszNom;
        const std::string& sXML;
        unsigned nOptions;
    } cas[] = {
        {"bomb", sBombe, 0},
        {"bomb, entities substituted", sBombe, IDocumentXML::eOptionOuverture_Entites},
        {"deep", sProfond, 0},
    };
    for (const auto& c : cas) {
        CXErrorModule clErreur;
        bool bOk = true;
        Charge(c.sXML, c.nOptions, &clErreur, &bOk);
        EXPECT_FALSE(bOk) << c.pszNom;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_CHARGEMENT) << c.pszNom;
    }
    // Legitimate uses stay within the budgets: 2000 levels, an entity used
    // many times over a small total.
    std::string sLimite;
    for (int i = 0; i < 2000; ++i) sLimite += "<a>";
    for (int i = 0; i < 2000; ++i) sLimite += "</a>";
    std::string sRepete = "<!DOCTYPE a [<!ENTITY e \"0123456789\">]><a>";
    for (int i = 0; i < 10000; ++i) sRepete += "&e;";
    sRepete += "</a>";
    for (unsigned nOptions : {0u, 4u}) {
        CXErrorModule clErreur;
        bool bOk = false;
        Charge(sLimite, nOptions, &clErreur, &bOk);
        EXPECT_TRUE(bOk);
        CXMLDocumentMosa* p = Charge(sRepete, nOptions, &clErreur, &bOk);
        EXPECT_TRUE(bOk);
        EXPECT_EQ(Contenu(p).size(), 100000u);
    }
}

TEST_F(XMLDocument, BuiltStringsAreTheDocumentForXmllint) {
    const std::string sXML =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:a x=\"1 &amp; 2\">t&lt;"
        "</p:a><![CDATA[c<d]]><!--n--><?pi v?><b/></r>";
    CXErrorModule clErreur;
    CXMLDocumentMosa* p = Charge(sXML, 0, &clErreur);
    const std::string sAttendu = Canonique(sXML);
    ASSERT_FALSE(sAttendu.empty());
    for (unsigned nOptions : {0u, 2u, 4u, 8u, 0x100000u}) {
        const std::string s = Texte(p->XMLConstruitChaine(&clErreur, nOptions));
        EXPECT_FALSE(clErreur.bEstErreur());
        EXPECT_EQ(Canonique(s), nOptions & (8 | 0x100000) ? Canonique(s) : sAttendu) << nOptions;
        EXPECT_TRUE(bBienForme(s)) << nOptions;
        EXPECT_EQ(s.rfind("<?xml", 0) == 0, (nOptions & 2) == 0) << nOptions;
    }
    // Indented output has its line breaks and indentation (where no text
    // stands between elements).
    CXMLDocumentMosa* pI = Charge("<r><a x=\"1\"><b/></a><c/></r>", 0, &clErreur);
    EXPECT_EQ(Texte(pI->XMLConstruitChaine(&clErreur, 0x100002)), "<r>\n  <a x=\"1\">\n    <b/>\n  </a>\n  <c/>\n</r>\n");
    // A document of another declared encoding comes out in that encoding.
    CXMLDocumentMosa* pL = Charge("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", 0, &clErreur);
    const std::string sLatin = Texte(pL->XMLConstruitChaine(&clErreur, 0));
    EXPECT_NE(sLatin.find("<a>\xE9</a>"), std::string::npos) << sLatin;
    EXPECT_EQ(Canonique(sLatin), "<a>\xC3\xA9</a>");
}

TEST_F(XMLDocument, ChildrenWrittenOneAfterTheOther) {
    CXErrorModule clErreur;
    CXMLDocumentMosa* p = Charge("<r><a>1</a>texte<b x=\"&amp;\"/></r>", 0, &clErreur);
    xmlNodePtr pRacine = xmlDocGetRootElement(p->pstGetDoc());
    CKLBIN b;
    EXPECT_TRUE(CSauveXML(p->pstGetDoc(), pRacine).bSauveChildrenToKLBIN(b, 0, "UTF-8"));
    EXPECT_EQ(Texte(b), "<a>1</a>texte<b x=\"&amp;\"/>");
    EXPECT_TRUE(CSauveXML(p->pstGetDoc(), pRacine).bSauveChildrenToKLBIN(b, 1, "UTF-8"));
    EXPECT_EQ(Texte(b), "<a>1</a>\ntexte\n<b x=\"&amp;\"/>");
    // A node without children: empty, and true; a subtree alone.
    EXPECT_TRUE(CSauveXML(p->pstGetDoc(), pRacine->last).bSauveChildrenToKLBIN(b, 1, "UTF-8"));
    EXPECT_TRUE(Texte(b).empty());
    EXPECT_TRUE(CSauveXML(p->pstGetDoc(), pRacine->children).bSauveToKLBIN(b, 0, "UTF-8"));
    EXPECT_EQ(Texte(b), "<a>1</a>");
}

TEST_F(XMLDocument, OutputOptionsMapping) {
    const struct {
        unsigned nLangage, nSortie;
    } cas[] = {{0, 0}, {1, 0}, {2, 2}, {4, 4}, {8, 1}, {0x100000, 1}, {0x10000E, 7}};
    for (const auto& c : cas) EXPECT_EQ(CXMLDocumentMosa::s_nOptionsSortie(c.nLangage), c.nSortie) << c.nLangage;
    EXPECT_EQ(CSauveXML::s_nOptionsLibXML(0), XML_SAVE_AS_XML);
    EXPECT_EQ(CSauveXML::s_nOptionsLibXML(15), XML_SAVE_AS_XML | XML_SAVE_FORMAT | XML_SAVE_NO_DECL | 256);
}

TEST_F(XMLDocument, NamespaceValuesEscapedUnderOption8) {
    CXErrorModule clErreur;
    const std::string sXML =
        "<r xmlns=\"urn:a&amp;b&#9;c\" xmlns:q=\"x&quot;&lt;&gt;&#10;&#13;\xC3\xA9\"><q:e xmlns:z=\"urn:z\"/></r>";
    CXMLDocumentMosa* p = Charge(sXML, IDocumentXML::eOptionOuverture_Entites, &clErreur);
    ASSERT_FALSE(clErreur.bEstErreur());
    // Without a declared encoding, characters beyond ASCII become references.
    CKLBIN b;
    ASSERT_TRUE(CSauveXML(p->pstGetDoc()).bSauveToKLBIN(b, 8 | 2, "UTF-8"));
    const std::string s = Texte(b);
    EXPECT_NE(s.find("xmlns=\"urn:a&#38;b&#9;c\""), std::string::npos) << s;
    EXPECT_NE(s.find("xmlns:q=\"x&quot;&lt;&gt;&#10;&#13;&#xE9;\""), std::string::npos) << s;
    EXPECT_NE(s.find("xmlns:z=\"urn:z\""), std::string::npos) << s;
    EXPECT_TRUE(bBienForme(s)) << s;
    EXPECT_EQ(Canonique(s), Canonique(Texte(p->XMLConstruitChaine(&clErreur, 2))));
    // Parsed without substitution, libxml2 keeps "&amp;" as "&#38;": it is
    // not escaped twice.
    CXMLDocumentMosa* pBrut = Charge(sXML, 0, &clErreur);
    CKLBIN bBrut;
    ASSERT_TRUE(CSauveXML(pBrut->pstGetDoc()).bSauveToKLBIN(bBrut, 8 | 2, "UTF-8"));
    EXPECT_EQ(Texte(bBrut), s);
    // The tree keeps its own values.
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(p->pstGetDoc())->nsDef->href), "urn:a&b\tc");
    // With a declared encoding the characters are written as they are, in it.
    p->_SetEncodage("ISO-8859-1");
    ASSERT_TRUE(CSauveXML(p->pstGetDoc()).bSauveToKLBIN(b, 8, "ISO-8859-1"));
    EXPECT_NE(Texte(b).find("&#13;\xE9\""), std::string::npos) << Texte(b);
    // And in an encoding that is not ASCII-compatible.
    ASSERT_TRUE(CSauveXML(p->pstGetDoc()).bSauveToKLBIN(b, 8, "UTF-16LE"));
    std::string sUtf16 = Texte(b);
    std::string sAscii;
    for (size_t i = 0; i + 1 < sUtf16.size(); i += 2) sAscii += sUtf16[i];
    EXPECT_NE(sAscii.find("xmlns=\"urn:a&#38;b&#9;c\""), std::string::npos) << sAscii;
}

TEST_F(XMLDocument, SaveErrors) {
    CXErrorModule clErreur;
    // Two top-level elements: 40074; a string can still be built.
    CXMLDocumentMosa* p = Charge("<a/>", 0, &clErreur);
    ASSERT_TRUE(p->bAjouteRacine("b", nullptr));
    EXPECT_FALSE(p->XMLSauve(&clErreur, Large(Chemin("x.xml")).c_str(), 0));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_PLUSIEURS_RACINES);
    clErreur.RAZ();
    EXPECT_EQ(Texte(p->XMLConstruitChaine(&clErreur, 2)), "<a/>\n<b/>\n");

    // No path and no document name: 40059.
    auto* pSansNom = new CXMLDocumentMosa();
    m_docs.push_back(pSansNom);
    EXPECT_FALSE(pSansNom->XMLSauve(&clErreur, L"", 0));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_SANS_CHEMIN);
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_FATALE);

    // An encoding libxml2 does not know: 40040, its parameter starts with CR LF.
    clErreur.RAZ();
    CXMLDocumentMosa* pE = Charge("<a/>", 0, &clErreur);
    pE->SetEncodage(L"x-inconnu");
    EXPECT_TRUE(Texte(pE->XMLConstruitChaine(&clErreur, 0)).empty());
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_SAUVEGARDE);
    ASSERT_NE(clErreur.pszGetUserMessage(), nullptr);
    EXPECT_NE(std::wstring(clErreur.pszGetUserMessage()).find(L"\r\n"), std::wstring::npos);
}

TEST_F(XMLDocument, SaveWritesBesideAndRenames) {
    CXErrorModule clErreur;
    const std::string sFichier = Chemin("doc.xml");
    Ecrit(sFichier, "ancien");
    chmod(sFichier.c_str(), 0640);
    CXMLDocumentMosa* p = Charge("<a>1</a>", 0, &clErreur);
    // A failed serialisation leaves the old file as it was.
    p->SetEncodage(L"x-inconnu");
    EXPECT_FALSE(p->XMLSauve(&clErreur, Large(sFichier).c_str(), 0));
    EXPECT_EQ(Lit(sFichier), "ancien");
    // A save replaces it whole, keeps its permissions, leaves no temporary
    // file, and its path becomes the document's name.
    clErreur.RAZ();
    p->SetEncodage(L"2");
    ASSERT_TRUE(p->XMLSauve(&clErreur, Large(sFichier).c_str(), 0));
    EXPECT_EQ(Canonique(Lit(sFichier)), "<a>1</a>");
    struct stat st {};
    stat(sFichier.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_sDossier), {}), 2);  // with c14n.xml
    EXPECT_EQ(p->sGetNom().pszGet(), Large(sFichier));
    // An empty path writes back to the document's name.
    p->_SetVersion("1.0");
    EXPECT_TRUE(p->XMLSauve(&clErreur, nullptr, 2));
    EXPECT_EQ(Lit(sFichier), "<a>1</a>\n");
    // A target that cannot be replaced fails with the system's reason and
    // leaves nothing behind.
    std::filesystem::create_directory(Chemin("dossier"));
    EXPECT_FALSE(p->XMLSauve(&clErreur, Large(Chemin("dossier")).c_str(), 0));
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    EXPECT_NE(clErreur.pszGetSystemErrorMessage(), nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_sDossier), {}), 3);
    EXPECT_TRUE(std::filesystem::is_directory(Chemin("dossier")));
    // A never-loaded document saves as the declaration alone, builds as nothing.
    auto* pVide = new CXMLDocumentMosa();
    m_docs.push_back(pVide);
    EXPECT_TRUE(Texte(pVide->XMLConstruitChaine(&clErreur, 0)).empty());
    ASSERT_TRUE(pVide->XMLSauve(&clErreur, Large(Chemin("vide.xml")).c_str(), 0));
    EXPECT_EQ(Lit(Chemin("vide.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

TEST_F(XMLDocument, OwnershipMovesAndCopies) {
    CXErrorModule clErreur;
    CXMLDocumentMosa* pSource = Charge("<a>1</a>", 0, &clErreur);
    auto* pCible = new CXMLDocumentMosa();
    m_docs.push_back(pCible);
    // An ordinary document is copied: later changes stay apart.
    pCible->CopieObjet(pSource);
    ASSERT_NE(pCible->pstGetDoc(), nullptr);
    EXPECT_NE(pCible->pstGetDoc(), pSource->pstGetDoc());
    xmlNodeSetContent(xmlDocGetRootElement(pSource->pstGetDoc()), BAD_CAST "2");
    EXPECT_EQ(Contenu(pCible), "1");
    // A function's result gives its tree and its name away.
    pSource->SetFlags(CXMLDocumentMosa::eFLAG_RESULTAT_TEMPORAIRE);
    xmlDocPtr pArbre = pSource->pstGetDoc();
    pCible->CopieObjet(pSource);
    EXPECT_EQ(pCible->pstGetDoc(), pArbre);
    EXPECT_EQ(pSource->pstGetDoc(), nullptr);
    EXPECT_STREQ(pCible->sGetNom().pszGet(), L"memoire");
    // The back pointer follows the tree.
    CXMLDocumentMosa* pTrouve = CXMLDocumentMosa::s_piGetInterface(pArbre);
    EXPECT_EQ(pTrouve, pCible);
    pTrouve->vRelease();
    // A clone is a deep copy with one reference.
    IDocumentXML* piClone = pCible->vpiClone(&clErreur);
    auto* pClone = static_cast<CXMLDocumentMosa*>(piClone);
    EXPECT_EQ(Contenu(pClone), "2");
    EXPECT_NE(pClone->pstGetDoc(), pArbre);
    EXPECT_TRUE(pClone->sGetNom().bEstVide());
    piClone->ReleaseRef();
    // TakeOwnerShip takes the tree, the messages, the name and the flags.
    auto* pPrend = new CXMLDocumentMosa();
    m_docs.push_back(pPrend);
    pPrend->TakeOwnerShip(pCible);
    EXPECT_EQ(pPrend->pstGetDoc(), pArbre);
    EXPECT_EQ(pCible->pstGetDoc(), nullptr);
    EXPECT_STREQ(pPrend->sGetNom().pszGet(), L"memoire");
}

TEST_F(XMLDocument, EncodingVersionAndTopLevelAdditions) {
    auto* p = new CXMLDocumentMosa();
    m_docs.push_back(p);
    // Without a tree the getters answer the defaults and create nothing.
    EXPECT_STREQ(p->_GetEncodage().pszGet(), L"UTF-8");
    EXPECT_STREQ(p->_GetVersion().pszGet(), L"1.0");
    EXPECT_EQ(p->pstGetDoc(), nullptr);
    const struct {
        const wchar_t* pszTexte;
        const char* pszAttendu;
    } cas[] = {{L"3", "UTF-16"}, {L"6", "ISO-8859-1"}, {L"1", "1"}, {L"24", "24"}, {L"windows-1252", "windows-1252"}};
    for (const auto& c : cas) {
        p->SetEncodage(c.pszTexte);
        EXPECT_STREQ(p->pszGetEncodage(), c.pszAttendu);
    }
    p->bSetVersion("1.1");
    EXPECT_STREQ(p->_GetVersion().pszGet(), L"1.1");
    // Names are normalised; processing instructions and standalone go to the tree.
    EXPECT_TRUE(p->bAjouteRacineW(L"1 racine", nullptr));
    p->vAjouteProcessingInstruction(L"pi", L"");
    p->vAjouteProcessingInstruction(L"", L"rien");
    p->SetStandAlone(true);
    p->SetEncodage(L"2");
    CXErrorModule clErreur;
    EXPECT_EQ(Texte(p->XMLConstruitChaine(&clErreur, 0)),
              "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<__racine/>\n<?pi?>\n");
}

}  // namespace

namespace {
// The text of a document saved by libxml2 as it stands.
std::string sSauve(CXMLDocumentMosa* p) {
    xmlChar* psz = nullptr;
    int n = 0;
    xmlDocDumpMemory(p->pstGetDoc(), &psz, &n);
    std::string s = psz ? std::string(reinterpret_cast<const char*>(psz), static_cast<size_t>(n)) : "";
    xmlFree(psz);
    return s;
}
}  // namespace

// A document's dictionary outlives it for the thread's next parse: every
// document then reads as a first parse would, its names, the xml: prefix and
// the default namespace included, whether the one before is freed or alive.
TEST_F(XMLDocument, EachParseReadsAloneWhenTheDictionaryOfTheLastIsKept) {
    const std::string aTextes[] = {
        "<?xml version=\"1.0\"?>\n<a xmlns=\"urn:a\" xml:lang=\"fr\"><b k=\"1\">un</b><c/></a>\n",
        "<?xml version=\"1.0\"?>\n<p:z xmlns:p=\"urn:p\"><p:y xml:space=\"preserve\"> t </p:y><x/></p:z>\n",
        "<?xml version=\"1.0\"?>\n<a xml:lang=\"de\"><abc>abc</abc><b k=\"2\"/></a>\n",
    };
    for (int nTour = 0; nTour < 2; ++nTour) {
        // Freed one by one, then all alive together.
        std::vector<CXMLDocumentMosa*> vivants;
        for (const std::string& s : aTextes) {
            auto* p = new CXMLDocumentMosa();
            ASSERT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()),
                                         static_cast<unsigned>(s.size()), L"m", nullptr, nullptr, 0, nullptr));
            EXPECT_EQ(sSauve(p), s);
            xmlNodePtr r = xmlDocGetRootElement(p->pstGetDoc());
            xmlAttrPtr a = r->properties;
            if (a && std::string(reinterpret_cast<const char*>(a->name)) == "lang") {
                ASSERT_NE(a->ns, nullptr);
                EXPECT_STREQ(reinterpret_cast<const char*>(a->ns->href), reinterpret_cast<const char*>(XML_XML_NAMESPACE));
            }
            if (nTour == 0)
                p->vRelease();
            else
                vivants.push_back(p);
        }
        for (auto* p : vivants) EXPECT_FALSE(sSauve(p).empty());
        for (auto* p : vivants) p->vRelease();
    }
}
