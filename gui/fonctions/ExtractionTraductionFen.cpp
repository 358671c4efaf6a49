// The translatable texts of a compiled window handed to a translation block
// builder: the window is read from its record, its name (or the name of the
// window it hosts when it only hosts an internal window) goes first, then
// every text of the window, its controls and menus.
#include <new>

#include "base/abi/IBlocTraduction.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

bool bExtraitTraductionFen(CKVBuffer* pclBuffer, IConstruitBlocTraduction* piConstructeur) {
    auto* pclFen = new CFenPrincipale();
    bool bLue = false;
    try {
        CSimpleBuffer clBloc(pclBuffer->pbyGetData(), pclBuffer->nGetSize());
        pclFen->xCree(clBloc);
        bLue = true;
    } catch (...) {
        // A record that cannot be read gives nothing.
    }
    bool bOk = false;
    if (bLue) {
        CTString sNom(pclFen->pszGetName());
        CChampFenetreInterne* pclInterne = nullptr;
        if (pclFen->bEstSupportFISource(&pclInterne) && pclInterne) {
            CAny clSource;
            pclInterne->xGet_PropFenetreSource(&clSource, nullptr);
            CAny clTravail;
            int nOk = 0;
            const wchar_t* psz = pszGetCSTRFromCAnyRC(clSource, &clTravail, &nOk);
            sNom.Set(nOk && psz ? psz : L"");
        }
        if (sNom.pszGet() && *sNom.pszGet()) {
            piConstructeur->SetNomFenetre(sNom.pszGet());
            CVisiteurTradExtration clVisiteur(piConstructeur);
            pclFen->VisiteChaineATraduireProfondeur(&clVisiteur);
            bOk = true;
        }
    }
    pclFen->nRelease();
    return bOk;
}

const bool gbExtraitTraductionFen = (CExe::s_SetExtraitTraductionFen(&bExtraitTraductionFen), true);

}  // namespace
