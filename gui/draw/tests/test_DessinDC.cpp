// The drawing surface on the recording painter: the pen and brush rules of
// the requests, the origin offset, and the text's first line, "System" font
// and opacity.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IPeintre.h"
#include "gui/draw/DessinDC.h"
#include "gui/draw/tests/FixturePeintreEssai.h"

namespace essai_dessindc {

// A surface over one painter, with or without an alpha layer.
class CDessinEssai : public CDessinDC {
public:
    explicit CDessinEssai(IPeintre* pi, bool bAlpha = false) : m_pi(pi), m_bAlpha(bAlpha) {}
    bool bDessinEnCours() override { return m_pi != nullptr; }
    IPeintre* vpiGetPeintre() override { return m_pi; }
    bool vbAvecCoucheAlpha() override { return m_bAlpha; }
    void _vFinDeTrace() override { ++m_nFins; }
    void SetModeAlterne(bool b) { m_bModeAlterne = b; }
    IPeintre* m_pi;
    bool m_bAlpha;
    int m_nFins = 0;
};

class DessinDC : public kvessai::CFixturePeintre {
protected:
    // The drawing lines of what fn draws (fonts and selections left out).
    static std::string sTrace(bool bAlpha, const std::function<void(CDessinEssai&)>& fn) {
        int nFins = 0;
        const std::string s = sJournalDessin(300, 100, [&](CInfoDessin& clInfo) {
            CDessinEssai cl(clInfo.piGetPeintreNoRef(nullptr), bAlpha);
            fn(cl);
            nFins = cl.m_nFins;
        });
        std::string r;
        size_t n = 0;
        while (n < s.size()) {
            size_t f = s.find('\n', n);
            if (f == std::string::npos) f = s.size();
            const std::string l = s.substr(n, f - n);
            if (l.rfind("Dessine", 0) == 0 || l.rfind("Remplit", 0) == 0) r += l + "\n";
            n = f + 1;
        }
        return r + "fins " + std::to_string(nFins);
    }
};

TEST_F(DessinDC, Requetes) {
    const CCouleur clRouge(0x0000FFu), clAucune(0xFFFFFFFFu), clCourante(COULEUR_INDEFINIE);
    struct {
        const char* pszNom;
        std::function<void(CDessinEssai&)> fn;
        const char* pszAttendu;
    } const aCas[] = {
        // Colour -1 draws no line: a pen of style 6.
        {"ligne -1", [&](CDessinEssai& d) { d.Ligne(1, 2, 30, 40, clAucune, 3); },
         "DessineLigne P:6,3,- 1,2 30,40\nfins 1"},
        {"ligne rouge, offset", [&](CDessinEssai& d) { d.SetOffset(10, 5), d.Ligne(1, 2, 30, 40, clRouge, 2); },
         "DessineLigne P:0,2,#ff0000ff 11,7 40,45\nfins 1"},
        // The current pen and brush for 0xFBADC0DE; none for -1.
        {"rectangle courant", [&](CDessinEssai& d) {
             d.SetStyloCourant(CStylo(STYLO_PLEIN, 4, clRouge));
             d.SetBrosseCourante(CBrosse(CCouleur(0x00FF00u)));
             d.Rectangle(5, 6, 25, 16, clCourante, clCourante);
             d.Rectangle(5, 6, 25, 16, clAucune, clRouge);
         },
         "RemplitRectangle B:0,#00ff00ff P:0,4,#ff0000ff 5,6,20,10\n"
         "RemplitRectangle B:3,- P:0,1,#ff0000ff 5,6,20,10\nfins 2"},
        // The default width for frames, chords and pies; 1 for ellipses and points.
        {"largeur par defaut", [&](CDessinEssai& d) {
             d.SetLargeurStyloDefaut(3);
             d.Corde(0, 0, 20, 10, 0, 5, 20, 5, clAucune, clRouge);
             d.Ellipse(0, 0, 20, 10, clAucune, clRouge);
         },
         "RemplitCorde B:3,- P:0,3,#ff0000ff 0,0,20,10 0,5 20,5\n"
         "RemplitEllipse B:3,- P:0,1,#ff0000ff 0,0,20,10\nfins 2"},
        {"polygone decale en place", [&](CDessinEssai& d) {
             CPoint2D a[3] = {{0, 0}, {10, 0}, {0, 10}};
             d.SetOffset(1, 1);
             d.Polygone(3, a, clRouge, clAucune);
             EXPECT_EQ(a[2], CPoint2D(1, 11));
         },
         "RemplitPolygone B:0,#ff0000ff P:6,1,- [1,1 11,1 1,11]\nfins 1"},
        // Only the first line; the "System" font made on first use.
        {"texte", [&](CDessinEssai& d) { d.AfficheTexte(3, 4, L"haut\r\nbas", clRouge); },
         "DessineTexte F:\"System\",12,400,0 T:0,0,0,0,#ff0000ff \"haut\" 3,4,8000,8000\nfins 1"},
        {"remplissage", [&](CDessinEssai& d) { d.Remplissage(1, 1, clRouge, clRouge); }, "fins 0"},
    };
    for (const auto& c : aCas) EXPECT_EQ(sTrace(false, c.fn), c.pszAttendu) << c.pszNom;
}

TEST_F(DessinDC, OpaciteTexte) {
    const CCouleur clNoir(0);
    auto fn = [&](CDessinEssai& d) { d.AfficheTexte(0, 0, L"a", clNoir); };
    // A fully opaque text is drawn at 254 on an alpha layer and in the alternate mode.
    EXPECT_NE(sTrace(false, fn).find("#000000ff \"a\""), std::string::npos);
    EXPECT_NE(sTrace(true, fn).find("#000000fe \"a\""), std::string::npos);
    EXPECT_NE(sTrace(false, [&](CDessinEssai& d) { d.SetModeAlterne(true), fn(d); }).find("#000000fe \"a\""),
              std::string::npos);
}

TEST_F(DessinDC, SansPeintreRienNEstFait) {
    CDessinEssai cl(nullptr);
    cl.Ligne(0, 0, 1, 1, CCouleur(0), 1);
    cl.AfficheTexte(0, 0, L"a", CCouleur(0));
    EXPECT_EQ(cl.m_nFins, 0);
    EXPECT_EQ(cl.piGetPoliceCourante(), nullptr);
}

}  // namespace essai_dessindc
