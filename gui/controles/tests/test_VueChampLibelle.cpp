// The static text and splitter views: the displayed text of a formatted
// static text (numeric mask, the error text of kind 1, empty if null, a
// predefined text-mask code, language settings reaching the mask), the
// drawing on the painter stand-in's recording back end (graphic strings,
// automatic background, greyed splitter with its image), the controls'
// views and controllers, and one golden picture of a gradient frame.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/controles/ChampSplitter.h"
#include "gui/controles/ControleurChampLibelle_QT.h"
#include "gui/controles/VueChampLibelle.h"
#include "gui/controles/VueChampSplitter.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Cadre.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostServices.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_champlibelle {

struct Lache {
    void operator()(CChamp* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PLibelle = std::unique_ptr<CChampLibelle, Lache>;
using PSplitter = std::unique_ptr<CChampSplitter, Lache>;

PLibelle pclLibelle(int w = 80, int h = 20) {
    PLibelle p(new CChampLibelle());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSize(w, h);
    p->pclGetStyle()->clGetCadreLibelle().SetRect(tagRECT{0, 0, w, h});
    return p;
}

CAny clTexte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}
CAny clEntier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}
std::wstring sTexte(const CAny& a) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &clTravail, &nOk);
    return psz ? psz : L"";
}
using kvessai::vLignesJournal;
// Journal lines of one operation.
std::vector<std::string> vOps(const std::string& sJournal, const char* pszOp) {
    std::vector<std::string> v;
    for (auto& l : vLignesJournal(sJournal))
        if (l.rfind(pszOp, 0) == 0) v.push_back(l);
    return v;
}

// The formatted text of the control's mask (the reference the view must give).
std::wstring sMasque(CChampLibelle& c, const wchar_t* psz) {
    CTString s;
    c.vpclGetMasque()->Formate(psz, &s, &c);
    return s.pszGet();
}

class VueChampLibelle : public kvessai::CFixturePeintre {
protected:
    // The widgets' application first when none exists yet: the painter
    // stand-in would otherwise make a plain GUI application on its first
    // painter, and the on-screen test could make no widget.
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
    }
    // The journal of the view's client drawing on a recording painter.
    static std::string sDessin(CVueBase_OBJ& v, int w = 80, int h = 20) {
        return sJournalDessin(w, h, [&](CInfoDessin& c) { v.vDessinClientAt(c); });
    }
};

// The displayed text of a numeric static text: a text that is no number
// shows the mask's zero unless empty-if-null is on (then its own
// formatting), a null value shows nothing with that option, the error text
// of kind 1 is never formatted, and a text control is shown as it is.
TEST_F(VueChampLibelle, TexteAfficheNumerique) {
    const std::wstring sErreur1 = sTexte(rclGetChaineErreur1(1));
    ASSERT_FALSE(sErreur1.empty());
    PLibelle p = pclLibelle();
    p->SetTypeLibFormate(CChampLibelle::TYPE_NUMERIQUE);
    p->xSet_PropMasqueSaisie(clTexte(L"999 999,99"), nullptr);
    ASSERT_NE(p->vpclGetMasque(), nullptr);
    CVueChampLibelle v(p.get());
    struct Cas {
        const wchar_t* pszTexte;
        bool bVideSiNull;
        std::wstring sAttendu;
    } const acas[] = {
        {L"abc", false, sMasque(*p, L"0")},
        {L"x12", false, sMasque(*p, L"0")},
        {L"abc", true, sMasque(*p, L"abc")},
        {L"0", true, L""},
        {L"0.00", true, L""},
        {L"0", false, sMasque(*p, L"0")},
        {L"-12.5", false, sMasque(*p, L"-12.5")},
        {L".5", true, sMasque(*p, L".5")},
        {sErreur1.c_str(), false, sErreur1},
        {sErreur1.c_str(), true, sErreur1},
    };
    for (const Cas& c : acas) {
        p->SetVideSiZero(c.bVideSiNull);
        p->SetLibelle(c.pszTexte);
        EXPECT_EQ(std::wstring(v._pszGetTexteAffiche()), c.sAttendu) << c.pszTexte << " " << c.bVideSiNull;
    }
    EXPECT_NE(sMasque(*p, L"0"), L"0");  // the mask does format

    PLibelle t = pclLibelle();
    t->SetLibelle(L"abc");
    CVueChampLibelle vt(t.get());
    EXPECT_EQ(std::wstring(vt._pszGetTexteAffiche()), L"abc");
}

TEST(VueChampLibelleNull, TexteNullSelonType) {
    struct Cas {
        const wchar_t* psz;
        int eType;
        bool bHeure, bNull;
    } const acas[] = {
        {L"", 0, false, true},      {L" ", 0, false, false},   {L"0", 1, false, true},
        {L" -0.0 ", 4, false, true}, {L"0.001", 1, false, false}, {L"", 1, false, false},
        {L"abc", 1, false, false},  {L"0", 5, false, true},    {L"", 2, false, true},
        {L"00000000  ", 2, false, false}, {L"00000000  ", 2, true, true}, {L"20240101", 3, true, false},
        {L"0", 9, false, false},
    };
    for (const Cas& c : acas)
        EXPECT_EQ(CVueChampLibelle::sbTexteEstNullPourType(c.psz, c.eType, c.bHeure), c.bNull)
            << "'" << std::string(c.psz, c.psz + std::wcslen(c.psz)) << "' " << c.eType;
}

// A predefined mask code (an integer) on a text control builds that text
// mask; code 0 means no mask. The code survives the record.
TEST_F(VueChampLibelle, CodeMasquePredefini) {
    PLibelle p = pclLibelle();
    p->SetLibelle(L"abc");
    p->xSet_PropMasqueSaisie(clEntier(2), nullptr);  // upper case
    ASSERT_TRUE(p->bEstLibelleFormate());
    ASSERT_NE(p->vpclGetMasque(), nullptr);
    EXPECT_EQ(std::wstring(p->pszGetTextAffiche()), L"ABC");
    CAny r;
    p->xGet_PropMasqueSaisie(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 2);

    CKVBuffer b;
    p->_vSerialize(b, COptionsSerializeObj{1});
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PLibelle l = pclLibelle();
    l->_vDeserialize(b, COptionsDeserializeObj{1});
    ASSERT_NE(l->vpclGetMasque(), nullptr);
    EXPECT_EQ(std::wstring(l->pszGetTextAffiche()), L"ABC");

    p->xSet_PropMasqueSaisie(clEntier(0), nullptr);
    EXPECT_FALSE(p->bEstLibelleFormate());
    EXPECT_EQ(std::wstring(p->pszGetTextAffiche()), L"abc");
    // Codes no mask knows (from a record or the application) give a mask
    // that imposes nothing: the text shows as it is.
    for (int n : {-5, 9999}) {
        p->xSet_PropMasqueSaisie(clEntier(n), nullptr);
        EXPECT_TRUE(p->bEstLibelleFormate()) << n;
        EXPECT_EQ(std::wstring(p->pszGetTextAffiche()), L"abc") << n;
    }
}

// Language settings with their own separators reach the mask: the
// displayed number takes them.
class CInfoLangueEssai final : public IInfoLangue {
public:
    int AddRef() override { return ++nRefs; }
    int nRelease() override { return --nRefs; }
    int nGetVersion() override { return 6; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return &stNombre; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }
    int nRefs = 1;
    STInfoLangueNombre stNombre{0, 0, STFormatNombre{2, L";", L"_", 1}};
};

TEST_F(VueChampLibelle, InfoLangueVersLeMasque) {
    PLibelle p = pclLibelle();
    CInfoLangueEssai clLangue;
    p->SetInfoLangue_OBJ(&clLangue);  // no mask yet: nothing to give
    EXPECT_EQ(clLangue.nRefs, 1);
    p->SetTypeLibFormate(CChampLibelle::TYPE_NUMERIQUE);
    p->xSet_PropMasqueSaisie(clTexte(L"999 999,99"), nullptr);
    p->SetLibelle(L"1234.5");
    const std::wstring sAvant = p->pszGetTextAffiche();
    EXPECT_EQ(sAvant.find(L';'), std::wstring::npos) << sAvant;
    p->SetInfoLangue_OBJ(&clLangue);
    EXPECT_EQ(p->vpclGetMasque()->piGetInfoLangue(), &clLangue);
    const std::wstring sApres = p->pszGetTextAffiche();
    EXPECT_NE(sApres.find(L"1_234;50"), std::wstring::npos) << sApres;
    p->vFreeMasque();
    EXPECT_EQ(clLangue.nRefs, 1);
}

// A text with the escape character is a graphic string, also on a
// formatted control whose mask keeps it: the interpreter draws the shape
// and the run, the caption never draws the raw text.
TEST_F(VueChampLibelle, ChaineGraphique) {
    for (bool bFormate : {false, true}) {
        SCOPED_TRACE(bFormate);
        PLibelle p = pclLibelle();
        if (bFormate) p->xSet_PropMasqueSaisie(clEntier(2), nullptr);
        p->SetLibelle(L"\x1bR(0,0,10,10)ab");
        CVueChampLibelle v(p.get());
        const std::string s = sDessin(v);
        EXPECT_EQ(vOps(s, "RemplitRectangle").size() + vOps(s, "DessineRectangle").size(), 1u) << s;
        const auto vTextes = vOps(s, "DessineTexte");
        ASSERT_EQ(vTextes.size(), 1u) << s;
        EXPECT_NE(vTextes[0].find(bFormate ? "\"AB\"" : "\"ab\""), std::string::npos) << vTextes[0];
        // Nothing is excluded from the clipping for an inside caption.
        for (auto& l : vOps(s, "ClipRectangle")) EXPECT_EQ(l.back(), '2') << l;
    }
    // A caption on the frame line keeps the string's place out of the frame.
    PLibelle p = pclLibelle();
    p->pclGetStyle()->clGetCadreLibelle().SetPosLibelle(static_cast<EPOSLIBELLE>(2));
    p->SetLibelle(L"\x1bR(0,0,10,10)ab");
    CVueChampLibelle v(p.get());
    const auto vClips = vOps(sDessin(v), "ClipRectangle");
    ASSERT_FALSE(vClips.empty());
    EXPECT_EQ(vClips[0].back(), '1') << vClips[0];
}

// Plain drawing: the formatted text through the caption frame; with a
// minimum font size the text is drawn in a shrunk copy (8 points here, 11
// pixels), the style's own caption font unchanged.
TEST_F(VueChampLibelle, DessinTexteEtPoliceAdaptee) {
    PLibelle p = pclLibelle(30, 12);
    p->SetDimentionInt_NoWindowCall(30, 12);
    p->SetTypeLibFormate(CChampLibelle::TYPE_NUMERIQUE);
    p->SetVideSiZero(false);
    p->SetLibelle(L"a1");
    CVueChampLibelle v(p.get());
    const std::wstring sZeroW = sMasque(*p, L"0");
    const std::string sZero = "\"" + std::string(sZeroW.begin(), sZeroW.end()) + "\"";
    auto vTextes = vOps(sDessin(v, 30, 12), "DessineTexte");
    ASSERT_EQ(vTextes.size(), 1u);
    EXPECT_NE(vTextes[0].find(sZero), std::string::npos) << vTextes[0];

    PLibelle t = pclLibelle(30, 12);
    t->SetDimentionInt_NoWindowCall(30, 12);
    t->_SetPoliceTaille(12);
    t->_SetPoliceTailleMin(8);
    t->SetLibelle(L"un texte bien trop long pour ce libelle");
    ASSERT_TRUE(t->bAdapteTaillePolice());
    CVueChampLibelle vt(t.get());
    const int nStyle = t->pclGetStyle()->clGetCadreLibelle().clGetLibelle().clGetPolice().nGetTaille96Dpi();
    vTextes = vOps(sDessin(vt, 30, 12), "DessineTexte");
    ASSERT_EQ(vTextes.size(), 1u);
    EXPECT_NE(vTextes[0].find("F:\"Tahoma\",11,"), std::string::npos) << vTextes[0];
    EXPECT_EQ(t->pclGetStyle()->clGetCadreLibelle().clGetLibelle().clGetPolice().nGetTaille96Dpi(), nStyle);
    EXPECT_NE(nStyle, 11);
}

// The optimal size of a graphic string is the interpreter's measure, not
// that of its markup as text.
TEST_F(VueChampLibelle, TailleOptimaleChaineGraphique) {
    PLibelle p = pclLibelle(200, 40);
    p->SetDimentionInt_NoWindowCall(200, 40);
    const wchar_t* psz = L"\x1bR(0,0,30,10)";
    CLibelle clLib(p->pclGetStyle()->clGetCadreLibelle().clGetLibelle());
    clLib.SetZone(tagRECT{0, 0, 1000, 40});
    CDessinInterpChaine clInterp(&clLib, psz);
    int w = 0, h = 0;
    clInterp.GetDimentionDessin(nullptr, &w, &h);
    ASSERT_GT(w, 0);
    tagSIZE st{};
    CTString s(psz);
    ASSERT_TRUE(p->_bGetTailleOptimalePourTexte(psz, p->pclGetStyle()->clGetCadreLibelle(), &st, tagSIZE{1000, 40}, 0));
    EXPECT_EQ(st.cx, w);
    EXPECT_EQ(st.cy, h);
    tagSIZE stTexte{};
    clLib.GetNeededSizeExPeintre(CInfoDessinPourCalcTaille(), psz, 0, 0, &stTexte);
    EXPECT_NE(stTexte.cx, w);
}

// A static text that answers a background colour of its own.
class CLibelleFond : public CChampLibelle {
public:
    uint32_t _vclGetBackGroundColor() override { return 0x00336699u; }
};

// A caption whose background is automatic is painted in the control's
// colour, and the caption frame keeps its automatic colour.
TEST_F(VueChampLibelle, FondAutomatique) {
    PLibelle p(new CLibelleFond());
    ASSERT_GE(p->hResInit(), 0);
    CCadreLibelle& clCadre = p->pclGetStyle()->clGetCadreLibelle();
    clCadre.SetRect(tagRECT{0, 0, 80, 20});
    p->vSetPropCouleurFond(0xFF000001u);
    p->SetLibelle(L"abc");
    CVueChampLibelle v(p.get());
    const std::string s = sDessin(v);
    EXPECT_NE(s.find("#996633ff"), std::string::npos) << s;
    EXPECT_EQ(clCadre.clGetLibelle().clGetCouleurFond().nGetValeur(), 0xFF000001u);
    // A caption with a colour of its own keeps it.
    p->vSetPropCouleurFond(0x00112233u);
    const std::string t = sDessin(v);
    EXPECT_EQ(t.find("#996633ff"), std::string::npos) << t;
    EXPECT_NE(t.find("#332211ff"), std::string::npos) << t;
}

// The background colour also becomes the base of the frame's gradient.
TEST_F(VueChampLibelle, CouleurFondVersDegrade) {
    PLibelle p = pclLibelle();
    CCadreLibelle& clCadre = p->pclGetStyle()->clGetCadreLibelle();
    clCadre.SetFondDegrade(1);
    ASSERT_NE(clCadre.pclGetFondDegrade(), nullptr);
    p->vSetPropCouleurFond(0x00804020u);
    EXPECT_EQ(clCadre.pclGetFondDegrade()->clGetCouleurDebut().nGetValeur(), 0x00804020u);
    EXPECT_EQ(clCadre.clGetCouleurFond().nGetValeur(), 0x00804020u);
    EXPECT_EQ(clCadre.clGetLibelle().clGetCouleurFond().nGetValeur(), 0x00804020u);
}



// ---- Splitter view ----

// A greyed splitter draws its caption greyed (as the caption frame draws a
// greyed text) and its handle image over the caption frame's inner
// rectangle (a file loaded by name through the frames' image hook the window
// part installs: without a virtual machine, the application object reads
// it).
TEST_F(VueChampLibelle, SplitterGrise) {
    const bool bExeAvant = gpclExe != nullptr;
    if (!bExeAvant) gpclExe = new CExe();
    gpclExe->GivLibShop(kvhost::LibShop());
    const std::string sChemin = ::testing::TempDir() + "vue-poignee.png";
    QImage img(6, 20, QImage::Format_ARGB32);
    img.fill(0xFF336699u);
    ASSERT_TRUE(img.save(QString::fromStdString(sChemin), "PNG"));
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    PSplitter p(new CChampSplitter());
    ASSERT_GE(p->hResInit(), 0);
    CCadreLibelle& clCadre = p->pclGetStyle()->clGetCadreLibelle();
    clCadre.SetRect(tagRECT{0, 0, 60, 24});
    clCadre.SetPosLibelle(static_cast<EPOSLIBELLE>(3));
    p->SetLibelle(L"Sep");
    p->xSet_PropImage(clTexte(wChemin.c_str()), nullptr);
    p->SetState(CFenCommun::FEN_GRISE);
    ASSERT_TRUE(p->bIsGrayed());
    tagRECT rInterne{};
    clCadre.GetInternalRect(&rInterne);
    CVueChampSplitter v(p.get());
    const std::string s = sDessin(v, 60, 24);

    // The caption frame's own drawing of the greyed caption is the reference.
    const std::string sReference = sJournalDessin(60, 24, [&](CInfoDessin& c) { clCadre.Draw(c, L"Sep", 1); });
    const auto vTextes = vOps(s, "DessineTexte");
    EXPECT_EQ(vTextes, vOps(sReference, "DessineTexte"));
    EXPECT_NE(vOps(sJournalDessin(60, 24, [&](CInfoDessin& c) { clCadre.Draw(c, L"Sep", 0); }), "DessineTexte"),
              vTextes);
    const auto vImages = vOps(s, "DessineImage");
    ASSERT_EQ(vImages.size(), 1u) << s;
    // The painter's rectangles read x, y, width, height.
    const std::string sRect = std::to_string(rInterne.left) + "," + std::to_string(rInterne.top) + "," +
                              std::to_string(rInterne.right - rInterne.left) + "," +
                              std::to_string(rInterne.bottom - rInterne.top);
    EXPECT_NE(vImages[0].find(" " + sRect), std::string::npos) << vImages[0] << " / " << sRect;
    EXPECT_NE(p->piGetImage(), nullptr);
    p.reset();
    std::remove(sChemin.c_str());
    if (!bExeAvant && gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
}

// ---- Views, controllers and the widget ----

TEST_F(VueChampLibelle, VuesEtControleursCrees) {
    PLibelle p = pclLibelle();
    for (int n : {3, 5, 7}) {
        CVueBase* pcl = p->vpclCreateVue(n);
        EXPECT_NE(dynamic_cast<CVueChampLibelle*>(pcl), nullptr) << n;
        delete pcl;
    }
    for (int n : {0, 1, 4}) EXPECT_EQ(p->vpclCreateVue(n), nullptr) << n;
    CControleurBase* pclC = p->vpclCreateControleur(3);
    EXPECT_NE(dynamic_cast<CControleurChampLibelle_QT*>(pclC), nullptr);
    delete pclC;
    EXPECT_EQ(p->vpclCreateControleur(1), nullptr);

    PSplitter s(new CChampSplitter());
    CVueBase* pclV = s->vpclCreateVue(3);
    EXPECT_NE(dynamic_cast<CVueChampSplitter*>(pclV), nullptr);
    delete pclV;
    EXPECT_EQ(s->vpclCreateVue(1), nullptr);
}


// On screen: the static text's widget is a label that the controller gives
// the displayed text, and the view paints it: a gradient frame without
// text, its start colour the background colour given to the control.
TEST(VueChampLibelleEcran, LabelEtDegrade) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    QWidget clParent;
    clParent.resize(100, 40);

    PLibelle f = pclLibelle(64, 30);
    f->SetSizeInitiale(64, 30);
    f->SetTypeLibFormate(CChampLibelle::TYPE_NUMERIQUE);
    f->SetVideSiZero(false);
    f->SetLibelle(L"abc");
    ASSERT_TRUE(f->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    auto* pLabel = dynamic_cast<QLabel*>(f->pGetWidget());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_FALSE(pLabel->text().isEmpty());
    EXPECT_EQ(pLabel->text().toStdWString(), std::wstring(f->pszGetTextAffiche()));
    EXPECT_EQ(pLabel->text().toStdWString(), sMasque(*f, L"0"));

    PLibelle p = pclLibelle(64, 30);
    p->SetSizeInitiale(64, 30);
    CCadreLibelle& clCadre = p->pclGetStyle()->clGetCadreLibelle();
    clCadre.SetPresenceLibelle(0);
    clCadre.SetStyle(CADRE_FOND);
    clCadre.SetFondDegrade(1);
    p->vSetPropCouleurFond(0x00FF0000u);  // blue, the gradient's start
    clCadre.pclGetFondDegrade()->SetCouleurFin(CCouleur(0x000000FF));
    clCadre.pclGetFondDegrade()->SetAngle(90);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<CVueChampLibelle*>(p->pclGetVue()), nullptr);
    p->SetSize(64, 30);
    p->TraiteOnSize(64, 30);
    const QImage image = p->pGetWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(64, 30));
    if (!kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, "libelle_degrade.png")) return;
    // Blue at one end, red at the other.
    const QRgb h = image.pixel(32, 1), b = image.pixel(32, 28);
    EXPECT_GT(qBlue(h) + qBlue(b), 200) << std::hex << h << " " << b;
    EXPECT_GT(qRed(h) + qRed(b), 200) << std::hex << h << " " << b;
    EXPECT_NE(h, b);
}

}  // namespace essai_vue_champlibelle
