// Conditions: what the planners ask of them, AND-merges, copies, and the
// trailing-space properties of their text columns.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/acces/DataAccessProxy.h"
#include "sql/filter/Borne.h"
#include "sql/filter/Condition.h"
#include "sql/filter/tests/ItemDataNeutre.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/ItemTexte5.h"
#include "sql/requetes/InfoAccesNQ.h"

namespace {

class Condition : public CFixtureNoeuds {
protected:
    COpExpression* Comp(int eOp, const wchar_t* pszCol, int n) {
        return Op(eOp, Col(pszCol, NQTYPE_I4), Lit(Entier(n)));
    }
};

TEST_F(Condition, WhatThePlannersAsk) {
    COpExpression* pcl = Garde(Comp(OPEGAL, L"a", 1));
    auto* s = new CConditionSimple(pcl);
    s->AddRef();
    auto* c = new CCondition(pcl, 1);
    c->AddRef();
    auto* pAcces = reinterpret_cast<IDataAccess*>(0x100);
    c->SetDataAccessTerminal(pAcces);
    struct { CConditionSimple* p; int bSimple; IDataAccess* piTerminal; int bJointure; } cas[] = {
        {s, 1, nullptr, 0}, {c, 0, pAcces, 1}};
    for (auto& k : cas) {
        EXPECT_EQ(k.p->bIsConditionSimple(), k.bSimple);
        EXPECT_EQ(k.p->pclGetDataAccessTerminal(), k.piTerminal);
        EXPECT_EQ(k.p->vbIsJointure(), k.bJointure);
        EXPECT_EQ(k.p->vbUseInitialisedMainQuery(), 0);  // reads no outer query
        EXPECT_EQ(k.p->pclGetItemData(0), nullptr);
        // A copy is of the same class, with its own expression.
        std::unique_ptr<CConditionSimple, void (*)(CConditionSimple*)> d(k.p->Duplique(),
                                                                          [](CConditionSimple* q) { delete q; });
        EXPECT_EQ(d->bIsConditionSimple(), k.bSimple);
        EXPECT_EQ(d->pclGetDataAccessTerminal(), k.piTerminal);
        EXPECT_EQ(d->vbIsJointure(), k.bJointure);
        EXPECT_NE(d->pclGetExpression(), pcl);
        EXPECT_EQ(sNormalise(d->pclGetExpression()), sNormalise(pcl));
    }
    EXPECT_EQ(CConditionSimple().pclGetItemData(3), nullptr);
    s->dwRelease();
    c->dwRelease();
}

TEST_F(Condition, AndMerge) {
    COpExpression* a = Garde(Comp(OPEGAL, L"a", 1));
    COpExpression* b = Garde(Op(OPOR, Comp(OPEGAL, L"b", 2), Comp(OPEGAL, L"b", 3)));
    CConditionSimple vide;
    vide.Fusionne(a, 0);  // takes a copy
    ASSERT_NE(vide.pclGetExpression(), nullptr);
    EXPECT_NE(vide.pclGetExpression(), a);
    EXPECT_EQ(sNormalise(vide.pclGetExpression()), sNormalise(a));

    CConditionSimple s(a);
    s.Fusionne(b, 0);
    EXPECT_EQ(sNormalise(s.pclGetExpression()), L" ( ( [a] = 1 ) AND ( ( [b] = 2 ) OR ( [b] = 3 ) ) )");
    CConditionSimple t(a);
    t.Fusionne(b, 1);  // then the disjunctive form
    EXPECT_EQ(t.pclGetExpression()->eGetOp(), OPOR);
    EXPECT_EQ(sNormalise(a), L" ( [a] = 1 )");  // the merged expressions are left alone
}

// A database that stores fixed-length texts with their trailing spaces, and
// a text item of 5 characters bound to a column.
class CBaseEspaces final : public INQDatabaseDesc {
public:
    bool vbParcoursSequentielDistinct() override { return false; }
    bool vbTexteFixeAvecEspaces() override { return m_bEspaces; }
    bool m_bEspaces = true;
};
class CTable final : public ITableDesc {
public:
    void vRelease() override { ++m_nRelease; }
    IItem* piGetItem(const wchar_t*) override { return &m_item; }
    IItem* piGetCle(int) override { return nullptr; }
    int nGetNbCle() override { return 0; }
    INQDataSourceDescription* piGetDataSourceDescription() override { return nullptr; }
    INQDatabaseDesc* piGetDatabaseDesc() override { return &m_base; }
    CItemTexte5 m_item;
    CBaseEspaces m_base;
    int m_nRelease = 0;
};
class CAcces final : public IDataAccessProxy {
public:
    CAcces() : IDataAccessProxy(nullptr) {}
    ITableDesc* piGetTableDesc() override { return &m_table; }
    uint32_t vxdwGetCharset() override { return m_dwCharset; }
    bool bGetHEnDehors() override { return false; }  // always on a record
    CTable m_table;
    uint32_t m_dwCharset = 1252;
};
class CItemData final : public CItemDataNeutre {
public:
    explicit CItemData(CAcces* p) : CItemDataNeutre(L"code"), m_p(p) {}
    IItem* piGetItem() override { return &m_p->m_table.m_item; }
    IDataAccess* piGetDataAccess() override { return m_p; }
    // The current record's value: m_pszValeur, none when null.
    bool bGetValeur(CAny* pcl, int, unsigned) override {
        if (!m_pszValeur) return false;
        pcl->__SetType(ANYTYPE_KLDSTRW);
        pcl->SetValueFromUNICODE(m_pszValeur);
        return true;
    }
    const wchar_t* m_pszValeur = nullptr;

private:
    CAcces* m_p;
};

TEST_F(Condition, TrailingSpacesOfTheColumns) {
    CAcces acces;
    CItemData item(&acces);
    auto Colonne = [&] {
        COpColonne* p = Col(L"code", NQTYPE_TEXTE);
        p->LieItemData(&item);
        return p;
    };
    struct Cas { int eOp; bool bEspaces; int bEspace, bSansEspace, nTaille; } cas[] = {
        {53, true, 0, 0, 0},          // RTRIM ends the branch
        {52, true, 1, 0, 5},          // LTRIM is walked through
        {82, true, 1, 0, 5},          // TRIM LEADING too
        {81, true, 0, 0, 0},          // TRIM BOTH ends it
        {OPEGAL, true, 1, 0, 5},
        {OPEGAL, false, 0, 1, 0},
    };
    for (const Cas& c : cas) {
        acces.m_table.m_base.m_bEspaces = c.bEspaces;
        COpExpression* pcl = Garde(c.eOp == OPEGAL ? Op(OPEGAL, Colonne(), Lit(Texte(L"ab")))
                                                  : Op(c.eOp, Colonne()));
        int bEspace = 0, bSansEspace = 0, nTaille = 0;
        CConditionSimple::s_RecupTypeRubriqueEspace(pcl, &bEspace, &bSansEspace, &nTaille);
        EXPECT_EQ(bEspace, c.bEspace) << c.eOp;
        EXPECT_EQ(bSansEspace, c.bSansEspace) << c.eOp;
        EXPECT_EQ(nTaille, c.nTaille) << c.eOp;
    }
    EXPECT_EQ(acces.m_table.m_nRelease, 4);  // each description given back
}

// A bound's values are padded to the column's size when the database keeps
// trailing spaces, and lose them when the column has none but the value
// side (another column) has them; <> sides are left alone.
TEST_F(Condition, BoundValuesPreparedForTrailingSpaces) {
    CAcces avec, sans;
    sans.m_table.m_base.m_bEspaces = false;
    CItemData itemAvec(&avec), itemSans(&sans);
    auto Colonne = [&](IItemData* pi) {
        COpColonne* p = Garde(Col(L"code", NQTYPE_TEXTE));
        p->LieItemData(pi);
        return p;
    };
    auto Valeur = [](CAny* p) { return p ? sTexte(*p) : std::wstring(L"-"); };
    {
        CBorne b(Colonne(&itemAvec));
        b.SetInf(OPSUPERIEUREGAL, Garde(Lit(Texte(L"ab"))));
        b.SetSup(OPDIFFERENT, Garde(Lit(Texte(L"cd"))));
        CBorne::PrepareBorneAvecEspace(&b);
        EXPECT_EQ(Valeur(b.pclGetValInf()), L"ab   ");
        EXPECT_TRUE(b.bFlag(CBorne::FLAG_VALINF_PREPAREE));
        EXPECT_EQ(Valeur(b.pclGetValSup()), L"cd");
        EXPECT_FALSE(b.bFlag(CBorne::FLAG_VALSUP_PREPAREE));
    }
    {
        CBorne b(Colonne(&itemSans));
        b.SetInf(OPEGAL, Garde(Lit(Texte(L"ab  "))));
        b.SetSup(OPEGAL, Garde(Lit(Texte(L"ab  "))));
        b.SetFlag(CBorne::FLAG_VALINF_PREPAREE, true);
        CBorne::PrepareBorneAvecEspace(&b);  // a constant value side: nothing to do
        EXPECT_EQ(b.nGetFlags(), CBorne::FLAG_CONSTANTE);
        EXPECT_EQ(Valeur(b.pclGetValSup()), L"ab  ");
        CItemData itemValeur(&avec);
        itemValeur.m_pszValeur = L"xy   ";
        b.SetSup(OPEGAL, Colonne(&itemValeur));
        CBorne::PrepareBorneAvecEspace(&b);
        EXPECT_EQ(Valeur(b.pclGetValInf()), L"ab");
        EXPECT_EQ(Valeur(b.pclGetValSup()), L"xy");
    }
}

// The partner of a column is the other side of its comparison; the language
// check compares the character sets of the text columns' data accesses.
TEST_F(Condition, JoinPartnerAndLanguages) {
    CAcces a1, a2;
    CItemData ia(&a1), ib(&a2), ic(&a1);
    auto Colonne = [&](IItemData* pi) {
        COpColonne* p = Col(L"code", NQTYPE_TEXTE);
        p->LieItemData(pi);
        return p;
    };
    COpExpression* pcl = Garde(Op(OPAND, Op(OPEGAL, Colonne(&ia), Colonne(&ib)),
                                  Op(OPSUPERIEUR, Colonne(&ic), Lit(Texte(L"x")))));
    CCondition c(pcl, 1);
    EXPECT_EQ(c.piGetItemDataJointure(&ia), &ib);
    EXPECT_EQ(c.piGetItemDataJointure(&ib), &ia);
    EXPECT_EQ(c.piGetItemDataJointure(&ic), nullptr);  // compared with a constant
    EXPECT_TRUE(c.bVerifJointureMultilangue(nullptr));
    a2.m_dwCharset = 1251;
    EXPECT_FALSE(c.bVerifJointureMultilangue(nullptr));
    m_requete.m_bVerifNQ = false;  // the statement asks for no check
    EXPECT_TRUE(c.bVerifJointureMultilangue(nullptr));
    m_requete.m_bVerifNQ = true;
}

// Two arrays holding one condition: the copies hold one copy of it.
TEST_F(Condition, ContextCopiesKeepSharedConditionsShared) {
    COpExpression* pcl = Garde(Comp(OPEGAL, L"a", 1));
    auto* c = new CCondition(pcl, 1);
    auto* s = new CConditionSimple(Garde(Comp(OPINFERIEUR, L"b", 2)));
    CTTableau<CConditionSimple*> t1, t2, c1, c2;
    t1.xInsere(c, 0);
    t1.xInsere(s, 1);
    t2.xInsere(c, 0);
    c->AddRef();
    c->AddRef();
    s->AddRef();
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    CConditionSimple::xCopyArrayCConditionSimple(&c1, t1, nullptr, &table, nullptr, 0, 1);
    CConditionSimple::xCopyArrayCConditionSimple(&c2, t2, nullptr, &table, nullptr, 0, 1);
    ASSERT_EQ(c1.nGetNbElement(), 2);
    ASSERT_EQ(c2.nGetNbElement(), 1);
    EXPECT_EQ(c1[0], c2[0]);
    EXPECT_NE(c1[0], static_cast<CConditionSimple*>(c));
    EXPECT_EQ(c1[0]->bIsConditionSimple(), 0);
    EXPECT_EQ(c1[0]->vbIsJointure(), 1);
    EXPECT_EQ(c1[1]->bIsConditionSimple(), 1);
    EXPECT_NE(c1[0]->pclGetExpression(), pcl);
    EXPECT_EQ(sNormalise(c1[0]->pclGetExpression()), sNormalise(pcl));
    for (auto* t : {&t1, &t2, &c1, &c2})
        for (int i = 0; i < t->nGetNbElement(); ++i) (*t)[i]->dwRelease();
}

}  // namespace

// ---- Binding the columns to items ----

namespace {

// A data access that answers items by name and notes the search level of
// each request.
class CAccesItems final : public IDataAccessProxy {
public:
    CAccesItems() : IDataAccessProxy(nullptr) {}
    IItemData* vpiQuery_GetItemData(const wchar_t*, const wchar_t* pszRubrique,
                                    IDataAccessE::eITEMSEARCHLEVEL eNiveau) override {
        for (auto& p : m_tabItems)
            if (pszRubrique && !wcscmp(p->pszGetNom(), pszRubrique)) {
                m_nNiveau = static_cast<int>(eNiveau);
                return p.get();
            }
        return nullptr;
    }
    IItemData* Ajoute(const wchar_t* psz) {
        m_tabItems.push_back(std::make_unique<CItemDataNeutre>(psz));
        return m_tabItems.back().get();
    }
    std::vector<std::unique_ptr<CItemDataNeutre>> m_tabItems;
    int m_nNiveau = -1;
};

class Liaison : public Condition {
protected:
    void SetUp() override {
        Condition::SetUp();
        // Accesses 0 and 1: items a and b of table T; 2: x of the outer
        // query's table OUTER (table -2: not one of this statement's).
        m_tabAcces.nAjouteAccesNQ(0, L"T", L"a", 11);
        m_tabAcces.nAjouteAccesNQ(0, L"T", L"b", 12);
        m_tabAcces.nAjouteAccesNQ(-2, L"OUTER", L"x", 13);
        m_tabAcces.nAjouteAccesNQ(0, L"T", L"q", 14);  // no item of that name
        for (int i = 0; i < 4; ++i) m_apclAcces[i] = m_tabAcces.pclGet(i);
        m_requete.m_ppclAcces = m_apclAcces;
        m_requete.m_nColonnes = 4;
        m_principale.m_apszTables[0] = L"Z";
        m_principale.m_apszTables[1] = L"OUTER";
        m_pia = m_acces.Ajoute(L"a");
        m_pib = m_acces.Ajoute(L"b");
        m_pix = m_accesPrincipal.Ajoute(L"x");
    }
    void TearDown() override {
        m_requete.m_ppclAcces = nullptr;
        Condition::TearDown();
    }
    // A column node of access j.
    COpColonne* Colonne(const wchar_t* psz, int j) {
        COpColonne* p = Col(psz, NQTYPE_I4);
        p->AjouteColonne(j);
        if (j == 2) p->clGetColonne().SetFlag(CColonne::FLAG_REQUETE_PRINCIPALE, true);
        return p;
    }
    // a = 1 AND b = x, its column set filled.
    COpExpression* Expression() {
        COpExpression* pcl = Garde(Op(OPAND, Op(OPEGAL, Colonne(L"a", 0), Lit(Entier(1))),
                                      Op(OPEGAL, Colonne(L"b", 1), Colonne(L"x", 2))));
        pcl->vReinitProjection();
        return pcl;
    }
    static IItemData* piItem(COpExpression* pcl, int nGauche, int nOperande) {
        COpExpression* p = nGauche ? pcl->pclGetOperande1() : pcl->pclGetOperande2();
        p = nOperande == 1 ? p->pclGetOperande1() : p->pclGetOperande2();
        return static_cast<COpColonne*>(p)->piGetItemData();
    }

    CTableauAccesNQ m_tabAcces;
    CInfoAccesNQ* m_apclAcces[4] = {};
    CRequeteNoeuds m_principale;
    CAccesItems m_acces, m_accesPrincipal;
    IItemData *m_pia = nullptr, *m_pib = nullptr, *m_pix = nullptr;
};

TEST_F(Liaison, ColumnsBoundToTheItemsOfTheDataAccess) {
    struct Cas { bool bAncien; int nNiveau; } cas[] = {{true, 0}, {false, 2}};
    for (const Cas& k : cas) {
        m_requete.m_bAncienOptimiseur = k.bAncien;
        CCondition c(Expression(), 0);
        c.xSetDataAccess(&m_acces, 1, 0);
        EXPECT_EQ(m_acces.m_nNiveau, k.nNiveau);
        // No outer query: x stays unbound, nothing deferred.
        ASSERT_EQ(c.nGetNbItemData(), 2);
        EXPECT_EQ(c.pclGetItemData(0), m_pia);
        EXPECT_EQ(c.pclGetItemData(1), m_pib);
        EXPECT_EQ(c.pclGetItemData(2), nullptr);
        EXPECT_EQ(c.nGetIndiceItemData(1), 12);
        EXPECT_EQ(c.nGetIndiceItemData(2), -1);
        EXPECT_TRUE(c.tabGetColonneRestante().empty());
        EXPECT_EQ(piItem(c.pclGetExpression(), 1, 1), m_pia);
        EXPECT_EQ(piItem(c.pclGetExpression(), 0, 1), m_pib);
        EXPECT_EQ(piItem(c.pclGetExpression(), 0, 2), nullptr);
    }
}

// The outer query has no data access yet: x waits, the statement and the
// outer query are held; once the access exists the column is bound and
// both are given back.
TEST_F(Liaison, OuterColumnsDeferredUntilTheOuterAccessExists) {
    m_requete.m_piPrincipale = &m_principale;
    for (int bLibereAvant : {0, 1}) {
        auto* c = new CCondition(Expression(), 0);
        c->AddRef();
        c->xSetDataAccess(&m_acces, 1, 1);
        EXPECT_EQ(m_requete.m_nCorrelation, 1);  // OUTER is the outer query's table 1
        EXPECT_EQ(c->tabGetColonneRestante(), std::vector<int>{2});
        EXPECT_EQ(m_requete.m_nReferences, 1);
        EXPECT_EQ(m_principale.m_nReferences, 1);
        EXPECT_EQ(c->vbUseInitialisedMainQuery(), 0);
        EXPECT_EQ(c->pclGetItemData(2), nullptr);
        if (!bLibereAvant) {
            m_principale.m_piAcces = &m_accesPrincipal;
            c->xRemplitTabItemDataRestant();
            EXPECT_EQ(m_accesPrincipal.m_nNiveau, 2);
            EXPECT_EQ(c->pclGetItemData(2), m_pix);
            EXPECT_EQ(piItem(c->pclGetExpression(), 0, 2), m_pix);
            // The kept copy's columns are bound too.
            EXPECT_EQ(piItem(c->pclGetExpressionOrigine(), 0, 2), m_pix);
            EXPECT_TRUE(c->tabGetColonneRestante().empty());
            EXPECT_EQ(c->vbUseInitialisedMainQuery(), 1);
            EXPECT_EQ(m_requete.m_nReferences, 0);
            EXPECT_EQ(m_principale.m_nReferences, 0);
            m_principale.m_piAcces = nullptr;
        }
        c->dwRelease();  // a condition destroyed while x waits gives them back too
        EXPECT_EQ(m_requete.m_nReferences, 0);
        EXPECT_EQ(m_principale.m_nReferences, 0);
    }
    // With the outer access already there, x is bound at once (level 0).
    m_principale.m_piAcces = &m_accesPrincipal;
    CCondition c(Expression(), 0);
    c.xSetDataAccess(&m_acces, 1, 0);
    EXPECT_EQ(m_accesPrincipal.m_nNiveau, 0);
    EXPECT_EQ(c.pclGetItemData(2), m_pix);
    EXPECT_TRUE(c.tabGetColonneRestante().empty());
    EXPECT_EQ(m_requete.m_nReferences, 0);
    m_principale.m_piAcces = nullptr;
}

TEST_F(Liaison, KeptCopyAndDisjunctiveForm) {
    // (a = 1 OR b = 2) AND a = 3 becomes an OR of two conjunctions; the
    // kept copy is the expression as written.
    COpExpression* pcl = Garde(Op(OPAND, Op(OPOR, Comp(OPEGAL, L"a", 1), Comp(OPEGAL, L"b", 2)), Comp(OPEGAL, L"a", 3)));
    const std::wstring sAvant = sNormalise(pcl);
    CCondition c(pcl, 0);
    c.xSetDataAccess(&m_acces, 0, 1);
    EXPECT_EQ(c.piGetDataAccess(), &m_acces);
    ASSERT_NE(c.pclGetExpressionOrigine(), nullptr);
    EXPECT_EQ(sNormalise(c.pclGetExpressionOrigine()), sAvant);
    EXPECT_EQ(c.pclGetExpression()->eGetOp(), OPOR);
    EXPECT_EQ(c.nGetNbItemData(), 0);  // not bound without bSetItemData
}

// Merging another condition brings its items of the columns this one did
// not read, and its deferred columns.
TEST_F(Liaison, MergeBringsTheOtherConditionsItems) {
    m_requete.m_piPrincipale = &m_principale;
    COpExpression* a = Garde(Op(OPEGAL, Colonne(L"a", 0), Lit(Entier(1))));
    a->vReinitProjection();
    COpExpression* a2 = Garde(Op(OPSUPERIEUR, Colonne(L"a", 0), Lit(Entier(0))));
    a2->vReinitProjection();
    COpExpression* bx = Garde(Op(OPEGAL, Colonne(L"b", 1), Colonne(L"x", 2)));
    bx->vReinitProjection();
    CCondition c(a, 0), d(a2, 0), e(bx, 0);
    c.xSetDataAccess(&m_acces, 1, 0);
    d.xSetDataAccess(&m_acces, 1, 0);
    e.xSetDataAccess(&m_acces, 1, 0);
    EXPECT_EQ(m_requete.m_nReferences, 1);  // e's deferred x

    c.Fusionne(&d);  // reads no new column: a new AND, the same items
    EXPECT_EQ(c.pclGetExpression()->eGetOp(), OPAND);
    EXPECT_EQ(c.nGetNbItemData(), 1);
    EXPECT_TRUE(c.tabGetColonneRestante().empty());

    c.Fusionne(&e);
    ASSERT_EQ(c.nGetNbItemData(), 2);
    EXPECT_EQ(c.pclGetItemData(0), m_pia);
    EXPECT_EQ(c.pclGetItemData(1), m_pib);
    EXPECT_EQ(c.tabGetColonneRestante(), std::vector<int>{2});
    EXPECT_EQ(m_requete.m_nReferences, 2);
    EXPECT_EQ(m_principale.m_nReferences, 2);
    m_principale.m_piAcces = &m_accesPrincipal;
    c.xRemplitTabItemDataRestant();
    EXPECT_EQ(c.pclGetItemData(2), m_pix);
    EXPECT_EQ(m_requete.m_nReferences, 1);
    m_principale.m_piAcces = nullptr;

    // A column left unbound keeps the items in step with their columns.
    m_requete.m_piPrincipale = nullptr;
    COpExpression* aq = Garde(Op(OPAND, Op(OPEGAL, Colonne(L"a", 0), Lit(Entier(1))),
                                 Op(OPEGAL, Colonne(L"q", 3), Lit(Entier(1)))));
    aq->vReinitProjection();
    COpExpression* b = Garde(Op(OPEGAL, Colonne(L"b", 1), Lit(Entier(2))));
    b->vReinitProjection();
    CCondition g(aq, 0), h(b, 0);
    g.xSetDataAccess(&m_acces, 1, 0);
    h.xSetDataAccess(&m_acces, 1, 0);
    ASSERT_EQ(g.nGetNbItemData(), 1);
    g.Fusionne(&h);
    ASSERT_EQ(g.nGetNbItemData(), 2);
    EXPECT_EQ(g.pclGetItemData(0), m_pia);
    EXPECT_EQ(g.pclGetItemData(1), m_pib);
    EXPECT_EQ(g.pclGetItemData(3), nullptr);
}

}  // namespace
