/*
 * Checks the bar-code object against a test symbology whose answers, mask and call counts live in
 * the shared g_stEssai. A test sets those values before initialising the object, then looks at
 * return codes, stored settings, the number of generations and layouts, or the journal of painting
 * calls. The first test goes through the raw function table instead of the C++ methods, which pins
 * the slot order that separately built callers rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "barcodes/entree/InfoDessin.h"
#include "barcodes/objet/CodeBarre.h"
#include "barcodes/symbologie/tests/SymbologieEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/platform/WinGDI.h"
#include "base/values/Any.h"
#include "host/services/HostImages.h"

using barcessai::g_stEssai;

namespace {

// Calls slot n of the bar-code object's table, as the GUI module compiled
// elsewhere does.
template <typename R, typename... A>
R AppelSlotCodeBarre(ICodeBarre* pi, int n, A... a) {
    using Fn = R (*)(ICodeBarre*, A...);
    // The object's first word points to its function table, so index n is the order of declaration
    // in ICodeBarre. Moving a virtual method there makes these tests call the wrong function.
    Fn* table = *reinterpret_cast<Fn**>(pi);
    // No prototype converts the arguments, so callers must pass the exact types: 0u for an
    // unsigned parameter, a cast for the enumeration, a pointer for a reference.
    return table[n](pi, a...);
}

// Large enough to lay the test symbol out, and not all zero, which calculation-only mode would
// take as no rectangle.
const tagRECT g_rcDestination = {0, 0, 300, 100};

// Gives each test a fresh object in normal mode, with the last error at hand.
class ObjetCodeBarre : public barcessai::CTestCodeBarre {
protected:
    // Copied into a string, because the object's own text can change with the next call.
    std::wstring sErreur() { return m_pcl->pszGetLastErrorMessage(); }
    // The object initialised with the test symbology (type 5).
    int nInitEssai(unsigned int nOptions = 0, const wchar_t* psz = L"AB") {
        return m_pcl->nInit(CB_CODE128, psz, g_rcDestination, nOptions, 0, 0);
    }

    // A plain pointer, since the object ends through Release; a test that releases it itself sets
    // this to null.
    CCodeBarre* m_pcl = new CCodeBarre(0);
    void TearDown() override {
        if (m_pcl) m_pcl->Release();
        // The base comes last, so that the object and its symbology are gone before the shared
        // test state is closed.
        barcessai::CTestCodeBarre::TearDown();
    }
};

}  // namespace

TEST_F(ObjetCodeBarre, SlotsDeLInterface) {
    // The conversion matters: the object has two bases, and the table wanted is the one of its
    // ICodeBarre part.
    ICodeBarre* pi = m_pcl;
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 0), 8);
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 1), 4);
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 2), 40);
    // The rectangle parameter is a reference, which travels as a pointer in a raw call.
    const tagRECT* prc = &g_rcDestination;
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 8, static_cast<int>(CB_CODE128), L"AB", prc, 0u, 0, 0), 0);
    // Slots 11 and 12 give the same check digit, as text and as a number.
    EXPECT_STREQ(AppelSlotCodeBarre<const wchar_t*>(pi, 11), L"7");
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 12), 7);
    // Slot 17 sets the bar colour and 19 reads it back; 20 reads the background, still at its
    // white default.
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 17, 0x123456u), 0);
    EXPECT_EQ(AppelSlotCodeBarre<unsigned int>(pi, 19), 0x123456u);
    EXPECT_EQ(AppelSlotCodeBarre<unsigned int>(pi, 20), 0xFFFFFFu);
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 21), static_cast<int>(g_stEssai.nMasque));
    // The resolution passed is ignored: the answer is the stored 96, not 300.
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 34, 300), 96);
    // The answer is the factor in force before the call: 1.0 at first, then the 2.0 just set.
    EXPECT_EQ(AppelSlotCodeBarre<double>(pi, 37, 2.0), 1.0);
    EXPECT_EQ(AppelSlotCodeBarre<double>(pi, 37, 1.0), 2.0);
    tagRECT rc = {};
    AppelSlotCodeBarre<void>(pi, 36, &rc);
    EXPECT_EQ(rc.right, 300);
    // Type 9 is refused, which destroys the symbology, so this follows the slots that need a
    // symbol.
    EXPECT_EQ(AppelSlotCodeBarre<int>(pi, 26, 9), CB_ERR_TYPE);
    EXPECT_NE(std::wstring(AppelSlotCodeBarre<const wchar_t*>(pi, 10)), L"");
    AppelSlotCodeBarre<void>(pi, 6);  // Release
    // Keeps TearDown from releasing the object a second time.
    m_pcl = nullptr;
}

TEST_F(ObjetCodeBarre, TypesRefusesEtSymboleNonGenere) {
    // Neither the test factory nor the module builds these values, so each one leaves the object
    // without a symbology.
    for (const int eType : {0, 7, 8, 9, 16, 26, -1}) {
        EXPECT_EQ(m_pcl->nInit(static_cast<eTYPECODEBARRE>(eType), L"AB", g_rcDestination, 0, 0, 0), CB_ERR_TYPE)
            << eType;
        // Read before the next calls, which replace the message with the one for a missing symbol.
        EXPECT_NE(sErreur(), L"");
        EXPECT_EQ(m_pcl->nGetOptionsMask(), CB_ERR_NON_GENERE);
        int w = 0, h = 0;
        EXPECT_EQ(m_pcl->nGetRectangleMin(w, h), CB_ERR_NON_GENERE);
        EXPECT_EQ(m_pcl->nSetRectangleDestination(g_rcDestination), CB_ERR_NON_GENERE);
    }
    // A text before any type: no symbology takes it.
    CCodeBarre* pcl = new CCodeBarre(0);
    // A new object is needed here: the one of the fixture has already been given types.
    EXPECT_EQ(pcl->nSetChaine(L"AB"), CB_ERR_TYPE);
    EXPECT_NE(std::wstring(pcl->pszGetLastErrorMessage()), L"");
    EXPECT_EQ(pcl->vdSetFacteurPourPolice(2), 0);
    // The text is kept for the type that comes (which finds no destination yet).
    EXPECT_EQ(pcl->nSetTypeCodeBarre(CB_CODE128, 0), CB_ERR_PLACE);
    // The text reached the symbology even though the call failed, because it is handed over before
    // generation and layout.
    EXPECT_STREQ(pcl->pclGetSymbologie()->m_pszChaine, L"AB");
    pcl->Release();
    // A failed generation leaves no symbol.
    g_stEssai.nGenere = 5;
    // The symbology's own code comes back from nInit unchanged.
    EXPECT_EQ(nInitEssai(), 5);
    EXPECT_EQ(m_pcl->nGetOptionsMask(), CB_ERR_NON_GENERE);
}

TEST_F(ObjetCodeBarre, OptionsEtReglagesDuType) {
    ASSERT_EQ(nInitEssai(), 0);
    // No option was asked for; the two centre alignments are added and pass the mask.
    EXPECT_EQ(m_pcl->dwGetOptions(), CB_OPT_ALIGNH_CENTRE | CB_OPT_ALIGNV_CENTRE);
    // The symbology's mask filters the options.
    g_stEssai.nMasque = CB_OPT_VERTICAL | CB_OPT_ALIGNH | CB_OPT_ALIGNV;
    // Three things at once: the returned option is masked out, the right alignment given is kept,
    // and the missing vertical alignment becomes centre.
    ASSERT_EQ(m_pcl->nSetTypeCodeBarre(CB_CODE128, CB_OPT_VERTICAL | CB_OPT_RETOURNE | CB_OPT_ALIGNH_DROITE), 0);
    EXPECT_EQ(m_pcl->dwGetOptions(), CB_OPT_VERTICAL | CB_OPT_ALIGNH_DROITE | CB_OPT_ALIGNV_CENTRE);
    EXPECT_EQ(m_pcl->pclGetSymbologie()->m_bVertical, 1);
    EXPECT_EQ(m_pcl->pclGetSymbologie()->m_bRetourne, 0);
    // Ratio and row height take the type's defaults at each type change.
    EXPECT_EQ(m_pcl->fGetRatio(), 3.0);
    EXPECT_EQ(m_pcl->fGetRowHeight(), 7.0);
    EXPECT_EQ(m_pcl->nGetErrorCorrectionLevel(), -1);
    double d = 0;
    // The test symbology serves PDF417 as well, hence the same default of 3.0.
    EXPECT_EQ(m_pcl->nGetTypeDefaultRatio(&d, CB_PDF417), 0);
    EXPECT_EQ(d, 3.0);
    // The type queries leave the object switched, with no symbol.
    EXPECT_EQ(m_pcl->nGetTypeOptionsMask(CB_PDF417), static_cast<int>(g_stEssai.nMasque));
    IPeintre* pi = piPeintre();
    ASSERT_NE(pi, nullptr);
    // The painter itself works; the error comes from the symbol lost in the type query above.
    EXPECT_EQ(m_pcl->nPaintPeintre(pi, 0), CB_ERR_NON_GENERE);
    pi->Release();
    // A negative row count comes back as its absolute value: -3 is read as 3.
    m_pcl->SetMatrixDimensions(-3, 5);
    int nRow = 0, nCol = 0;
    m_pcl->GetMatrixDimensions(&nRow, &nCol);
    EXPECT_EQ(nRow, 3);
    EXPECT_EQ(nCol, 5);
}

TEST_F(ObjetCodeBarre, CalculSeulSansRectangle) {
    CCodeBarre* pcl = new CCodeBarre(1);
    EXPECT_EQ(pcl->nInit(CB_CODE128, L"123", tagRECT{0, 0, 0, 0}, 0, 0, 0), 0);
    // No layout ran, yet the check digit is there, since it comes from the generation.
    EXPECT_EQ(g_stEssai.nNbDisposition, 0);
    EXPECT_STREQ(pcl->pszGetCheckDigits(), L"7");
    // With a rectangle it lays the symbol out.
    EXPECT_EQ(pcl->nInit(CB_CODE128, L"123", g_rcDestination, 0, 0, 0), 0);
    EXPECT_EQ(g_stEssai.nNbDisposition, 1);
    EXPECT_STREQ(pcl->pszGetCheckDigits(), L"7") << "cleared with each new text";
    pcl->Release();
}

// Each row names a setter and the work it may cause, so both a missing and a needless generation
// or layout fail the test.
TEST_F(ObjetCodeBarre, ReglagesQuiRegenerentOuDisposent) {
    struct Cas {
        eTYPECODEBARRE eType;
        unsigned int nMasque;
        int (*pfn)(CCodeBarre*);
        int nGenere, nDisposition;  // further generations and layouts
    };
    // The two masks differ by the ratio bit alone. The pair of nSetRatio rows thus shows that this
    // bit decides between one layout and none.
    const unsigned int SANS_RATIO = 0xFFFFFFFFu & ~(CB_OPT_TEXTE | CB_OPT_RATIO);
    const unsigned int AVEC_RATIO = SANS_RATIO | CB_OPT_RATIO;
    const Cas acas[] = {
        {CB_CODE128, SANS_RATIO, [](CCodeBarre* p) { return p->nSetErrorCorrectionLevel(3); }, 0, 0},
        {CB_PDF417, SANS_RATIO, [](CCodeBarre* p) { return p->nSetErrorCorrectionLevel(3); }, 1, 1},
        {CB_QRCODE, SANS_RATIO, [](CCodeBarre* p) { return p->nSetRowHeight(4); }, 0, 0},
        {CB_PDF417, SANS_RATIO, [](CCodeBarre* p) { return p->nSetRowHeight(4); }, 0, 1},
        {CB_CODE128, AVEC_RATIO, [](CCodeBarre* p) { return p->nSetRatio(2.5); }, 0, 1},
        {CB_CODE128, SANS_RATIO, [](CCodeBarre* p) { return p->nSetRatio(2.5); }, 0, 0},
        {CB_CODE128, SANS_RATIO, [](CCodeBarre* p) { return p->nSetRowWidth(2); }, 0, 1},
        {CB_CODE128, SANS_RATIO, [](CCodeBarre* p) { return p->nSetChaine(L"XY"); }, 1, 1},
        {CB_CODE128, SANS_RATIO, [](CCodeBarre* p) { return p->nSetRectangleDestination(tagRECT{0, 0, 200, 80}); }, 0, 1},
    };
    for (size_t i = 0; i < sizeof acas / sizeof acas[0]; ++i) {
        const Cas& c = acas[i];
        // Set before nInit, because the mask is read when the type is chosen; nSetRatio then reads
        // it again.
        g_stEssai.nMasque = c.nMasque;
        ASSERT_EQ(m_pcl->nInit(c.eType, L"AB", g_rcDestination, 0, 0, 0), 0);
        // The counters run on from case to case and include the work of nInit, so only the
        // differences from here are compared.
        const int nGenere = g_stEssai.nNbGenere, nDisposition = g_stEssai.nNbDisposition;
        EXPECT_EQ(c.pfn(m_pcl), 0) << i;
        EXPECT_EQ(g_stEssai.nNbGenere - nGenere, c.nGenere) << i;
        EXPECT_EQ(g_stEssai.nNbDisposition - nDisposition, c.nDisposition) << i;
    }
    // A row height stored on a type that takes none stays stored.
    EXPECT_EQ(m_pcl->nSetRowHeight(9), 0);
    EXPECT_EQ(m_pcl->fGetRowHeight(), 9.0);
}

TEST_F(ObjetCodeBarre, PeintureDuFondDuTexteEtDesBarres) {
    g_stEssai.nLargeur = 200;
    g_stEssai.nHauteur = 100;
    // Every option passes, so the text depends only on what nInit is given.
    g_stEssai.nMasque = 0xFFFFFFFFu;
    for (const bool bTexte : {true, false}) {
        // The counts of lines below concern one painting, so the lines of the previous pass must
        // go.
        m_asJournal.clear();
        ASSERT_EQ(nInitEssai(bTexte ? CB_OPT_TEXTE : 0), 0);
        m_pcl->nSetCouleurFond(0x00FF00);
        IPeintre* pi = piPeintre();
        ASSERT_NE(pi, nullptr);
        // Factor 0 with the text option: the default 6.92 (font 13 on 100 px).
        EXPECT_EQ(m_pcl->nPaintPeintre(pi, bTexte ? 0.0f : 6.92f), 0);
        pi->Release();
        const auto asFonds = asLignes("RemplitRectangle");
        // nPaintPeintre fills once, over the whole destination and before the symbol; the other
        // fill comes from the symbology's drawing.
        ASSERT_EQ(asFonds.size(), 2u);
        EXPECT_NE(asFonds[0].find(" P:- 0,0,300,100"), std::string::npos) << asFonds[0];
        EXPECT_NE(asFonds[0].find("#00ff00"), std::string::npos) << asFonds[0];
        const auto asTexte = asLignes("CalculePathTexte");
        if (bTexte) {
            ASSERT_EQ(asTexte.size(), 1u);
            EXPECT_NE(asTexte[0].find(",13,400,0 \"AB\""), std::string::npos) << asTexte[0];
        } else {
            EXPECT_TRUE(asTexte.empty()) << "no text without the option, whatever the factor";
        }
    }
}

TEST_F(ObjetCodeBarre, ParametresComplets) {
    CParamCodeBarre clParam;
    // PDF417 makes both the row height and the correction level act, where other types would only
    // store one or both.
    clParam.vSetTypeCodeBarre(CB_PDF417);
    clParam.vSetChaine(L"AB");
    clParam.vSetRect(g_rcDestination);
    clParam.vSetCouleurBarre(0x112233);
    clParam.vSetRatio(2.0);
    clParam.vSetHeight(5);
    clParam.vSetWidth(2);
    clParam.vSetLevelCorrection(4);
    ASSERT_EQ(m_pcl->nInitComplet(&clParam), 0);
    EXPECT_EQ(m_pcl->clGetCouleurBarre(), 0x112233u);
    // nInit first resets these settings with the type, so finding them here shows that they were
    // applied afterwards.
    EXPECT_EQ(m_pcl->fGetRatio(), 2.0);
    EXPECT_EQ(m_pcl->fGetRowHeight(), 5.0);
    EXPECT_EQ(m_pcl->nGetRowWidth(), 2);
    EXPECT_EQ(m_pcl->nGetErrorCorrectionLevel(), 4);
    // The first failure ends it.
    clParam.vSetTypeCodeBarre(static_cast<eTYPECODEBARRE>(9));
    // The refusal comes from nInit, before any colour, ratio or size of the set is used.
    EXPECT_EQ(m_pcl->nInitComplet(&clParam), CB_ERR_TYPE);
    CParamCodeBarre clAny;
    const CAny clValeur;
    // The conversion of the CodeBarres type (barcodes/contenu) is installed:
    // a value without text is refused with its error 33.
    EXPECT_EQ(m_pcl->vnConvertParamFromAny(&clAny, clValeur, nullptr), 33);
}

TEST_F(ObjetCodeBarre, PeintureSurContexteEtRelecture) {
    kvpnt::STContextePNT st;
    std::vector<std::string> asJournal;
    // The context stands in for a device: what is painted on it is written to this journal.
    st.pJournal = &asJournal;
    // Nothing generated: nothing drawn, no error.
    EXPECT_EQ(m_pcl->nPaintDC(&st, 0), 0);
    EXPECT_TRUE(asJournal.empty());
    ASSERT_EQ(nInitEssai(), 0);
    EXPECT_EQ(m_pcl->nPaintDC(&st, 0), 0);
    EXPECT_FALSE(asJournal.empty());
    // The base reads nothing back: null and a reason.
    const int anPixels[4] = {0, 1, 1, 0};
    EXPECT_EQ(m_pcl->pszLire(CB_CODE128, anPixels, 2, 2, 0, 0), nullptr);
    EXPECT_NE(sErreur(), L"");
    // These sizes make 2^40 pixels, beyond a 32-bit int and far beyond the four in the array, so
    // the call must fail without reading them.
    EXPECT_EQ(m_pcl->pszLire(CB_CODE128, anPixels, 1 << 20, 1 << 20, 0, 0), nullptr);
    EXPECT_EQ(m_pcl->pszLire(CB_CODE39, anPixels, 2, 2, 0, 0), nullptr);
}

TEST_F(ObjetCodeBarre, ContexteSansModuleDePeinture) {
    ASSERT_EQ(nInitEssai(), 0);
    // The main painter object is kept between calls. Unless it is forgotten, nPaintDC could go on
    // using the one from an earlier test and never meet the missing module.
    CInfoDessin::__s_Oublie();
    kvhost::MainPnt().Reinitialise();
    kvhost::MainPnt().bDisponible = false;
    kvpnt::STContextePNT st;
    EXPECT_EQ(m_pcl->nPaintDC(&st, 0), CB_ERR_NON_GENERE);
    // Message 6198 in the dump, in the current language.
    const std::wstring s = sErreur();
    EXPECT_TRUE(s.find(L"module de dessin n'est pas disponible") != std::wstring::npos ||
                s.find(L"painting module is not available") != std::wstring::npos);
    // The host state is shared by the whole program, so it is reset, and the kept object forgotten
    // again, for the tests that follow.
    kvhost::MainPnt().Reinitialise();
    kvhost::MainPnt().bActif = false;
    CInfoDessin::__s_Oublie();
}
