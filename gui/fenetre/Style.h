// The drawing style of a window or control, as the window part holds it:
// created by the Qt side (hResCreateStyle), deleted by DeleteStyle. This is
// the least the window part needs of it: its frame rectangle, its size and
// its image for the memory dump. The painting styles refine it.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CStyle {
public:
    CStyle() = default;
    CStyle(const CStyle&) = delete;
    CStyle& operator=(const CStyle&) = delete;
    virtual ~CStyle() = default;

    // The frame rectangle the style draws in (client coordinates).
    virtual void SetCadre(const tagRECT& rc) { m_rcCadre = rc; }
    const tagRECT& rcGetCadre() const { return m_rcCadre; }
    // The style's own size for the memory dump.
    virtual int vnGetTaillePourDump() { return static_cast<int>(sizeof(*this)); }
    // Reports the style's images to the dump, on behalf of the object.
    virtual void vDumpImageStyle(CObjetAPCodeOBJ::IDumpObjet* /*piDump*/, CObjetAPCodeOBJ* /*pclObjet*/) {}

private:
    tagRECT m_rcCadre{0, 0, 0, 0};
};
