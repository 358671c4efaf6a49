// The tab style: its record in every version from hand-made bytes (frames
// untagged, captions and image styles in their own writers' form), records
// from the fixture writer (onglets.yaml), records cut short, tails overrun,
// refused versions, the writer read back with the values it only carries,
// the defaults, colours, the loaded button image and the visits.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StyleOnglet.h"
#include "gui/style/tests/EnregistrementStyleEssai.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_onglet {

using kvessai_style::Lit;
using kvessai_style::Octets;

Octets Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_ONGLETS_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

Octets Contenu(const CKVBuffer& b) { return Octets(b.pbyGetData(), b.pbyGetData() + b.nGetSize()); }

constexpr uint32_t nSENTINELLE = 0xCAFEBABEu;

// An untagged frame record: style, background, light, dark, thickness.
void CadreNu(CKVBuffer& b, uint32_t nStyle, uint32_t nFond) { b << nStyle << nFond << 0x00C0C0C0u << 0x00404040u << 1u; }

void Legende(CKVBuffer& b, uint32_t nCouleur) {
    CLibelle cl;
    cl.SetCouleur(CCouleur(nCouleur));
    b << cl;
}

void StyleImage(CKVBuffer& b, int nEtatsX) {
    CStyleImageLocal cl;
    cl.SetNbImageEtat(nEtatsX, 1);
    b << static_cast<const CStyleImage&>(cl);
}

// A default base record, then the tab part in version v with recognisable
// values (the fields of later versions left out), then a sentinel word the
// reader must not touch. nTailleForcee replaces the tail size;
// nVersionCadreBas, when set, gives the pane frame a tagged first word.
struct STEnreg {
    uint32_t v = CStyleOnglet::nVERSION;
    int64_t nTailleForcee = -1;
    uint32_t nVersionCadreBas = 0;
    uint32_t nVersionBase = CStyle::nVERSION;
};

Octets Enregistrement(const STEnreg& e, size_t* pnFinBase = nullptr) {
    CKVBuffer b;
    {
        CStyle clBase;
        clBase.SetName(L"STY_Onglet");
        b << clBase;
    }
    if (pnFinBase) *pnFinBase = b.nGetOffset();
    if (e.nVersionBase != CStyle::nVERSION) b.SetNombreElement(0, e.nVersionBase);
    const uint32_t v = e.v;
    b << v << int32_t(11) << int32_t(12);
    Legende(b, 0x00111111);
    Legende(b, 0x00222222);
    if (e.nVersionCadreBas) b << e.nVersionCadreBas;
    CadreNu(b, 6, 0x00445566);
    CadreNu(b, 2, 0x00010203);
    b << 0x00556677u;
    if (v >= 601) b << CTString(L"b0.png");
    if (v >= 602) b << 0x21u;
    if (v >= 603) b << 1u;
    if (v >= 604) b << 1u;
    if (v >= 605) {
        b << int32_t(CImageEtLibelle::POSIMG_GAUCHE);
        const size_t nTaille = b.nGetOffset();
        b << 0u;
        if (v >= 606) StyleImage(b, 3), StyleImage(b, 4);
        if (v >= 607) b << 1u;
        if (v >= 608)
            for (const wchar_t* psz : {L"b1.png", L"b2.png", L"b3.png", L"b4.png", L"b5.png"}) b << CTString(psz);
        if (v >= 609) b << 0x00123456u << CTString(L"sc.png");
        if (v >= 610) b << 40u;
        if (v >= 611) b << CTString(L"s0.png") << int32_t(6) << CTString(L"s2.png") << int32_t(8);
        if (v >= 612) b << 50u;
        if (v >= 613) b << CTString(L"s1.png") << int32_t(7);
        if (v >= 614) b << int32_t(13);
        if (v >= 615) b << 0x00ABCDEFu;
        if (v >= 616) b << int32_t(3) << CTString(L"sf.png");
        if (v > 616) b << 0xDEADBEEFu;  // a newer writer's addition
        b.SetNombreElement(nTaille, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                         : static_cast<uint32_t>(b.nGetOffset() - nTaille));
    }
    b << nSENTINELLE;
    return Contenu(b);
}

std::wstring Texte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

// Every field the record carries, against the hand-made record of version v
// (a field of a later version keeps its default).
void VerifieChamps(const CStyleOnglet& s, uint32_t v) {
    auto depuis = [v](uint32_t n) { return v >= n; };
    EXPECT_EQ(s.nGetMargeX(), 11);
    EXPECT_EQ(s.nGetMargeY(), 12);
    EXPECT_EQ(s.clGetLibelleInactif().clGetCouleur().nGetValeur(), 0x00111111u);
    EXPECT_EQ(s.clGetLibelleActif().clGetCouleur().nGetValeur(), 0x00222222u);
    EXPECT_EQ(s.clGetCadreBas().clGetCouleurFond().nGetValeur(), 0x00445566u);
    EXPECT_EQ(s.clGetCadreBtnOnglet().clGetCouleurFond().nGetValeur(), 0x00010203u);
    EXPECT_EQ(s.clGetCadreBtnOnglet().clGetCouleurActif().nGetValeur(), 0x00556677u);
    EXPECT_EQ(Texte(s.sGetImageBouton(0)), depuis(601) ? L"b0.png" : L"");
    EXPECT_EQ(s.dwGetFlag1(), depuis(602) ? 0x21u : 0u);
    EXPECT_EQ(s.bGetMode3Image(), depuis(603));
    EXPECT_EQ(s.bGetMargeSupplementaire(), depuis(604));
    // The position goes to the inactive caption only.
    EXPECT_EQ(s.clGetLibelleInactif().nGetPosImage(),
              depuis(605) ? CImageEtLibelle::POSIMG_GAUCHE : CImageEtLibelle::POSIMG_BAS);
    EXPECT_EQ(s.clGetLibelleActif().nGetPosImage(), CImageEtLibelle::POSIMG_BAS);
    EXPECT_EQ(s.clGetLibelleInactif().clGetStyleImage().nGetNbEtatX(), depuis(606) ? 3 : 1);
    EXPECT_EQ(s.clGetLibelleActif().clGetStyleImage().nGetNbEtatX(), depuis(606) ? 4 : 1);
    EXPECT_EQ(s.bGetModeImagePositionIndependante(), depuis(607));
    EXPECT_EQ(s.bGetModeImagePositionIndependanteActif(), depuis(607));
    EXPECT_EQ(Texte(s.sGetImageBouton(5)), depuis(608) ? L"b5.png" : L"");
    EXPECT_EQ(s.clGetCouleurSpin().nGetValeur(), depuis(609) ? 0x00123456u : CCouleur::Automatique.nGetValeur());
    EXPECT_EQ(Texte(s.sGetImageCadreSpin()), depuis(609) ? L"sc.png" : L"");
    EXPECT_EQ(s.dwGetReglage4(), depuis(610) ? 40u : 1u);
    EXPECT_EQ(Texte(s.sGetImageSup(0)), depuis(611) ? L"s0.png" : L"");
    EXPECT_EQ(s.nGetNbEtatImageSup(0), depuis(611) ? 6 : 5);
    EXPECT_EQ(Texte(s.sGetImageSup(2)), depuis(611) ? L"s2.png" : L"");
    EXPECT_EQ(s.nGetNbEtatImageSup(2), depuis(611) ? 8 : 5);
    EXPECT_EQ(s.dwGetReglage5(), depuis(612) ? 50u : 1u);
    EXPECT_EQ(Texte(s.sGetImageSup(1)), depuis(613) ? L"s1.png" : L"");
    EXPECT_EQ(s.nGetNbEtatImageSup(1), depuis(613) ? 7 : 5);
    EXPECT_EQ(s.nGetRetrait(), depuis(614) ? 13 : 0);
    EXPECT_EQ(s.clGetCouleurSup().nGetValeur(), depuis(615) ? 0x00ABCDEFu : CCouleur::Automatique.nGetValeur());
    EXPECT_EQ(s.nGetNbEtatImageSpin(), depuis(616) ? 3 : 4);
    EXPECT_EQ(Texte(s.sGetImageFlecheSpin()), depuis(616) ? L"sf.png" : L"");
}

// No tab-part version is refused: each field from the version that added
// it, the reader stopping at the record's end (a newer writer's addition
// skipped through the tail size).
TEST(StyleOnglet, EnregistrementParVersion) {
    for (uint32_t v : {0u, 600u, 601u, 602u, 603u, 604u, 605u, 606u, 607u, 608u, 609u, 610u, 611u, 612u, 613u, 614u,
                       615u, 616u, 617u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(v);
        STEnreg e;
        e.v = v;
        CStyleOnglet s;
        const auto r = Lit(Enregistrement(e), s);
        ASSERT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nReste, 4u);  // the sentinel
        EXPECT_EQ(s.nGetVersionLueOnglet(), static_cast<int32_t>(v));
        EXPECT_STREQ(s.pszGetName(), L"STY_Onglet");
        VerifieChamps(s, v);
    }
}

// A record cut at any byte of the tab part, a tail overrun or running past
// the end, a refused base or pane-frame version: the error, and the reader
// at the buffer's end so that nothing after is read as this record.
TEST(StyleOnglet, EnregistrementsFautifs) {
    size_t nFinBase = 0;
    const Octets complet = Enregistrement(STEnreg{}, &nFinBase);
    for (size_t n = nFinBase; n + 4 < complet.size(); ++n) {
        CStyleOnglet s;
        const auto r = Lit(Octets(complet.begin(), complet.begin() + static_cast<std::ptrdiff_t>(n)), s);
        EXPECT_EQ(r.nErreur, 10011u) << n;
        EXPECT_EQ(r.nReste, 0u) << n;
    }
    struct Cas {
        const char* psz;
        STEnreg e;
        unsigned nErreur;
        bool bAuBout = true;  // the reader at the buffer's end
    };
    STEnreg depasse, au_dela, base_recente, cadre_ancien, cadre_recent;
    depasse.nTailleForcee = 8;
    au_dela.nTailleForcee = 0x10000;
    base_recente.nVersionBase = 7102;
    cadre_ancien.nVersionCadreBas = 100;
    cadre_recent.nVersionCadreBas = 702;
    const Cas cas[] = {
        {"tail overrun", depasse, 10011},
        {"tail past the end", au_dela, 10011},
        // Refused by the base record itself, right after its version word.
        {"base too new", base_recente, 10084, false},
        {"pane frame too old", cadre_ancien, 10014},
        {"pane frame too new", cadre_recent, 10084},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleOnglet s;
        const auto r = Lit(Enregistrement(c.e), s);
        EXPECT_EQ(r.nErreur, c.nErreur);
        if (c.bAuBout) {
            EXPECT_EQ(r.nReste, 0u);
        }
    }
    // What was read before the error stays.
    CStyleOnglet s;
    ASSERT_EQ(Lit(Enregistrement(depasse), s).nErreur, 10011u);
    EXPECT_EQ(s.nGetMargeX(), 11);
    EXPECT_EQ(Texte(s.sGetImageFlecheSpin()), L"sf.png");
}

// Every value, the ones that only travel through the record included, is
// written and read back; the record is stable from its first rewrite on.
TEST(StyleOnglet, AllerRetour) {
    CStyleOnglet s;
    s.SetName(L"STY_AR");
    s.SetMarges(5, 6);
    s.clGetLibelleInactif().SetCouleur(CCouleur(0x00010101));
    s.clGetLibelleActif().SetCouleur(CCouleur(0x00020202));
    s.SetPosImageLibelle(CImageEtLibelle::POSIMG_DROITE);
    s.SetModeImagePositionIndependante(true);
    s.clGetLibelleInactif().clGetStyleImage().SetNbImageEtat(3, 1);
    s.clGetLibelleActif().clGetStyleImage().SetNbImageEtat(4, 1);
    s.clGetCadreBas().SetCouleurFond(CCouleur(0x00303030));
    s.clGetCadreBtnOnglet().SetCouleurActif(CCouleur(0x00404040));
    for (int i = 0; i < CStyleOnglet::nNB_IMAGES_BOUTON; ++i) s.SetImageBouton(i, (L"i" + std::to_wstring(i)).c_str());
    s.SetFlag1(0x77);
    s.SetMode3Image(true);
    s.SetMargeSupplementaire(true);
    s.SetReglage4(44);
    s.SetReglage5(55);
    s.SetCouleurSpin(CCouleur(0x00505050));
    s.SetImageCadreSpin(L"sc");
    s.SetNbEtatImageSpin(9);
    s.SetImageFlecheSpin(L"sf");
    s.SetRetrait(17);
    for (int i = 0; i < 3; ++i) {
        s.SetImageSup(i, (L"x" + std::to_wstring(i)).c_str());
        s.SetNbEtatImageSup(i, 20 + i);
    }
    s.SetCouleurSup(CCouleur(0x00606060));

    CKVBuffer b;
    s.Serialize(b);
    const Octets v = Contenu(b);
    CStyleOnglet r;
    const auto lu = Lit(v, r);
    ASSERT_EQ(lu.nErreur, 0u);
    EXPECT_EQ(lu.nReste, 0u);
    EXPECT_EQ(r.nGetVersionLueOnglet(), 616);
    EXPECT_STREQ(r.pszGetName(), L"STY_AR");
    EXPECT_EQ(r.nGetMargeX(), 5);
    EXPECT_EQ(r.nGetMargeY(), 6);
    EXPECT_EQ(r.clGetLibelleActif().clGetCouleur().nGetValeur(), 0x00020202u);
    EXPECT_EQ(r.clGetLibelleInactif().nGetPosImage(), CImageEtLibelle::POSIMG_DROITE);
    EXPECT_TRUE(r.bGetModeImagePositionIndependanteActif());
    EXPECT_EQ(r.clGetLibelleActif().clGetStyleImage().nGetNbEtatX(), 4);
    EXPECT_EQ(r.clGetCadreBas().clGetCouleurFond().nGetValeur(), 0x00303030u);
    EXPECT_EQ(r.clGetCadreBtnOnglet().clGetCouleurActif().nGetValeur(), 0x00404040u);
    for (int i = 0; i < CStyleOnglet::nNB_IMAGES_BOUTON; ++i)
        EXPECT_EQ(Texte(r.sGetImageBouton(i)), L"i" + std::to_wstring(i));
    EXPECT_EQ(r.dwGetFlag1(), 0x77u);
    EXPECT_TRUE(r.bGetMode3Image());
    EXPECT_TRUE(r.bGetMargeSupplementaire());
    EXPECT_EQ(r.dwGetReglage4(), 44u);
    EXPECT_EQ(r.dwGetReglage5(), 55u);
    EXPECT_EQ(r.clGetCouleurSpin().nGetValeur(), 0x00505050u);
    EXPECT_EQ(Texte(r.sGetImageCadreSpin()), L"sc");
    EXPECT_EQ(r.nGetNbEtatImageSpin(), 9);
    EXPECT_EQ(Texte(r.sGetImageFlecheSpin()), L"sf");
    EXPECT_EQ(r.nGetRetrait(), 17);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Texte(r.sGetImageSup(i)), L"x" + std::to_wstring(i));
        EXPECT_EQ(r.nGetNbEtatImageSup(i), 20 + i);
    }
    EXPECT_EQ(r.clGetCouleurSup().nGetValeur(), 0x00606060u);

    CKVBuffer b2;
    r.Serialize(b2);
    EXPECT_EQ(Contenu(b2), v);
}

// Records of the fixture writer: read to the end, the fields by version;
// the complete one is written again byte for byte.
TEST(StyleOnglet, EnregistrementsDuGenerateur) {
    struct Cas {
        const char* psz;
        int32_t nVersion;
        unsigned nErreur;
    };
    const Cas cas[] = {
        {"onglet600", 600, 0},
        {"onglet605", 605, 0},
        {"onglet616", 616, 0},
        {"onglet_recent", 0x7FFFFFFF, 0},
        {"onglet_depasse", 616, 10011},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        const Octets v = Fichier(c.psz);
        ASSERT_FALSE(v.empty());
        CStyleOnglet s;
        const auto r = Lit(v, s);
        ASSERT_EQ(r.nErreur, c.nErreur);
        EXPECT_EQ(r.nReste, 0u);
        EXPECT_EQ(s.nGetVersionLueOnglet(), c.nVersion);
        EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), CADRE_3D_RELIEF);
        EXPECT_EQ(s.clGetLibelleInactif().clGetCouleur().nGetValeur(), 0x00333333u);
        EXPECT_EQ(s.clGetLibelleActif().clGetCouleur().nGetValeur(), 0x00888888u);
        EXPECT_EQ(s.clGetCadreBas().eGetStyle(), static_cast<STYLE_CADRE>(6));
        EXPECT_EQ(s.clGetCadreBas().clGetCouleurFond().nGetValeur(), 0x00445566u);
        EXPECT_EQ(s.clGetCadreBtnOnglet().clGetCouleurActif().nGetValeur(), 0x00556677u);
        if (c.nVersion == 600) {
            EXPECT_EQ(s.nGetMargeX(), 7);
            EXPECT_EQ(Texte(s.sGetImageBouton(0)), L"");
            EXPECT_EQ(s.clGetLibelleInactif().nGetPosImage(), CImageEtLibelle::POSIMG_BAS);
        } else if (c.nVersion == 605) {
            EXPECT_EQ(Texte(s.sGetImageBouton(0)), L"haut.png");
            EXPECT_EQ(s.dwGetFlag1(), 9u);
            EXPECT_EQ(s.clGetLibelleInactif().nGetPosImage(), CImageEtLibelle::POSIMG_GAUCHE);
            EXPECT_EQ(s.clGetLibelleActif().nGetPosImage(), CImageEtLibelle::POSIMG_BAS);
            EXPECT_EQ(s.dwGetReglage4(), 1u);
        } else if (c.nErreur == 0) {
            EXPECT_EQ(s.nGetMargeY(), 4);
            EXPECT_EQ(s.clGetLibelleActif().clGetStyleImage().nGetNbEtatX(), 4);
            EXPECT_TRUE(s.bGetModeImagePositionIndependante());
            EXPECT_EQ(Texte(s.sGetImageBouton(5)), L"mode1_autre.png");
            EXPECT_EQ(s.dwGetReglage4(), 41u);
            EXPECT_EQ(Texte(s.sGetImageSup(2)), L"sup3.png");
            EXPECT_EQ(s.nGetNbEtatImageSup(1), 7);
            EXPECT_EQ(s.dwGetReglage5(), 51u);
            EXPECT_EQ(s.nGetRetrait(), 12);
            EXPECT_EQ(s.clGetCouleurSup().nGetValeur(), 0x00ABCDEFu);
            EXPECT_EQ(s.nGetNbEtatImageSpin(), 3);
            EXPECT_EQ(Texte(s.sGetImageFlecheSpin()), L"spin_fleche.png");
        }
        if (c.nVersion == 616 && c.nErreur == 0) {
            CKVBuffer b;
            s.Serialize(b);
            const Octets w = Contenu(b);
            size_t i = 0;
            while (i < w.size() && i < v.size() && w[i] == v[i]) ++i;
            EXPECT_TRUE(w == v) << "first difference at byte " << i << " of " << v.size();
        }
    }
}

TEST(StyleOnglet, DefautsEtCouleurs) {
    CStyleOnglet s;
    EXPECT_EQ(s.nGetMargeX(), 2);
    EXPECT_EQ(s.nGetMargeY(), 2);
    EXPECT_FALSE(s.clGetCadreLibelle().bGetPresenceLibelle());
    EXPECT_EQ(s.clGetCadreBas().eGetStyle(), static_cast<STYLE_CADRE>(6));
    EXPECT_EQ(s.clGetCadreBas().clGetCouleurFond().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
    EXPECT_EQ(s.clGetLibelleInactif().eGetHAlign(), HALIGN_GAUCHE);
    EXPECT_EQ(s.clGetLibelleInactif().eGetVAlign(), VALIGN_HAUT);
    EXPECT_EQ(s.clGetStyleImageBouton().nGetNbEtatX(), 2);
    EXPECT_EQ(s.clGetStyleImageBouton().nGetNbEtatY(), 1);
    EXPECT_EQ(Texte(s.sGetImageBouton(-1)), L"");
    EXPECT_EQ(Texte(s.sGetImageBouton(CStyleOnglet::nNB_IMAGES_BOUTON)), L"");

    // Both captions' position; the inactive caption's text colour stands in
    // for an automatic spin colour.
    s.SetPosImageLibelle(CImageEtLibelle::POSIMG_HAUT);
    EXPECT_EQ(s.clGetLibelleActif().nGetPosImage(), CImageEtLibelle::POSIMG_HAUT);
    s.clGetLibelleInactif().SetCouleur(CCouleur(0x00112233));
    EXPECT_EQ(s.clGetCouleurSpinEffective().nGetValeur(), 0x00112233u);
    s.SetCouleurSpin(CCouleur(0x00445566));
    EXPECT_EQ(s.clGetCouleurSpinEffective().nGetValeur(), 0x00445566u);

    CCadreBtnOnglet& f = s.clGetCadreBtnOnglet();
    f.SetCouleurs(CCouleur(0x000A0A0A), CCouleur(0x000B0B0B));
    f.SetCouleurFond(CCouleur(0x000C0C0C));
    f.SetCouleurActif(CCouleur(0x000D0D0D));
    CCouleur c1, c2, c3, c4;
    s.GetCouleurs(&c1, &c2, &c3, &c4);
    EXPECT_EQ(c1.nGetValeur(), 0x000A0A0Au);
    EXPECT_EQ(c2.nGetValeur(), 0x000B0B0Bu);
    EXPECT_EQ(c3.nGetValeur(), 0x000D0D0Du);
    EXPECT_EQ(c4.nGetValeur(), 0x000C0C0Cu);
}

// A counted image whose end the test watches.
class CImageEssai final : public kvabitest::CImagePNTNeutre {
public:
    CImageEssai() { ++s_nVivantes; }
    uint32_t AddRef() override { return ++m_n; }
    uint32_t Release() override {
        const uint32_t n = --m_n;
        if (n == 0) delete this;
        return n;
    }
    static inline int s_nVivantes = 0;

private:
    ~CImageEssai() { --s_nVivantes; }
    std::atomic<uint32_t> m_n{1};
};

bool bChargeEssai(CFenCommun*, const wchar_t* pszNom, IImagePNT** pp, const tagSIZE& st, int n1, int n2) {
    EXPECT_EQ(st.cx, 0);
    EXPECT_EQ(st.cy, 0);
    EXPECT_EQ(n1, 0);
    EXPECT_EQ(n2, -1);
    *pp = std::wcscmp(pszNom, L"absente.png") ? new CImageEssai : nullptr;
    return *pp != nullptr;
}

// A name loads through the control in place of the loaded image; a name
// that fails leaves none; an empty name releases it; so does the style's end.
TEST(StyleOnglet, ImageBouton) {
    const CCadre::STCrochetsUtilisateur* pstAvant = CCadre::s_pstGetCrochetsUtilisateur();
    CCadre::STCrochetsUtilisateur st = pstAvant ? *pstAvant : CCadre::STCrochetsUtilisateur{};
    st.pfnChargeImagePNT = &bChargeEssai;
    CCadre::s_SetCrochetsUtilisateur(&st);
    {
        CStyleOnglet s;
        EXPECT_TRUE(s.ChargeImageBouton_Fond(L"a.png", nullptr));
        ASSERT_NE(s.piGetImageBouton(), nullptr);
        EXPECT_FALSE(s.ChargeImageBouton_Fond(L"absente.png", nullptr));
        EXPECT_EQ(s.piGetImageBouton(), nullptr);
        EXPECT_EQ(CImageEssai::s_nVivantes, 0);
        EXPECT_TRUE(s.ChargeImageBouton_Fond(L"a.png", nullptr));
        EXPECT_TRUE(s.ChargeImageBouton_Fond(L"b.png", nullptr));
        EXPECT_EQ(CImageEssai::s_nVivantes, 1);
        EXPECT_TRUE(s.ChargeImageBouton_Fond(L"", nullptr));
        EXPECT_EQ(s.piGetImageBouton(), nullptr);
        EXPECT_EQ(CImageEssai::s_nVivantes, 0);
        EXPECT_TRUE(s.ChargeImageBouton_Fond(L"c.png", nullptr));
    }
    EXPECT_EQ(CImageEssai::s_nVivantes, 0);
    CCadre::s_SetCrochetsUtilisateur(pstAvant);
}

// The base's frames then the pane frame; the two captions outside frames.
TEST(StyleOnglet, Visites) {
    struct Cadres : IVisiteurCadre {
        std::vector<CCadre*> v;
        void vVisiteCadre(CCadre* p) override { v.push_back(p); }
    } cadres;
    struct Libelles : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* p) override { v.push_back(p); }
    } libelles;
    CStyleOnglet s;
    s.vVisiteToutCadre(&cadres);
    ASSERT_EQ(cadres.v.size(), 2u);
    EXPECT_EQ(cadres.v[0], &s.clGetCadreLibelle());
    EXPECT_EQ(cadres.v[1], &s.clGetCadreBas());
    s.VisiteToutLibelle(&libelles);
    ASSERT_EQ(libelles.v.size(), 3u);
    EXPECT_EQ(libelles.v[1], &s.clGetLibelleInactif());
    EXPECT_EQ(libelles.v[2], &s.clGetLibelleActif());
}

}  // namespace essai_style_onglet
