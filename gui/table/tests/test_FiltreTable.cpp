// The column filters of a table: the types and their texts, the list
// (replacing moves a filter to the end), the text tests with case and
// accents ignored checked against python3's unicodedata folding, numbers
// and dates compared by the language, the empty value and the empty cell,
// the time column's stored format, the two bounds, a combo column filtered
// on its displayed text, a filter over several columns, rows of the table's
// storage, the saved text (round trip, values that cannot be saved, bad
// lines), the description and the tooltips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/FiltreTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"

using namespace kvtableessai;

namespace essai_filtre {

using Filtre = CFiltreTable;

CAny Texte(const wchar_t* psz) { return kvvaleursessai::Texte(psz); }
CAny Entier(int n) { return kvvaleursessai::Entier(n); }
// A value of that type code made from its text.
CAny Converti(const wchar_t* psz, uint16_t nType) {
    CAny cl;
    cl.SetPSTRX(psz);
    EXPECT_LT(cl.__nCastTo(nType, nullptr, 0), 100) << nType;
    return cl;
}

// One value against one filter on a column without combo or stored format.
bool bPasse(const CAny& clCellule, int nType, const CAny& clFiltre) {
    Filtre::STInfoFiltre st;
    st.nType = nType;
    st.clValeur = clFiltre;
    Filtre::stCACHEFILTRE stCache;
    stCache.bSansValeur = clFiltre.nGetTypeCode() == 0;
    return Filtre::_bValVerifieFiltre(clCellule, st, stCache);
}

std::wstring sW(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

std::string sUtf8(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) {
        const unsigned u = static_cast<unsigned>(c);
        if (u < 0x80) r += static_cast<char>(u);
        else if (u < 0x800) r += static_cast<char>(0xC0 | (u >> 6)), r += static_cast<char>(0x80 | (u & 0x3F));
        else
            r += static_cast<char>(0xE0 | (u >> 12)), r += static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                r += static_cast<char>(0x80 | (u & 0x3F));
    }
    return r;
}

using kvtableessai::sPython;

TEST(FiltreTable, TypesAbreviationsEtBulles) {
    const struct {
        int nType;
        const wchar_t* pszAbrev;
        int nBulle;
    } tab[] = {{31978, L"=", 5555},   {31979, L"[=", 5556},  {31980, L"[]", 5557},  {31981, L"=]", 5558},
               {31982, L"!=", 5559},  {31983, L"![=", 5560}, {31984, L"![]", 5561}, {31985, L"!=]", 5562},
               {31986, L">", 5563},   {31987, L">=", 5564},  {31988, L"<", 5565},   {31989, L"<=", 5566}};
    for (const auto& c : tab) {
        EXPECT_TRUE(Filtre::sbTypeFiltreValide(c.nType));
        CTString s;
        EXPECT_TRUE(Filtre::sGetAbreviationTypeFiltre(c.nType, &s));
        EXPECT_EQ(sW(s), c.pszAbrev);
        EXPECT_EQ(Filtre::_nGetIDBulleFromType(c.nType), c.nBulle);
        // Every tooltip text exists in the three languages with its "%s".
        for (int nLangue : {12, 9, 10}) {
            CTString sRes;
            ASSERT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), static_cast<unsigned>(c.nBulle), &sRes, nLangue));
            EXPECT_NE(sW(sRes).find(L"%s"), std::wstring::npos);
        }
    }
    for (int n : {0, 31977, 31990, 32082, -1}) {
        EXPECT_FALSE(Filtre::sbTypeFiltreValide(n)) << n;
        CTString s(L"garde");
        EXPECT_FALSE(Filtre::sGetAbreviationTypeFiltre(n, &s)) << n;
        EXPECT_EQ(sW(s), L"garde");
        EXPECT_EQ(Filtre::_nGetIDBulleFromType(n), 0);
    }
    CTString sVide;
    EXPECT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), 7183, &sVide, 0));
    // The tooltip's picture is a PNG file among the module's resources.
    int nTaille = 0;
    const void* p = KLL_pLoadResourceModule(KLL_pstGetMyModuleInfo(), nTYPE_RESSOURCE_BIN, L"6826", &nTaille);
    ASSERT_NE(p, nullptr);
    ASSERT_GT(nTaille, 8);
    EXPECT_EQ(std::memcmp(p, "\x89PNG\r\n\x1A\n", 8), 0);
}

// Setting a filter on a column replaces the one there and puts it last;
// removing, reading and finding by first column.
TEST(FiltreTable, ListeRemplaceEtDeplace) {
    Filtre cl;
    cl.SetFiltreSurCol(0, 31978, Texte(L"a"));
    cl.SetFiltreSurCol(1, 31980, Texte(L"b"));
    cl.SetFiltreSurMultiCol(2, 4, 31980, Texte(L"c"));
    cl.SetFiltreSurCol(0, 31986, Entier(5));
    ASSERT_EQ(cl.nGetNbFiltre(), 3);
    EXPECT_EQ(cl.pstGetFiltre(0)->nPremiereCol, 1);
    EXPECT_EQ(cl.pstGetFiltre(1)->nDerniereCol, 4);
    EXPECT_EQ(cl.pstGetFiltre(2)->nPremiereCol, 0);
    EXPECT_EQ(cl.pstGetFiltre(2)->nType, 31986);
    EXPECT_EQ(cl.pstGetFiltre(3), nullptr);
    EXPECT_EQ(cl.pstGetFiltre(-1), nullptr);
    EXPECT_EQ(cl._nGetInfoPourCol(0), 2);
    EXPECT_EQ(cl._nGetInfoPourCol(3), -1) << "a filter is found by its first column";
    EXPECT_EQ(cl._pstGetInfoPourCol(7), nullptr);
    int nType = -7;
    CAny v = Texte(L"garde");
    cl.GetInfoFiltre(0, &nType, &v);
    EXPECT_EQ(nType, 31986);
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"5");
    EXPECT_EQ(v.nGetTypeCode(), Entier(5).nGetTypeCode());
    nType = -7;
    cl.GetInfoFiltre(9, &nType, &v);
    EXPECT_EQ(nType, -7);
    EXPECT_EQ(kvvaleursessai::sTexte(v), L"5");
    EXPECT_TRUE(cl.bSupprimeFiltreSurCol(1));
    EXPECT_FALSE(cl.bSupprimeFiltreSurCol(1));
    EXPECT_EQ(cl.nGetNbFiltre(), 2);
    cl.SupprimeTout();
    EXPECT_TRUE(cl.bEstVide());
}

// The eight text tests on texts with accents and mixed case, against
// python3: both texts folded (NFD without combining marks, lower case).
TEST(FiltreTable, TextesSansCasseNiAccentsContrePython) {
    if (std::system("/usr/bin/python3 -c 'import unicodedata' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 is not available";
    const std::vector<std::wstring> tabCellules = {L"Éléphant", L"elephant", L"ÉLÉPHANTE", L"café crème", L"CAFE",
                                                   L"naïve",    L"Noël",     L"abc",       L"ABC",         L"a",
                                                   L"",         L"çà et là"};
    const std::vector<std::wstring> tabFiltres = {L"elephant", L"ÉLÉ", L"ante", L"cafe", L"CRÈME", L"i",
                                                  L"noel",     L"b",   L"abcd", L"A",    L"ca et la", L"là"};
    const int tabTypes[] = {31978, 31979, 31980, 31981, 31982, 31983, 31984, 31985};
    std::string sDonnees;
    for (const auto& c : tabCellules)
        for (const auto& f : tabFiltres) sDonnees += sUtf8(c) + "\t" + sUtf8(f) + "\n";
    const std::string sScript = R"(
import sys, unicodedata
def plie(s):
    return ''.join(c for c in unicodedata.normalize('NFD', s) if not unicodedata.combining(c)).lower()
for ligne in open(sys.argv[1], encoding='utf-8').read().split('\n'):
    if not ligne: continue
    c, f = (plie(x) for x in ligne.split('\t'))
    r = [c == f, c.startswith(f), f in c, c.endswith(f)]
    r += [not x for x in r]
    print(''.join('1' if x else '0' for x in r))
)";
    const std::string sSortie = sPython(sScript, sDonnees);
    size_t nPos = 0;
    int nCas = 0;
    for (const auto& c : tabCellules)
        for (const auto& f : tabFiltres) {
            const size_t nFin = sSortie.find('\n', nPos);
            ASSERT_NE(nFin, std::string::npos) << sSortie;
            const std::string sAttendu = sSortie.substr(nPos, nFin - nPos);
            nPos = nFin + 1;
            ASSERT_EQ(sAttendu.size(), 8u);
            for (int k = 0; k < 8; ++k) {
                ++nCas;
                EXPECT_EQ(bPasse(Texte(c.c_str()), tabTypes[k], Texte(f.c_str())), sAttendu[k] == '1')
                    << "cell \"" << sUtf8(c) << "\" type " << tabTypes[k] << " value \"" << sUtf8(f) << "\"";
            }
        }
    EXPECT_EQ(nCas, 12 * 12 * 8);
}

// Numbers compare as numbers (a text value takes the cell's type), the
// text tests see their texts; an empty text cell is never above or below.
TEST(FiltreTable, NombresEtDates) {
    const struct {
        CAny clCellule;
        int nType;
        CAny clFiltre;
        bool bAttendu;
    } tab[] = {
        {Entier(9), 31986, Texte(L"10"), false},  // 9 > 10: false (as texts "9" > "10")
        {Entier(11), 31986, Texte(L"10"), true},
        {Entier(10), 31987, Texte(L"10"), true},
        {Entier(10), 31986, Texte(L"10"), false},
        {Entier(9), 31988, Texte(L"10"), true},
        {Entier(10), 31989, Texte(L"10"), true},
        {Entier(11), 31989, Entier(10), false},
        {Entier(10), 31978, Texte(L"10"), true},
        {Entier(10), 31982, Texte(L"10"), false},
        {Entier(123), 31980, Texte(L"2"), true},
        {Entier(123), 31979, Texte(L"12"), true},
        {Entier(123), 31981, Texte(L"3"), true},
        {Entier(-5), 31988, Texte(L"-4"), true},
        {Converti(L"2.5", 12), 31986, Texte(L"2.25"), true},
        {Converti(L"2.5", 12), 31988, Texte(L"10"), true},
        {Texte(L""), 31986, Texte(L""), false},
        {Texte(L""), 31988, Texte(L"b"), false},
        {Texte(L"b"), 31986, Texte(L"a"), true},
        {Texte(L"b"), 31988, Texte(L"a"), false},
        // Dates (the language's date type) against dates and their texts.
        {Converti(L"20240115", 24), 31986, Converti(L"20231231", 24), true},
        {Converti(L"20240115", 24), 31988, Converti(L"20231231", 24), false},
        {Converti(L"20240115", 24), 31987, Converti(L"20240115", 24), true},
        {Converti(L"20240115", 24), 31978, Texte(L"20240115"), true},
        {Converti(L"20240115", 24), 31979, Texte(L"2024"), true},
        {Converti(L"20240115", 24), 31984, Texte(L"0115"), false},
    };
    int i = 0;
    for (const auto& c : tab) {
        EXPECT_EQ(bPasse(c.clCellule, c.nType, c.clFiltre), c.bAttendu)
            << "case " << i << ": " << sUtf8(kvvaleursessai::sTexte(c.clCellule)) << " type " << c.nType << " "
            << sUtf8(kvvaleursessai::sTexte(c.clFiltre));
        ++i;
    }
}

// An empty filter value lets everything pass; an empty cell fails every
// other filter, "different from" included; an unknown type fails.
TEST(FiltreTable, ValeurVideEtCelluleVide) {
    const CAny clVide;
    for (int nType = 31978; nType <= 31989; ++nType) {
        EXPECT_TRUE(bPasse(clVide, nType, clVide)) << nType;
        EXPECT_TRUE(bPasse(Texte(L"x"), nType, clVide)) << nType;
        EXPECT_FALSE(bPasse(clVide, nType, Texte(L"x"))) << nType;
    }
    EXPECT_FALSE(bPasse(clVide, 32082, Texte(L"a\tz")));
    EXPECT_FALSE(bPasse(Texte(L"x"), 12345, Texte(L"x")));
    EXPECT_TRUE(bPasse(Texte(L"x"), 12345, clVide));
}

// Between two bounds, both included: numbers as numbers, texts without
// case; a value without tab has an empty high bound.
TEST(FiltreTable, EntreDeuxBornes) {
    const struct {
        CAny clCellule;
        const wchar_t* pszBornes;
        bool bAttendu;
    } tab[] = {
        {Entier(4), L"5\t10", false}, {Entier(5), L"5\t10", true},   {Entier(7), L"5\t10", true},
        {Entier(10), L"5\t10", true}, {Entier(11), L"5\t10", false}, {Entier(9), L"5\t10", true},
        {Texte(L"b"), L"b\td", true}, {Texte(L"c"), L"b\td", true},  {Texte(L"e"), L"b\td", false},
        {Texte(L"a"), L"b\td", false}, {Texte(L""), L"\td", false},
        {Converti(L"20240115", 24), L"20240101\t20240131", true},
        {Converti(L"20240215", 24), L"20240101\t20240131", false},
    };
    for (const auto& c : tab)
        EXPECT_EQ(bPasse(c.clCellule, 32082, Texte(c.pszBornes)), c.bAttendu)
            << sUtf8(kvvaleursessai::sTexte(c.clCellule)) << " in " << sUtf8(c.pszBornes);
}

// A table of three edit columns: rows tested as value arrays and as the
// table's own rows; a filter on a column past the row's count passes;
// several filters must all pass.
TEST(FiltreTable, LignesDeLaTable) {
    PTable p = pTable(3, {L"Alpha\tun\t1", L"Bravo\tdeux\t2", L"alphabet\ttrois\t3", L"Delta\tAlpha\t4"});
    Filtre cl;
    cl.SetFiltreSurCol(0, 31979, Texte(L"ALPHA"));
    auto Passantes = [&] {
        Filtre::CCacheVerificationFiltre clCache(p.get(), cl);
        std::vector<int> tab;
        for (int64_t n = 0; n < p->nListeOccurrence(); ++n) {
            auto* pData = p->pGetDataLigne(n);
            const bool b = cl.bVerifieFiltreCellData(pData, CChampTable::s_nGetNbCellules(pData), p.get(), clCache);
            // The same row as an array of values.
            std::vector<CAny> tabValeurs;
            for (int k = 0; k < 3; ++k) tabValeurs.push_back(*p->pclGetCellValueConst(k, n, true));
            EXPECT_EQ(cl.bVerifieFiltre(tabValeurs.data(), 3, p.get(), clCache), b) << n;
            if (b) tab.push_back(static_cast<int>(n));
        }
        return tab;
    };
    EXPECT_EQ(Passantes(), (std::vector<int>{0, 2}));
    cl.SetFiltreSurCol(1, 31984, Texte(L"TROIS"));
    EXPECT_EQ(Passantes(), (std::vector<int>{0}));
    // Several columns: one of them containing the text is enough.
    cl.SupprimeTout();
    cl.SetFiltreSurMultiCol(0, 1, 31980, Texte(L"alph"));
    EXPECT_EQ(Passantes(), (std::vector<int>{0, 2, 3}));
    cl.SetFiltreSurMultiCol(1, 2, 31978, Texte(L"2"));
    EXPECT_EQ(Passantes(), (std::vector<int>{}));
    cl.SetFiltreSurMultiCol(1, 2, 31978, Texte(L"4"));
    EXPECT_EQ(Passantes(), (std::vector<int>{3}));
    // Several columns reaching past the table: the columns there are skipped.
    cl.SupprimeTout();
    cl.SetFiltreSurMultiCol(1, 40, 31978, Texte(L"deux"));
    EXPECT_EQ(Passantes(), (std::vector<int>{1}));
    // A column the row has no value for passes.
    cl.SupprimeTout();
    cl.SetFiltreSurCol(5, 31978, Texte(L"rien"));
    cl.SetFiltreSurCol(-2, 31978, Texte(L"rien"));
    EXPECT_EQ(Passantes(), (std::vector<int>{0, 1, 2, 3}));
    Filtre::CCacheVerificationFiltre clCache(p.get(), cl);
    CAny tabDeux[2] = {Texte(L"a"), Texte(L"b")};
    cl.SetFiltreSurCol(2, 31978, Texte(L"zzz"));
    EXPECT_TRUE(cl.bVerifieFiltre(tabDeux, 2, p.get(), clCache));
    EXPECT_TRUE(cl.bVerifieFiltre(nullptr, 3, p.get(), clCache));
    // A cache made before the filters changed is not trusted.
    cl.SetFiltreSurCol(0, 31978, Texte(L"a"));
    EXPECT_TRUE(cl.bVerifieFiltre(tabDeux, 2, p.get(), clCache));
    cl.SetFiltreSurCol(0, 31978, Texte(L"b"));
    EXPECT_FALSE(cl.bVerifieFiltre(tabDeux, 2, p.get(), clCache));
}

// A time column stored as "HHMM": "=" and "!=" compare the first four
// characters of the stored value, padded with "0"; the other tests use the
// value as it is.
TEST(FiltreTable, ColonneHeureFormatMemorise) {
    PTable p = pTable(1);
    auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(0)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisie(TYPESAISIE_HEURE);
    pclSaisie->_SetFormatMemorise(L"HHMM");
    ASSERT_STREQ(pclSaisie->pszGetFormatMemorise(), L"HHMM");
    ASSERT_EQ(p->pclGetColonneByCreateOrder(0)->eGetTypeSaisie(), 3);
    const struct {
        const wchar_t* pszCellule;
        int nType;
        const wchar_t* pszFiltre;
        bool bAttendu;
    } tab[] = {
        {L"123045", 31978, L"1230", true}, {L"12", 31978, L"1200", true},     {L"123045", 31982, L"1230", false},
        {L"123045", 31978, L"123045", false}, {L"123045", 31979, L"123045", true}, {L"1230", 31980, L"30", true},
    };
    for (const auto& c : tab) {
        Filtre cl;
        cl.SetFiltreSurCol(0, c.nType, Texte(c.pszFiltre));
        Filtre::CCacheVerificationFiltre clCache(p.get(), cl);
        ASSERT_EQ(clCache.pstGetEntree(0)->nLgFormatMemorise, 4);
        CAny v = Texte(c.pszCellule);
        EXPECT_EQ(cl.bVerifieFiltre(&v, 1, p.get(), clCache), c.bAttendu)
            << sUtf8(c.pszCellule) << " " << c.nType << " " << sUtf8(c.pszFiltre);
    }
}

// A combo column shown as text is filtered on the displayed text of its
// stored value (here the row number), not on the value; over several
// columns as well.
TEST(FiltreTable, ComboFiltreSurTexteAffiche) {
    PTable p = pTable(1);
    CColonneDeTable* pclCol = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(pclCol, nullptr);
    auto* pclCombo = dynamic_cast<CChampCombo*>(pclCol->pclGetChamp());
    ASSERT_NE(pclCombo, nullptr);
    ASSERT_GE(pclCombo->hResInit(), 0);
    CChampListe* pclListe = pclCombo->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    for (const wchar_t* psz : {L"Rouge", L"Vert", L"Bleu"}) pclListe->xnListeAjoute(psz);
    CAny tabRouge[2] = {Texte(L"x"), Entier(1)};
    CAny tabVert[2] = {Texte(L"x"), Entier(2)};
    CAny tabBleu[2] = {Texte(L"x"), Entier(3)};
    CAny tabAucune[2] = {Texte(L"x"), Entier(9)};
    const struct {
        int nType;
        const wchar_t* pszFiltre;
        bool bRouge, bVert, bBleu, bAucune;
    } tab[] = {
        {31979, L"ve", false, true, false, false},  {31978, L"ROUGE", true, false, false, false},
        {31978, L"1", false, false, false, false},  {31982, L"vert", true, false, true, true},
        {31980, L"u", true, false, true, false},    {31986, L"C", true, true, false, false},
    };
    for (const auto& c : tab) {
        Filtre cl;
        cl.SetFiltreSurCol(1, c.nType, Texte(c.pszFiltre));
        Filtre::CCacheVerificationFiltre clCache(p.get(), cl);
        ASSERT_EQ(clCache.pstGetEntree(0)->pclCombo, pclCombo);
        SCOPED_TRACE(std::to_string(c.nType) + " " + sUtf8(c.pszFiltre));
        EXPECT_EQ(cl.bVerifieFiltre(tabRouge, 2, p.get(), clCache), c.bRouge);
        EXPECT_EQ(cl.bVerifieFiltre(tabVert, 2, p.get(), clCache), c.bVert);
        EXPECT_EQ(cl.bVerifieFiltre(tabBleu, 2, p.get(), clCache), c.bBleu);
        EXPECT_EQ(cl.bVerifieFiltre(tabAucune, 2, p.get(), clCache), c.bAucune) << "no row: the empty text";
    }
    // Over both columns: the combo's displayed text.
    // (A combo without an edit part: its displayed text is its row's.)
    pclCombo->SetAvecSaisie(0);
    Filtre cl;
    cl.SetFiltreSurMultiCol(0, 1, 31980, Texte(L"leu"));
    Filtre::CCacheVerificationFiltre clCache(p.get(), cl);
    EXPECT_TRUE(cl.bVerifieFiltre(tabBleu, 2, p.get(), clCache));
    EXPECT_FALSE(cl.bVerifieFiltre(tabVert, 2, p.get(), clCache));
}

// The saved text: its exact form, read back into the same filters; a
// filter whose value holds a tab or a line break (or that cannot be read
// back) is left out while the others are kept.
TEST(FiltreTable, TexteSauveAllerRetour) {
    PTable p = pTable(4);
    Filtre cl;
    cl.SetFiltreSurCol(0, 31980, Texte(L"élan"));
    cl.SetFiltreSurCol(2, 31986, Entier(42));
    cl.SetFiltreSurCol(3, 31978, Converti(L"20240115", 24));
    cl.SetFiltreSurMultiCol(1, 3, 31979, Texte(L"z"));
    CTString s;
    cl.SerialiseStr(&s, p.get());
    const std::wstring sAttendu = L"0\tC0\t31980\télan\t110\r\n2\tC2\t31986\t42\t" +
                                  std::to_wstring(Entier(42).nGetTypeCode()) + L"\r\n3\tC3\t31978\t20240115\t24" +
                                  L"\r\n1\tC1\t31979\tz\t110";
    EXPECT_EQ(sW(s), sAttendu);
    Filtre clLu;
    ASSERT_TRUE(clLu.bDeserialiseStr(s.pszGet(), p.get()));
    ASSERT_EQ(clLu.nGetNbFiltre(), 4);
    for (int i = 0; i < 4; ++i) {
        const Filtre::STInfoFiltre* a = cl.pstGetFiltre(i);
        const Filtre::STInfoFiltre* b = clLu.pstGetFiltre(i);
        EXPECT_EQ(a->nPremiereCol, b->nPremiereCol);
        EXPECT_EQ(b->nDerniereCol, b->nPremiereCol) << "saved on its first column only";
        EXPECT_EQ(a->nType, b->nType);
        EXPECT_EQ(a->clValeur.nGetTypeCode(), b->clValeur.nGetTypeCode());
        EXPECT_EQ(kvvaleursessai::sTexte(a->clValeur), kvvaleursessai::sTexte(b->clValeur));
    }
    CTString s2;
    clLu.SerialiseStr(&s2, p.get());
    EXPECT_EQ(sW(s2), sW(s).substr(0, sW(s).size() - std::wstring(L"\r\n1\tC1\t31979\tz\t110").size()) +
                          L"\r\n1\tC1\t31979\tz\t110");

    // Values that would break the line, a between-bounds filter, an empty
    // value: left out; the others are still saved and read back.
    Filtre clMix;
    clMix.SetFiltreSurCol(0, 31978, Texte(L"a\tb"));
    clMix.SetFiltreSurCol(1, 31980, Texte(L"ok"));
    clMix.SetFiltreSurCol(2, 31978, Texte(L"ligne\r\nautre"));
    clMix.SetFiltreSurCol(3, 32082, Texte(L"1\t5"));
    clMix.SetFiltreSurCol(5, 31978, Texte(L"hors table"));
    CTString s3;
    clMix.SerialiseStr(&s3, p.get());
    EXPECT_EQ(sW(s3), L"1\tC1\t31980\tok\t110");
    Filtre clMixLu;
    EXPECT_TRUE(clMixLu.bDeserialiseStr(s3.pszGet(), p.get()));
    EXPECT_EQ(clMixLu.nGetNbFiltre(), 1);
    for (const wchar_t* pszLf : {L"x\ny", L"x\ry"}) {
        Filtre clLf;
        clLf.SetFiltreSurCol(0, 31978, Texte(pszLf));
        clLf.SetFiltreSurCol(1, 31978, CAny());
        // An empty date-time is written as a text that is no date-time.
        clLf.SetFiltreSurCol(2, 31978, Converti(L"", ANYTYPE_KLDATETIME));
        CTString sLf(L"garde");
        clLf.SerialiseStr(&sLf, p.get());
        EXPECT_EQ(sW(sLf), L"");
    }
    // No filter: the empty text, which reads back as no filter.
    Filtre clVide;
    CTString s4(L"garde");
    clVide.SerialiseStr(&s4, p.get());
    EXPECT_EQ(sW(s4), L"");
    cl.SetFiltreSurCol(0, 31978, Texte(L"x"));
    EXPECT_TRUE(cl.bDeserialiseStr(L"", p.get()));
    EXPECT_TRUE(cl.bEstVide());
    cl.SetFiltreSurCol(0, 31978, Texte(L"x"));
    EXPECT_TRUE(cl.bDeserialiseStr(nullptr, p.get()));
    EXPECT_TRUE(cl.bEstVide());
}

// Every value type a filter may hold is saved and read back to its type.
TEST(FiltreTable, TexteSauveTypesDeValeurs) {
    PTable p = pTable(1);
    const struct {
        const wchar_t* pszTexte;
        uint16_t nType;
    } tab[] = {{L"1", 1},        {L"200", 2},     {L"300", 3},      {L"4000", 4},     {L"5000", 5},
               {L"-6", 6},       {L"-7", 7},      {L"-8", 8},       {L"-9", 9},       {L"10.5", 10},
               {L"1.5", 11},     {L"2.25", 12},   {L"3.125", 13},   {L"abc", 16},
               {L"abc", 18},     {L"abc", 19},    {L"20240115", 24}, {L"1230", 25},   {L"20240115123000", 26},
               {L"abc", 110}};
    for (const auto& c : tab) {
        Filtre cl;
        cl.SetFiltreSurCol(0, 31978, Converti(c.pszTexte, c.nType));
        CTString s;
        cl.SerialiseStr(&s, p.get());
        Filtre clLu;
        ASSERT_TRUE(clLu.bDeserialiseStr(s.pszGet(), p.get())) << sUtf8(sW(s));
        ASSERT_EQ(clLu.nGetNbFiltre(), 1);
        EXPECT_EQ(clLu.pstGetFiltre(0)->clValeur.nGetTypeCode(), cl.pstGetFiltre(0)->clValeur.nGetTypeCode());
        EXPECT_EQ(kvvaleursessai::sTexte(clLu.pstGetFiltre(0)->clValeur),
                  kvvaleursessai::sTexte(cl.pstGetFiltre(0)->clValeur))
            << c.nType;
    }
}

// Bad saved texts: false, and no filter left (those set before are gone).
TEST(FiltreTable, TexteSauveLignesInvalides) {
    PTable p = pTable(3);
    const wchar_t* tab[] = {
        L"3\tC3\t31978\tx\t110",           // no such column
        L"1\tC0\t31978\tx\t110",           // the column bears another name
        L"0\tC0\t32082\t1\t5\t110",        // the two-bounds type
        L"0\tC0\t32082\t1\t110",           // the two-bounds type
        L"0\tC0\t31977\tx\t110",           // no such type
        L"0\tC0\t31978\tx",                // field 5 missing
        L"0\tC0\t31978",                   // fields 4 and 5 missing
        L"0\tC0\t31978\tx\t110\tplus",     // a field too many
        L"0\tC0\t31978\tabc\t8",           // not an integer
        L"0\tC0\t31978\tx\t0",             // an empty value
        L"0\tC0\t31978\tx\t28",            // a binary value
        L"0\tC0\t31978\tx\t108",           // an object
        L"0\tC0\t31978\tx\t83",            // an array
        L"0\tC0\t31978\tx\t256",           // past a type code
        L"0\tC0\t31978\tx\t99999999999999999999",
        L"-1\tC0\t31978\tx\t110",          // a sign
        L"0x\tC0\t31978\tx\t110",          // not a number
        L"\tC0\t31978\tx\t110",            // empty column number
        L"0\tC0\t\tx\t110",                // empty type
        L"0\tC0\t31978\tx\t",              // empty type code
        L"0\tC0\t+31978\tx\t110",
        L"99999999999\tC0\t31978\tx\t110",
        L"0\tC0\t31978\tx\t110\r\n",       // an empty line at the end
        L"\r\n0\tC0\t31978\tx\t110",       // an empty line first
        L"0\tC0\t31978\tx\t110\n1\tC1\t31978\ty\t110",  // lines not separated by CR LF
        L"0\tC0\t31978\tx\t110\r\n1\tC2\t31978\ty\t110", // the second line is bad
        L"garbage",
    };
    for (const wchar_t* psz : tab) {
        Filtre cl;
        cl.SetFiltreSurCol(2, 31978, Texte(L"avant"));
        EXPECT_FALSE(cl.bDeserialiseStr(psz, p.get())) << sUtf8(psz);
        EXPECT_TRUE(cl.bEstVide()) << sUtf8(psz);
    }
    // No table: no column is valid.
    Filtre cl;
    EXPECT_FALSE(cl.bDeserialiseStr(L"0\tC0\t31978\tx\t110", nullptr));
    // The same lines, well formed, read (names ignoring case as the names do).
    EXPECT_TRUE(cl.bDeserialiseStr(L"0\tC0\t31978\tx\t110\r\n1\tc1\t31986\t5\t8", p.get()));
    EXPECT_EQ(cl.nGetNbFiltre(), 2);
}

TEST(FiltreTable, DescriptionPourLeLangage) {
    PTable p = pTable(3);
    Filtre cl;
    CTString s(L"garde");
    cl.GetDescriptionPourKL(&s, p.get());
    EXPECT_EQ(sW(s), L"");
    cl.SetFiltreSurCol(2, 31986, Entier(7));
    cl.SetFiltreSurMultiCol(0, 1, 31980, Texte(L"a%sb"));
    cl.GetDescriptionPourKL(&s, p.get());
    EXPECT_EQ(sW(s), L"C2;31986;7\r\nC0;31980;a%sb");
}

// The tooltip: the value framed by the markup in the type's text, after
// the column's framed title or after the filter picture; "=" without a
// value has a text of its own; the value through the column's mask.
TEST(FiltreTable, TexteBulle) {
    PTable p = pTable(2);
    CColonneDeTable* pclCol = p->pclGetColonneByCreateOrder(0);
    pclCol->SetTitre(L"Nom");
    Filtre cl;
    CTString s(L"garde");
    EXPECT_FALSE(cl.bGetTexteBulleSurCol(0, pclCol, true, &s));
    EXPECT_EQ(sW(s), L"garde");
    auto Format = [](int nID, const std::wstring& sValeur) {
        CTString sFormat, sRes;
        EXPECT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), static_cast<unsigned>(nID), &sFormat, 0));
        sRes.printf(sFormat.pszGet(), sValeur.c_str());
        return sW(sRes);
    };
    const std::wstring sE = L"\x1B";
    cl.SetFiltreSurCol(0, 31980, Texte(L"dup"));
    ASSERT_TRUE(cl.bGetTexteBulleSurCol(0, pclCol, true, &s));
    EXPECT_EQ(sW(s), sE + L"PG+Nom" + sE + L"PG- " + Format(5557, sE + L"PG+dup" + sE + L"PG-"));
    ASSERT_TRUE(cl.bGetTexteBulleSurCol(0, pclCol, false, &s));
    EXPECT_EQ(sW(s), sE + L"BNRES:6826[]" + Format(5557, sE + L"PG+dup" + sE + L"PG-"));
    EXPECT_NE(Format(5557, L"dup").find(L"dup"), std::wstring::npos);
    cl.SetFiltreSurCol(0, 31978, CAny());
    ASSERT_TRUE(cl.bGetTexteBulleSurCol(0, pclCol, false, &s));
    EXPECT_EQ(sW(s), sE + L"BNRES:6826[]" + Format(7183, L""));
    // A value with a percent sign is no format.
    cl.SetFiltreSurCol(0, 31989, Texte(L"%s%d"));
    ASSERT_TRUE(cl.bGetTexteBulleSurCol(0, nullptr, true, &s));
    EXPECT_EQ(sW(s), sE + L"PG+" + sE + L"PG- " + Format(5566, sE + L"PG+%s%d" + sE + L"PG-"));
    // A numeric column's mask.
    auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(1)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->vSetklType(ANYTYPE_KLR8);
    pclSaisie->xSet_PropMasqueSaisie(Texte(L"999 999,99"), nullptr);
    CTString sMasque;
    pclSaisie->FormateValeur(Texte(L"1234"), &sMasque, 0);
    cl.SetFiltreSurCol(1, 31986, Texte(L"1234"));
    ASSERT_TRUE(cl.bGetTexteBulleSurCol(1, p->pclGetColonneByCreateOrder(1), false, &s));
    EXPECT_NE(sW(s).find(L"PG+" + sW(sMasque) + sE), std::wstring::npos) << sUtf8(sW(s));
    EXPECT_NE(sW(sMasque), L"1234") << "the mask formats the value";
}

}  // namespace essai_filtre
