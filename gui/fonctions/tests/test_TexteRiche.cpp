// Rich text and graphic strings: the link and gradient escapes, the plain
// text of a graphic string, RTF texts converted through the shop's
// converter (plain and empty texts, long texts that lose their metafile
// pictures first, no converter), and objects whose value stands for an RTF
// text.
#include <gtest/gtest.h>

#include <string>

#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPasserellesExe.h"

namespace test_texte_riche {

using namespace kvchampessai;
using namespace kvvaleursessai;

const std::wstring ESC(1, wchar_t(0x1B));

std::wstring s(const CXYString<wchar_t>& x) { return x.pszGet() ? x.pszGet() : L""; }

class TexteRiche : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        kvhost::SetPasserellesExe(true);
        gpclExe->GivLibShop(kvhost::Boutique());
        kvhost::ConvertisseurHtmlRtfHote().vTextesConvertis.clear();
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        kvhost::SetPasserellesExe(false);
        CFenetreOuverteEssai::TearDown();
    }
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    CComposanteOBJ m_clModule;
    // A language call in progress on the machine (errors are raised there).
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, 77, nullptr};
    STKLAppel* m_pstAvant = nullptr;
};

TEST_F(TexteRiche, LinkEscape) {
    const struct {
        const wchar_t* pszTexte;
        std::wstring sAttendu;
    } cas[] = {
        {L"a\nb\\c", ESC + L"Ka\\nb\\\\c" + ESC + L"K"},
        {L"https://x.org/?q=1", ESC + L"Khttps://x.org/?q=1" + ESC + L"K"},
        {L"", ESC + L"K" + ESC + L"K"},
        {nullptr, ESC + L"K" + ESC + L"K"},
    };
    for (const auto& c : cas) EXPECT_EQ(s(m_clModule.gLien(c.pszTexte)), c.sAttendu);
}

// The gradient's text form: both ends, the angle, the count, then each
// middle colour with its position (50 alone; 33 and 66 together; halfway
// from a given third position).
TEST_F(TexteRiche, GradientEscape) {
    const struct {
        int c1, c2, nAngle, c3, p3, c4, p4;
        const wchar_t* pszForme;
    } cas[] = {
        {255, 0xFF0000, 0, -1, -1, -1, -1, L"255,16711680,0,2"},
        {255, 0xFF0000, 45, -1, -1, -1, -1, L"255,16711680,45,2"},
        {1, 2, 0, 3, -1, -1, -1, L"1,2,0,3,3,50"},
        {1, 2, 0, 3, -1, 4, -1, L"1,2,0,4,3,33,4,66"},
        {1, 2, 90, 3, 20, 4, -1, L"1,2,90,4,3,20,4,60"},
        {1, 2, 0, 3, -1, 4, 80, L"1,2,0,4,3,50,4,80"},
        {1, 2, 0, 3, 10, 4, 30, L"1,2,0,4,3,10,4,30"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(s(m_clModule.gFondDegrade(c.c1, c.c2, c.nAngle, c.c3, c.p3, c.c4, c.p4)),
                  ESC + L"A(" + c.pszForme + L")");
}

// Links and gradients leave their plain text, with or without a window of
// the running code; a text without markup comes back as it is.
TEST_F(TexteRiche, PlainTextOfAGraphicString) {
    const std::wstring sLien = s(m_clModule.gLien(L"lien"));
    const std::wstring sDegrade = s(m_clModule.gFondDegrade(255, 0, 0, -1, -1, -1, -1));
    EXPECT_EQ(s(m_clModule.gVersTexte(L"sans marques")), L"sans marques");
    EXPECT_EQ(s(m_clModule.gVersTexte(L"")), L"");
    EXPECT_EQ(s(m_clModule.gVersTexte((L"avant " + sDegrade + L"après").c_str())), L"avant après");
    const std::wstring sAvecLien = s(m_clModule.gVersTexte((L"voir " + sLien + L"ici" + sLien).c_str()));
    EXPECT_EQ(sAvecLien.find(wchar_t(0x1B)), std::wstring::npos) << std::string(sAvecLien.begin(), sAvecLien.end());
    EXPECT_NE(sAvecLien.find(L"voir "), std::wstring::npos);
    EXPECT_EQ(nErreur(), 0u);
}

// Empty and plain texts come back without conversion; RTF goes through the
// shop's converter; without converter an RTF text gives an empty text.
TEST_F(TexteRiche, RichTextConversion) {
    auto& conv = kvhost::ConvertisseurHtmlRtfHote();
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszAttendu;
        bool bConverti;
    } cas[] = {
        {L"", L"", false},
        {L"texte simple qui n'est pas un champ", L"texte simple qui n'est pas un champ", false},
        {L"PAS_UN_CHAMP", L"PAS_UN_CHAMP", false},
        {L"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Bonjour\\par Caf\\'e9}", L"Bonjour\nCaf\u00E9", true},
    };
    for (const auto& c : cas) {
        conv.vTextesConvertis.clear();
        const CAny cl = m_clModule.RTFVersTxt(c.pszTexte);
        EXPECT_EQ(sTexte(cl), c.pszAttendu) << c.pszTexte;
        EXPECT_EQ(conv.vTextesConvertis.size(), c.bConverti ? 1u : 0u) << c.pszTexte;
        EXPECT_EQ(nErreur(), 0u);
    }
}

// The application object keeps the converter once it has it: without it in
// the shop from the start, an RTF text gives an empty text.
TEST_F(TexteRiche, NoConverter) {
    kvhost::SetPasserellesExe(false);
    EXPECT_EQ(sTexte(m_clModule.RTFVersTxt(L"{\\rtf1 sans convertisseur}")), L"");
    EXPECT_EQ(sTexte(m_clModule.RTFVersTxt(L"pas du RTF")), L"pas du RTF");
    EXPECT_EQ(nErreur(), 0u);
}

// A text of 40,000 characters with two metafile pictures is converted
// without them; a shorter one keeps them for the converter.
TEST_F(TexteRiche, LongRichTextLosesItsPictures) {
    auto& conv = kvhost::ConvertisseurHtmlRtfHote();
    const std::wstring sImage = L"{\\pict\\wmetafile8\\picw100\\pich100 " + std::wstring(4000, L'a') + L"}";
    std::wstring sCorps;
    while (sCorps.size() < 30000) sCorps += L"Ligne de texte\\par ";
    std::wstring sRTF = L"{\\rtf1\\ansi " + sImage + L"Debut\\par " + sCorps + sImage + L"Fin}";
    while (sRTF.size() < 40000) sRTF.insert(sRTF.size() - 4, L"x");
    ASSERT_EQ(sRTF.size(), 40000u);
    const std::wstring sTexteObtenu = sTexte(m_clModule.RTFVersTxt(sRTF.c_str()));
    ASSERT_EQ(conv.vTextesConvertis.size(), 1u);
    EXPECT_EQ(conv.vTextesConvertis[0].find(L"\\pict"), std::wstring::npos);
    EXPECT_EQ(conv.vTextesConvertis[0].size(), 40000u - 2 * sImage.size());
    EXPECT_EQ(sTexteObtenu.rfind(L"Debut\nLigne de texte\n", 0), 0u);
    EXPECT_EQ(sTexteObtenu.substr(sTexteObtenu.size() - 3), L"Fin");

    conv.vTextesConvertis.clear();
    const std::wstring sCourt = L"{\\rtf1 " + sImage + L"Court}";
    EXPECT_EQ(sTexte(m_clModule.RTFVersTxt(sCourt.c_str())), L"Court");
    ASSERT_EQ(conv.vTextesConvertis.size(), 1u);
    EXPECT_NE(conv.vTextesConvertis[0].find(L"\\pict"), std::wstring::npos);
}

// An edit control that is not in RTF mode raises 10067 and its value is
// converted as a rich text; an object without a value raises 10067 and
// gives an empty text.
TEST_F(TexteRiche, ObjectsThatAreNotRichEditControls) {
    OuvreFenetre(400, 200);
    auto* pclSaisie = new CSaisie;
    PlaceChamp(pclSaisie, 10, 10, 200, 30);
    pclSaisie->SetQWID(0x201);
    pclSaisie->SetName(L"SAI_RTF");
    m_pclFen->vAddChampEx(pclSaisie, 0);
    pclSaisie->nRelease();
    ASSERT_TRUE(pclSaisie->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    pclSaisie->SetValeur(Texte(L"{\\rtf1 valeur \\b grasse\\b0}"));

    // The interface as the language passes it (the object lives on in the
    // window).
    void* pi = pclSaisie->PIGetInterface();
    ASSERT_NE(pi, nullptr);
    pclSaisie->nRelease();
    EXPECT_EQ(sTexte(m_clModule.RTFVersTxt(static_cast<IObjetAPCode*>(pi))), L"valeur grasse");
    EXPECT_EQ(nErreur(), 10067u);

    EXPECT_EQ(sTexte(m_clModule.RTFVersTxt(static_cast<IObjetAPCode*>(nullptr))), L"");
    EXPECT_EQ(nErreur(), 10067u);
}

// A text is looked up as a control's name only when it is not RTF, holds no
// line feed and has at most 127 characters; a control that is not an RTF
// edit control leaves the text as it is, without error.
TEST_F(TexteRiche, TextsThatMayNameAControl) {
    OuvreFenetre(400, 200);
    auto* pclSaisie = new CSaisie;
    PlaceChamp(pclSaisie, 10, 10, 200, 30);
    pclSaisie->SetQWID(0x201);
    pclSaisie->SetName(L"SAI_NOM");
    m_pclFen->vAddChampEx(pclSaisie, 0);
    pclSaisie->nRelease();
    void* pi = pclSaisie->PIGetInterface();
    pclSaisie->nRelease();
    m_vm.EnregistreObjetNomComplet(L"SAI_NOM", static_cast<IObjetAPCode*>(pi));
    const std::wstring s127(127, L'n'), s128(128, L'n');
    const struct {
        std::wstring sTexte;
        bool bCherche;
    } cas[] = {
        {L"SAI_NOM", true}, {L"AUCUN_CHAMP", true}, {s127, true},
        {s128, false},      {L"SAI\\nNOM", true},  {L"SAI\nNOM", false},
        {L"{\\rtf1 SAI_NOM}", false},
    };
    for (const auto& c : cas) {
        m_vm.EffaceJournal();
        const std::wstring sObtenu = sTexte(m_clModule.RTFVersTxt(c.sTexte.c_str()));
        bool bCherche = false;
        for (const std::string& sLigne : m_vm.Journal()) bCherche |= sLigne.find("piGetObjetParNomComplet") != std::string::npos;
        EXPECT_EQ(bCherche, c.bCherche) << std::string(c.sTexte.begin(), c.sTexte.end());
        if (c.sTexte[0] != L'{') EXPECT_EQ(sObtenu, c.sTexte);
        EXPECT_EQ(nErreur(), 0u);
    }
    m_vm.EnregistreObjetNomComplet(L"SAI_NOM", nullptr);
}

}  // namespace test_texte_riche
