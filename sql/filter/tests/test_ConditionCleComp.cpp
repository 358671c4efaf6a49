// Composite-key conditions: bounds on the leading components of a key with
// a descending component give one interval of whole key values; the records
// whose key lies in it (compared on the interval's leading components) are
// the records SQLite selects with the same condition.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "base/containers/HashTableBounce.h"
#include "sql/filter/Borne.h"
#include "sql/filter/ConditionCleComp.h"
#include "sql/filter/tests/FixtureTableFiltre.h"

namespace {

constexpr eOPEXPRESSION SANS_BORNE = OPNULL;

class ConditionCleComp : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        std::string sCSV = "ID,A,B,C\n";
        int n = 0;
        for (int a = 1; a <= 3; ++a)
            for (const char* b : {"x", "xa", "y", "yy", "z"})
                for (double c : {-1.0, 0.0, 1.5, 2.0, 7.25}) sCSV += std::to_string(++n) + "," + std::to_string(a) + "," + b + "," + std::to_string(c) + "\n";
        // Key K: A ascending, B descending, C ascending.
        ASSERT_NO_FATAL_FAILURE(Charge(
            "table P\nitem ID 25\nitem A 25\nitem B 2 20\nitem C 7\nkey ID unique\nkey K A+B-+C\n", L"P", sCSV));
    }
    // A plain scan: each record's whole key value, cut to the length of each
    // end of the interval, compared with that end.
    std::set<int64_t> Selectionnes(CInterval& it) {
        const bool bMin = it.pclGetValMin() != nullptr, bMax = it.pclGetValMax() != nullptr;
        const std::string sMin = bMin ? sOctets(it.pclGetValMin()) : "", sMax = bMax ? sOctets(it.pclGetValMax()) : "";
        std::set<int64_t> ids;
        for (m_pAcces->xParseFirst(L"ID", 0); !m_pAcces->bGetHEnDehors(); m_pAcces->xParseNext(L"ID", 0, 0)) {
            CAny tab[3];
            const wchar_t* noms[] = {L"A", L"B", L"C"};
            for (int i = 0; i < 3; ++i) m_pAcces->piGetItemData(noms[i])->bGetValeur(&tab[i], -1, 0);
            CAny* pclForme = nullptr;
            m_pAcces->vxHBuildKeyValueByIndice(tab, 1, 0, &pclForme);
            const std::string s = sOctets(pclForme);
            if (bMin) {
                const std::string t = s.substr(0, sMin.size());
                if (it.bIsMinIn() ? t < sMin : t <= sMin) continue;
            }
            if (bMax) {
                const std::string t = s.substr(0, sMax.size());
                if (it.bIsMaxIn() ? t > sMax : t >= sMax) continue;
            }
            CAny id;
            m_pAcces->piGetItemData(L"ID")->bGetValeur(&id, -1, 0);
            int64_t n = 0;
            EXPECT_LT(id.nGetINT_64(&n), 100);
            ids.insert(n);
        }
        return ids;
    }
    CBorne* pclBorne(const wchar_t* pszColonne, eNQTYPES eType, eOPEXPRESSION eOpInf, const CAny& inf,
                     eOPEXPRESSION eOpSup, const CAny& sup) {
        auto* p = new CBorne(Garde(Col(pszColonne, eType)));
        if (eOpInf != SANS_BORNE) p->SetInf(eOpInf, Garde(Lit(inf)));
        if (eOpSup != SANS_BORNE) p->SetSup(eOpSup, Garde(Lit(sup)));
        return p;
    }
};

struct SCote {
    eOPEXPRESSION eOp = SANS_BORNE;
    CAny v;
};
struct SComposante {
    SCote inf, sup;
};

TEST_F(ConditionCleComp, IntervalsSelectWhatTheScanSelects) {
    auto I = [](int n) { return CFixtureNoeuds::Entier(n); };
    auto T = [](const wchar_t* p) { return CFixtureNoeuds::Texte(p); };
    auto R = [](double d) { return CFixtureNoeuds::Reel(d); };
    struct Cas {
        std::vector<SComposante> tab;  // A, B, C in key order
        const char* pszSQL;
        int nL, nU;  // leading components with a lower / upper key value
    } cas[] = {
        {{{{OPEGAL, I(2)}, {OPEGAL, I(2)}}}, "A = 2", 1, 1},
        {{{{OPSUPERIEUREGAL, I(2)}, {}}}, "A >= 2", 1, 0},
        {{{{}, {OPINFERIEUR, I(2)}}}, "A < 2", 0, 1},
        {{{{OPEGAL, I(2)}, {OPEGAL, I(2)}}, {{OPSUPERIEUREGAL, T(L"xa")}, {OPINFERIEUREGAL, T(L"yy")}}},
         "A = 2 AND B >= 'xa' AND B <= 'yy'", 2, 2},
        // B descending: its lower bound is the key's upper end.
        {{{{OPEGAL, I(2)}, {OPEGAL, I(2)}}, {{OPSUPERIEUR, T(L"xa")}, {}}}, "A = 2 AND B > 'xa'", 1, 2},
        {{{{OPEGAL, I(3)}, {OPEGAL, I(3)}}, {{}, {OPINFERIEUR, T(L"y")}}}, "A = 3 AND B < 'y'", 2, 1},
        {{{{OPEGAL, I(1)}, {OPEGAL, I(1)}}, {{OPEGAL, T(L"yy")}, {OPEGAL, T(L"yy")}}, {{OPSUPERIEUR, R(0)}, {OPINFERIEUREGAL, R(2)}}},
         "A = 1 AND B = 'yy' AND C > 0 AND C <= 2", 3, 3},
        {{{{OPEGAL, I(1)}, {OPEGAL, I(1)}}, {{OPEGAL, T(L"z")}, {OPEGAL, T(L"z")}}, {{OPEGAL, R(1.5)}, {OPEGAL, R(1.5)}}},
         "A = 1 AND B = 'z' AND C = 1.5", 3, 3},
    };
    const wchar_t* noms[] = {L"A", L"B", L"C"};
    const eNQTYPES types[] = {NQTYPE_I8, NQTYPE_TEXTE, NQTYPE_R8};
    for (const Cas& c : cas) {
        auto* p = new CConditionCleComp(L"K", 1);
        p->AddRef();
        for (size_t i = 0; i < c.tab.size(); ++i) {
            std::unique_ptr<CBorne> b(pclBorne(noms[i], types[i], c.tab[i].inf.eOp, c.tab[i].inf.v, c.tab[i].sup.eOp,
                                              c.tab[i].sup.v));
            p->xAjouteBorne(b.get());
        }
        p->xConstruitValCondition(m_pAcces);
        EXPECT_TRUE(p->bIsActif()) << c.pszSQL;
        EXPECT_EQ(p->pclGetValMin() != nullptr, c.nL != 0) << c.pszSQL;
        EXPECT_EQ(p->pclGetValMax() != nullptr, c.nU != 0) << c.pszSQL;
        const std::set<int64_t> attendu = SQLite(c.pszSQL);
        EXPECT_FALSE(attendu.empty()) << c.pszSQL;
        EXPECT_EQ(Selectionnes(*p), attendu) << c.pszSQL;
        p->dwRelease();
    }
}

TEST_F(ConditionCleComp, ComponentBoundsMarksAndCopies) {
    CConditionCleComp vide(L"K", 1);
    EXPECT_FALSE(vide.bIsCommancePar());
    EXPECT_FALSE(vide.bHasJoin());

    auto* p = new CConditionCleComp(L"K", 1);
    p->AddRef();
    std::unique_ptr<CBorne> a(pclBorne(L"A", NQTYPE_I8, OPEGAL, Entier(2), OPEGAL, Entier(2)));
    a->SetFlag(CBorne::FLAG_JOINTURE, true);
    std::unique_ptr<CBorne> b(new CBorne(Garde(Col(L"B", NQTYPE_TEXTE))));
    b->SetInf(OPSUPERIEUREGAL, Garde(Lit(Texte(L"y"))));
    b->SetSup(OPINFERIEUREGAL, Garde(new COpLitteral(Texte(L"y"), 1, 1, &m_requete)));  // LIKE 'y%'
    p->xAjouteBorne(a.get());
    EXPECT_FALSE(p->bIsCommancePar());
    p->xAjouteBorne(b.get());
    EXPECT_TRUE(p->bIsCommancePar());
    EXPECT_TRUE(p->bHasJoin());
    EXPECT_STREQ(p->pstGetBorne(1)->sNomColonne.pszGet(), L"B");
    EXPECT_TRUE(p->pstGetBorne(1)->clInterval.bIsMinIn());
    p->SetNbEnr(12);
    p->SetInfoCle(7);
    p->xConstruitValCondition(m_pAcces);

    CHashTableBounce table;
    InitTableCopieContexte(&table);
    auto* pCopie = static_cast<CConditionCleComp*>(p->vxpiCopyContext(&table, nullptr, 0));
    ASSERT_NE(pCopie, nullptr);
    pCopie->AddRef();
    EXPECT_STREQ(pCopie->pszGetNomCle(), L"K");
    EXPECT_EQ(pCopie->nGetIndiceCle(), 1u);
    EXPECT_EQ(pCopie->llGetNbEnr(), 12);
    EXPECT_EQ(pCopie->nGetInfoCle(), 0);  // not carried over
    ASSERT_EQ(pCopie->nGetNbBorne(), 2);
    EXPECT_TRUE(pCopie->bIsCommancePar() && pCopie->bHasJoin());
    EXPECT_EQ(sOctets(pCopie->pclGetValMin()), sOctets(p->pclGetValMin()));
    EXPECT_NE(pCopie->pclGetValMin(), p->pclGetValMin());
    pCopie->dwRelease();
    p->VideTabBorne();
    EXPECT_EQ(p->nGetNbBorne(), 0);
    p->dwRelease();
}

TEST_F(ConditionCleComp, NullBecomesTheComponentsEmptyValue) {
    ITableDesc* piDesc = m_pAcces->piGetTableDesc();
    IItem* piCle = piDesc->piGetCle(1);
    CAny tab[2];
    tab[0].SetNull();
    tab[1] = Texte(L"garde");
    CConditionCleComp::__TransformNullToEmpty(tab, 0, piCle);
    CConditionCleComp::__TransformNullToEmpty(tab, 1, piCle);
    EXPECT_FALSE(tab[0].bIsNull());
    EXPECT_EQ(sTexte(tab[0]), L"0");  // the empty text as an integer component
    EXPECT_EQ(sTexte(tab[1]), L"garde");
    piDesc->vRelease();
}

}  // namespace
