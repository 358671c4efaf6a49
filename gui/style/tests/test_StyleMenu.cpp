// The menu style: records of each form from hand-made bytes (captions by
// their own writer) and from the fixture writer (styles.yaml), the option
// captions derived from the main ones in the old forms, the writer keeping
// the old form only while nothing would be lost, the XP flag set on a style
// of the old form, the coded form in a simple buffer, records cut short and
// tails overrun.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/style/StyleMenu.h"

namespace essai_style_menu {

using Octets = std::vector<uint8_t>;

// A caption with recognisable colours and font.
CLibelle Legende(uint32_t nTexte, uint32_t nFond, bool bGras, const wchar_t* pszFace = L"Verdana") {
    CLibelle cl;
    cl.SetCouleur(CCouleur(nTexte));
    cl.SetCouleurFond(CCouleur(nFond));
    cl.clGetPolice().SetNomPolice(pszFace);
    cl.clGetPolice().SetGras(bGras);
    return cl;
}

const CLibelle& NormalP() {
    static const CLibelle cl = Legende(0x000000FF, 0x00EEEEEE, false);
    return cl;
}
const CLibelle& SelectP() {
    static const CLibelle cl = Legende(0x0000FF00, 0x00111111, true);
    return cl;
}
const CLibelle& NormalO() {
    static const CLibelle cl = Legende(0x00FF0000, 0x00222222, false, L"Arial");
    return cl;
}
const CLibelle& SelectO() {
    static const CLibelle cl = Legende(0x00333333, 0x00444444, true, L"Arial");
    return cl;
}

// A menu record: nVersion 0 for none; options from 7202 on; an unknown word
// of a newer writer inside the tail; a forced tail size; then a sentinel.
struct STMenu {
    uint32_t nVersion;
    uint32_t bXP = 0;
    bool bAjout = false;
    int64_t nTailleForcee = -1;
};

Octets Menu(const STMenu& e) {
    CKVBuffer b;
    if (e.nVersion) b << e.nVersion;
    b << NormalP() << SelectP();
    if (e.nVersion) b << e.bXP;
    if (e.nVersion >= 7202) {
        const size_t nDebut = b.nGetOffset();
        b << 0u << NormalO() << SelectO();
        if (e.bAjout) b << 0x55AA55AAu;
        b.SetNombreElement(nDebut, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                        : static_cast<uint32_t>(b.nGetOffset() - nDebut));
    }
    b << 0x5E5E5E5Eu;
    return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()};
}

unsigned nLit(const Octets& v, CStyleMenu& s, size_t* pnReste) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    unsigned n = 0;
    try {
        b >> s;
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    *pnReste = b.nGetRemaining();
    return n;
}

Octets Ecrit(const CStyleMenu& s) {
    CKVBuffer b;
    b << s;
    return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()};
}

// Text colour, background, weight and face of the caption against a model.
void AttendLegende(const CLibelle& cl, const CLibelle& m, const char* psz) {
    SCOPED_TRACE(psz);
    EXPECT_EQ(cl.clGetCouleur().nGetValeur(), m.clGetCouleur().nGetValeur());
    EXPECT_EQ(cl.clGetCouleurFond().nGetValeur(), m.clGetCouleurFond().nGetValeur());
    EXPECT_EQ(cl.clGetPolice().bEstGras(), m.clGetPolice().bEstGras());
    EXPECT_STREQ(cl.clGetPolice().GetNomPolice(), m.clGetPolice().GetNomPolice());
}

TEST(StyleMenu, Defauts) {
    CStyleMenu s;
    EXPECT_TRUE(s.bEstStandard());
    EXPECT_EQ(s.nGetVersionLueMenu(), 7201);
    EXPECT_EQ(s.clGetLibNormalOption().clGetCouleurFond().nGetValeur(), CCouleur::Automatique.nGetValeur());
    // A fresh style is in the old form.
    EXPECT_EQ(s.nVersionEcrite(), 7201u);
    EXPECT_EQ(s.vnGetTailleStylePourDump(0) - s.vnGetTailleStylePourDump(1), static_cast<int>(sizeof(CStyleMenu)));
    // The system's menu colours are standard too; another colour is not.
    s.clGetLibSelectedOption().SetCouleur(CCouleur::SysMenuText);
    s.clGetLibSelectedOption().SetCouleurFond(CCouleur::Sys3DBouton);
    EXPECT_TRUE(s.bEstStandard());
    s.clGetLibNormalPrincipal().SetCouleurFond(CCouleur(0x00123456));
    EXPECT_FALSE(s.clGetLibNormalPrincipal().bEstStandard());
    EXPECT_FALSE(s.bEstStandard());
}

TEST(StyleMenu, LectureDesFormes) {
    // Version read, and which captions the options are expected to equal.
    struct Cas {
        const char* psz;
        STMenu e;
        int32_t nVersionLue;
        const CLibelle* pclNormalO;
        const CLibelle* pclSelectO;
    };
    const Cas cas[] = {
        {"no version word", {0}, 7200, &NormalP(), &SelectP()},
        {"7201 without XP", {7201}, 7201, &NormalP(), &SelectP()},
        {"7202", {7202}, 7202, &NormalO(), &SelectO()},
        {"7300 with an addition", {7300, 1, true}, 7300, &NormalO(), &SelectO()},
        {"7202 with XP: no derivation", {7202, 1}, 7202, &NormalO(), &SelectO()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleMenu s;
        size_t nReste = 0;
        ASSERT_EQ(nLit(Menu(c.e), s, &nReste), 0u);
        EXPECT_EQ(nReste, 4u);
        EXPECT_EQ(s.nGetVersionLueMenu(), c.nVersionLue);
        EXPECT_EQ(s.bGetStyleXP(), static_cast<int>(c.e.bXP));
        AttendLegende(s.clGetLibNormalPrincipal(), NormalP(), "normal main");
        AttendLegende(s.clGetLibSelectedPrincipal(), SelectP(), "selected main");
        AttendLegende(s.clGetLibNormalOption(), *c.pclNormalO, "normal option");
        AttendLegende(s.clGetLibSelectedOption(), *c.pclSelectO, "selected option");
        // The first caption carries the record's font-unit mode.
        EXPECT_NE(s.nGetModeUniteDemiKM(), CStyle::nMODE_UNITE_NON_LU);
    }

    // 7201 with XP: the selected main and both options take the normal main
    // caption's font and text colour, with automatic backgrounds.
    CStyleMenu s;
    size_t nReste = 0;
    ASSERT_EQ(nLit(Menu({7201, 1}), s, &nReste), 0u);
    for (const CLibelleMenu* pcl :
         {&s.clGetLibSelectedPrincipal(), &s.clGetLibNormalOption(), &s.clGetLibSelectedOption()}) {
        EXPECT_EQ(pcl->clGetCouleur().nGetValeur(), NormalP().clGetCouleur().nGetValeur());
        EXPECT_EQ(pcl->clGetCouleurFond().nGetValeur(), CCouleur::Automatique.nGetValeur());
        EXPECT_FALSE(pcl->clGetPolice().bEstGras());
        EXPECT_STREQ(pcl->clGetPolice().GetNomPolice(), L"Verdana");
    }
    EXPECT_EQ(s.nVersionEcrite(), 7201u);
}

TEST(StyleMenu, EnregistrementsFautifs) {
    struct Cas {
        const char* psz;
        Octets v;
    };
    Octets vCoupe = Menu({7202});
    vCoupe.resize(vCoupe.size() - 4 - 10);  // inside the selected option caption
    Octets vCoupeAncien = Menu({0});
    vCoupeAncien.resize(30);
    Octets vSansXP = Menu({7201});
    vSansXP.resize(vSansXP.size() - 6);  // the sentinel and two bytes of the XP word
    const Cas cas[] = {
        {"tail overrun", Menu({7202, 0, false, 8})},
        {"tail past the end", Menu({7202, 0, false, 5000})},
        {"cut in an option caption", vCoupe},
        {"old form cut", vCoupeAncien},
        {"cut in the XP word", vSansXP},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleMenu s;
        size_t nReste = 1;
        EXPECT_EQ(nLit(c.v, s, &nReste), 10011u);
        EXPECT_EQ(nReste, 0u);
    }
}

TEST(StyleMenu, EcritureAncienneFormeTantQueRienNeSePerd) {
    for (uint32_t nVersion : {0u, 7201u}) {
        SCOPED_TRACE(nVersion);
        CStyleMenu s;
        size_t nReste = 0;
        ASSERT_EQ(nLit(Menu({nVersion}), s, &nReste), 0u);
        // Unchanged: 7201, the main captions and the XP word, nothing more.
        CKVBuffer attendu;
        attendu << 7201u << static_cast<const CLibelle&>(s.clGetLibNormalPrincipal())
                << static_cast<const CLibelle&>(s.clGetLibSelectedPrincipal()) << 0u;
        EXPECT_EQ(Ecrit(s), Octets(attendu.pbyGetData(), attendu.pbyGetData() + attendu.nGetSize()));
    }

    // A change the derivation would not give back makes it 7202 with all
    // four captions: a colour, or the option's font description alone.
    for (int nCas = 0; nCas < 2; ++nCas) {
        SCOPED_TRACE(nCas);
        CStyleMenu s;
        size_t nReste = 0;
        ASSERT_EQ(nLit(Menu({7201}), s, &nReste), 0u);
        if (nCas == 0) s.clGetLibNormalOption().SetCouleur(CCouleur(0x00ABCDEF));
        else s.clGetLibSelectedOption().clGetPolice().SetItalique(true);
        EXPECT_FALSE(s.bCompat_VI140014B());
        const Octets v = Ecrit(s);
        ASSERT_GE(v.size(), 4u);
        EXPECT_EQ(v[0] | v[1] << 8, 7202);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CStyleMenu r;
        b >> r;
        EXPECT_EQ(b.nGetRemaining(), 0u);
        EXPECT_EQ(r.nGetVersionLueMenu(), 7202);
        AttendLegende(r.clGetLibNormalOption(), s.clGetLibNormalOption(), "normal option");
        AttendLegende(r.clGetLibSelectedOption(), s.clGetLibSelectedOption(), "selected option");
        EXPECT_EQ(r.clGetLibSelectedOption().clGetPolice().bEstItalique(), nCas == 1);
    }

    // A compatible style read from 7250 keeps its version; from 7202 on a
    // compatible style still carries its option captions.
    CKVBuffer b;
    b << 7250u << NormalP() << SelectP() << 0u;
    const size_t nDebut = b.nGetOffset();
    b << 0u << NormalP() << SelectP();
    b.SetNombreElement(nDebut, static_cast<uint32_t>(b.nGetOffset() - nDebut));
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleMenu s;
    b >> s;
    EXPECT_EQ(s.nVersionEcrite(), 7250u);
    const Octets v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    EXPECT_EQ(Ecrit(s), v);
}

TEST(StyleMenu, StyleXPDirect) {
    CStyleMenu s;
    size_t nReste = 0;
    ASSERT_EQ(nLit(Menu({7201}), s, &nReste), 0u);
    s.SetStyleXP(1);  // no menu entry: the style takes it itself
    EXPECT_EQ(s.bGetStyleXP(), 1);
    for (const CLibelleMenu* pcl :
         {&s.clGetLibSelectedPrincipal(), &s.clGetLibNormalOption(), &s.clGetLibSelectedOption()}) {
        EXPECT_EQ(pcl->clGetCouleur().nGetValeur(), NormalP().clGetCouleur().nGetValeur());
        EXPECT_EQ(pcl->clGetCouleurFond().nGetValeur(), CCouleur::Automatique.nGetValeur());
        EXPECT_FALSE(pcl->clGetPolice().bEstGras());
    }
    EXPECT_EQ(s.nVersionEcrite(), 7201u);

    // A style of the current form only stores the flag.
    CStyleMenu t;
    ASSERT_EQ(nLit(Menu({7202}), t, &nReste), 0u);
    t.SetStyleXPDirect(1);
    EXPECT_EQ(t.bGetStyleXP(), 1);
    AttendLegende(t.clGetLibSelectedOption(), SelectO(), "selected option");
}

TEST(StyleMenu, TamponSimpleEtCopie) {
    CStyleMenu s;
    size_t nReste = 0;
    ASSERT_EQ(nLit(Menu({7202, 1}), s, &nReste), 0u);
    CSimpleBuffer clSimple;
    s.Serialize(clSimple);
    ASSERT_GT(clSimple.nGetSize(), 0u);
    CStyleMenu r;
    r.DeSerialize(clSimple);
    EXPECT_EQ(r.bGetStyleXP(), 1);
    AttendLegende(r.clGetLibSelectedPrincipal(), SelectP(), "selected main");
    AttendLegende(r.clGetLibSelectedOption(), SelectO(), "selected option");

    CStyleMenu c;
    c = s;
    EXPECT_EQ(c.bGetStyleXP(), 1);
    AttendLegende(c.clGetLibNormalOption(), NormalO(), "normal option");

    // The four captions are visited in order.
    struct CVisiteur final : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* pcl) override { v.push_back(pcl); }
    } clVisiteur;
    s.VisiteToutLibelle(&clVisiteur);
    ASSERT_EQ(clVisiteur.v.size(), 5u);  // the caption frame's, then the four
    EXPECT_EQ(clVisiteur.v[1], &s.clGetLibNormalPrincipal());
    EXPECT_EQ(clVisiteur.v[4], &s.clGetLibSelectedOption());
}

Octets Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(StyleMenu, EnregistrementsDuGenerateur) {
    struct Cas {
        const char* pszFichier;
        int32_t nVersionLue;
        int bXP;
        uint32_t nCouleurNormalO;
    };
    // The captions of styles.yaml: normal main red text, selected main green
    // text; the option captions of menu7202 blue text.
    const Cas cas[] = {
        {"menu_sans_version", 7200, 0, 0x000000FF},
        {"menu7201_xp", 7201, 1, 0x000000FF},
        {"menu7202", 7202, 0, 0x00FF0000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        const Octets v = Fichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CStyleMenu s;
        size_t nReste = 1;
        ASSERT_EQ(nLit(v, s, &nReste), 0u);
        EXPECT_EQ(nReste, 0u);
        EXPECT_EQ(s.nGetVersionLueMenu(), c.nVersionLue);
        EXPECT_EQ(s.bGetStyleXP(), c.bXP);
        EXPECT_EQ(s.clGetLibNormalPrincipal().clGetCouleur().nGetValeur(), 0x000000FFu);
        EXPECT_EQ(s.clGetLibNormalOption().clGetCouleur().nGetValeur(), c.nCouleurNormalO);
        // Read back after writing again.
        CKVBuffer b;
        b << s;
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CStyleMenu r;
        b >> r;
        EXPECT_EQ(b.nGetRemaining(), 0u);
        AttendLegende(r.clGetLibNormalOption(), s.clGetLibNormalOption(), "normal option");
        AttendLegende(r.clGetLibSelectedOption(), s.clGetLibSelectedOption(), "selected option");
    }
}

}  // namespace essai_style_menu
