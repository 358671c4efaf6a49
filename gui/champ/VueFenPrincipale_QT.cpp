#include "gui/champ/VueFenPrincipale_QT.h"

#include <QtWidgets/QWidget>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Decor9Images.h"

CVueFenPrincipale_QT::CVueFenPrincipale_QT(CFenPrincipale* pclFenetre) : CVueBase_QT(pclFenetre) {}

CFenPrincipale* CVueFenPrincipale_QT::__pclGetFenPrincipale() const {
    return m_pclModele ? dynamic_cast<CFenPrincipale*>(m_pclModele) : nullptr;
}

QWidget* CVueFenPrincipale_QT::__pclGetDialogQT() const { return m_pclModele ? m_pclModele->pGetFenetre() : nullptr; }

void CVueFenPrincipale_QT::vDessinClientAt(const CInfoDessin& clDessinConst) {
    CFenPrincipale* pclFen = __pclGetFenPrincipale();
    QWidget* pWidget = __pclGetDialogQT();
    if (!pclFen || !pWidget) return;
    // The drawing helpers take the context as their own (they may make its
    // painter): the paint request owns it for its whole length.
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clDessinConst);
    IPeintre* piPeintre = clDessin.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;

    const QRect rcWidget = pWidget->geometry();
    const tagRECT rc{0, 0, rcWidget.width(), rcWidget.height()};
    tagRECT rcDecale = rc;
    clDessin.AppliqueOffset(&rcDecale);

    // 1. The background colour, whatever it is: a window's is always a real one.
    const CCouleur clFond(pclFen->_vclGetBackGroundColor());
    const CBrosse clBrosse(clFond);
    piPeintre->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(rcDecale));

    // 2. The gradient over it.
    if (pclFen->bGetFondeDegrade()) pclFen->clGetFondDegrade().DrawRectDegrade(clDessin, rc);

    // 3. The background image: the nine-image decoration draws itself;
    // otherwise the image with its style, when it has loaded.
    const wchar_t* pszImage = pclFen->pszGetImageFond();
    if (!pszImage || !*pszImage) return;
    if (pclFen->bGetUseDecorFond9image()) {
        if (CDecor9Images* pclDecor = pclFen->pclGetDecorFond9image())
            pclDecor->Draw9Img(clDessin, rc.right, rc.bottom, clFond);
        return;
    }
    CStyleImage* pclStyle = pclFen->_pclGetStyleImageFond();
    if (!pclStyle) return;
    if (IImagePNT* piImage = pclFen->_piGetImageFondVue())
        piPeintre->DessineImage(piImage, pclStyle, CRectangle2D(rcDecale));
}
