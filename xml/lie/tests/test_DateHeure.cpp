// The RFC 3339 date-time leaf and the flag leaf over the framework's test
// tree: binding, write-back only of a changed value, clones and reset; the
// flag's readings of "true", "false", numbers and other words.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/testing/TestSupport.h"
#include "xml/lie/tests/ArbreEssai.h"
#include "xml/lie/tests/ObjetsEssai.h"

using namespace lietest;

namespace {

// An entry with an "updated" child and a "primary" attribute.
class CEntreeDate final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 2 };
    static const stXmlPropriete s_tab[];
    CEntreeDate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CXmlObjectMulti(piNoeud, eType, pclParent, s_tab, 2, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        auto* p = new CEntreeDate(piNoeud, eType, pclParent, pszNom);
        CXErrorModule clErreur;
        p->vInit(clErreur);
        return p->vpclGetXmlObject();
    }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override { pclVisiteur->Pose(this); }
    CXmlObject* vpclClone(CXmlObjectMulti*) override { return nullptr; }
};
const stXmlPropriete CEntreeDate::s_tab[] = {{"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
                                             {"primary", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ATTRIBUT}};

class LeafDateHeure : public CFixtureServices {
protected:
    void TearDown() override {
        EXPECT_TRUE(m_arbre.bReferencesRendues()) << "a node reference was kept or given back twice";
        CFixtureServices::TearDown();
    }
    // An entry whose "updated" holds the text (no child for null).
    CEntreeDate* pclLitDate(const char* pszTexte, CNoeudEssai** ppDate = nullptr) {
        CNoeudEssai* r = m_arbre.pElement("entry");
        CNoeudEssai* d = m_arbre.pElement("updated", r);
        if (pszTexte) m_arbre.pTexte(pszTexte, d);
        if (ppDate) *ppDate = d;
        return pclVisite<CEntreeDate>(CEntreeDate::s_pclCreate(r, eTYPEPROP_ELEMENT, nullptr, "entry"));
    }
    static XmlObject::DateHeure* pclDate(CXmlObjectMulti* p) {
        CVisiteur v;
        if (CXmlObject* pcl = p->pclGetPropriete("updated", 0)) pcl->vAccepte(&v);
        return static_cast<XmlObject::DateHeure*>(v.m_tabSlots[CVisiteur::eSLOT_DATEHEURE]);
    }
    static std::string sTexteDe(const XmlObject::DateHeure* p) {
        CXYString<wchar_t> s;
        CXErrorModule e;
        p->vbGet(s, e);
        return sUTF8(s.pszGet());
    }
    CArbreEssai m_arbre;
};

}  // namespace

// Each text binds, and a value nobody changed is never written back, even
// where our own text form would differ from the server's.
TEST_F(LeafDateHeure, BindsEveryTextAndWritesBackOnlyChanges) {
    struct {
        const char* pszNoeud;
        const char* pszValeur;  // our text form of the bound value
        int bDateSeule;
    } const cas[] = {
        {"2024-05-01T08:00:00.000Z", "2024-05-01T08:00:00.000Z", 0},
        {"2024-05-01T08:00:00Z", "2024-05-01T08:00:00.000Z", 0},
        {"2024-05-01T10:00:00+02:00", "2024-05-01T10:00:00.000+02:00", 0},
        {"2024-05-01", "2024-05-01Z", 1},
        {"", "0000-00-00T00:00:00.000Z", 0},
        {nullptr, "0000-00-00T00:00:00.000Z", 0},
        {"2024-13-45T99:00:00Z", "0000-00-00T00:00:00.000Z", 0},
        {"not a date", "0000-00-00T00:00:00.000Z", 0},
    };
    for (const auto& c : cas) {
        CNoeudEssai* d = nullptr;
        CEntreeDate* p = pclLitDate(c.pszNoeud, &d);
        XmlObject::DateHeure* v = pclDate(p);
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->vbEstObjetTemporaire()) << "bound, even to the empty value";
        EXPECT_EQ(v->m_Valeur.m_bDateSeule, c.bDateSeule);
        EXPECT_EQ(sTexteDe(v), c.pszValeur) << (c.pszNoeud ? c.pszNoeud : "(none)");
        CXErrorModule e;
        EXPECT_FALSE(p->vbApplyToXml(e)) << (c.pszNoeud ? c.pszNoeud : "(none)");
        EXPECT_EQ(d->m_nEcritures, 0);
        // A changed value is written in our text form.
        v->m_Valeur.m_clDateTime.Set(2025, 1, 2, 3, 4, 5, 6);
        v->m_Valeur.m_bDateSeule = 0;
        EXPECT_TRUE(p->vbApplyToXml(e));
        EXPECT_EQ(d->sTexte(), "<updated>2025-01-02T03:04:05.006" +
                                   std::string(v->m_Valeur.m_nZoneHeures ? "+02:00" : "Z") + "</updated>");
        p->vRelease();
    }
}

TEST_F(LeafDateHeure, CloneAndResetAreNotTemporary) {
    CEntreeDate* p = pclLitDate("2024-05-01T08:00:00.250-05:30");
    XmlObject::DateHeure* v = pclDate(p);
    CXmlObject* pclCopie = v->vpclClone(p);
    CVisiteur vis;
    pclCopie->vAccepte(&vis);
    auto* c = static_cast<XmlObject::DateHeure*>(vis.m_tabSlots[CVisiteur::eSLOT_DATEHEURE]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->piGetNoeud(), nullptr);
    EXPECT_FALSE(c->vbEstObjetTemporaire());
    EXPECT_EQ(sTexteDe(c), "2024-05-01T08:00:00.250-05:30");
    c->_vRAZ(nullptr, nullptr);
    EXPECT_FALSE(c->vbEstObjetTemporaire());
    EXPECT_EQ(sTexteDe(c), "0000-00-00T00:00:00.000Z");
    // A new leaf made for a new element writes the empty value's text.
    CNoeudEssai* n = m_arbre.pElement("updated");
    CXErrorModule e;
    EXPECT_TRUE(c->vbCreateXml(n, 1, e));
    EXPECT_EQ(n->sTexte(), "<updated>0000-00-00T00:00:00.000Z</updated>");
    pclCopie->vRelease();
    p->vRelease();
}

// "true" and "false" in any case, else a decimal number (0 for a word).
TEST_F(LeafDateHeure, FlagReadings) {
    struct {
        const char* pszTexte;
        int nValeur;
    } const cas[] = {{"true", 1}, {"TRUE", 1}, {"1", 1}, {"False", 0}, {"false", 0},
                     {"yes", 0},  {"", 0},     {"7", 7}, {"0", 0}};
    for (const auto& c : cas) {
        CNoeudEssai* r = m_arbre.pElement("entry");
        m_arbre.pAttribut(r, "primary", c.pszTexte);
        CEntreeDate* p = pclVisite<CEntreeDate>(CEntreeDate::s_pclCreate(r, eTYPEPROP_ELEMENT, nullptr, "entry"));
        CVisiteur v;
        p->pclGetPropriete("primary", 0)->vAccepte(&v);
        auto* b = static_cast<XmlObject::Booleen*>(v.m_tabSlots[CVisiteur::eSLOT_BOOLEEN]);
        ASSERT_NE(b, nullptr) << c.pszTexte;
        EXPECT_EQ(b->m_Valeur, c.nValeur) << c.pszTexte;
        EXPECT_EQ(b->m_bAValeur, 1);
        // Written back in decimal once changed.
        b->m_Valeur = b->m_Valeur ? 0 : 1;
        CXErrorModule e;
        p->vbApplyToXml(e);
        EXPECT_EQ(r->pclAttribut("primary")->m_sValeur, c.nValeur ? "0" : "1") << c.pszTexte;
        p->vRelease();
    }
}
