// A colour that either stands by itself (a CCouleur) or refers to an entry of
// a palette by index, the palette being reached through a palette manager
// (base/abi/IPaletteManager.h) that gives the entry's colour and name. With
// no manager, or no entry for the index, the colour is its stored colour.
// Serialised in a marked section (CKVBufferMark) with a version.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"

class CKVBuffer;
class IPaletteManager;

class CCouleurIndice {
public:
    // The manager is kept with a reference (null allowed); the colour is
    // unset (COULEUR_INDEFINIE), dissociated, variation 100.
    explicit CCouleurIndice(IPaletteManager* piManager = nullptr);
    CCouleurIndice(int64_t nIndice, IPaletteManager* piManager);
    // A dissociated colour without a manager.
    CCouleurIndice(CCouleur clCouleur);
    CCouleurIndice(const CCouleurIndice& clAutre);
    CCouleurIndice& operator=(const CCouleurIndice& clAutre);
    ~CCouleurIndice();

    // Keeps the manager with a reference, giving the current one back.
    void SetPaletteManager(IPaletteManager* piManager);
    IPaletteManager* piGetPaletteManager() const { return m_piManager; }

    // The palette entry's colour when there is a manager, an index and an
    // entry for it; otherwise the stored colour.
    CCouleur clGetCouleur() const;
    unsigned int coGetCouleur() const;
    // The entry's name under the same conditions; otherwise null.
    const wchar_t* pszGetNom() const;

    // Leaves the palette: both indexes -1, the given stored colour.
    void SetCouleurDissocie(CCouleur clCouleur);
    bool bEstDissocie() const { return m_nIndicePalette == -1; }

    int64_t nGetIndicePalette() const { return m_nIndicePalette; }
    void SetIndicePalette(int64_t nIndice) { m_nIndicePalette = nIndice; }
    int32_t nGetIndiceSecondaire() const { return m_nIndiceSecondaire; }
    void SetIndiceSecondaire(int32_t nIndice) { m_nIndiceSecondaire = nIndice; }
    int32_t nGetVariation() const { return m_nVariation; }
    void SetVariation(int32_t nVariation) { m_nVariation = nVariation; }
    CCouleur clGetCouleurStockee() const { return m_clCouleur; }

    // Equal palette indexes and variations, and for dissociated colours
    // equal stored colours (the second index is not compared).
    bool operator==(const CCouleurIndice& clAutre) const;
    bool operator!=(const CCouleurIndice& clAutre) const { return !(*this == clAutre); }
    // Dissociated, the same stored colour, variation 100.
    bool operator==(const CCouleur& clCouleur) const;
    bool operator!=(const CCouleur& clCouleur) const { return !(*this == clCouleur); }

    // Writes the serialised form (the options are not read).
    void ToBuffer(CKVBuffer& clBuffer, uint32_t nOptions) const;

private:
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, CCouleurIndice& clCouleur);

    IPaletteManager* m_piManager = nullptr;
    CCouleur m_clCouleur;
    int64_t m_nIndicePalette = -1;
    int32_t m_nIndiceSecondaire = -1;
    int32_t m_nVariation = 100;
};

// In a marked section: version 1 (32-bit), the colour as clGetCouleur gives
// it, the palette index (64-bit), the variation (32-bit, from version 1).
// Reading sets the stored colour, the index and the variation (100 for a
// version-0 form); the manager and the second index are not touched.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCouleurIndice& clCouleur);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCouleurIndice& clCouleur);
