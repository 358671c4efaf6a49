// The Qt application palette as the colour code's palette provider
// (Couleur.h), for the two copies of the base library that run beside Qt:
// the GUI module's and the painter stand-in's. Each installs it in its own
// copy once its Qt application exists, so that both resolve a theme colour
// alike, and takes it back (s_Retire) before the application goes. Header
// only: only code that already uses Qt includes it.
#pragma once
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include "base/abi/IPeintre.h"
#include "base/gdi/Couleur.h"

class CPaletteQt final : public IPaletteProvider {
public:
    // The role's colour in the current colour group, as 0x00BBGGRR; the
    // roles are numbered like Qt's.
    unsigned int vcrGetRGB(EPaletteRole eRole) const override {
        const QColor c = QGuiApplication::palette().color(static_cast<QPalette::ColorRole>(eRole));
        return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
    }

    // Installs the provider in this copy of the base library, and the
    // resolver through which a tagged colour asks a painter.
    static void s_Installe() {
        static const CPaletteQt s_palette;
        CCouleur::s_SetPaletteProvider(&s_palette);
        CCouleur::ms_pfnResoutCouleurPeintre = [](IPeintre* pi, unsigned int n) -> unsigned int {
            return pi->crResoutCouleur(n);
        };
    }
    // Back to the built-in palette (the application is going).
    static void s_Retire() { CCouleur::s_SetPaletteProvider(nullptr); }
};
