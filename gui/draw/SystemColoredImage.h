// Small bitmaps of the module's own resources (slider cursors, check-box
// marks) drawn in the current system colours. CSystemColoredImage reads a
// bitmap file held as a resource of type "BIN" and puts colours in place of
// a few marker colours of its palette; CSysImagePNTFactory turns a
// recoloured bitmap into a shared image object, so that a bitmap in a given
// set of colours exists once. Both caches are the module's: the bitmap
// cache and the factory are reached through s_clGetCache and
// CSysImagePNTFactory::s_clGet.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/gdi/Couleur.h"
#include "base/runtime/MyModuleInfo.h"

class IImagePNT;

// The seven colours of a recoloured bitmap, in this order: 3D light, 3D
// dark, 3D face, window background, 3D darkest, 3D lightest, text.
inline constexpr int nNB_COULEURS_SYSTEME = 7;

// The current system colours in that order.
void GetCouleursSysteme(CCouleur* pclCouleurs);

// A bitmap's key: its resource number and its seven colours (32 bytes).
struct STCleImageSysteme {
    uint32_t nNumero = 0;
    std::array<uint32_t, nNB_COULEURS_SYSTEME> anCouleurs{};
    bool operator==(const STCleImageSysteme& o) const = default;
};
struct STHashCleImageSysteme {
    size_t operator()(const STCleImageSysteme& c) const { return size_t{c.nNumero} + c.anCouleurs[1]; }
};
static_assert(sizeof(STCleImageSysteme) == 32);

class CSystemColoredImage {
public:
    // The marker colours recognised in a palette (red, green, blue), in the
    // order of the colours that replace them; magenta is kept as it is.
    static constexpr uint32_t anMARQUEURS[8] = {0xFFFFFF, 0x808080, 0xC0C0C0, 0xFFFF00,
                                                0x00FF00, 0xFF0000, 0x000000, 0xFF00FF};

    CSystemColoredImage() = default;
    // SetBitmap.
    CSystemColoredImage(const _stMyModuleInfo* pstModule, uint32_t nNumero, const CCouleur* pclCouleurs);
    CSystemColoredImage(const CSystemColoredImage&) = delete;
    CSystemColoredImage& operator=(const CSystemColoredImage&) = delete;
    ~CSystemColoredImage() { _Reset(); }

    // The colours given (or the system colours for null), then the bitmap loaded.
    void SetBitmap(const _stMyModuleInfo* pstModule, uint32_t nNumero, const CCouleur* pclCouleurs);
    void SetImage(const _stMyModuleInfo* pstModule, uint32_t nNumero, const CCouleur* pclCouleurs);
    void SystemColorChanged(const CCouleur* pclCouleurs);

    // The recoloured bitmap file (null when the resource is missing or not a bitmap).
    const uint8_t* pbyGetBitmap() const { return m_pbyCopie.get(); }
    size_t nGetTailleBitmap() const { return m_nTailleCopie; }
    // The palette index of each marker, -1 when absent.
    int nGetIndexMarqueur(int i) const { return m_anIndex[i]; }
    STCleImageSysteme stGetCle() const;

    // The bitmap cache: a key to the shared recoloured bitmap and its uses.
    struct STInfoBitmap {
        std::shared_ptr<uint8_t[]> pby;
        size_t nTaille = 0;
        int nUtilisations = 0;
    };
    using CTHashTableSysImgPNTInfo = std::unordered_map<STCleImageSysteme, STInfoBitmap, STHashCleImageSysteme>;
    static CTHashTableSysImgPNTInfo& s_clGetCache();

private:
    void _InitCouleur();
    void _SetUsedColors(const CCouleur* pclCouleurs);
    void _LoadBimap();
    void _FreeBitmap();
    void _Reset();
    // The resource's bitmap file recoloured, or null; its size through pnTaille.
    std::shared_ptr<uint8_t[]> _pbyLoadBitmap(size_t* pnTaille);
    void _SetSytemColors(uint8_t* pbyPalette);

    const _stMyModuleInfo* m_pstModule = nullptr;
    uint32_t m_nNumero = 0;
    int m_anIndex[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    CCouleur m_aclCouleurs[nNB_COULEURS_SYSTEME];
    std::unique_ptr<uint8_t[]> m_pbyCopie;
    size_t m_nTailleCopie = 0;
    std::shared_ptr<uint8_t[]> m_pbyPartage;
    size_t m_nTaillePartage = 0;
};

// A counted shared image object.
class CSysImagePNT {
public:
    explicit CSysImagePNT(IImagePNT* piImage) : m_piImage(piImage) {}
    // Releases the image object.
    virtual ~CSysImagePNT();
    CSysImagePNT(const CSysImagePNT&) = delete;
    CSysImagePNT& operator=(const CSysImagePNT&) = delete;
    IImagePNT* piGetImage() const { return m_piImage; }
    int m_nRef = 1;

private:
    IImagePNT* m_piImage;  // one reference
};

class CSysImagePNTFactory {
public:
    static CSysImagePNTFactory& s_clGet();
    ~CSysImagePNTFactory();

    // The image of that bitmap in those colours (null: the system colours),
    // with one more reference on it and on its image object; *pbCree tells
    // whether it was made now. Null when the bitmap does not load.
    CSysImagePNT* pclChargeImage(uint32_t nNumero, const CCouleur* pclCouleurs, int* pbCree);
    // Gives one use back; the last frees the image.
    void LibereImage(uint32_t nNumero, const CCouleur* pclCouleurs, CSysImagePNT* pcl);
    size_t nGetNbImages() const { return m_tab.size(); }

private:
    std::unordered_map<STCleImageSysteme, CSysImagePNT*, STHashCleImageSysteme> m_tab;
};
