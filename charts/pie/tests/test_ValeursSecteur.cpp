// The pie's value labels beside narrow slices (a label that covers more
// than half of the previous one is dropped, labels of wider slices always
// stay), the drawing of an animation step (slices grow from the start
// angle in category order, no labels), the warnings that do not stop the
// drawing, and thousands of slices.
#include <chrono>
#include <cstdio>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "charts/pie/tests/EssaiSecteur.h"

namespace essai_valeurs_secteur {
using namespace kvsecteuressai;

// A virtual machine that wants every warning of the module and keeps their codes.
class CVMAvertissementsSecteur final : public IVM {
public:
    std::vector<unsigned> anCodes;
    int bAvertissementExecVoulu(int nModule, int) override { return nModule == 6; }
    void PosteAvertissement(CXError* pcl) override { anCodes.push_back(pcl ? pcl->nGetUserErrorCode() : 0); }
};

// The texts drawn, in order.
std::vector<std::string> vTextes(const std::vector<std::string>& v) {
    std::vector<std::string> r;
    for (const std::string& l : vAppels(v, "DessineTexte")) {
        const size_t a = l.find(" \""), b = l.rfind("\" ");
        if (a != std::string::npos && b != std::string::npos && b > a) r.push_back(l.substr(a + 2, b - a - 2));
    }
    return r;
}

// Three slices of 3.6 degrees then one of 349: the labels of the narrow
// ones crowd at the top. "a" is drawn (no previous label); "b", a few
// pixels further, covers most of it and is dropped; "c" is compared with
// "a" again (the previous rectangle stays) and dropped too; the wide
// slice's label is drawn whatever it covers.
TEST(ValeursSecteur, LibellesEtroitsRefuses) {
    CSecteurEssai e(0);
    e.Valeurs({1, 1, 1, 97});
    e.Labels({L"aaaa", L"bbbb", L"cccc", L"dddd"});
    e.p->SetComplement(2, 1);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(vTextes(v), (std::vector<std::string>{"aaaa", "dddd"}));
    // Wide slices keep all their labels; a narrow slice after a wide one is
    // compared with the wide one's label, which it does not cover.
    CSecteurEssai w(0);
    w.Valeurs({30, 30, 40, 2});
    w.Labels({L"étiquette", L"étiquettes", L"x", L"tout près de x"});
    w.p->SetComplement(2, 1);
    const std::vector<std::string> vw = w.Dessine();
    EXPECT_EQ(vTextes(vw).size(), 4u);
}

// Step 5 of 10: each slice has half its angle, painted from the start angle
// clockwise in category order; no labels, though values are asked.
// 50 and 50 of 100: the first from 0 to 90 degrees, the second from 90 to
// 180 (radius 111 at (160, 120): (271, 120) and (160, 231)).
TEST(ValeursSecteur, EtapeAnimation) {
    CSecteurEssai e(0);
    e.Valeurs({50, 50});
    e.p->SetComplement(0, 1);
    e.p->SetNbEtapeAnim(10);
    e.p->SetEtapeAnimCourante(5);
    const std::vector<std::string> v = e.Dessine();
    ASSERT_TRUE(e.s->bAnimSecteur());
    const std::vector<std::string> w = vAppels(v, "RemplitPortion");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NE(w[0].find("49,9,222,222 271,120 160,9"), std::string::npos) << w[0];
    EXPECT_NE(w[1].find("49,9,222,222 160,231 271,120"), std::string::npos) << w[1];
    EXPECT_TRUE(vTextes(v).empty());
    // A pie with relief never animates.
    e.Param().stDivers.nProfondeur3D = 5;
    e.Dessine();
    EXPECT_FALSE(e.s->bAnimSecteur());
}

// 60111 for a depth, 60109 and 60110 for the two label options a flat pie
// does not have; the pie is drawn all the same.
TEST(ValeursSecteur, AvertissementsSansArret) {
    CVMAvertissementsSecteur vm;
    CSecteurEssai e(0);
    e.p->DupliqueVM(&vm);
    e.Valeurs({1, 2});
    e.Param().stDivers.nProfondeur3D = 4;
    e.Param().stDivers.n208 = 1;
    e.Param().stDivers.n212 = 1;
    e.p->SetWarningExec(true);
    const std::vector<std::string> v = e.Dessine();
    EXPECT_EQ(vm.anCodes, (std::vector<unsigned>{60111, 60109, 60110}));
    EXPECT_EQ(vAppels(v, "RemplitPortion").size(), 4u);  // faces and back faces
    vm.anCodes.clear();
    e.Param().stDivers.nProfondeur3D = 0;
    e.Param().stDivers.n208 = 0;
    e.Param().stDivers.n212 = 0;
    e.p->SetWarningExec(true);
    e.Dessine();
    EXPECT_TRUE(vm.anCodes.empty());
}

// Thousands of slices with all three label lines: every label is measured
// twice and placed once, most refused beside their neighbours; the time
// grows linearly (printed).
TEST(ValeursSecteur, MilliersDeParts) {
    for (const int n : {2000, 8000}) {
        CSecteurEssai e(0);
        std::vector<double> v(static_cast<size_t>(n), 1.0);
        e.Valeurs(v);
        e.p->SetComplement(0, 1);
        e.p->SetComplement(1, 1);
        e.p->SetComplement(2, 1);
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<std::string> j = e.Dessine();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%d slices: %.1f ms, %zu texts drawn\n", n, ms, vTextes(j).size());
        // Slices narrower than a pixel at the rim paint nothing.
        EXPECT_LE(vAppels(j, "RemplitPortion").size(), static_cast<size_t>(n));
        EXPECT_GT(vAppels(j, "RemplitPortion").size(), 100u);
        EXPECT_LT(vTextes(j).size(), static_cast<size_t>(n) / 4);
    }
}

}  // namespace essai_valeurs_secteur
