// The push writer through raw slots as another module calls it: documents
// checked with xmllint, long namespace prefixes, open elements closed at the
// end, error 40040 on refusals and on a callback that fails; and the value
// conversion to UTF-8.
#include <cstdlib>
#include <string>

#include "base/abi/IWriterPushXML.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/ecriture/WriterPushXML.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

class CSortieTexte final : public ICallbackSauvegardeXML {
public:
    int nEcrit(const char* pData, int nTaille) override {
        // Counted before the refusal, so a test can tell a refused write from one that never came.
        ++nAppels;
        if (bRefuse) return -1;
        s.append(pData, static_cast<size_t>(nTaille));
        return nTaille;
    }
    std::string s;
    int nAppels = 0;
    bool bRefuse = false;
};

// The writer's slots called by index.
struct SSlots {
    // Reads the table pointer from the object's first word, which holds where the compiler puts it
    // at offset 0.
    explicit SSlots(IWriterPushXML* p) : pi(p), vt(*reinterpret_cast<void***>(p)) {}
    template <typename R, typename... A>
    R Appel(int n, A... a) const {
        // The object goes first, as the hidden this. Nothing checks the cast, so R, the argument
        // types and the slot number must match the interface by hand; a method inserted there
        // shifts every later number used below.
        return reinterpret_cast<R (*)(void*, A...)>(vt[n])(pi, a...);
    }
    int nAddRef() const { return Appel<int>(0); }
    int nRelease() const { return Appel<int>(1); }
    int nVersion() const { return Appel<int>(2); }
    bool Debut(const char* enc, CXError* e, const char* v, int m) const { return Appel<bool>(3, enc, e, v, m); }
    bool FinDoc(CXError* e) const { return Appel<bool>(4, e); }
    bool Balise(const char* n, CXError* e, const char* p = nullptr, const char* u = nullptr) const {
        return Appel<bool>(5, n, e, p, u);
    }
    bool FinBalise(CXError* e) const { return Appel<bool>(6, static_cast<const char*>(nullptr), e, nullptr, nullptr); }
    bool Ns(const char* p, const char* u, CXError* e) const { return Appel<bool>(7, p, u, e); }
    bool Attr(const char* n, const char* v, CXError* e, const char* p = nullptr, const char* u = nullptr) const {
        return Appel<bool>(8, n, v, e, p, u);
    }
    // The two text overloads have a slot each, 9 for char and 10 for wchar_t, so overload
    // resolution plays no part here.
    bool Valeur(const char* t, CXError* e) const { return Appel<bool>(9, t, e); }
    bool ValeurW(const wchar_t* t, CXError* e) const { return Appel<bool>(10, t, e); }
    bool Commentaire(const wchar_t* t, CXError* e) const { return Appel<bool>(11, t, e); }
    int Indente(int n) const { return Appel<int>(12, n); }
    bool Brut(const wchar_t* t, CXError* e) const { return Appel<bool>(13, t, e); }
    IWriterPushXML* pi;
    void** vt;
};

class WriterPushXML : public FixtureXML {
protected:
    // The writer keeps a plain reference to m_sortie, so the tests release the writer in their
    // body, before the fixture's members go.
    CGestionnaireXML m_clGestionnaire;
    CSortieTexte m_sortie;
};

TEST_F(WriterPushXML, DocumentThroughRawSlotsIsWellFormed) {
    SSlots w(m_clGestionnaire.piGetWriterPushXML(m_sortie));
    EXPECT_EQ(w.nVersion(), 2);
    // A new writer carries one reference, the caller's: adding makes 2, releasing 1, and the last
    // release below gives 0.
    EXPECT_EQ(w.nAddRef(), 2);
    EXPECT_EQ(w.nRelease(), 1);
    CXErrorModule e;
    // With "xmlns:" in front, the attribute name comes to 126 characters.
    const std::string sLong(120, 'p');
    ASSERT_TRUE(w.Debut("UTF-8", &e, "1.0", IWriterPushXML::eModeStandAlone_Oui));
    ASSERT_TRUE(w.Balise("racine", &e, "a", "urn:a"));
    ASSERT_TRUE(w.Ns(sLong.c_str(), "urn:long", &e));
    ASSERT_TRUE(w.Ns(nullptr, "urn:defaut", &e));
    ASSERT_TRUE(w.Attr("x", "1 < 2 & \"3\"", &e));
    ASSERT_TRUE(w.Attr("y", "v", &e, "b", "urn:b"));
    ASSERT_TRUE(w.Balise("enfant", &e));
    ASSERT_TRUE(w.ValeurW(L"\u00e9t\u00e9 <&>", &e));
    // An empty char text is accepted and adds nothing; the wide overload refuses one.
    ASSERT_TRUE(w.Valeur("", &e));
    ASSERT_TRUE(w.FinBalise(&e));
    ASSERT_TRUE(w.Commentaire(L"note", &e));
    ASSERT_TRUE(w.Brut(L"<brut/>", &e));
    ASSERT_TRUE(w.Balise("ouvert", &e));
    // enfant is already closed, so a "</" in the output would mean its bytes had been flushed.
    // This short document must still sit in libxml2's buffer.
    EXPECT_TRUE(m_sortie.s.empty() || m_sortie.s.find("</") == std::string::npos);
    // The end closes what is still open before flushing.
    ASSERT_TRUE(w.FinDoc(&e));
    EXPECT_EQ(w.nRelease(), 0);
    EXPECT_TRUE(bBienForme(m_sortie.s)) << m_sortie.s;
    // Checked on the raw bytes because the canonical form compared below has no XML declaration.
    EXPECT_NE(m_sortie.s.find("standalone=\"yes\""), std::string::npos);
    EXPECT_NE(m_sortie.s.find("xmlns:" + sLong + "=\"urn:long\""), std::string::npos);
    // The canonical form sorts declarations and attributes and spells out empty elements, so the
    // comparison does not depend on how the writer laid them out. It also shows xmlns:a and
    // xmlns:b, which libxml2 added from the URIs given with the names.
    EXPECT_EQ(Canonique(m_sortie.s),
              "<a:racine xmlns=\"urn:defaut\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" xmlns:" + sLong +
                  "=\"urn:long\" x=\"1 &lt; 2 &amp; &quot;3&quot;\" b:y=\"v\"><enfant>\xC3\xA9t\xC3\xA9 "
                  "&lt;&amp;&gt;</enfant><!--note--><brut></brut><ouvert></ouvert></a:racine>");
}

TEST_F(WriterPushXML, StandaloneModesIndentationAndASecondDocument) {
    IWriterPushXML* pi = m_clGestionnaire.piGetWriterPushXML(m_sortie);
    struct {
        int eMode;
        const char* pszAttendu;
    } cas[] = {{1, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"},
               {2, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>"},
               {0, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"}};
    for (const auto& c : cas) {
        m_sortie.s.clear();
        // Repeated for each document, because ending the previous one freed the writer that held
        // the setting. It comes before the start and so creates the new writer.
        EXPECT_EQ(pi->vSetIndentation(1), 0);
        ASSERT_TRUE(pi->vbEcritDebutDocument("ISO-8859-1", nullptr, "1.0", c.eMode));
        ASSERT_TRUE(pi->vbEcritDebutBalise("r", nullptr, nullptr, nullptr));
        ASSERT_TRUE(pi->vbEcritDebutBalise("e", nullptr, nullptr, nullptr));
        ASSERT_TRUE(pi->vbEcritValeur(L"\u00e9", nullptr));
        ASSERT_TRUE(pi->vbEcritFinDocument(nullptr));
        EXPECT_EQ(m_sortie.s.substr(0, m_sortie.s.find('\n')), c.pszAttendu);
        // é arrives in libxml2 as UTF-8 and leaves as the single byte E9 of the declared encoding.
        // The line break and one space before e come from the indentation.
        EXPECT_NE(m_sortie.s.find("\n <e>\xE9</e>\n"), std::string::npos) << m_sortie.s;
    }
    pi->vRelease();
}

TEST_F(WriterPushXML, RefusalsGiveError40040) {
    IWriterPushXML* pi = m_clGestionnaire.piGetWriterPushXML(m_sortie);
    CXErrorModule e;
    // No writer yet: libxml2 refuses.
    EXPECT_FALSE(pi->vbEcritDebutBalise("r", &e, nullptr, nullptr));
    // The null writer goes straight to libxml2, which answers -1, and _bResultat turns that into
    // the error.
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_SAUVEGARDE);
    ASSERT_TRUE(pi->vbEcritDebutDocument(nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(pi->vbEcritDebutBalise("r", nullptr, nullptr, nullptr));
    // Empty wide texts are no text.
    for (int i = 0; i < 3; ++i) {
        CXErrorModule e2;
        const bool b = i == 0 ? pi->vbEcritValeur(L"", &e2) : i == 1 ? pi->vbEcritCommentaire(L"", &e2)
                                                                       : pi->vbEcritValeurSansEncodage(nullptr, &e2);
        // A refusal by libxml2 itself does not set the writer's output flag, so the document goes
        // on and its end below succeeds.
        EXPECT_FALSE(b) << i;
        EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_SAUVEGARDE) << i;
    }
    // An unknown encoding is refused at the start.
    EXPECT_TRUE(pi->vbEcritFinDocument(nullptr));
    CXErrorModule e3;
    EXPECT_FALSE(pi->vbEcritDebutDocument("pas-un-codage", &e3, nullptr, 0));
    EXPECT_EQ(e3.nGetUserErrorCode(), kXML_ERR_SAUVEGARDE);
    pi->vRelease();  // frees the writer still open
}

TEST_F(WriterPushXML, FailingCallbackFailsTheFlushingOperation) {
    IWriterPushXML* pi = m_clGestionnaire.piGetWriterPushXML(m_sortie);
    ASSERT_TRUE(pi->vbEcritDebutDocument(nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(pi->vbEcritDebutBalise("r", nullptr, nullptr, nullptr));
    // Nothing has been pushed yet, so the first refusal comes while the document is being ended.
    m_sortie.bRefuse = true;
    CXErrorModule e;
    EXPECT_FALSE(pi->vbEcritFinDocument(&e));
    // Shows that the failure came through the callback and not from libxml2 alone.
    EXPECT_GE(m_sortie.nAppels, 1);
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_SAUVEGARDE);
    // A large text makes libxml2 flush in the middle of the document.
    m_sortie.bRefuse = false;
    // The failed end still freed the old writer; this start makes a new one, which clears the
    // output flag.
    ASSERT_TRUE(pi->vbEcritDebutDocument(nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(pi->vbEcritDebutBalise("r", nullptr, nullptr, nullptr));
    m_sortie.bRefuse = true;
    CXErrorModule e2;
    // Long enough to overrun libxml2's buffering, so the callback is called within the text event
    // itself and that event reports the refusal.
    const std::string sGrand(100000, 'x');
    EXPECT_FALSE(pi->vbEcritValeur(sGrand.c_str(), &e2));
    EXPECT_EQ(e2.nGetUserErrorCode(), kXML_ERR_SAUVEGARDE);
    pi->vRelease();
}

TEST_F(WriterPushXML, ValueConversionToUTF8) {
    auto Texte = [](const CAny& v, bool b1252) {
        char* p = s_szConvertiCAnytoUTF8(v, b1252);
        // The marker keeps a null result apart from an empty text; free accepts null.
        std::string s = p ? p : "<null>";
        std::free(p);
        return s;
    };
    CAny w;
    w.SetPSTRX(L"\u00e9\u20ac");
    EXPECT_EQ(Texte(w, false), "\xC3\xA9\xE2\x82\xAC");
    CAny a;
    a.__nSetString(L"\u00e9\u20ac", -1, nullptr);
    // Makes sure the value is held in an 8-bit type. A wide one would give the same bytes without
    // going through code page 1252.
    ASSERT_EQ(a.nGetTypeCode(), 19);
    EXPECT_EQ(Texte(a, true), "\xC3\xA9\xE2\x82\xAC");
    CAny n;
    int v = 42;
    // Type 8 is in neither group of the conversion's switch, so the result is null although the
    // value 42 is set.
    n.__SetType(8);
    n.SetValue(&v);
    EXPECT_EQ(Texte(n, true), "<null>");
}

}  // namespace
