/*
 * Draws the splitter's captioned frame, then passes the frame's inner rectangle to the control,
 * which draws its image there; without a splitter or a style nothing is painted.
 */
#include "gui/controles/VueChampSplitter.h"

#include "gui/controles/ChampSplitter.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/Style.h"

CVueChampSplitter::CVueChampSplitter(CChamp* pclChamp) : CVueChamp_QT(pclChamp) {}

void CVueChampSplitter::vDessinClientAt(const CInfoDessin& clDessin) {
    auto* pclSplitter = dynamic_cast<CChampSplitter*>(_pclGetChamp());
    if (!pclSplitter || !pclSplitter->pclGetStyle()) return;
    // Comes before the frame is drawn and its inner rectangle read.
    pclSplitter->RemetRectCadreDansStyle();
    CCadreLibelle& clCadre = pclSplitter->pclGetStyle()->clGetCadreLibelle();
    clCadre.Draw(clDessin, pclSplitter->pszGetLibelle(), pclSplitter->bIsGrayed() ? 1 : 0);
    tagRECT rc{};
    clCadre.GetInternalRect(&rc);
    pclSplitter->_DessinImage(const_cast<CInfoDessin&>(clDessin), &rc);
}
