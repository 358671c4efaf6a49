// The font properties of windows and controls over the object's font, the
// language colours and the texts handed to the language in the
// application's string mode.
#include <gtest/gtest.h>

#include <string>

#include "base/gdi/DescPolice.h"
#include "base/values/Any.h"
#include "gui/draw/Police.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// An object with a font: vSetFont takes the font, and the colour unless it
// is the "no colour" marker.
class CObjetAvecPolice : public kvessai::CFenCommunEssai {
public:
    CPolice* vpclGetGetPolice() override { return &m_clPolice; }
    void vSetFont(const CLogFont96& st, uint32_t clCouleur) override {
        ++nAppliquee;
        m_clPolice.SetLogFont(&st);
        if (clCouleur != COULEUR_NON_DONNEE) m_clPolice.SetCouleur(CCouleur(clCouleur));
    }
    CPolice m_clPolice;
    int nAppliquee = 0;
};

CAny PReel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8, 0);
    a.SetValue(&d);
    return a;
}
CAny PEntier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}
CAny PBooleen(bool b) {
    CAny a;
    SetCAnyBooleen(&a, b);
    return a;
}
CAny PTexte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

double dPLit(CAny& a) { return dGetDOUBLEFromCAny(a); }

}  // namespace

TEST(FenCommunPolice, SizeBoldAndCharacterSet) {
    CObjetAvecPolice o;
    CAny r;
    // Through the property path (PoliceTaille is property 120).
    ASSERT_TRUE(o.bSetPropriete(120, PReel(10), nullptr));
    ASSERT_TRUE(o.bGetPropriete(120, &r, nullptr));
    EXPECT_DOUBLE_EQ(dPLit(r), 9.75);
    o.xSet_PropPoliceTaille(PReel(10), nullptr);
    EXPECT_EQ(o.m_clPolice.stGetLogFont().lfHeight, -13);
    o.xGet_PropPoliceTaille(&r, nullptr);
    EXPECT_EQ(r.wGetType() & 0xFF, ANYTYPE_KLR8);
    EXPECT_DOUBLE_EQ(dPLit(r), 9.75);

    o.xSet_PropPoliceGras(PBooleen(true), nullptr);
    EXPECT_EQ(o.m_clPolice.stGetLogFont().lfWeight, 700);
    o.xGet_PropPoliceGras(&r, nullptr);
    EXPECT_TRUE(bGetBOOLFromCAny(r));
    CLogFont96 st = o.m_clPolice.stGetLogFont();
    st.lfWeight = 600;
    o.m_clPolice.SetLogFont(&st);
    o.xGet_PropPoliceGras(&r, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(r)) << "600 is semi-bold, not bold";

    o.xSet_PropPoliceAlphabet(PEntier(204), nullptr);
    EXPECT_EQ(o.m_clPolice.nGetCharSet(), 204);
    EXPECT_EQ(CPolice::ms_byCharSetForce, 127);
    o.xSet_PropPoliceAlphabet(PEntier(65001), nullptr);
    o.xGet_PropPoliceAlphabet(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 204) << "65001 is a code page, not a character set";

    // The code page's character set goes through the same setter; one
    // without a character set changes nothing.
    o.vForceCodePage(1252);
    EXPECT_EQ(o.m_clPolice.nGetCharSet(), 0);
    const int nAvant = o.nAppliquee;
    o.vForceCodePage(12345);
    EXPECT_EQ(o.nAppliquee, nAvant);
}

TEST(FenCommunPolice, FaceNameAndStyleBytes) {
    CObjetAvecPolice o;
    CAny r;
    const std::wstring s40(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    ASSERT_EQ(s40.size(), 40u);
    CLogFont96 st = o.m_clPolice.stGetLogFont();
    st.lfCharSet = 2;
    o.m_clPolice.SetLogFont(&st);
    o.xSet_PropPoliceNom(PTexte(s40.c_str()), nullptr);
    o.xGet_PropPoliceNom(&r, nullptr);
    CAny t;
    int nOk = 0;
    EXPECT_EQ(std::wstring(pszGetCSTRFromCAnyRC(r, &t, &nOk)), s40.substr(0, 31));
    EXPECT_EQ(o.m_clPolice.nGetCharSet(), 0) << "a symbol character set does not follow a new face";

    o.xSet_PropPoliceItalique(PBooleen(true), nullptr);
    o.xSet_PropPoliceSouligne(PBooleen(true), nullptr);
    o.xSet_PropPoliceBarre(PBooleen(true), nullptr);
    st = o.m_clPolice.stGetLogFont();
    EXPECT_EQ(st.lfItalic, 1);
    EXPECT_EQ(st.lfUnderline, 1);
    EXPECT_EQ(st.lfStrikeOut, 1);
    o.xSet_PropPoliceSouligne(PBooleen(false), nullptr);
    o.xGet_PropPoliceSouligne(&r, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(r));
    o.xGet_PropPoliceBarre(&r, nullptr);
    EXPECT_TRUE(bGetBOOLFromCAny(r));
}

TEST(FenCommunPolice, WidthProperties) {
    using Acces = void (CFenCommun::*)(CAny*, const STProp*);
    using Modif = void (CFenCommun::*)(const CAny&, const STProp*);
    struct Cas {
        const char* psz;
        Modif pSet;
        int nVrai;
    };
    const Acces aGet[] = {&CFenCommun::xGet_PropPoliceCondensee, &CFenCommun::xGet_PropPoliceEtendue,
                          &CFenCommun::xGet_PropPoliceLarge};
    const Cas cas[] = {{"condensed", &CFenCommun::xSet_PropPoliceCondensee, -6},
                       {"expanded", &CFenCommun::xSet_PropPoliceEtendue, -13},
                       {"wide", &CFenCommun::xSet_PropPoliceLarge, -15}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cas[i].psz);
        CObjetAvecPolice o;
        CAny r;
        (o.*cas[i].pSet)(PBooleen(true), nullptr);
        EXPECT_EQ(o.m_clPolice.stGetLogFont().lfHeight, cas[i].nVrai);
        for (size_t j = 0; j < 3; ++j) {
            (o.*aGet[j])(&r, nullptr);
            EXPECT_EQ(bGetBOOLFromCAny(r), i == j) << j;
        }
        (o.*cas[i].pSet)(PBooleen(false), nullptr);
        EXPECT_EQ(o.m_clPolice.stGetLogFont().lfHeight, -11);
        for (const Acces p : aGet) {
            (o.*p)(&r, nullptr);
            EXPECT_FALSE(bGetBOOLFromCAny(r));
        }
    }
}

TEST(FenCommunPolice, WithoutFont) {
    // A class without fonts: setters do nothing, getters answer the zero record.
    kvessai::CFenCommunEssai o;
    CAny r;
    o.xSet_PropPoliceTaille(PReel(10), nullptr);
    o.xSet_PropPoliceGras(PBooleen(true), nullptr);
    o.xGet_PropPoliceTaille(&r, nullptr);
    EXPECT_DOUBLE_EQ(dPLit(r), 0.0);
    o.xGet_PropPoliceGras(&r, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(r));
    o.xGet_PropPoliceNom(&r, nullptr);
    EXPECT_TRUE(bCanyEstChaineVide(r));
    EXPECT_EQ(o._piGetPolicePeintreDeLogFont(), nullptr);
    o.vForceCodePage(1252);  // no font: nothing, no exception
    // A whole description needs a class with fonts.
    CAny d;
    d.__SetType(ANYTYPE_KLPOLICE, 0);
    auto* pDesc = new CDescPolice();
    d.SetValue(static_cast<CKVUnknown*>(pDesc));
    EXPECT_THROW(o.xSet_PropPolice(d, nullptr), CXPropNomImplemente);
}

TEST(FenCommunPolice, FontDescription) {
    CObjetAvecPolice o;
    o.m_clPolice.SetCouleur(CCouleur(0x123456));
    o.xSet_PropPoliceTaille(PReel(12), nullptr);
    CAny r;
    o.xGet_PropPolice(&r, nullptr);
    ASSERT_EQ(r.wGetType() & 0xFF, ANYTYPE_KLPOLICE);
    CDescPolice* pDesc = nullptr;
    r.nFillBuffer(&pDesc);
    ASSERT_NE(pDesc, nullptr);
    EXPECT_EQ(pDesc->m_nTaille, 12);
    EXPECT_EQ(pDesc->m_clCouleur.nGetValeur(), 0x123456u);

    // Back: a bold 20-point description without a colour keeps the colour.
    pDesc->m_dwStyle = CDescPolice::POLICE_GRAS;
    pDesc->m_nTaille = 20;
    pDesc->m_clCouleur = CCouleur(CDescPolice::COULEUR_AUCUNE);
    o.xSet_PropPolice(r, nullptr);
    EXPECT_TRUE(o.m_clPolice.bEstGras());
    EXPECT_EQ(o.m_clPolice.stGetLogFont().lfHeight, -27);
    EXPECT_EQ(o.m_clPolice.clGetCouleur().nGetValeur(), 0x123456u);
    // Any other value applies the font again unchanged.
    const int nAvant = o.nAppliquee;
    o.xSet_PropPolice(PEntier(3), nullptr);
    EXPECT_EQ(o.nAppliquee, nAvant + 1);
    EXPECT_EQ(o.m_clPolice.stGetLogFont().lfHeight, -27);
}

TEST(FenCommunPolice, LanguageColours) {
    EXPECT_EQ(CFenCommun::_clGetCouleurFromKL(PEntier(-3), 0xABCDEF), 0xABCDEFu);
    EXPECT_EQ(CFenCommun::_clGetCouleurFromKL(PEntier(-2), 0), CCouleur::Sys3DBouton.nGetValeur());
    EXPECT_EQ(CFenCommun::_clGetCouleurFromKL(PEntier(0x00FF00), 0), 0x00FF00u);
    EXPECT_EQ(CFenCommun::_clGetCouleurFromKL(PTexte(L"abc"), 7), 0u);
    EXPECT_EQ(CFenCommun::_nGetKLReturnValueFromCCouleur(0xFFFFFFFFu), -1);
    EXPECT_EQ(CFenCommun::_nGetKLReturnValueFromCCouleur(0xFF000000u), -1);
    EXPECT_EQ(CFenCommun::_nGetKLReturnValueFromCCouleur(0x0000FFu), 0xFF);
}
