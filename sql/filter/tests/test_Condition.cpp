// Conditions: what the planners ask of them, AND-merges, copies, and the
// trailing-space properties of their text columns.
#include <gtest/gtest.h>

#include <memory>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/acces/DataAccessProxy.h"
#include "sql/filter/Condition.h"
#include "sql/filter/tests/ItemDataNeutre.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/ItemTexte5.h"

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
    CTable m_table;
    uint32_t m_dwCharset = 1252;
};
class CItemData final : public CItemDataNeutre {
public:
    explicit CItemData(CAcces* p) : CItemDataNeutre(L"code"), m_p(p) {}
    IItem* piGetItem() override { return &m_p->m_table.m_item; }
    IDataAccess* piGetDataAccess() override { return m_p; }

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
