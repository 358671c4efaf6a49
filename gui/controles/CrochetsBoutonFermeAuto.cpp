// What a window's automatic closing asks of the button it presses, installed
// at static initialisation: the window part sees the button only as a
// control of type 4.
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/Bouton.h"
#include "gui/style/StyleBouton.h"

namespace {

CBouton* pclBoutonFermeAuto(CChamp* pcl) { return pcl ? dynamic_cast<CBouton*>(pcl) : nullptr; }

const CFenPrincipale::STCrochetsBoutonFermeAuto gstCrochetsBoutonFermeAuto{
    [](CChamp* pcl, const wchar_t* psz) {
        if (CBouton* pclBouton = pclBoutonFermeAuto(pcl)) pclBouton->ChangeLibelleActionAuto(psz);
    },
    [](CChamp* pcl) {
        CBouton* pclBouton = pclBoutonFermeAuto(pcl);
        return pclBouton && pclBouton->bLibelleCourantTropGrand();
    },
    [](CChamp* pcl, uint32_t dwMode) {
        CBouton* pclBouton = pclBoutonFermeAuto(pcl);
        if (CStyleBouton* pclStyle = pclBouton ? pclBouton->pclGetStyleBoutonModif() : nullptr)
            pclStyle->clGetCadreBouton().SetEllipse(dwMode);
    },
};

const bool gbCrochetsBoutonFermeAuto = [] {
    CFenPrincipale::s_SetCrochetsBoutonFermeAuto(&gstCrochetsBoutonFermeAuto);
    return true;
}();

}  // namespace
