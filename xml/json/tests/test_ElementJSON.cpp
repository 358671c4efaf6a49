// The JSON tree: counting, content replacement, names, walks, and the
// interfaces called through their raw slots as other modules call them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/json/tests/JSONTestOutils.h"

namespace {

// A name given by a caller module: its standard form is its text in upper
// case without accents.
class CNomAppelantEJ final : public CNomStandard {
public:
    explicit CNomAppelantEJ(const wchar_t* psz, const wchar_t* pszStandard) : CNomStandard(psz, pszStandard) {}

protected:
    void __vConstruitNomStandard() const override {}
};

CAny AnyEntierEJ(int32_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}

class ElementJSON : public JSONTest {};

TEST_F(ElementJSON, NewElementsAreNullAndConstructionReplacesContent) {
    auto* pclRacine = new CElementJSON(new CObjetJSON);
    IObjetJSON* piObjet = pclRacine->vpiGetObjet();
    ASSERT_NE(piObjet, nullptr);
    EXPECT_EQ(pclRacine->vpiGetTableau(), nullptr);

    IElementJSON* piMembre = piObjet->vpiAjouteMembre(nullptr);
    EXPECT_TRUE(piMembre->vbNull());
    EXPECT_EQ(piMembre->vpclGetValeur(), nullptr);
    EXPECT_EQ(piMembre->veGetType(), JSONTYPE_VALEUR);
    EXPECT_STREQ(piObjet->vpszGetNomMembre(0), L"");

    // A Null value leaves an element without value object.
    CAny clNull = AnyEntierEJ(5);
    clNull.SetNull();
    piMembre->vConstruitValeur(AnyEntierEJ(5));
    ASSERT_NE(piMembre->vpclGetValeur(), nullptr);
    EXPECT_FALSE(piMembre->vbNull());
    piMembre->vConstruitValeur(clNull);
    EXPECT_EQ(piMembre->vpclGetValeur(), nullptr);
    EXPECT_TRUE(piMembre->vbNull());

    // An object replaced by an array: the interface held on the old object
    // keeps it alive, detached from the tree.
    IObjetJSON* piAncien = piMembre->vpiConstruitObjet();
    IElementJSON* piPetit = piAncien->vpiAjouteMembre(L"x");
    piPetit->vConstruitValeur(AnyEntierEJ(7));
    EXPECT_FALSE(piMembre->vbNull());
    ITableauJSON* piTableau = piMembre->vpiConstruitTableau();
    EXPECT_EQ(piMembre->vpiGetObjet(), nullptr);
    EXPECT_EQ(piMembre->veGetType(), JSONTYPE_TABLEAU);
    EXPECT_EQ(piAncien->vnGetNbMembre(), 1);
    EXPECT_EQ(sCanonJSON(*static_cast<CElementJSON*>(piPetit)), "i:7");
    piPetit->vRelease();
    piAncien->vRelease();

    IElementJSON* piCase = piTableau->vpiAjouteElement();
    EXPECT_TRUE(piCase->vbNull());
    EXPECT_EQ(piTableau->vnGetNbElement(), 1);
    EXPECT_EQ(piTableau->vpiGetValeurElement(1), nullptr);
    EXPECT_EQ(piTableau->vpiGetValeurElement(-1), nullptr);
    EXPECT_EQ(piObjet->vpiGetValeurMembre(1), nullptr);
    EXPECT_EQ(piObjet->vpszGetNomMembre(-1), nullptr);
    EXPECT_EQ(sCanonJSON(*pclRacine), "{s:=[null]}");

    // Released in any order: the last count frees.
    pclRacine->vRelease();
    piObjet->vRelease();
    piCase->vRelease();
    piTableau->vRelease();
    piMembre->vRelease();
}

TEST_F(ElementJSON, MembersKeepDuplicatesAndAreFoundByStandardName) {
    SAnalyseJSON r;
    AnalyseJSON(R"({"id":1,"id":2,"Été":3})", r);
    ASSERT_TRUE(r.pclArbre);
    IObjetJSON* piObjet = r.pclArbre->vpiGetObjet();
    EXPECT_EQ(piObjet->vnGetNbMembre(), 3);
    EXPECT_STREQ(piObjet->vpszGetNomMembre(2), L"Été");

    const struct {
        const wchar_t* pszStandard;
        const char* pszAttendu;
    } aCas[] = {{L"ID", "i:1"}, {L"ETE", "i:3"}, {L"id", nullptr}, {L"", nullptr}};
    for (const auto& c : aCas) {
        CNomAppelantEJ clNom(L"...", c.pszStandard);
        IElementJSON* pi = piObjet->vpiGetValeurMembre(clNom);
        if (!c.pszAttendu) {
            EXPECT_EQ(pi, nullptr);
            continue;
        }
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(sCanonJSON(*static_cast<CElementJSON*>(pi)), c.pszAttendu);
        pi->vRelease();
    }
    piObjet->vRelease();
}

// A visitor that writes what it meets and answers codes from a script: the
// code for a node is looked up by the node's text ("v:<n>" for integers,
// "m:<name>", "o", "t", "e"); 2 by default (1 for values).
class CScriptEJ final : public IVisiteurJSON {
public:
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& a) override {
        std::string s = "v:" + (a.nGetTypeCode() == ANYTYPE_KLI4 ? std::to_string(LitBrut<int32_t>(a, 16)) : "?");
        return _eCode(s, JSONPARCOURS_SUIVANT);
    }
    int veVisiteObjet(IObjetJSON&) override { return _eCode("o", JSONPARCOURS_ENTRE); }
    int veVisiteMembre(const CNomStandard& n, IElementJSON&) override {
        std::wstring w = n.pszGetNom();
        return _eCode("m:" + std::string(w.begin(), w.end()), JSONPARCOURS_ENTRE);
    }
    int veVisiteTableau(ITableauJSON&) override { return _eCode("t", JSONPARCOURS_ENTRE); }
    int veVisiteElement(IElementJSON&) override { return _eCode("e", JSONPARCOURS_ENTRE); }

    std::vector<std::pair<std::string, int>> m_tabScript;
    std::string m_sJournal;

private:
    int _eCode(const std::string& s, int eDefaut) {
        m_sJournal += s + " ";
        for (auto& [sNoeud, e] : m_tabScript)
            if (sNoeud == s) return e;
        return eDefaut;
    }
};

TEST_F(ElementJSON, WalkCodesSkipStopAndAbandon) {
    SAnalyseJSON r;
    AnalyseJSON(R"({"a":[1,2],"b":{"c":3},"d":4})", r);
    ASSERT_TRUE(r.pclArbre);
    const struct {
        std::vector<std::pair<std::string, int>> script;
        int eResultat;
        const char* pszJournal;
    } aCas[] = {
        {{}, 1, "o m:a t e v:1 e v:2 m:b o m:c v:3 m:d v:4 "},
        // 1 for a member: its value is skipped.
        {{{"m:a", 1}}, 1, "o m:a m:b o m:c v:3 m:d v:4 "},
        // 1 for a container: not entered.
        {{{"o", 1}}, 1, "o "},
        {{{"t", 1}}, 1, "o m:a t m:b o m:c v:3 m:d v:4 "},
        // 3 for a value ends the whole walk with 3.
        {{{"v:1", 3}}, 3, "o m:a t e v:1 "},
        // 0 anywhere abandons with 0; an unknown code of a value too.
        {{{"v:3", 0}}, 0, "o m:a t e v:1 e v:2 m:b o m:c v:3 "},
        {{{"v:2", 7}}, 0, "o m:a t e v:1 e v:2 "},
        {{{"m:b", 0}}, 0, "o m:a t e v:1 e v:2 m:b "},
        // Any other code for a member or element stops with 3.
        {{{"e", 9}}, 3, "o m:a t e "},
        // A container's own code other than 2 is the result unchanged.
        {{{"o", 9}}, 9, "o "},
    };
    for (const auto& c : aCas) {
        CScriptEJ v;
        v.m_tabScript = c.script;
        EXPECT_EQ(r.pclArbre->veParcourt(v), c.eResultat) << c.pszJournal;
        EXPECT_EQ(v.m_sJournal, c.pszJournal);
    }

    // The members' walk alone does not visit the object; empty gives 1.
    IObjetJSON* piObjet = r.pclArbre->vpiGetObjet();
    CScriptEJ v;
    EXPECT_EQ(piObjet->veParcourtMembre(v), 1);
    EXPECT_EQ(v.m_sJournal, "m:a t e v:1 e v:2 m:b o m:c v:3 m:d v:4 ");
    piObjet->vRelease();
    CObjetJSON clVide;
    CScriptEJ vVide;
    EXPECT_EQ(clVide.veParcourtMembre(vVide), 1);
    EXPECT_EQ(vVide.m_sJournal, "");

    // A null element lends the visitor an empty value of type 0.
    struct CType final : public IVisiteurJSON {
        int vnGetVersionIVisiteurJSON() override { return 1; }
        int veVisiteValeur(CAny& a) override { return nType = a.wGetType(), 1; }
        int veVisiteObjet(IObjetJSON&) override { return 2; }
        int veVisiteMembre(const CNomStandard&, IElementJSON&) override { return 2; }
        int veVisiteTableau(ITableauJSON&) override { return 2; }
        int veVisiteElement(IElementJSON&) override { return 2; }
        int nType = -1;
    } vType;
    CElementJSON clNul;
    EXPECT_EQ(clNul.veParcourt(vType), 1);
    EXPECT_EQ(vType.nType, 0);
}

// Raw slot calls, as another module's code makes them.
template <typename R, typename I, typename... A>
R AppelSlotEJ(I* pi, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(I*, A...)>(vt[nSlot])(pi, a...);
}

class CVisiteurSlotsEJ final : public IVisiteurJSON {
public:
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny&) override { return m_s += "V", 1; }
    int veVisiteObjet(IObjetJSON&) override { return m_s += "O", 2; }
    int veVisiteMembre(const CNomStandard&, IElementJSON&) override { return m_s += "M", 2; }
    int veVisiteTableau(ITableauJSON&) override { return m_s += "T", 2; }
    int veVisiteElement(IElementJSON&) override { return m_s += "E", 2; }
    std::string m_s;
};

TEST_F(ElementJSON, InterfacesAnswerAtTheirSlots) {
    SAnalyseJSON r;
    AnalyseJSON(R"({"n":[5]})", r);
    ASSERT_TRUE(r.pclArbre);
    IElementJSON* piRacine = r.pclArbre;

    EXPECT_EQ((AppelSlotEJ<int>(piRacine, 0)), 1);
    AppelSlotEJ<void>(piRacine, 1);  // vAddRef
    AppelSlotEJ<void>(piRacine, 2);  // vRelease
    EXPECT_EQ((AppelSlotEJ<int>(piRacine, 3)), JSONTYPE_OBJET);
    EXPECT_EQ((AppelSlotEJ<const CAny*>(piRacine, 4)), nullptr);
    EXPECT_FALSE((AppelSlotEJ<bool>(piRacine, 12)));
    EXPECT_EQ((AppelSlotEJ<ITableauJSON*>(piRacine, 8)), nullptr);

    IObjetJSON* piObjet = AppelSlotEJ<IObjetJSON*>(piRacine, 6);
    IObjetJSON* piMeme = piRacine->vpiGetObjet();
    ASSERT_EQ(piObjet, piMeme);
    piMeme->vRelease();
    piObjet->vRelease();  // the tree still holds it
    EXPECT_EQ((AppelSlotEJ<int>(piObjet, 0)), 1);
    EXPECT_EQ((AppelSlotEJ<int>(piObjet, 3)), 1);
    EXPECT_STREQ((AppelSlotEJ<const wchar_t*>(piObjet, 4, 0)), L"n");
    IElementJSON* piN = AppelSlotEJ<IElementJSON*>(piObjet, 5, 0);
    CNomAppelantEJ clNom(L"n", L"N");
    IElementJSON* piParNom = AppelSlotEJ<IElementJSON*, IObjetJSON, const CNomStandard&>(piObjet, 6, clNom);
    EXPECT_EQ(piN, piParNom);
    piParNom->vRelease();

    ITableauJSON* piTableau = AppelSlotEJ<ITableauJSON*>(piN, 8);
    ASSERT_NE(piTableau, nullptr);
    EXPECT_EQ((AppelSlotEJ<int>(piTableau, 0)), 1);
    EXPECT_EQ((AppelSlotEJ<int>(piTableau, 3)), 1);
    IElementJSON* piCinq = AppelSlotEJ<IElementJSON*>(piTableau, 4, 0);
    EXPECT_EQ(sCanonJSON(*static_cast<CElementJSON*>(piCinq)), "i:5");
    EXPECT_EQ(AppelSlotEJ<const CAny*>(piCinq, 4), piCinq->vpclGetValeur());
    IElementJSON* piNouveau = AppelSlotEJ<IElementJSON*>(piTableau, 5);
    CAny clSept = AnyEntierEJ(7);
    AppelSlotEJ<void, IElementJSON, const CAny&>(piNouveau, 5, clSept);
    EXPECT_EQ(sCanonJSON(*r.pclArbre), "{s:6e=[i:5,i:7]}");

    // Walks at their slots; the visitor's own slots are called by position.
    CVisiteurSlotsEJ v;
    EXPECT_EQ((AppelSlotEJ<int, IElementJSON, IVisiteurJSON&>(piRacine, 10, v)), 1);
    EXPECT_EQ(v.m_s, "OMTEVEV");
    v.m_s.clear();
    EXPECT_EQ((AppelSlotEJ<int, IObjetJSON, IVisiteurJSON&>(piObjet, 8, v)), 1);
    EXPECT_EQ(v.m_s, "MTEVEV");
    v.m_s.clear();
    EXPECT_EQ((AppelSlotEJ<int, ITableauJSON, IVisiteurJSON&>(piTableau, 6, v)), 1);
    EXPECT_EQ(v.m_s, "EVEV");
    EXPECT_EQ((AppelSlotEJ<int>(static_cast<IVisiteurJSON*>(&v), 0)), 1);

    // Building through the slots: a new object, then an array, in place.
    IObjetJSON* piConstruit = AppelSlotEJ<IObjetJSON*>(piNouveau, 7);
    IElementJSON* piM = AppelSlotEJ<IElementJSON*, IObjetJSON, const wchar_t*>(piConstruit, 7, L"k");
    EXPECT_EQ(sCanonJSON(*r.pclArbre), "{s:6e=[i:5,{s:6b=null}]}");
    ITableauJSON* piT = AppelSlotEJ<ITableauJSON*>(piNouveau, 9);
    EXPECT_EQ(sCanonJSON(*r.pclArbre), "{s:6e=[i:5,[]]}");

    for (IElementJSON* p : {piM, piNouveau, piCinq, piN}) AppelSlotEJ<void>(p, 2);
    AppelSlotEJ<void>(piT, 2);
    AppelSlotEJ<void>(piTableau, 2);
    AppelSlotEJ<void>(piConstruit, 2);
}

}  // namespace
