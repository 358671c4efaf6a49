// Sorting a table: the order on two columns checked against python3's
// sorted() with the same key (code-point texts under ModeCompat55), the
// comparison of a column's cells (Null against empty text, code points
// against the locale, markup ignored by the sort option), the sort on a
// list of names and the sort reported back as one, title clicks (the
// direction, the previous column second, the program list emptied), the
// multi-column user sort, the kept sort, the column's sort event
// refusing or sorting by itself, an edit in progress following the row
// under it, the sort's column indexes after a column is deleted, and a
// table browsing a data file of the engine stand-in sorted through its
// browse key (rows checked against SQLite's order of the same data).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "base/values/Any.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

using namespace kvtableessai;

namespace {

// A table that sorts for real on a title click (the shared fixture only
// records the click).
class CTableTriClic : public CTableEssai {
public:
    void OnTrieColTableFromUser(int nCol, int nSens) override { CChampTable::OnTrieColTableFromUser(nCol, nSens); }
    // A title pressed and released on itself.
    void ClicTitre(int nCol) {
        _DebuteActionTitre(ACTION_TITRE_CLIC, nCol);
        __bHandleLButtonUpColonne(nCol, tagPOINT{0, 0});
    }
};
using PTableTriClic = std::unique_ptr<CTableTriClic, LacheTable>;

PTableTriClic pTableTriClic(int nColonnes, const std::vector<std::wstring>& tabLignes = {}) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableTriClic p(new CTableTriClic());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (int i = 0; i < nColonnes; ++i) p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
    for (const std::wstring& s : tabLignes) p->xnTableAjoute_55(s.c_str(), 0x80);
    return p;
}

CAny TexteTri(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny EntierTri(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// A cell's value stored as it is (an edit column's write would convert it
// to text).
void EcritCelluleTri(CChampTable& cl, int nCol, int64_t nLigne, const CAny& clValeur) {
    CAny* pcl = cl.pclGetCellValueWriteOK(nCol, nLigne);
    ASSERT_NE(pcl, nullptr);
    *pcl = clValeur;
}

std::string sUtf8Tri(const std::wstring& s) {
    std::string r;
    for (wchar_t w : s) {
        const auto c = static_cast<uint32_t>(w);
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// The table's rows as their key texts, column by column, UTF-8, tab-separated.
std::vector<std::string> tabClesTri(CChampTable& cl, const std::vector<int>& tabCol) {
    std::vector<std::string> tab;
    for (long i = 0; i < cl.nListeOccurrence(); ++i) {
        std::string s;
        for (size_t k = 0; k < tabCol.size(); ++k) {
            if (k) s += '\t';
            s += sUtf8Tri(sCellule(cl, i, tabCol[k]));
        }
        tab.push_back(s);
    }
    return tab;
}

// python3's sorted() over the key texts (UTF-8 lines, fields split at
// tabs) with the key expression given on `r` (the list of fields); the
// sorted lines.
std::vector<std::string> tabTriPython(const std::vector<std::string>& tabLignes, const std::string& sCle) {
    char szNom[] = "/tmp/kv_tri_XXXXXX";
    const int fd = mkstemp(szNom);
    EXPECT_GE(fd, 0);
    close(fd);
    {
        std::ofstream f(szNom, std::ios::binary);
        for (const std::string& s : tabLignes) f << s << '\n';
    }
    const std::string sCommande = "/usr/bin/python3 -c \"import sys\n"
                                  "rows=[l.rstrip('\\n').split('\\t') for l in open(sys.argv[1],encoding='utf-8')]\n"
                                  "for r in sorted(rows,key=lambda r:" +
                                  sCle + "): print('\\t'.join(r))\" " + szNom;
    std::vector<std::string> tab;
    FILE* pf = popen(sCommande.c_str(), "r");
    EXPECT_NE(pf, nullptr);
    if (!pf) return tab;
    std::string sLigne;
    char sz[4096];
    while (std::fgets(sz, sizeof sz, pf)) {
        sLigne += sz;
        if (!sLigne.empty() && sLigne.back() == '\n') {
            sLigne.pop_back();
            tab.push_back(sLigne);
            sLigne.clear();
        }
    }
    EXPECT_EQ(pclose(pf), 0);
    std::remove(szNom);
    return tab;
}

std::wstring sListeTri(CChampTable& cl) {
    CTString s;
    cl.GetListeColonneTriee(&s);
    return s.pszGet() ? s.pszGet() : L"";
}

// 300 rows: a short text of letters of both cases, accented letters and
// digits in C0 (many repeats), an integer in C1 (repeats too), a row tag
// in C2.
PTableTriClic pTableAleatoireTri() {
    PTableTriClic p = pTableTriClic(3);
    p->SetModeCompat55(true);
    const wchar_t szAlphabet[] = L"aAbB\u00e9\u00c9z1 ";
    std::mt19937 clAlea(11);
    std::uniform_int_distribution<int> clLettre(0, static_cast<int>(std::wcslen(szAlphabet)) - 1), clLongueur(0, 2),
        clNombre(-5, 5);
    for (int i = 0; i < 300; ++i) {
        std::wstring s;
        for (int n = clLongueur(clAlea); n > 0; --n) s += szAlphabet[clLettre(clAlea)];
        p->xnTableAjoute_55((s + L"\t\t" + std::to_wstring(i)).c_str(), 0x80);
        EcritCelluleTri(*p, 1, i, EntierTri(clNombre(clAlea)));
    }
    return p;
}

}  // namespace

// Two criteria in both directions, by program and by a list of names,
// give python's order of the same keys; the list comes back as it was.
TEST(ChampTableTri, DeuxColonnesCommePython) {
    PTableTriClic p = pTableAleatoireTri();
    ASSERT_EQ(p->pclGetCellValueConst(1, 0, true)->nGetTypeCode(), EntierTri(0).nGetTypeCode());
    const std::vector<std::string> tabAvant = tabClesTri(*p, {0, 1});
    struct {
        const wchar_t* pszListe;
        const char* pszClePython;
    } cas[] = {
        {L"C0\t-C1", "(r[0],-int(r[1]))"},
        {L"-C1\tC0", "(-int(r[1]),r[0])"},
        {L"+C1\t-C0", "(int(r[1]),[-ord(c) for c in r[0]]+[1])"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(sUtf8Tri(c.pszListe));
        ASSERT_TRUE(p->bTableTrieSelonListeCol(c.pszListe));
        EXPECT_EQ(tabClesTri(*p, {0, 1}), tabTriPython(tabAvant, c.pszClePython));
        EXPECT_EQ(sListeTri(*p), std::wstring(c.pszListe[0] == L'+' ? c.pszListe + 1 : c.pszListe));
    }
    // vTableTri directly on the same keys.
    const int32_t tabCol[] = {0, 1}, tabSens[] = {1, 0};
    p->vTableTri(tabCol, tabSens, 2, 0, -1);
    EXPECT_EQ(tabClesTri(*p, {0, 1}), tabTriPython(tabAvant, "(r[0],-int(r[1]))"));
}

// One column's cells: Null and empty text are equal; code points against
// the locale; the markup of graphic strings ignored by option 0x1000000.
TEST(ChampTableTri, ComparaisonDesCellules) {
    // Null as the language stores it (no value, Null flag), and an empty
    // text flagged Null.
    CAny clNull;
    clNull.SetNull();
    CAny clTexteNull = TexteTri(L"");
    clTexteNull.SetNull();
    struct {
        const char* pszNom;
        bool b55;
        int nOptionTri;
        CAny a, b;
        int nAttendu;
    } cas[] = {
        {"Null and empty text", false, -1, clNull, TexteTri(L""), 0},
        {"Null and a text", false, -1, clNull, TexteTri(L"a"), -1},
        {"Null text and a text", false, -1, clTexteNull, TexteTri(L"a"), -1},
        {"Null text and Null", false, -1, clTexteNull, clNull, 0},
        {"Null and an integer", false, -1, clNull, EntierTri(3), -1},
        {"code points: B before a", true, -1, TexteTri(L"B"), TexteTri(L"a"), -1},
        {"locale: a before B", false, -1, TexteTri(L"B"), TexteTri(L"a"), 1},
        {"locale: case ignored", false, -1, TexteTri(L"a"), TexteTri(L"A"), 0},
        {"markup kept by default", true, -1, TexteTri(L"\x1bTRabc"), TexteTri(L"abc"), -1},
        {"markup ignored", false, 0x1000000, TexteTri(L"\x1bTRabc"), TexteTri(L"abc"), 0},
        {"markup ignored, texts differ", false, 0x1000000, TexteTri(L"\x1bTRabd"), TexteTri(L"abc"), 1},
        {"integers", false, -1, EntierTri(10), EntierTri(9), 1},
        {"integer and text, by the operators", true, -1, EntierTri(10), TexteTri(L"9"), 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        PTableTriClic p = pTableTriClic(1, {L"", L""});
        p->SetModeCompat55(c.b55);
        CAny clOption = EntierTri(c.nOptionTri);
        p->pclGetColonneByCreateOrder(0)->xSet_PropOptionTri(clOption, nullptr);
        EcritCelluleTri(*p, 0, 0, c.a);
        EcritCelluleTri(*p, 0, 1, c.b);
        EXPECT_EQ(p->vnCompareLigne(0, 1, 0), c.nAttendu);
        EXPECT_EQ(p->vnCompareLigne(1, 0, 0), -c.nAttendu);
    }
}

// The list of names: "+" then "-" descends, an empty text sorts nothing,
// a name that names no column sorts nothing and answers false, 17 names
// sort on the first 16.
TEST(ChampTableTri, ListeDeNoms) {
    PTableTriClic p = pTableTriClic(2, {L"b\t1", L"c\t2", L"a\t3"});
    const VS tabAvant = tabLignes(*p);
    EXPECT_TRUE(p->bTableTrieSelonListeCol(L""));
    EXPECT_TRUE(p->bTableTrieSelonListeCol(nullptr));
    EXPECT_EQ(tabLignes(*p), tabAvant);
    EXPECT_EQ(sListeTri(*p), L"");
    for (const wchar_t* psz : {L"C0\tNOPE", L"NOPE", L"C0\t", L"\tC0", L"-", L"+"}) {
        SCOPED_TRACE(sUtf8Tri(psz));
        EXPECT_FALSE(p->bTableTrieSelonListeCol(psz));
        EXPECT_EQ(tabLignes(*p), tabAvant);
        EXPECT_FALSE(p->bTriGarde());
    }
    ASSERT_TRUE(p->bTableTrieSelonListeCol(L"+-C0"));
    EXPECT_EQ(tabLignes(*p), (VS{L"c\t2", L"b\t1", L"a\t3"}));
    // A single criterion is reported from the kept sort.
    EXPECT_EQ(sListeTri(*p), L"-C0");
    ASSERT_TRUE(p->bTableTrieSelonListeCol(L"c1"));
    EXPECT_EQ(tabLignes(*p), (VS{L"b\t1", L"c\t2", L"a\t3"}));

    // 17 columns: the 17th name is not read at all.
    PTableTriClic p17 = pTableTriClic(17);
    std::wstring s;
    for (int i = 0; i < 16; ++i) s += L"-C" + std::to_wstring(i) + L"\t";
    const std::wstring s16 = s.substr(0, s.size() - 1);
    EXPECT_TRUE(p17->bTableTrieSelonListeCol((s + L"NOPE").c_str()));
    EXPECT_EQ(sListeTri(*p17), s16);
    EXPECT_TRUE(p17->bTableTrieSelonListeCol((s + L"C16").c_str()));
    EXPECT_EQ(sListeTri(*p17), s16);
    EXPECT_EQ(p17->tabGetTriMulti().size(), 16u);
}

// Criteria naming no column sort nothing; a sort on no criterion leaves
// the rows as they are.
TEST(ChampTableTri, CriteresHorsDesColonnes) {
    PTableTriClic p = pTableTriClic(2, {L"b\t1", L"a\t2"});
    const VS tabAvant = tabLignes(*p);
    for (int32_t nCol : {-1, 2, 1000}) {
        const int32_t tabCol[] = {0, nCol}, tabSens[] = {1, 1};
        p->vTableTri(tabCol, tabSens, 2, 3, -1);
        EXPECT_EQ(tabLignes(*p), tabAvant);
        EXPECT_FALSE(p->bTriGarde());
    }
    p->vTableTri(nullptr, nullptr, 0, 3, -1);
    p->vTableTri(nullptr, nullptr, 1, 3, -1);
    EXPECT_EQ(tabLignes(*p), tabAvant);
    EXPECT_FALSE(p->bColGetEstTriable(-1));
    EXPECT_FALSE(p->bColGetEstTriable(2));
}

// Title clicks: ascending then descending on one title (the reverse on a
// column already ascending), a new title first with the previous one
// second, a program list emptied by a click.
TEST(ChampTableTri, ClicsSurLesTitres) {
    PTableTriClic p = pTableTriClic(3, {L"b\t2\tx", L"a\t1\ty", L"b\t1\tz", L"a\t2\tw"});
    p->SetModeCompat55(true);
    // C1 runs 2, 1, 1, 2 (not ascending): the first click ascends.
    p->ClicTitre(1);
    EXPECT_EQ(p->nGetColTriee(), 1);
    EXPECT_EQ(p->nGetSensTri(), 1);
    EXPECT_EQ(tabClesTri(*p, {1}), (std::vector<std::string>{"1", "1", "2", "2"}));
    p->ClicTitre(1);
    EXPECT_EQ(p->nGetSensTri(), 0);
    EXPECT_EQ(tabClesTri(*p, {1}), (std::vector<std::string>{"2", "2", "1", "1"}));
    p->ClicTitre(1);
    EXPECT_EQ(p->nGetSensTri(), 1);
    // C0 next: ascending on C0, then C1 ascending as last clicked.
    p->ClicTitre(0);
    EXPECT_EQ(tabClesTri(*p, {0, 1}), (std::vector<std::string>{"a\t1", "a\t2", "b\t1", "b\t2"}));
    EXPECT_EQ(sListeTri(*p), L"C0");
    EXPECT_FALSE(p->bTriGarde());
    // A program sort on two columns is reported whole; a click empties it.
    ASSERT_TRUE(p->bTableTrieSelonListeCol(L"C2\tC0"));
    EXPECT_EQ(sListeTri(*p), L"C2\tC0");
    EXPECT_TRUE(p->bTriGarde());
    p->ClicTitre(2);
    // C2 ran ascending: the click descends, C0 (the last clicked) second.
    EXPECT_EQ(sListeTri(*p), L"-C2");
    EXPECT_FALSE(p->bTriGarde());
    EXPECT_EQ(tabClesTri(*p, {2}), (std::vector<std::string>{"z", "y", "x", "w"}));
    // A column that cannot be sorted is not.
    p->pclGetColonneByCreateOrder(1)->SetEstTriable(false);
    p->ClicTitre(1);
    EXPECT_EQ(p->nGetColTriee(), 2);
}

// The multi-column user sort: the last clicked column first, a new column
// appended ascending, a column already there reversed with the criteria
// after it dropped.
TEST(ChampTableTri, TriMultiColonneUtilisateur) {
    PTableTriClic p = pTableTriClic(3, {L"b\t2\tx", L"a\t1\ty", L"b\t1\tz", L"a\t2\tw"});
    p->SetModeCompat55(true);
    p->ClicTitre(0);
    p->_OnTriMultiUser(1);
    using VP = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(p->tabGetTriMulti(), (VP{{0, 1}, {1, 1}}));
    EXPECT_EQ(tabClesTri(*p, {0, 1}), (std::vector<std::string>{"a\t1", "a\t2", "b\t1", "b\t2"}));
    EXPECT_EQ(sListeTri(*p), L"C0\tC1");
    p->_OnTriMultiUser(2);
    p->_OnTriMultiUser(1);
    EXPECT_EQ(p->tabGetTriMulti(), (VP{{0, 1}, {1, 0}}));
    EXPECT_EQ(tabClesTri(*p, {0, 1}), (std::vector<std::string>{"a\t2", "a\t1", "b\t2", "b\t1"}));
    EXPECT_EQ(p->nGetDerniereColTriee(), 1);
    EXPECT_EQ(p->nGetDernierOrdreTri(), 0);
    p->_OnTriMultiUser(0);
    EXPECT_EQ(p->tabGetTriMulti(), (VP{{0, 0}}));
    p->_OnTriMultiUser(-1);
    p->_OnTriMultiUser(3);
    EXPECT_EQ(p->tabGetTriMulti(), (VP{{0, 0}}));
}

namespace {

// Tables of two columns in an open window.
class TableTriFenetre : public kvchampessai::CFenetreOuverteEssai {
protected:
    static uint64_t nIdTable(int k) { return 0x7B00 + 0x100 * static_cast<uint64_t>(k); }
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    // A table of its own per case k (its identities apart).
    CTableTriClic* pclTable(int k, std::initializer_list<const wchar_t*> tabLignes = {L"b\t1", L"c\t2", L"a\t3"}) {
        auto* p = new CTableTriClic();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName((L"TABLE_Tri" + std::to_wstring(k)).c_str());
        p->SetSaisieAuto(false);
        p->SetModeCompat55(true);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 200);
        p->SetQWID(nIdTable(k));
        for (int i = 0; i < 2; ++i) {
            CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
            EXPECT_NE(pcl, nullptr);
            pcl->SetQWID(nIdTable(k) + 0x10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
        return p;
    }
};

}  // namespace

// The kept sort: Retrie sorts again on the program's criteria; a sort
// without flag 1 drops it; a saved sort comes back with the sorted column
// first and is freed by its restore.
TEST_F(TableTriFenetre, TriGardeEtRetrie) {
    CTableTriClic* p = pclTable(0, {L"b\t1", L"a\t2", L"b\t0"});
    // A program sort names the sorted column (outside a window, an edited
    // design, it would not); criteria naming no column sort nothing.
    const int32_t tabFaux[] = {0, 2}, tabSensFaux[] = {1, 1};
    p->vTableTri(tabFaux, tabSensFaux, 2, 1, -1);
    EXPECT_EQ(p->nGetColTriee(), -1);
    EXPECT_FALSE(p->bTriGarde());
    const int32_t tabCol[] = {0, 1}, tabSens[] = {0, 1};
    p->vTableTri(tabCol, tabSens, 2, 1, -1);
    ASSERT_TRUE(p->bTriGarde());
    EXPECT_EQ(p->nGetColTriee(), 0);
    EXPECT_EQ(p->nGetSensTri(), 0);
    EXPECT_EQ(sListeTri(*p), L"-C0\tC1");
    p->xnTableAjoute_55(L"c\t5", 0x80);
    p->xnTableAjoute_55(L"b\t-1", 0x80);
    p->Retrie(1);
    EXPECT_EQ(tabLignes(*p), (VS{L"c\t5", L"b\t-1", L"b\t0", L"b\t1", L"a\t2"}));
    // Saved and restored after the rows were shuffled.
    void* pSauve = p->_vpSauveTri();
    ASSERT_NE(pSauve, nullptr);
    const int32_t nCol1 = 1, nSens1 = 1;
    p->vTableTri(&nCol1, &nSens1, 1, 0, -1);
    EXPECT_FALSE(p->bTriGarde());
    EXPECT_EQ(sListeTri(*p), L"C1");
    p->_vRestaureTri(pSauve);
    // The saved context's first criterion was the sorted column then (C0
    // descending), C1 ascending second.
    EXPECT_EQ(tabLignes(*p), (VS{L"c\t5", L"b\t-1", L"b\t0", L"b\t1", L"a\t2"}));
    p->_vRestaureTri(nullptr);
    // Nothing kept: Retrie does nothing; AnnuleTri 1 forgets the column.
    p->Retrie(0);
    p->AnnuleTri(1);
    EXPECT_EQ(p->nGetColTriee(), -1);
    EXPECT_EQ(p->_vpSauveTri(), nullptr);
    EXPECT_EQ(sListeTri(*p), L"");
}

// The sort event gets the direction; a boolean false or a 4-byte 0
// refuses the automatic sort; a code that sorts by itself or scrolls is
// not followed by it; other answers let it run.
TEST_F(TableTriFenetre, LeCodeDeTriDecide) {
    enum EReponse { RIEN, FAUX, ZERO4, VRAI, TEXTE, TRIE_LUI_MEME };
    struct {
        const char* pszNom;
        EReponse e;
        VS tabAttendu;
    } cas[] = {
        {"no answer", RIEN, {L"a\t3", L"b\t1", L"c\t2"}},
        {"true", VRAI, {L"a\t3", L"b\t1", L"c\t2"}},
        {"a text", TEXTE, {L"a\t3", L"b\t1", L"c\t2"}},
        {"boolean false", FAUX, {L"b\t1", L"c\t2", L"a\t3"}},
        {"4-byte 0", ZERO4, {L"b\t1", L"c\t2", L"a\t3"}},
        {"sorts by itself on C1 descending", TRIE_LUI_MEME, {L"a\t3", L"c\t2", L"b\t1"}},
    };
    int k = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CTableTriClic* p = pclTable(k);
        std::vector<std::pair<int, bool>> tabArguments;
        m_vm.EnregistreCodeIdentite(nIdTable(k++) + 0x10, 44, [&](kvhost::CHostExecutionCode& ctx) {
            bool bCroissant = false;
            if (ctx.parametres.size() == 1 && ctx.parametres[0].eGenre == kvhost::CHostParametre::ANY) {
                const auto* pcl = static_cast<const CAny*>(ctx.parametres[0].p);
                int n = 0;
                if (pcl->nGetINT(&n) == 0) bCroissant = n != 0;
            }
            tabArguments.emplace_back(static_cast<int>(ctx.parametres.size()), bCroissant);
            switch (c.e) {
                case FAUX: ctx.RepondBooleen(false); break;
                case ZERO4: ctx.RepondEntier4(0); break;
                case VRAI: ctx.RepondBooleen(true); break;
                case TEXTE: ctx.Repond(TexteTri(L"non")); break;
                case TRIE_LUI_MEME: {
                    const int32_t nCol = 1, nSens = 0;
                    p->vTableTri(&nCol, &nSens, 1, 0, -1);
                    break;
                }
                case RIEN: break;
            }
            return 1;
        });
        p->ClicTitre(0);
        EXPECT_EQ(tabArguments, (std::vector<std::pair<int, bool>>{{1, true}}));
        EXPECT_EQ(tabLignes(*p), c.tabAttendu);
        // The click is remembered either way: the next one on C0 descends.
        EXPECT_EQ(p->nGetDerniereColTriee(), 0);
        EXPECT_EQ(p->nGetDernierOrdreTri(), 1);
    }
}

// A program sort while a cell is edited: the focus row travels with its
// row, and the column controls follow it to its new place, showing its
// values.
TEST_F(TableTriFenetre, SaisieEnCoursSuitLaLigne) {
    CTableTriClic* p = pclTable(20, {L"b\t1", L"c\t2", L"a\t3", L"d\t4"});
    p->ListeSelectNL(0);
    p->DonneFocusElement(0, 0);
    ASSERT_TRUE(p->bPassageEnSaisieByUserCol(0, 1));
    ASSERT_TRUE(p->vbEnSaisie());
    CChamp* pclChamp = p->pclGetColonneByCreateOrder(0)->pclGetChamp();
    ASSERT_NE(pclChamp, nullptr);
    auto sSaisie = [&] {
        CAny cl;
        EXPECT_TRUE(pclChamp->bGetPropriete(1, &cl, nullptr));
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
        return std::wstring(psz ? psz : L"");
    };
    // The control's place against the row's, from the place it had on row 0.
    auto nHautLigne = [&](long nLigne) {
        tagRECT rc{};
        p->GetRectSaisiePourCol(nLigne, 0, &rc);
        return static_cast<int>(rc.top);
    };
    EXPECT_EQ(sSaisie(), L"b");
    const int nDecalage = pclChamp->nGetPosY() - nHautLigne(0);
    struct {
        int32_t nSens;
        long nLigne;
    } const cas[] = {{1, 1}, {0, 2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nSens);
        const int32_t nCol = 0;
        p->vTableTri(&nCol, &c.nSens, 1, 0, -1);
        EXPECT_TRUE(p->vbEnSaisie());
        EXPECT_EQ(p->nGetLigneFocus(), c.nLigne) << "the focus travels with its row";
        EXPECT_EQ(sSaisie(), L"b");
        EXPECT_EQ(pclChamp->nGetPosY() - nHautLigne(c.nLigne), nDecalage) << "the control stands on the focus row";
    }
    p->SortieDeSaisie(true);
}

// Deleting a column: the sorted column, the last clicked column, the
// multi-column list and the kept sort keep naming the same columns (those
// above the deleted one one lower); criteria on the deleted one go.
TEST(ChampTableTri, SuppressionDeColonne) {
    PTableTriClic p = pTableTriClic(4, {L"x\tb\t2\tq", L"y\ta\t1\tp", L"z\tb\t1\tr", L"w\ta\t2\ts"});
    p->SetModeCompat55(true);
    p->ClicTitre(3);
    ASSERT_TRUE(p->bTableTrieSelonListeCol(L"C2\t-C1"));
    ASSERT_TRUE(p->bTriGarde());
    // Outside a window (a design being edited) the program sort leaves the
    // clicked column as the sorted one.
    ASSERT_EQ(p->nGetColTriee(), 3);
    using VP = std::vector<std::pair<int32_t, int32_t>>;
    p->ColonneSupprime(0);
    EXPECT_EQ(p->nGetColTriee(), 2);
    EXPECT_EQ(p->nGetDerniereColTriee(), 2);
    EXPECT_EQ(p->tabGetTriMulti(), (VP{{1, 1}, {0, 0}}));
    EXPECT_EQ(sListeTri(*p), L"C2\t-C1");
    // The kept sort sorts again on the same columns.
    p->xnTableAjoute_55(L"b\t0\tt", 0x80);
    p->Retrie(1);
    EXPECT_EQ(tabLignes(*p), (VS{L"b\t0\tt", L"b\t1\tr", L"a\t1\tp", L"b\t2\tq", L"a\t2\ts"}));
    // A criterion's column deleted: the criterion goes, the others stay.
    p->ColonneSupprime(1);
    EXPECT_EQ(p->nGetColTriee(), 1);
    EXPECT_EQ(p->tabGetTriMulti(), (VP{{0, 0}}));
    EXPECT_EQ(sListeTri(*p), L"-C1");
    ASSERT_TRUE(p->bTriGarde());
    p->Retrie(1);
    EXPECT_EQ(tabClesTri(*p, {0}), (std::vector<std::string>{"b", "b", "b", "a", "a"}));
    // The sorted and last clicked column deleted: none is left.
    p->ColonneSupprime(1);
    EXPECT_EQ(p->nGetColTriee(), -1);
    EXPECT_EQ(p->nGetDerniereColTriee(), -1);
    EXPECT_EQ(sListeTri(*p), L"-C1");
    // A kept sort left with no criterion goes.
    p->ColonneSupprime(0);
    EXPECT_FALSE(p->bTriGarde());
    EXPECT_TRUE(p->tabGetTriMulti().empty());
    EXPECT_EQ(sListeTri(*p), L"");
}

namespace {

// A table browsing CLIENT directly on the fixture's context. Its rows are
// the table's own cell arrays, the values read for each record (the
// displayed item, IDClient) in the first cells.
class CTableFichierTri : public CTableTriClic {
public:
    INQContextExtended* vpclGetNQContext() override { return m_piContexte; }
    INQContextExtended* m_piContexte = nullptr;
};
using PTableFichierTri = std::unique_ptr<CTableFichierTri, LacheTable>;

class TableTriFichier : public kvmoteuressai::CMoteurEssai {
protected:
    void TearDown() override {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    // Columns COL_ID (IDClient, unique key), COL_Nom (Nom, key with
    // duplicates), COL_Ville (Ville, no key); browsed along IDClient.
    PTableFichierTri pTableClients() {
        CComposanteOBJ::s_pclGetApplicationQT();
        PTableFichierTri p(new CTableFichierTri());
        EXPECT_GE(p->hResInit(), 0);
        p->SetSaisieAuto(false);
        p->SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
        const wchar_t* tabRub[] = {L"IDClient", L"Nom", L"Ville"};
        for (const wchar_t* pszRub : tabRub) {
            CColonneDeTable* pcl = p->ColonneAjoute((std::wstring(L"COL_") + (pszRub[0] == L'I' ? L"ID" : pszRub)).c_str(), 2);
            EXPECT_NE(pcl, nullptr);
            if (pcl) pcl->SetRubriqueAffichageDirect(pszRub, 0);
        }
        p->m_piContexte = piContexte();
        kvaccesdirectessai::Dimensionne(*p, 300, 120, 20);
        p->_InitLayout();
        p->_InitScrollView();
        p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
        return p;
    }
    // The IDClient texts of the first n rows held (the focus row included).
    static std::vector<std::wstring> tabIDs(CChampTable& cl, int n) {
        std::vector<std::wstring> tab;
        for (int i = 0; i < n; ++i) tab.push_back(sCellule(cl, i, 0));
        return tab;
    }
    sqlite3* m_pSQLite = nullptr;
};

}  // namespace

// Direct browsing: a key column is sortable, another is not; a title click
// on a key browses along it (ascending, then descending on the next click),
// the title showing it; the record selected before stays selected on its
// new row; a program sort on a list sorts through the first name.
TEST_F(TableTriFichier, TriParLaCleDeParcours) {
    ASSERT_TRUE(bChargeClients(40)) << m_sErreur;
    ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    PTableFichierTri p = pTableClients();
    ASSERT_TRUE(p->RazParcourtFichier(1));
    p->bSynchroniseLayout(false);
    ASSERT_EQ(p->nListeOccurrence(), 40);
    EXPECT_EQ(tabIDs(*p, 3), kvaccesdirectessai::tabSQLite(m_pSQLite, "IDClient", 0, 3));
    EXPECT_TRUE(p->bColGetEstTriable(0));
    EXPECT_TRUE(p->bColGetEstTriable(1));
    EXPECT_FALSE(p->bColGetEstTriable(2)) << "Ville is no key";
    EXPECT_FALSE(p->bColGetEstTriable(3));
    p->pclGetColonneByCreateOrder(1)->SetEstTriable(false);
    EXPECT_FALSE(p->bColGetEstTriable(1));
    p->pclGetColonneByCreateOrder(1)->SetEstTriable(true);
    // Manual browse mode orders nothing.
    p->SetModeParcourtNQManuel(true);
    EXPECT_FALSE(p->bColGetEstTriable(1));
    p->SetModeParcourtNQManuel(false);

    p->ClicTitre(1);
    EXPECT_EQ(std::wstring(p->rclGetAccesDirect().pszNomRubTri()), L"Nom");
    EXPECT_EQ(p->nGetColTriee(), 1);
    EXPECT_EQ(p->nGetSensTri(), 1);
    EXPECT_TRUE(p->vbEstTrieeCroissant(1));
    EXPECT_FALSE(p->vbEstTrieeCroissant(0));
    EXPECT_EQ(p->nListeOccurrence(), 40);
    EXPECT_EQ(tabIDs(*p, 4), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 4));
    EXPECT_EQ(sListeTri(*p), L"COL_Nom");
    p->ClicTitre(1);
    EXPECT_EQ(p->nGetSensTri(), 0);
    EXPECT_FALSE(p->vbEstTrieeCroissant(1));
    EXPECT_EQ(tabIDs(*p, 4), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 4, false));
    // A column that is no key: nothing changes.
    p->ClicTitre(2);
    EXPECT_EQ(std::wstring(p->rclGetAccesDirect().pszNomRubTri()), L"Nom");
    EXPECT_EQ(p->nGetColTriee(), 1);

    // The record on row 2 selected, then a click on IDClient: it keeps the
    // selection and the focus on its row along IDClient (its number less 1).
    p->ListeSelectAndSetFocus_User(2);
    const std::wstring sID = sCellule(*p, 2, 0);
    ASSERT_FALSE(sID.empty());
    p->ClicTitre(0);
    EXPECT_EQ(std::wstring(p->rclGetAccesDirect().pszNomRubTri()), L"IDClient");
    const long nAttendue = std::stol(sID) - 1;
    EXPECT_EQ(p->nGetLigneFocus(), nAttendue);
    EXPECT_TRUE(p->bIsSelected(nAttendue));
    EXPECT_EQ(sCellule(*p, nAttendue, 0), sID);

    // By program: the first name of the list only; a list naming no key
    // column changes nothing.
    ASSERT_TRUE(p->bTableTrieSelonListeCol(L"-COL_Nom\tCOL_ID"));
    EXPECT_EQ(std::wstring(p->rclGetAccesDirect().pszNomRubTri()), L"Nom");
    EXPECT_EQ(p->nGetSensTri(), 0);
    p->bSynchroniseLayout(false);
    EXPECT_EQ(tabIDs(*p, 1), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 1, false));
    ASSERT_TRUE(p->bTableTrieSelonListeCol(L"COL_Ville"));
    EXPECT_EQ(std::wstring(p->rclGetAccesDirect().pszNomRubTri()), L"Nom");
    EXPECT_FALSE(p->bTableTrieSelonListeCol(L"COL_Inconnue"));
}
