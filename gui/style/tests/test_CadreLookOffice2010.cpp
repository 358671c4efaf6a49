// The Office 2010 highlight look on the painter stand-in's recording back
// end: the plain kinds fill the background, kinds 1 and 4 draw a rounded
// gradient frame with blue-grey edges, kind 1 on colours derived from its
// own base.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <functional>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/style/CadreLookOffice2010.h"
#include "host/services/HostServices.h"

namespace essai_look_office {

class CadreLookOffice2010Dessin : public kvessai::CFixturePeintre {
protected:
    std::string sJournal(const CadreLookOffice2010& cl, int nType) {
        return sJournalDessin(40, 20, [&](CInfoDessin& clInfo) { cl.DessinCadre(clInfo, tagRECT{2, 3, 32, 13}, nType); });
    }

};

TEST_F(CadreLookOffice2010Dessin, SelonLeType) {
    CadreLookOffice2010 cl;
    EXPECT_EQ(cl.clGetCouleurFond().nGetValeur(), 0xFF000000u);
    EXPECT_EQ(sJournal(cl, 0), "");  // transparent: nothing
    cl.SetCouleurFond(CCouleur(0x112233));
    EXPECT_EQ(sJournal(cl, 2), "RemplitRectangle B:0,#332211ff P:- 2,3,30,10\n");

    const std::string s4 = sJournal(cl, 4), s1 = sJournal(cl, 1);
    // Rounded (style 27, thickness 1, diameter 4): the edges in 0x308AC2
    // around the gradient, not the plain background.
    const std::string sBord = "DessineContourRectangleArrondi P:0,1,#c28a30ff,aa 2,3,30,10 4\n";
    for (const std::string* p : {&s4, &s1}) {
        EXPECT_NE(p->find(sBord), std::string::npos) << *p;
        EXPECT_EQ(p->find("#332211"), std::string::npos) << *p;
    }
    EXPECT_NE(s4.find("#ffe373"), std::string::npos) << s4;  // the gradient's own start 0x73E3FF
    EXPECT_EQ(s1.find("#ffe373"), std::string::npos) << s1;  // derived from the base 0x9BDAE1
    EXPECT_NE(s1.find("#e1da9b"), std::string::npos) << s1;
}

}  // namespace essai_look_office
