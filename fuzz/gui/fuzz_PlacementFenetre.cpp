// Fuzzes the readers of a window's stored placement (the texts a
// persistence file gives back: "Checksum", "MaximiseeOuverture",
// "PositionOuverture", "TailleOuverture", "DeltaLayout") on arbitrary text.
// Byte 0 says which values are present (bits 0 to 4) and whether the window
// is resizable (bit 5); bytes 1 to 4 give its minimum width and height; the
// rest, cut at '\n', gives the five texts, each byte one character (0x80 and
// above as characters beyond Latin-1). A field read as a number is a
// non-empty field of digits in 32 bits; a placement applied to a resizable
// window has a size between its minimum and maximum, and a placement
// refused leaves the rectangle as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/strings/Tstring.h"
#include "gui/champ/FenPrincipale.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 5 || nTaille > 4096) return 0;
    const uint8_t byDrapeaux = pbyDonnees[0];
    CFenPrincipale::STCadrePlacement c;
    c.bRedimensionnable = (byDrapeaux & 0x20) != 0;
    c.nLargeurMin = pbyDonnees[1] | (pbyDonnees[2] << 8);
    c.nHauteurMin = pbyDonnees[3] | (pbyDonnees[4] << 8);
    c.nLargeurMax = 20000;
    c.nHauteurMax = 20000;
    c.sCheckSum0 = L"43021";
    c.sCheckSum1 = L"65021";
    std::vector<std::wstring> textes(1);
    for (size_t i = 5; i < nTaille; ++i) {
        const uint8_t by = pbyDonnees[i];
        if (by == '\n') {
            textes.emplace_back();
            continue;
        }
        // Zero would end the text early: it stands for a character beyond
        // Latin-1 as the high bytes do.
        textes.back() += by == 0     ? wchar_t{0x2028}
                         : by < 0x80 ? static_cast<wchar_t>(by)
                                     : static_cast<wchar_t>(0x100 + by);
    }
    textes.resize(5);
    CFenPrincipale::STTextesPlacement t;
    const bool bPresents[5] = {(byDrapeaux & 1) != 0, (byDrapeaux & 2) != 0, (byDrapeaux & 4) != 0,
                               (byDrapeaux & 8) != 0, (byDrapeaux & 16) != 0};
    t.bChecksum = bPresents[0];
    t.bMaximise = bPresents[1];
    t.bPosition = bPresents[2];
    t.bTaille = bPresents[3];
    t.bDelta = bPresents[4];
    t.sChecksum = textes[0].c_str();
    t.sMaximise = textes[1].c_str();
    t.sPosition = textes[2].c_str();
    t.sTaille = textes[3].c_str();
    t.sDelta = textes[4].c_str();

    // Each field of each text.
    for (const std::wstring& s : textes) {
        CTString sTexte(s.c_str());
        for (int nIndice = -1; nIndice < 4; ++nIndice) {
            int n = 0x5A5A;
            if (CFenPrincipale::_bExtraitIntFromStrSauveOuverture(sTexte, nIndice, &n)) {
                Verifie(nIndice >= 0 && !s.empty());
            } else {
                Verifie(n == 0x5A5A);
            }
        }
    }

    // The whole placement.
    const tagRECT rcAvant{10, 20, 410, 320};
    tagRECT rc = rcAvant;
    int bMaximise = -7;
    if (CFenPrincipale::s_nAppliquePlacement(t, c, &rc, &bMaximise)) {
        Verifie(t.bPosition);
        // The stored maximised flag as read, 0 when absent or unreadable
        // (any 32-bit value may be stored, the starting value included).
        int nMaximiseLu = 0;
        if (!t.bMaximise || !CFenPrincipale::_bExtraitIntFromStrSauveOuverture(t.sMaximise, 0, &nMaximiseLu))
            nMaximiseLu = 0;
        Verifie(bMaximise == nMaximiseLu);
        const int64_t w = static_cast<int64_t>(rc.right) - rc.left, h = static_cast<int64_t>(rc.bottom) - rc.top;
        if (c.bRedimensionnable) {
            Verifie(t.bTaille);
            // Far positions are held inside 32 bits: only the clamp shortens.
            if (rc.right != INT32_MAX) Verifie(w >= c.nLargeurMin && w <= std::max(c.nLargeurMin, c.nLargeurMax));
            if (rc.bottom != INT32_MAX) Verifie(h >= c.nHauteurMin && h <= std::max(c.nHauteurMin, c.nHauteurMax));
        } else if (rc.right != INT32_MAX && rc.bottom != INT32_MAX) {
            Verifie(w == 400 && h == 300);
        }
    } else {
        Verifie(rc.left == rcAvant.left && rc.top == rcAvant.top && rc.right == rcAvant.right &&
                rc.bottom == rcAvant.bottom);
        Verifie(bMaximise == -7);
    }
    return 0;
}
