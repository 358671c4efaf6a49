// The ORDER BY list against a checked "SELECT Nom, Ville FROM Client": keys
// by number, by selected and by unselected column (a hidden SELECT column),
// numbers outside the SELECT list (error 19, the entry dropped), duplicate
// keys, the list's text; and sort items read from texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/operandes/tests/ElementsTest.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class TableauTri : public CFixtureTablesSQL {};

using kvsqltest::Compacte;

TEST_F(TableauTri, KeysResolveToSelectColumns) {
    struct Cas {
        std::vector<const wchar_t*> vCles;
        int nOptions;
        bool bOk;
        int nErreur;
        int nPositionErreur;                            // the key's order in the list
        std::vector<std::pair<int, eSENSTRI>> vAttendu;  // 0-based numbers
        int nNbSelect;
        const wchar_t* pszSQL;
    };
    const int W = CGestionErreur::OPTION_WARNING_ERREUR;
    const Cas tab[] = {
        {{L"2"}, 0, true, 0, 0, {{1, eTRI_ASCENDANT}}, 2, L"2"},
        {{L"Ville DESC", L"Nom"}, 0, true, 0, 0, {{1, eTRI_DESCENDANT}, {0, eTRI_ASCENDANT}}, 2, L"2 DESC , 1"},
        {{L"Client.Nom"}, 0, true, 0, 0, {{0, eTRI_ASCENDANT}}, 2, L"1"},
        // Not selected: a hidden SELECT column written as itself.
        {{L"IDClient DESC"}, 0, true, 0, 0, {{2, eTRI_DESCENDANT}}, 3, L"IDClient DESC"},
        // Out of range: diagnostic 19 and the entry goes; the rest stays.
        {{L"3", L"Nom DESC"}, 0, true, 19, 0, {{0, eTRI_DESCENDANT}}, 2, L"1 DESC"},
        {{L"Ville", L"0"}, 0, true, 19, 1, {{1, eTRI_ASCENDANT}}, 2, L"2"},
        {{L"3"}, W, false, 19, 0, {}, 2, L""},
        // The first occurrence of a number and its direction win.
        {{L"1", L"1 DESC", L"Nom"}, 0, true, 0, 0, {{0, eTRI_ASCENDANT}}, 2, L"1"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.vCles[0])) + " x" + std::to_string(c.vCles.size()));
        PRequete p = Analyse(L"SELECT Nom, Ville FROM Client");
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        CTableauTri t;
        std::vector<CInfoToken> vPositions;
        for (size_t i = 0; i < c.vCles.size(); ++i) {
            const CInfoToken clPosition(40 + 10 * static_cast<int>(i), 45 + 10 * static_cast<int>(i));
            t.AjouteTri(-1, eTRI_ASCENDANT, &clPosition);
            t.pclGet(static_cast<int>(i))->SetInfoFromString(c.vCles[i], clPosition);
            vPositions.push_back(clPosition);
        }
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, c.nOptions, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        ASSERT_EQ(t.bVerifie(&clCorrecteur, p.get()), c.bOk);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.nErreur);
        if (c.nErreur)
            EXPECT_EQ(clErreur.stGetPosition().left, vPositions[static_cast<size_t>(c.nPositionErreur)].m_nColonneDebut);
        if (!c.bOk) continue;
        ASSERT_EQ(t.nGetNbElement(), static_cast<int>(c.vAttendu.size()));
        for (int i = 0; i < t.nGetNbElement(); ++i) {
            EXPECT_EQ(t.pclGet(i)->nGetNumColonne(), c.vAttendu[static_cast<size_t>(i)].first);
            EXPECT_EQ(t.pclGet(i)->eGetSensTri(), c.vAttendu[static_cast<size_t>(i)].second);
        }
        // Every number left indexes the SELECT list.
        EXPECT_EQ(p->clGetTableauSelect().nGetNbElement(), c.nNbSelect);
        for (int i = 0; i < t.nGetNbElement(); ++i)
            EXPECT_NE(p->clGetTableauSelect().pclGet(t.pclGet(i)->nGetNumColonne()), nullptr);
        CXYString<wchar_t> s;
        ASSERT_TRUE(t.bGetSQL(p.get(), &s, CGetSqlFlags()));
        EXPECT_EQ(Compacte(s.pszGet()), c.pszSQL);
        // A copy writes the same text.
        CTableauTri tCopie;
        tCopie.xDuplique(t);
        CXYString<wchar_t> sCopie;
        ASSERT_TRUE(tCopie.bGetSQL(p.get(), &sCopie, CGetSqlFlags()));
        EXPECT_STREQ(sCopie.pszGet(), s.pszGet());
    }
}

TEST_F(TableauTri, ItemsFromTexts) {
    struct Cas {
        const wchar_t* pszTexte;
        eSENSTRI eSens;
        int nNumero;
        const wchar_t *pszTable, *pszColonne;
        int nIndice;
    } tab[] = {
        {L"  12 ", eTRI_ASCENDANT, 11, nullptr, nullptr, 0},
        {L"2 desc", eTRI_DESCENDANT, 1, nullptr, nullptr, 0},
        {L"", eTRI_ASCENDANT, -1, nullptr, nullptr, 0},
        {L"col[3] ASC", eTRI_ASCENDANT, -1, L"", L"col", 3},
        {L"t.a", eTRI_ASCENDANT, -1, L"t", L"a", -1},
        {L"b\tDESC", eTRI_DESCENDANT, -1, L"", L"b", -1},
        {L"DESC", eTRI_ASCENDANT, -1, L"", L"DESC", -1},
        // Too large for an int: stays out of range rather than wrapping.
        {L"99999999999", eTRI_ASCENDANT, INT_MAX - 1, nullptr, nullptr, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszTexte)));
        CInfoTri* pcl = new CInfoTri(-1, eTRI_ASCENDANT, nullptr);
        pcl->AddRef();
        pcl->SetInfoFromString(c.pszTexte, CInfoToken(10, 30));
        EXPECT_EQ(pcl->eGetSensTri(), c.eSens);
        EXPECT_EQ(pcl->nGetNumColonne(), c.nNumero);
        ASSERT_EQ(pcl->pclGetColonne() != nullptr, c.pszColonne != nullptr);
        if (c.pszColonne) {
            CColonne* pclCol = pcl->pclGetColonne();
            EXPECT_STREQ(pclCol->pszGetTable(), c.pszTable);
            EXPECT_STREQ(pclCol->pszGetNom(), c.pszColonne);
            EXPECT_EQ(pclCol->nGetIndice(), c.nIndice);
            CInfoToken cl;
            pclCol->GetTokenComplet(&cl);
            EXPECT_EQ(cl.m_nColonneDebut, 10);
        }
        pcl->dwRelease();
    }
}

// Numbers given as integers: n counts from 1; the smallest int does not wrap.
TEST_F(TableauTri, ItemsFromIntegers) {
    const std::pair<int, int> tab[] = {{1, 0}, {3, 2}, {0, -1}, {-5, -6}, {INT_MIN, INT_MIN}};
    for (const auto& [n, nAttendu] : tab) {
        CInfoTri* pcl = new CInfoTri(-1, eTRI_ASCENDANT, nullptr);
        pcl->AddRef();
        pcl->SetInfoFromInt(n);
        EXPECT_EQ(pcl->nGetNumColonne(), nAttendu) << n;
        pcl->dwRelease();
    }
}

// ORDER BY 1 DESC, {p} DESC, with the value of p given or not: the parameter
// item becomes what the value names, then the check resolves it.
TEST_F(TableauTri, ParameterKeys) {
    const auto Texte = [](const wchar_t* psz) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValueFromUNICODE(psz);
        return cl;
    };
    CAny clDeux;
    {
        int n = 2;
        clDeux.__SetType(ANYTYPE_KLI4);
        clDeux.SetValue(&n);
    }
    CAny clNul = clDeux;
    clNul.AjouteFlags(ANY_FLAG_NULL);
    struct Cas {
        const char* pszNom;
        const CAny* pclValeur;
        std::vector<std::pair<int, eSENSTRI>> vAttendu;
    };
    const CAny clListe = Texte(L"Ville DESC, Client.Nom"), clBlanc = Texte(L"  "), clDeuxTexte = Texte(L"2 ASC");
    const Cas tab[] = {
        {"number", &clDeux, {{0, eTRI_DESCENDANT}, {1, eTRI_DESCENDANT}}},
        {"number as text", &clDeuxTexte, {{0, eTRI_DESCENDANT}, {1, eTRI_ASCENDANT}}},
        // Ville DESC, then Client.Nom with the parameter's direction, which
        // repeats column 1 and goes.
        {"list", &clListe, {{0, eTRI_DESCENDANT}, {1, eTRI_DESCENDANT}}},
        {"blank text", &clBlanc, {{0, eTRI_DESCENDANT}}},
        {"NULL", &clNul, {{0, eTRI_DESCENDANT}}},
        {"no value", nullptr, {{0, eTRI_DESCENDANT}}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PRequete p = Analyse(L"SELECT Nom, Ville FROM Client");
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        CTableauTri t;
        const CInfoToken clUn(40, 40), clParam(43, 45);
        t.AjouteTri(0, eTRI_DESCENDANT, &clUn);
        t.AjouteTri(new COpParametre(1, L"{p}", ePARAM_NOMME, &clParam), eTRI_DESCENDANT, &clParam);
        EXPECT_TRUE(t.pclGet(1)->bIsParam());
        CAny clValeur = c.pclValeur ? *c.pclValeur : CAny();
        CParameterValueSet clValeurs;
        if (c.pclValeur) clValeurs.AjouteValeurNom(L"p", &clValeur);
        ASSERT_TRUE(t.bRemplaceParametre(clValeurs));
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        ASSERT_TRUE(t.bVerifie(&clCorrecteur, p.get()));
        EXPECT_EQ(clErreur.nGetDerniereErreur(), 0);
        ASSERT_EQ(t.nGetNbElement(), static_cast<int>(c.vAttendu.size()));
        for (int i = 0; i < t.nGetNbElement(); ++i) {
            EXPECT_EQ(t.pclGet(i)->nGetNumColonne(), c.vAttendu[static_cast<size_t>(i)].first);
            EXPECT_EQ(t.pclGet(i)->eGetSensTri(), c.vAttendu[static_cast<size_t>(i)].second);
        }
    }
}

}  // namespace
