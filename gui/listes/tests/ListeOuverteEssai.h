// What the tests of a list box in an open window share: the list made in
// the window (no frames, rows of 20 pixels "ligne i"), the widget point of
// one of its client points, its selected lines.
#pragma once
#include <QtCore/QPoint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/platform/WinGDI.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"

namespace kvlistesessai {

// A list of class T at (10, 10) of w x h in the window, of identity nQWID,
// with n lines; what the test sets before it is made goes in fnAvant (after
// the lines are added). The window holds the list.
template <class T>
T* pclListeOuverte(kvchampessai::CFenPrincipaleEssai& clFen, int nQWID, long nLignes, int w = 100, int h = 100,
                   const std::function<void(T&)>& fnAvant = {}) {
    auto* pcl = new T;
    EXPECT_GE(pcl->hResInit(), 0);
    CStyleListe* pclStyle = pcl->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    pclStyle->clGetStyleLigne().SetHauteurLigne(pcl->nConvertAPIVersKVKM(20));
    for (long i = 0; i < nLignes; ++i) pcl->xnListeAjoute(CTString((L"ligne " + std::to_wstring(i)).c_str()));
    if (fnAvant) fnAvant(*pcl);
    kvchampessai::PlaceChamp(pcl, 10, 10, w, h);
    pcl->SetQWID(nQWID);
    clFen.vAddChampEx(pcl, 0);
    pcl->nRelease();
    EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
    return pcl;
}

// The widget point of a client point of the list.
inline QPoint ptWidget(CChampListe* pcl, int x, int y) {
    CInfoDessin clDessin;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, &clDessin, &rc);
    return QPoint(x + clDessin.nGetOffsetX(), y + clDessin.nGetOffsetY());
}

// The selected lines, in order.
inline std::vector<long> tabSelection(CChampListe& cl) {
    std::vector<long> v;
    for (long i = 0; cl.nListeSelect(i) >= 0; ++i) v.push_back(cl.nListeSelect(i));
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace kvlistesessai
