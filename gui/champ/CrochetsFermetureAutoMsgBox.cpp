// What the automatic closing of message boxes asks of the product's
// windows and controls, installed at static initialisation: whether the
// active window is a product message box or dialog box, its default
// button, and the caption of a button that belongs to a product control.
#include <QtWidgets/QPushButton>

#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/application/FermetureAutoMsgBox.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/FenQT.h"

namespace {

CChamp* pclChampDeBouton(QWidget* pWidget) {
    CFenQT* pcl = pWidget ? CFenQT::pclGetWindowFromWidget(pWidget) : nullptr;
    return pcl ? dynamic_cast<CChamp*>(pcl) : nullptr;
}

class CCrochetsFermetureAutoMsgBoxFen final : public CFermetureAutoMsgBox::ICrochets {
public:
    bool bEstMessageBoxOuDialogue(QWidget* pWidget) override {
        CFenPrincipale* pclFen = CExe::s_Fenetres().pclGetFenDeFenSysteme(pWidget);
        return pclFen && pclFen->bEstFenMEssageBoxOuDialogueBox();
    }
    // The first visible default push button of the window.
    QWidget* pGetBoutonDefautFen(QWidget* pWidget) override {
        if (!pWidget) return nullptr;
        for (QPushButton* pBouton : pWidget->findChildren<QPushButton*>())
            if (pBouton->isDefault() && pBouton->isVisible()) return pBouton;
        return nullptr;
    }
    bool bGetLibelleChamp(QWidget* pWidget, CTString& sLibelle) override {
        CChamp* pclChamp = pclChampDeBouton(pWidget);
        if (!pclChamp) return false;
        const wchar_t* psz = pclChamp->pszGetLibelle();
        sLibelle.Set(psz ? psz : L"");
        return true;
    }
    bool bSetLibelleChamp(QWidget* pWidget, const wchar_t* pszLibelle) override {
        CChamp* pclChamp = pclChampDeBouton(pWidget);
        if (!pclChamp) return false;
        pclChamp->SetLibelle(pszLibelle);
        return true;
    }
};

CCrochetsFermetureAutoMsgBoxFen gclCrochetsFermetureAutoMsgBox;
const bool gbCrochetsFermetureAutoMsgBox = [] {
    CFermetureAutoMsgBox::s_SetCrochets(&gclCrochetsFermetureAutoMsgBox);
    return true;
}();

}  // namespace
