// The check-mark images a check box or radio-button control holds: the
// built-in strip from the module's image factory (for a set of seven
// colours), with its image style of 12 states across and 14 rows, and the
// user check image named by the Image property with its own image style.
// The holder releases what it holds when it goes.
#pragma once
#include <cstdint>

class CStyleImageLocal;
class CSysImagePNT;
class IImagePNT;

class CImagesCoche {
public:
    CImagesCoche() = default;
    ~CImagesCoche();
    CImagesCoche(const CImagesCoche&) = delete;
    CImagesCoche& operator=(const CImagesCoche&) = delete;

    // Gives the built-in image back to the factory (or releases the image a
    // test hook made).
    void LibereImageSysteme();
    // Releases the user image and its style; it will be looked up again.
    void LibereImageUtilisateur();

    CSysImagePNT* pclSysteme = nullptr;   // from the factory, one use
    IImagePNT* piSystemeHook = nullptr;   // from the test hook, one reference
    uint32_t anCouleurs[7] = {};          // the colours the built-in image was made for
    CStyleImageLocal* pclStyleEtat = nullptr;  // 12 x 14, owned
    IImagePNT* piUtilisateur = nullptr;   // one reference
    CStyleImageLocal* pclStyleUtilisateur = nullptr;  // owned
    bool bUtilisateurCharge = false;      // looked up since it last changed
    int nLignesUtilisateur = 1;
    int nLargeurUtilisateur = 0;  // the user image's size in its own pixels
    int nHauteurUtilisateur = 0;
};
