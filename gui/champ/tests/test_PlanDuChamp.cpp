// Plane membership of controls: visibility in planes, the Plan property
// (numbers and lists as text), the comparisons between two controls, and
// the record (hand-made words, plane 0 without a record, counts the bytes
// cannot hold).
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/PlanDuChamp.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_plan_du_champ {

// "main:further,further" for a compact comparison.
std::string sPlans(const CPlanDuChamp& p) {
    std::string s = std::to_string(p.nGetPlanPrincipal()) + ":";
    for (int i = 0; i < p.nGetNbPlanSupplementaire(); ++i)
        s += (i ? "," : "") + std::to_string(p.nGetPlanSupplementaire(i));
    return s;
}

std::wstring sTexte(const CAny& cl) {
    const wchar_t* psz = nullptr;
    return cl.nGetPCWSTR(&psz) == 0 && psz ? psz : L"<not a text>";
}

CPlanDuChamp* pPlan(CPlanDuChamp& p, const wchar_t* psz) {
    p.SetPropPlanMultiStr(psz);
    return &p;
}

void Mots(CKVBuffer& b, std::initializer_list<int32_t> l) {
    std::vector<int32_t> v(l);
    b.SetAll(v.data(), v.size() * 4);
}

std::vector<int32_t> vMots(CKVBuffer& b) {
    std::vector<int32_t> v(b.nGetSize() / 4);
    if (!v.empty()) std::memcpy(v.data(), b.pbyGetData(), v.size() * 4);
    return v;
}

TEST(PlanDuChamp, VisibiliteSelonLesPlans) {
    CPlanDuChamp p;
    EXPECT_FALSE(p.bDansUnPlan());
    for (int n : {0, 1, 7}) EXPECT_TRUE(p.bEstVisibleDansPlan(n)) << n;

    p.SetPropPlanSimpleInt(3);
    EXPECT_TRUE(p.bDansUnPlan());
    EXPECT_TRUE(p.bEstVisibleDansPlan(3));
    EXPECT_FALSE(p.bEstVisibleDansPlan(2));
    EXPECT_FALSE(p.bEstVisibleDansPlan(0));
    CAny cl;
    p.GetPropPlan(&cl);
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(nGetINTFromCAny(cl), 3);

    pPlan(p, L"2,5,3");
    for (int n : {2, 3, 5}) EXPECT_TRUE(p.bEstVisibleDansPlan(n)) << n;
    for (int n : {1, 4}) EXPECT_FALSE(p.bEstVisibleDansPlan(n)) << n;
    EXPECT_EQ(p.nGetNumMaxPlan(), 5);
    // A number replaces the list.
    p.SetPropPlanSimpleInt(4);
    EXPECT_EQ(sPlans(p), "4:");
}

TEST(PlanDuChamp, ProprieteEcriteEtRelue) {
    struct Cas {
        const wchar_t* pszValeur;
        const char* pszPlans;
        const wchar_t* pszRelu;  // null: read back as the integer main plane
    };
    const Cas acas[] = {
        {L"2,5,3", "2:3,5", L"2,3,5"},
        {L"2,2,4", "2:4", L"2,4"},
        {L"5,3,3", "5:3,3", L"5,3,3"},          // duplicates among further planes stay
        {L"3,0,-1,,7", "3:7", L"3,7"},          // 0, negative and empty pieces are ignored
        {L"x,4,3", "0:3,4", L"0,3,4"},          // no valid first piece: main plane 0
        {L" 6, 2", "6:2", L"6,2"},              // white space before a number
        {L"1,99999999999", "1:2147483647", L"1,2147483647"},  // out of range stays at the bound
        {L"4,", "4:", nullptr},
        {L"7", "7:", nullptr},                  // no comma: one number
    };
    for (const Cas& c : acas) {
        CPlanDuChamp p;
        p.SetPropPlanSimpleInt(9);
        CAny clValeur;
        clValeur.SetPSTRX(c.pszValeur);
        p.SetPropPlan(clValeur);
        EXPECT_EQ(sPlans(p), c.pszPlans) << c.pszPlans;
        CAny clRelu;
        p.GetPropPlan(&clRelu);
        if (c.pszRelu) {
            EXPECT_EQ(sTexte(clRelu), c.pszRelu) << c.pszPlans;
        } else {
            EXPECT_EQ(clRelu.nGetTypeCode(), ANYTYPE_KLI4) << c.pszPlans;
            EXPECT_EQ(nGetINTFromCAny(clRelu), p.nGetPlanPrincipal()) << c.pszPlans;
        }
    }
    // A number is never a list, and becomes the main plane.
    CPlanDuChamp p;
    pPlan(p, L"1,2");
    CAny cl;
    SetCAnyEntier(&cl, 6);
    p.SetPropPlan(cl);
    EXPECT_EQ(sPlans(p), "6:");
}

TEST(PlanDuChamp, ComparaisonsEntreDeuxChamps) {
    struct Cas {
        const wchar_t* pszA;
        const wchar_t* pszB;
        bool bAucunEnCommun;
    };
    const Cas acas[] = {
        {L"1,", L"2,", true},
        {L"1,", L"0,", false},      // every plane
        {L"1,", L"1,", false},
        {L"1,", L"2,1", false},     // main plane among the other's further planes
        {L"2,1", L"1,", false},
        {L"1,3", L"2,3", false},    // a further plane in common
        {L"1,3", L"2,4", true},
    };
    for (const Cas& c : acas) {
        CPlanDuChamp a, b;
        pPlan(a, c.pszA);
        pPlan(b, c.pszB);
        EXPECT_EQ(a.bAucunPlanEnCommun(b), c.bAucunEnCommun) << sPlans(a) << " / " << sPlans(b);
    }

    // A list emptied by a number is the same as none.
    CPlanDuChamp a, b;
    pPlan(a, L"2,4")->SetPropPlanSimpleInt(2);
    b.SetPropPlanSimpleInt(2);
    EXPECT_TRUE(a.bMemePlan(b));
    pPlan(a, L"2,4");
    EXPECT_FALSE(a.bMemePlan(b));
    pPlan(b, L"2,4");
    EXPECT_TRUE(a.bMemePlan(b));

    CPlanDuChamp c;
    pPlan(c, L"9,1,2");
    c.CopieFrom(a);
    EXPECT_EQ(sPlans(c), "2:4");
    EXPECT_TRUE(c.bMemePlan(a));
}

TEST(PlanDuChamp, Enregistrement) {
    // Every plane: nothing written, nothing read.
    CPlanDuChamp p;
    CKVBuffer b;
    p.Serialise(b);
    EXPECT_EQ(b.nGetSize(), 0u);
    Mots(b, {3, 8});
    pPlan(p, L"4,5");
    p.Deserialise(0, b);
    EXPECT_EQ(b.nGetOffset(), 0u);
    EXPECT_EQ(sPlans(p), "0:");

    // Further planes equal to the main plane are dropped, the others sorted.
    Mots(b, {3, 2, 7, 5, 99});
    p.Deserialise(2, b);
    EXPECT_EQ(sPlans(p), "2:5,7");
    EXPECT_EQ(b.nGetOffset(), 16u);

    CKVBuffer e;
    pPlan(p, L"2,5,3");
    p.SerialiseCompatIntSimple(e);
    p.Serialise(e);
    EXPECT_EQ(vMots(e), (std::vector<int32_t>{2, 2, 3, 5}));
    e.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPlanDuChamp r;
    r.Deserialise(2, e);
    EXPECT_TRUE(r.bMemePlan(p));

    // A count below 1 reads nothing more.
    Mots(b, {-1, 4});
    p.Deserialise(3, b);
    EXPECT_EQ(sPlans(p), "3:");
    EXPECT_EQ(b.nGetOffset(), 4u);
}

TEST(PlanDuChamp, NombreDePlansAuDelaDesDonnees) {
    // A count the bytes left cannot hold: 10011 before anything is sized by
    // it, no further planes, the reader at the end.
    for (int32_t nNombre : {3, 0x40000000, 0x7FFFFFFF}) {
        CKVBuffer b;
        Mots(b, {nNombre, 4, 6});
        CPlanDuChamp p;
        pPlan(p, L"1,8");
        unsigned nCode = 0;
        try {
            p.Deserialise(2, b);
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, 10011u) << nNombre;
        EXPECT_EQ(sPlans(p), "2:") << nNombre;
        EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << nNombre;
    }
}

}  // namespace test_plan_du_champ
