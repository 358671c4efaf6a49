// The edit and token styles: the edit record of each version from the
// fixture writer (styles.yaml), the writer's choice of version and a round
// trip field by field, the token style dropped by every read, records cut
// short, tails overrun and a failing scroll-bar style inside, the cue-text
// caption, the frames' layout and visits, and the token's cross image
// loaded through the frames' image hook on a test control.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/style/tests/EnregistrementStyleEssai.h"
#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleSaisie.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_saisie {

using kvessai_style::Octets;
using kvessai_style::Fichier;
using kvessai_style::Ecrit;
using kvessai_style::Lit;
using kvessai_style::STLu;


// Where a u32 version word of the edit part sits: right after the base record.
size_t nPositionVersionSaisie(const CStyleSaisie& st) {
    CKVBuffer b;
    b << static_cast<const CStyle&>(st);
    return b.nGetSize();
}

TEST(StyleSaisie, Defauts) {
    CStyleSaisie s;
    EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.clGetCadreLibelle().eGetPosLibelle(), POSLIB_EXTERIEUR_COTE);
    EXPECT_EQ(s.clGetCadreLibelle().clGetLibelle().eGetVAlign(), VALIGN_CENTRE);
    EXPECT_TRUE(s.clGetCadreLibelle().bGetExclusionClipping());
    EXPECT_EQ(s.clGetCadreSaisie().eGetStyle(), 5);
    EXPECT_EQ(s.clGetCadreSaisie().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
    EXPECT_EQ(s.clGetCouleurFondSaisie().nGetValeur(), CCouleur::SysFondFenetre.nGetValeur());
    EXPECT_EQ(s.clGetPoliceSaisie().clGetCouleur().nGetValeur(), CCouleur::SysTexte.nGetValeur());
    EXPECT_EQ(s.clGetCadrePicto().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.clGetCadrePicto().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
    // Without token style the token settings answer their defaults and
    // nothing is made; a setter makes it.
    EXPECT_STREQ(s.pszGetNomImageCroixJeton(), L"");
    EXPECT_EQ(s.nGetNbEtatmageCroixJeton(), 1);
    EXPECT_EQ(s.GetCouleurFondSelectionJeton().nGetValeur(), CCouleur::Automatique.nGetValeur());
    EXPECT_EQ(s.pclGetStyleJetonSiExiste(), nullptr);
    s.SetNbEtatmageCroixJeton(4);
    ASSERT_NE(s.pclGetStyleJetonSiExiste(), nullptr);
    EXPECT_EQ(s.nGetNbEtatmageCroixJeton(), 4);

    const CStyleJeton j;
    EXPECT_EQ(j.eGetStyle(), CADRE_ARRONDI_2);
    EXPECT_TRUE(j.bArrondiAvecAntiAlias());
    EXPECT_EQ(j.nGetLargeurDiametreArrondi(), 8);
    EXPECT_EQ(j.clGetCouleurFond().nGetValeur(), 0xFF8000u);
    EXPECT_EQ(j.eGetPosLibelle(), POSLIB_INTERIEUR_COTE);
    EXPECT_EQ(j.clGetLibelle().clGetCouleur().nGetValeur(), 0xFFFFFFu);
    EXPECT_TRUE(j.bEstStyleParDefaut());
    // Each of the compared settings makes it a token style of its own.
    struct Cas {
        const char* psz;
        void (*pfn)(CStyleJeton&);
    };
    const Cas cas[] = {
        {"frame style", [](CStyleJeton& t) { t.SetStyle(CADRE_LIGNE); }},
        {"rounding", [](CStyleJeton& t) { t.SetLargeurDiametreArrondi(3); }},
        {"background", [](CStyleJeton& t) { t.SetCouleurFond(CCouleur(1)); }},
        {"dark edge", [](CStyleJeton& t) { t.SetCouleurs(CCouleur(0xFF8000), CCouleur(2)); }},
        {"selection", [](CStyleJeton& t) { t.SetCouleurFondSelection(CCouleur(3)); }},
        {"cross image", [](CStyleJeton& t) { t.SetNomImageCroix(L"x.png"); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleJeton t;
        c.pfn(t);
        EXPECT_FALSE(t.bEstStyleParDefaut());
    }
}

// The fixture records, field by field; every one read to its end.
TEST(StyleSaisie, EnregistrementsParVersion) {
    struct Cas {
        const char* pszFichier;
        int nVersion;  // -1: no version word
        bool bJeton;
        int32_t bLibelleCommeConseil;
    };
    const Cas cas[] = {
        {"saisie_sans_version", -1, false, 0}, {"saisie0", 0, false, 0}, {"saisie3", 3, false, 0},
        {"saisie4_jeton", 4, true, 0},         {"saisie5", 5, true, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        const Octets v = Fichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CStyleSaisie s;
        // Held before the read: the read drops both whatever the record says.
        s.SetNomImageCroixJeton(L"avant.png");
        s.SetLibelleCommeTexteConseil(1);
        s.clGetCadrePicto().SetStyle(CADRE_3D_RELIEF);
        const STLu r = Lit(v, s);
        ASSERT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nReste, 0u);

        EXPECT_EQ(s.clGetPoliceSaisie().nGetTaille96Dpi(), c.nVersion < 0 ? 6 : -13);
        EXPECT_TRUE(s.clGetPoliceSaisie().bEstGras());
        EXPECT_TRUE(s.clGetPoliceSaisie().bEstItalique());
        EXPECT_STREQ(s.clGetPoliceSaisie().GetNomPolice(), L"Arial");
        EXPECT_EQ(s.clGetPoliceSaisie().clGetCouleur().nGetValeur(), 0x00FF00u);
        EXPECT_EQ(s.clGetCadreSaisie().clGetCouleurFond().nGetValeur(), 0x111111u);
        EXPECT_EQ(s.clGetCouleurFondSaisie().nGetValeur(), 0x112233u);
        // The scroll-bar style from version 0 on; defaults otherwise.
        EXPECT_EQ(s.clGetStyleAscenseur().nGetMargeFondX(), c.nVersion >= 0 ? 3 : 0);
        EXPECT_EQ(s.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(),
                  c.nVersion >= 0 ? 0xABCDEFu : CCouleur::SysTexte.nGetValeur());
        EXPECT_EQ(s.bGetPersonnaliseTexteConseil(), c.nVersion == 3 || c.nVersion == 5);
        if (s.bGetPersonnaliseTexteConseil()) {
            ASSERT_NE(s.pclGetLibelleTexteConseil(), nullptr);
            EXPECT_EQ(s.pclGetLibelleTexteConseil()->clGetCouleurFond().nGetValeur(), 0xCCCCCCu);
        }
        EXPECT_EQ(s.nGetRetraitGaucheSaisie(), c.nVersion >= 2 ? 7u : 0u);
        EXPECT_STREQ(s.pszGetNomImagePictoBtnCalendrier(), c.nVersion >= 3 ? L"cal.png" : L"");
        EXPECT_EQ(s.clGetCadrePicto().eGetStyle(), CADRE_FOND);
        if (c.nVersion >= 3)
            EXPECT_EQ(s.clGetCadrePicto().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
        ASSERT_EQ(s.pclGetStyleJetonSiExiste() != nullptr, c.bJeton);
        if (c.bJeton) {
            const CStyleJeton& j = *s.pclGetStyleJetonSiExiste();
            EXPECT_STREQ(j.pszGetNomImageCroix(), L"croix.png");
            EXPECT_EQ(j.nGetNbEtatImageCroix(), 3);
            // The caption frame of the token record (style 3, background 0x112233).
            EXPECT_EQ(j.eGetStyle(), CADRE_3D_RELIEF);
            EXPECT_EQ(j.clGetCouleurFond().nGetValeur(), 0x112233u);
            // A token record of version 1 has no selection background.
            EXPECT_EQ(j.clGetCouleurFondSelection().nGetValeur(),
                      c.nVersion == 5 ? 0x445566u : CCouleur::Automatique.nGetValeur());
        }
        EXPECT_EQ(s.bGetLibelleCommeTexteConseil(), c.bLibelleCommeConseil);
    }
}

TEST(StyleSaisie, EcritureEtRelecture) {
    // A default token style and no caption as cue text: version 3, and the
    // token style does not travel.
    CStyleSaisie s;
    s.SetName(L"Saisie");
    s.pclGetStyleJeton();
    s.SetPersonnaliseTexteConseil(1);
    s.SetRetraitGaucheSaisie(9);
    s.SetCouleurFondSaisie(CCouleur(0x00010203));
    s.SetNomImagePictoBtnCalendrier(L"cal.png");
    s.clGetStyleAscenseur().SetMargeFond(4, 5);
    Octets v = Ecrit(s);
    EXPECT_EQ(v[nPositionVersionSaisie(s)], 3u);
    {
        CStyleSaisie r;
        ASSERT_EQ(Lit(v, r).nErreur, 0u);
        EXPECT_EQ(r.pclGetStyleJetonSiExiste(), nullptr);
        EXPECT_STREQ(r.pszGetName(), L"Saisie");
        EXPECT_EQ(r.bGetPersonnaliseTexteConseil(), 1);
        EXPECT_EQ(r.nGetRetraitGaucheSaisie(), 9u);
        EXPECT_EQ(r.clGetCouleurFondSaisie().nGetValeur(), 0x00010203u);
        EXPECT_STREQ(r.pszGetNomImagePictoBtnCalendrier(), L"cal.png");
        EXPECT_EQ(r.clGetStyleAscenseur().nGetMargeFondY(), 5);
        // The new cue-text caption: italic copy of the input font, dark grey.
        ASSERT_NE(r.pclGetLibelleTexteConseil(), nullptr);
        EXPECT_TRUE(r.pclGetLibelleTexteConseil()->clGetPolice().bEstItalique());
        EXPECT_EQ(r.pclGetLibelleTexteConseil()->clGetCouleur().nGetValeur(), CCouleur::GrisFonce.nGetValeur());
    }

    // A token style of its own, or the caption as cue text: version 5.
    s.SetNomImageCroixJeton(L"croix.png");
    s.SetNbEtatmageCroixJeton(2);
    s.SetCouleurFondSelectionJeton(CCouleur(0x00445566));
    s.pclGetStyleJeton()->SetStyle(CADRE_LIGNE);
    v = Ecrit(s);
    EXPECT_EQ(v[nPositionVersionSaisie(s)], 5u);
    CStyleSaisie r;
    ASSERT_EQ(Lit(v, r).nErreur, 0u);
    ASSERT_NE(r.pclGetStyleJetonSiExiste(), nullptr);
    EXPECT_STREQ(r.pszGetNomImageCroixJeton(), L"croix.png");
    EXPECT_EQ(r.nGetNbEtatmageCroixJeton(), 2);
    EXPECT_EQ(r.GetCouleurFondSelectionJeton().nGetValeur(), 0x00445566u);
    EXPECT_EQ(r.pclGetStyleJetonSiExiste()->eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(r.bGetLibelleCommeTexteConseil(), 0);
    // Written again, the same bytes.
    EXPECT_EQ(Ecrit(r), v);
    // The same record assembled by hand from its parts, the token record
    // word by word.
    {
        const CStyleJeton& j = *s.pclGetStyleJetonSiExiste();
        CKVBuffer bj;
        bj << static_cast<const CCadreLibelle&>(j) << 0xFBADC0DEu << CTString(L"croix.png") << int32_t(2)
           << 0x00445566u;
        CKVBuffer a;
        a << static_cast<const CStyle&>(s) << 5u << s.clGetPoliceSaisie() << s.clGetCadreSaisie() << 0x00010203u
          << s.clGetStyleAscenseur();
        CKVBuffer t;
        t << 1u << *s.pclGetLibelleTexteConseil() << 9u << s.clGetCadrePicto() << 1u << int32_t(2)
          << static_cast<uint32_t>(4 + bj.nGetSize());
        t.Set(bj.pbyGetData(), bj.nGetSize());
        t << 0u;
        a << static_cast<uint32_t>(4 + t.nGetSize());
        a.Set(t.pbyGetData(), t.nGetSize());
        EXPECT_EQ(v, Octets(a.pbyGetData(), a.pbyGetData() + a.nGetSize()));
    }

    CStyleSaisie c;
    c.CopieFrom(r);
    EXPECT_EQ(Ecrit(c), v);

    // Read again from a version-3 record, the token style goes.
    CStyleSaisie t;
    t.SetLibelleCommeTexteConseil(1);
    EXPECT_EQ(Ecrit(t)[nPositionVersionSaisie(t)], 5u);
    v = Ecrit(CStyleSaisie());
    ASSERT_EQ(Lit(v, r).nErreur, 0u);
    EXPECT_EQ(r.pclGetStyleJetonSiExiste(), nullptr);
}

TEST(StyleSaisie, EnregistrementsRefuses) {
    CStyleSaisie s;
    s.SetPersonnaliseTexteConseil(1);
    s.SetNomImageCroixJeton(L"croix.png");
    s.SetLibelleCommeTexteConseil(1);
    const Octets v = Ecrit(s);
    // Cut anywhere: 10011 and the reader at the end.
    for (size_t n = 0; n < v.size(); ++n) {
        CStyleSaisie r;
        const STLu lu = Lit(Octets(v.begin(), v.begin() + static_cast<long>(n)), r);
        ASSERT_EQ(lu.nErreur, 10011u) << n;
        ASSERT_EQ(lu.nReste, 0u) << n;
    }
    // The edit tail announces less than was read.
    CKVBuffer b;
    b << static_cast<const CStyle&>(s) << 5u << s.clGetPoliceSaisie() << s.clGetCadreSaisie()
      << s.clGetCouleurFondSaisie() << s.clGetStyleAscenseur();
    const size_t nTaille = b.nGetSize();
    Octets w = v;
    w[nTaille] = 8;
    w[nTaille + 1] = w[nTaille + 2] = w[nTaille + 3] = 0;
    CStyleSaisie r;
    STLu lu = Lit(w, r);
    EXPECT_EQ(lu.nErreur, 10011u);
    EXPECT_EQ(lu.nReste, 0u);
    // A scroll-bar style of a version this reader does not know ends the
    // edit record with its error, the reader at the end.
    CKVBuffer a;
    a << static_cast<const CStyle&>(s.clGetStyleAscenseur());
    w = v;
    const size_t nVersionAsc = nTaille - (Ecrit(s.clGetStyleAscenseur()).size()) + a.nGetSize();
    ASSERT_EQ(w[nVersionAsc], 6u);
    w[nVersionAsc] = 101;
    lu = Lit(w, r);
    EXPECT_EQ(lu.nErreur, 10084u);
    EXPECT_EQ(lu.nReste, 0u);
}

TEST(StyleSaisie, TexteConseilCadresEtVisites) {
    CStyleSaisie s;
    EXPECT_EQ(s.piGetStyleTexteConseil(), nullptr);
    s.SetCouleurFondSaisie(CCouleur(0x00ABCDEF));
    s.SetPersonnaliseTexteConseil(1);
    ILibelle* pi = s.piGetStyleTexteConseil();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->clGetCouleurFond().nGetValeur(), 0x00ABCDEFu);
    EXPECT_EQ(pi->eGetVAlign(), VALIGN_CENTRE);
    EXPECT_FALSE(pi->bGetMultiligne());
    pi->Release();
    // Turned off, the caption stays but is not handed out.
    s.SetPersonnaliseTexteConseil(0);
    EXPECT_EQ(s.piGetStyleTexteConseil(), nullptr);
    EXPECT_NE(s.pclGetLibelleTexteConseil(), nullptr);

    // Layout: the caption frame's top offset from the input frame's
    // thickness, the input frame in the caption frame's inner rectangle.
    s.clGetCadreSaisie().SetStyle(static_cast<STYLE_CADRE>(5));
    s.SetRectCadre(tagRECT{0, 0, 100, 40});
    EXPECT_EQ(s.clGetCadreLibelle().nGetDecalageHaut(), s.clGetCadreSaisie().nEpaisseurCadreAPI() + 1);
    tagRECT rInterne{};
    s.clGetCadreLibelle().GetInternalRect(&rInterne);
    EXPECT_EQ(s.clGetCadreSaisie().stGetRect().left, rInterne.left);
    EXPECT_EQ(s.clGetCadreSaisie().stGetRect().bottom, rInterne.bottom);

    // Visits: base caption frame, input frame, the scroll-bar style's five,
    // picture button, token frame; captions outside frames: the cue text;
    // fonts: every caption's and the input font.
    struct CCompte final : IVisiteurCadre, IVisiteurLibelle, IVisiteurPolice {
        std::vector<const void*> cadres, libelles, polices;
        void vVisiteCadre(CCadre* p) override { cadres.push_back(p); }
        void vVisiteLibelle(CLibelle* p) override { libelles.push_back(p); }
        void vVisitePolice(CPolice* p) override { polices.push_back(p); }
    } cl;
    s.vVisiteToutCadre(&cl);
    EXPECT_EQ(cl.cadres.size(), 8u);
    s.pclGetStyleJeton();
    cl.cadres.clear();
    s.vVisiteToutCadre(&cl);
    ASSERT_EQ(cl.cadres.size(), 9u);
    EXPECT_EQ(cl.cadres[1], &s.clGetCadreSaisie());
    EXPECT_EQ(cl.cadres[7], &s.clGetCadrePicto());
    EXPECT_EQ(cl.cadres[8], s.pclGetStyleJetonSiExiste());
    s.VisiteToutLibelle(&cl);
    // Caption frames: base, scroll-bar base, token; then the cue text.
    ASSERT_EQ(cl.libelles.size(), 4u);
    EXPECT_EQ(cl.libelles.back(), s.pclGetLibelleTexteConseil());
    s.VisiteToutPolice(&cl);
    ASSERT_EQ(cl.polices.size(), 5u);
    EXPECT_EQ(cl.polices.back(), &s.clGetPoliceSaisie());

    EXPECT_EQ(s.vnGetTailleStylePourDump(1), CStyle().vnGetTailleStylePourDump(1));
    EXPECT_EQ(s.vnGetTailleStylePourDump(0), s.vnGetTailleStylePourDump(1) + static_cast<int>(sizeof(CStyleSaisie)));
}

// The token's cross image loads through the frames' image hook when the
// edit style is bound; the token's margins are converted through its
// caption frame's font context.
TEST(StyleSaisie, ImageDuJetonEtMarges) {
    static int s_nChargements;
    s_nChargements = 0;
    const CCadre::STCrochetsUtilisateur* pstAvant = CCadre::s_pstGetCrochetsUtilisateur();
    struct CRestaure {
        const CCadre::STCrochetsUtilisateur* pst;
        ~CRestaure() { CCadre::s_SetCrochetsUtilisateur(pst); }
    } clRestaure{pstAvant};
    CCadre::STCrochetsUtilisateur st = pstAvant ? *pstAvant : CCadre::STCrochetsUtilisateur{};
    st.pfnChargeImagePNT = [](CFenCommun*, const wchar_t* pszNom, IImagePNT** ppi, const tagSIZE&, int, int) {
        if (std::wstring(pszNom) == L"croix.png") ++s_nChargements;
        *ppi = nullptr;
        return false;
    };
    CCadre::s_SetCrochetsUtilisateur(&st);
    {
        kvessai::CFenCommunEssai o;
        CStyleSaisie s;
        s.Init(&o);
        EXPECT_EQ(s_nChargements, 0);
        s.SetNomImageCroixJeton(L"croix.png");
        s.Init(&o);
        EXPECT_EQ(s_nChargements, 1);
        EXPECT_EQ(s.pclGetStyleJetonSiExiste()->pclGetUser(), &o);
        EXPECT_EQ(s.clGetStyleAscenseur().pclGetChampAscenseur(), &o);
        s.vLibereChamp();
    }
    struct CContexte final : IContextePolice {
        int nGetResolutionContextePolice() override { return 192; }
        bool bContexteDemiKM() override { return false; }
    } ctx;
    CStyleJeton j(&ctx);
    const tagRECT e = j.stGetReduitCadreExterne(), i = j.stGetReduitCadreInterne();
    EXPECT_EQ(e.left, 4);
    EXPECT_EQ(e.top, 2);
    EXPECT_EQ(i.right, 12);
    EXPECT_EQ(i.bottom, 8);
    const tagRECT n = CStyleJeton().stGetReduitCadreInterne();
    EXPECT_EQ(n.left, 6);
}

}  // namespace essai_style_saisie
