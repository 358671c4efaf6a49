// The XML-bound object framework over a small tree of its own (no XML
// module): reading with the description table, leaf conversions, write-back,
// writing new trees, copies, the finder and the update queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/testing/TestSupport.h"
#include "xml/lie/UpdatesManager.h"
#include "xml/lie/tests/ArbreEssai.h"
#include "xml/lie/tests/ObjetsEssai.h"

using namespace lietest;

namespace {

class XmlObjectLie : public CFixtureServices {
protected:
    void TearDown() override {
        EXPECT_TRUE(m_arbre.bReferencesRendues()) << "a node reference was kept or given back twice";
        CFixtureServices::TearDown();
    }
    CEssai* pclLit(CNoeudEssai* pRacine) {
        return pclVisite<CEssai>(CEssai::s_pclCreate(pRacine, eTYPEPROP_ELEMENT, nullptr, "root"));
    }
    static std::wstring S(const CXYString<wchar_t>& s) {
        return std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    }
    CArbreEssai m_arbre;
};

std::string sNoms(CXmlObjectMulti* p) {
    std::string s;
    for (CXmlObjectListe* l : p->mapGetProprietes().tabListes())
        s += std::string(s.empty() ? "" : ",") + l->pszGetNom() + "=" + std::to_string(l->nGetNbElement());
    return s;
}

}  // namespace

TEST_F(XmlObjectLie, ReadingMatchesRowsByPrefixThenNameIgnoringCase) {
    CNoeudEssai* r = m_arbre.pElement("root");
    m_arbre.pAttribut(r, "id", "pid", "p");     // p:id row
    m_arbre.pAttribut(r, "id", "nu");           // the bare id row
    m_arbre.pAttribut(r, "autre", "x");         // no row: left out
    m_arbre.pTexte("texte", r);                 // not an element: skipped
    m_arbre.pTexte("T1", m_arbre.pElement("TITLE", r));
    m_arbre.pTexte("T2", m_arbre.pElement("title", r, "atom"));  // prefixed, no row of its own
    m_arbre.pElement("inconnu", r);
    CNoeudEssai* sub = m_arbre.pElement("sub", r);
    m_arbre.pElement("rien", sub);
    CEssai* p = pclLit(r);
    EXPECT_EQ(sNoms(p), "p:id=1,id=1,title=2,sub=1");
    EXPECT_EQ(S(pclValeur<XmlObject::Texte>(p, "p:id")->m_Valeur), L"pid");
    EXPECT_EQ(S(pclValeur<XmlObject::Texte>(p, "title", 1)->m_Valeur), L"T2");
    // A sub-object with nothing described is temporary: not written anew.
    CEssai* s = pclVisite<CEssai>(p->pclGetPropriete("sub", 0));
    EXPECT_TRUE(s->mapGetProprietes().bEstVide());
    EXPECT_TRUE(s->vbEstObjetTemporaire());
    EXPECT_EQ(p->pclGetPropriete("title", -1), nullptr);
    EXPECT_EQ(p->pclGetPropriete("title", 2), nullptr);
    // Lists are named as their row and found, as rows are, whatever the case.
    EXPECT_EQ(p->pclGetPropriete("Title", 0), p->pclGetPropriete("title", 0));
    EXPECT_NE(p->pclGetPropriete("TITLE", 1), nullptr);
    // Writing a new tree: names as the rows spell them, attributes on the owner.
    CNoeudEssai* n = m_arbre.pElement("copie");
    CXErrorModule e;
    EXPECT_TRUE(p->vbCreateXml(n, 0, e));
    EXPECT_EQ(n->sTexte(), "<copie p:id=\"pid\" id=\"nu\"><title>T1</title><title>T2</title></copie>");
    p->vRelease();
}

// A row found by a prefix and a name is the same on a first look-up (a
// walk of the table) and on the next ones (kept for the thread), whatever
// the table asked before with the same name.
TEST_F(XmlObjectLie, RowLookUpsGiveTheSameRowFirstAndAgain) {
    auto* p = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "root"));
    auto* t = pclVisite<CEssaiTexte>(CEssaiTexte::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "note"));
    const std::string sLong(60, 'n');
    struct SCas {
        const char* pszPrefixe;
        const char* pszNom;
        const char* pszLigne;  // expected row of CEssai, null: none
    };
    const SCas aCas[] = {
        {"p", "id", "p:id"},       {"P", "ID", "p:id"},      {nullptr, "id", "id"},     {"", "Id", "id"},
        {"atom", "title", "title"},  // no "atom:title": the name alone
        {nullptr, "p:id", "p:id"}, {"x", "p:id", "p:id"},    {"p", "n", "n"},           {nullptr, "inconnu", nullptr},
        {nullptr, "lang", nullptr}, {nullptr, "t\xc3\xaftle", nullptr}, {nullptr, sLong.c_str(), nullptr},
        {nullptr, "", nullptr},
    };
    for (int nTour = 0; nTour < 2; ++nTour) {
        for (const SCas& c : aCas) {
            const stXmlPropriete* pst = p->_pclFindInDescription(c.pszPrefixe, c.pszNom);
            EXPECT_EQ(pst, p->_pclChercheDescription(c.pszPrefixe, c.pszNom ? c.pszNom : ""));
            EXPECT_STREQ(pst ? pst->pszNom : nullptr, c.pszLigne) << (c.pszPrefixe ? c.pszPrefixe : "") << ":" << c.pszNom;
        }
        // The same name in another table finds that table's row.
        const stXmlPropriete* pstLang = t->_pclFindInDescription(nullptr, "LANG");
        ASSERT_NE(pstLang, nullptr);
        EXPECT_EQ(pstLang, &CEssaiTexte::s_tab[0]);
        EXPECT_EQ(t->_pclFindInDescription(nullptr, "id"), nullptr);
    }
    t->vRelease();
    p->vRelease();
}

// A reading that leaves a message in its error object leaves the next
// reading an empty one.
TEST_F(XmlObjectLie, EachReadingStartsFromAnEmptyErrorObject) {
    for (int i = 0; i < 2; ++i) {
        XmlObjectDetail::CErreurLecture clLecture;
        CXError& e = clLecture.clGet();
        EXPECT_STREQ(e.pszGetUserMessage(), L"");
        EXPECT_FALSE(e.bEstErreur());
        e.AddUserMessage(L"lu");
        if (i == 1) e.SetErrorLevel(ERRORLEVEL_NONFATALE);
    }
    XmlObjectDetail::CErreurLecture clLecture;
    EXPECT_STREQ(clLecture.clGet().pszGetUserMessage(), L"");
    EXPECT_FALSE(clLecture.clGet().bEstErreur());
}

// A row's objects go to the list of the row's name whichever way it was
// made: named apart before reading, made by reading, or cloned.
TEST_F(XmlObjectLie, ARowFindsItsListMadeByNameReadingOrCopy) {
    CNoeudEssai* r = m_arbre.pElement("root");
    m_arbre.pTexte("T1", m_arbre.pElement("title", r));
    m_arbre.pTexte("5", m_arbre.pElement("n", r));
    CEssai* p = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "root"));
    p->pclCreateListe("title");
    p->SetNoeud(r);
    CXErrorModule e;
    p->vInit(e);
    EXPECT_EQ(sNoms(p), "title=1,n=1");
    // A copy's lists are found by their rows: a new object of a row joins them.
    auto* q = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "root"));
    *q = *p;
    ASSERT_NE(q->pclGetCreatePropriete("n", 1), nullptr);
    ASSERT_NE(q->pclGetCreatePropriete("title", 1), nullptr);
    EXPECT_EQ(sNoms(q), "title=2,n=2");
    q->vRelease();
    p->vRelease();
}

// A property read with one object holds it alone: looked up, it is the same
// object, and its list, made when first asked for (or when a second object
// comes), holds it first and stays the property's list.
TEST_F(XmlObjectLie, AnObjectAloneGetsItsListWhenAskedOrJoined) {
    CNoeudEssai* r = m_arbre.pElement("root");
    m_arbre.pAttribut(r, "id", "nu");
    m_arbre.pTexte("T1", m_arbre.pElement("title", r));
    m_arbre.pTexte("5", m_arbre.pElement("n", r));
    m_arbre.pTexte("6", m_arbre.pElement("n", r));
    CEssai* p = pclLit(r);
    const CMapProprietes& map = p->mapGetProprietes();
    ASSERT_EQ(map.tabEntrees().size(), 3u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(map.tabEntrees()[i].pclListe, nullptr) << i;
    ASSERT_NE(map.tabEntrees()[2].pclListe, nullptr);
    EXPECT_EQ(map.tabEntrees()[2].pclListe->nGetNbElement(), 2);
    CXmlObject* pclTitre = p->pclGetPropriete("title", 0);
    ASSERT_NE(pclTitre, nullptr);
    EXPECT_EQ(S(pclValeur<XmlObject::Texte>(p, "title")->m_Valeur), L"T1");
    EXPECT_EQ(p->pclGetPropriete("TITLE", 0), pclTitre);
    EXPECT_EQ(p->pclGetPropriete("title", 1), nullptr);
    EXPECT_EQ(map.tabEntrees()[1].pclListe, nullptr);
    // Asked for by its case-folded name, the list holds the object.
    CXmlObjectListe* pclListe = p->pclGetListe("Title");
    ASSERT_NE(pclListe, nullptr);
    EXPECT_STREQ(pclListe->pszGetNom(), "title");
    ASSERT_EQ(pclListe->nGetNbElement(), 1);
    EXPECT_EQ(pclListe->pclGetElement(0), pclTitre);
    EXPECT_EQ(p->pclGetListe("title"), pclListe);
    // A second object of an attribute alone joins it in a list, after it.
    CXmlObject* pclId = p->pclGetPropriete("id", 0);
    CXmlObject* pclId2 = p->pclGetCreatePropriete("id", 1);
    ASSERT_NE(pclId2, nullptr);
    ASSERT_NE(map.tabEntrees()[0].pclListe, nullptr);
    EXPECT_EQ(map.tabEntrees()[0].pclListe->pclGetElement(0), pclId);
    EXPECT_EQ(map.tabEntrees()[0].pclListe->pclGetElement(1), pclId2);
    EXPECT_EQ(sNoms(p), "id=2,title=1,n=2");
    // Reset: every object, alone or listed, given back (the tree's counts
    // are checked at the end).
    p->_vRAZ(nullptr, nullptr);
    EXPECT_TRUE(map.bEstVide());
    EXPECT_EQ(p->pclGetPropriete("title", 0), nullptr);
    p->vRelease();
}

// An object named by its row keeps the row's text; one named by any other
// text keeps a copy of it, whatever becomes of the caller's text.
TEST_F(XmlObjectLie, ObjectsKeepTheirRowsNameOrACopyOfAnother) {
    CNoeudEssai* r = m_arbre.pElement("root");
    m_arbre.pTexte("T1", m_arbre.pElement("title", r));
    CEssai* p = pclLit(r);
    CXmlObject* pclTitre = p->pclGetPropriete("title", 0);
    ASSERT_NE(pclTitre, nullptr);
    EXPECT_EQ(pclTitre->pszGetNom(), CEssai::s_tab[0].pszNom);
    auto pNom = std::make_unique<char[]>(8);
    std::memcpy(pNom.get(), "Title", 6);
    auto* pclAutre = XmlObject::Texte::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, p, pNom.get());
    auto* pclSansParent = XmlObject::Texte::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, pNom.get());
    pNom.reset();
    EXPECT_STREQ(pclAutre->pszGetNom(), "Title");
    EXPECT_STREQ(pclSansParent->pszGetNom(), "Title");
    auto* pclVide = XmlObject::Texte::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, p, nullptr);
    EXPECT_STREQ(pclVide->pszGetNom(), "");
    for (CXmlObject* q : {pclAutre, pclSansParent, pclVide}) q->vRelease();
    p->vRelease();
}

TEST_F(XmlObjectLie, LeafTextForms) {
    struct Cas {
        const char* pszNom;
        const char* pszTexte;
        bool bCDATA;
        const wchar_t* pszRelu;  // the value written back
        bool bTemporaire;
    };
    const Cas cas[] = {
        {"n", "TRUE", false, L"1", false},       {"n", " false ", false, L"0", false},
        {"n", "12abc", false, L"12", false},     {"n", "abc", false, L"0", false},
        {"n", "", false, L"0", false},           {"big", "-9007199254740993x", false, L"-9007199254740993", false},
        {"ttl", "90", false, L"90", false},      {"ttl", "1.5", false, L"1", false},
        {"ttl", "-2.5", false, L"-2", false},    {"title", "<a>", true, L"<a>", false},
        {"date", "hier", false, nullptr, true},  {"date", "", false, nullptr, true},
        {"date", "Sat, 06 Jan 2024 10:00:00 +0100", false, L"6 Jan 2024 09:00:00 Z", false},
    };
    for (const Cas& c : cas) {
        CNoeudEssai* r = m_arbre.pElement("root");
        m_arbre.pTexte(c.pszTexte, m_arbre.pElement(c.pszNom, r), c.bCDATA);
        CEssai* p = pclLit(r);
        CXmlObject* v = p->pclGetPropriete(c.pszNom, 0);
        ASSERT_NE(v, nullptr) << c.pszNom;
        EXPECT_EQ(v->vbEstObjetTemporaire(), c.bTemporaire) << c.pszTexte;
        if (c.pszRelu) {
            CXYString<wchar_t> s;
            CXErrorModule e;
            EXPECT_TRUE(v->vbGet(s, e));
            EXPECT_EQ(S(s), c.pszRelu) << c.pszNom << " " << c.pszTexte;
        }
        // An unreadable date is left out of a new tree.
        CNoeudEssai* n = m_arbre.pElement("x");
        CXErrorModule e;
        p->vbCreateXml(n, 0, e);
        EXPECT_EQ(n->m_fils.empty(), c.bTemporaire) << n->sTexte();
        p->vRelease();
    }
    EXPECT_EQ(pclLit(m_arbre.pElement("r"))->vRelease(), 0);
    // Durations in milliseconds; literal booleans are case-sensitive.
    CNoeudEssai* r = m_arbre.pElement("root");
    m_arbre.pAttribut(r, "ok", "True");
    m_arbre.pTexte("90", m_arbre.pElement("ttl", r));
    CEssai* p = pclLit(r);
    EXPECT_EQ(pclValeur<XmlObject::DureeMinutes>(p, "ttl")->m_Valeur.m_llDuree, 5400000);
    EXPECT_EQ(pclValeur<XmlObject::BooleenLiteral>(p, "ok")->m_Valeur.m_bValeur, 0);
    p->vRelease();
}

// A text leaf's value is its text decoded as the lenient UTF-8 decoder
// reads it, up to the first zero character, the same for an element's text
// (walked by handles or through child objects) and an attribute's value, on
// either side of the length decoded on the stack (128 bytes).
TEST_F(XmlObjectLie, TextLeavesDecodeTheirTextUpToAZeroWhateverTheirLength) {
    const std::string s127(127, 'x'), s128(128, 'y');
    std::string sAccents;
    for (int i = 0; i < 100; ++i) sAccents += "\xC3\xA9";
    struct SCas {
        std::string sTexte;
        std::wstring sAttendu;
    };
    const SCas aCas[] = {
        {"", L""},
        {"Andr\xC3\xA9 12", L"Andr\u00e9 12"},
        {"a\x80" "b", L"a?b"},           // a stray continuation byte
        {"\xE2\x82", L"?"},             // a sequence cut by the end
        {"\xC0\x80z", L""},             // an overlong zero ends the text
        {s127, std::wstring(127, L'x')},
        {s128, std::wstring(128, L'y')},
        {sAccents, std::wstring(100, L'\u00e9')},
    };
    for (const bool bSansJetons : {false, true}) {
        for (const SCas& c : aCas) {
            SCOPED_TRACE(c.sTexte.substr(0, 8) + (bSansJetons ? " (child objects)" : " (handles)"));
            CNoeudEssai* r = m_arbre.pElement("root");
            r->m_bSansJetons = bSansJetons;
            m_arbre.pAttribut(r, "id", c.sTexte);
            m_arbre.pTexte(c.sTexte, m_arbre.pElement("title", r));
            CEssai* p = pclLit(r);
            for (const char* pszNom : {"title", "id"}) {
                XmlObject::Texte* v = pclValeur<XmlObject::Texte>(p, pszNom);
                ASSERT_NE(v, nullptr) << pszNom;
                EXPECT_EQ(S(v->m_Valeur), c.sAttendu) << pszNom;
                EXPECT_EQ(v->m_Valeur.nGetLength(), static_cast<int>(c.sAttendu.size())) << pszNom;
                EXPECT_FALSE(v->vbEstObjetTemporaire()) << pszNom;
            }
            p->vRelease();
        }
    }
}

TEST_F(XmlObjectLie, ElementTextComesFromATextOrCDATAFirstChildOnly) {
    CNoeudEssai* r = m_arbre.pElement("root");
    CNoeudEssai* t = m_arbre.pElement("title", r);
    m_arbre.pElement("b", t);
    m_arbre.pTexte("apres", t);
    CNoeudEssai* t2 = m_arbre.pElement("title", r);
    m_arbre.pTexte("avant", t2);
    m_arbre.pElement("b", t2);
    m_arbre.pTexte("seul", m_arbre.pElement("title", r));
    CEssai* p = pclLit(r);
    XmlObject::Texte* v = pclValeur<XmlObject::Texte>(p, "title");
    EXPECT_EQ(v->m_Valeur.nGetLength(), 0);
    EXPECT_FALSE(v->vbEstObjetTemporaire()) << "an empty text is still a value";
    EXPECT_EQ(S(pclValeur<XmlObject::Texte>(p, "title", 1)->m_Valeur), L"avant");
    EXPECT_EQ(S(pclValeur<XmlObject::Texte>(p, "title", 2)->m_Valeur), L"seul");
    p->vRelease();
}

TEST_F(XmlObjectLie, WriteBackChangesOnlyWhatDiffersAndAppendsNewEntries) {
    CNoeudEssai* r = m_arbre.pElement("root");
    CNoeudEssai* t = m_arbre.pElement("title", r);
    m_arbre.pTexte("Titre", t);
    m_arbre.pElement("inconnu", r);
    CNoeudEssai* note = m_arbre.pElement("note", r);
    m_arbre.pAttribut(note, "lang", "fr");
    m_arbre.pTexte("texte", note);
    CEssai* p = pclLit(r);
    CXErrorModule e;
    EXPECT_FALSE(p->vbApplyToXml(e)) << "nothing changed";
    EXPECT_EQ(t->m_nEcritures, 0);
    p->SetPropriete("title", 0, L"TITRE");
    CEssaiTexte* pNote = pclVisite<CEssaiTexte>(p->pclGetPropriete("note", 0));
    pNote->SetPropriete("lang", 0, L"en");
    EXPECT_TRUE(p->vbApplyToXml(e));
    EXPECT_EQ(t->m_nEcritures, 1) << "a change of case is a change";
    EXPECT_EQ(note->sTexte(), "<note lang=\"en\">texte</note>");
    // A new entry is appended and bound; the next write-back updates it in place.
    p->pclGetCreatePropriete("n", 3)->vbSet(L"7", e);
    EXPECT_EQ(p->pclGetListe("n")->nGetNbElement(), 1);
    EXPECT_TRUE(p->vbApplyToXml(e));
    EXPECT_EQ(r->sTexte(), "<root><title>TITRE</title><inconnu></inconnu><note lang=\"en\">texte</note><n>7</n></root>");
    p->pclGetPropriete("n", 0)->vbSet(L"8", e);
    EXPECT_TRUE(p->vbApplyToXml(e));
    EXPECT_EQ(r->m_fils.size(), 4u);
    // An entry removed from its list stays in the tree.
    p->pclGetListe("title")->Supprime(0);
    EXPECT_FALSE(p->vbApplyToXml(e));
    EXPECT_EQ(r->sTexte(), "<root><title>TITRE</title><inconnu></inconnu><note lang=\"en\">texte</note><n>8</n></root>");
    p->vRelease();
}

// A child element's leaf lets go of its element once read and finds it
// again from its parent's node when it is written or asked for its node;
// objects with properties and attribute leaves keep theirs.
TEST_F(XmlObjectLie, LeavesFindTheirElementAgainFromTheirParent) {
    for (const bool bSansJetons : {false, true}) {
        SCOPED_TRACE(bSansJetons ? "walked through child objects" : "walked by handles");
        CNoeudEssai* r = m_arbre.pElement("root");
        r->m_bSansJetons = bSansJetons;
        m_arbre.pAttribut(r, "id", "nu");
        CNoeudEssai* t = m_arbre.pElement("title", r);
        m_arbre.pTexte("Titre", t);
        CNoeudEssai* n = m_arbre.pElement("n", r);
        m_arbre.pTexte("5", n);
        CNoeudEssai* sub = m_arbre.pElement("sub", r);
        m_arbre.pTexte("S", m_arbre.pElement("title", sub));
        CEssai* p = pclLit(r);
        EXPECT_EQ(t->m_nRef, 0);
        EXPECT_EQ(n->m_nRef, 0);
        // Walked by handles, an object whose properties are all leaves lets
        // go of its node with them.
        EXPECT_EQ(sub->m_nRef, bSansJetons ? 2 : 0) << "an object with properties keeps its node, its leaf holds it too";
        EXPECT_GT(r->m_nRef, 0);
        EXPECT_EQ(r->m_nParcours > 0, !bSansJetons);
        CXmlObject* pTitre = p->pclGetPropriete("title", 0);
        EXPECT_FALSE(pTitre->vbIsNouvelObjet());
        EXPECT_EQ(pclValeur<XmlObject::Entier>(p, "n")->m_Valeur, 5);
        // Asked for, the node is the element, and stays held from then on.
        EXPECT_EQ(pTitre->piGetNoeud(), t);
        EXPECT_EQ(t->m_nRef, 1);
        // Written back into the element found again, not as a new one.
        p->SetPropriete("n", 0, L"6");
        CXErrorModule e;
        EXPECT_TRUE(p->vbApplyToXml(e));
        EXPECT_EQ(n->m_nEcritures, 1);
        EXPECT_EQ(r->sTexte(), "<root id=\"nu\"><title>Titre</title><n>6</n><sub><title>S</title></sub></root>");
        // A copy of a leaf is unbound.
        CXmlObject* pCopie = pclValeur<XmlObject::Texte>(p, "title")->vpclClone(nullptr);
        EXPECT_TRUE(pCopie->vbIsNouvelObjet());
        pCopie->vRelease();
        p->vRelease();
    }
}

TEST_F(XmlObjectLie, PartsOfOnlyLeavesFindTheirElementAgainThroughTheirParent) {
    CNoeudEssai* r = m_arbre.pElement("root");
    CNoeudEssai* sub = m_arbre.pElement("sub", r);
    m_arbre.pAttribut(sub, "id", "a");
    CNoeudEssai* t = m_arbre.pElement("title", sub);
    m_arbre.pTexte("S", t);
    CNoeudEssai* n = m_arbre.pElement("n", sub);
    m_arbre.pTexte("1", n);
    // A part holding a part keeps its node; the inner one lets go of its own.
    CNoeudEssai* ext = m_arbre.pElement("sub", r);
    CNoeudEssai* in = m_arbre.pElement("sub", ext);
    m_arbre.pTexte("I", m_arbre.pElement("title", in));
    CEssai* p = pclLit(r);
    EXPECT_EQ(sub->m_nRef, 0);
    EXPECT_EQ(t->m_nRef, 0);
    EXPECT_EQ(in->m_nRef, 0);
    EXPECT_GT(ext->m_nRef, 0);
    CEssai* s = pclVisite<CEssai>(p->pclGetPropriete("sub", 0));
    CXErrorModule e;
    CXYString<wchar_t> v;
    ASSERT_TRUE(s->pclGetPropriete("id", 0)->vbGet(v, e));
    EXPECT_EQ(S(v), L"a");
    EXPECT_FALSE(s->vbIsNouvelObjet());
    EXPECT_FALSE(s->pclGetPropriete("title", 0)->vbIsNouvelObjet());
    // Each finds its own node again: the attribute its element, the leaf
    // its child element, the part its element.
    EXPECT_EQ(s->pclGetPropriete("id", 0)->piGetNoeud(), sub);
    EXPECT_EQ(s->pclGetPropriete("title", 0)->piGetNoeud(), t);
    EXPECT_EQ(s->piGetNoeud(), sub);
    // Written back where they stand.
    s->SetPropriete("n", 0, L"2");
    s->SetPropriete("id", 0, L"b");
    EXPECT_TRUE(p->vbApplyToXml(e));
    EXPECT_EQ(n->m_nEcritures, 1);
    EXPECT_EQ(r->sTexte(),
              "<root><sub id=\"b\"><title>S</title><n>2</n></sub><sub><sub><title>I</title></sub></sub></root>");
    p->vRelease();

    // A part whose element left the tree finds no node, nor do its leaves.
    CNoeudEssai* r2 = m_arbre.pElement("root");
    CNoeudEssai* sub2 = m_arbre.pElement("sub", r2);
    m_arbre.pAttribut(sub2, "id", "c");
    m_arbre.pTexte("T", m_arbre.pElement("title", sub2));
    CEssai* q = pclLit(r2);
    sub2->vDetacheNoeud();
    CEssai* s2 = pclVisite<CEssai>(q->pclGetPropriete("sub", 0));
    EXPECT_EQ(s2->pclGetPropriete("title", 0)->piGetNoeud(), nullptr);
    EXPECT_EQ(s2->pclGetPropriete("id", 0)->piGetNoeud(), nullptr);
    EXPECT_EQ(s2->piGetNoeud(), nullptr);
    q->vRelease();
}

TEST_F(XmlObjectLie, NewTreeFollowsCreationOrderAndDropsFailedChildren) {
    CEssai* p = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "root"));
    CXErrorModule e;
    p->SetPropriete("n", 0, L"3");
    p->SetPropriete("ID", 0, L"i");  // written as an attribute under the caller's spelling
    p->SetPropriete("title", 0, L"t");
    p->SetPropriete("inconnu", 0, L"x");  // no row: nothing
    CXmlObject* note = p->pclGetCreatePropriete("note", 0);  // a text of its own: written even empty
    (void)note;
    EXPECT_EQ(sNoms(p), "n=1,id=1,title=1,note=1");
    CNoeudEssai* n = m_arbre.pElement("root");
    EXPECT_TRUE(p->vbCreateXml(n, 1, e));
    EXPECT_EQ(n->sTexte(), "<root ID=\"i\"><n>3</n><title>t</title><note></note></root>");
    EXPECT_EQ(p->piGetNoeud(), n) << "bound to the node";
    // A child that cannot be made fails the write.
    CEssai* q = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "root"));
    q->SetPropriete("title", 0, L"t");
    CNoeudEssai* refus = m_arbre.pElement("root");
    refus->m_bRefuseFils = true;
    EXPECT_FALSE(q->vbCreateXml(refus, 1, e));
    EXPECT_EQ(q->piGetNoeud(), nullptr);
    q->vRelease();
    p->vRelease();
}

TEST_F(XmlObjectLie, AssignCopiesEveryListUnbound) {
    CNoeudEssai* r = m_arbre.pElement("root");
    m_arbre.pTexte("a", m_arbre.pElement("title", r));
    m_arbre.pTexte("1", m_arbre.pElement("n", m_arbre.pElement("sub", r)));
    CEssai* p = pclLit(r);
    CEssai* c = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "copie"));
    c->SetPropriete("big", 0, L"5");
    *c = *p;
    EXPECT_EQ(sNoms(c), "title=1,sub=1");
    EXPECT_EQ(c->piGetNoeud(), nullptr);
    CXmlObject* t = c->pclGetPropriete("title", 0);
    EXPECT_NE(t, p->pclGetPropriete("title", 0));
    EXPECT_EQ(t->piGetNoeud(), nullptr);
    EXPECT_EQ(t->pclGetParent(), c);
    CEssai* s = pclVisite<CEssai>(c->pclGetPropriete("sub", 0));
    EXPECT_EQ(s->pclGetParent(), c);
    EXPECT_EQ(pclValeur<XmlObject::Entier>(s, "n")->m_Valeur, 1);
    c->vRelease();
    p->vRelease();
}

TEST_F(XmlObjectLie, FinderComparesTextsLoosely) {
    CEssai* p = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "root"));
    for (const wchar_t* psz : {L"Alpha", L"  \u00e9T\u00c9  ", L"beta"}) {
        CEssai* s = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, p, "sub"));
        s->SetPropriete("title", 0, psz);
        s->SetPropriete("n", 0, L"1");
        p->_vAjoutePropriete("sub", s);
    }
    CXmlObjectListe* l = p->pclGetListe("sub");
    FctFind::Texte f("title", L"ETE");
    EXPECT_EQ(l->pclFind(&f, 0), l->pclGetElement(1));
    EXPECT_EQ(l->pclFind(&f, 1), nullptr);
    FctFind::Texte nombre("n", L"1");
    EXPECT_EQ(l->pclFind(&nombre, 0), nullptr) << "a number is never found";
    EXPECT_EQ(l->pclFind(nullptr, 0), nullptr);
    EXPECT_EQ(S(CXmlObjectMulti::_clSupprimeRCDebut(CXYString<wchar_t>(L"\n \t\v\fmot  "))), L"mot  ");
    EXPECT_EQ(S(CXmlObjectMulti::_clSupprimeRCDebut(CXYString<wchar_t>(L" \r\n"))), L"");
    p->vRelease();
}

namespace {

// An operation that records its runs and fails when asked.
class COperationEssai final : public IUpdateOperation {
public:
    COperationEssai(CXmlObjectMulti* pObjet, eUPDATEOPS e, std::vector<std::string>* pJournal, std::string sNom)
        : m_pObjet(pObjet), m_e(e), m_pJournal(pJournal), m_sNom(std::move(sNom)) {}
    void operator()(CGoogleConnexion*, IVM*, CXError* pclErreur) override {
        m_pJournal->push_back(m_sNom);
        if (m_bEchoue) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    }
    CXmlObjectMulti* pclGetObjet() override { return m_pObjet; }
    eUPDATEOPS eGetOperationId() override { return m_e; }
    IUpdateOperation* vpclCopie(CXmlObjectMulti*, CXmlObjectMulti* pObjet) override {
        return new COperationEssai(pObjet, m_e, m_pJournal, m_sNom + "'");
    }
    bool vbRecursif() override { return false; }
    void vRemplace(IUpdateOperation*) override {}
    CXmlObjectMulti* m_pObjet;
    eUPDATEOPS m_e;
    std::vector<std::string>* m_pJournal;
    std::string m_sNom;
    bool m_bEchoue = false;
};

}  // namespace

TEST_F(XmlObjectLie, UpdateQueue) {
    CEssai* a = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "a"));
    CEssai* b = pclVisite<CEssai>(CEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "b"));
    std::vector<std::string> journal;
    CUpdatesManager& q = a->clGetUpdates();
    auto Ajoute = [&](CXmlObjectMulti* o, eUPDATEOPS e, const char* psz, int bDevant = 0) {
        auto* p = new COperationEssai(o, e, &journal, psz);
        q.Ajoute(p, bDevant);
        p->dwRelease();
        return p;
    };
    Ajoute(a, eUPDATE_MODIF, "m");
    Ajoute(a, eUPDATE_MODIF, "m2");  // same object and kind: not queued
    Ajoute(a, eUPDATE_SUPPR, "s");
    Ajoute(b, eUPDATE_AJOUT, "aj", 1);
    ASSERT_EQ(q.nGetNbOperations(), 3);
    EXPECT_EQ(static_cast<COperationEssai*>(q.pclGetOperation(0))->m_sNom, "aj");
    EXPECT_EQ(q.pclGetOperation(eUPDATE_SUPPR, b), nullptr);
    EXPECT_TRUE(q.bHasOperations(eUPDATE_AJOUT));
    // Runs nothing without a connection or after an error.
    CXErrorModule e;
    q.doOperations(nullptr, reinterpret_cast<IVM*>(1), &e);
    CXErrorModule eDeja;
    eDeja.SetErrorLevel(ERRORLEVEL_NONFATALE);
    q.doOperations(reinterpret_cast<CGoogleConnexion*>(1), reinterpret_cast<IVM*>(1), &eDeja);
    EXPECT_TRUE(journal.empty());
    // The second fails: the first goes, the second and third stay.
    static_cast<COperationEssai*>(q.pclGetOperation(1))->m_bEchoue = true;
    q.doOperations(reinterpret_cast<CGoogleConnexion*>(1), reinterpret_cast<IVM*>(1), &e);
    EXPECT_EQ(journal, (std::vector<std::string>{"aj", "m"}));
    EXPECT_TRUE(e.bEstErreur());
    ASSERT_EQ(q.nGetNbOperations(), 2);
    // Copies for another object; then clearing by mask keeps the rest in order.
    b->clGetUpdates().CopieOps(a, b, nullptr, nullptr);
    EXPECT_EQ(b->clGetUpdates().nGetNbOperations(), 2);
    EXPECT_EQ(static_cast<COperationEssai*>(b->clGetUpdates().pclGetOperation(0))->pclGetObjet(), b);
    q.ClearOps(static_cast<eUPDATEOPS>(eUPDATE_AJOUT | eUPDATE_MODIF));
    ASSERT_EQ(q.nGetNbOperations(), 1);
    EXPECT_EQ(static_cast<COperationEssai*>(q.pclGetOperation(0))->m_sNom, "s");
    // Reset empties the queue.
    a->_vRAZ(nullptr, nullptr);
    EXPECT_FALSE(q.bHasOperations());
    b->vRelease();
    a->vRelease();
}

// Names are looked up in order while the lists are few and indexed beyond:
// either way a second list of a known name stays reachable only by
// iteration, and a look-up finds the first.
TEST(MapProprietes, LookUpsFindTheFirstListOfANameBeforeAndAfterTheIndex) {
    CMapProprietes map;
    std::vector<CXmlObjectListe*> premieres;
    auto Ajoute = [&](const std::string& s) {
        auto* p = new CXmlObjectListe(s.c_str());
        p->AddRef();
        map.Ajoute(p);
        return p;
    };
    for (int i = 0; i < 40; ++i) {
        premieres.push_back(Ajoute("p" + std::to_string(i)));
        if (i == 3 || i == 20) Ajoute("p1");  // a second "p1", before and after the index is made
        for (int k = 0; k <= i; ++k) ASSERT_EQ(map.pclGet(("p" + std::to_string(k)).c_str()), premieres[k]) << i << " " << k;
        EXPECT_EQ(map.pclGet("absent"), nullptr);
    }
    EXPECT_EQ(map.tabListes().size(), 42u);
    EXPECT_EQ(map.pclGet(nullptr), nullptr);
    map.Vide(0);
    EXPECT_TRUE(map.bEstVide());
    EXPECT_EQ(map.pclGet("p1"), nullptr);
}

// A list keeps its first object in place and moves to a block beyond: every
// change of order (add, insert, move, remove, empty and fill again, copy)
// gives the order a plain vector gives, across that boundary.
class XmlObjectListeOrdre : public CFixtureServices {};

TEST_F(XmlObjectListeOrdre, ChangesOfOrderMatchAPlainVectorAcrossTheInPlaceBoundary) {
    struct STCas {
        const char* pszNom;
        std::vector<int> ajouts;  // texts added in order
        char cOperation;          // 'i' insert, 'd' move, 's' remove, 'v' empty then add two, 'c' copy
        int a;
        int b;
    };
    const STCas cas[] = {
        {"insert into an empty list", {}, 'i', 0, 0},
        {"insert before the one in place", {1}, 'i', 0, 0},
        {"insert after the one in place", {1}, 'i', 5, 0},
        {"insert between", {1, 2, 3}, 'i', 1, 0},
        {"move the last first", {1, 2, 3, 4}, 'd', 3, 0},
        {"move the first last", {1, 2, 3}, 'd', 0, 2},
        {"remove the one in place", {1}, 's', 0, 0},
        {"remove from a block", {1, 2, 3}, 's', 1, 0},
        {"remove out of range", {1, 2}, 's', 2, 0},
        {"empty one in place, fill", {1}, 'v', 0, 0},
        {"empty a block, fill", {1, 2, 3, 4, 5}, 'v', 0, 0},
        {"copy one", {1}, 'c', 0, 0},
        {"copy a block", {1, 2, 3}, 'c', 0, 0},
    };
    auto Texte = [](int n) {
        auto* p = new XmlObject::Texte(nullptr, eTYPEPROP_ELEMENT, nullptr, "t");
        CXErrorModule e;
        p->vbSet(std::to_wstring(n).c_str(), e);
        return p->vpclGetXmlObject();
    };
    auto Ordre = [](const CXmlObjectListe& l) {
        std::vector<int> v;
        for (int i = 0; i < l.nGetNbElement(); ++i) {
            CXYString<wchar_t> s;
            CXErrorModule e;
            l.pclGetElement(i)->vbGet(s, e);
            v.push_back(std::stoi(std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength()))));
        }
        return v;
    };
    for (const STCas& c : cas) {
        auto* l = new CXmlObjectListe("t");
        l->AddRef();
        std::vector<int> attendu = c.ajouts;
        for (int n : c.ajouts) l->Ajoute(Texte(n));
        switch (c.cOperation) {
            case 'i':
                l->Insere(c.a, Texte(9));
                attendu.insert(attendu.begin() + std::min<size_t>(static_cast<size_t>(c.a), attendu.size()), 9);
                break;
            case 'd': {
                l->Deplace(c.a, c.b);
                const int n = attendu[static_cast<size_t>(c.a)];
                attendu.erase(attendu.begin() + c.a);
                attendu.insert(attendu.begin() + c.b, n);
                break;
            }
            case 's':
                l->Supprime(c.a);
                if (static_cast<size_t>(c.a) < attendu.size()) attendu.erase(attendu.begin() + c.a);
                break;
            case 'v':
                l->SupprimeTout();
                EXPECT_EQ(l->nGetNbElement(), 0) << c.pszNom;
                l->Ajoute(Texte(7));
                l->Ajoute(Texte(8));
                attendu = {7, 8};
                break;
            case 'c': {
                CXmlObjectListe* pclCopie = l->vpclClone(nullptr);
                EXPECT_EQ(Ordre(*pclCopie), attendu) << c.pszNom;
                pclCopie->vRelease();
                break;
            }
        }
        EXPECT_EQ(Ordre(*l), attendu) << c.pszNom;
        EXPECT_EQ(l->pclGetElement(l->nGetNbElement()), nullptr) << c.pszNom;
        l->vRelease();
    }
}
