// Bounds: their key forms and the records they select in the engine
// stand-in against SQLite's answer to the same condition; the hull of two
// bounds; names, clones and context copies.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>
#include <memory>
#include <set>
#include <string>

#include "base/containers/HashTableBounce.h"
#include "sql/filter/Borne.h"
#include "sql/filter/tests/FixtureTableFiltre.h"
#include "sql/filter/tests/ItemDataNeutre.h"
#include "sql/predicats/OpIn.h"
#include "sql/requetes/TableHints.h"
#include "base/abi/tests/AppelSlot.h"

namespace {

// Checks CBorne mainly by comparing sets of record identifiers: a bound's ends are turned into key
// bytes, a scan of the table keeps the records between them, and SQLite answers the same condition
// on its own copy of the rows. The first fixture loads ten records for ranges, lists and unions;
// the second loads a hundred with unique, repeated and unindexed columns for estimates and key
// choice. Tests about conversion modes, infinities, names and copies need no records and use bare
// column nodes or stub items. Nodes go through Garde, while bounds returned by a clone, copy or
// sub-bound call belong to the test.
constexpr eOPEXPRESSION AUCUN = OPNULL;

// A table in the engine stand-in and its SQLite copy.
class Borne : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        // The rows crowd the ends used below: Dt, Du and Dv are neighbours, durand differs from
        // Durand by case alone, 2.5 occurs twice, and negative numbers check that key bytes sort
        // in numeric order across zero.
        ASSERT_NO_FATAL_FAILURE(
            Charge("table T\nitem ID 25\nitem Nom 2 30\nitem Val 7\nkey ID unique\nkey Nom\nkey Val\n", L"T",
                   "ID,Nom,Val\n1,Durand,1.5\n2,Dupont,-2\n3,durand,0\n4,Du,2.5\n5,Martin,3\n6,Dv,2.5\n7,E,-0.5\n"
                   "8,Dt,10\n9,M,2.4\n10,Ma,-7\n"));
    }
    // A column node bound to the table's item.
    COpColonne* ColLiee(const wchar_t* pszNom, eNQTYPES eType) {
        COpColonne* pcl = Garde(Col(pszNom, eType));
        pcl->xpiInitItemData(m_pAcces);
        return pcl;
    }
    // The records whose key form of the column lies within the bound's key
    // forms, read by a plain scan of the table.
    std::set<int64_t> Selectionnes(const CBorne& b, COpColonne* pclCol, COpColonne* pclId) {
        CAny inf, sup;
        // A side without a value leaves its output untouched, so whether a side exists is read
        // from the bound's value pointers and not from inf or sup.
        b.ConvertBorne(m_pAcces, &inf, &sup, 0);
        const bool bInf = b.pclGetValInf() != nullptr, bSup = b.pclGetValSup() != nullptr;
        const std::string sInf = bInf ? sOctets(inf) : "", sSup = bSup ? sOctets(sup) : "";
        std::set<int64_t> ids;
        // The walk follows the ID key whatever column is tested, so it visits the records outside
        // the range too and the filter below does all the choosing.
        for (m_pAcces->xParseFirst(L"ID", 0); !m_pAcces->bGetHEnDehors(); m_pAcces->xParseNext(L"ID", 0, 0)) {
            CAny forme;
            // The record's value takes the same conversion as the ends, in plain mode 0.
            // std::string compares its characters as unsigned bytes, which gives the byte order of
            // the keys.
            pclCol->piGetItemData()->vxConvertitCle(&forme, pclCol->pclGetValeur(), 0);
            const std::string s = sOctets(forme);
            // Just the strict operators leave out a record equal to the end; OPEGAL counts as
            // inclusive. ID = 4 on both sides therefore keeps forms not below 4 and not above 4,
            // which is record 4 alone.
            if (bInf && (b.eGetOpInf() == OPSUPERIEUR ? !(s > sInf) : s < sInf)) continue;
            if (bSup && (b.eGetOpSup() == OPINFERIEUR ? !(s < sSup) : s > sSup)) continue;
            CAny id;
            pclId->Evalue(&id);
            int64_t n = 0;
            EXPECT_LT(id.nGetINT_64(&n), 100);
            ids.insert(n);
        }
        return ids;
    }
};

TEST_F(Borne, KeyFormsSelectWhatTheConditionSelects) {
    // bSupLike marks the upper literal as a LIKE prefix, so the same text Du at both ends covers
    // what begins with Du: records 1, 2 and 4. The SQL uses GLOB because SQLite's LIKE ignores
    // ASCII case by default and would add durand, record 3. For Val > -1 AND Val <= 2.5 the answer
    // is 1, 3, 4, 6, 7 and 9.
    struct Cas {
        const wchar_t* pszColonne;
        eNQTYPES eType;
        eOPEXPRESSION eOpInf;
        CAny inf;
        eOPEXPRESSION eOpSup;
        CAny sup;
        int bSupLike;
        const char* pszSQL;
    } cas[] = {
        {L"ID", NQTYPE_I8, OPSUPERIEUREGAL, Entier(3), OPINFERIEUR, Entier(7), 0, "ID >= 3 AND ID < 7"},
        {L"ID", NQTYPE_I8, OPEGAL, Entier(4), OPEGAL, Entier(4), 0, "ID = 4"},
        {L"ID", NQTYPE_I8, OPSUPERIEUR, Entier(8), AUCUN, {}, 0, "ID > 8"},
        {L"ID", NQTYPE_I8, AUCUN, {}, OPINFERIEUREGAL, Entier(2), 0, "ID <= 2"},
        {L"Nom", NQTYPE_TEXTE, OPSUPERIEUREGAL, Texte(L"Du"), OPINFERIEUREGAL, Texte(L"Du"), 1, "Nom GLOB 'Du*'"},
        {L"Nom", NQTYPE_TEXTE, OPSUPERIEUREGAL, Texte(L"M"), OPINFERIEUREGAL, Texte(L"M"), 1, "Nom GLOB 'M*'"},
        {L"Nom", NQTYPE_TEXTE, AUCUN, {}, OPINFERIEUR, Texte(L"M"), 0, "Nom < 'M'"},
        {L"Nom", NQTYPE_TEXTE, OPSUPERIEUR, Texte(L"Du"), OPINFERIEUR, Texte(L"Dv"), 0, "Nom > 'Du' AND Nom < 'Dv'"},
        {L"Val", NQTYPE_R8, OPSUPERIEUR, Reel(-1), OPINFERIEUREGAL, Reel(2.5), 0, "Val > -1 AND Val <= 2.5"},
        {L"Val", NQTYPE_R8, OPSUPERIEUREGAL, Reel(-7), OPINFERIEUR, Reel(-0.5), 0, "Val >= -7 AND Val < -0.5"},
    };
    COpColonne* pclId = ColLiee(L"ID", NQTYPE_I8);
    for (const Cas& c : cas) {
        COpColonne* pclCol = ColLiee(c.pszColonne, c.eType);
        CBorne b(pclCol);
        // A side marked AUCUN is never set, so its value stays null and the scan applies no limit
        // there.
        if (c.eOpInf != AUCUN) b.SetInf(c.eOpInf, Garde(new COpLitteral(c.inf, 0, 1, &m_requete)));
        if (c.eOpSup != AUCUN) b.SetSup(c.eOpSup, Garde(new COpLitteral(c.sup, c.bSupLike, 1, &m_requete)));
        const std::set<int64_t> attendu = SQLite(c.pszSQL);
        // Without this check a mistyped condition that selects nothing would agree with a bound
        // that selects nothing.
        EXPECT_FALSE(attendu.empty()) << c.pszSQL;
        EXPECT_EQ(Selectionnes(b, pclCol, pclId), attendu) << c.pszSQL;
    }
}

// The upper end of a LIKE range takes conversion mode 1 on the high side,
// and on the low side only when asked; the comparison-cast mark gives 0x20.
// An IN list gives one equality sub-bound per value in list order; NOT IN
// the gaps between its sorted values, ends excluded. The sub-bounds select
// disjoint records whose union is what SQLite selects.
TEST_F(Borne, SubBoundsOfInLists) {
    // The expected texts read low side, then high side, with a dash for an open side. Three
    // excluded values leave four gaps, one excluded value leaves two.
    struct Cas { int bNon; const char* pszSQL; std::vector<std::wstring> attendu; } cas[] = {
        {0, "ID IN (3, 1, 2)", {L"= 3 = 3", L"= 1 = 1", L"= 2 = 2"}},
        {1, "ID NOT IN (3, 1, 2)", {L"- < 1", L"> 1 < 2", L"> 2 < 3", L"> 3 -"}},
        {1, "ID NOT IN (8)", {L"- < 8", L"> 8 -"}},
    };
    COpColonne* pclId = ColLiee(L"ID", NQTYPE_I8);
    // An operator other than the three expected ones is written as a question mark, so it shows up
    // as a mismatch in the text comparison.
    auto Cote = [](eOPEXPRESSION e, CAny* p) {
        if (e == AUCUN) return std::wstring(L"-");
        const wchar_t* psz = e == OPEGAL ? L"= " : e == OPSUPERIEUR ? L"> " : e == OPINFERIEUR ? L"< " : L"? ";
        return psz + (p ? sTexte(*p) : L"");
    };
    for (const Cas& c : cas) {
        auto* pclIn = Garde(new COpIn(pclId, c.bNon, &m_requete));
        // The list is read from the SQL text itself, so both sides test the same values. Digits
        // are taken one at a time: values in these cases must have a single digit, as 12 would be
        // added as 1 and 2.
        for (const char* p = std::strchr(c.pszSQL, '(') + 1; *p; ++p)
            if (*p >= '0' && *p <= '9') pclIn->AjouteItem(Lit(Entier(*p - '0')));
        if (c.bNon) pclIn->SetFlagsB(COpExpression::FLAGB_NEGATION);
        CBorne b(pclId);
        // The whole list sits on the low side under OPIN and the high side stays unset; the
        // sub-bounds are derived from that one operand.
        b.SetInf(OPIN, pclIn);
        // Fatal on purpose: the loop indexes the expected texts by sub-bound number and would read
        // past their end if there were more sub-bounds than texts.
        ASSERT_EQ(b.nGetNbSousBorneIn(), static_cast<int>(c.attendu.size())) << c.pszSQL;
        std::set<int64_t> tous;
        size_t nTotal = 0;
        for (int k = 0; k < b.nGetNbSousBorneIn(); ++k) {
            // The call returns a new bound owned by the caller, hence the unique_ptr.
            std::unique_ptr<CBorne> sb(b.pclGetSousBorneIn(k));
            EXPECT_EQ(sb->pclGetColonne(), pclId);
            EXPECT_EQ(Cote(sb->eGetOpInf(), sb->pclGetValInf()) + L" " + Cote(sb->eGetOpSup(), sb->pclGetValSup()),
                      c.attendu[static_cast<size_t>(k)])
                << c.pszSQL << " " << k;
            const std::set<int64_t> ids = Selectionnes(*sb, pclId, pclId);
            // The total counts a record once per sub-bound that selects it, while the set counts
            // it once. For NOT IN (3, 1, 2) the gaps give 0, 0, 0 and 7 records, so both reach 7;
            // an overlap would make the total larger.
            nTotal += ids.size();
            tous.insert(ids.begin(), ids.end());
        }
        EXPECT_EQ(nTotal, tous.size()) << c.pszSQL;  // disjoint
        EXPECT_EQ(tous, SQLite(c.pszSQL)) << c.pszSQL;
    }
    // A bound whose operator is not OPIN has no sub-bounds, and the count says so with 0.
    CBorne pasIn(pclId);
    pasIn.SetInf(OPEGAL, Garde(Lit(Entier(1))));
    EXPECT_EQ(pasIn.nGetNbSousBorneIn(), 0);
}

TEST_F(Borne, ConversionModes) {
    struct CItemModes final : public CItemDataNeutre {
        CItemModes() : CItemDataNeutre(L"Nom") {}
        void vxConvertitCle(CAny* s, const CAny* v, unsigned n) override {
            *s = *v;
            // The stub logs the mode of each conversion, so the test sees both the modes and the
            // number of calls.
            modes.push_back(n);
        }
        int nGetTypeCle() override { return 1; }
        std::vector<unsigned> modes;
    } item;
    COpColonne* pclCol = Garde(Col(L"Nom", NQTYPE_TEXTE));
    // The item is bound by hand, which is why ConvertBorne can be given a null access in this
    // test.
    pclCol->LieItemData(&item);
    COpExpression* pclLike = Garde(new COpLitteral(Texte(L"Du"), 1, 1, &m_requete));
    CBorne b(pclCol);
    b.SetInf(OPSUPERIEUREGAL, pclLike);
    b.SetSup(OPINFERIEUREGAL, pclLike);
    CAny inf, sup;
    // The five logged modes split by call: 0 then 1 for the low and high ends here, a single 1 for
    // the second call, then 1 for the LIKE low end and 0x20 for the plain high end once the column
    // carries the comparison-cast mark.
    b.ConvertBorne(nullptr, &inf, &sup, 0);
    b.ConvertBorne(nullptr, &inf, &sup, 1);
    pclCol->SetFlagsB(COpExpression::FLAGB_CAST_COMPARAISON);
    b.SetSup(OPINFERIEUREGAL, Garde(new COpLitteral(Texte(L"Du"), 0, 1, &m_requete)));
    b.ConvertBorne(nullptr, &inf, &sup, 1);
    // One node at both ends that takes one mode at both (the second call)
    // is converted once, its form copied to the high end.
    EXPECT_EQ(item.modes, (std::vector<unsigned>{0, 1, 1, 1, 0x20}));
    // An unbound column copies the values as they are; a side without value
    // leaves its output alone.
    CBorne c(Garde(Col(L"X", NQTYPE_I4)));
    c.SetInf(OPEGAL, Garde(Lit(Entier(5))));
    // The value -1 is a marker: it must still be there after the call, since the bound has no high
    // side.
    CAny ci, cs = Entier(-1);
    c.ConvertBorne(nullptr, &ci, &cs, 0);
    EXPECT_EQ(sTexte(ci), L"5");
    EXPECT_EQ(sTexte(cs), L"-1");
}

TEST_F(Borne, EndsAndInfinities) {
    CBorne b(Garde(Col(L"X", NQTYPE_I4)));
    CAny un = Entier(1), deux = Entier(2);
    // A null value stands for an infinity and the flag beside it gives the sign: 0 is minus, 1 is
    // plus. Thus null with 0 lies below 1, and null with 1 does not. The strict argument decides
    // equal ends: 1 against 1, or one infinity against itself, holds only when strict is 0.
    struct Cas { CAny* a; int fa; CAny* b; int fb; int strict; bool attendu; } cas[] = {
        {nullptr, 0, nullptr, 0, 1, false}, {nullptr, 0, nullptr, 0, 0, true},  {nullptr, 0, &un, 0, 1, true},
        {nullptr, 1, nullptr, 1, 0, true},  {nullptr, 1, nullptr, 1, 1, false}, {nullptr, 1, &un, 0, 0, false},
        {&un, 0, nullptr, 0, 0, false},     {&un, 0, nullptr, 1, 1, true},      {&un, 0, &deux, 0, 1, true},
        {&un, 0, &un, 0, 1, false},         {&un, 0, &un, 0, 0, true},          {&deux, 0, &un, 0, 0, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(b.__bInferieur(c.a, c.fa, c.b, c.fb, c.strict), c.attendu)
            << (c.a ? "v" : "inf") << c.fa << (c.b ? " v" : " inf") << c.fb << " strict " << c.strict;
    b.SetInf(OPEGAL, Garde(Lit(Entier(1))));
    b.SetNbEnr(12);
    // An unlimited bound is written with inclusive operators and null values, not with AUCUN; code
    // that looks for an open side must test the value.
    b.SetInifini();
    EXPECT_EQ(b.eGetOpInf(), OPSUPERIEUREGAL);
    EXPECT_EQ(b.eGetOpSup(), OPINFERIEUREGAL);
    EXPECT_EQ(b.pclGetValInf(), nullptr);
    EXPECT_TRUE(b.bFlag(CBorne::FLAG_CONSTANTE));
}

// The hull of two bounds on one column: (operator, value) of each side,
// AUCUN for no bound, and the expected hull or no merge.
TEST_F(Borne, UnionIsTheHullOfMeetingIntervals) {
    struct Cote { eOPEXPRESSION eOp; int n; };
    // Intervals merge when they overlap or touch with the shared point in at least one of them. >=
    // 5 with < 5 covers the whole line, so both sides become open; > 5 with < 5 misses 5 and is
    // refused. At equal ends the inclusive operator wins. Equalities on 3 and 4 stay apart,
    // although no integer lies between them.
    struct Cas { Cote inf1, sup1, inf2, sup2; bool bFusion; Cote infR, supR; } cas[] = {
        {{OPSUPERIEUR, 1}, {OPINFERIEUR, 5}, {OPSUPERIEUR, 3}, {OPINFERIEUR, 8}, true, {OPSUPERIEUR, 1}, {OPINFERIEUR, 8}},
        {{OPSUPERIEUREGAL, 5}, {AUCUN, 0}, {AUCUN, 0}, {OPINFERIEUREGAL, 5}, true, {AUCUN, 0}, {AUCUN, 0}},
        {{OPSUPERIEUR, 5}, {AUCUN, 0}, {AUCUN, 0}, {OPINFERIEUR, 5}, false, {}, {}},
        {{OPSUPERIEUREGAL, 5}, {AUCUN, 0}, {AUCUN, 0}, {OPINFERIEUR, 5}, true, {AUCUN, 0}, {AUCUN, 0}},
        {{OPSUPERIEUREGAL, 5}, {OPINFERIEUREGAL, 6}, {OPSUPERIEUR, 5}, {OPINFERIEUR, 6}, true,
         {OPSUPERIEUREGAL, 5}, {OPINFERIEUREGAL, 6}},
        {{OPSUPERIEUR, 5}, {OPINFERIEUR, 6}, {OPSUPERIEUREGAL, 5}, {OPINFERIEUREGAL, 6}, true,
         {OPSUPERIEUREGAL, 5}, {OPINFERIEUREGAL, 6}},
        {{OPEGAL, 3}, {OPEGAL, 3}, {OPEGAL, 4}, {OPEGAL, 4}, false, {}, {}},
        {{OPEGAL, 3}, {OPEGAL, 3}, {OPSUPERIEUREGAL, 1}, {OPINFERIEUREGAL, 3}, true, {OPSUPERIEUREGAL, 1}, {OPINFERIEUREGAL, 3}},
    };
    COpColonne* pclCol = Garde(Col(L"X", NQTYPE_I4));
    auto Remplit = [&](CBorne& b, Cote inf, Cote sup) {
        if (inf.eOp != AUCUN) b.SetInf(inf.eOp, Garde(Lit(Entier(inf.n))));
        if (sup.eOp != AUCUN) b.SetSup(sup.eOp, Garde(Lit(Entier(sup.n))));
    };
    auto Valeur = [](CAny* p) { return p ? sTexte(*p) : std::wstring(L"-"); };
    int i = 0;
    for (const Cas& c : cas) {
        // The two bounds hold separate nodes for X, so the merge cannot depend on both pointing at
        // one column node.
        CBorne a(pclCol), b(Garde(Col(L"X", NQTYPE_I4)));
        Remplit(a, c.inf1, c.sup1);
        Remplit(b, c.inf2, c.sup2);
        a.SetNbEnr(3);
        // These go with one bound each and can keep its key forms from one call to the next, so a
        // new pair of bounds gets new ones.
        STDoubleAny sa, sb;
        ASSERT_EQ(a.bUnion(b, sa, sb), c.bFusion) << i;
        if (c.bFusion) {
            // The hull is written into the bound the call is made on, which is why only a is read
            // here.
            EXPECT_EQ(a.eGetOpInf(), c.infR.eOp) << i;
            EXPECT_EQ(a.eGetOpSup(), c.supR.eOp) << i;
            EXPECT_EQ(Valeur(a.pclGetValInf()), c.infR.eOp == AUCUN ? L"-" : std::to_wstring(c.infR.n)) << i;
            EXPECT_EQ(Valeur(a.pclGetValSup()), c.supR.eOp == AUCUN ? L"-" : std::to_wstring(c.supR.n)) << i;
        }
        ++i;
    }
    // Bounds on other columns, or not constant, never merge.
    CBorne x(pclCol), y(Garde(Col(L"Y", NQTYPE_I4))), z(pclCol);
    // The column is the same as x's, so the missing constant mark is the sole reason for the
    // refusal.
    z.SetFlag(CBorne::FLAG_CONSTANTE, false);
    STDoubleAny s1, s2;
    EXPECT_FALSE(x.bUnion(y, s1, s2));
    EXPECT_FALSE(x.bUnion(z, s1, s2));
}

// Text columns meet or not by their key forms.
TEST_F(Borne, UnionOfTextBoundsByKeyForms) {
    COpColonne* pclNom = ColLiee(L"Nom", NQTYPE_TEXTE);
    // Dupont begins with Du and falls inside the prefix range, so the hull is that range again. Dv
    // sorts after whatever begins with Du, so its equality does not meet it.
    CBorne a(pclNom), b(pclNom), c(pclNom);
    a.SetInf(OPSUPERIEUREGAL, Garde(Lit(Texte(L"Du"))));
    a.SetSup(OPINFERIEUREGAL, Garde(new COpLitteral(Texte(L"Du"), 1, 1, &m_requete)));  // LIKE 'Du%'
    b.SetInf(OPEGAL, Garde(Lit(Texte(L"Dupont"))));
    b.SetSup(OPEGAL, Garde(Lit(Texte(L"Dupont"))));
    c.SetInf(OPEGAL, Garde(Lit(Texte(L"Dv"))));
    c.SetSup(OPEGAL, Garde(Lit(Texte(L"Dv"))));
    STDoubleAny sa, sb, sc;
    EXPECT_TRUE(a.bUnion(b, sa, sb));  // inside the prefix range
    // The first call has filled a's forms, and the next call receives the same object with them.
    EXPECT_FALSE(sa.bVide());
    EXPECT_FALSE(a.bUnion(c, sa, sc));
}

TEST_F(Borne, NamesClonesAndCopies) {
    COpColonne* pclNom = Garde(Col(L"Nom", NQTYPE_TEXTE));
    CBorne a(pclNom), b(Garde(Col(L"NOM", NQTYPE_TEXTE))), c(Garde(Col(L"Ville", NQTYPE_TEXTE)));
    EXPECT_TRUE(a.bCompareNomColonne(&b));
    EXPECT_FALSE(a.bCompareNomColonne(&c));
    // 5381 is the hash's starting value, returned unchanged when there is no character to mix in,
    // for a null name as for an empty one.
    EXPECT_EQ(CBorne::s_dwHashNom(nullptr), 5381u);
    EXPECT_EQ(CBorne::s_dwHashNom(L""), 5381u);
    // Names that compare equal must hash alike, so the hash has to ignore case as the comparison
    // does; otherwise Nom and NOM would land apart in a lookup by hash.
    EXPECT_EQ(a.dwGetHashNomColonne(), b.dwGetHashNomColonne());
    // Full-text bounds are one name only when they hold the same operator.
    CBorne f1, f2, f3;
    // The addresses point at no object and serve purely as identities: storing, comparing, hashing
    // and destroying these bounds must not call through the pointer.
    auto* p1 = reinterpret_cast<IOpFullText*>(0x1000);
    f1.SetOpFullText(p1);
    f2.SetOpFullText(p1);
    f3.SetOpFullText(reinterpret_cast<IOpFullText*>(0x2000));
    EXPECT_TRUE(f1.bCompareNomColonne(&f2));
    EXPECT_FALSE(f1.bCompareNomColonne(&f3));
    EXPECT_FALSE(f1.bCompareNomColonne(&a));
    EXPECT_EQ(f1.dwGetHashNomColonne(), 0x1000u);

    COpExpression* pclVal = Garde(Lit(Texte(L"Du")));
    a.SetInf(OPSUPERIEUREGAL, pclVal);
    a.SetPlage(2);
    a.SetNbEnr(40);
    a.SetFlag(CBorne::FLAG_JOINTURE | CBorne::FLAG_SUR_CLE | CBorne::FLAG_VALINF_PREPAREE, true);
    std::unique_ptr<CBorne> clone(a.pclGetClone());
    // A clone shares the value node with its source, unlike the context copy below, which gets new
    // nodes.
    EXPECT_EQ(clone->pclGetExpInf(), pclVal);
    EXPECT_EQ(clone->nGetFlags(), a.nGetFlags());
    EXPECT_EQ(clone->nGetPlage(), 2);

    // A copy into another context: the join and key marks start clear, and
    // a value shared with another copied object stays shared.
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    // The value is copied before the bound, so the table already pairs it with its copy. The
    // bound's copy must find that entry instead of making a second node. The table has to be
    // initialised first and be the same one in both calls.
    COpExpression* pclValCopie = Garde(pclVal->vxpclCopyContext(nullptr, &table, nullptr, 0));
    std::unique_ptr<CBorne> copie(a.vxpclCopyContext(nullptr, &table, nullptr, 0));
    EXPECT_EQ(copie->pclGetExpInf(), pclValCopie);
    EXPECT_NE(copie->pclGetColonne(), pclNom);
    // The join and key marks set above are dropped while the prepared mark stays. The
    // computed-estimate mark accompanies the 40 records recorded by SetNbEnr, which are copied as
    // well.
    EXPECT_EQ(copie->nGetFlags(),
              CBorne::FLAG_CONSTANTE | CBorne::FLAG_VALINF_PREPAREE | CBorne::FLAG_STAT_CALCULEE);
    EXPECT_EQ(copie->llGetNbEnr(), 40);
    void* pTrouve = nullptr;
    // The bound enters its own copy in the table, so another object that refers to it can be given
    // the same copy.
    EXPECT_TRUE(table.bGetElement(&a, &pTrouve, nullptr));
    EXPECT_EQ(pTrouve, copie.get());
}

// A table of 100 records: ID a unique key, K a key of 10 values (90
// duplicates), L no key.
class BorneCle : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        std::string sCSV = "ID,K,L\n";
        // K runs through 0 to 9 with ten records each, so 100 records less 10 distinct values
        // leaves 90 duplicates.
        for (int i = 1; i <= 100; ++i)
            sCSV += std::to_string(i) + "," + std::to_string(i % 10) + "," + std::to_string(i % 7) + "\n";
        ASSERT_NO_FATAL_FAILURE(
            Charge("table U\nitem ID 25\nitem K 25\nitem L 25\nkey ID unique\nkey K\n", L"U", sCSV));
    }
    COpColonne* ColLiee(const wchar_t* pszNom) {
        COpColonne* pcl = Garde(Col(pszNom, NQTYPE_I8));
        pcl->xpiInitItemData(m_pAcces);
        return pcl;
    }
    // The hints come back with one reference that the caller must give up with dwRelease. A null
    // name gives hints that force no index.
    static CTableHints* Hints(const wchar_t* pszIndex) {
        auto* p = new CTableHints;
        p->AddRef();
        if (pszIndex) p->AjouteForceIndex(pszIndex, CInfoToken());
        return p;
    }
};

TEST_F(BorneCle, HeuristicEstimates) {
    // These are estimates, not counts: ten records have K = 3, yet 9 is expected. When no allowed
    // key serves an equality the answer falls back to the full 100 records.
    struct Cas { const wchar_t* pszCol; eOPEXPRESSION eOp; const wchar_t* pszHint; int64_t nAttendu; } cas[] = {
        {L"ID", OPEGAL, nullptr, 1},         // unique key
        {L"K", OPEGAL, nullptr, 9},          // 90 duplicates of 100
        {L"K", OPEGAL, L"K", 9},
        {L"K", OPEGAL, L"ID", 100},          // a key the hints do not allow
        {L"K", OPSUPERIEUR, nullptr, 100},   // not an equality
        {L"L", OPEGAL, nullptr, 100},        // no key
    };
    for (const Cas& c : cas) {
        // A new bound per case is needed because a bound keeps its estimate, as the 42 further
        // down shows: L has no key and would otherwise give 100.
        CBorne b(ColLiee(c.pszCol));
        b.SetInf(c.eOp, Garde(Lit(Entier(3))));
        CTableHints* pclHints = c.pszHint ? Hints(c.pszHint) : nullptr;
        EXPECT_EQ(b.llGetHeuristiqueStat(pclHints), c.nAttendu) << std::wstring(c.pszCol) << " " << c.eOp;
        if (pclHints) pclHints->dwRelease();
    }
    CBorne b(ColLiee(L"L"));
    b.SetNbEnr(42);  // a kept estimate
    EXPECT_EQ(b.llGetHeuristiqueStat(nullptr), 42);
    // A column with no item bound has no table to ask, and -1 reports that no estimate is known.
    CBorne sansAcces(Garde(Col(L"K", NQTYPE_I8)));
    EXPECT_EQ(sansAcces.llGetHeuristiqueStat(nullptr), -1);
}

TEST_F(BorneCle, UsableKeys) {
    ITableDesc* piDesc = m_pAcces->piGetTableDesc();
    // An unbound column is looked up by name in the description passed in. Names match without
    // regard to case, as k with the hint K shows, and a column absent from the table, such as X,
    // is simply not on a key.
    struct Cas { const wchar_t* pszCol; bool bLiee; const wchar_t* pszHint; bool bAttendu; } cas[] = {
        {L"ID", true, nullptr, true},  {L"K", true, nullptr, true},   {L"L", true, nullptr, false},
        {L"K", true, L"ID", false},    {L"K", true, L"K", true},      {L"K", false, nullptr, true},
        {L"k", false, L"K", true},     {L"L", false, nullptr, false}, {L"X", false, nullptr, false},
        {L"ID", false, L"K", false},
    };
    for (const Cas& c : cas) {
        CBorne b(c.bLiee ? ColLiee(c.pszCol) : Garde(Col(c.pszCol, NQTYPE_I8)));
        CTableHints* pclHints = c.pszHint ? Hints(c.pszHint) : nullptr;
        EXPECT_EQ(b.bOnKey(pclHints, piDesc), c.bAttendu) << std::wstring(c.pszCol) << " " << c.bLiee;
        // The answer is also kept in the bound's flag, which must stay clear when the answer is
        // no.
        EXPECT_EQ(b.bFlag(CBorne::FLAG_SUR_CLE), c.bAttendu);
        if (pclHints) pclHints->dwRelease();
    }
    // A kept answer is given at once, whatever the hints.
    CBorne b(ColLiee(L"K"));
    // K with the hint ID is refused in the cases above but accepted here, because the first call's
    // yes is kept. A bound asked under one set of hints therefore does not re-check under another.
    ASSERT_TRUE(b.bOnKey(nullptr, piDesc));
    CTableHints* pclHints = Hints(L"ID");
    EXPECT_TRUE(b.bOnKey(pclHints, piDesc));
    pclHints->dwRelease();
    // Slots 26 and 27 of the item description, called by position.
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(piDesc->piGetItem(L"K"), 26));
    EXPECT_FALSE(kvabitest::AppelSlot<bool>(piDesc->piGetItem(L"L"), 26));
    // The number is the key's rank in the schema, from 0: ID is first, K second, and -1 means the
    // item is no key.
    EXPECT_EQ(kvabitest::AppelSlot<int>(piDesc->piGetItem(L"K"), 27), 1);
    EXPECT_EQ(kvabitest::AppelSlot<int>(piDesc->piGetCle(0), 27), 0);
    EXPECT_EQ(kvabitest::AppelSlot<int>(piDesc->piGetItem(L"L"), 27), -1);
    // Gives back the description obtained at the top of the test; it comes last because the items
    // and keys above are reached through it.
    piDesc->vRelease();
}

// A full-text bound's quick estimate is the search's own (slot 5 of the
// search object, called by position here too).
TEST_F(BorneCle, FullTextEstimate) {
    // The reference calls do nothing because the object lives on the stack; it is declared before
    // the bound and so outlives it.
    struct CRecherche final : public IOpFullText {
        double vdGetPertinence() override { return 0; }
        void vRelease() override {}
        void vAddRef() override {}
        const wchar_t* vpszGetNom() override { return L"idx"; }
        IOpFullText* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
        int64_t vllGetNbEnrEstime(CTableHints*) override { return 123; }
    } recherche;
    // The null argument is cast because AppelSlot takes its argument types from what it is given,
    // and the slot expects a CTableHints pointer.
    EXPECT_EQ(kvabitest::AppelSlot<int64_t>(static_cast<IOpFullText*>(&recherche), 5, static_cast<CTableHints*>(nullptr)),
              123);
    CBorne b;
    b.SetOpFullText(&recherche);
    EXPECT_EQ(b.llGetHeuristiqueStat(nullptr), 123);
    // With no column node to name it, a full-text bound answers with the name of its search
    // object.
    EXPECT_STREQ(b.pszGetNomColonne(), L"idx");
}

}  // namespace
