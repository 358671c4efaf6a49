// The Google objects' base: dotted names from JSON answers read by the XML
// module's reader, the synchronisation states, and the collection views
// over an owner's member array.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/CMosaGglBase.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"

namespace {

std::string Etroit(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// What the test objects answer alike: themselves, of the type T::ms_piType.
template <class T>
class CObjetTest : public CCMosaGglBase {
public:
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return T::ms_piType; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante*) override {}
    size_t __vnGetTailleTotale() override { return sizeof(T); }
    void _vRAZ() override {}

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>&, CAny&) override {}
};
char gcTypeEssai, gcAutreType;

// A Google object of the test: records the names and text values it is
// handed, and the arrays.
class CObjetEssai final : public CObjetTest<CObjetEssai> {
public:
    static inline ITypeDescription* ms_piType = reinterpret_cast<ITypeDescription*>(&gcTypeEssai);
    std::vector<std::pair<std::string, std::string>> m_tabValeurs;
    std::vector<std::string> m_tabTableaux;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override {
        const wchar_t* psz = nullptr;
        std::string sValeur = "(other)";
        if (s_bEstTexte(clValeur) && clValeur.nGetPCWSTR(&psz) == 0) sValeur = Etroit(psz);
        m_tabValeurs.emplace_back(Etroit(sNom.pszGet()), sValeur);
    }
    void _vSetTableauFromJSON(const CXYString<wchar_t>& sNom, ITableauJSON&) override {
        m_tabTableaux.push_back(Etroit(sNom.pszGet()));
    }
};

// An object of another language type.
class CAutreObjet final : public CObjetTest<CAutreObjet> {
public:
    static inline ITypeDescription* ms_piType = reinterpret_cast<ITypeDescription*>(&gcAutreType);
};

// An object of the test keeping the texts of its values, and whether each
// shared the value's buffer.
class CTextes final : public CObjetTest<CTextes> {
public:
    static inline ITypeDescription* ms_piType = reinterpret_cast<ITypeDescription*>(&gcTypeEssai);
    std::vector<CXYString<wchar_t>> m_tabTextes;
    std::vector<bool> m_tabPartages;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>&, CAny& clValeur) override {
        const wchar_t* psz = nullptr;
        CXYString<wchar_t> s = s_sTexte(clValeur);
        m_tabPartages.push_back(s_bEstTexte(clValeur) && clValeur.nGetPCWSTR(&psz) == 0 && psz == s.pGetData());
        m_tabTextes.push_back(std::move(s));
    }
};

// An object of the test keeping every name it is handed, as a string
// sharing the visitor's buffer.
class CNomsGardes final : public CObjetTest<CNomsGardes> {
public:
    static inline ITypeDescription* ms_piType = reinterpret_cast<ITypeDescription*>(&gcTypeEssai);
    std::vector<CXYString<wchar_t>> m_tabNoms;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny&) override { m_tabNoms.push_back(sNom); }
};

class MosaGgl : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    // Walks a JSON text with the object's visitor; false when it does not parse.
    static bool Remplit(CCMosaGglBase& cl, const std::string& sJSON) {
        _CXErrorModule60 e;
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(sJSON.c_str(), &e);
        if (!pi) return false;
        pi->veParcourt(cl);
        pi->vRelease();
        return true;
    }
};

using Valeurs = std::vector<std::pair<std::string, std::string>>;

TEST_F(MosaGgl, DottedNamesAndTheStateOfAFill) {
    struct Cas {
        const char* pszJSON;
        Valeurs valeurs;
        std::vector<std::string> tableaux;
        int nEtat;  // after the fill, from a new object (5)
    };
    const Cas cas[] = {
        {R"({"start":{"date":"2027-01-01","timeZone":"UTC"}})", {{"start.date", "2027-01-01"}, {"start.timeZone", "UTC"}}, {}, 0},
        {R"({"reminders":{"useDefault":true,"overrides":[{"method":"email"}]}})", {{"reminders.useDefault", "(other)"}},
         {"reminders.overrides"}, 0},
        {R"({"a":{"b":{"c":"1"}},"x":"2"})", {{"a.b.c", "1"}, {"x", "2"}}, {}, 0},
        // The name after a deeper object, after a sibling object of another
        // length and after the top level again: no part of an older path.
        {R"({"a":{"b":{"c":"1"},"d":"2"},"ef":{"ghij":"3","k":"4"},"l":"5","m":{"n":"6"}})",
         {{"a.b.c", "1"}, {"a.d", "2"}, {"ef.ghij", "3"}, {"ef.k", "4"}, {"l", "5"}, {"m.n", "6"}}, {}, 0},
        {R"({"items":["u","v"],"n":3,"z":null})", {{"n", "(other)"}, {"z", "(other)"}}, {"items"}, 0},
        // Nothing received: the state stays.
        {R"({})", {}, {}, 5},
        {R"({"o":{}})", {}, {}, 5},
        {R"({"inconnu":"t"})", {{"inconnu", "t"}}, {}, 0},
        {R"({"é":{"ü":"ñ"}})", {{"\xe9.\xfc", "\xf1"}}, {}, 0},
    };
    for (const Cas& c : cas) {
        auto* pcl = new CObjetEssai;
        ASSERT_TRUE(Remplit(*pcl, c.pszJSON)) << c.pszJSON;
        EXPECT_EQ(pcl->m_tabValeurs, c.valeurs) << c.pszJSON;
        EXPECT_EQ(pcl->m_tabTableaux, c.tableaux) << c.pszJSON;
        EXPECT_EQ(pcl->eGetEtatSynchro(), c.nEtat) << c.pszJSON;
        pcl->vRelease();
    }
}

// The visitor writes each name into its own buffer in place: a name the
// object kept is never written over, whatever comes after it (names of the
// same object, a longer one, the top level again).
TEST_F(MosaGgl, KeptNamesStayAsTheyWere) {
    auto* pcl = new CNomsGardes;
    const std::string sLong(40, 'l');
    ASSERT_TRUE(Remplit(*pcl, R"({"a":{"b":"1","cd":"2"},")" + sLong + R"(":"3","e":{"f":"4"},"g":"5"})"));
    std::vector<std::string> tab;
    for (const CXYString<wchar_t>& s : pcl->m_tabNoms) tab.push_back(Etroit(s.pszGet()));
    EXPECT_EQ(tab, (std::vector<std::string>{"a.b", "a.cd", sLong, "e.f", "g"}));
    pcl->vRelease();
}

// The text of a value shares the value's buffer; a text with a zero is cut
// there (as a copy of its start); any other value gives the empty text. The
// texts outlive the JSON tree.
TEST_F(MosaGgl, TextValuesShareTheirBufferUpToAZero) {
    auto* pcl = new CTextes;
    ASSERT_TRUE(Remplit(*pcl, R"({"a":"caf\u00e9 cr\u00e8me","b":"x\u0000y","n":3,"z":null,"v":""})"));
    ASSERT_EQ(pcl->m_tabTextes.size(), 5u);
    EXPECT_STREQ(pcl->m_tabTextes[0].pszGet(), L"caf\u00e9 cr\u00e8me");
    EXPECT_EQ(pcl->m_tabTextes[1].nGetLength(), 1);
    EXPECT_STREQ(pcl->m_tabTextes[1].pszGet(), L"x");
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(pcl->m_tabTextes[i].nGetLength(), 0) << i;
    EXPECT_EQ(pcl->m_tabPartages, (std::vector<bool>{true, false, false, false, false}));
    pcl->vRelease();
}

TEST_F(MosaGgl, NestingBeyondTheBoundIsPassedOver) {
    // 2,000 levels (the reader takes about 3,000): the values below the bound
    // are not handed over, those above are, and nothing overflows.
    std::string s;
    for (int i = 0; i < 2000; ++i) s += "{\"a\":";
    s += "\"fond\"";
    for (int i = 0; i < 2000; ++i) s += "}";
    s.insert(s.size() - 1, ",\"b\":\"haut\"");
    auto* pcl = new CObjetEssai;
    ASSERT_TRUE(Remplit(*pcl, s));
    ASSERT_EQ(pcl->m_tabValeurs.size(), 1u);
    EXPECT_EQ(pcl->m_tabValeurs[0].first, "b");
    pcl->vRelease();

    std::string sLimite;
    const int n = CVisiteurJSONSetPropriete::nPROFONDEUR_MAX;
    for (int i = 0; i < n - 1; ++i) sLimite += "{\"a\":";
    sLimite += "{\"v\":\"x\"}";
    for (int i = 0; i < n - 1; ++i) sLimite += "}";
    pcl = new CObjetEssai;
    ASSERT_TRUE(Remplit(*pcl, sLimite));
    ASSERT_EQ(pcl->m_tabValeurs.size(), 1u);
    EXPECT_EQ(pcl->m_tabValeurs[0].first.size(), static_cast<size_t>(2 * (n - 1) + 1));
    pcl->vRelease();
}

TEST(MosaGglEtat, ChangesAndPlacements) {
    struct Cas {
        int nAvant, nModifie, nPlace;
    };
    // A change: 0 → 1, 4 and 5 → 2, the others kept. A placement: 5 → 4, any other → 2.
    const Cas cas[] = {{0, 1, 2}, {1, 1, 2}, {2, 2, 2}, {3, 3, 2}, {4, 2, 2}, {5, 2, 4}};
    for (const Cas& c : cas) {
        auto* pcl = new CObjetEssai;
        EXPECT_EQ(pcl->eGetEtatSynchro(), 5);
        pcl->SetEtatSynchro(c.nAvant);
        pcl->MarqueModifie();
        EXPECT_EQ(pcl->eGetEtatSynchro(), c.nModifie) << c.nAvant;
        pcl->SetEtatSynchro(c.nAvant);
        pcl->MarquePlace();
        EXPECT_EQ(pcl->eGetEtatSynchro(), c.nPlace) << c.nAvant;
        pcl->vRelease();
    }
}

// An owner with its member array, each element holding the owner's reference.
class CProprietaireEssai final : public CObjetTest<CProprietaireEssai> {
public:
    static inline ITypeDescription* ms_piType = nullptr;
    ~CProprietaireEssai() override {
        for (CObjetEssai* p : m_tab) p->vRelease();
    }
    CObjetEssai* Ajoute(int nEtat) {
        auto* p = new CObjetEssai;
        p->SetEtatSynchro(nEtat);
        m_tab.push_back(p);
        return p;
    }
    std::vector<CObjetEssai*> m_tab;
};

using Vue = CTEnumerateurMosaGgl<CProprietaireEssai, CObjetEssai>;

TEST(MosaGglCollection, ViewsListWhatIsNotDeleted) {
    auto* pclProp = new CProprietaireEssai;
    CObjetEssai* a = pclProp->Ajoute(0);
    CObjetEssai* d = pclProp->Ajoute(3);
    CObjetEssai* b = pclProp->Ajoute(0);
    Vue* pclVue = Vue::s_pclCree(pclProp, &pclProp->m_tab);
    EXPECT_EQ(pclVue->vnGetNbElementCollection(nullptr, nullptr), 2);
    EXPECT_EQ(pclVue->vpiGetElementCollection(2, nullptr, nullptr), nullptr);
    EXPECT_EQ(pclVue->vpiGetElementCollection(-1, nullptr, nullptr), nullptr);
    IObjetBase* pi = pclVue->vpiGetElementCollection(1, nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi, b->pGetIObjetBase());
    pi->vRelease();

    // Deleted through one view: still in the owner's array, not in the next view.
    EXPECT_EQ(pclVue->veSupprimeElementCollection(0, nullptr, nullptr), 0);
    EXPECT_EQ(a->eGetEtatSynchro(), 3);
    EXPECT_EQ(pclProp->m_tab.size(), 3u);
    EXPECT_EQ(a->nGetRefCount(), 1);  // the owner's
    Vue* pclVue2 = Vue::s_pclCree(pclProp, &pclProp->m_tab);
    EXPECT_EQ(pclVue2->vnGetNbElementCollection(nullptr, nullptr), 1);
    EXPECT_EQ(pclVue2->veSupprimeToutElementCollection(nullptr, nullptr), 0);
    EXPECT_EQ(b->eGetEtatSynchro(), 3);
    EXPECT_EQ(pclVue2->vnGetNbElementCollection(nullptr, nullptr), 0);
    pclVue2->vRelease();
    pclVue->vRelease();
    EXPECT_EQ(d->nGetRefCount(), 1);
    // The views held the owner: the last release of the owner frees it all.
    EXPECT_EQ(pclProp->nGetRefCount(), 1);
    pclProp->vRelease();
}

TEST(MosaGglCollection, AddInsertExchangeAndMoveKeepTheOwnersOrder) {
    auto* pclProp = new CProprietaireEssai;
    CObjetEssai* d = pclProp->Ajoute(3);
    CObjetEssai* a = pclProp->Ajoute(0);
    CObjetEssai* b = pclProp->Ajoute(1);
    Vue* pclVue = Vue::s_pclCree(pclProp, &pclProp->m_tab);
    auto* n = new CObjetEssai;  // new: 5
    int nPos = -1;
    ASSERT_EQ(pclVue->veAjouteElementCollection(n->pGetIObjetBase(), nPos, nullptr, nullptr), 0);
    EXPECT_EQ(nPos, 2);
    EXPECT_EQ(n->eGetEtatSynchro(), 4);
    EXPECT_EQ(n->nGetRefCount(), 3);  // ours, the owner's, the view's
    n->vRelease();
    // Inserted at view position 1: after a in the owner's array (d is deleted).
    auto* m = new CObjetEssai;
    m->SetEtatSynchro(0);
    ASSERT_EQ(pclVue->veInsereElementCollection(1, m->pGetIObjetBase(), nullptr, nullptr), 0);
    EXPECT_EQ(m->eGetEtatSynchro(), 2);
    m->vRelease();
    EXPECT_EQ(pclProp->m_tab, (std::vector<CObjetEssai*>{d, a, m, b, n}));
    // The view is a m b n; exchange 0 and 3, move 1 to 3.
    ASSERT_EQ(pclVue->veEchangeElementCollection(0, 3, nullptr, nullptr), 0);
    EXPECT_EQ(pclProp->m_tab, (std::vector<CObjetEssai*>{d, n, m, b, a}));
    ASSERT_EQ(pclVue->veDeplaceElementCollection(1, 3, nullptr, nullptr), 0);
    EXPECT_EQ(pclProp->m_tab, (std::vector<CObjetEssai*>{d, n, b, a, m}));
    std::vector<IObjetBase*> tabVue;
    for (int i = 0; i < pclVue->vnGetNbElementCollection(nullptr, nullptr); ++i) {
        IObjetBase* pi = pclVue->vpiGetElementCollection(i, nullptr, nullptr);
        tabVue.push_back(pi);
        pi->vRelease();
    }
    EXPECT_EQ(tabVue, (std::vector<IObjetBase*>{n->pGetIObjetBase(), b->pGetIObjetBase(), a->pGetIObjetBase(),
                                                 m->pGetIObjetBase()}));
    // Positions outside the view, and an object of another type: refused, nothing changed.
    _CXErrorModule60 e;
    auto* x = new CAutreObjet;
    EXPECT_EQ(pclVue->veAjouteElementCollection(x->pGetIObjetBase(), nPos, nullptr, &e), KV_E_ECHEC);
    EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_TYPE_OBJET);
    EXPECT_EQ(x->eGetEtatSynchro(), 5);
    EXPECT_EQ(x->nGetRefCount(), 1);
    EXPECT_EQ(pclVue->veAjouteElementCollection(nullptr, nPos, nullptr, nullptr), KV_E_ECHEC);
    x->vRelease();
    EXPECT_EQ(pclVue->veInsereElementCollection(5, n->pGetIObjetBase(), nullptr, nullptr), KV_E_ECHEC);
    EXPECT_EQ(pclVue->veSupprimeElementCollection(4, nullptr, nullptr), KV_E_ECHEC);
    EXPECT_EQ(pclVue->veEchangeElementCollection(0, 4, nullptr, nullptr), KV_E_ECHEC);
    EXPECT_EQ(pclVue->veDeplaceElementCollection(-1, 0, nullptr, nullptr), KV_E_ECHEC);
    EXPECT_EQ(pclProp->m_tab.size(), 5u);
    pclVue->vRelease();
    pclProp->vRelease();
}

}  // namespace
