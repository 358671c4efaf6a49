// The child-window language object.
#include "gui/fenetre/MaFenetreFille.h"

CObjetAPCodeOBJ* CMaFenetreFille::_pclGetObjetFenetre() const {
    return m_pclFenetre ? s_Environnement().pclGetObjetFenetre(m_pclFenetre) : nullptr;
}

void CMaFenetreFille::xGet_PropNom(CAny* pclResultat, const STProp* pstProp) {
    CObjetAPCodeOBJ* pclFen = _pclGetObjetFenetre();
    // Without its window the object answers as any object with code would.
    if (!pclFen) return CObjetAPCodeOBJ::xGet_PropNom(pclResultat, pstProp);
    pclFen->xGet_PropNom(pclResultat, pstProp);
}

void CMaFenetreFille::xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp* pstProp) {
    CObjetAPCodeOBJ* pclFen = _pclGetObjetFenetre();
    if (!pclFen) return CObjetAPCodeOBJ::xGet_PropValeurRenvoyee(pclResultat, pstProp);
    pclFen->xGet_PropValeurRenvoyee(pclResultat, pstProp);
}
