// Fuzzes the 3D camera's reading of a text (CCamera::InitFromString:
// fields separated by CR LF, a translation, three rotations, a focal; "NA"
// and fields that are not numbers keep their defaults), then projects the
// unit cube's corners through a scene that uses that camera.
//
// Input: a text (sFuzzTexteSelonPremierOctet: bit 0 of the first byte for
// wide characters).
//
// The camera's matrix holds finite numbers only (no field can bring a
// number that is not finite); the fourth column stays (0, 0, 0, 1).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTexte.h"
#include "charts/3d/Base3D.h"
#include "charts/3d/Univers3D.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzTexteSelonPremierOctet(p, n);
    CCamera cam;
    cam.InitFromString(s.c_str());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) Verifie(std::isfinite(cam.m_clMatrice[i][j]));
    Verifie(cam.m_clMatrice[0][3] == 0 && cam.m_clMatrice[3][3] == 1);
    CUnivers3D u;
    u.m_pclCamera = &cam;
    for (double x : {-0.5, 0.5})
        for (double y : {-0.5, 0.5})
            for (double z : {-0.5, 0.5}) u.clGetPos2D(nullptr, CPoint3D(x, y, z));
    return 0;
}
