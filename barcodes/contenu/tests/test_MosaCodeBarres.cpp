// The CodeBarres type: initial values, the proportion check per correction
// level, the parameter set it fills and the object a QR decoding fills.
#include <gtest/gtest.h>

#include <string>

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/contenu/SousTypeContenu.h"
#include "barcodes/entree/ErreurModule40.h"
#include "barcodes/qrlecture/QRDecoderResult.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/values/KLMemoImage.h"

namespace {

using SC = CSousTypeContenu;

// Reads a value back as text for comparison. A value that cannot become a text marks the calling
// test as failed but does not stop it, so the caller goes on with whatever s then holds.
std::wstring TexteValeur(const CAny& v) {
    std::wstring s;
    EXPECT_TRUE(SC::s_bTexte(v, &s));
    return s;
}

using MosaCodeBarres = CFixtureBARC;

TEST_F(MosaCodeBarres, NewObjectHoldsTheInitialValues) {
    CMosaCodeBarres* p = CMosaCodeBarres::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(p->nGetTypeContenu(), 0);
    EXPECT_EQ(p->nGetTypeCodeBarres(), 0);
    EXPECT_EQ(p->clGetContenu().nGetTypeCode(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(TexteValeur(p->clGetContenu()), L"");
    EXPECT_EQ(p->sGetValeurBrute().nGetLength(), 0);
    EXPECT_EQ(p->nGetCorrectionErreur(), -1);
    EXPECT_EQ(p->dwGetOptions(), 0u);
    EXPECT_EQ(p->dGetProportionImage(), 0);
    // GetImage gives a counted reference that the caller must release, and a new object answers
    // with an empty memo rather than null.
    CKLMemoImage* pi = p->GetImage(nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->clGetBinData().nGetSize(), 0);
    pi->dwRelease();
    // vRelease answers the count left: 0 shows that creation gave a single reference and that
    // nothing above kept another.
    EXPECT_EQ(p->vRelease(), 0);
}

TEST_F(MosaCodeBarres, ProportionLimitsFollowTheCorrectionLevel) {
    // level, proportion, accepted, the arguments of error 67 when refused
    const struct {
        int nNiveau;
        double d;
        bool bAccepte;
        // Recovery percentage and whole-number limit quoted by the message. The limit is not the
        // exact threshold: at level 2, 4.9 passes while 5 is refused with "at most 4". Levels -1
        // and 7 quote 0 for both.
        int p, nLimite;
    } cas[] = {
        {2, 5, false, 25, 4},  {2, 4.9, true, 0, 0},   {0, 1.6, true, 0, 0}, {0, 1.7, false, 7, 1},
        {1, 3.26, true, 0, 0}, {3, 5.8, false, 30, 5}, {3, 5.7, true, 0, 0}, {-1, 0.1, false, 0, 0},
        {-1, 0, true, 0, 0},   {-1, -3, true, 0, 0},   {7, 1, false, 0, 0},
    };
    for (const auto& c : cas) {
        // A new object for each row, so that a refused proportion can be seen to leave the initial
        // 0 and not a value accepted by an earlier row.
        CMosaCodeBarres* p = CMosaCodeBarres::s_pclCreeObjet(nullptr, nullptr);
        p->SetCorrectionErreur(c.nNiveau);
        _CXErrorModule40 err;
        EXPECT_EQ(p->SetProportionImage(nullptr, &err, c.d), c.bAccepte) << c.nNiveau << " " << c.d;
        // An accepted value is stored as given, without clamping: -3 at level -1 reads back as -3.
        EXPECT_EQ(p->dGetProportionImage(), c.bAccepte ? c.d : 0);
        if (!c.bAccepte) {
            EXPECT_EQ(err.nGetUserErrorCode(), 67u);
            const std::wstring sMessage = err.pszGetUserMessage();
            // Only the arguments are searched for, for example "(25 % recovery, at most 4 %)", so
            // the wording around them is free to change.
            const std::wstring sArgs =
                L"(" + std::to_wstring(c.p) + L" % recovery, at most " + std::to_wstring(c.nLimite) + L" %)";
            EXPECT_NE(sMessage.find(sArgs), std::wstring::npos) << sMessage;
        }
        p->vRelease();
    }
    // Checked when set: lowering the level afterwards keeps the value.
    CMosaCodeBarres o;
    // 5.5 fits level 3 but not level 0, where 1.7 is already refused, so a new check on lowering
    // the level would show here.
    o.SetCorrectionErreur(3);
    EXPECT_TRUE(o.SetProportionImage(nullptr, nullptr, 5.5));
    o.SetCorrectionErreur(0);
    EXPECT_EQ(o.dGetProportionImage(), 5.5);
}

TEST_F(MosaCodeBarres, FillsTheParameterSet) {
    CMosaCodeBarres o;
    CParamCodeBarre p;
    // Type and option are set beforehand to tell a field left alone from one that was written. The
    // same set then serves all three fills.
    p.vSetTypeCodeBarre(CB_CODE39);
    p.vSetOption(0x40);
    CAny v;
    SC::s_SetTexte(&v, L"0612");
    o.SetContenu(v);
    o.SetTypeContenu(2);
    o.SetOptions(0x80000000u);
    EXPECT_TRUE(o.bInitParamCodeBarreFromMosa(&p, nullptr, nullptr));
    EXPECT_EQ(p.veGetTypeCodeBarre(), CB_CODE39);  // type 0 leaves it
    EXPECT_EQ(p.vdwGetOption(), 0x40u);            // bit 31 alone is not passed
    EXPECT_EQ(p.vnGetLevelCorrection(), -1);
    EXPECT_STREQ(p.vpszGetChaine(), L"0612");  // Code 39: text

    // 23 is CB_QRCODE. With a type set, the same content "0612" now goes out as "tel:0612", and
    // the options replace 0x40 entirely, bit 31 included.
    o.SetTypeCodeBarres(23);
    o.SetOptions(0x80000001u);
    o.SetCorrectionErreur(1);
    // The level must be set first: at the initial level -1, a proportion of 3 would be refused.
    ASSERT_TRUE(o.SetProportionImage(nullptr, nullptr, 3));
    EXPECT_TRUE(o.bInitParamCodeBarreFromMosa(&p, nullptr, nullptr));
    EXPECT_EQ(p.veGetTypeCodeBarre(), CB_QRCODE);
    EXPECT_EQ(p.vdwGetOption(), 0x80000001u);
    EXPECT_EQ(p.vnGetLevelCorrection(), 1);
    EXPECT_EQ(p.veGetSousTypeEncodage(), 2);
    EXPECT_EQ(p.vdGetProportionImage(), 3);
    EXPECT_STREQ(p.vpszGetChaine(), L"tel:0612");

    o.SetTypeContenu(5);  // a contact needs the virtual machine
    _CXErrorModule40 err;
    EXPECT_FALSE(o.bInitParamCodeBarreFromMosa(&p, &err, nullptr));
    EXPECT_EQ(err.nGetUserErrorCode(), 33u);
    // The text left by the previous fill, "tel:0612", is cleared by the refusal, so no stale
    // payload stays in the set.
    EXPECT_STREQ(p.vpszGetChaine(), L"");
}

TEST_F(MosaCodeBarres, CopiesTheImageDataNotTheMemo) {
    CMosaCodeBarres a, b;
    CKLMemoImage m;
    m.SetNomImage(L"a.png");
    a.SetImage(nullptr, nullptr, &m);
    a.SetTypeContenu(4);
    a.SetCorrectionErreur(2);
    b.CopieObjet(nullptr, nullptr, &a);
    EXPECT_EQ(b.nGetTypeContenu(), 4);
    EXPECT_EQ(b.nGetCorrectionErreur(), 2);
    CKLMemoImage* pa = a.GetImage(nullptr, nullptr);
    CKLMemoImage* pb = b.GetImage(nullptr, nullptr);
    EXPECT_NE(pa, pb);
    EXPECT_STREQ(pb->pszGetNomImage(), L"a.png");
    // Renaming b's memo would also show through a if the copy had shared the memo.
    pb->SetNomImage(L"b.png");
    EXPECT_STREQ(pa->pszGetNomImage(), L"a.png");
    pa->dwRelease();
    pb->dwRelease();
}

TEST_F(MosaCodeBarres, FilledFromAQrDecoding) {
    CMosaCodeBarres o;
    // Non-zero options beforehand, to show that filling from a decoding resets them to 0.
    o.SetOptions(5);
    CQRDecoderResult r;
    // The raw value keeps the leading space and the "?x". The content loses both: the prefix is
    // found after the space and the number stops at the question mark.
    r.clText = L" tel:0612?x";
    r.eLevel = QR_LEVEL_Q;
    EXPECT_TRUE(o.bInitMosaFromQRCode(&r, nullptr, 23));
    EXPECT_EQ(o.nGetTypeCodeBarres(), 23);
    EXPECT_EQ(o.nGetCorrectionErreur(), 2);
    EXPECT_EQ(o.dwGetOptions(), 0u);
    EXPECT_STREQ(o.sGetValeurBrute().pszGet(), L" tel:0612?x");
    EXPECT_EQ(o.nGetTypeContenu(), 2);
    EXPECT_EQ(TexteValeur(o.clGetContenu()), L"0612");
}

}  // namespace
