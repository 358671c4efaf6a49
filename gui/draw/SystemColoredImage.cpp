// Bitmaps of the module's resources in the system colours, and their caches.
#include "gui/draw/SystemColoredImage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/draw/InfoDessin.h"

namespace kvimagesysteme {
namespace {

constexpr size_t nENTETE_FICHIER = 14, nENTETE_INFO = 40;

// Copied byte by byte because the info header starts at offset 14, which leaves its 32-bit fields
// off a 4-byte boundary. The value is taken in the machine's byte order, so it matches the file on
// a little-endian machine.
uint32_t nLit32(const uint8_t* p) {
    uint32_t n;
    std::memcpy(&n, p, 4);
    return n;
}

uint16_t nLit16(const uint8_t* p) {
    uint16_t n;
    std::memcpy(&n, p, 2);
    return n;
}

// The name of a resource number in the module's list.
std::wstring sNom(uint32_t nNumero) { return std::to_wstring(nNumero); }

}  // namespace
}  // namespace kvimagesysteme

// The order must stay that of the first seven entries of anMARQUEURS: colour i replaces marker i
// in the palette and fills slot i of the cache key.
void GetCouleursSysteme(CCouleur* pcl) {
    const CCouleur acl[nNB_COULEURS_SYSTEME] = {CCouleur::Sys3DClair,    CCouleur::Sys3DFonce,     CCouleur::Sys3DBouton,
                                                CCouleur::SysFondFenetre, CCouleur::Sys3DTresFonce, CCouleur::Sys3DTresClair,
                                                CCouleur::SysTexte};
    for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) pcl[i] = acl[i];
}

CSystemColoredImage::CSystemColoredImage(const _stMyModuleInfo* pstModule, uint32_t nNumero, const CCouleur* pclCouleurs) {
    SetBitmap(pstModule, nNumero, pclCouleurs);
}

CSystemColoredImage::CTHashTableSysImgPNTInfo& CSystemColoredImage::s_clGetCache() {
    static CTHashTableSysImgPNTInfo s_tab;
    return s_tab;
}

void CSystemColoredImage::_InitCouleur() { GetCouleursSysteme(m_aclCouleurs); }

void CSystemColoredImage::_SetUsedColors(const CCouleur* pclCouleurs) {
    for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) m_aclCouleurs[i] = pclCouleurs[i];
}

void CSystemColoredImage::SetBitmap(const _stMyModuleInfo* pstModule, uint32_t nNumero, const CCouleur* pclCouleurs) {
    m_pstModule = pstModule;
    m_nNumero = nNumero;
    if (pclCouleurs)
        _SetUsedColors(pclCouleurs);
    else
        _InitCouleur();
    _LoadBimap();
}

void CSystemColoredImage::SetImage(const _stMyModuleInfo* pstModule, uint32_t nNumero, const CCouleur* pclCouleurs) {
    // Gives the old bitmap back first, while the number and colours that form its cache key are
    // still in place.
    _Reset();
    SetBitmap(pstModule, nNumero, pclCouleurs);
}

void CSystemColoredImage::SystemColorChanged(const CCouleur* pclCouleurs) {
    // Must come before the colours change: the cache entry is looked up by a key rebuilt from
    // them, and with new colours the old entry would keep its use count.
    _FreeBitmap();
    if (pclCouleurs)
        _SetUsedColors(pclCouleurs);
    else
        _InitCouleur();
    _LoadBimap();
}

void CSystemColoredImage::_Reset() {
    _FreeBitmap();
    m_pstModule = nullptr;
    m_nNumero = 0;
}

STCleImageSysteme CSystemColoredImage::stGetCle() const {
    STCleImageSysteme c;
    c.nNumero = m_nNumero;
    for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) c.anCouleurs[i] = m_aclCouleurs[i].nGetValeur();
    return c;
}

// Takes one counted use of the recoloured bitmap in the cache, loading it on a miss, then makes a
// private copy that pbyGetBitmap hands out.
void CSystemColoredImage::_LoadBimap() {
    CTHashTableSysImgPNTInfo& tab = s_clGetCache();
    const STCleImageSysteme c = stGetCle();
    auto it = tab.find(c);
    if (it != tab.end()) {
        ++it->second.nUtilisations;
    } else {
        size_t nTaille = 0;
        std::shared_ptr<uint8_t[]> pby = _pbyLoadBitmap(&nTaille);
        // Nothing enters the cache on failure. The shared pointer stays null, which tells
        // _FreeBitmap that there is no use to give back.
        if (!pby) return;
        it = tab.emplace(c, STInfoBitmap{pby, nTaille, 1}).first;
    }
    m_pbyPartage = it->second.pby;
    m_nTaillePartage = it->second.nTaille;
    m_pbyCopie.reset(new uint8_t[m_nTaillePartage]);
    std::memcpy(m_pbyCopie.get(), m_pbyPartage.get(), m_nTaillePartage);
    m_nTailleCopie = m_nTaillePartage;
}

void CSystemColoredImage::_FreeBitmap() {
    m_pbyCopie.reset();
    m_nTailleCopie = 0;
    if (!m_pbyPartage) return;
    m_pbyPartage.reset();
    m_nTaillePartage = 0;
    CTHashTableSysImgPNTInfo& tab = s_clGetCache();
    auto it = tab.find(stGetCle());
    // The last use erases the entry, and with it the cache's own hold on the bytes.
    if (it != tab.end() && --it->second.nUtilisations <= 0) tab.erase(it);
}

std::shared_ptr<uint8_t[]> CSystemColoredImage::_pbyLoadBitmap(size_t* pnTaille) {
    using namespace kvimagesysteme;
    *pnTaille = 0;
    int nTailleRes = 0;
    const auto* pby = static_cast<const uint8_t*>(
        KLL_pLoadResourceModule(m_pstModule, nTYPE_RESSOURCE_BIN, sNom(m_nNumero).c_str(), &nTailleRes));
    // A missing resource, or one that is no bitmap file, loads nothing.
    if (!pby || nTailleRes < static_cast<int>(nENTETE_FICHIER + nENTETE_INFO) || pby[0] != 'B' || pby[1] != 'M')
        return nullptr;
    const size_t nRes = static_cast<size_t>(nTailleRes);
    const uint8_t* pInfo = pby + nENTETE_FICHIER;
    const uint32_t nTailleInfo = nLit32(pInfo);
    const uint16_t nBits = nLit16(pInfo + 14);
    const uint32_t nTailleImage = nLit32(pInfo + 20);
    uint32_t nCouleurs = nLit32(pInfo + 32);
    // A count of 0 means the full palette of the depth: 2, 16 or 256 entries. Other depths count
    // no palette.
    if (nCouleurs == 0) nCouleurs = nBits == 1 ? 2 : nBits == 4 ? 16 : nBits == 8 ? 256 : 0;
    if (nTailleInfo < nENTETE_INFO || nCouleurs > 256) return nullptr;
    // For example, 8 bits per pixel with 256 colours and 256 bytes of pixels gives 14 + 40 + 1024
    // + 256 = 1334 bytes.
    const size_t nTaille = nENTETE_FICHIER + size_t{nTailleInfo} + size_t{nCouleurs} * 4 + nTailleImage;
    // Sizes that run past the resource load nothing.
    if (nTaille > nRes) return nullptr;
    // The palette is rewritten in a copy, so the resource itself keeps its marker colours for the
    // next load in other colours.
    std::shared_ptr<uint8_t[]> pCopie(new uint8_t[nTaille]);
    std::memcpy(pCopie.get(), pby, nTaille);
    uint8_t* pPalette = pCopie.get() + nENTETE_FICHIER + nTailleInfo;
    for (int& n : m_anIndex) n = -1;
    // The depth bounds the entries searched: a 4-bit bitmap that announces 20 colours has 16
    // examined. Above 8 bits none are, and the bitmap is copied unchanged.
    const uint32_t nEntrees = nBits <= 8 ? std::min<uint32_t>(1u << nBits, nCouleurs) : 0;
    for (uint32_t i = 0; i < nEntrees; ++i) {
        const uint8_t* e = pPalette + 4 * i;
        // Palette entries are stored blue, green, red, reserved. The yellow marker 0xFFFF00 is
        // therefore found as the bytes 00 FF FF. If several entries hold the same marker, the last
        // one is kept.
        const uint32_t nRVB = (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
        for (int m = 0; m < 8; ++m)
            if (anMARQUEURS[m] == nRVB) m_anIndex[m] = static_cast<int>(i);
    }
    // Runs once all the markers are located, so a system colour just written that equals another
    // marker is not mistaken for it.
    _SetSytemColors(pPalette);
    *pnTaille = nTaille;
    return pCopie;
}

// Stops at the seven replaceable markers; the eighth, magenta, has an index but keeps its colour.
void CSystemColoredImage::_SetSytemColors(uint8_t* pbyPalette) {
    for (int m = 0; m < nNB_COULEURS_SYSTEME; ++m) {
        if (m_anIndex[m] < 0) continue;
        // The colour resolved to RGB (0x00BBGGRR).
        const unsigned n = static_cast<unsigned>(m_aclCouleurs[m]);
        uint8_t* e = pbyPalette + 4 * m_anIndex[m];
        // Swaps from 0x00BBGGRR to the palette's order: 0x00302010 is written as 30 20 10. The
        // fourth byte is left alone.
        e[0] = static_cast<uint8_t>(n >> 16);
        e[1] = static_cast<uint8_t>(n >> 8);
        e[2] = static_cast<uint8_t>(n);
    }
}

// ---------------------------------------------------------------------------
// Shared image objects

CSysImagePNT::~CSysImagePNT() {
    if (m_piImage) m_piImage->Release();
}

CSysImagePNTFactory& CSysImagePNTFactory::s_clGet() {
    static CSysImagePNTFactory s_cl;
    return s_cl;
}

CSysImagePNTFactory::~CSysImagePNTFactory() {
    // Images still in the table are deleted whatever their use count, so a pointer from
    // pclChargeImage must not outlive the factory.
    for (auto& [c, p] : m_tab) delete p;
}

CSysImagePNT* CSysImagePNTFactory::pclChargeImage(uint32_t nNumero, const CCouleur* pclCouleurs, int* pbCree) {
    if (pbCree) *pbCree = 0;
    // A temporary bitmap settles the colours, system ones for null, and so the key. It is loaded
    // even when the image already exists.
    auto pclBitmap = std::make_unique<CSystemColoredImage>(KLL_pstGetMyModuleInfo(), nNumero, pclCouleurs);
    const STCleImageSysteme c = pclBitmap->stGetCle();
    if (auto it = m_tab.find(c); it != m_tab.end()) {
        // Each further use adds a reference to the image object as well as to the count, and
        // LibereImage takes both back.
        it->second->piGetImage()->AddRef();
        ++it->second->m_nRef;
        return it->second;
    }
    if (!pclBitmap->pbyGetBitmap()) return nullptr;
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (!piImage) return nullptr;
    if (!piImage->bChargeDepuisBuffer(pclBitmap->pbyGetBitmap(), static_cast<int>(pclBitmap->nGetTailleBitmap()), 2, 0)) {
        piImage->Release();
        return nullptr;
    }
    // The wrapper takes over the creation reference, which matches its initial count of 1.
    auto* p = new CSysImagePNT(piImage);
    m_tab.emplace(c, p);
    if (pbCree) *pbCree = 1;
    return p;
}

// Rebuilds the key that pclChargeImage used, so the number and colours must be those of the load.
void CSysImagePNTFactory::LibereImage(uint32_t nNumero, const CCouleur* pclCouleurs, CSysImagePNT* pcl) {
    CCouleur acl[nNB_COULEURS_SYSTEME];
    if (pclCouleurs)
        for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) acl[i] = pclCouleurs[i];
    else
        GetCouleursSysteme(acl);
    STCleImageSysteme c;
    c.nNumero = nNumero;
    for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) c.anCouleurs[i] = acl[i].nGetValeur();
    auto it = m_tab.find(c);
    // The pointer is compared before it is dereferenced; one that is not the image stored under
    // this key is ignored.
    if (it == m_tab.end() || it->second != pcl) return;
    if (--pcl->m_nRef > 0) {
        pcl->piGetImage()->Release();
        return;
    }
    m_tab.erase(it);
    // The destructor releases the last image reference. With three loads, two calls release one
    // each above and the third ends here.
    delete pcl;
}
