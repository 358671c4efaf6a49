// The tables and columns a node uses, as the planner asks them.
#include <gtest/gtest.h>

#include <vector>

#include "base/utilitaires/DynamicBitSet.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

class UsageTables : public CFixtureNoeuds {};

TEST_F(UsageTables, TableSets) {
    CNoeud a(nullptr), b(nullptr);
    a.AjouteTable(-2);
    a.AjouteTable(-1);
    EXPECT_TRUE(a.bNoTable());
    a.AjouteTable(64);  // no room: a statement's check refuses a 65th table first
    EXPECT_TRUE(a.bNoTable());
    a.AjouteTable(0);
    a.AjouteTable(33);
    EXPECT_FALSE(a.bTableUnique());
    CNoeud c(nullptr);
    c.AjouteTable(33);
    EXPECT_TRUE(c.bTableUnique());
    CNoeud d(nullptr), e(nullptr);
    for (int i : {5, 37}) d.AjouteTable(i);
    for (int i : {37, 40}) e.AjouteTable(i);
    EXPECT_TRUE(d.bTableEnCommun(&e));
    EXPECT_FALSE(d.bMemeTable(&e));
    EXPECT_FALSE(d.bTableEnCommun(&c));
    b.AjouteTable(&d);
    EXPECT_TRUE(b.bMemeTable(&d));
    const CFixedBitSet<64u> f = d.clGetTables();
    EXPECT_TRUE(f[5] && f[37]);
    EXPECT_EQ(f.nGetNbBit(), 2);
    b.AjouteTableColonne(nullptr);
    EXPECT_TRUE(b.bMemeTable(&d));
    EXPECT_EQ(b.nGetNbUseColonne(), 0);
}

TEST_F(UsageTables, ColumnSetsAndTheirAccesses) {
    // A node without statement reads nothing and finds no access.
    CNoeud vide(nullptr);
    EXPECT_EQ(vide.clGetColonnes().nGetTaille(), 0u);
    EXPECT_EQ(vide.pclGetInfoAcces(0), nullptr);

    m_requete.m_nColonnes = 12;
    std::vector<CInfoAccesNQ*> acces(12);
    for (size_t i = 0; i < acces.size(); ++i) acces[i] = reinterpret_cast<CInfoAccesNQ*>(0x1000 + 16 * i);
    m_requete.m_ppclAcces = acces.data();
    CNoeud n(&m_requete);
    for (int j : {9, 2, 7}) n.AjouteColonne(j);
    EXPECT_EQ(n.nGetNbUseColonne(), 3);
    EXPECT_FALSE(n.bColonneUnique());
    EXPECT_EQ(n.pclGetInfoAcces(0), acces[2]);
    EXPECT_EQ(n.pclGetInfoAcces(1), acces[7]);
    EXPECT_EQ(n.pclGetInfoAcces(2), acces[9]);
    EXPECT_EQ(n.pclGetInfoAcces(3), nullptr);
    EXPECT_EQ(n.pclGetInfoAcces(-1), nullptr);

    CNoeud u(&m_requete), v(&m_requete);
    u.AjouteColonne(200);  // beyond the inline words: the set grows
    EXPECT_TRUE(u.bColonneUnique());
    EXPECT_FALSE(u.bColonneEnCommun(&n));
    u.AjouteColonne(&n);
    EXPECT_TRUE(u.bColonneEnCommun(&n));
    EXPECT_EQ(u.nGetNbUseColonne(), 4);
    v.AjouteTableColonne(&u);
    EXPECT_TRUE(v.clGetColonnes() == u.clGetColonnes());
    m_requete.m_ppclAcces = nullptr;
}

// A condition reads only some tables when each of its columns written with
// a table names one of them; the first column outside them is handed back.
TEST_F(UsageTables, UseOnlyTable) {
    m_requete.m_apszTables[0] = L"CLIENT";
    m_requete.m_apszTables[1] = L"COMMANDE";
    auto ColT = [&](const wchar_t* pszTable, const wchar_t* pszNom) {
        return new COpColonne(CColonne(pszTable, pszNom, -1, CInfoToken(), CInfoToken()), &m_requete);
    };
    COpColonne* pclCommande = ColT(L"commande", L"IDCLIENT");
    COpExpression* pcl = Garde(Op(OPAND, Op(OPEGAL, ColT(L"client", L"ID"), pclCommande),
                                 Op(OPEGAL, Col(L"SANSTABLE", NQTYPE_I4), ColT(L"autre", L"X"))));
    CFixedBitSet<64u> t;
    t.SetBit(0);
    COpColonne* pclHors = nullptr;
    EXPECT_FALSE(pcl->vbUseOnlyTable(t, &pclHors));
    EXPECT_EQ(pclHors, pclCommande);
    t.SetBit(1);
    pclHors = nullptr;
    EXPECT_TRUE(pcl->vbUseOnlyTable(t, &pclHors));  // "autre" is no table of the statement
    EXPECT_EQ(pclHors, nullptr);
    m_requete.m_apszTables[0] = m_requete.m_apszTables[1] = nullptr;
}
