// IN lists: membership with NULL tested values and NULL items against
// SQLite (rows where SQLite's rule differs hold our answer), duplicates,
// key-form comparison of texts, list parameters and their text, the UUID
// check, sorting and the text forms.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/OracleSQLite.h"
#include "sql/operandes/OpParametre.h"
#include "sql/predicats/OpIn.h"

namespace {

std::string sEtroitIn(const std::wstring& s) { return std::string(s.begin(), s.end()); }

}  // namespace

class In : public CFixtureNoeuds {
protected:
    In() : m_erreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr), m_correcteur(&m_erreurs) {}
    CAny ValeurSQL(const std::string& s) { return s == "NULL" ? Null() : Entier(std::stoi(s)); }
    COpIn* Liste(COpExpression* pclValeur, bool bNon, const std::vector<std::string>& tabItems) {
        auto* pcl = new COpIn(pclValeur, bNon ? 1 : 0, &m_requete);
        for (const std::string& s : tabItems) pcl->AjouteItem(Lit(ValeurSQL(s)));
        return pcl;
    }
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
        return s.pszGet();
    }
    CSqlErreur m_erreurs;
    CCorrecteurNoeuds m_correcteur;
};

// IN and NOT IN over integers with NULL on either side, as SQLite answers:
// a value not found in a list that holds NULL is unknown (NULL).
TEST_F(In, MembershipAgainstSQLite) {
    const std::vector<std::vector<std::string>> tabListes = {{"1", "1", "2"}, {"1", "NULL"}, {"NULL"}, {"2", "3", "4"}};
    const char* tabValeurs[] = {"1", "2", "3", "NULL"};
    for (const auto& tabItems : tabListes) {
        std::string sListe;
        for (const auto& s : tabItems) sListe += (sListe.empty() ? "" : ", ") + s;
        for (const char* v : tabValeurs) {
            for (bool bNon : {false, true}) {
                const std::string sAttendu = sSQLite(std::string(v) + (bNon ? " NOT IN (" : " IN (") + sListe + ")");
                auto* pcl = Liste(new CFeuille(ValeurSQL(v), NQTYPE_I4, &m_requete), bNon, tabItems);
                EXPECT_EQ(sBooleen(Evalue(pcl)), sAttendu) << v << (bNon ? " NOT IN (" : " IN (") << sListe << ")";
                // A copy made once the set is built answers the same (the
                // tested value a literal, which copies with its value).
                auto* pclLit = Liste(Lit(ValeurSQL(v)), bNon, tabItems);
                EXPECT_EQ(sBooleen(Evalue(pclLit)), sAttendu);
                EXPECT_EQ(sBooleen(Evalue(pclLit->Duplique(0, 0))), sAttendu)
                    << "copy of " << v << (bNon ? " NOT IN (" : " IN (") << sListe << ")";
            }
        }
    }
    auto* pcl = Garde(Liste(new CFeuille(Entier(1), NQTYPE_I4, &m_requete), false, {"1", "1", "2"}));
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(pcl->nGetNbValeurEnsemble(), 2);
}

// Tested against a NUMERIC(5, 2), an item with significant decimals past
// the scale or an integer part past 3 digits can equal no value: it stays
// out of the set (trailing zeros do not count); membership is unchanged.
TEST_F(In, DecimalsPastThePrecisionStayOutOfTheSet) {
    const std::vector<const wchar_t*> tabItems = {L"1.234", L"1.230", L"123.45", L"1234.5", L"-999.99", L"0.001",
                                                  L"12.3"};
    const struct {
        const wchar_t* pszValeur;
        const char* pszAttendu;
    } tab[] = {{L"1.23", "1"}, {L"123.45", "1"}, {L"-999.99", "1"}, {L"12.30", "1"}, {L"0", "0"}, {L"1.24", "0"}};
    for (const auto& c : tab) {
        auto* pclValeur = new CFeuille(Valeur(c.pszValeur, ANYTYPE_KLDECIMAL), NQTYPE_NUMERIQUE, &m_requete);
        pclValeur->SetPartiesEntiereDecimale(3, 2);
        auto* pcl = Garde(new COpIn(pclValeur, 0, &m_requete));
        for (const wchar_t* psz : tabItems) pcl->AjouteItem(Lit(Valeur(psz, ANYTYPE_KLDECIMAL)));
        CAny cl;
        pcl->Evalue(&cl);
        EXPECT_EQ(sBooleen(cl), c.pszAttendu) << sEtroitIn(c.pszValeur);
        // 1.230, 123.45, -999.99 and 12.3 are kept.
        EXPECT_EQ(pcl->nGetNbValeurEnsemble(), 4) << sEtroitIn(c.pszValeur);
    }
    // Without known digits every item is kept.
    auto* pcl = Garde(new COpIn(new CFeuille(Valeur(L"1", ANYTYPE_KLDECIMAL), NQTYPE_NUMERIQUE, &m_requete), 0,
                                &m_requete));
    for (const wchar_t* psz : tabItems) pcl->AjouteItem(Lit(Valeur(psz, ANYTYPE_KLDECIMAL)));
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(pcl->nGetNbValeurEnsemble(), 7);
}

// Texts compare in the engine's key form: a folding key finds other cases,
// a plain key does not; Unicode texts without folding key go through the
// collator.
TEST_F(In, TextsCompareAsTheColumnCompares) {
    CLocaleSansCasse clLocale;
    const struct {
        bool bUnicode;
        int wCle;
        const wchar_t* pszValeur;
        const char* pszAttendu;
    } tab[] = {{false, 0, L"b", "1"}, {false, 0, L"B", "0"}, {false, 1, L"B", "1"}, {true, 1, L"B", "1"},
               {true, 0, L"B", "1"},  {true, 0, L"c", "0"}};
    for (const auto& c : tab) {
        const uint16_t w = c.bUnicode ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
        auto* pcl = new COpIn(new CFeuille(Texte(c.pszValeur, w), c.bUnicode ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE,
                                           &m_requete, c.wCle, c.bUnicode ? &clLocale : nullptr),
                              0, &m_requete);
        pcl->AjouteItem(Lit(Texte(L"a", w)));
        pcl->AjouteItem(Lit(Texte(L"b", w)));
        EXPECT_EQ(sBooleen(Evalue(pcl)), c.pszAttendu) << sEtroitIn(c.pszValeur) << " key " << c.wCle << " unicode " << c.bUnicode;
    }
}

// The text of a list parameter.
TEST_F(In, ListText) {
    const struct {
        const wchar_t* psz;
        std::vector<std::wstring> tab;
    } tab[] = {{L"'a;b';'c'", {L"a;b", L"c"}},
               {L"a;;b", {L"a", L"", L"b"}},
               {L"'it''s'", {L"it's"}},
               {L"", {L""}},
               {L"x;", {L"x", L""}},
               {L" a \tb\r\nc\rd", {L" a ", L"b", L"c\rd"}},
               {L"a;'open", {L"a"}},
               {L"  'q' rest;z", {L"q", L"z"}}};
    for (const auto& c : tab) {
        for (bool bLarge : {true, false}) {
            CTTableau<CAny*> tabValeurs;
            if (bLarge) {
                COpIn::s_ExtraitListe(c.psz, tabValeurs);
            } else {
                const std::string s = sEtroitIn(c.psz);
                COpIn::s_ExtraitListe(s.c_str(), tabValeurs);
            }
            std::vector<std::wstring> tabLus;
            for (int i = 0; i < tabValeurs.nGetNbElement(); ++i) {
                EXPECT_EQ(tabValeurs[i]->nGetTypeCode(), bLarge ? ANYTYPE_KLPSTRW : ANYTYPE_KLPSTRA);
                tabLus.push_back(sTexte(*tabValeurs[i]));
                delete tabValeurs[i];
            }
            EXPECT_EQ(tabLus, c.tab) << sEtroitIn(c.psz) << " wide " << bLarge;
        }
    }
}

// A single list parameter becomes its values; without a value the condition
// drops out.
TEST_F(In, ListParameter) {
    CAny clListe = Texte(L"'a;b';'c'");
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"l", &clListe);
    auto* pcl = Garde(new COpIn(new CFeuille(Texte(L"a;b"), NQTYPE_TEXTE_UNICODE, &m_requete, 1), 0, &m_requete));
    pcl->AjouteItem(new COpParametre(1, L"{l}", ePARAM_NOMME, nullptr));
    EXPECT_EQ(pcl->pclRemplaceParametre(clValeurs, nullptr, 0), pcl);
    ASSERT_EQ(pcl->nGetNbItem(), 2);
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(sBooleen(cl), "1");
    CParameterValueSet clVide;
    auto* pclSans = Garde(new COpIn(new CFeuille(Texte(L"a"), NQTYPE_TEXTE_UNICODE, &m_requete), 0, &m_requete));
    pclSans->AjouteItem(new COpParametre(1, L"{l}", ePARAM_NOMME, nullptr));
    EXPECT_EQ(pclSans->pclRemplaceParametre(clVide, nullptr, 0), nullptr);
}

// A literal that is no UUID fails the check of a 16-byte UUID column, with
// the conversion error at the item's position.
TEST_F(In, InvalidUUIDItemFailsTheCheck) {
    auto* pcl = Garde(new COpIn(Col(L"u", NQTYPE_UUID), 0, &m_requete));
    pcl->AjouteItem(Lit(Texte(L"12345678-1234-1234-1234-123456789abc", ANYTYPE_KLDSTRA)));
    COpLitteral* pclMauvais = Lit(Texte(L"not-a-uuid", ANYTYPE_KLDSTRA));
    pclMauvais->SetTokenExpression(CInfoToken(30, 41));
    pcl->AjouteItem(pclMauvais);
    EXPECT_FALSE(pcl->bVerifie(&m_correcteur, 0));
    EXPECT_TRUE(m_erreurs.bErreurEnCours());
}

// The planner's sort: the SQL text lists the items in order afterwards.
TEST_F(In, SortedItemsAndTexts) {
    auto* pcl = Garde(Liste(Col(L"a", NQTYPE_I4), true, {"3", "1", "2"}));
    pcl->SortTabValeur();
    EXPECT_EQ(sSQL(pcl), L" a NOT IN ( 1,  2,  3) ");
    EXPECT_EQ(sNormalise(pcl), L" [a] NOT IN ( 1 , 2 , 3)");
    COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
    EXPECT_TRUE(static_cast<const COpExpression&>(*pclCopie) == *pcl);
    auto* pclAutre = Garde(Liste(Col(L"a", NQTYPE_I4), true, {"1", "2"}));
    EXPECT_FALSE(static_cast<const COpExpression&>(*pclAutre) == *pcl);
}
