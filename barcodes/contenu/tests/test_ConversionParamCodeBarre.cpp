// The bar-code object's conversion of a language value into parameters when
// the value cannot become a text: refused with the CodeBarres type's error
// 33, the parameters' text cleared, the object's last error text set; a
// later success clears that text again.
#include <gtest/gtest.h>

#include <string>

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/objet/CodeBarre.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/values/Any.h"

namespace essai_conversionparam {

// Values need the host's string services.
class ConversionParamCodeBarre : public CFixtureBARC {};

TEST_F(ConversionParamCodeBarre, RefusedValuesClearTheText) {
    ASSERT_NE(CCodeBarre::ms_pfnConvertParam, nullptr);
    struct Cas {
        eTYPECODEBARRE eType;
        ETypeSousEncodage eSousType;
        bool bTexte;  // the value is a text (else a value without type)
        const wchar_t* pszValeur;
    };
    const Cas tab[] = {
        {CB_QRCODE, SOUSENC_POSITION, true, L"pas une position"},
        {CB_AZTEC, SOUSENC_POSITION, true, L"48.85,2.35"},
        {CB_QRCODE, SOUSENC_AUCUN, false, nullptr},
        {CB_CODE128, SOUSENC_AUCUN, false, nullptr},
    };
    CCodeBarre* pcl = new CCodeBarre(0);
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.eType) + " " + std::to_string(c.eSousType));
        CAny v;
        if (c.bTexte) {
            v.__SetType(ANYTYPE_KLDSTRW, 0);
            v.SetValueFromUNICODE(c.pszValeur);
        }
        CParamCodeBarre cl;
        cl.vSetTypeCodeBarre(c.eType);
        cl.vSetSousTypeEncodage(c.eSousType);
        cl.vSetChaine(L"avant");
        EXPECT_EQ(pcl->vnConvertParamFromAny(&cl, v, nullptr), 33);
        EXPECT_STREQ(cl.vpszGetChaine(), L"");
        EXPECT_STRNE(pcl->pszGetLastErrorMessage(), L"");
        // The same set with a plain text: converted, the error text cleared.
        CAny t;
        t.__SetType(ANYTYPE_KLDSTRW, 0);
        t.SetValueFromUNICODE(L"texte");
        cl.vSetSousTypeEncodage(SOUSENC_AUCUN);
        EXPECT_EQ(pcl->vnConvertParamFromAny(&cl, t, nullptr), 0);
        EXPECT_STREQ(cl.vpszGetChaine(), L"texte");
        EXPECT_STREQ(pcl->pszGetLastErrorMessage(), L"");
    }
    pcl->Release();
}

// A virtual machine that answers nothing: the object values need one.
class CVMVideConversion final : public IVM {};

// A CodeBarres object sets type, correction level, options, sub-type, the
// encoded text and the picture's share; without a virtual machine it is a
// value like any other (no text: refused).
TEST_F(ConversionParamCodeBarre, ACodeBarresObjectSetsTheParameters) {
    CMosaCodeBarres* pclMosa = CMosaCodeBarres::s_pclCreeObjet(nullptr, nullptr);
    pclMosa->SetTypeCodeBarres(CB_QRCODE);
    pclMosa->SetCorrectionErreur(2);
    pclMosa->SetOptions(0x04000000u);
    pclMosa->SetTypeContenu(SOUSENC_TELEPHONE);
    CAny clContenu;
    clContenu.__SetType(ANYTYPE_KLDSTRW, 0);
    clContenu.SetValueFromUNICODE(L"0612345678");
    pclMosa->SetContenu(clContenu);
    CAny v;
    v.__SetType(ANYTYPE_KLMOSA, 0);
    v.SetValue(pclMosa->pGetIObjetBase());
    pclMosa->vRelease();

    CVMVideConversion vm;
    // No painter module: the object's (empty) picture is not loaded, and the
    // painter's Qt application is not started in this program.
    kvhost::SetModuleAbsentBoutique(61, true);
    CCodeBarre* pcl = new CCodeBarre(0);
    CParamCodeBarre cl;
    cl.vSetTypeCodeBarre(CB_CODE128);
    EXPECT_EQ(pcl->vnConvertParamFromAny(&cl, v, &vm), 0) << pcl->pszGetLastErrorMessage();
    EXPECT_EQ(cl.veGetTypeCodeBarre(), CB_QRCODE);
    EXPECT_EQ(cl.vnGetLevelCorrection(), 2);
    EXPECT_EQ(cl.vdwGetOption(), 0x04000000u);
    EXPECT_EQ(cl.veGetSousTypeEncodage(), SOUSENC_TELEPHONE);
    EXPECT_STREQ(cl.vpszGetChaine(), L"tel:0612345678");

    CParamCodeBarre clSansVM;
    clSansVM.vSetTypeCodeBarre(CB_CODE128);
    EXPECT_NE(pcl->vnConvertParamFromAny(&clSansVM, v, nullptr), 0);
    EXPECT_EQ(clSansVM.veGetTypeCodeBarre(), CB_CODE128);
    pcl->Release();
    kvhost::SetModuleAbsentBoutique(61, false);
}

}  // namespace essai_conversionparam
