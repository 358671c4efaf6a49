// The language object that stands for a child window: the application's
// code names a child through it and reads the window's name and returned
// value. It holds the window without owning it and answers those two
// properties by asking the window's own accessors.
#pragma once
#include "gui/objet/ObjetAPCodeOBJ.h"

class CFenPrincipale;

class CMaFenetreFille : public CObjetAPCodeOBJ {
public:
    // The window is not owned; it must outlive this object.
    explicit CMaFenetreFille(CFenPrincipale* pclFenetre) : m_pclFenetre(pclFenetre) {}

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 104; }
    int _nvGetNomTypeID() override { return 7281; }

    // The window's name, through its own Nom getter.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    // The window's returned value.
    void xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp* pstProp) override;

    CFenPrincipale* pclGetFenetre() const { return m_pclFenetre; }

private:
    // The window as an object with code, or null (no window, or windows
    // not reachable yet).
    CObjetAPCodeOBJ* _pclGetObjetFenetre() const;

    CFenPrincipale* m_pclFenetre;
};
