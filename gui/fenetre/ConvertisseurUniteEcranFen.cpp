// The window part's side of the object-bound unit converter.
#include "gui/fenetre/ConvertisseurUniteEcranFen.h"

#include "gui/fenetre/FenCommun.h"

const CConvertisseurUniteEcranOBJ::STCrochets gstCrochetsConvertisseurUniteEcran = {
    [](CFenCommun* pcl) -> void* { return pcl->pclGetComposanteOBJ(); },
    // The owner as the module object's lookup answers it for an object
    // given (not a column's table): a window or a control is owned by its
    // own window part; anything else has none.
    [](CFenCommun* pcl, CObjetAPCodeOBJ* pclObjet, IObjetAPCodeOBJ*) -> CFenCommun* {
        return static_cast<CObjetAPCodeOBJ*>(pcl) == pclObjet ? pcl : nullptr;
    },
    [](CFenCommun* pcl, int n) { return pcl->nConvertAPIVersPX(pcl->nConvertKVVersAPI(n)); },
    [](CFenCommun* pcl, int n) { return pcl->nConvertAPIVersKV(pcl->nConvertPXVersAPI(n)); },
};
